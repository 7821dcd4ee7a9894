// One SQLite database file, one journal, whatever name reaches it; a backup restored after a
// crash; a file that cannot be opened, named.
//
// SQLite keeps the write-ahead log and the shared memory of a database beside the name it opened
// the file by. A program that reaches the file under another name while another one works in it
// (the file renamed meanwhile, a bind mount) would keep a second log: numbers drawn twice,
// commits lost. It is refused, naming both names; a program whose file was renamed or replaced
// under it writes nothing more. After a crash the -wal beside the database holds committed work
// and belongs to that file only: copying a backup over the file alone gives it a foreign log
// ("malformed database schema"); `tabrix restore` puts the backup in place and keeps the old file
// together with its journal. Every file that cannot be opened is named with what to do.
#include "Tabrix.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"
#include "tabrix/TabrixLauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvik;
using tarvik::test::Output;
using tarvik::test::runTabrix;
using tarvik::test::TestDatabase;

namespace {

QString verbindung(const QString& datei)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + datei;
}

// A database of its own at `datei`, as the program leaves it (write-ahead log): the test
// database's schema and base rows, with client company 1.
void anlegen(TestDatabase& database, const QString& datei)
{
    {
        db::UnitOfWork unit(database.db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
        unit.commit();
    }
    database.db().run(QStringLiteral("VACUUM INTO ?"), { datei });
    db::Database::open(verbindung(datei), nullptr, 10);
}

QStringList nummern(db::Database& db)
{
    return test::rowsAsText(db, QStringLiteral("SELECT * FROM Nummernkreise ORDER BY Mandant, Schluessel"));
}

QString beschreibung(const std::function<void()>& oeffnen)
{
    try {
        oeffnen();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed) << e.description().toStdString();
        return e.description();
    }
    return {};
}

} // namespace

