// The posting window's arithmetic (receipt split and weights, transfer and issue takes, batch
// counters, block and release offers) and the lists it reads, on both engines.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "warehouse/engine/Erfassung.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// One row of the split table: a received quantity, the units asked for, and the split expected
// from them. Quantities stay text so that dez() makes exact decimals of them and no binary
// rounding gets in.
struct Aufteilfall {
    const char* menge;
    // The count asked for is not the count that comes out: 10 in 4 gives four full units and a
    // partial one, 5 in 12 gives only five.
    int einheiten;
    // full units, quantity per unit, partial units, rest
    int voll;
    const char* proPack;
    // 0 or 1 in these rows, since whatever does not divide into the full units goes into a single
    // partial unit.
    int anbruch;
    const char* rest;
};

TEST(PostingEntry, ReceiptSplitAlwaysAddsUpToTheReceivedQuantity)
{
    // The quantity per full unit is a whole number: 100 in 3 is 3 x 33 with rest 1. If the
    // quantity has fewer whole pieces than units asked for, units of 1 are made, so 2.5 in 12
    // becomes 1 + 1 + 0.5. Below 1 there is no full unit, and 0.5 is just a rest.
    const Aufteilfall faelle[] = {
        { "10", 4, 4, "2", 1, "2" },
        { "100", 3, 3, "33", 1, "1" },
        { "90", 3, 3, "30", 0, "0" },
        { "5", 12, 5, "1", 0, "0" },
        { "2.5", 12, 2, "1", 1, "0.5" },
        { "0.5", 1, 0, "0", 1, "0.5" },
        { "10.12345", 2, 2, "5", 1, "0.1234" },
    };
    for (const Aufteilfall& f : faelle) {
        SCOPED_TRACE(std::string(f.menge) + " / " + std::to_string(f.einheiten));
        const auto a = lb::ZugangAufteilen(dez(f.menge), f.einheiten);
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->anzahlVoll, f.voll);
        EXPECT_EQ(a->mengeProPack, dez(f.proPack));
        EXPECT_EQ(a->anzahlAnbruch, f.anbruch);
        EXPECT_EQ(a->rest, dez(f.rest));
        // The rest is added once and not multiplied by the partial count, which holds because that
        // count is at most 1. The sum meets the quantity rounded to four places: 10.12345 is split
        // as 2 x 5 + 0.1234 = 10.1234.
        EXPECT_EQ(a->mengeProPack * Decimal::fromInteger(a->anzahlVoll) + a->rest, lb::gerundet(dez(f.menge)));
    }
    // No units, no quantity and a negative quantity give an empty result, not a split of zeros, so
    // a caller must test it before use.
    EXPECT_FALSE(lb::ZugangAufteilen(dez("10"), 0));
    EXPECT_FALSE(lb::ZugangAufteilen(dez("0"), 3));
    EXPECT_FALSE(lb::ZugangAufteilen(dez("-4"), 2));
}

// Builds up one set of weight data step by step, so each expectation differs from the one before
// by a single setting.
TEST(PostingEntry, WeightAppliesKgFactorOnceAndDensityOnlyWithItsFlag)
{
    lb::Gewichtsangaben g;
    g.einzelgewicht = dez("0.002");
    // The density is set while its flag is still off, so it must not count yet: 0.002 x 1000 = 2.
    // With the flag on, the same data give 2 x 1.5 = 3.
    g.dichte = dez("1.5");
    EXPECT_EQ(lb::Gewicht(g, dez("1000")), dez("2"));
    g.dichteJN = true;
    EXPECT_EQ(lb::Gewicht(g, dez("1000")), dez("3"));
    g.einzelgewicht = Decimal(); // no single weight: counts as 1
    EXPECT_EQ(lb::Gewicht(g, dez("1000")), dez("1500"));
    // A take weighs its share of the unit: 7 x 4 / 10 = 2.8.
    EXPECT_EQ(lb::Entnahmegewicht(dez("10"), dez("7"), dez("4")), dez("2.8"));
    // Taking all 3 must return the unit's weight of exactly 1, with nothing lost by way of the
    // endless fraction 1/3.
    EXPECT_EQ(lb::Entnahmegewicht(dez("3"), dez("1"), dez("3")), dez("1"));
    // A unit without quantity weighs nothing when taken from, and the division by its quantity
    // must not happen.
    EXPECT_EQ(lb::Entnahmegewicht(dez("0"), dez("1"), dez("3")), Decimal());
}

