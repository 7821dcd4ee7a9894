// Credit notes on the demo database, through their windows: a credit note never takes more of an
// invoice position than is left after earlier credit notes, also while the window stays open, and
// printing a credit note marks only the credit note. Both engines.
#include "DemoSaleFixture.h"
#include "db/RowSet.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QTest>

namespace tarvik::test {
namespace {

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class CreditNoteDemo : public DemoSale {
protected:
    void klicken(ui::ListView* lv, int row)
    {
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(row)).center());
    }
    // In the open credit-note window: the invoice, its first position, `menge` of it, function "1".
    QString gutschreiben(sales::frmVKGutschriftAusRechnung& w, const char* menge)
    {
        w.RechnungenAnzeigen();
        auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
        EXPECT_EQ(rechnungen->rowCount(), 1);
        klicken(rechnungen, 0);
        auto* positionen = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
        EXPECT_GE(positionen->rowCount(), 1);
        klicken(positionen, 0);
        auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
        EXPECT_EQ(gutschrift->rowCount(), 1);
        gutschrift->setChecked(0, true);
        w.MengeBearbeiten(0);
        w.mengeneditor()->setText(QString::fromLatin1(menge));
        w.MengeUebernehmen();
        dialogs.clear();
        w.Ausfuehren(QStringLiteral("1"));
        return dialogs.lastText();
    }
    Decimal gutgeschrieben()
    {
        return zahlD(QStringLiteral("SELECT COALESCE(SUM(p.Menge), 0) FROM VKRechnungsposition p JOIN VKRechnungskopf k ON "
                                    "k.Mandant = p.Mandant AND k.RechnungsNr = p.RechnungsNr AND k.RechnungsJahr = "
                                    "p.RechnungsJahr WHERE k.Mandant = ? AND k.GutschriftJN = 1"),
            { session.lngMandant });
    }
};

TEST_F(CreditNoteDemo, NeverCreditsMoreThanIsLeftAndPrintsOnlyItself)
{
    kasseOeffnen();
    ASSERT_TRUE(hinzufuegen({ "10030", "10", nullptr, "19" }));
    const auto [nummer, jahr] = abschliessen();
    ASSERT_NE(nummer, 0);
    kasse->close();

    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    drucker(w);
    w.Aufruf();
    w.show();
    const QString bestaetigung4 = gutschreiben(w, "4");
    EXPECT_TRUE(bestaetigung4.startsWith(meldung(1466))) << bestaetigung4.toStdString();
    // the window still open: 10 more of the 10 invoiced would make 14
    EXPECT_EQ(gutschreiben(w, "10"), meldung(77));
    EXPECT_EQ(gutgeschrieben(), Decimal(4));
    const QString bestaetigung6 = gutschreiben(w, "6");
    EXPECT_TRUE(bestaetigung6.startsWith(meldung(1466))) << bestaetigung6.toStdString();
    EXPECT_EQ(gutgeschrieben(), Decimal(10));
    EXPECT_EQ(gutschreiben(w, "1"), meldung(77));
    w.close();

    // printing a credit note: the credit note is printed, the documents behind the invoice stay
    const auto status = [this](const char* sql, qint64 nr) {
        return zahlI(QString::fromLatin1(sql), { session.lngMandant, nr });
    };
    const qint64 auftrag = zahlI(QStringLiteral("SELECT AuftragsNr FROM VKRechnungskopf WHERE Mandant = ? AND RechnungsNr = ? "
                                                "AND RechnungsJahr = ?"),
        { session.lngMandant, nummer, jahr });
    const qint64 lieferschein = zahlI(QStringLiteral("SELECT LieferscheinNr FROM VKRechnungskopf WHERE Mandant = ? AND "
                                                     "RechnungsNr = ? AND RechnungsJahr = ?"),
        { session.lngMandant, nummer, jahr });
    // the invoice not yet printed: it and the documents behind it at 90
    exec(QStringLiteral("UPDATE VKRechnungskopf SET Verarbeitungsstatus = 90 WHERE Mandant = ? AND GutschriftJN = 0"),
        { session.lngMandant });
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 90 WHERE Mandant = ? AND AuftragsNr = ?"),
        { session.lngMandant, auftrag });
    exec(QStringLiteral("UPDATE Lieferscheinkopf SET Verarbeitungsstatus = 90 WHERE Mandant = ? AND LieferscheinNr = ?"),
        { session.lngMandant, lieferschein });
    sales::frmVKRechnungUebersicht u(false, session, dialogs, search, kDoku);
    drucker(u);
    u.Aufruf();
    u.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->setValue(true);
    u.RechnungenAnzeigen();
    auto* liste = u.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(liste->rowCount(), 2);
    liste->setSelectedRow(0);
    gedruckt = 0;
    u.Ausfuehren(QStringLiteral("2"));
    EXPECT_EQ(gedruckt, 1);
    const qint64 gutschrift = liste->text(0, 0).toLongLong();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT Verarbeitungsstatus FROM VKRechnungskopf WHERE Mandant = ? AND RechnungsNr = ?"),
                  { session.lngMandant, gutschrift }),
        100);
    EXPECT_EQ(status("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ?", auftrag), 90);
    EXPECT_EQ(
        status("SELECT Verarbeitungsstatus FROM Lieferscheinkopf WHERE Mandant = ? AND LieferscheinNr = ?", lieferschein), 90);
}

} // namespace
} // namespace tarvik::test
