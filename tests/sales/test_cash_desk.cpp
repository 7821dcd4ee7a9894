// The cash desk driven as a person drives it: positions with their gross amounts, the entry
// checks and position numbers, the sale completed through the sales chain, and a client company
// without its cash customer. Both engines.
#include "ChainFixture.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/Verkaufsstatus.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "sales/kasse/modKasse.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDate>
#include <functional>

namespace tarvik::test {
namespace {

namespace K = sales::modKasse;

// Stands in for the documentation callback the window's constructor takes: it ignores both
// arguments and reports success, so nothing in these tests depends on a document being filed.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Drives one cash desk window against the fixture's database. The constructor writes the cash
// customer and the tax rate, oeffnen builds the window, eingeben fills the entry fields, and the
// tests then call PositionHinzufuegen, PositionLoeschen or Ausfuehren and read the outcome from
// the controls, the scripted dialogs and the tables. box, combo, liste and eingeben all go through
// `fenster`, so oeffnen has to run before any of them.
class CashDesk : public ChainFixture {
protected:
    CashDesk()
    {
        // The session and the report commands set in oeffnen work on the same shared database
        // object the tests query, so what the window writes can be read back directly.
        session.objConnection = database.shared();
        // Has to come before the customer is inserted, because the id it returns is bound into
        // that row.
        art = auftragsart({ false, false, true, true, true, true }); // runs to the printed invoice
        exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, AuftragsartID, TourSpeditionID, ZahlungsartID, "
                            "ZahlungsbedingungID) VALUES (1, ?, 'Barverkauf', ?, 1, 1, 1)"),
            { K::kKassenkunde, art });
        // A rate of 19 makes the gross amounts in the tests exact: a net 10.00 becomes 11.90, a
        // net 9.00 becomes 10.71.
        exec(QStringLiteral("INSERT INTO UST (Mandant, USTID, ust) VALUES (1, 77, 19)"));
        // Reaches only articles that exist at this point; an article a test inserts later has no
        // tax id unless the test sets one.
        exec(QStringLiteral("UPDATE Artikelstamm SET USTID = 77 WHERE Mandant = 1"));
    }

    // Builds a fresh window and opens it. A second call replaces the former window, so references
    // and control pointers taken from that one must not be used afterwards.
    sales::frmAuftragKasse& oeffnen()
    {
        fenster = std::make_unique<sales::frmAuftragKasse>(session, dialogs, search, kDoku);
        fenster->setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        // Replaces the print step with a counter that reports Printed. The chain can go on to the
        // next document without a printer, and `gedruckt` tells how many documents reached this
        // step.
        fenster->druckEinrichten = [this](printing::PrintContext& ctx) {
            ctx.drucken = [this](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                ++gedruckt;
                return printing::engine::PrintOutcome::Printed;
            };
        };
        // Runs after the report commands and the print hook are in place; messages raised on
        // opening are therefore already in `dialogs` when oeffnen returns.
        fenster->Aufruf();
        return *fenster;
    }
    // The text boxes are told apart by index alone. As the tests use them: 0 is the sale's number,
    // 3 the article's text, 4 the quantity, 6 the price, 7 the discount, 8 the available stock, 9
    // the gross total and 11 the position number.
    ui::TextBox* box(int i) { return fenster->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i)); }
    ui::LookupCombo* combo(const char* name) { return fenster->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    ui::ListView* liste() { return fenster->control<ui::ListView>(QStringLiteral("lvAuftraege")); }
    // Enters a position as a person does: article, warehouse, quantity, price, discount.
    void eingeben(const char* artikel, const char* menge, const char* preis = nullptr, const char* rabatt = "")
    {
        combo("cmbArtikelKasse")->setValue(QString::fromLatin1(artikel));
        // An ASSERT in a helper leaves only the helper. The test goes on with a half-filled entry,
        // and the failure names the article that the combo did not accept.
        ASSERT_TRUE(combo("cmbArtikelKasse")->hasValue()) << artikel;
        combo("cmbLager")->setValue(QStringLiteral("1"));
        box(4)->setText(QString::fromLatin1(menge));
        // A null price keeps what the window proposed for the article. For "A" that is 13,00, the
        // third of its sales prices 11 to 16, matching price basis 3 of the sale's head.
        if (preis)
            box(6)->setText(QString::fromLatin1(preis));
        // Written even when empty, so a discount from an earlier entry cannot carry over into this
        // one.
        box(7)->setText(QString::fromLatin1(rabatt));
    }
    // Looks the text up by number through the session and database in use, so the tests compare
    // with the stored message instead of repeating its wording.
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    qint64 status(const char* tabelle, const char* spalte, qint64 nummer)
    {
        // Table and column names cannot be bound as parameters and are put into the text, so they
        // have to be fixed names from the test; only the number is bound. MAX reduces several
        // matching rows to the highest status.
        return zahlI(QStringLiteral("SELECT MAX(Verarbeitungsstatus) FROM %1 WHERE Mandant = 1 AND %2 = ?")
                         .arg(QString::fromLatin1(tabelle), QString::fromLatin1(spalte)),
            { nummer });
    }

    int art = 0;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    // Declared after `dialogs` and `search`, which are passed to the window's constructor; members
    // are destroyed in reverse order, so the window goes before them.
    std::unique_ptr<sales::frmAuftragKasse> fenster;
    int gedruckt = 0;
};

