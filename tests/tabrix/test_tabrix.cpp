#include "Tabrix.h"
#include "core/PasswordHash.h"
#include "db/Database.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::TestDatabase;

namespace {

struct Output {
    int code;
    QString out;
    QString err;
};

Output runTabrix(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = tarvik::tabrix::run(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace

TEST(Tabrix, CreateUpgradeDemoTablesProceduresCall)
{
    // An empty database of the engine under test.
    TestDatabase database(TestDatabase::Content::Empty);
    const QString target = database.connectionText();

    if (database.engine() == db::Engine::SQLite) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("neu.db"));
        const Output created = runTabrix({QStringLiteral("create"), QStringLiteral("--connection"), QStringLiteral("Provider=SQLite;Data Source=") + file});
        EXPECT_EQ(created.code, 0) << created.err.toStdString();
        const Output again = runTabrix({QStringLiteral("create"), QStringLiteral("--connection"), QStringLiteral("Provider=SQLite;Data Source=") + file});
        EXPECT_EQ(again.code, 1);
        EXPECT_TRUE(again.err.contains(QStringLiteral("exists already")));
    }

    const Output created = runTabrix({QStringLiteral("create"), QStringLiteral("--connection"), target});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.startsWith(QStringLiteral("Created the schema")));
    EXPECT_EQ(runTabrix({QStringLiteral("create"), QStringLiteral("--connection"), target}).code, 1) << "not on a database with a schema";

    const Output upgrade = runTabrix({QStringLiteral("upgrade"), QStringLiteral("--connection"), target});
    EXPECT_EQ(upgrade.code, 0);
    EXPECT_EQ(upgrade.out, QStringLiteral("The database is up to date.\n"));

    qputenv("TARVIK_DEMO_PASSWORD", "Demo-Kennwort-1");
    const Output demo = runTabrix({QStringLiteral("demo"), QStringLiteral("--connection"), target});
    qunsetenv("TARVIK_DEMO_PASSWORD");
    EXPECT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_FALSE(demo.out.contains(QStringLiteral("Demo-Kennwort-1"))) << "a given password is not printed";
    const QString hash = database.db().scalar(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE Mandant = 1 AND LoginName = 'admin'")).toString();
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("Demo-Kennwort-1")));
    EXPECT_TRUE(runTabrix({QStringLiteral("demo"), QStringLiteral("--connection"), target}).out.contains(QStringLiteral("exists already")));

    const Output tables = runTabrix({QStringLiteral("tables"), QStringLiteral("--connection"), target});
    EXPECT_EQ(tables.code, 0);
    EXPECT_TRUE(tables.out.contains(QStringLiteral("nummernkreise\tmandant, schluessel, wertvon"), Qt::CaseInsensitive));

    const Output procs = runTabrix({QStringLiteral("procedures"), QStringLiteral("--connection"), target});
    EXPECT_TRUE(procs.out.contains(QStringLiteral("zrp_ZeigeNaechsteNummer\t@Schluessel QString, @Mandant int")));

    const Output call = runTabrix({QStringLiteral("call"), QStringLiteral("--connection"), target, QStringLiteral("zrp_ZeigeNaechsteNummer"),
                                QStringLiteral("@Schluessel=Perso"), QStringLiteral("@Mandant=1")});
    EXPECT_EQ(call.code, 0) << call.err.toStdString();
    EXPECT_EQ(call.out.toLower(), QStringLiteral("wertvon\n1\n"));
}

TEST(Tabrix, BadUseAndUnreachableTargetsFailClearly)
{
    struct Case {
        QStringList args;
        int code;
        QString message;
    } cases[] = {
        {{}, 2, QStringLiteral("usage")},
        {{QStringLiteral("create")}, 2, QStringLiteral("No target")},
        {{QStringLiteral("create"), QStringLiteral("--udl"), QStringLiteral("/nonexistent/connect.udl")}, 2, QStringLiteral("does not exist")},
        {{QStringLiteral("upgrade"), QStringLiteral("--connection"),
          QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=geheim")},
         1, QStringLiteral("could not be opened")},
        {{QStringLiteral("tables"), QStringLiteral("--connection"), QStringLiteral("Provider=Oracle;Data Source=x")}, 1, QStringLiteral("Unknown provider")},
        {{QStringLiteral("frobnicate"), QStringLiteral("--connection"), QStringLiteral("Provider=SQLite;Data Source=/tmp/x.db")}, 2, QStringLiteral("Unknown command")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Output o = runTabrix(c.args);
        EXPECT_EQ(o.code, c.code);
        const QString all = o.out + o.err;
        EXPECT_TRUE(all.contains(c.message)) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("geheim")));
    }
}
