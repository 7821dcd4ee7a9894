// Supplier invoices without widgets: the take-over of delivered order positions, the booking of
// invoiced quantities, the overview's steps and amounts, and the payment posting. Both engines.
#include "InvoiceFixture.h"
#include "db/NumberRanges.h"
#include "db/Refusal.h"
#include "services/modVerarbeitungsstatus.h"
#include "support/OwnConnections.h"

#include <functional>

namespace tarvik::test {
namespace {

// Adds nothing to the fixture and only gives these tests their own suite name. A test typically
// builds orders with kopf and position, turns delivered positions into an invoice with
// uebernehmen, books quantities with buchen, posts payments with zahlen and then reads the tables
// back. The key returned by the take-over ties these steps together. Statuses are compared as
// plain numbers on four levels: invoice head, invoice position, order position and order head.
// Several checks expect the first take-over to get number 1, so a test must start with an unused
// number range.
class SupplierInvoices : public InvoiceFixture { };

// The ticked list runs against the order numbers and positions on purpose of the check: a
// take-over that sorted its rows would number them differently. The list also mixes two orders, so
// both order heads have to move to 80.
TEST_F(SupplierInvoices, TakeOverMakesOneInvoicePerRunInListOrder)
{
    kopf(1);
    kopf(2);
    position(1, 1, "5");
    position(1, 2, "7");
    position(2, 1, "9");
    // Gives order 2 an invoiced quantity before any invoice exists. The expected "3" can then only
    // come from the order position, while the two others show the plain case of 0.
    exec(QStringLiteral("UPDATE Bestellposition SET RechnungsMenge = 3 WHERE Mandant = 1 AND BestellNr = 2"));
    // ticked rows in list order: 2/1, 1/2, 1/1
    const DocumentKey k = uebernehmen({ { 2, kJahr, 1 }, { 1, kJahr, 2 }, { 1, kJahr, 1 } });
    EXPECT_EQ(k.nummer, 1);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("EKRG")), 1);
    const db::RowSet rs = db().query(QStringLiteral("SELECT Rechnungsposition, BestellNr, Bestellposition, RechnungsMenge, "
                                                    "Liefermenge, Bestellmenge, Verarbeitungsstatus, Bemerkungen FROM "
                                                    "EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = 1 ORDER BY "
                                                    "Rechnungsposition"));
    ASSERT_EQ(rs.size(), 3);
    // Row i must hold the i-th ticked row: order 2 position 1 becomes invoice position 1, order 1
    // position 2 becomes 2, order 1 position 1 becomes 3. The last two columns are the quantity
    // invoiced before and the ordered quantity, kept as text so that dez builds exact decimals.
    const std::tuple<int, int, int, const char*, const char*> erwartet[]
        = { { 1, 2, 1, "3", "9" }, { 2, 1, 2, "0", "7" }, { 3, 1, 1, "0", "5" } };
    for (int i = 0; i < 3; ++i) {
        const db::Row r = rs.row(i);
        const auto& [pos, nr, bp, bisher, menge] = erwartet[i];
        EXPECT_EQ(r.integer(QStringLiteral("Rechnungsposition")), pos);
        EXPECT_EQ(r.integer(QStringLiteral("BestellNr")), nr);
        EXPECT_EQ(r.integer(QStringLiteral("Bestellposition")), bp);
        EXPECT_EQ(r.decimal(QStringLiteral("RechnungsMenge")), dez(bisher)) << "what earlier invoices invoiced";
        EXPECT_EQ(r.decimal(QStringLiteral("Liefermenge")), Decimal()) << "this invoice has booked nothing yet";
        EXPECT_EQ(r.decimal(QStringLiteral("Bestellmenge")), dez(menge));
        EXPECT_EQ(r.integer(QStringLiteral("Verarbeitungsstatus")), 10);
        EXPECT_EQ(r.text(QStringLiteral("Bemerkungen")), QStringLiteral("Palette"));
    }
    EXPECT_EQ(rkStatus(k), 10);
    // Only the first element names std::pair. The list's element type is deduced from it and the
    // other braces convert to it; without the name the loop would not compile.
    for (const auto& [nr, pos] : { std::pair { 1, 1 }, { 1, 2 }, { 2, 1 } })
        EXPECT_EQ(bpStatus(nr, pos), 70);
    EXPECT_EQ(bkStatus(1), 80);
    EXPECT_EQ(bkStatus(2), 80);