TEST_F(CashDesk, TwoPositionsAreCompletedThroughTheChainToTheInvoice)
{
    einheit(QStringLiteral("A"), "20");
    sales::frmAuftragKasse& w = oeffnen();
    EXPECT_EQ(w.intFunktionsbox, 37);
    EXPECT_EQ(combo("cmbKunden")->value(), QStringLiteral("999999999"));
    EXPECT_EQ(combo("cmbStandorte")->value(), QStringLiteral("1"));
    EXPECT_FALSE(combo("cmbMandanten")->isEnabled());
    EXPECT_EQ(box(9)->text(), QStringLiteral("0,00"));
    // With no position yet the window already shows the number the first one will get.
    EXPECT_EQ(box(11)->text(), QStringLiteral("1"));

    // completing a sale without a position is refused and writes nothing
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(K::Meldung::KeinePosition));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);

    // 4 at 2.50 is 10.00 net. The list shows it with 19 percent tax as 11,90, while Positionswert
    // keeps the net 10.
    eingeben("A", "4", "2,50");
    EXPECT_EQ(box(3)->text(), QStringLiteral("Artikel A"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("20"));
    ASSERT_TRUE(w.PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    // The sale gets its number with its first position, not on opening, which is why the number is
    // read only now.
    const qint64 nummer = w.verkauf().nummer;
    ASSERT_GT(nummer, 0);
    EXPECT_EQ(box(0)->text(), QString::number(nummer));
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(liste()->text(0, 8), QStringLiteral("11,90"));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Positionswert FROM Auftragsposition WHERE Auftragsposition = 1")), Decimal(10));
    // Once the head is written, client, site and customer belong to the sale and can no longer be
    // changed in the window.
    for (const char* c : { "cmbMandanten", "cmbStandorte", "cmbKunden" })
        EXPECT_FALSE(combo(c)->isEnabled()) << c;
    EXPECT_FALSE(combo("cmbArtikelKasse")->hasValue());
    EXPECT_EQ(box(11)->text(), QStringLiteral("2"));

    // The same article under the new number 2 makes a second position. 10.00 less 10 percent is
    // 9.00 net, or 10,71 with tax, and the total becomes 11.90 + 10.71 = 22,61.
    eingeben("A", "4", "2,50", "10");
    ASSERT_TRUE(w.PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(liste()->rowCount(), 2);
    EXPECT_EQ(liste()->text(1, 8), QStringLiteral("10,71"));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Positionswert FROM Auftragsposition WHERE Auftragsposition = 2")), Decimal(9));
    EXPECT_EQ(box(9)->text(), QStringLiteral("22,61"));

    // the head: the cash customer with its defaults, released, price basis 3, today's week
    const db::RowSet kopf = db().query(QStringLiteral("SELECT * FROM Auftragskopf WHERE Mandant = 1"));
    ASSERT_EQ(kopf.size(), 1);
    const db::Row k = kopf.first();
    EXPECT_EQ(k.integer(QStringLiteral("KundenID")), K::kKassenkunde);
    EXPECT_EQ(k.integer(QStringLiteral("Verarbeitungsstatus")), 15);
    EXPECT_EQ(k.integer(QStringLiteral("PreisfindungID")), 3);
    EXPECT_EQ(k.integer(QStringLiteral("AuftragsartID")), art);
    EXPECT_EQ(k.text(QStringLiteral("LieferKW")), QString::number(K::LieferKW(QDate::currentDate())));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Verarbeitungsstatus = 15")), 2);

    // Shown first so that the visibility check at the end means something: a window that was never
    // shown would count as not visible even if it had not closed.
    w.show();
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", nummer), 90);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                   "Verarbeitungsstatus = 100"),
                  { nummer }),
        1);
    // The delivery note is found through its packing slip, joined by client, number and year,
    // because the order number is looked up on the slip.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf l JOIN Packscheinkopf p ON p.Mandant = l.Mandant AND "
                                   "p.PackscheinNr = l.PackscheinNr AND p.PackscheinJahr = l.PackscheinJahr WHERE l.Mandant = 1 "
                                   "AND p.AuftragsNr = ? AND l.Verarbeitungsstatus = 100"),
                  { nummer }),
        1);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                   "Verarbeitungsstatus = 100"),
                  { nummer }),
        1);
    EXPECT_EQ(gedruckt, 2) << "delivery note and invoice";
    EXPECT_FALSE(w.isVisible()) << "the window closes";
    orakel();
}