// mv tarvik.db umbenannt.db while a program works in it, and a second program opens
// umbenannt.db: refused, naming both names, before SQLite makes a second journal or a number
// is drawn. The first program writes nothing more through a name that no longer reaches its
// file; named so again, it works on.
TEST(DatabaseFile, ARenamedFileIsRefusedToTheSecondProgramAndTheFirstWritesNoMore)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL database has no file";
    TestDatabase database;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("tarvik.db"));
    const QString umbenannt = ordner.filePath(QStringLiteral("umbenannt.db"));
    anlegen(database, datei);
    auto erstes = db::Database::open(verbindung(datei), &database.procedures(), 10);
    const QStringList vorher = nummern(*erstes);

    ASSERT_TRUE(QFile::rename(datei, umbenannt));
    const QString zweites = beschreibung([&] { db::Database::open(verbindung(umbenannt), &database.procedures(), 10); });
    EXPECT_TRUE(zweites.contains(QStringLiteral("The database file %1 is open in another program under the name %2")
                                     .arg(QFileInfo(umbenannt).canonicalFilePath(),
                                         QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/tarvik.db"))))
        << zweites.toStdString();
    EXPECT_FALSE(QFile::exists(umbenannt + QStringLiteral("-wal"))) << "no second journal";
    EXPECT_EQ(runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_ZieheNaechsteNummer"), QStringLiteral("@Schluessel=Kund"),
                            QStringLiteral("@Mandant=1"), QStringLiteral("--connection"), verbindung(umbenannt) })
                  .code,
        1);

    // The first program: its next unit of work is refused, naming the file's former name.
    const QString erstesSchreibt = beschreibung([&] {
        db::UnitOfWork unit(*erstes);
        unit.exec(QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Zwei' WHERE Mandant = 1"));
        unit.commit();
    });
    EXPECT_TRUE(erstesSchreibt.contains(QStringLiteral("The database file %1 was renamed, moved or replaced").arg(datei)))
        << erstesSchreibt.toStdString();
    EXPECT_EQ(nummern(*erstes), vorher) << "no number drawn";

    ASSERT_TRUE(QFile::rename(umbenannt, datei));
    {
        db::UnitOfWork unit(*erstes);
        unit.exec(QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Zwei' WHERE Mandant = 1"));
        unit.commit();
    }
    EXPECT_EQ(db::values::text(erstes->scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 1"))),
        QStringLiteral("Zwei"));

    // Renamed again and closed: the first program's log goes into the file it worked in, under
    // its new name; nothing is left beside the former one.
    ASSERT_TRUE(QFile::rename(datei, umbenannt));
    erstes.reset();
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("-wal")).size(), 0);
    auto danach = db::Database::open(verbindung(umbenannt), &database.procedures(), 10);
    EXPECT_EQ(db::values::text(danach->scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 1"))),
        QStringLiteral("Zwei"));
}

// A copy moved to the database's name while a program works in it (a restore by hand with the
// programs running): the program in the replaced file writes nothing more, and a program opening
// tarvik.db now, whose journal beside the name is the first one's log of the other file, is
// refused. With the first program closed, tarvik.db opens as the copy.
TEST(DatabaseFile, AFileReplacedWhileAProgramRunsIsRefused)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL database has no file";
    TestDatabase database;
    QTemporaryDir ordner;
    const QString datei = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/tarvik.db");
    const QString kopie = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/kopie.db");
    anlegen(database, datei);
    auto erstes = db::Database::open(verbindung(datei), &database.procedures(), 10);
    {
        db::UnitOfWork unit(*erstes);
        unit.exec(QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Kopiert' WHERE Mandant = 1"));
        unit.commit();
    }
    erstes->run(QStringLiteral("VACUUM INTO ?"), { kopie });
    {
        db::UnitOfWork unit(*erstes);
        unit.exec(QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Danach' WHERE Mandant = 1"));
        unit.commit();
    }
    ASSERT_EQ(::rename(QFile::encodeName(kopie).constData(), QFile::encodeName(datei).constData()), 0);

    const QString zweites = beschreibung([&] { db::Database::open(verbindung(datei), &database.procedures(), 10); });
    EXPECT_TRUE(zweites.startsWith(QStringLiteral("The journal files %1-wal and %1-shm beside the database file %1 are in use "
                                                  "by a program that works in another file")
                                       .arg(datei)))
        << zweites.toStdString();
    const QString erstesSchreibt = beschreibung([&] {
        db::UnitOfWork unit(*erstes);
        unit.exec(QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Verloren' WHERE Mandant = 1"));
        unit.commit();
    });
    EXPECT_TRUE(erstesSchreibt.contains(QStringLiteral("was renamed, moved or replaced"))) << erstesSchreibt.toStdString();

    // Closing, the first program copies its log into the file it worked in: nothing of it is
    // left beside the name.
    erstes.reset();
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("-wal")).size(), 0);
    auto danach = db::Database::open(verbindung(datei), &database.procedures(), 10);
    EXPECT_EQ(db::values::text(danach->scalar(QStringLiteral("PRAGMA quick_check"))), QStringLiteral("ok"));
    EXPECT_EQ(db::values::text(danach->scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 1"))),
        QStringLiteral("Kopiert"));
}

// mount --bind tarvik.db gebunden.db (in a mount namespace of its own): tabrix, drawing a
// number through gebunden.db while this program works in tarvik.db, is refused naming both; with
// nobody in tarvik.db it draws through gebunden.db as through any name.
TEST(DatabaseFile, AFileReachedThroughABindMountIsRefusedWhileAnotherNameIsInUse)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL database has no file";
    TestDatabase database;
    QTemporaryDir ordner;
    const QString datei = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/tarvik.db");
    const QString gebunden = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/gebunden.db");
    anlegen(database, datei);
    QFile(gebunden).open(QIODevice::WriteOnly); // the mount point
    const auto ziehen = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVIK_CONNECTION"), verbindung(gebunden));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("unshare"),
            { QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
                QStringLiteral("-c"),
                QStringLiteral("mount --bind \"$1\" \"$2\" || exit 99; exec \"$3\" call zrp_ZieheNaechsteNummer "
                               "@Schluessel=Kund @Mandant=1"),
                QStringLiteral("sh"), datei, gebunden, QCoreApplication::applicationDirPath() + QStringLiteral("/tabrix") });
        p.waitForFinished(600000);
        return std::pair<int, QString>(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    QStringList vorher;
    {
        auto erstes = db::Database::open(verbindung(datei), &database.procedures(), 10);
        vorher = nummern(*erstes);
        const auto [code, ausgabe] = ziehen();
        if (code == 99 || code == -1 || ausgabe.contains(QStringLiteral("unshare")))
            GTEST_SKIP() << "no bind mount can be made here (unshare -m and mount --bind need root): " << ausgabe.toStdString();
        EXPECT_EQ(code, 1) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(
            QStringLiteral("Error: The database file %1 is open in another program under the name %2").arg(gebunden, datei)))
            << ausgabe.toStdString();
        EXPECT_EQ(nummern(*erstes), vorher) << "no number drawn";
        EXPECT_FALSE(QFile::exists(gebunden + QStringLiteral("-wal"))) << "no second journal";
    }
    const auto [code, ausgabe] = ziehen();
    EXPECT_EQ(code, 0) << ausgabe.toStdString();
    auto danach = db::Database::open(verbindung(datei), &database.procedures(), 10);
    EXPECT_NE(nummern(*danach), vorher) << "the number was drawn through the bind mount";
}

// A file that is no database, a folder, a file or folder the user may not write: each refusal
// names the file and says what to do, with the engine's or the system's text as the reason;
// tabrix prints the same. (Run as root, where modes do not restrict, the file or folder is made
// immutable with chattr instead.)
TEST(DatabaseFile, AFileThatCannotBeOpenedIsNamedWithWhatToDo)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL database has no file";
    TestDatabase database;
    QTemporaryDir ordner;
    const QString wurzel = QFileInfo(ordner.path()).canonicalFilePath();
    const QString datenbank = wurzel + QStringLiteral("/tarvik.db");
    anlegen(database, datenbank);
    const auto rollback = [&](const QString& datei) {
        QFile::copy(datenbank, datei);
        auto db = db::Database::open(verbindung(datei), nullptr, 10);
        db->execDirect(QStringLiteral("PRAGMA journal_mode = DELETE"));
    };
    // Takes the right to write away from a file or folder; undone when the test ends.
    QStringList geschuetzt;
    const auto schuetzen = [&](const QString& pfad) {
        const bool ok = ::geteuid() == 0
            ? QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), pfad }) == 0
            : ::chmod(QFile::encodeName(pfad).constData(), QFileInfo(pfad).isDir() ? 0555 : 0444) == 0;
        if (ok)
            geschuetzt.append(pfad);
        return ok;
    };
    struct Aufraeumen {
        QStringList& pfade;
        ~Aufraeumen()
        {
            for (const QString& p : std::as_const(pfade)) {
                if (::geteuid() == 0)
                    QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), p });
                else
                    ::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0755 : 0644);
            }
        }
    } aufraeumen { geschuetzt };

    struct Fall {
        const char* name;
        QString datei;
        std::function<bool()> vorbereiten; // false: the case cannot be made here
        QString text;
        QString grund;
    };
    const QString schreiben = QStringLiteral("cannot be written by this user. Give the user the right to read and write the "
                                             "file and its folder %1");
    const Fall faelle[] = {
        { "a folder", wurzel + QStringLiteral("/ordner.db"), [&] { return QDir(wurzel).mkdir(QStringLiteral("ordner.db")); },
            QStringLiteral("is a folder. Give the database file itself"), QStringLiteral("Is a directory") },
        { "not a database", wurzel + QStringLiteral("/text.db"),
            [&] {
                QFile f(wurzel + QStringLiteral("/text.db"));
                return f.open(QIODevice::WriteOnly) && f.write(QByteArray("Dies ist keine Datenbank.\n").repeated(100)) > 0;
            },
            QStringLiteral("is not a database"), QStringLiteral("Reason: file is not a database") },
        { "a file that does not exist", wurzel + QStringLiteral("/fehlt/tarvik.db"), [] { return true; },
            QStringLiteral("does not exist. Check the Data Source"), QString() },
        { "a database the user may not write (write-ahead log)", wurzel + QStringLiteral("/wal.db"),
            [&] {
                return QFile::copy(datenbank, wurzel + QStringLiteral("/wal.db"))
                    && schuetzen(wurzel + QStringLiteral("/wal.db"));
            },
            schreiben.arg(wurzel), QStringLiteral("Reason: attempt to write a readonly database") },
        { "a database the user may not write (rollback journal)", wurzel + QStringLiteral("/rollback.db"),
            [&] {
                rollback(wurzel + QStringLiteral("/rollback.db"));
                return schuetzen(wurzel + QStringLiteral("/rollback.db"));
            },
            schreiben.arg(wurzel), QStringLiteral("Reason: attempt to write a readonly database") },
        { "a database in a folder the user may not write", wurzel + QStringLiteral("/fest/tarvik.db"),
            [&] {
                QDir(wurzel).mkdir(QStringLiteral("fest"));
                rollback(wurzel + QStringLiteral("/fest/tarvik.db"));
                return schuetzen(wurzel + QStringLiteral("/fest"));
            },
            QStringLiteral("or its journal files beside it (%1/fest/tarvik.db-wal, %1/fest/tarvik.db-shm) cannot be "
                           "opened. Give the user the right to read and write the file and its folder %1/fest.")
                .arg(wurzel),
            QStringLiteral("Reason: unable to open database file") },
    };
    QStringList nichtGemacht;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.vorbereiten()) {
            nichtGemacht.append(QString::fromLatin1(f.name));
            continue;
        }
        const QString text = beschreibung([&] { db::Database::open(verbindung(f.datei), &database.procedures(), 10); });
        EXPECT_TRUE(text.contains(f.datei + u' ' + f.text)) << text.toStdString();
        EXPECT_TRUE(text.contains(f.grund)) << text.toStdString();
        const Output o = runTabrix({ QStringLiteral("tables"), QStringLiteral("--connection"), verbindung(f.datei) });
        EXPECT_EQ(o.code, 1);
        EXPECT_TRUE(o.err.startsWith(QStringLiteral("Error: ") + text.left(40))) << o.err.toStdString();
    }
    if (!nichtGemacht.isEmpty())
        GTEST_SKIP() << "not made here (chattr or chmod refused): " << nichtGemacht.join(QStringLiteral(", ")).toStdString();
}