    // a second take-over: the next number, again from position 1
    kopf(3);
    position(3, 4, "2");
    const DocumentKey k2 = uebernehmen({ { 3, kJahr, 4 } });
    EXPECT_EQ(k2.nummer, 2);
    EXPECT_EQ(ganz(QStringLiteral("SELECT Rechnungsposition FROM EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = 2")), 1);
}

// A take-over is all or nothing: invoice head, positions, order statuses and the drawn number are
// kept together or not at all. A number lost to a failure would leave a gap in the invoice
// numbers.
TEST_F(SupplierInvoices, FailedTakeOverWritesNothingAndUsesNoNumber)
{
    kopf(1);
    position(1, 1, "5");
    position(1, 2, "7");
    position(1, 3, "4");
    // The fault hits the second of three positions. By then position 1 has passed its insert, so
    // the empty tables below show that work already done was taken back, not merely that nothing
    // had begun.
    stoerung(QStringLiteral("EKRechnungsposition"), QStringLiteral("INSERT"), QStringLiteral("NEW.Rechnungsposition = 2"));
    EXPECT_ANY_THROW(uebernehmen({ { 1, kJahr, 1 }, { 1, kJahr, 2 }, { 1, kJahr, 3 } }));
    // The fault has to be lifted before the refusals below. The next call also takes over two
    // positions, so its second insert would hit the fault and the throw would no longer prove that
    // the missing goods were refused.
    entstoeren();
    EXPECT_EQ(ganz(QStringLiteral("SELECT COUNT(*) FROM EKRechnungskopf")), 0);
    EXPECT_EQ(ganz(QStringLiteral("SELECT COUNT(*) FROM EKRechnungsposition")), 0);
    EXPECT_EQ(bpStatus(1, 1), 60);
    EXPECT_EQ(bkStatus(1), 60);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("EKRG")), 0);
    // an order position without received goods, or of another site, is refused as a whole
    exec(QStringLiteral("UPDATE Bestellposition SET Liefermenge = 0 WHERE Mandant = 1 AND Bestellposition = 3"));
    // The deliverable position 1/1 stands first in the list and still must not end up in an
    // invoice of its own; the count of heads below stays at 0.
    EXPECT_ANY_THROW(uebernehmen({ { 1, kJahr, 1 }, { 1, kJahr, 3 } }));
    EXPECT_ANY_THROW(uebernehmen({ { 1, kJahr, 1 } }, 2));
    EXPECT_EQ(ganz(QStringLiteral("SELECT COUNT(*) FROM EKRechnungskopf")), 0);
    // the number is first used by the take-over that succeeds
    EXPECT_EQ(uebernehmen({ { 1, kJahr, 1 } }).nummer, 1);
}

// Follows one order position of 100 through two invoices, 60 and then 40. The order position holds
// the running total, and reaching the ordered quantity moves it and its order head to 90.
TEST_F(SupplierInvoices, BookingCarriesTheInvoicedQuantityBackToTheOrder)
{
    kopf(1);
    position(1, 1, "100");
    const DocumentKey erste = uebernehmen({ { 1, kJahr, 1 } });
    // 60 of 100 leaves 40 open, so the invoice position goes to 80 while the order position keeps
    // the 70 and the order head the 80 they got from the take-over.
    EXPECT_EQ(buchen(erste, 1, "60", "9.5", "2"), R::Buchungsergebnis::TeilweiseGebucht);
    EXPECT_EQ(rpStatus(erste, 1), 80);
    EXPECT_EQ(bpMenge(1, 1), dez("60"));
    EXPECT_EQ(bpStatus(1, 1), 70);
    EXPECT_EQ(bkStatus(1), 80);
    const db::RowSet rSet
        = db().query(QStringLiteral("SELECT RechnungsMenge, Liefermenge, RechnungsPreis, Rabatt, Bemerkungen, "
                                    "AenderungsAnwender FROM EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ?"),
            { erste.nummer });
    const db::Row r = rSet.first();
    // The two quantities are equal only because nothing was invoiced before: RechnungsMenge is the
    // total so far (0 + 60), Liefermenge what this invoice booked. For the second invoice they
    // differ from the start, with 60 carried over.
    EXPECT_EQ(r.decimal(QStringLiteral("RechnungsMenge")), dez("60"));
    EXPECT_EQ(r.decimal(QStringLiteral("Liefermenge")), dez("60"));
    EXPECT_EQ(r.decimal(QStringLiteral("RechnungsPreis")), dez("9.5"));
    EXPECT_EQ(r.decimal(QStringLiteral("Rabatt")), dez("2"));
    EXPECT_EQ(r.text(QStringLiteral("Bemerkungen")), QStringLiteral("geprueft"));
    EXPECT_EQ(r.text(QStringLiteral("AenderungsAnwender")), QStringLiteral("einkauf"));

    // a second invoice starts from 60 (the window proposes 40); 40 reaches the ordered 100
    const DocumentKey zweite = uebernehmen({ { 1, kJahr, 1 } });
    EXPECT_EQ(zahl(QStringLiteral("SELECT RechnungsMenge FROM EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ?"),
                  { zweite.nummer }),
        dez("60"));
    EXPECT_EQ(buchen(zweite, 1, "40"), R::Buchungsergebnis::Gebucht);
    EXPECT_EQ(rpStatus(zweite, 1), 90);
    EXPECT_EQ(bpMenge(1, 1), dez("100"));
    EXPECT_EQ(bpStatus(1, 1), 90);
    EXPECT_EQ(bkStatus(1), 90);
    // a position at 90 is not booked again
    EXPECT_EQ(buchen(zweite, 1, "1"), R::Buchungsergebnis::Abgeschlossen);
    // The refused booking of 1 must not show up as 101 here.
    EXPECT_EQ(bpMenge(1, 1), dez("100"));
    // Position 7 was never taken over. A missing position is reported as a result of its own and
    // not as an exception, so callers have to look at the return value.
    EXPECT_EQ(buchen(zweite, 7, "1"), R::Buchungsergebnis::Fehlt);
}

