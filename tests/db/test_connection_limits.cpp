// The shared connection's limits and what it does when the server ends its session: a plain
// statement gives up after the command time-out, a stored-procedure command waits for a lock as
// long as it is held; a connection the server ended reports it as a lost connection and is
// opened again for the next statement outside a unit of work. Both engines where the engine
// has the case.
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvik;
using tarvik::test::TestDatabase;

namespace {

qint64 logRows(db::Database& db, const QString& eintrag)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Eintrag = ?"), { eintrag }).toLongLong();
}

void insertLogRow(db::Database& db, const QString& eintrag)
{
    db::UnitOfWork unit(db);
    unit.exec(QStringLiteral("INSERT INTO Logbuch (Datum, Eintrag) VALUES (?, ?)"), { QDateTime::currentDateTime(), eintrag });
    unit.commit();
}

} // namespace

// Another workstation holds the log book's table (SQLite: the write lock of the file) a while
// longer than the plain statements' limit of one second: a plain insert gives up after it, the
// log book's procedure waits and writes its row once the lock is let go.
TEST(ConnectionLimits, AProcedureWaitsForALockLongerThanAPlainStatement)
{
    TestDatabase database;
    const std::shared_ptr<db::Database> shared = db::Database::open(database.connectionText(), &database.procedures(), 1);
    db::setProcedureTimeout(*shared, 0);
    db::Database& db = *shared;
    const bool postgres = db.engine() == db::Engine::PostgreSQL;

    std::promise<void> held;
    std::promise<void> plainGaveUp;
    std::future<void> gaveUp = plainGaveUp.get_future();
    std::chrono::steady_clock::time_point released;
    std::thread other([&] {
        try {
            const std::shared_ptr<db::Database> c = db::Database::open(database.connectionText(), nullptr, 60);
            db::UnitOfWork unit(*c);
            if (postgres)
                c->execDirect(QStringLiteral("LOCK TABLE Logbuch IN EXCLUSIVE MODE"));
            insertLogRow(*c, QStringLiteral("andere Arbeitsstation"));
            held.set_value();
            gaveUp.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            released = std::chrono::steady_clock::now();
            unit.commit();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            held.set_value();
        }
    });
    held.get_future().wait();

    try {
        insertLogRow(db, QStringLiteral("gewoehnlich"));
        ADD_FAILURE() << "a plain statement waited past its limit";
    } catch (const db::DbError& e) {
        const QString expected = postgres ? QStringLiteral("statement timeout") : QStringLiteral("database is locked");
        EXPECT_TRUE(e.description().contains(expected)) << e.description().toStdString();
    }
    plainGaveUp.set_value();

    try {
        db.call(QStringLiteral("zrp_Logbuch"),
            { { QStringLiteral("@Funktion"), QStringLiteral("Test") },
                { QStringLiteral("@Eintrag"), QStringLiteral("Prozedur") } });
    } catch (const db::DbError& e) {
        ADD_FAILURE() << "the procedure gave up: " << e.description().toStdString();
    }
    const auto written = std::chrono::steady_clock::now();
    other.join();
    EXPECT_GE(written, released) << "the procedure's row came after the other workstation let go";
    EXPECT_EQ(logRows(db, QStringLiteral("Prozedur")), 1);
    EXPECT_EQ(logRows(db, QStringLiteral("gewoehnlich")), 0);
    EXPECT_EQ(logRows(db, QStringLiteral("andere Arbeitsstation")), 1);

    // The plain statements have their limit again (the procedure's is not left behind).
    const QVariant limit = postgres ? db.scalar(QStringLiteral("SELECT current_setting('statement_timeout')"))
                                    : db.scalar(QStringLiteral("PRAGMA busy_timeout"));
    EXPECT_EQ(limit.toString(), postgres ? QStringLiteral("1s") : QStringLiteral("1000"));
}

// PostgreSQL: the server ends the connection's session (pg_terminate_backend). The statement
// that meets it fails as a lost connection, with the server's words; a unit of work open at that
// moment saves nothing and its statements fail, the next statement after it finds the
// connection open again.
TEST(ConnectionLimits, ASessionTheServerEndedIsALostConnectionAndOpenedAgain)
{
    TestDatabase database;
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    db::Database& db = database.db();
    const std::shared_ptr<db::Database> admin = database.openSecond();
    const auto terminate = [&] {
        const qint64 pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    };

    // A statement prepared before (cached) and one that is new both meet the ended session.
    for (const bool cached : { true, false }) {
        SCOPED_TRACE(cached ? "cached statement" : "new statement");
        const QString sql = cached ? QStringLiteral("SELECT COUNT(*) FROM Logbuch") : QStringLiteral("SELECT 2 + 2");
        if (cached)
            db.scalar(sql);
        terminate();
        try {
            db.scalar(sql);
            ADD_FAILURE() << "the ended session was not noticed";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed) << e.description().toStdString();
            EXPECT_FALSE(e.description().trimmed().isEmpty());
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT 1")).toInt(), 1) << "opened again";
    }

    // Inside a unit of work: nothing of it is saved, and it is not continued on a new session.
    {
        db::UnitOfWork unit(db);
        unit.exec(QStringLiteral("INSERT INTO Logbuch (Datum, Eintrag) VALUES (?, 'vorher')"), { QDateTime::currentDateTime() });
        terminate();
        EXPECT_THROW(unit.exec(QStringLiteral("INSERT INTO Logbuch (Datum, Eintrag) VALUES (?, 'nachher')"),
                         { QDateTime::currentDateTime() }),
            db::DbError);
        EXPECT_THROW(unit.exec(QStringLiteral("INSERT INTO Logbuch (Datum, Eintrag) VALUES (?, 'danach')"),
                         { QDateTime::currentDateTime() }),
            db::DbError)
            << "no statement of the unit runs on a session opened meanwhile";
        EXPECT_THROW(unit.commit(), db::DbError);
    }
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Eintrag IN ('vorher', 'nachher', 'danach')")).toInt(), 0);
    insertLogRow(db, QStringLiteral("wieder offen"));
    EXPECT_EQ(logRows(*admin, QStringLiteral("wieder offen")), 1);
}

// The session a program logged in under is locked on its connection; the lock goes with the
// session the server ended and is taken again with the connection opened again, so that no other
// program takes the log-in for ended (and frees what it has open for editing).
TEST(ConnectionLimits, TheSessionLocksAreTakenAgainWithTheConnection)
{
    TestDatabase database;
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    db::Database& db = database.db();
    const std::shared_ptr<db::Database> admin = database.openSecond();
    db::holdSession(db, 1, 7);
    ASSERT_TRUE(db::sessionHeld(*admin, 1, 7));
    const qint64 pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    EXPECT_FALSE(db::sessionHeld(*admin, 1, 7)) << "the lock went with the session";
    EXPECT_THROW(db.scalar(QStringLiteral("SELECT 1")), db::DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 1")).toInt(), 1) << "opened again";
    EXPECT_TRUE(db::sessionHeld(*admin, 1, 7)) << "and the session locked again";
    EXPECT_TRUE(db::sessionHeldHere(db, 1, 7));
}