// The single weight of an article in a quantity unit: the article's weight in its own unit as it
// stands, in another unit by the two units' kg factors, and without a weight the unit's factor.
TEST(PostingEntry, SingleWeightCountsTheUnitsFactorOnce)
{
    const std::optional<Decimal> keiner;
    struct Fall {
        const char* name;
        const char* gewicht; // the article's, per its unit 1
        // The kg factor of the article's own unit, which is unit 1 in every row; empty if that
        // unit has none.
        std::optional<Decimal> artikelfaktor;
        // The unit being received. If it is 1, the article's weight is used as it stands and the
        // factor beside it is not applied again.
        qint32 einheit;
        std::optional<Decimal> faktor;
        const char* einzel;
    } faelle[] = {
        { "Sack of 25 kg in Sack", "25", dez("25"), 1, dez("25"), "25" },
        { "Sack of 25 kg in kg", "25", dez("25"), 2, dez("1"), "1" },
        { "Sack of 25 kg in t", "25", dez("25"), 3, dez("1000"), "1000" },
        { "a can of 8.5 kg in pieces", "8.5", keiner, 1, keiner, "8.5" },
        { "pieces in kg: the article's own weight stays", "8.5", keiner, 2, dez("1"), "8.5" },
        { "no weight, in kg", "0", dez("1"), 1, dez("1"), "1" },
        { "no weight, in t", "0", dez("1"), 3, dez("1000"), "1000" },
        { "no weight, no factor", "0", keiner, 1, keiner, "1" },
    };
    // With both factors known the weight is converted: 25 / 25 x 1000 = 1000 for the tonne. If the
    // article's own unit has no factor there is nothing to convert by, so 8.5 stays 8.5 even in
    // kilograms. Without a weight the unit's factor steps in, and without that 1.
    for (const Fall& f : faelle)
        EXPECT_EQ(lb::Einzelgewicht({ dez(f.gewicht), 1, f.artikelfaktor }, f.einheit, f.faktor), dez(f.einzel)) << f.name;
}