// Two invoices share one order position of 100. The table fixes which statuses follow from the
// summed quantity and which stay with the invoice position that was booked.
TEST_F(SupplierInvoices, BookingTable)
{
    struct Fall {
        const char* name;
        QList<std::pair<int, const char*>> buchungen; // (invoice 1 or 2, quantity), in this order
        const char* summe; // the order position's invoiced quantity
        int bestellposition;
        // An invoice position goes to 90 only if its own booking brings the order position to the
        // ordered quantity. In the third case 50 + 40 + 10 = 100: invoice 2 books the last 10 and
        // gets 90, invoice 1 stays at 80. In the first case invoice 2 is never booked and stays at
        // 10.
        int rechnung1, rechnung2; // the invoice positions' statuses
    };
    const Fall faelle[] = {
        { "more than the open quantity", { { 1, "120" } }, "120", 90, 90, 10 },
        { "two invoices booked alternately add up", { { 1, "30" }, { 2, "20" }, { 1, "10" }, { 2, "15" } }, "75", 70, 80, 80 },
        { "alternately up to the ordered quantity", { { 2, "50" }, { 1, "40" }, { 2, "10" } }, "100", 90, 80, 90 },
    };
    // Rows of earlier cases are not deleted, so each case gets an order number of its own.
    qint64 nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kopf(++nr);
        position(nr, 1, "100");
        const DocumentKey r1 = uebernehmen({ { nr, kJahr, 1 } });
        // Both invoices are taken over before anything is booked, so both start from an invoiced
        // quantity of 0. A booking that added to this copied figure would lose the other invoice's
        // share: in the second case the sum must be 30 + 20 + 10 + 15 = 75.
        const DocumentKey r2 = uebernehmen({ { nr, kJahr, 1 } });
        for (const auto& [rechnung, menge] : f.buchungen)
            buchen(rechnung == 1 ? r1 : r2, 1, menge);
        EXPECT_EQ(bpMenge(nr, 1), dez(f.summe));
        EXPECT_EQ(bpStatus(nr, 1), f.bestellposition);
        EXPECT_EQ(rpStatus(r1, 1), f.rechnung1);
        EXPECT_EQ(rpStatus(r2, 1), f.rechnung2);
    }
}

