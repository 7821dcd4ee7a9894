// A step the server ends as a deadlock victim or for a serialization failure is run again from
// the start, a bounded number of times; anything else, and a step inside a unit that is already
// open, reaches the caller at once.
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::DbTest;

namespace {

// Both tests throw db::DbError by hand with a chosen SQLSTATE, so the retry rule is checked
// without provoking a real deadlock between two connections.
class Retry : public DbTest {
protected:
    // Client company 1, whose numbers are drawn.
    Retry()
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Tarvik Demo Handel GmbH')"));
        unit.commit();
    }
    qint64 zaehler()
    {
        // Yields -1 when there is no counter value to read; the second test relies on that to show
        // that no number was stored.
        return db::values::integer(
            db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'test'")), -1);
    }
};

} // namespace

TEST_F(Retry, ADeadlockVictimRunsAgainAndItsFirstAttemptsLeaveNothing)
{
    // PostgreSQL reports 40P01 for a deadlock victim and 40001 for a serialization failure. The
    // second pass finds the counter left by the first, so the result is compared with the counter
    // and not with a fixed number.
    for (const char* code : { "40P01", "40001" }) {
        SCOPED_TRACE(code);
        int versuche = 0;
        const qint64 ergebnis = db::UnitOfWork::retrying(db(), [&](db::UnitOfWork& unit) {
            ++versuche;
            const qint64 n = db::NumberRanges::drawNext(unit, 1, QStringLiteral("Test"));
            // The error comes after the draw, so each failed attempt has written something that
            // must be undone. Attempts 1 and 2 throw, attempt 3 returns its number.
            if (versuche < 3)
                throw db::DbError(db::ErrorCategory::Other, QStringLiteral("deadlock detected"), QString::fromLatin1(code));
            return n;
        });
        EXPECT_EQ(versuche, 3);
        // The step never commits itself; the counter read here, after the call, shows that
        // retrying() committed the successful attempt.
        EXPECT_EQ(ergebnis, zaehler()) << "only the last attempt's number is kept";
    }
}

TEST_F(Retry, OtherFailuresJoinedStepsAndTheLastAttemptReachTheCaller)
{
    int versuche = 0;
    EXPECT_THROW(db::UnitOfWork::retrying(db(),
                     [&](db::UnitOfWork&) {
                         ++versuche;
                         // 23505 is a unique violation: running the same step again would fail the
                         // same way, so one attempt is expected.
                         throw db::DbError(
                             db::ErrorCategory::Integrity, QStringLiteral("duplicate key"), QStringLiteral("23505"));
                     }),
        db::DbError);
    EXPECT_EQ(versuche, 1);

    versuche = 0;
    EXPECT_THROW(db::UnitOfWork::retrying(db(),
                     [&](db::UnitOfWork&) {
                         ++versuche;
                         throw db::DbError(
                             db::ErrorCategory::Other, QStringLiteral("deadlock detected"), QStringLiteral("40P01"));
                     }),
        db::DbError);
    // With every attempt failing, the step runs exactly kAttempts times and the last error leaves
    // retrying().
    EXPECT_EQ(versuche, db::UnitOfWork::kAttempts);

    versuche = 0;
    {
        // With this unit open, the step below joins it instead of starting its own. Repeating only
        // the step could not restore what the outer unit had done before it.
        db::UnitOfWork aussen(db());
        EXPECT_THROW(db::UnitOfWork::retrying(db(),
                         [&](db::UnitOfWork&) {
                             ++versuche;
                             throw db::DbError(
                                 db::ErrorCategory::Other, QStringLiteral("deadlock detected"), QStringLiteral("40P01"));
                         }),
            db::DbError);
        EXPECT_EQ(versuche, 1) << "only the outermost unit can start again";
        // The failed inner step has spoiled the whole unit: even a caller that swallowed the error
        // cannot commit the rest.
        EXPECT_THROW(aussen.commit(), db::DbError);
    }
    EXPECT_EQ(zaehler(), -1);
}