TEST(PostingEntry, TransferTakesCheckedUnitsInOrderOrMergesThem)
{
    // Each unit holds 10, weighs 20 and costs 2 per piece. The last one is not checked and must
    // not turn up in either plan, although it has stock.
    const QList<lb::Bestandseinheit> einheiten { { 11, dez("10"), dez("20"), dez("2"), true },
        { 12, dez("10"), dez("20"), dez("2"), true }, { 13, dez("10"), dez("20"), dez("2"), true },
        { 14, dez("10"), dez("20"), dez("2"), false } };
    // 15 is filled in list order: all 10 of unit 11, then 5 of unit 12, and unit 13 is not
    // reached. Each take gives two neighbouring rows, the outgoing one first and the incoming one
    // after it, hence four rows.
    const QList<lb::Entnahme> plan = lb::UmbuchungPlanen(einheiten, dez("15"), false, 6);
    ASSERT_EQ(plan.size(), 4);
    EXPECT_EQ(plan[0].buchungsID, 11);
    EXPECT_TRUE(plan[0].abgang);
    EXPECT_FALSE(plan[1].abgang);
    EXPECT_EQ(plan[0].menge, dez("10"));
    EXPECT_FALSE(plan[0].anbruch);
    EXPECT_EQ(plan[2].buchungsID, 12);
    EXPECT_EQ(plan[2].menge, dez("5"));
    // Half of unit 12 is taken, so half its weight goes along: 20 x 5 / 10 = 10. The price is 5 x
    // 2 = 10, and the row counts as a partial take.
    EXPECT_EQ(plan[2].gewicht, dez("10"));
    EXPECT_EQ(plan[2].gesamtPreis, dez("10"));
    EXPECT_TRUE(plan[2].anbruch);
    // Without merging, both directions carry the posting type that was passed in.
    for (const lb::Entnahme& e : plan)
        EXPECT_EQ(e.buchungsartID, 6);

    // Merging gives one outgoing row per unit and a single incoming row at the end, so three units
    // make four rows, not six. Here the two directions have posting types of their own.
    const QList<lb::Entnahme> merge = lb::UmbuchungPlanen(einheiten, dez("30"), true, 6);
    ASSERT_EQ(merge.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(merge[i].buchungsartID, lb::Buchungsart::UmbuchungAbgang);
        EXPECT_TRUE(merge[i].abgang);
    }
    EXPECT_EQ(merge[3].buchungsartID, lb::Buchungsart::UmbuchungZugang);
    EXPECT_FALSE(merge[3].abgang);
    EXPECT_EQ(merge[3].menge, dez("30"));
    // The incoming row collects the weight of all three units, 3 x 20 = 60, and carries the number
    // of the last unit taken.
    EXPECT_EQ(merge[3].gewicht, dez("60"));
    EXPECT_EQ(merge[3].buchungsID, 13);

    // Works on a copy in which only unit 11 stays checked. A single unit has nothing to be merged
    // with, so the plan is empty even though 10 could be taken from it.
    QList<lb::Bestandseinheit> eine = einheiten;
    eine[1].markiert = eine[2].markiert = false;
    EXPECT_TRUE(lb::UmbuchungPlanen(eine, dez("10"), true, 6).isEmpty());
    // One unit is too few whatever the flags say. From two units on, a set first flag needs the
    // second one set as well, while two cleared flags do no harm.
    EXPECT_FALSE(lb::ZusammenfassenMoeglich(1, false, false));
    EXPECT_FALSE(lb::ZusammenfassenMoeglich(3, true, false));
    EXPECT_TRUE(lb::ZusammenfassenMoeglich(2, true, true));
    EXPECT_TRUE(lb::ZusammenfassenMoeglich(2, false, false));

    // the take-over needs a quantity between 0.0001 and what is chosen
    EXPECT_TRUE(lb::UebernahmeMoeglich(dez("30"), dez("30")));
    EXPECT_FALSE(lb::UebernahmeMoeglich(dez("30"), dez("30.0001")));
    EXPECT_FALSE(lb::UebernahmeMoeglich(dez("30"), dez("0.00009")));
    EXPECT_TRUE(lb::UebernahmeMoeglich(dez("30"), dez("0.0001")));
    // Nothing chosen and nothing entered are equal, yet the lower limit of 0.0001 still refuses
    // the take-over.
    EXPECT_FALSE(lb::UebernahmeMoeglich(Decimal(), Decimal()));
}

TEST(PostingEntry, IssueOfAWholeUnitKeepsFullPrecision)
{
    // The unit is not checked, and an issue is planned all the same: unlike the transfer plan,
    // this one is given its unit directly. Taking exactly what the unit holds keeps all four
    // decimals and its weight of 5, and is no partial take.
    const lb::Bestandseinheit e { 7, dez("10.1234"), dez("5"), dez("3"), false };
    const lb::Entnahme ganz = lb::AbgangPlanen(e, dez("10.1234"), 9);
    EXPECT_EQ(ganz.menge, dez("10.1234"));
    EXPECT_FALSE(ganz.anbruch);
    EXPECT_EQ(ganz.gewicht, dez("5"));
    // 4 of 10 take 8 x 4 / 10 = 3.2 of the weight and cost 4 x 3 = 12.
    const lb::Entnahme teil = lb::AbgangPlanen({ 7, dez("10"), dez("8"), dez("3"), false }, dez("4"), 9);
    EXPECT_TRUE(teil.anbruch);
    EXPECT_TRUE(teil.abgang);
    EXPECT_EQ(teil.gewicht, dez("3.2"));
    EXPECT_EQ(teil.gesamtPreis, dez("12"));
}

TEST(PostingEntry, BatchCounterIsTheNumbersTrailingDigits)
{
    // Only the digits at the very end count, and leading zeros drop out, so "L-0815" gives 815. A
    // number ending in a letter has no counter, and neither has one whose digits do not fit into
    // 64 bits.
    const std::pair<const char*, std::optional<qint64>> faelle[] = {
        { "2024-05-17", 17 },
        { "L-0815", 815 },
        { "123", 123 },
        { "12X", std::nullopt },
        { "", std::nullopt },
        { "99999999999999999999", std::nullopt },
    };
    for (const auto& [charge, zaehler] : faelle)
        EXPECT_EQ(lb::Chargenzaehler(QString::fromLatin1(charge)), zaehler) << charge;
    // ISO weeks belong to the year of their Thursday: 3 January 2021 is a Sunday still in week 53
    // of 2020, and 30 December 2024 is a Monday already in week 1 of 2025.
    EXPECT_EQ(lb::Kalenderwoche(QDate(2021, 1, 3)), 53);
    EXPECT_EQ(lb::Kalenderwoche(QDate(2024, 12, 30)), 1);
}