// Everything here belongs to site 2, so a booking that quietly used site 1 would find no position.
// The first half checks that the invoice position and the order position change together or not at
// all.
TEST_F(SupplierInvoices, FailedBookingChangesNothingAndTheHeadsSiteAddressesIt)
{
    kopf(1, 2);
    position(1, 1, "100", "10", "0.19", 2);
    const DocumentKey k = uebernehmen({ { 1, kJahr, 1 } }, 2);
    // The condition catches just the write that carries a booked quantity to the order. Set after
    // the take-over, it leaves the invoice itself intact for the second attempt below.
    stoerung(QStringLiteral("Bestellposition"), QStringLiteral("UPDATE"), QStringLiteral("NEW.RechnungsMenge > 0"));
    EXPECT_ANY_THROW(buchen(k, 1, "100"));
    entstoeren();
    // Status and booked quantity on the invoice side must be unchanged as well. Otherwise the
    // invoice would claim 100 booked while the order still shows 0.
    EXPECT_EQ(rpStatus(k, 1), 10);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Liefermenge FROM EKRechnungsposition WHERE Mandant = 1")), Decimal());
    EXPECT_EQ(bpMenge(1, 1), Decimal());
    // the head's own key (site 2) addresses the position; the log-in site plays no part
    EXPECT_EQ(buchen(k, 1, "100"), R::Buchungsergebnis::Gebucht);
    EXPECT_EQ(bpMenge(1, 1), dez("100"));
    // another site's key does not reach it
    DocumentKey fremd = k;
    fremd.standort = 1;
    EXPECT_EQ(buchen(fremd, 1, "1"), R::Buchungsergebnis::Fehlt);
}

// Each step is handed the status the list showed when it was read and acts only if the head still
// has it. The calls build on each other: printing moves the head from 10 to 30, which is what
// makes the 10 in the next call stale.
TEST_F(SupplierInvoices, OverviewGates)
{
    kopf(1);
    kopf(2);
    position(1, 1, "5");
    position(1, 2, "6"); // delivered, never invoiced
    position(2, 1, "7");
    // One invoice over two orders, so closing it has to reach both order heads and not just that
    // of the first position.
    const DocumentKey k = uebernehmen({ { 1, kJahr, 1 }, { 2, kJahr, 1 } });
    const auto gedruckt = [&](qint32 gelesen) {
        db::UnitOfWork unit(db());
        const R::Ergebnis e = R::Gedruckt(unit, k, gelesen);
        // Committed whatever the result is. An unchanged status after a refused step therefore
        // shows that the step wrote nothing, not that a rollback removed it.
        unit.commit();
        return e;
    };
    const auto schliessen = [&](qint32 gelesen) {
        db::UnitOfWork unit(db());
        const R::Ergebnis e = R::Abschliessen(unit, k, gelesen);
        unit.commit();
        return e;
    };
    EXPECT_EQ(gedruckt(10), R::Ergebnis::Geaendert);
    EXPECT_EQ(rkStatus(k), 30);
    // a stale row (the list still showed 10) changes nothing
    EXPECT_EQ(schliessen(10), R::Ergebnis::Veraltet);
    EXPECT_EQ(rkStatus(k), 30);
    EXPECT_EQ(schliessen(30), R::Ergebnis::Geaendert);
    EXPECT_EQ(rkStatus(k), 110);
    EXPECT_EQ(rpStatus(k, 1), 110);
    EXPECT_EQ(rpStatus(k, 2), 110);
    EXPECT_EQ(bpStatus(1, 1), 110);
    EXPECT_EQ(bpStatus(2, 1), 110);
    EXPECT_EQ(bkStatus(1), 110) << "the order is closed with the invoice";
    EXPECT_EQ(bkStatus(2), 110);
    EXPECT_EQ(bpStatus(1, 2), 110) << "closed with its order, also a position the invoice does not reference";
    EXPECT_EQ(schliessen(110), R::Ergebnis::Gesperrt);
    // Printing a closed invoice is no error, unlike closing it again, but it must not pull the
    // head back from 110 to 30.
    EXPECT_EQ(gedruckt(110), R::Ergebnis::Unveraendert);
    EXPECT_EQ(rkStatus(k), 110);
}

