// The steps of the sales documents without windows: the packed-quantity correction, status
// changes of the invoice chain, payments, credit notes and dunning notices. Both engines.
#include "DocumentFixture.h"
#include "db/Refusal.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "support/OwnConnections.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
namespace M = sales::modMahnwesen;

// Runs the sales routines directly against the test database and checks the value they return as
// well as the rows they leave behind. A test has the fixture build a document chain with
// packschein or rechnung, sets prices or statuses by plain SQL where a case needs them, calls the
// routine and reads the tables back through the small helpers here. The invoice tests call preise
// before a payment or credit note whose amounts matter, since the expected totals come from those
// prices. The helpers read client 1, partly without a filter on the document, so rows left by an
// earlier step in the same test count too.
class Documents : public DocumentFixture {
protected:
    // Reads position 1 only. After a removal there is no such row, so the correction test skips
    // this check for that case and counts positions instead.
    Decimal packmenge(const V::Belegkette& k)
    {
        return zahlD(QStringLiteral("SELECT Packmenge FROM Packscheinposition WHERE Mandant = 1 AND PackscheinNr = ? AND "
                                    "PackscheinJahr = ? AND Packscheinposition = 1"),
            { k.packscheinNr, k.packscheinJahr });
    }
    qint64 positionen(const V::Belegkette& k)
    {
        return zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinposition WHERE Mandant = 1 AND PackscheinNr = ? AND "
                                    "PackscheinJahr = ?"),
            { k.packscheinNr, k.packscheinJahr });
    }
    Decimal reserviert()
    {
        return zahlD(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheitA });
    }
    // Sums over every order of client 1, not just the chain at hand, so a test that packs several
    // times has to empty the table in between. COALESCE turns the NULL that SUM gives for an empty
    // table into 0.
    Decimal reservierungszeilen()
    {
        return zahlD(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1"));
    }
    // Needed beside the sum: a row left behind with quantity 0 and a deleted row both add up to 0,
    // and only the count tells them apart.
    qint64 reservierungsanzahl()
    {
        return zahlI(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = 1"));
    }

    // The invoice's single position priced so that it is worth `brutto` at 19 %: quantity
    // `menge`, price `preis` per 1, discount `rabatt` on the order position.
    void preise(const V::Belegkette& k, const char* menge, const char* preis, const char* rabatt = "0")
    {
        exec(QStringLiteral(
                 "UPDATE VKRechnungsposition SET Menge = ?, Preis = ?, PreisProeinheit = 1, ust = 0.19 WHERE Mandant = 1 "
                 "AND RechnungsNr = ? AND RechnungsJahr = ?"),
            { dez(menge), dez(preis), k.rechnungsNr, k.rechnungsJahr });
        // The discount sits on the order position, not on the invoice position, and is a
        // percentage: "10" turns 50.00 net into 45.00. Calling without it writes 0 and so clears
        // an earlier discount.
        exec(QStringLiteral("UPDATE Auftragsposition SET Rabatt = ? WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { dez(rabatt), k.auftragsNr, k.auftragsJahr });
    }
    V::Zahlungsergebnis zahlen(const V::Belegkette& k, const char* betrag)
    {
        auto ctx = kontext();
        return V::VKRechnungBuchen(
            ctx, 1, k.rechnungsNr, k.rechnungsJahr, dez(betrag), QDate::currentDate().addDays(10), QDate::currentDate());
    }
    // Reads the running total kept in the invoice head, not a sum of the posting rows. Tests
    // compare it with the amounts they paid, and after a refusal with its former value.
    Decimal gebucht(const V::Belegkette& k)
    {
        return zahlD(QStringLiteral("SELECT Buchungsbetrag FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                    "RechnungsJahr = ?"),
            { k.rechnungsNr, k.rechnungsJahr });
    }
    // Counts the commissions of all invoices, so a test using it relies on the table being empty
    // when it starts.
    qint64 provisionen() { return zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen")); }
};

// Three places must agree after a correction: the packing-slip position, the reserved quantity on
// the unit and the reservation rows. A change has to move all of them, a refusal none.
TEST_F(Documents, PackedQuantityCorrectionReleasesUnitAndReservationTogether)
{
    struct Fall {
        const char* name;
        const char* neu;
        bool entfernen;
        V::Ausgang ausgang;
        const char* unit; // the unit's reserved quantity afterwards
        int zeilen; // packing-slip positions left
        // Null when the position is gone and there is no quantity to compare.
        const char* packmenge;
    };
    // Every case starts with 10 packed. The remove case passes the unchanged 10, so its result of
    // 0 comes from the flag alone. Lowering to 0 is different: the position stays with quantity 0.
    // The two refused cases lie just outside the permitted range of 0 to 10.
    const Fall faelle[] = {
        { "lower to 4", "4", false, V::Ausgang::Erledigt, "4", 1, "4" },
        { "lower to 0 keeps the row", "0", false, V::Ausgang::Erledigt, "0", 1, "0" },
        { "remove", "10", true, V::Ausgang::Erledigt, "0", 0, nullptr },
        { "more than packed", "12", false, V::Ausgang::Abgelehnt, "10", 1, "10" },
        { "negative", "-1", false, V::Ausgang::Abgelehnt, "10", 1, "10" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database. Without these three resets the second case would begin
        // with the 4 still reserved by the first, and the check for exactly 10 after packing would
        // stop it.
        exec(QStringLiteral("DELETE FROM AuftragsReservierungen"));
        exec(QStringLiteral("UPDATE Buchungseinheiten SET Reserviermenge = 0"));
        exec(QStringLiteral("UPDATE ArtikelstammLager SET Reserviermenge = 0"));
        const V::Belegkette k = packschein("10");
        ASSERT_EQ(reserviert(), Decimal(10));
        auto ctx = kontext();
        // The 1 after the year is the position number; the last argument is the ID of the change
        // reason, 0 here and 905 in the next test.
        const V::Ergebnis r
            = V::PackscheinpositionAendern(ctx, 1, k.packscheinNr, k.packscheinJahr, 1, dez(f.neu), f.entfernen, 0);
        EXPECT_EQ(r.ausgang, f.ausgang);
        EXPECT_EQ(reserviert(), dez(f.unit));
        EXPECT_EQ(positionen(k), f.zeilen);
        if (f.packmenge) {
            EXPECT_EQ(packmenge(k), dez(f.packmenge));
        }
        if (f.ausgang == V::Ausgang::Abgelehnt) {
            // A negative quantity is refused with the same message as one that is too large.
            EXPECT_EQ(r.meldungen, QList<qint32>({ V::Meldung::PackmengeZuGross }));
        }
        // Compared with the same expected value as the unit, so a correction that releases only
        // one of the two sides fails here.
        EXPECT_EQ(reservierungszeilen(), dez(f.unit));
        if (f.entfernen) {
            EXPECT_EQ(reservierungsanzahl(), 0) << "the emptied reservation row goes with the position";
        }
    }
}

TEST_F(Documents, PackedQuantityCorrectionOnlyForTheClientAndBefore60)
{
    const V::Belegkette k = packschein("10");
    auto ctx = kontext();
    // the same numbers at client 2 are not this position
    EXPECT_EQ(V::PackscheinpositionAendern(ctx, 2, k.packscheinNr, k.packscheinJahr, 1, dez("4"), false, 0).ausgang,
        V::Ausgang::Abgelehnt);
    // Set directly in the table, so that the refusal depends on the position's status alone and
    // not on the rest of the chain.
    exec(QStringLiteral("UPDATE Packscheinposition SET Verarbeitungsstatus = 60"));
    const V::Ergebnis r = V::PackscheinpositionAendern(ctx, 1, k.packscheinNr, k.packscheinJahr, 1, dez("4"), false, 0);
    EXPECT_EQ(r.ausgang, V::Ausgang::Abgelehnt);
    EXPECT_EQ(r.meldungen, QList<qint32>({ V::Meldung::SchonVerarbeitet }));
    EXPECT_EQ(packmenge(k), Decimal(10));
    EXPECT_EQ(reserviert(), Decimal(10));
    // the change reason and user are written with a change
    exec(QStringLiteral("UPDATE Packscheinposition SET Verarbeitungsstatus = 40"));
    // The position is read back with the reason's text, not its ID, so the reason has to exist
    // before the change refers to it.
    exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund) VALUES (1, 905, 'Bruch')"));
    session.strAnwender = QStringLiteral("packer");
    ASSERT_TRUE(V::PackscheinpositionAendern(ctx, 1, k.packscheinNr, k.packscheinJahr, 1, dez("7"), false, 905).erledigt());
    const db::RowSet rs = V::Packscheinposition(db(), 1, k.packscheinNr, k.packscheinJahr, 1);
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().text(QStringLiteral("Aenderungsgrund")), QStringLiteral("Bruch"));
    EXPECT_EQ(rs.first().text(QStringLiteral("AenderungsAnwender")), QStringLiteral("packer"));
    reservierungenStimmen();
}

// The return value says whether anything moved: true for 90 to 100, false when all are at 100
// already. The rule holds table by table, not for the chain as a whole: with the order at 150,
// setting 125 still raises the invoice.
TEST_F(Documents, InvoiceStatusOnlyRisesOnAllEightTables)
{
    const V::Belegkette k = rechnung();
    alleStatus(k, 90);
    EXPECT_TRUE(V::RechnungsstatusSetzen(db(), k, 100));
    alleStatus(k, 100);
    EXPECT_FALSE(V::RechnungsstatusSetzen(db(), k, 100)) << "printed again: stays";
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 150"));
    V::RechnungsstatusSetzen(db(), k, 125);
    EXPECT_EQ(auftragsstatus(k), 150) << "a paid order is never set back";
    EXPECT_EQ(rechnungsstatus(k), 125);
}

// Each payment is judged by the total after it. Of 1166.20 due, 500 leaves the invoice at 125;
// adding 666.20 makes exactly 1166.20 and gives 150. Paying more also gives 150.
TEST_F(Documents, PaymentStatusFollowsTheStoredTotal)
{
    struct Fall {
        const char* name;
        // Runs parallel to the list of statuses: entry i is the status expected after payment i,
        // so both lists need the same length.
        QList<const char*> betraege;
        QList<qint32> status;
    };
    const Fall faelle[] = {
        { "in full", { "1166.20" }, { 150 } },
        { "in two parts", { "500", "666.20" }, { 125, 150 } },
        { "overpaid", { "1200" }, { 150 } },
        { "nothing", { "0" }, { 125 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const V::Belegkette k = rechnung();
        preise(k, "980", "1"); // net 980.00, VAT 186.20, gross 1166.20
        const V::Rechnungsbetraege b = V::Betraege(db(), 1, k.rechnungsNr, k.rechnungsJahr);
        EXPECT_EQ(b.brutto, dez("1166.20"));
        // With no cash discount in the payment terms, the discounted amount equals the gross
        // amount.
        EXPECT_EQ(b.skontobetrag, dez("1166.20"));
        Decimal summe;
        for (int i = 0; i < f.betraege.size(); ++i) {
            const V::Zahlungsergebnis z = zahlen(k, f.betraege.at(i));
            ASSERT_TRUE(z.ergebnis.erledigt());
            EXPECT_EQ(z.status, f.status.at(i));
            summe += dez(f.betraege.at(i));
        }
        alleStatus(k, f.status.last());
        EXPECT_EQ(gebucht(k), summe);
        // A payment of 0 is accepted too and leaves a posting row of its own.
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungBuchungen WHERE RechnungsNr = ?"), { k.rechnungsNr }),
            f.betraege.size());
    }
}

TEST_F(Documents, PaymentGatesSkontoAndFailure)
{
    const V::Belegkette k = rechnung();
    preise(k, "980", "1");
    // 2 % cash discount of the order's payment terms: 1166.20 - 23.32
    exec(QStringLiteral("UPDATE Zahlungsbedingungen SET Skonto1 = 2 WHERE Mandant = 1 AND ZahlungsbedingungID = 1"));
    exec(QStringLiteral("UPDATE Auftragskopf SET ZahlungsbedingungID = 1 WHERE Mandant = 1"));
    // 2 % of 1166.20 is 23.324, rounded to 23.32. Paying the remaining 1142.88 is enough for 150,
    // although it is below the gross amount.
    EXPECT_EQ(V::Betraege(db(), 1, k.rechnungsNr, k.rechnungsJahr).skontobetrag, dez("1142.88"));
    EXPECT_EQ(zahlen(k, "1142.88").status, 150);
    // paid: refused with 82; a status between 125 and 150 with 87
    EXPECT_EQ(zahlen(k, "1").ergebnis.meldungen, QList<qint32>({ V::Meldung::Bezahlt }));
    // Set by hand to a value between the two payment statuses, to reach the second refusal. The
    // total checked below shows that neither refused payment was added.
    exec(QStringLiteral("UPDATE VKRechnungskopf SET Verarbeitungsstatus = 126"));
    EXPECT_EQ(zahlen(k, "1").ergebnis.meldungen, QList<qint32>({ V::Meldung::ZahlungNicht }));
    EXPECT_EQ(gebucht(k), dez("1142.88"));

    // through the procedure: the amount is added, the status comes back; a negative amount is refused
    const V::Belegkette dritte = rechnung();
    preise(dritte, "980", "1");
    const auto buchen = [&](const char* betrag) {
        return db().call(QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@RechnungsNr"), dritte.rechnungsNr },
                { QStringLiteral("@RechnungsJahr"), dritte.rechnungsJahr }, { QStringLiteral("@Betrag"), dez(betrag) },
                { QStringLiteral("@DatumFaelligkeit"), QDateTime::currentDateTime() },
                { QStringLiteral("@DatumBuchung"), QDateTime::currentDateTime() },
                { QStringLiteral("@BuchungsAnwender"), QStringLiteral("bank") } });
    };
    // a refusal is an error carrying the routine's message, as with the other writers
    for (const auto& [betrag, meldung] : { std::pair { "-5", 15 }, std::pair { "100000000000", 130 } }) {
        // The two amounts fail at opposite ends, below zero and far too large, each with its own
        // message number. Reaching the line after the call means that nothing was thrown, which is
        // itself a failure.
        try {
            buchen(betrag);
            ADD_FAILURE() << betrag << " accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), meldung) << betrag;
        }
    }
    EXPECT_EQ(gebucht(dritte), Decimal());
    EXPECT_EQ(buchen("100").first().integer(QStringLiteral("Verarbeitungsstatus")), 125);
    // 100 was posted before, so the total is 2100 and passes the amount due.
    EXPECT_EQ(buchen("2000").first().integer(QStringLiteral("Verarbeitungsstatus")), 150);
    EXPECT_EQ(gebucht(dritte), dez("2100"));

    // a posting the database refuses leaves no status, no total and no posting row
    const V::Belegkette zweite = rechnung();
    // Changed only after the invoice exists, so that the overlong name affects the payment and not
    // the creation of the chain.
    session.strAnwender = QString(60, u'x'); // longer than the posting row's user column
    // Called directly, the routine reports the database error in its result, with status 0 and the
    // function's name filled in, whereas the refusals through the procedure above arrive as
    // exceptions.
    const V::Zahlungsergebnis z = zahlen(zweite, "10");
    EXPECT_EQ(z.ergebnis.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_EQ(z.status, 0);
    EXPECT_FALSE(z.ergebnis.funktion.isEmpty());
    alleStatus(zweite, 90);
    EXPECT_EQ(gebucht(zweite), Decimal());
}

TEST_F(Documents, TwoPartPaymentsFromTwoWorkstationsReachPaidAndCommissionOnce)
{
    exec(QStringLiteral("UPDATE Aussendienst SET Provisionslauf = 3 WHERE AussendienstID = 7"));
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 2, 0, 1)"));
    const V::Belegkette k = rechnung("10", true);
    preise(k, "980", "1");
    // a part payment starts no commission
    EXPECT_EQ(zahlen(k, "100").status, 125);
    EXPECT_EQ(provisionen(), 0);
    // One slot per thread, so the threads do not write to the same element. The values are read
    // after both have finished.
    std::vector<qint32> status(2, 0);
    // 100 is paid already, and 100 + 400 + 666.20 is exactly 1166.20. Whichever thread comes first
    // reaches 500 or 766.20 and gets 125; the second must see that total to get 150. If one
    // overwrote the other, the total would stay at 500 or 766.20.
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& own, int thread) {
              // Each thread builds its own session and context on the connection handed to it;
              // only the document numbers are shared, and they are just read.
              Session s;
              s.lngMandant = 1;
              s.strAnwender = QStringLiteral("platz%1").arg(thread);
              V::Kontext ctx { s, own, {} };
              status[size_t(thread)] = V::VKRechnungBuchen(ctx, 1, k.rechnungsNr, k.rechnungsJahr,
                  thread == 0 ? dez("400") : dez("666.20"), QDate::currentDate(), QDate::currentDate())
                                           .status;
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    EXPECT_EQ(std::max(status[0], status[1]), 150) << "the later one sees the earlier one's total";
    EXPECT_EQ(gebucht(k), dez("1166.20"));
    alleStatus(k, 150);
    // Exactly one: the commission belongs to the step to paid, which only one of the three
    // payments makes.
    EXPECT_EQ(provisionen(), 1);
}

TEST_F(Documents, CreditNoteAmountsRefusalsAndNumbers)
{
    const V::Belegkette k = rechnung("10");
    preise(k, "10", "12.50");
    auto ctx = kontext();
    const auto gutschrift = [&](const char* menge) {
        return V::GutschriftAusRechnung(ctx, 1, k.rechnungsNr, k.rechnungsJahr, { { 1, 1, dez(menge) } });
    };
    // The column name is put into the text because a placeholder can bind values only, not names.
    // It comes from literals in this test.
    const auto zeile = [&](const V::Ergebnis& g, const char* spalte) {
        return zahlD(QStringLiteral("SELECT %1 FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND RechnungsJahr "
                                    "= ?")
                         .arg(QString::fromLatin1(spalte)),
            { g.nummer, g.jahr });
    };

    // nothing ticked, too much, nothing, a price unit of 0: no head, no number used
    EXPECT_EQ(V::GutschriftAusRechnung(ctx, 1, k.rechnungsNr, k.rechnungsJahr, {}).meldungen,
        QList<qint32>({ V::Meldung::GutschriftNicht }));
    for (const char* m : { "11", "0", "-1" })
        EXPECT_EQ(gutschrift(m).ausgang, V::Ausgang::Abgelehnt) << m;
    exec(QStringLiteral("UPDATE VKRechnungsposition SET PreisProeinheit = 0"));
    EXPECT_EQ(gutschrift("4").ausgang, V::Ausgang::Abgelehnt);
    exec(QStringLiteral("UPDATE VKRechnungsposition SET PreisProeinheit = 1"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE GutschriftJN = 1")), 0);

    // 4 x 12.50 at 19 %: 50.00 net, 9.50 VAT, 59.50
    const V::Ergebnis g = gutschrift("4");
    ASSERT_TRUE(g.erledigt());
    // Credit notes draw from the same number sequence as invoices, so a number used up by one of
    // the refusals above would show as a gap here.
    EXPECT_EQ(g.nummer, k.rechnungsNr + 1) << "the refusals used no number";
    // The position amount includes VAT.
    EXPECT_EQ(zeile(g, "PosBetrag"), dez("59.50"));
    EXPECT_EQ(zeile(g, "UstBetrag"), dez("9.50"));
    const V::Rechnungsbetraege b = V::Betraege(db(), 1, g.nummer, g.jahr);
    EXPECT_EQ(b.netto, dez("50.00"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT GutschriftJN FROM VKRechnungskopf WHERE RechnungsNr = ?"), { g.nummer }), 1);
    EXPECT_EQ(rechnungsstatus(k), 90) << "the credited invoice keeps its status";

    // with 10 % discount: 45.00, 8.55, 53.55
    preise(k, "10", "12.50", "10");
    const V::Ergebnis r = gutschrift("4");
    ASSERT_TRUE(r.erledigt());
    EXPECT_EQ(zeile(r, "PosBetrag"), dez("53.55"));
    EXPECT_EQ(zeile(r, "UstBetrag"), dez("8.55"));
    EXPECT_EQ(V::Betraege(db(), 1, r.nummer, r.jahr).netto, dez("45.00"));

    // a natural-rebate row is credited at 0
    exec(QStringLiteral("UPDATE VKRechnungsposition SET NRArtikelJN = 1 WHERE RechnungsNr = ?"), { k.rechnungsNr });
    const V::Ergebnis nr = gutschrift("2");
    ASSERT_TRUE(nr.erledigt());
    for (const char* spalte : { "PosBetrag", "UstBetrag", "Preis", "ust" })
        EXPECT_EQ(zeile(nr, spalte), Decimal()) << spalte;
    // Only the money is zero; the credited quantity is kept.
    EXPECT_EQ(zeile(nr, "Menge"), Decimal(2));

    // 4 + 4 of the 10 invoiced are credited on the position: 3 more would be beyond it
    exec(QStringLiteral("UPDATE VKRechnungsposition SET NRArtikelJN = 0 WHERE RechnungsNr = ?"), { k.rechnungsNr });
    EXPECT_EQ(gutschrift("3").ausgang, V::Ausgang::Abgelehnt);

    // the credit note printed moves itself, not the chain behind it
    V::Belegkette kg = k;
    // The copy still points to the original order and delivery note. If printing the credit note
    // moved the chain, their statuses would leave 90 and the checks below would fail.
    kg.rechnungsNr = g.nummer;
    kg.rechnungsJahr = g.jahr;
    EXPECT_TRUE(V::RechnungsstatusSetzen(db(), kg, 100));
    EXPECT_EQ(rechnungsstatus(kg), 100);
    EXPECT_EQ(auftragsstatus(k), 90);
    EXPECT_EQ(lieferscheinstatus(k), 90);
    EXPECT_EQ(rechnungsstatus(k), 90);
    // the payment that settles the invoice settles its credit notes with it (offset, not paid
    // out), and the chain behind the invoice
    ASSERT_EQ(zahlen(k, "200").status, 150);
    EXPECT_EQ(rechnungsstatus(kg), 150);
    EXPECT_EQ(auftragsstatus(k), 150);
    EXPECT_EQ(lieferscheinstatus(k), 150);
    EXPECT_EQ(rechnungsstatus(k), 150);
}

TEST_F(Documents, DunningNoticesDuplicateBlockedSettledDeleted)
{
    const V::Belegkette k = rechnung();
    // Two usable levels and one that is blocked by its last column.
    exec(QStringLiteral("INSERT INTO Mahnstufen (Mandant, MahnstufeID, Mahnstufe, Mahntage, Nachfrist, Mahngebuehr, SperreJN) "
                        "VALUES (1, 901, '1. Mahnung', 14, 7, 5, 0), (1, 902, '2. Mahnung', 28, 7, 10, 0), (1, 909, "
                        "'Gesperrt', 0, 0, 0, 1)"));
    const auto notice = [&](qint32 stufe) { return M::Mahnung { 1, 1, stufe, k.rechnungsNr, k.rechnungsJahr }; };
    const auto anzahl = [&] { return zahlI(QStringLiteral("SELECT COUNT(*) FROM Mahnungen")); };
    EXPECT_TRUE(M::MahnungErstellen(db(), session, notice(901)).erledigt());
    EXPECT_TRUE(M::MahnungErstellen(db(), session, notice(902)).erledigt()) << "another level is a notice of its own";
    // The same level for the same invoice a second time counts as failed, with a message of its
    // own.
    const V::Ergebnis doppelt = M::MahnungErstellen(db(), session, notice(901));
    EXPECT_EQ(doppelt.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_EQ(doppelt.meldungen, QList<qint32>({ M::Meldung::Doppelt }));
    EXPECT_EQ(M::MahnungErstellen(db(), session, notice(909)).meldungen, QList<qint32>({ M::Meldung::Gesperrt }));
    EXPECT_EQ(M::MahnungErstellen(db(), session, notice(0)).meldungen, QList<qint32>({ M::Meldung::KeineStufe }));
    // The duplicate, the blocked level and the missing level wrote no row.
    EXPECT_EQ(anzahl(), 2);

    EXPECT_TRUE(M::MahnungErledigtJN(db(), notice(901), true));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT ErledigtJN FROM Mahnungen WHERE MahnstufeID = 901")), 1);
    EXPECT_TRUE(M::MahnungLoeschen(db(), notice(902)));
    // The first call has already removed the row, so there is nothing to delete and the result is
    // false.
    EXPECT_FALSE(M::MahnungLoeschen(db(), notice(902)));
    EXPECT_EQ(anzahl(), 1);
}

} // namespace
} // namespace tarvik::test
