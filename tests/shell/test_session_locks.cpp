// The sessions of two installations in two schemas of one PostgreSQL database: each logs in
// and holds its sessions as if it were alone, although the server's advisory locks are one space
// for the whole database.
#include "db/ConnectionInfo.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "shell/login/modLogin.h"
#include "support/TestDatabase.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {
namespace {

class TwoInstallations : public ::testing::Test {
protected:
    TestDatabase database { TestDatabase::Content::Empty };

    // A connection to the installation in `schema`, as its connect.udl names it.
    std::shared_ptr<db::Database> verbinden(const QString& schema)
    {
        db::ConnectionInfo info = db::ConnectionInfo::parse(database.connectionText());
        info.schema = schema;
        return db::Database::open(info.toText(), &database.procedures(), 60);
    }
    // An installation of its own in `schema`: the schema, the base rows, client company 1 with
    // its site and person 1.
    std::shared_ptr<db::Database> einrichten(const QString& schema)
    {
        database.db().execDirect(QStringLiteral("CREATE SCHEMA ") + schema);
        std::shared_ptr<db::Database> c = verbinden(schema);
        db::Migrations().apply(*c);
        db::BaseData().load(*c);
        db::UnitOfWork unit(*c);
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, ?)"), { schema });
        unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, ?)"), { schema });
        unit.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName, SperreJN) "
                                 "VALUES (1, 1, 1, ?, 'admin', 0)"),
            { schema });
        unit.commit();
        return c;
    }
    static bool beendet(db::Database& on, qint32 login)
    {
        const db::RowSet rs = on.call(
            QStringLiteral("zrp_SitzungBeendet"), { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LoginID"), login } });
        return !rs.isEmpty() && rs.first().boolean(QStringLiteral("Beendet"));
    }
};

// s1's program holds log-in 1; s2 has never had a log-in 1, logs in under its own first number
// and holds it beside s1's; each program's end ends only its own installation's session.
TEST_F(TwoInstallations, LogInAtOnceAndEachHoldsItsOwnSessions)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite database file is one installation";
    std::shared_ptr<db::Database> s1 = einrichten(QStringLiteral("s1"));
    std::shared_ptr<db::Database> s2 = einrichten(QStringLiteral("s2"));

    EXPECT_EQ(shell::modLogin::Anmelden(*s1, 1, 1, QStringLiteral("PC-S1")), 1);
    EXPECT_TRUE(beendet(*s2, 1)) << "s2 has no session 1";
    qint32 zweite = 0;
    EXPECT_NO_THROW(zweite = shell::modLogin::Anmelden(*s2, 1, 1, QStringLiteral("PC-S2")));
    EXPECT_EQ(zweite, 1);
    EXPECT_TRUE(db::sessionHeldHere(*s2, 1, 1));

    // Seen from a third program of each installation.
    std::shared_ptr<db::Database> bei1 = verbinden(QStringLiteral("s1"));
    std::shared_ptr<db::Database> bei2 = verbinden(QStringLiteral("s2"));
    EXPECT_FALSE(beendet(*bei1, 1));
    EXPECT_FALSE(beendet(*bei2, 1));

    // s2's program ends: s2's session 1 has ended, s1's runs on.
    s2.reset();
    for (int i = 0; i < 100 && !beendet(*bei2, 1); ++i) // the server ends the connection a moment later
        QThread::msleep(50);
    EXPECT_TRUE(beendet(*bei2, 1));
    EXPECT_FALSE(beendet(*bei1, 1));
    // The next log-in on s2 is not refused for the session s1 holds.
    EXPECT_EQ(shell::modLogin::Anmelden(*bei2, 1, 1, QStringLiteral("PC-S2")), 2);
}

} // namespace
} // namespace tarvik::test
