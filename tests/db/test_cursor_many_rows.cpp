#include "db/ConnectionInfo.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

namespace {

constexpr int kRows = 100000;

// 100,000 rows of client company 1 and every tenth key for client company 2, written in one
// statement inside one unit of work.
class ManyRows : public ::testing::Test {
protected:
    TestDatabase database { TestDatabase::Content::Empty };
    Database& db() { return database.db(); }

    void SetUp() override
    {
        db().execDirect(QStringLiteral("CREATE TABLE Viele (Mandant INTEGER NOT NULL, ID INTEGER NOT NULL, "
                                       "Bezeichnung VARCHAR(50), PRIMARY KEY (Mandant, ID))"));
        db().forgetSchema();
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO Viele (Mandant, ID, Bezeichnung) "
                                 "SELECT CASE WHEN i % 10 = 5 THEN 2 ELSE 1 END, i, 'Zeile ' || i FROM n"),
            { kRows });
        unit.exec(QStringLiteral(
            "INSERT INTO Viele (Mandant, ID, Bezeichnung) SELECT 1, ID, Bezeichnung FROM Viele WHERE Mandant = 2"));
        unit.commit();
    }
    static int id(const TableCursor& c) { return c.value(QStringLiteral("ID")).toInt(); }
};

} // namespace

TEST_F(ManyRows, FirstLastNextPreviousAndFindOnOneHundredThousandRows)
{
    const Conditions client1 { { QStringLiteral("Mandant"), 1 } };
    TableCursor c(db(), QStringLiteral("Viele"), client1, { QStringLiteral("ID") }, TableCursor::Open::AtLast);
    ASSERT_TRUE(c.hasCurrent());
    EXPECT_EQ(id(c), kRows);
    ASSERT_TRUE(c.movePrevious());
    EXPECT_EQ(id(c), kRows - 1);
    EXPECT_FALSE(c.moveNext() && c.moveNext()) << "past the last row";
    EXPECT_TRUE(c.eof());
    ASSERT_TRUE(c.moveFirst());
    EXPECT_EQ(id(c), 1);
    EXPECT_FALSE(c.hasPrevious());

    ASSERT_TRUE(c.find(QStringLiteral("ID"), 54321, false));
    EXPECT_EQ(c.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Zeile 54321"));
    for (int expected = 54322; expected <= 54326; ++expected) {
        ASSERT_TRUE(c.moveNext());
        EXPECT_EQ(id(c), expected) << "client 2's copies of the same keys stay out";
    }
    ASSERT_TRUE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 99999")));
    EXPECT_EQ(id(c), 99999);
    EXPECT_FALSE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 12")));
    EXPECT_TRUE(c.eof());
    ASSERT_TRUE(c.findKey({ 1, 70000 }));
    EXPECT_TRUE(c.hasPrevious());
    EXPECT_TRUE(c.hasNext());

    TableCursor unread(db(), QStringLiteral("Viele"), client1, {}, TableCursor::Open::BeforeFirst);
    EXPECT_TRUE(unread.bof());
    ASSERT_TRUE(unread.moveNext());
    EXPECT_EQ(id(unread), 1);

    TableCursor other(db(), QStringLiteral("Viele"), { { QStringLiteral("Mandant"), 2 } });
    ASSERT_TRUE(other.moveLast());
    EXPECT_EQ(id(other), kRows - 5);
    ASSERT_TRUE(other.movePrevious());
    EXPECT_EQ(id(other), kRows - 15);
}

// What the database layer adds to UnitOfWork: COMMIT decides, and writes need a unit.
class UnitOfWorkRules : public ::testing::Test {
protected:
    TestDatabase database { TestDatabase::Content::Empty };
    Database& db() { return database.db(); }
    int rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kopf")).toInt(); }

    void SetUp() override
    {
        db().execDirect(QStringLiteral("CREATE TABLE Kopf (ID INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(20))"));
        db().execDirect(QStringLiteral("CREATE TABLE Zeile (ID INTEGER NOT NULL PRIMARY KEY, KopfID INTEGER NOT NULL, "
                                       "FOREIGN KEY (KopfID) REFERENCES Kopf (ID) DEFERRABLE INITIALLY DEFERRED)"));
        db().forgetSchema();
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (1, 'eins')"));
        unit.commit();
    }

    // The connection is free again: a new unit begins, writes and commits.
    void expectNextUnitSucceeds()
    {
        EXPECT_EQ(db().activeUnit(), nullptr);
        const int before = rows();
        UnitOfWork next(db());
        next.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (?, 'danach')"), { 100 + before });
        next.commit();
        EXPECT_EQ(rows(), before + 1);
    }
};

// A deferred foreign key is checked at COMMIT on both engines; SQLite keeps the transaction open
// when it refuses, PostgreSQL ends it.
TEST_F(UnitOfWorkRules, ACommitRefusedByADeferredConstraintRollsBackAndThrowsItsCategory)
{
    UnitOfWork unit(db());
    unit.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (2, 'zwei')"));
    unit.exec(QStringLiteral("INSERT INTO Zeile (ID, KopfID) VALUES (1, 99)")); // no such head
    try {
        unit.commit();
        ADD_FAILURE() << "the commit went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.category(), ErrorCategory::Integrity) << e.description().toStdString();
    }
    EXPECT_FALSE(unit.isOpen());
    EXPECT_EQ(rows(), 1) << "nothing of the unit was written";
    expectNextUnitSucceeds();
}

// SQLite: another program holds the file (a read transaction in rollback-journal mode) past the
// busy time-out, so COMMIT cannot take its exclusive lock.
TEST_F(UnitOfWorkRules, ACommitRefusedByABusyFileRollsBackAndTheConnectionGoesOn)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "SQLite file locking";
    ASSERT_EQ(db().scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString().toLower(), QStringLiteral("delete"));
    db().execDirect(QStringLiteral("PRAGMA busy_timeout = 200"));
    const QString name = QStringLiteral("foreign-reader");
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        reader.setDatabaseName(resolveConnection(database.connectionText()).dataSource);
        ASSERT_TRUE(reader.open());
        QSqlQuery read(reader);
        ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(read.exec(QStringLiteral("SELECT COUNT(*) FROM Kopf")) && read.next());

        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (2, 'zwei')"));
        try {
            unit.commit();
            ADD_FAILURE() << "the commit went through";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("could not be committed"))) << e.description().toStdString();
        }
        EXPECT_FALSE(unit.isOpen());
        read.finish();
        ASSERT_TRUE(read.exec(QStringLiteral("COMMIT")));
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(rows(), 1) << "the refused unit wrote nothing";
    expectNextUnitSucceeds();
}

