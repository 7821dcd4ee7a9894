// Money from the demo database to the payment, driven as a person drives the windows: a cash sale
// shows, invoices and is paid with one figure, the document amount rule's; a credit note credits
// the invoice's stored prices, not their two-place display, and names the invoice it credits.
// Both engines.
#include "DemoSaleFixture.h"
#include "db/Migrations.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/belege/modBelege.h"
#include "shell/DemoData.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
namespace A = services::document;

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// "##,##0.00" and the payment dialog's "##,##0.000".
QString betrag(const Decimal& d, int stellen = 2)
{
    return d.toString(Notation::German, stellen, Rounding::HalfAwayFromZero, true);
}

Decimal c(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

// A sale: positions as entered, several times each, and the gross total they come to.
struct Verkauf {
    const char* name;
    QList<std::pair<int, Kasseneingabe>> positionen; // how often, what
    const char* gesamt; // of the positions left
    bool preiseinheitZehn = false; // the article's price holds for 10 units
    int geloescht = -1; // the list row deleted before the sale is completed (-1: none)
};

class SaleAmounts : public DemoSale {
protected:
    // The positions of a sale as the amount rule reads them, with the price unit the articles
    // of the demo have (1, or 10 where the sale says so).
    static QList<A::Position> regel(const Verkauf& v)
    {
        QList<A::Position> out;
        int zeile = 0;
        for (const auto& [mal, e] : v.positionen)
            for (int i = 0; i < mal; ++i) {
                if (zeile++ == v.geloescht)
                    continue;
                A::Position p;
                p.menge = c(e.menge);
                p.preis = *Decimal::parse(QString::fromLatin1(e.preis));
                p.preisProEinheit = Decimal(v.preiseinheitZehn ? 10 : 1);
                p.rabatt = *e.rabatt ? c(e.rabatt) : Decimal();
                p.ust = c(e.prozent).divided(Decimal(100), 4, Rounding::HalfEven);
                out.append(p);
            }
        return out;
    }
};

TEST_F(SaleAmounts, TheWindowTheInvoiceAndThePaymentShowOneTotal)
{
    // The glass cleaner (stocked without batches) and the industrial cleaner of the demo.
    const Verkauf kVerkaeufe[] = {
        { "ten at 1,05 and 7 %", { { 10, { "10030", "1", "1,05", "7" } } }, "11.24" },
        { "three at 0,02 and 19 %", { { 3, { "10030", "1", "0,02", "19" } } }, "0.07" },
        { "one at 99,99 and 19 %", { { 1, { "30010", "1", "99,99", "19" } } }, "118.99" },
        { "19 % and 7 %", { { 3, { "10030", "1", "0,02", "19" } }, { 2, { "30010", "1", "1,05", "7" } } }, "2.32" },
        { "10 % discount", { { 3, { "10030", "1", "9,99", "19", "10" } } }, "32.09" },
        { "price per 10 units", { { 3, { "10030", "7", "0,35", "19" } } }, "0.89", true },
        // 2 × 9,99 at 19 % is 19,98 and 3,80 VAT; the position at 7 % goes again
        { "19 % and 7 %, the 7 % one deleted", { { 1, { "10030", "2", "9,99", "19" } }, { 1, { "30010", "1", "99,99", "7" } } },
            "23.78", false, 1 },
        { "19 % and 7 %, the 19 % one deleted", { { 1, { "10030", "2", "9,99", "19" } }, { 1, { "30010", "1", "99,99", "7" } } },
            "106.99", false, 0 },
    };
    sales::frmVKRechnungUebersicht uebersicht(false, session, dialogs, search, kDoku);
    drucker(uebersicht);
    uebersicht.Aufruf();

    for (const Verkauf& v : kVerkaeufe) {
        SCOPED_TRACE(v.name);
        // the article's price unit, as the article window keeps it
        exec(QStringLiteral("UPDATE Artikelstamm SET PreiseinheitID = (SELECT MIN(PreiseinheitID) FROM Preiseinheiten WHERE "
                            "Mandant = 1 AND Preiseinheit = ?) WHERE Mandant = 1 AND ArtikelNr = '10030'"),
            { v.preiseinheitZehn ? QStringLiteral("10") : QStringLiteral("1") });
        const Decimal gesamt = c(v.gesamt);
        EXPECT_EQ(A::Belegsummen(regel(v)).brutto, gesamt) << "the rule";

        kasseOeffnen();
        for (const auto& [mal, e] : v.positionen)
            for (int i = 0; i < mal; ++i)
                ASSERT_TRUE(hinzufuegen(e));
        auto* liste = kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"));
        if (v.geloescht >= 0) {
            // the row clicked, "Löschen", the question answered: the position goes, and says so
            const int vorher = liste->rowCount();
            liste->setSelectedRow(v.geloescht);
            Q_EMIT liste->rowClicked(v.geloescht);
            dialogs.clear();
            dialogs.answerYes(meldung(17));
            QTest::mouseClick(kasse->control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), Qt::LeftButton);
            EXPECT_TRUE(dialogs.allAnswersUsed());
            EXPECT_EQ(dialogs.messages(), QStringList { meldung(2) });
            EXPECT_EQ(liste->rowCount(), vorher - 1);
        }
        // the total shown, and the lines that add up to it
        EXPECT_EQ(box(9)->text(), betrag(gesamt));
        Decimal zeilen;
        for (int r = 0; r < liste->rowCount(); ++r)
            zeilen += *Decimal::parse(liste->text(r, 8));
        EXPECT_EQ(zeilen, gesamt) << "the lines' gross amounts";

        // completed: the invoice through the chain, printed with its delivery documents
        gedruckt = 0;
        const auto [nummer, jahr] = abschliessen();
        ASSERT_NE(nummer, 0);
        EXPECT_EQ(gedruckt, 3) << "packing slip, delivery note and invoice";
        EXPECT_EQ(V::Betraege(db(), 1, nummer, jahr).brutto, gesamt) << "the invoice";

        // paid in the invoice overview: the open amount proposed is the total, and it settles it
        uebersicht.RechnungenAnzeigen();
        auto* rechnungen = uebersicht.control<ui::ListView>(QStringLiteral("lvRechnungen"));
        int zeile = -1;
        for (int r = 0; r < rechnungen->rowCount(); ++r)
            if (rechnungen->text(r, 0) == QString::number(nummer))
                zeile = r;
        ASSERT_GE(zeile, 0);
        rechnungen->setSelectedRow(zeile);
        uebersicht.Ausfuehren(QStringLiteral("6"));
        auto* zahlung = dynamic_cast<sales::frmVKRechnungBuchen*>(uebersicht.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
        ASSERT_NE(zahlung, nullptr);
        // the payment dialog shows its amounts with three places
        EXPECT_EQ(zahlung->control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), betrag(gesamt, 3));
        EXPECT_EQ(zahlung->control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->text(), betrag(gesamt, 3));
        dialogs.clear();
        dialogs.answerYes(meldung(80));
        zahlung->Ausfuehren(QStringLiteral("3"));
        EXPECT_EQ(dialogs.lastText(), meldung(81));
        EXPECT_TRUE(uebersicht.bolGebuchtJN);
        const db::RowSet kopf = db().query(
            QStringLiteral(
                "SELECT Verarbeitungsstatus, Buchungsbetrag FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? "
                "AND RechnungsJahr = ?"),
            { nummer, jahr });
        ASSERT_EQ(kopf.size(), 1);
        EXPECT_EQ(kopf.first().integer(QStringLiteral("Verarbeitungsstatus")), 150);
        EXPECT_EQ(kopf.first().decimal(QStringLiteral("Buchungsbetrag")), gesamt) << "the payment";
    }
}