TEST_F(CashDesk, EntryChecksAndPositionNumbers)
{
    einheit(QStringLiteral("A"), "5");
    einheit(QStringLiteral("NR"), "1");
    // The highest value of the order number range for client 1. Reading it before and after
    // refused entries shows whether one of them used up a number.
    const QString zaehler = QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = "
                                           "'auko'");
    const QVariant vorher = wert(zaehler);
    sales::frmAuftragKasse& w = oeffnen();

    // price 0: message 85, nothing written
    eingeben("A", "2", "0,00");
    EXPECT_FALSE(w.PositionHinzufuegen());
    EXPECT_EQ(dialogs.lastText(), meldung(K::Meldung::PreisFehlt));
    // no stock in the warehouse: message 86
    exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, PreiseinheitID, MengeneinheitID, "
                        "VerkaufJN) VALUES (1, 'LEER', 'Ohne Bestand', 1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO ArtikelstammVerkauf (Mandant, ArtikelNr, VKPreis1) VALUES (1, 'LEER', 3)"));
    // The article was inserted after the first window opened, so a new window is opened to offer
    // it. The reference `w` ends here; the rest of the test goes through `fenster`.
    fenster.reset();
    oeffnen();
    eingeben("LEER", "1");
    EXPECT_EQ(box(8)->text(), QStringLiteral("0"));
    EXPECT_FALSE(fenster->PositionHinzufuegen());
    EXPECT_EQ(dialogs.lastText(), meldung(K::Meldung::KeinBestand));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
    EXPECT_EQ(wert(zaehler), vorher) << "no number drawn";

    // a quantity above the available stock: the free 5 are offered and taken
    eingeben("A", "50");
    EXPECT_EQ(box(6)->text(), QStringLiteral("13,00"));
    // Answers are queued before the call that asks. With yes, the entered 50 is cut to the 5 in
    // stock and the position is written with 5.
    dialogs.answerYes(meldung(K::Meldung::VerfuegbareUebernehmen));
    ASSERT_TRUE(fenster->PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Menge FROM Auftragsposition")), Decimal(5));
    // the same article under the same number changes that position (its own 5 are free for it)
    box(11)->setText(QStringLiteral("1"));
    eingeben("A", "3");
    ASSERT_TRUE(fenster->PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    // Still one row: the second entry updated position 1 from 5 to 3. Without counting its own 5
    // as free, the stock would already be used up and the 3 could not be taken.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Menge FROM Auftragsposition")), Decimal(3));
    // a number another article holds: the position takes the next free number
    box(11)->setText(QStringLiteral("1"));
    eingeben("NR", "1", "1,00");
    ASSERT_TRUE(fenster->PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Auftragsposition = 2 AND ArtikelNr = 'NR'")), 1);
    // The next number follows the position actually written, 2, and not the 1 that was typed in.
    EXPECT_EQ(box(11)->text(), QStringLiteral("3"));
    ASSERT_EQ(liste()->rowCount(), 2);

    // deleting the selected position asks first
    liste()->setSelectedRow(1);
    dialogs.answerYes(meldung(17));
    fenster->PositionLoeschen();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
    EXPECT_EQ(liste()->rowCount(), 1);

    // weeks of the delivery date begin on Sunday, week 1 holds 1 January
    struct Fall {
        QDate tag;
        int woche;
    };
    // 1 January 2026 is a Thursday, so week 1 has only three days and Sunday the 4th starts week
    // 2; counting on in sevens, 27 December starts week 53. 1 January 2023 is itself a Sunday, so
    // week 1 is full and the 8th starts week 2. ISO weeks, which begin on Monday, would give other
    // numbers for 4 January 2026 and both 2023 dates.
    for (const Fall& f : { Fall { QDate(2026, 1, 1), 1 }, Fall { QDate(2026, 1, 3), 1 }, Fall { QDate(2026, 1, 4), 2 },
             Fall { QDate(2023, 1, 1), 1 }, Fall { QDate(2023, 1, 8), 2 }, Fall { QDate(2026, 12, 31), 53 } })
        EXPECT_EQ(K::LieferKW(f.tag), f.woche) << f.tag.toString(Qt::ISODate).toStdString();
}

// The sale is no longer the cash desk's once an order window has it open (another workstation
// opened it from the order control) or the processing has made its packing slip: no position of
// it is changed, added or deleted here, each refused with message 1384 and, where an order
// window holds it, who holds it.
TEST_F(CashDesk, ASaleAnotherWorkstationHasTakesNoPositionHere)
{
    einheit(QStringLiteral("A"), "5");
    einheit(QStringLiteral("NR"), "5");
    sales::frmAuftragKasse& w = oeffnen();
    eingeben("A", "1");
    ASSERT_TRUE(w.PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    // A copy of the sale's identity, from which the key is built that the second connection uses
    // to reach the same head row.
    const K::Verkauf v = w.verkauf();
    services::frame::DocumentKey key;
    key.mandant = v.mandant;
    key.nummer = v.nummer;
    key.jahr = v.jahr;
    // Plays the other workstation. Its changes are committed in units of their own, so the window
    // meets them as data written by someone else.
    const std::shared_ptr<db::Database> andere = db().openSecond();

    struct Fall {
        const char* name;
        std::function<void()> vergeben;
        // Whether an order window holds the sale, and so whether the refusal has to name the
        // holder.
        bool halter;
    };
    const Fall faelle[] = {
        { "im Auftragsfenster",
            [&] {
                db::UnitOfWork unit(*andere);
                const services::document::Oeffnung o = services::document::BelegOeffnen(
                    unit, sales::Auftragsbeleg(), key, { 2, QStringLiteral("schulz"), QStringLiteral("PC-C"), 0 });
                unit.commit();
                ASSERT_TRUE(o.geoeffnet());
            },
            true },
        { "Packschein erstellt",
            [&] {
                db::UnitOfWork unit(*andere);
                // Sets the status directly instead of running the processing. The window is not
                // told, so it has to notice the change when it next tries to write.
                unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 40 WHERE Mandant = ? AND AuftragsNr = ? "
                                         "AND AuftragsJahr = ?"),
                    { key.mandant, key.nummer, key.jahr });
                unit.commit();
            },
            false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Puts the head back to status 15 without a holder. Otherwise the second case would still
        // carry the holder of the first, and its message would name somebody. No condition is
        // needed, as the test has only one sale.
        exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 15, BearbeitungVorher = NULL, BearbeitungAnwender = "
                            "NULL, BearbeitungComputer = NULL, BearbeitungSeit = NULL, BearbeitungKennung = NULL"));
        f.vergeben();
        // The ASSERT inside `vergeben` leaves only the lambda, so the test has to stop itself here
        // when the sale could not be handed over.
        if (HasFatalFailure())
            return;
        // Checks the last message and that the table still holds the one position with quantity 1.
        // The messages are cleared before each attempt, so the text looked at comes from that
        // attempt.
        const auto abgewiesen = [&] {
            ASSERT_FALSE(dialogs.messages().isEmpty());
            const QString gezeigt = dialogs.messages().last();
            EXPECT_TRUE(gezeigt.startsWith(meldung(1384))) << gezeigt.toStdString();
            EXPECT_EQ(
                gezeigt.contains(meldung(services::document::kMeldungBearbeiter) + QStringLiteral(" schulz, PC-C, ")), f.halter)
                << gezeigt.toStdString();
            EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
            EXPECT_EQ(zahlD(QStringLiteral("SELECT Menge FROM Auftragsposition")), Decimal(1));
        };
        // the position changed, twice
        for (int klick = 1; klick <= 2; ++klick) {
            dialogs.clear();
            box(11)->setText(QStringLiteral("1"));
            // Quantity 2 differs from the stored 1, so a write that got through would show in the
            // check. The loop does it twice to show that the first refusal does not open the way
            // for a second click.
            eingeben("A", "2");
            EXPECT_FALSE(w.PositionHinzufuegen());
            abgewiesen();
        }
        // another position added
        dialogs.clear();
        // "NR" has stock and a price, so neither of those entry checks can be the reason for the
        // refusal.
        eingeben("NR", "1", "1,00");
        EXPECT_FALSE(w.PositionHinzufuegen());
        abgewiesen();
        // the position deleted
        dialogs.clear();
        ASSERT_EQ(liste()->rowCount(), 1);
        liste()->setSelectedRow(0);
        // The question is answered with yes, so it is the state of the sale and not the person
        // that keeps the position.
        dialogs.answerYes(meldung(17));
        w.PositionLoeschen();
        abgewiesen();
    }
}

