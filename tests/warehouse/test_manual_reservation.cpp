// The manual reservation window on the demo database, both engines: a person clicks a stock unit
// in the stock tree, enters a quantity and reserves it; the reservation row and the unit's
// reserved quantity are written and the stock invariants hold.
#include "DemoPostingFixture.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "ui/Buttons.h"
#include "ui/TreeView.h"

#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

namespace A = sales::modAuftrag;

class ManualReservation : public DemoPosting {
protected:
    // An order of the demo's first customer with one position of `menge` Sack of 10020.
    A::Auftrag auftrag(const char* menge)
    {
        A::Kopf k;
        k.mandant = session.lngMandant;
        k.standortID = session.lngStandort;
        k.kundenID
            = qint32(anzahl(QStringLiteral("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1 AND KundenID < 999999999")));
        k.auftragsartID = 1;
        k.bestelldatum = QDate::currentDate();
        k.liefertermin = QDate::currentDate().addDays(3);
        db::UnitOfWork unit(db());
        const A::Auftrag a = A::KopfAnlegen(session, unit, k);
        A::Position p;
        p.artikelNr = QStringLiteral("10020");
        p.menge = dez(menge);
        p.preis = dez("62.50");
        p.preisProeinheit = 1;
        p.mengeneinheitID = einheit("Sack");
        p.versandLagerID = 1;
        p.ust = dez("0.19");
        p.liefertermin = k.liefertermin;
        A::PositionSpeichern(session, unit, a, session.lngStandort, 1, p, A::Anlagestatus(unit, k));
        unit.commit();
        return a;
    }
    // Clicks the node of the tree whose text begins with `text`, as a person does.
    static bool klicke(ui::TreeView& baum, const QString& text)
    {
        baum.expandAll();
        for (int i = 1; i <= baum.nodeCount(); ++i)
            if (baum.nodeText(i).startsWith(text)) {
                baum.scrollToItem(baum.node(i));
                QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(baum.node(i)).center());
                return true;
            }
        return false;
    }
};

TEST_F(ManualReservation, AUnitClickedInTheStockTreeIsReserved)
{
    const qint64 sack = einheitVon("10020");
    const QString platz = db::values::text(
        db().scalar(QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { sack }));
    const A::Auftrag a = auftrag("10");
    sales::frmAuftragReservierung w(session, dialogs, search, [](QWidget&, const QString&) { return true; });
    w.Aufruf(qint32(a.nummer), a.jahr, 1, session.lngMandant, 1, session.lngStandort, QStringLiteral("10020"),
        QStringLiteral("Zitronensäure, Sack 25 kg"), dez("10"), {}, {}, {}, dez("10"));
    w.resize(1200, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* baum = w.control<ui::TreeView>(QStringLiteral("tvTable"));
    auto* menge = w.control<ui::TextBox>(QStringLiteral("txtArtikel(3)"));
    EXPECT_EQ(menge->text(), QStringLiteral("10"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtArtikel(5)"))->text(), QStringLiteral("30,00"));

    // a warehouse node carries no unit: message 49
    ASSERT_TRUE(klicke(*baum, QStringLiteral("Regallager Hafen")));
    QTest::mouseClick(w.control<ui::CommandButton>(QStringLiteral("cmdReservieren")), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), meldung(49));

    // the unit on its bin, 4 of it
    ASSERT_TRUE(klicke(*baum, platz + QStringLiteral(" (")));
    EXPECT_EQ(w.gewaehlteEinheit(), sack);
    EXPECT_EQ(w.gewaehlteArt(), 1);
    dialogs.clear();
    QLineEdit* zeile = menge->findChild<QLineEdit*>();
    zeile->selectAll();
    QTest::keyClicks(zeile, QStringLiteral("4"));
    QTest::mouseClick(w.control<ui::CommandButton>(QStringLiteral("cmdReservieren")), Qt::LeftButton);
    // the confirmation names what was written
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.lastText(),
        meldung(1393)
            + QStringLiteral(" 4,00 Sack, 10020, %1, %2, Regallager Hafen")
                  .arg(db::values::text(db().scalar(
                      QStringLiteral("SELECT Charge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { sack })))
                  .arg(sack));
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 3), QString::number(sack));
    EXPECT_EQ(lv->text(0, 9), QStringLiteral("Manuell"));
    EXPECT_EQ(menge->text(), QStringLiteral("6"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("4"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer }),
        dez("4"));
    orakel();

    // the tree is built again with what the unit now holds free; a quantity detail node of the
    // same unit chooses it too; the rest of the position
    ASSERT_TRUE(klicke(*baum, w.BestandsUebersetzungAbfragen(1) + QStringLiteral(": 26,00")));
    EXPECT_EQ(w.gewaehlteEinheit(), sack);
    QTest::mouseClick(w.control<ui::CommandButton>(QStringLiteral("cmdReservieren")), Qt::LeftButton);
    EXPECT_EQ(lv->rowCount(), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("10"));
    EXPECT_FALSE(w.control(QStringLiteral("cmdReservieren"))->isEnabled()) << "fully reserved";
    orakel();
    w.close();
}

} // namespace