// PostgreSQL aborts the transaction when a statement fails; a COMMIT then only rolls back, so
// the unit must not report it as saved. SQLite goes on after a failed statement.
TEST_F(UnitOfWorkRules, AUnitWhoseStatementFailedDoesNotReportASave)
{
    UnitOfWork unit(db());
    unit.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (2, 'zwei')"));
    EXPECT_THROW(unit.exec(QStringLiteral("INSERT INTO Kopf (ID, Text) VALUES (1, 'doppelt')")), DbError);
    if (TestDatabase::postgres()) {
        EXPECT_THROW(unit.commit(), DbError);
        EXPECT_EQ(rows(), 1);
    } else {
        unit.commit();
        EXPECT_EQ(rows(), 2);
    }
    expectNextUnitSucceeds();
}

TEST_F(UnitOfWorkRules, WritesOutsideAUnitAreRefusedWhateverCarriesThem)
{
    const QString writes[] = {
        QStringLiteral("UPDATE Kopf SET Text = 'anders' WHERE ID = 1"),
        QStringLiteral("  update Kopf SET Text = 'anders'"),
        QStringLiteral("-- comment first\nDELETE FROM Kopf"),
        QStringLiteral("/* comment */ INSERT INTO Kopf (ID, Text) VALUES (7, 'x')"),
        QStringLiteral("WITH alt AS (SELECT ID FROM Kopf) UPDATE Kopf SET Text = 'anders' WHERE ID IN (SELECT ID FROM alt)"),
    };
    for (const QString& sql : writes) {
        SCOPED_TRACE(sql.toStdString());
        const std::function<void()> carriers[] = {
            [&] { db().query(sql); },
            [&] { db().scalar(sql); },
            [&] { db().execDirect(sql); },
            [&] { db().run(sql, {}); },
        };
        for (const auto& run : carriers) {
            try {
                run();
                ADD_FAILURE() << "not refused";
            } catch (const DbError& e) {
                EXPECT_EQ(e.category(), ErrorCategory::Other);
                EXPECT_TRUE(e.description().contains(QStringLiteral("unit of work"))) << e.description().toStdString();
            }
        }
    }
    const RowSet left = db().query(QStringLiteral("SELECT ID, Text FROM Kopf"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().text(QStringLiteral("Text")), QStringLiteral("eins"));

    // Reads that merely mention the words stay allowed.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT 'UPDATE' FROM Kopf WHERE Text <> 'DELETE'")).toString(), QStringLiteral("UPDATE"));
    if (TestDatabase::postgres()) {
        EXPECT_NO_THROW(db().query(QStringLiteral("WITH k AS (SELECT 1 AS x) SELECT ID FROM Kopf FOR UPDATE")));
    }
}