// Closing an invoice closes its order: the head and every position below 110 (one not yet
// received at 10, one received at 60, one in another invoice at 70) go to 110 with the invoice
// and its positions; a position paid already (150) keeps its status. The same through the
// overview's step and through the status procedure's four calls as another program makes them
// (head and positions of the invoice, head and all positions of the order).
TEST_F(SupplierInvoices, ClosingClosesTheWholeOrderAndKeepsAPaidPosition)
{
    struct Weg {
        const char* was;
        std::function<void(const DocumentKey&)> schliessen;
    };
    const QList<Weg> wege = {
        { "the overview's step",
            [&](const DocumentKey& k) {
                db::UnitOfWork unit(db());
                // The head is still at 10 because this way skips printing; closing does not
                // require the 30.
                EXPECT_EQ(R::Abschliessen(unit, k, 10), R::Ergebnis::Geaendert);
                unit.commit();
            } },
        { "the status procedure",
            [&](const DocumentKey& k) {
                namespace vs = services::modVerarbeitungsstatus;
                vs::VerarbeitungsstatusSetzen(session, db(), QStringLiteral("EKRechnungskopf"), k.nummer, k.jahr, 0, 110);
                vs::VerarbeitungsstatusSetzen(session, db(), QStringLiteral("EKRechnungsposition"), k.nummer, k.jahr, 0, 110);
                // The order number can be fixed at 1 because each pass of the loop deletes all
                // orders and creates order 1 again. The invoice number changes from pass to pass
                // and is taken from the key.
                vs::VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Bestellkopf"), 1, kJahr, 0, 110);
                vs::VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Bestellposition"), 1, kJahr, 0, 110);
            } },
    };
    qint64 nr = 0;
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.was);
        // Both ways must start from the same data. Positions are deleted before their heads, so no
        // position is left without one in between.
        exec(QStringLiteral("DELETE FROM EKRechnungsposition"));
        exec(QStringLiteral("DELETE FROM EKRechnungskopf"));
        exec(QStringLiteral("DELETE FROM Bestellposition"));
        exec(QStringLiteral("DELETE FROM Bestellkopf"));
        kopf(1);
        for (int p = 1; p <= 4; ++p)
            position(1, p, "5");
        // These updates name no order, which is correct only while order 1 is the sole one in the
        // table. Position 1 is left as created, because it is the one to be taken over.
        exec(QStringLiteral("UPDATE Bestellposition SET Verarbeitungsstatus = 10, Liefermenge = 0 WHERE Bestellposition = 2"));
        exec(QStringLiteral("UPDATE Bestellposition SET Verarbeitungsstatus = 70 WHERE Bestellposition = 3"));
        exec(QStringLiteral("UPDATE Bestellposition SET Verarbeitungsstatus = 150 WHERE Bestellposition = 4"));
        const DocumentKey k = uebernehmen({ { 1, kJahr, 1 } });
        // Deleting invoices does not give their numbers back, so the second pass must get a higher
        // number than the first. A repeated number would mean the range had been derived from the
        // rows still present.
        ASSERT_GT(k.nummer, nr);
        nr = k.nummer;
        ASSERT_NO_THROW(w.schliessen(k));
        EXPECT_EQ(rkStatus(k), 110);
        EXPECT_EQ(rpStatus(k, 1), 110);
        EXPECT_EQ(bkStatus(1), 110);
        EXPECT_EQ(bpStatus(1, 1), 110);
        EXPECT_EQ(bpStatus(1, 2), 110);
        EXPECT_EQ(bpStatus(1, 3), 110);
        EXPECT_EQ(bpStatus(1, 4), 150) << "a paid position keeps its status";
    }
}

// The invoice is settled at 1166.20, which is 1190 less 2 % (23.80), and not only at the full
// 1190. Below that the status is 125, from there on 150, and all four levels must show the same
// one.
TEST_F(SupplierInvoices, PaymentTable)
{
    struct Fall {
        const char* name;
        QList<const char*> zahlungen;
        // Needs one entry for each payment, since the loop reads both lists with the same index.
        // For 500 and then 666.20 the statuses are 125 and 150.
        QList<int> status; // after each
        const char* gesamt;
    };
    // The edges are exact: 1166.19 stays at 125, with no tolerance for the missing cent. An
    // overpayment is kept in full (500 + 700 = 1200) and not cut to the open amount. A payment of
    // 0 also moves the invoice to 125.
    const Fall faelle[] = {
        { "the settling amount", { "1166.20" }, { 150 }, "1166.20" },
        { "in two parts", { "500", "666.20" }, { 125, 150 }, "1166.20" },
        { "more than is open", { "500", "700" }, { 125, 150 }, "1200" },
        { "nothing", { "0" }, { 125 }, "0" },
        { "a cent short", { "1166.19" }, { 125 }, "1166.19" },
    };
    qint64 nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DocumentKey k = rechnung1190(++nr);
        for (int i = 0; i < f.zahlungen.size(); ++i) {
            const R::Zahlungsergebnis e = zahlen(k, f.zahlungen.at(i));
            EXPECT_TRUE(e.gebucht);
            EXPECT_EQ(e.status, f.status.at(i));
        }
        const int status = f.status.last();
        EXPECT_EQ(rkStatus(k), status);
        EXPECT_EQ(rpStatus(k, 1), status);
        EXPECT_EQ(bpStatus(nr, 1), status);
        EXPECT_EQ(bkStatus(nr), status);
        const db::RowSet hSet
            = db().query(QStringLiteral("SELECT Buchungsbetrag, DatumFaelligkeit, DatumZahlung, BuchungsAnwender FROM "
                                        "EKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ?"),
                { k.nummer });
        const db::Row h = hSet.first();
        EXPECT_EQ(h.decimal(QStringLiteral("Buchungsbetrag")), dez(f.gesamt));
        EXPECT_EQ(h.date(QStringLiteral("DatumFaelligkeit")).date(), QDate(kJahr, 4, 1));
        EXPECT_EQ(h.date(QStringLiteral("DatumZahlung")).date(), QDate(kJahr, 3, 20));
        EXPECT_EQ(h.text(QStringLiteral("BuchungsAnwender")), QStringLiteral("kasse"));
        // Each payment leaves a row of its own, the one of 0 included; two part payments give two
        // rows beside the single total on the head.
        EXPECT_EQ(
            ganz(QStringLiteral("SELECT COUNT(*) FROM EKRechnungBuchungen WHERE Mandant = 1 AND RechnungsNr = ?"), { k.nummer }),
            f.zahlungen.size());
    }
    // a paid invoice takes no further posting
    const DocumentKey bezahlt { 1, 1, 1, kJahr, QStringLiteral("L1") };
    // The key is that of the first case, whose invoice got number 1 and was settled there. The
    // refusal comes back as gebucht = false, and the total below must not have grown to 1167.20.
    EXPECT_FALSE(zahlen(bezahlt, "1").gebucht);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = 1")), dez("1166.20"));
}