TEST_F(CashDesk, AFailedPositionLeavesNoHeadAndSaysSo)
{
    einheit(QStringLiteral("A"), "5");
    const QString zaehler = QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = "
                                           "'auko'");
    const qint64 vorher = wert(zaehler).toLongLong();
    // Makes inserts into the position table fail while the head can still be written, so the test
    // shows that the head is undone with it. PostgreSQL needs a function behind a trigger; SQLite
    // takes the statement in the trigger itself.
    if (TestDatabase::postgres()) {
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'Stoerung'; END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral(
            "CREATE TRIGGER stoerung_position BEFORE INSERT ON Auftragsposition FOR EACH ROW EXECUTE FUNCTION stoerung()"));
    } else {
        db().execDirect(QStringLiteral(
            "CREATE TRIGGER stoerung_position BEFORE INSERT ON Auftragsposition BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    }
    sales::frmAuftragKasse& w = oeffnen();
    eingeben("A", "2", "2,50");
    EXPECT_FALSE(w.PositionHinzufuegen());
    // the log book's row and then the failure, never a confirmation
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), 1);
    EXPECT_EQ(dialogs.lastText(), meldung(4));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
    // The counter is an ordinary table row, so drawing a number is undone together with the head.
    // The log book's row stays, although the sale's rows are gone.
    EXPECT_EQ(wert(zaehler).toLongLong(), vorher) << "no number used";
    EXPECT_EQ(w.verkauf().nummer, 0);
    EXPECT_TRUE(box(0)->text().isEmpty());
    EXPECT_TRUE(combo("cmbKunden")->isEnabled());

    // PostgreSQL drops a trigger only together with the name of its table; SQLite does not accept
    // that addition.
    db().execDirect(QStringLiteral("DROP TRIGGER stoerung_position")
        + (TestDatabase::postgres() ? QStringLiteral(" ON Auftragsposition") : QString()));
    // Nothing is entered again: the failed attempt left the entry in the window, and the same
    // position now goes through with the number that had not been used.
    ASSERT_TRUE(w.PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.verkauf().nummer, vorher + 1);
}

