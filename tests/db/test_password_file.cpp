// A PostgreSQL connection text may leave the password out: libpq then takes it from its
// password file (PGPASSFILE, else ~/.pgpass), so that connect.udl need not hold it.
#include "db/Database.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace tarvik;
using tarvik::test::TestDatabase;

namespace {

// An environment variable set (or removed) for the test and put back afterwards.
class Umgebung {
public:
    Umgebung(const char* name, const std::optional<QByteArray>& wert)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_vorher = qgetenv(name);
        setzen(wert);
    }
    ~Umgebung() { setzen(m_vorher); }
    void setzen(const std::optional<QByteArray>& wert)
    {
        if (wert)
            qputenv(m_name, *wert);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_vorher;
};

} // namespace

TEST(PostgreSqlPasswordFile, AConnectionTextWithoutAPasswordTakesItFromThePasswordFile)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL connection";
    TestDatabase database(TestDatabase::Content::Empty);
    const db::ConnectionInfo info = database.db().info();
    ASSERT_FALSE(info.password.isEmpty()) << "the test cluster's connection names its password";
    const QString ohneKennwort = QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=%3;User ID=%4")
                                     .arg(info.host)
                                     .arg(info.port)
                                     .arg(info.database, info.user);

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("pgpass"));
    const auto passwortDatei = [&](const QString& kennwort) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString name = info.user;
        name.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
        QString wort = kennwort;
        wort.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
        f.write((QStringLiteral("*:*:*:") + name + u':' + wort + u'\n').toUtf8());
        f.close();
        // libpq reads only a file that is its owner's alone
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    };
    const Umgebung ohneUmgebungsKennwort("PGPASSWORD", std::nullopt);
    const Umgebung passfile("PGPASSFILE", QFile::encodeName(datei));

    // A wrong password in the file: refused, so the cluster does ask for one.
    passwortDatei(QStringLiteral("falsch-") + info.password);
    try {
        db::Database::open(ohneKennwort, nullptr, 10);
        GTEST_SKIP() << "the test cluster lets the user in without a password";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed);
    }

    passwortDatei(info.password);
    std::shared_ptr<db::Database> verbindung;
    try {
        verbindung = db::Database::open(ohneKennwort, nullptr, 10);
    } catch (const db::DbError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(verbindung->scalar(QStringLiteral("SELECT current_user")).toString(), info.user);
}