// Guards against a lost update. If both connections read the total 0 and each wrote its own sum,
// the head would end at 500 or 666.20 with status 125 instead of 1166.20 with 150.
TEST_F(SupplierInvoices, PartPaymentsFromTwoWorkstationsReachTheTotal)
{
    const DocumentKey k = rechnung1190();
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& conn, int thread) {
              // Both calls pass 125 as @VA, although one of them settles the invoice. The final
              // 150 therefore cannot be copied from the caller; the procedure has to work it out
              // from the total, whichever thread comes second.
              const db::RowSet rs = conn.call(QStringLiteral("zrp_mod_EK_RechnungBuchen"),
                  { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@RechnungsNr"), k.nummer },
                      { QStringLiteral("@RechnungsJahr"), k.jahr },
                      { QStringLiteral("@Betrag"), thread == 0 ? dez("500").toVariant() : dez("666.20").toVariant() },
                      { QStringLiteral("@VA"), 125 },
                      { QStringLiteral("@DatumFaelligkeit"), QDateTime(QDate(kJahr, 4, 1), QTime()) },
                      { QStringLiteral("@DatumBuchung"), QDateTime(QDate(kJahr, 3, 20), QTime()) },
                      { QStringLiteral("@BuchungsAnwender"), QStringLiteral("kasse") } });
              // A posting answers with exactly one row. Throwing makes a missing row count as an
              // error of this thread.
              if (rs.size() != 1)
                  throw std::runtime_error("not posted");
          });
    // One entry per thread, empty when it ran through; a null QString compares equal to an empty
    // one.
    EXPECT_EQ(fehler, QList<QString>({ QString(), QString() }));
    EXPECT_EQ(rkStatus(k), 150);
    EXPECT_EQ(bkStatus(1), 150);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1")), dez("1166.20"));
}