// A failed save is logged as the step that failed, with the detailed box: the sale's head (its
// first position writes it) says no more once that row is written and message 3 when it could
// not be; a failed position is followed by message 4 either way, never by a confirmation.
// Nothing of the sale is written, no number used; the next position writes both.
TEST_F(CashDesk, AFailedHeadOrPositionIsLoggedAsItsStep)
{
    einheit(QStringLiteral("A"), "20");
    const QString zaehler = QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = "
                                           "'auko'");
    // the event refused on the table, as the server refuses what it cannot write (no integrity rule)
    QStringList stoerungen;
    // Makes inserts into the given table fail and notes the table, so that entstoeren can remove
    // the same triggers. The function and trigger names are derived from the table, which lets two
    // tables be disturbed at once. CREATE OR REPLACE matters because the functions stay behind
    // when the triggers are dropped and a later case uses them again.
    const auto stoeren = [&](const QString& tabelle) {
        const QString name = QStringLiteral("stoerung_") + tabelle.toLower();
        stoerungen.append(tabelle);
        if (TestDatabase::postgres()) {
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION ") + name
                + QStringLiteral("() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'Stoerung'; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE INSERT ON ") + tabelle
                + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION ") + name + QStringLiteral("()"));
        } else {
            // RAISE(ABORT) would be reported by SQLite as a constraint violation. The abs of the
            // smallest 64-bit integer has no 64-bit result and fails as an overflow instead. The
            // value is written as a subtraction because 9223372036854775808 does not fit an
            // integer literal and would be read as a floating-point number.
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE INSERT ON ") + tabelle
                + QStringLiteral(" BEGIN SELECT abs(-9223372036854775807 - 1); END"));
        }
    };
    const auto entstoeren = [&] {
        for (const QString& tabelle : std::as_const(stoerungen))
            db().execDirect(QStringLiteral("DROP TRIGGER stoerung_") + tabelle.toLower()
                + (TestDatabase::postgres() ? QStringLiteral(" ON ") + tabelle : QString()));
        // Without this the next case would try to drop triggers that are already gone.
        stoerungen.clear();
    };
    struct Fall {
        const char* tabelle;
        bool logbuch; // false: the log-book row cannot be written either
        const char* funktion;
        const char* eintrag;
        QList<qint32> meldungen; // after the detailed box (when the row was written)
    };
    // Two failing tables, each with a working and a refusing log book. A failed head with its log
    // row shows only the detailed box; without the row it shows 14 and then 3. A failed position
    // ends with 4 in both cases, after the detailed box or after 14.
    const Fall faelle[] = {
        { "Auftragskopf", true, "AuftragskopfAnlegenBearbeiten aus: frmAuftragKasse", "Fehler beim Speichern des Auftragskopfes",
            {} },
        { "Auftragskopf", false, nullptr, nullptr, { 14, 3 } },
        { "Auftragsposition", true, "AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftragKasse",
            "Fehler beim Speichern der Auftragsposition", { 4 } },
        { "Auftragsposition", false, nullptr, nullptr, { 14, 4 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.tabelle) + (f.logbuch ? "" : ", the log book refusing too"));
        const qint64 vorher = wert(zaehler).toLongLong();
        const qint64 zeilen = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        sales::frmAuftragKasse& w = oeffnen();
        eingeben("A", "2", "2,50");
        // Set up only after the window is open and the entry made, so that nothing but the save
        // runs into the failure.
        stoeren(QString::fromLatin1(f.tabelle));
        if (!f.logbuch)
            stoeren(QStringLiteral("Logbuch"));
        dialogs.clear();
        EXPECT_FALSE(w.PositionHinzufuegen());
        // Removed before the checks, since an ASSERT that fails below would leave the test with
        // the triggers still in place.
        entstoeren();
        QStringList erwartet;
        if (f.logbuch) {
            ASSERT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), zeilen + 1);
            const db::RowSet logbuch
                = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
            const db::Row zeile = logbuch.first();
            EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), QString::fromLatin1(f.funktion));
            EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), QString::fromLatin1(f.eintrag));
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Function: ") + QString::fromLatin1(f.funktion)))
                << dialogs.messages().first().toStdString();
            // The detailed box has more text than the test fixes. Once its function line is
            // checked it is taken over as shown, so that the list comparison below covers the
            // messages after it.
            erwartet.append(dialogs.messages().first());
        } else {
            EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), zeilen);
        }
        for (const qint32 nr : f.meldungen) {
            // the log writer's 14 goes on with the database's words
            const QString gezeigt = dialogs.messages().value(erwartet.size());
            // The database's own words differ between the engines, so only the fixed beginning is
            // checked and the rest is accepted as shown.
            if (nr == 14 && gezeigt.startsWith(meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                erwartet.append(gezeigt);
            else
                erwartet.append(meldung(nr));
        }
        // Compares the whole list, so an extra message, such as a confirmation, fails as well as a
        // missing one.
        EXPECT_EQ(dialogs.messages(), erwartet);
        // nothing of the sale: no head, no number, no position; the customer still open
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 0);
        EXPECT_EQ(wert(zaehler).toLongLong(), vorher);
        EXPECT_EQ(w.verkauf().nummer, 0);
        EXPECT_TRUE(box(0)->text().isEmpty());
        EXPECT_TRUE(combo("cmbKunden")->isEnabled());
    }
    // once the database writes again, the next position writes the head with it
    sales::frmAuftragKasse& w = oeffnen();
    eingeben("A", "2", "2,50");
    ASSERT_TRUE(w.PositionHinzufuegen()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 1);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
}

TEST_F(CashDesk, AClientWithoutItsCashCustomerIsToldOnOpening)
{
    // Removes the customer the constructor has just written, before the window opens and looks for
    // it.
    exec(QStringLiteral("DELETE FROM Kunden WHERE KundenID = ?"), { K::kKassenkunde });
    oeffnen();
    EXPECT_EQ(dialogs.lastText(), meldung(K::Meldung::KeinKassenkunde));
    // The message alone would not keep a person from starting a sale; with the button disabled no
    // position can be added from the window.
    EXPECT_FALSE(fenster->control(QStringLiteral("cmdHinzufuegen"))->isEnabled());
}

} // namespace
} // namespace tarvik::test