TEST_F(SaleAmounts, ACreditNoteCreditsTheStoredPriceAndNamesItsInvoice)
{
    // The glass cleaner at a price of four places, as the article's sales tab keeps it.
    exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET VKPreis1 = 1.2345 WHERE Mandant = 1 AND ArtikelNr = '10030'"));
    kasseOeffnen();
    ASSERT_TRUE(hinzufuegen({ "10030", "100", nullptr, "19" }));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(hinzufuegen({ "30010", "1", "0,02", "19" }));
    auto* kassenliste = kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"));
    EXPECT_EQ(kassenliste->text(0, 6), QStringLiteral("1,23")) << "shown to the cent";
    // 123,45 + 0,06 net, 23,47 VAT
    EXPECT_EQ(box(9)->text(), QStringLiteral("146,98"));
    const auto [nummer, jahr] = abschliessen();
    ASSERT_NE(nummer, 0);
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Preis FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                   "RechnungsJahr = ? AND Rechnungsposition = 1"),
                  { nummer, jahr }),
        c("1.2345"));

    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    drucker(w);
    w.Aufruf();
    w.show();
    auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    EXPECT_EQ(rechnungen->text(0, 0), QString::number(nummer));
    QTest::mouseClick(
        rechnungen->viewport(), Qt::LeftButton, {}, rechnungen->visualItemRect(rechnungen->topLevelItem(0)).center());
    auto* positionen = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 4);
    EXPECT_EQ(positionen->text(0, 4), QStringLiteral("1,23"));
    // the positions add up to the invoice's total; the sum below is what is ticked, nothing yet
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("0,00"));
    Decimal zeilen;
    for (int r = 0; r < positionen->rowCount(); ++r)
        zeilen += *Decimal::parse(positionen->text(r, 5));
    EXPECT_EQ(zeilen, c("146.98"));

    // the first position copied, ticked, 40 of it in the editor: 40 × 1,2345
    QTest::mouseClick(
        positionen->viewport(), Qt::LeftButton, {}, positionen->visualItemRect(positionen->topLevelItem(0)).center());
    auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(gutschrift->rowCount(), 1);
    gutschrift->setChecked(0, true);
    // a double click as the window system delivers it: press, release, double click, release
    const QPoint zeile0 = gutschrift->visualItemRect(gutschrift->topLevelItem(0)).center();
    QTest::mousePress(gutschrift->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseRelease(gutschrift->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseDClick(gutschrift->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseRelease(gutschrift->viewport(), Qt::LeftButton, {}, zeile0);
    ASSERT_TRUE(w.mengeneditor()->isVisible());
    w.mengeneditor()->setText(QStringLiteral("40"));
    QTest::keyClick(w.mengeneditor()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(w.mengeneditor()->isVisible());
    EXPECT_EQ(gutschrift->text(0, 6), QStringLiteral("49,38"));
    EXPECT_EQ(gutschrift->text(0, 7), QStringLiteral("9,38"));
    EXPECT_EQ(gutschrift->text(0, 5), QStringLiteral("58,76"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("58,76"));

    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
    const db::RowSet kopf = db().query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr, BezugsRechnungsNr, BezugsRechnungsJahr "
                                                      "FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 1"));
    ASSERT_EQ(kopf.size(), 1);
    const db::Row g = kopf.first();
    EXPECT_EQ(g.integer(QStringLiteral("BezugsRechnungsNr")), nummer);
    EXPECT_EQ(g.integer(QStringLiteral("BezugsRechnungsJahr")), jahr);
    const qint64 gNummer = g.integer(QStringLiteral("RechnungsNr"));
    const qint32 gJahr = qint32(g.integer(QStringLiteral("RechnungsJahr")));
    const db::RowSet pos = db().query(
        QStringLiteral("SELECT Menge, Preis, UstBetrag, PosBetrag FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? "
                       "AND RechnungsJahr = ?"),
        { gNummer, gJahr });
    ASSERT_EQ(pos.size(), 1);
    EXPECT_EQ(pos.first().decimal(QStringLiteral("Menge")), Decimal(40));
    EXPECT_EQ(pos.first().decimal(QStringLiteral("Preis")), c("1.2345"));
    EXPECT_EQ(pos.first().decimal(QStringLiteral("UstBetrag")), c("9.38"));
    EXPECT_EQ(pos.first().decimal(QStringLiteral("PosBetrag")), c("58.76"));
    EXPECT_EQ(V::Betraege(db(), 1, gNummer, gJahr).brutto, c("58.76")) << "what the credit note settles";
    w.close();

    // The three positions of 0,02 credited together: 0,06 net and 0,01 VAT at 19 %, the VAT
    // shared over the rows as the rate's total, not each row's rounded to nothing.
    V::Kontext ctx { session, db(), {} };
    const V::Ergebnis zweite
        = V::GutschriftAusRechnung(ctx, 1, nummer, jahr, { { 1, 2, Decimal(1) }, { 2, 3, Decimal(1) }, { 3, 4, Decimal(1) } });
    ASSERT_TRUE(zweite.erledigt()) << zweite.fehler.toStdString();
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(PosBetrag) FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                   "RechnungsJahr = ?"),
                  { zweite.nummer, zweite.jahr }),
        c("0.07"));
    EXPECT_EQ(V::Betraege(db(), 1, zweite.nummer, zweite.jahr).brutto, c("0.07"));
}