// The payment procedure as a hostile caller calls it refuses what the sales twin refuses: a
// negative amount (which would lower the posted total below a status reached), an amount whose
// total the column cannot keep, a posting on a paid invoice. Nothing is written; a payment as
// the dialog posts it passes.
TEST_F(SupplierInvoices, HostilePaymentsAreRefused)
{
    const DocumentKey k = rechnung1190();
    ASSERT_EQ(rkStatus(k), 10);
    // Calls the procedure directly, past the checks a caller in the program might make first. The
    // posting date is a parameter so that one call can replace it with an invalid one.
    const auto aufruf = [&](const QVariant& betrag, const QVariant& buchung = QDateTime(QDate(kJahr, 3, 20), QTime())) {
        return db().call(QStringLiteral("zrp_mod_EK_RechnungBuchen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@RechnungsNr"), k.nummer },
                { QStringLiteral("@RechnungsJahr"), k.jahr }, { QStringLiteral("@Betrag"), betrag },
                { QStringLiteral("@VA"), 125 }, { QStringLiteral("@DatumFaelligkeit"), QDateTime(QDate(kJahr, 4, 1), QTime()) },
                { QStringLiteral("@DatumBuchung"), buchung }, { QStringLiteral("@BuchungsAnwender"), QStringLiteral("kasse") } });
    };
    // Captures what a posting would change: the total, the status of invoice and order head, and
    // the number of posting rows. Comparing it before and after a refusal catches a partial write
    // as well.
    const auto stand = [&] {
        return QStringList { wert(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1")).toString(),
            QString::number(rkStatus(k)), QString::number(bkStatus(1)),
            wert(QStringLiteral("SELECT COUNT(*) FROM EKRechnungBuchungen")).toString() };
    };
    // A refusal is an error with the routine's message, as with the other writers.
    const auto abgelehnt = [&](const QVariant& betrag, qint32 meldung) {
        SCOPED_TRACE(betrag.toString().toStdString());
        const QStringList vorher = stand();
        // Only a Refusal is caught here. Any other exception leaves the lambda and fails the test,
        // so a plain database error cannot pass for a refusal.
        try {
            aufruf(betrag);
            ADD_FAILURE() << "accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), meldung) << e.description().toStdString();
        }
        EXPECT_EQ(stand(), vorher);
    };
    for (const QVariant& betrag : { QVariant(-500), QVariant(QStringLiteral("-0.01")) })
        abgelehnt(betrag, R::Meldung::Negativ);
    for (const QVariant& betrag : { QVariant(QStringLiteral("9223372036854.775807")), QVariant(QStringLiteral("100000000000")) })
        abgelehnt(betrag, R::Meldung::ZuGross);
    // The amount of 500 would be accepted, as the next call shows, so the date alone causes this
    // error. It is expected as a DbError, with no message number to compare.
    EXPECT_THROW(aufruf(500, QStringLiteral("31.02.2026")), db::DbError) << "no date";

    EXPECT_EQ(aufruf(500).size(), 1);
    EXPECT_EQ(rkStatus(k), 125);
    // Has to come after the posting of 500. The amount alone is below the 100000000000 refused
    // above, but with the 500 the total would be 100000000499.9999. The limit thus applies to the
    // sum and not just to the single amount.
    abgelehnt(QStringLiteral("99999999999.9999"), R::Meldung::ZuGross); // the total would leave the column
    EXPECT_EQ(aufruf(QStringLiteral("666.20")).size(), 1);
    EXPECT_EQ(rkStatus(k), 150);
    abgelehnt(1, R::Meldung::Bezahlt); // paid
    // The invoice is paid by now, yet the answer is Negativ and not Bezahlt: the sign is judged
    // before the status. Through zahlen the refusal arrives as a message in the result instead of
    // an exception.
    EXPECT_EQ(zahlen(k, "-1").meldung, R::Meldung::Negativ);
    // an invoice that does not exist
    try {
        db().call(QStringLiteral("zrp_mod_EK_RechnungBuchen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@RechnungsNr"), 999 },
                { QStringLiteral("@RechnungsJahr"), k.jahr }, { QStringLiteral("@Betrag"), 5 }, { QStringLiteral("@VA"), 125 },
                { QStringLiteral("@DatumFaelligkeit"), QDateTime(QDate(kJahr, 4, 1), QTime()) },
                { QStringLiteral("@DatumBuchung"), QDateTime(QDate(kJahr, 3, 20), QTime()) },
                { QStringLiteral("@BuchungsAnwender"), QStringLiteral("kasse") } });
        ADD_FAILURE() << "accepted";
    } catch (const db::Refusal& e) {
        // Checks only that some message number is given, not which one.
        EXPECT_NE(e.meldung(), 0);
    }
}

