/*
 * Draws running numbers and batch numbers for a client and checks that they rise and are given
 * back when a save is dropped. Drawing and writing go through a unit of work and last only if it
 * is committed, while showing takes the connection and changes nothing. The two kinds of showing
 * differ: a number range shows the last number drawn, a batch key the next one, already formatted.
 * The client comes from the session, so a copied session with another lngMandant works on its own
 * counters.
 */
#include "ServiceTest.h"
#include "services/modNummerkreise.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ServiceTest;

// Client companies 1 and 2, whose numbers are drawn.
class NumberRangeService : public ServiceTest {
protected:
    NumberRangeService()
    {
        mandantAnlegen(1);
        mandantAnlegen(2);
    }
};

TEST_F(NumberRangeService, NumbersAreDrawnForTheSessionsClientAndGivenBackWhenTheSaveFails)
{
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummer(session, db(), QStringLiteral("Probe")), 0);
    {
        db::UnitOfWork unit(db());
        EXPECT_EQ(modNummerkreise::ZieheNaechsteNummer(session, unit, QStringLiteral("Probe")), 1);
        EXPECT_EQ(modNummerkreise::ZieheNaechsteNummer(session, unit, QStringLiteral("Probe")), 2);
        unit.commit();
    }
    {
        db::UnitOfWork unit(db());
        EXPECT_EQ(modNummerkreise::ZieheNaechsteNummer(session, unit, QStringLiteral("Probe")), 3);
        // the save fails: the unit ends without commit
    }
    // Number 3 went back with its unit, so the last number drawn is still 2.
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummer(session, db(), QStringLiteral("Probe")), 2);

    Session other = session;
    other.lngMandant = 2;
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummer(other, db(), QStringLiteral("Probe")), 0) << "each client counts alone";
    {
        // Client 2 stands at 0 and takes the 40, while client 1 stands at 2 and keeps it against
        // the lower 1. The check below also asks for the key in lower case, which finds the same
        // range.
        db::UnitOfWork unit(db());
        modNummerkreise::SchreibeNaechsteNummer(other, unit, QStringLiteral("Probe"), 40);
        modNummerkreise::SchreibeNaechsteNummer(session, unit, QStringLiteral("Probe"), 1);
        unit.commit();
    }
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummer(other, db(), QStringLiteral("Probe")), 40);
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummer(session, db(), QStringLiteral("probe")), 2) << "never backwards";
}

TEST_F(NumberRangeService, TwoWorkstationsNeverDrawTheSameNumber)
{
    // The second connection draws only after the first unit is committed, so its number has to
    // come from the shared database and not from a counter kept with the first connection.
    auto second = database.openSecond();
    Session other = session;
    qint64 first = 0, next = 0;
    {
        db::UnitOfWork unit(db());
        first = modNummerkreise::ZieheNaechsteNummer(session, unit, QStringLiteral("AuKo"));
        unit.commit();
    }
    {
        db::UnitOfWork unit(*second);
        next = modNummerkreise::ZieheNaechsteNummer(other, unit, QStringLiteral("AuKo"));
        unit.commit();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(next, 2);
}

TEST_F(NumberRangeService, BatchNumbersFromTheBatchKey)
{
    const QDate may(2020, 5, 14), march(2021, 3, 2);
    const struct {
        qint32 id;
        int year, month;
        QString separator;
        // The last number taken, so the expected one is a step higher: 119 gives 120. With year,
        // month and a slash in May 2020, 16 becomes 2020/05/17; without a separator, 8 in March
        // 2021 becomes 2021039, that is 2021, 03 and 9.
        qint64 last;
        QDate day;
        QString expected;
    } cases[] = {
        { 1, 1, 1, QStringLiteral("/"), 16, may, QStringLiteral("2020/05/17") },
        { 2, 0, 1, QStringLiteral("-"), 0, march, QStringLiteral("03-1") },
        { 3, 1, 0, QStringLiteral("."), 119, may, QStringLiteral("2020.120") },
        { 4, 0, 0, QStringLiteral("/"), 0, may, QStringLiteral("1") },
        { 5, 1, 1, QString(), 8, march, QStringLiteral("2021039") },
    };
    for (const auto& c : cases) {
        // A null separator is stored as Null rather than as a text, so key 5 covers a row without
        // one.
        exec(QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, WertVon, Trennzeichen, JahrJN, MonatJN) "
                            "VALUES (1, ?, ?, ?, ?, ?, ?)"),
            { c.id, QStringLiteral("Key %1").arg(c.id), c.last, c.separator.isNull() ? QVariant() : QVariant(c.separator), c.year,
                c.month });
    }
    // Client 2 has a batch key 1 of its own, which client 1 never sees.
    exec(QStringLiteral(
        "INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, WertVon, JahrJN, MonatJN) VALUES (2, 1, 'X', 500, 0, 0)"));

    for (const auto& c : cases) {
        EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummerCharge(session, db(), c.id, c.day), c.expected) << c.id;
        EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummerCharge(session, db(), c.id, c.day), c.expected) << "showing takes nothing";
        db::UnitOfWork unit(db());
        EXPECT_EQ(modNummerkreise::ZieheNaechsteNummerCharge(session, unit, c.id, c.day), c.expected) << c.id;
        unit.commit();
        EXPECT_NE(modNummerkreise::ZeigeNaechsteNummerCharge(session, db(), c.id, c.day), c.expected)
            << "taking advances the key";
    }
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummerCharge(session, db(), 99, may), QString()) << "a key without a row";
    {
        // Key 4 stands at 1 after its draw above; writing 10 moves it up, and the next number
        // shown is 11.
        db::UnitOfWork unit(db());
        modNummerkreise::SchreibeNaechsteNummerCharge(session, unit, 4, 10);
        unit.commit();
    }
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummerCharge(session, db(), 4, may), QStringLiteral("11"));
    Session other = session;
    other.lngMandant = 2;
    EXPECT_EQ(modNummerkreise::ZeigeNaechsteNummerCharge(other, db(), 1, may), QStringLiteral("501"));
}