TEST(PostingEntry, BlockAndReleaseOfferWhatTheUnitHolds)
{
    // The arguments are quantity, blocked, quarantined and reserved, and the offer is the first
    // less the other three.
    EXPECT_EQ(lb::Sperrvorschlag(dez("20"), dez("5"), Decimal(), Decimal()), dez("15"));
    // The offer is not rounded to four places, so the fifth decimal of the unit survives.
    EXPECT_EQ(lb::Sperrvorschlag(dez("10.12345"), Decimal(), Decimal(), Decimal()), dez("10.12345"));
    // 5 - 3 - 3 would be -1; the offer stops at 0.
    EXPECT_EQ(lb::Sperrvorschlag(dez("5"), dez("3"), dez("3"), Decimal()), Decimal());
    // reserved stock is no stock a block can take
    EXPECT_EQ(lb::Sperrvorschlag(dez("10"), Decimal(), Decimal(), dez("4")), dez("6"));
    EXPECT_EQ(lb::Sperrvorschlag(dez("10"), dez("2"), dez("1"), dez("7")), Decimal());
    // A quantity to block must be above 0 and may reach the offer but not exceed it.
    EXPECT_FALSE(lb::SperrmengeGueltig(dez("16"), dez("15")));
    EXPECT_TRUE(lb::SperrmengeGueltig(dez("15"), dez("15")));
    EXPECT_FALSE(lb::SperrmengeGueltig(Decimal(), dez("15")));
    // The kind of block picks the quantity offered for release: the blocked 5 or the quarantined
    // 2, never their sum.
    EXPECT_EQ(lb::Freigabevorschlag(dez("5"), dez("2"), lb::Art::Sperre), dez("5"));
    EXPECT_EQ(lb::Freigabevorschlag(dez("5"), dez("2"), lb::Art::QuarantaeneSperre), dez("2"));
}

// Fixture for the tests that need a database; those above only calculate. Each test puts its own
// StockFixture on top of the connection.
class PostingEntryDb : public DbTest { };

// The receipt rows the engine writes weigh what the weight rule gives, also with a kg factor
// other than 1 and a density, and a posted batch number raises its key's counter, never lowers it.
TEST_F(PostingEntryDb, ReceiptRowsAddUpToTheWeightAndBatchCounterOnlyRises)
{
    StockFixture f(db());
    // The stored counter of 20 lies between the two batch numbers posted below, 7 and 25.
    f.exec(QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, WertVon) VALUES (1, 3, 'L', 20)"));
    for (const bool dichteJN : { false, true }) {
        SCOPED_TRACE(dichteJN);
        // Without density the rows weigh 0.585, 0.585 and 0.2925, together 1.4625. With it the
        // half piece comes to 0.49725, more than four decimals, which is where row weights and
        // their total could drift apart.
        lb::Gewichtsangaben g { dez("0.585"), dez("1.7"), dichteJN };
        const auto a = lb::ZugangAufteilen(dez("2.5"), 12);
        ASSERT_TRUE(a);
        lb::Zugang z;
        z.buchungsartID = 4;
        z.artikelNr = QStringLiteral("B");
        z.charge = dichteJN ? QStringLiteral("L-0025") : QStringLiteral("L-0007");
        z.ort = StockFixture::platz(QStringLiteral("01-01-01"));
        // Fills the weights of the receipt from the split, so it has to run before the receipt is
        // written to the temporary rows.
        lb::ZugangBefuellen(z, g, *a);
        // The total is the sum over the units, two of 1 and one of 0.5, and not a separate
        // weighing of 2.5. That way it can equal the sum of the stored rows.
        EXPECT_EQ(z.gesamtgewicht, lb::Gewicht(g, dez("1")) * 2 + lb::Gewicht(g, dez("0.5")));
        QList<qint64> ids;
        {
            db::UnitOfWork unit(db());
            ids = lb::tmpLagerbuchung(f.session, unit, z, a->anzahlVoll, a->anzahlAnbruch);
            // The posting below is handed the database and not this unit of work, so the temporary
            // rows are committed first.
            unit.commit();
        }
        ASSERT_EQ(ids.size(), 3);
        lb::Buchung b;
        b.tmpBuchungsIDs = ids;
        b.protokollierung = true;
        // The last argument pairs batch key 3 with the posted number, whose trailing digits are
        // what the key's counter is compared with.
        const lb::Buchungsergebnis r = lb::Buchungseinheiten(f.session, db(), b, { { 3, z.charge } });
        ASSERT_EQ(r.buchungsIDs.size(), 3);
        // Both passes post into the same database; the batch number keeps their sums apart.
        EXPECT_EQ(
            f.zahl(QStringLiteral("SELECT SUM(Gewicht) FROM Buchungseinheiten WHERE Charge = ?"), { z.charge }), z.gesamtgewicht);
        EXPECT_EQ(f.zahl(QStringLiteral("SELECT SUM(Menge) FROM Buchungseinheiten WHERE Charge = ?"), { z.charge }), dez("2.5"));
    }
    // 7 lay below the stored 20 and left it; 25 raised it
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE ChargeID = 3")), 25);
    f.orakel();
}