// An invoice taken over with no position booked on it has a gross of 0: a payment of 0 (or of
// anything) does not make it "paid", nor its purchase position.
TEST_F(SupplierInvoices, AnInvoiceWithNothingBookedIsNotPaid)
{
    kopf(1);
    position(1, 1, "10", "100");
    const DocumentKey k = uebernehmen({ { 1, kJahr, 1 } });
    // The order is worth 10 x 100, but the amounts count what was booked on the invoice, and that
    // is still nothing. Without a rule of its own, a payment of 0 would equal the open amount of 0
    // and settle the invoice.
    ASSERT_EQ(R::Rechnungsbetraege(db(), 1, k.nummer, k.jahr).brutto, Decimal());
    // Read after the take-over, which has already changed this status. The comparison below is
    // thus about the payments alone.
    const int vorher = bpStatus(1, 1);
    EXPECT_EQ(zahlen(k, "0").meldung, R::Meldung::NichtsGebucht);
    EXPECT_EQ(zahlen(k, "5").meldung, R::Meldung::NichtsGebucht);
    EXPECT_EQ(rkStatus(k), 10);
    EXPECT_EQ(bpStatus(1, 1), vorher);
    EXPECT_EQ(ganz(QStringLiteral("SELECT COUNT(*) FROM EKRechnungBuchungen")), 0);
    // once a position is booked, the payment goes through
    EXPECT_EQ(buchen(k, 1, "10", "100"), R::Buchungsergebnis::Gebucht);
    EXPECT_TRUE(zahlen(k, "5").gebucht);
    EXPECT_EQ(rkStatus(k), 125);
}

// Checks the amounts of a list row against figures worked out by hand, with two tax rates and one
// discount, and then which invoices the filter lets through.
TEST_F(SupplierInvoices, OverviewAmountsAndSelection)
{
    kopf(1);
    kopf(2);
    position(1, 1, "10", "100", "0.19");
    position(2, 1, "5", "20", "0.07");
    // Order 2 is ticked first and so becomes invoice position 1. The bookings below follow that
    // order: position 1 is 5 x 20 at 7 %, position 2 is 10 x 100 less 10 % at 19 %.
    const DocumentKey k = uebernehmen({ { 2, kJahr, 1 }, { 1, kJahr, 1 } });
    buchen(k, 1, "5", "20");
    buchen(k, 2, "10", "100", "10");
    // another client's invoice with the same number is not listed
    exec(QStringLiteral("INSERT INTO EKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, StandortID, LieferantID, "
                        "DatumFaelligkeit) VALUES (2, 1, ?, 1, 'L1', ?)"),
        { kJahr, QDateTime(QDate(kJahr, 3, 24), QTime()) });
    const auto liste = [&](const QDate& von, const QDate& bis, bool gutschrift) {
        return db().call(QStringLiteral("zrp_mod_EK_RechnungsUebersicht"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
                { QStringLiteral("@RechnungsdatumVon"), QDateTime(von, QTime()) },
                { QStringLiteral("@RechnungsdatumBis"), QDateTime(bis, QTime()) },
                { QStringLiteral("@GutschriftJN"), gutschrift } });
    };
    // From and to are the same day, so both bounds must count as inside the range. The other
    // client's invoice has the same number and due date; only @Mandant keeps the result at one
    // row.
    const db::RowSet rs = liste(QDate(kJahr, 3, 24), QDate(kJahr, 3, 24), false);
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    // 10 x 100 less 10 % = 900.00 at 19 % (171.00), 5 x 20 = 100.00 at 7 % (7.00)
    EXPECT_EQ(r.decimal(QStringLiteral("Nettopreis")), dez("1000"));
    // Tax is worked out for each position at its own rate, 171 + 7 = 178. A single rate on the net
    // total of 1000 would give 190 or 70.
    EXPECT_EQ(r.decimal(QStringLiteral("Mehrwersteuer")), dez("178"));
    EXPECT_EQ(r.decimal(QStringLiteral("Bruttopreis")), dez("1178"));
    EXPECT_EQ(r.decimal(QStringLiteral("Skontobetrag")), dez("1154.44")); // less 2 % (23.56)
    EXPECT_EQ(r.decimal(QStringLiteral("Buchungsbetrag")), Decimal());
    EXPECT_EQ(r.integer(QStringLiteral("BestellNr")), 2) << "the order of the first position";
    EXPECT_EQ(r.text(QStringLiteral("Name1")), QStringLiteral("Lieferant Eins"));
    EXPECT_EQ(r.integer(QStringLiteral("Skontotage")), 14);
    // by due date, and credit notes apart
    EXPECT_TRUE(liste(QDate(kJahr, 3, 25), QDate(kJahr, 4, 30), false).isEmpty());
    EXPECT_TRUE(liste(QDate(kJahr, 3, 1), QDate(kJahr, 3, 31), true).isEmpty());
    const R::Betraege b = R::Rechnungsbetraege(db(), 1, k.nummer, k.jahr);
    // The list procedure and Rechnungsbetraege must agree on the discounted amount, or the
    // overview would show a different sum from the one the other function returns.
    EXPECT_EQ(b.skontobetrag, dez("1154.44"));
}

} // namespace
} // namespace tarvik::test
