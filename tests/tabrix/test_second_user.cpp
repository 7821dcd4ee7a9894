// Two Unix users on one computer (a terminal server) share one SQLite database whose files the
// administrator made writable for both. The sessions are locks of the database file itself, which
// whoever may open the database may hold: whoever logs in first makes nothing beside it under
// that user's umask, and a log-in of the other user is not refused, also where a lock file an
// earlier program made with 0644 is there still. The other user is the account "nobody", running tabrix's call
// of the log-in record (as root, which CI runs the tests as).
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "shell/login/modLogin.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

constexpr uid_t kNobody = 65534;

class SecondUser : public DbTest {
protected:
    SecondUser()
        : m_umask(::umask(022)) // the usual one
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Terminalserver GmbH')"));
        unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Zentrale')"));
        unit.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName, SperreJN) "
                                 "VALUES (1, 1, 1, 'Muster', 'muster', 0), (1, 2, 1, 'Schulz', 'schulz', 0)"));
        unit.commit();
    }
    ~SecondUser() override { ::umask(m_umask); }

    QString datei() { return QFileInfo(db().info().dataSource).absoluteFilePath(); }
    QString sperrdatei() { return datei() + QStringLiteral("-sitzungen"); }
    static mode_t modus(const QString& path)
    {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
    // What the administrator does to share the database: its folder and files writable for all.
    void teilen()
    {
        const QFileInfo f(datei());
        ASSERT_EQ(::chmod(QFile::encodeName(f.absolutePath()).constData(), 0777), 0);
        for (const char* endung : { "", "-wal", "-shm" }) {
            if (QFile::exists(datei() + QLatin1String(endung))) {
                ASSERT_EQ(::chmod(QFile::encodeName(datei() + QLatin1String(endung)).constData(), 0666), 0);
            }
        }
    }
    // The log-in record of the next log-in number, written by the program of user "nobody".
    // Returns its exit code; `fehler` what it said.
    int anmeldenAlsNobody(QString& fehler)
    {
        qint64 nummer = 0;
        {
            db::UnitOfWork unit(db());
            nummer = db::NumberRanges::drawNext(unit, 1, shell::modLogin::kNummernkreis);
            unit.commit();
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVIK_CONNECTION"), database.connectionText());
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("setpriv"),
            { QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
                QStringLiteral("--clear-groups"), QCoreApplication::applicationDirPath() + QStringLiteral("/tabrix"),
                QStringLiteral("call"), QStringLiteral("zrp_PersonalAnmeldung"), QStringLiteral("@Mandant=1"),
                QStringLiteral("@LoginID=%1").arg(nummer), QStringLiteral("@PersonalID=2"), QStringLiteral("@Computer=TS-1"),
                QStringLiteral("@Datum=NULL"), QStringLiteral("@Uhrzeit=NULL"), QStringLiteral("@AnmeldungJN=1") });
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            fehler = QStringLiteral("tabrix did not finish");
            return -1;
        }
        fehler = QString::fromUtf8(p.readAllStandardError());
        const qint64 records = db().scalar(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE Mandant = 1 AND "
                                                          "LoginID = ? AND AnmeldungJN = 1 AND Computer = 'TS-1'"),
                                       { nummer })
                                   .toLongLong();
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && records != 1)
            fehler += QStringLiteral("; the record is missing");
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    static bool nobodyVerfuegbar()
    {
        return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
    }

private:
    mode_t m_umask;
};

// The first program logs in: no file is made beside the database for its session (earlier
// programs made a lock file there, with the umask's 0644 where nothing took care); the second
// user then logs in beside it.
TEST_F(SecondUser, LogsInBesideTheFirstAndNothingIsMadeBesideTheDatabase)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps the sessions in the server";
    teilen();
    ASSERT_FALSE(QFile::exists(sperrdatei()));
    shell::modLogin::Anmelden(db(), 1, 1, QStringLiteral("TS-1"));
    EXPECT_FALSE(QFile::exists(sperrdatei()));
    if (!nobodyVerfuegbar())
        GTEST_SKIP() << "switching to the user nobody needs root and setpriv";
    QString fehler;
    EXPECT_EQ(anmeldenAlsNobody(fehler), 0) << fehler.toStdString();
}

// A lock file an earlier program made 0644 (root's, with the usual umask) is there already: the
// second user, who may only read it, logs in all the same.
TEST_F(SecondUser, LogsInWithALockFileAnotherUserMadeReadOnlyForOthers)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps the sessions in the server";
    if (!nobodyVerfuegbar())
        GTEST_SKIP() << "switching to the user nobody needs root and setpriv";
    teilen();
    {
        QFile f(sperrdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(sperrdatei()).constData(), 0644), 0);
    QString fehler;
    EXPECT_EQ(anmeldenAlsNobody(fehler), 0) << fehler.toStdString();
    // and the first program's log-in beside it
    EXPECT_NO_THROW(shell::modLogin::Anmelden(db(), 1, 1, QStringLiteral("TS-1")));
}

} // namespace
} // namespace tarvik::test