// A credit note written before credit notes named their invoice is given the invoice of its
// delivery note when the schema is upgraded; one without an invoice of its own keeps none.
TEST(CreditNoteReference, AnUpgradeNamesTheInvoiceOfEarlierCreditNotes)
{
    constexpr int kBezug = 2072;
    TestDatabase database(TestDatabase::Content::Empty);
    db::Database& db = database.db();
    QTemporaryDir vorher;
    for (const db::SchemaFile& f : db::Migrations().files()) {
        // the base data loaded below is today's: the code tables take their later columns too
        if (f.number >= kBezug && f.folder != QStringLiteral("codetables"))
            continue;
        const QString ziel = QDir(vorher.path()).filePath(f.folder + QStringLiteral("/schema/") + f.name);
        QDir().mkpath(QFileInfo(ziel).path());
        ASSERT_TRUE(QFile::copy(f.path, ziel)) << f.name.toStdString();
    }
    db::Migrations(vorher.path()).apply(db);
    db::BaseData().load(db);
    ASSERT_TRUE(shell::DemoData::create(db, QStringLiteral("Demo-Kennwort-1")).created);

    // a counter sale of the demo's cash customer through the chain to its invoice
    Session session;
    session.lngMandant = 1;
    session.lngStandort = 1;
    session.strAnwender = QStringLiteral("admin");
    namespace Auf = sales::modAuftrag;
    Auf::Kopf k;
    k.mandant = 1;
    k.standortID = 1;
    k.kundenID = 999999999;
    k.auftragsartID = db.scalar(QStringLiteral("SELECT AuftragsartID FROM Kunden WHERE Mandant = 1 AND KundenID = 999999999"));
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate();
    Auf::Position p;
    p.artikelNr = QStringLiteral("10030");
    p.menge = Decimal(2);
    p.preis = c("3.95");
    p.preisProEinheitID = 1;
    p.preisProeinheit = Decimal(1);
    p.mengeneinheitID
        = qint32(db.scalar(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = '10030'"))
                     .toLongLong());
    p.versandLagerID = 1;
    p.ust = c("0.19");
    p.liefertermin = k.liefertermin;
    db::UnitOfWork unit(db);
    const Auf::Auftrag a = Auf::KopfAnlegen(session, unit, k);
    Auf::PositionSpeichern(session, unit, a, 1, 1, p, 15);
    unit.commit();
    V::Kontext ctx { session, db, [](const V::Druck&) {} };
    ASSERT_TRUE(V::PackscheinErstellen(ctx, 1, 999999999, 1, a.nummer, a.jahr).erledigt());
    const db::RowSet rechnung
        = db.query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ?"),
            { a.nummer });
    ASSERT_EQ(rechnung.size(), 1);
    const qint64 nummer = rechnung.first().integer(QStringLiteral("RechnungsNr"));
    // its credit note as it was written then, and a credit note of no delivery note
    db::UnitOfWork alt(db);
    alt.exec(QStringLiteral(
                 "INSERT INTO VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, Standort, AuftragsNr, AuftragsJahr, "
                 "LieferscheinNr, "
                 "LieferscheinJahr, Verarbeitungsstatus, GutschriftJN) SELECT Mandant, RechnungsNr + 1, RechnungsJahr, Standort, "
                 "AuftragsNr, AuftragsJahr, LieferscheinNr, LieferscheinJahr, 90, 1 FROM VKRechnungskopf WHERE Mandant = 1 AND "
                 "RechnungsNr = ?"),
        { nummer });
    alt.exec(QStringLiteral("INSERT INTO VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, Standort, Verarbeitungsstatus, "
                            "GutschriftJN) VALUES (1, 9000, 2020, 1, 90, 1)"));
    alt.commit();

    const QList<db::SchemaFile> offen = db::Migrations().pending(db);
    ASSERT_FALSE(offen.isEmpty());
    EXPECT_EQ(offen.first().number, kBezug);
    db::Migrations().apply(db);
    const auto bezug = [&](qint64 rechnungsNr) {
        return db.query(QStringLiteral("SELECT BezugsRechnungsNr, BezugsRechnungsJahr FROM VKRechnungskopf WHERE Mandant = 1 AND "
                                       "RechnungsNr = ?"),
            { rechnungsNr });
    };
    EXPECT_TRUE(bezug(nummer).first().isNull(QStringLiteral("BezugsRechnungsNr"))) << "an invoice names none";
    const db::RowSet gutschrift = bezug(nummer + 1);
    EXPECT_EQ(gutschrift.first().integer(QStringLiteral("BezugsRechnungsNr")), nummer);
    EXPECT_EQ(gutschrift.first().integer(QStringLiteral("BezugsRechnungsJahr")),
        rechnung.first().integer(QStringLiteral("RechnungsJahr")));
    EXPECT_TRUE(bezug(9000).first().isNull(QStringLiteral("BezugsRechnungsNr")));
}

} // namespace
} // namespace tarvik::test