// The program works in the database and is killed: committed orders are in the -wal beside it,
// one transaction was still open. The backup restored through tabrix opens cleanly with the
// backup's rows; the database as it was is kept with its journal and holds every committed row.
// Copying the backup over the file alone (the way that had been described) gave the file the
// dead program's log. While a program works in the database, the restore is refused.
TEST(DatabaseFile, ABackupRestoredAfterACrashOpensCleanly)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "a PostgreSQL backup is restored with pg_restore";
    TestDatabase database;
    QTemporaryDir ordner;
    const QString datei = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/tarvik.db");
    const QString sicherung = ordner.filePath(QStringLiteral("tarvik_2026-12-18 070000.BAK"));
    anlegen(database, datei);
    QStringList gesichert;
    {
        auto db = db::Database::open(verbindung(datei), &database.procedures(), 10);
        db->run(QStringLiteral("VACUUM INTO ?"), { sicherung });
        gesichert = test::rowsAsText(*db, QStringLiteral("SELECT * FROM Mandantenstamm ORDER BY Mandant"));
        // Refused while a program works in it; nothing moved.
        const Output o = runTabrix({ QStringLiteral("restore"), sicherung, QStringLiteral("--connection"), verbindung(datei) });
        EXPECT_EQ(o.code, 1);
        EXPECT_TRUE(o.err.contains(QStringLiteral("Die Datenbank %1 ist in Gebrauch").arg(datei))) << o.err.toStdString();
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({ QStringLiteral("tarvik.db"), QStringLiteral("tarvik.db-shm"), QStringLiteral("tarvik.db-wal"),
                QFileInfo(sicherung).fileName() }));
    }

    // The program that is killed: SQLite's own interface in a child process, so that nothing
    // of it is closed.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ::_exit(3);
        sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i) {
            const QByteArray sql = QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (%1, '%2')")
                                       .arg(100 + i)
                                       .arg(QStringLiteral("Nach der Sicherung %1").arg(i))
                                       .toUtf8();
            if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                ::_exit(4);
        }
        sqlite3_exec(h, "UPDATE Mandantenstamm SET Name1 = 'Zuletzt' WHERE Mandant = 199;", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN; DELETE FROM Mandantenstamm WHERE Mandant >= 100;", nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GT(QFileInfo(datei + QStringLiteral("-wal")).size(), 0) << "the crash left the committed rows in the -wal";

    const Output o = runTabrix({ QStringLiteral("restore"), sicherung, QStringLiteral("--connection"), verbindung(datei) });
    ASSERT_EQ(o.code, 0) << o.err.toStdString();
    const QStringList vorher = QDir(ordner.path()).entryList({ QStringLiteral("tarvik_vorher_*.db") }, QDir::Files);
    ASSERT_EQ(vorher.size(), 1);
    const QString alt = ordner.filePath(vorher.first());
    EXPECT_TRUE(o.out.contains(QStringLiteral("is kept as ") + QFileInfo(alt).absoluteFilePath())) << o.out.toStdString();
    EXPECT_TRUE(QFile::exists(alt + QStringLiteral("-wal"))) << "the journal went aside with its file";
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("-wal")));

    {
        auto db = db::Database::open(verbindung(datei), &database.procedures(), 10);
        EXPECT_EQ(db::values::text(db->scalar(QStringLiteral("PRAGMA quick_check"))), QStringLiteral("ok"));
        EXPECT_EQ(test::rowsAsText(*db, QStringLiteral("SELECT * FROM Mandantenstamm ORDER BY Mandant")), gesichert);
        db::UnitOfWork unit(*db);
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (2, 'Danach')"));
        unit.commit();
    }
    auto frueher = db::Database::open(verbindung(alt), &database.procedures(), 10);
    EXPECT_EQ(db::values::text(frueher->scalar(QStringLiteral("PRAGMA quick_check"))), QStringLiteral("ok"));
    EXPECT_EQ(
        db::values::integer(frueher->scalar(QStringLiteral("SELECT COUNT(*) FROM Mandantenstamm WHERE Mandant >= 100"))), 100)
        << "every committed row of the killed program is kept";
    EXPECT_EQ(db::values::text(frueher->scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 199"))),
        QStringLiteral("Zuletzt"));
}

// A database file was removed after a crash and its -wal left beside the name: a new database
// created under the name would take that log for its own. Refused, naming the file.
TEST(DatabaseFile, CreateRefusesTheJournalOfAFormerDatabase)
{
    QTemporaryDir ordner;
    const QString datei = QFileInfo(ordner.path()).canonicalFilePath() + QStringLiteral("/tarvik.db");
    QFile wal(datei + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write(QByteArray(4096, 'x'));
    wal.close();
    const Output o = runTabrix({ QStringLiteral("create"), QStringLiteral("--connection"), verbindung(datei) });
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.err.startsWith(QStringLiteral("Error: The file %1-wal lies beside %1").arg(datei))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("-wal")).size(), 4096);
}