// The lists of takes, bins and blockable units.
TEST_F(PostingEntryDb, ListsOfferOnlyWhatCanBeTakenOrPlaced)
{
    StockFixture f(db());
    const QList<qint64> ids = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"),
        StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, {}, 3);
    ASSERT_EQ(ids.size(), 3);
    {
        db::UnitOfWork unit(db());
        // Each of the three units of 10 now gets a different state: the first is fully blocked,
        // the second has 4 in quarantine, and the third is marked for stocktaking further down.
        lb::BuchungseinheitSperren(f.session, unit, ids[0], dez("10"), lb::Art::Sperre); // nothing free left
        lb::BuchungseinheitSperren(f.session, unit, ids[1], dez("4"), lb::Art::QuarantaeneSperre);
        unit.commit();
    }
    f.exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 1 WHERE BuchungsID = ?"), { ids[2] });
    // A fourth unit without any restriction, which the lists of takes and of blockable units must
    // contain.
    f.zugang(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("2"), StockFixture::lager());

    const db::RowSet takes = db().call(QStringLiteral("zrp_mod_LG_ArtikelUmbuchen"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") } });
    // Left are the second unit and the new one: the first has nothing free and the third is under
    // stocktaking.
    ASSERT_EQ(takes.size(), 2);
    EXPECT_EQ(takes.row(0).integer(QStringLiteral("BuchungsID")), ids[1]);
    // 10 less the 4 in quarantine. The value is rounded to four places before comparing, so the
    // scale the procedure returns does not matter.
    EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(takes.row(0).value(QStringLiteral("FreieMenge")))), dez("6"));

    // The procedure serves several lists, and the kind passed as @bytArt selects one. Kinds 0 and
    // 1 find one unit each, matching the one blocked and the one quarantined unit.
    const auto freigabe = [&](int art) {
        return db().call(QStringLiteral("zrp_mod_LG_ArtikelFreigabe"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") },
                { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@LagerID"), 1 }, { QStringLiteral("@bytArt"), art } });
    };
    EXPECT_EQ(freigabe(0).size(), 1);
    EXPECT_EQ(freigabe(1).size(), 1);
    EXPECT_EQ(freigabe(2).size(), 2); // the quarantined unit's rest and the new unit
    // Takes no article and returns a single row, although two units hold blocked or quarantined
    // stock.
    EXPECT_EQ(
        db().call(QStringLiteral("zrp_mod_LG_ArtikelFreigaben"),
                { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@LagerID"), 1 } })
            .size(),
        1);

    // bins: "01-01-01" is loaded, "01-01-02" empty; a locked bin and a bin under stocktaking never
    f.stellplatz(QStringLiteral("01-01-03"), 500, true);
    f.stellplatz(QStringLiteral("01-01-04"), 500);
    // This bin is empty and would be listed with the free ones if it were not locked.
    f.exec(QStringLiteral("UPDATE Stellplaetze SET SperreJN = 1 WHERE Stellplatz = '01-01-04'"));
    // Mind the sense of @bolFrei: true returns the bin already loaded, false the empty one.
    const auto plaetze = [&](bool teilbelegt) {
        QStringList namen;
        for (const db::Row r : db().call(QStringLiteral("zrp_StellplaetzeLagerbuchung"),
                 { { QStringLiteral("@LagerID"), 1 }, { QStringLiteral("@StandortID"), 1 },
                     { QStringLiteral("@LagerbereichID"), 1 }, { QStringLiteral("@LagerzoneID"), 1 },
                     { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@bolFrei"), teilbelegt },
                     { QStringLiteral("@bolMischstellplatzJN"), false } }))
            namen.append(r.text(QStringLiteral("Stellplatz")));
        return namen;
    };
    // Whole lists are compared, so a bin that should have been left out fails the test as well as
    // a missing one.
    EXPECT_EQ(plaetze(true), QStringList { QStringLiteral("01-01-01") });
    EXPECT_EQ(plaetze(false), QStringList { QStringLiteral("01-01-02") });
    f.orakel();
}

// Blocking and releasing move unit, article and batch by the same quantity; quarantine leaves
// the stock.
TEST_F(PostingEntryDb, BlockAndReleaseMoveEverythingByTheSameQuantity)
{
    StockFixture f(db());
    const qint64 e = f.zugang(QStringLiteral("B"), QStringLiteral("20"), QStringLiteral("20"), StockFixture::lager(),
                          lb::Art::Frei, QStringLiteral("CH1"))
                         .first();
    // Sums one column, for the unit table over this unit only and for the account tables over
    // article B. COALESCE turns the NULL of a sum without rows into 0.
    const auto spalte = [&](const char* tabelle, const char* name) {
        const QString where = QString::fromLatin1(tabelle) == QStringLiteral("Buchungseinheiten")
            ? QStringLiteral(" WHERE BuchungsID = %1").arg(e)
            : QStringLiteral(" WHERE Mandant = 1 AND ArtikelNr = 'B'");
        return f.zahl(
            QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(QString::fromLatin1(name), QString::fromLatin1(tabelle))
            + where);
    };
    {
        db::UnitOfWork unit(db());
        lb::BuchungseinheitSperren(f.session, unit, e, dez("5"), lb::Art::Sperre);
        unit.commit();
    }
    // Feeds the stored columns to the offer in its argument order: 20 - 5 = 15.
    EXPECT_EQ(lb::Sperrvorschlag(spalte("Buchungseinheiten", "Menge"), spalte("Buchungseinheiten", "Sperrmenge"),
                  spalte("Buchungseinheiten", "Quarantaenemenge"), spalte("Buchungseinheiten", "Reserviermenge")),
        dez("15"));
    {
        db::UnitOfWork unit(db());
        // The call returns the quantity it really moved. 8 and 2 both fit into the 15 offered, so
        // nothing is cut.
        EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("8"), lb::Art::Sperre), dez("8"));
        EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("2"), lb::Art::QuarantaeneSperre), dez("2"));
        unit.commit();
    }
    // 5 + 8 = 13 on unit, article and batch alike; the 2 in quarantine are kept in their own
    // column.
    EXPECT_EQ(spalte("Buchungseinheiten", "Sperrmenge"), dez("13"));
    EXPECT_EQ(spalte("ArtikelstammLager", "Sperrmenge"), dez("13"));
    EXPECT_EQ(spalte("Chargenkonto", "Sperrmenge"), dez("13"));
    // Blocked goods are still in stock, so the article's stock stays at 20.
    EXPECT_EQ(spalte("ArtikelstammLager", "Lagerbestand"), dez("20"));
    {
        db::UnitOfWork unit(db());
        // A negative quantity releases, and the result carries the same sign. 13 - 5 leaves 8 on
        // all three tables, and the quarantine is not touched.
        EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("-5"), lb::Art::Sperre), dez("-5"));
        unit.commit();
    }
    for (const char* tabelle : { "Buchungseinheiten", "ArtikelstammLager", "Chargenkonto" })
        EXPECT_EQ(spalte(tabelle, "Sperrmenge"), dez("8")) << tabelle;
    EXPECT_EQ(spalte("ArtikelstammLager", "Quarantaenemenge"), dez("2"));
    f.orakel();
}

// A batch account that says less stock than the batch's units hold (missing, or written short
// by hand) is never blocked beyond its own stock: a block creating it writes its key alone, a
// block of an account short of stock takes what it holds unblocked; unit and article move by
// the quantity blocked, and a release takes the account's blocked quantity to 0 at the least.
TEST_F(PostingEntryDb, ABatchAccountIsNeverBlockedBeyondItsStock)
{
    struct Fall {
        const char* charge;
        const char* konto; // the account's Lagerbestand before the postings; nullptr: no account
        const char* gesperrt; // the account's Sperrmenge after the block of 8
        const char* quarantaene; // its Quarantaenemenge after the quarantine of 3
    };
    // Every account gets a block of 8 and then a quarantine of 3, and takes only what its stock
    // still covers. With 10 that is 8 and then 2; with 6 it is 6 and then 0; a newly created
    // account has no stock and takes nothing.
    const Fall faelle[] = {
        { "OHNE", nullptr, "0", "0" }, // no account
        { "KURZ10", "10", "8", "2" },
        { "KURZ6", "6", "6", "0" },
    };
    StockFixture f(db());
    for (const Fall& fall : faelle) {
        const QString charge = QString::fromLatin1(fall.charge);
        SCOPED_TRACE(fall.charge);
        const qint64 e = f.zugang(QStringLiteral("B"), QStringLiteral("20"), QStringLiteral("20"), StockFixture::lager(),
                              lb::Art::Frei, charge)
                             .first();
        const QString bedingung = QStringLiteral(" WHERE Mandant = 1 AND ArtikelNr = 'B' AND Charge = ?");
        const QString wo = QStringLiteral(" FROM Chargenkonto") + bedingung;
        // Only the account is changed, past the engine. Unit and article still know all 20 pieces,
        // which is what makes the account fall short.
        if (fall.konto)
            f.exec(QStringLiteral("UPDATE Chargenkonto SET Lagerbestand = ?") + bedingung,
                { QString::fromLatin1(fall.konto), charge });
        else
            f.exec(QStringLiteral("DELETE") + wo, { charge });
        const auto konto = [&](const char* spalte) {
            return f.zahl(QStringLiteral("SELECT ") + QString::fromLatin1(spalte) + wo, { charge });
        };
        const auto artikelSperre = [&] {
            return f.zahl(QStringLiteral("SELECT Sperrmenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'B'"));
        };
        // All rows share article B, so its blocked quantity is compared with the value read before
        // the block and not with a fixed number.
        const Decimal sperreVorher = artikelSperre();
        {
            db::UnitOfWork unit(db());
            // The full 8 is reported even where the account could take only 6 or nothing: the
            // result speaks for unit and article.
            EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("8"), lb::Art::Sperre), dez("8"));
            EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("3"), lb::Art::QuarantaeneSperre), dez("3"));
            unit.commit();
        }
        // A missing account is created by the block, and an existing one is updated without a
        // second row.
        EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*)") + wo, { charge }), 1);
        // Blocking does not repair the account: its stock stays at 10 or 6, and a new account
        // starts at 0.
        EXPECT_EQ(konto("Lagerbestand"), fall.konto ? dez(fall.konto) : Decimal());
        EXPECT_EQ(konto("Sperrmenge"), dez(fall.gesperrt));
        EXPECT_EQ(konto("Quarantaenemenge"), dez(fall.quarantaene));
        EXPECT_LE(konto("Sperrmenge") + konto("Quarantaenemenge"), konto("Lagerbestand"));
        EXPECT_EQ(f.zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { e }), dez("8"));
        EXPECT_EQ(artikelSperre(), sperreVorher + dez("8"));
        {
            db::UnitOfWork unit(db());
            // The release gives back more than two of the accounts have blocked. 6 - 8 must end at
            // 0 and not at -2, while the unit still releases its full 8.
            EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, e, dez("-8"), lb::Art::Sperre), dez("-8"));
            unit.commit();
        }
        EXPECT_EQ(konto("Sperrmenge"), Decimal());
    }
}
} // namespace
