#include "ChainFixture.h"
#include "core/PasswordHash.h"
#include "shell/login/modLogin.h"
#include "shell/mainwindow/UserSettings.h"
#include "shell/tools/frmDatabaseBackup.h"
#include "shell/tools/modDatenbankBrowser.h"
#include "shell/tools/modDatensicherung.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvik;
using shell::frmDatabaseBackup;
namespace sicherung = shell::modDatensicherung;

namespace {

const QDateTime kZeit(QDate(2020, 5, 17), QTime(14, 30, 5));

class BackupTest : public test::ToolsTest {
protected:
    std::unique_ptr<frmDatabaseBackup> open()
    {
        auto w = std::make_unique<frmDatabaseBackup>(session, db(), dialogs, settingsFile());
        w->setUhr([] { return kZeit; });
        w->Aufruf();
        return w;
    }

    QString settingsFile() const { return QDir(folder.path()).filePath(QStringLiteral("user.ini")); }

    QString lastBackup() const
    {
        return shell::UserSettings(settingsFile()).value(QStringLiteral("LastBackup")).value_or(QVariant()).toString();
    }
};

} // namespace

// A backup into a folder whose name has blanks and an apostrophe: the file is named after the
// database and the time, for its owner only (0600); SQLite's copy opens with the same rows, PostgreSQL's dump is read by
// pg_restore. Message 1700, then the folder and the time are stored for the user.
TEST_F(BackupTest, BackupIsWrittenAndReadable)
{
    auto w = open();
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("Letzte Sicherung: "));
    EXPECT_EQ(w->txtDB(1)->text(), QDir::toNativeSeparators(folder.path() + QStringLiteral("/Backup")));
    EXPECT_FALSE(w->txtDB(0)->isEnabled());
    EXPECT_EQ(w->chkCopyOnly()->value(), 1);
    EXPECT_FALSE(w->chkCopyOnly()->isEnabled());

    const QString ziel = QDir(folder.path()).filePath(QStringLiteral("Sicherung von O'Brien"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    w->txtDB(1)->setText(ziel);
    ASSERT_TRUE(w->cmdBackup_Click()) << dialogs.lastText().toStdString();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("wurde erstellt")));

    const QString datei = w->letzteDatei();
    EXPECT_EQ(QFileInfo(datei).fileName(), sicherung::Datenbankname(db().info()) + QStringLiteral("_2020-05-17 143005.BAK"));
    EXPECT_EQ(QFileInfo(datei).absolutePath(), QFileInfo(ziel).absoluteFilePath());
    // The whole database is in it: readable and writable for its owner only, as the key file.
    EXPECT_EQ(QFileInfo(datei).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lastBackup(), QStringLiteral("17.05.2020 14:30:05"));
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("Letzte Sicherung: 17.05.2020 14:30:05"));
    EXPECT_EQ(shell::UserSettings(settingsFile()).value(QStringLiteral("BackupDevise")).value_or(QVariant()).toString(), ziel);

    if (db().engine() == db::Engine::SQLite) {
        db::ConnectionInfo kopie;
        kopie.dataSource = datei;
        const auto copy = db::Database::open(kopie, nullptr, 0);
        for (const QString& t : shell::modDatenbankBrowser::Tabellen(db())) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + shell::modDatenbankBrowser::Bezeichner(t);
            EXPECT_EQ(copy->scalar(sql).toLongLong(), db().scalar(sql).toLongLong()) << t.toStdString();
        }
    } else {
        QProcess restore;
        restore.start(QStringLiteral("pg_restore"), { QStringLiteral("--list"), datei });
        ASSERT_TRUE(restore.waitForFinished(60000));
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
        const QString liste = QString::fromUtf8(restore.readAllStandardOutput());
        EXPECT_TRUE(liste.contains(QStringLiteral("TABLE DATA"))) << liste.left(500).toStdString();
        EXPECT_TRUE(liste.contains(QStringLiteral("mandantenstamm"), Qt::CaseInsensitive));
    }
}

// A folder that cannot be written to, or that does not exist: message 1701 with the reason,
// no file, and the stored values stay as they were.
TEST_F(BackupTest, FailureShows1701AndKeepsTheSettings)
{
    {
        shell::UserSettings s(settingsFile());
        s.setValue(QStringLiteral("LastBackup"), QStringLiteral("01.01.2020 08:00:00"));
        s.setValue(QStringLiteral("BackupDevise"), folder.path());
    }
    auto w = open();
    for (const QString& ordner : { QStringLiteral("/proc"), QDir(folder.path()).filePath(QStringLiteral("fehlt")) }) {
        SCOPED_TRACE(ordner.toStdString());
        dialogs.clear();
        w->txtDB(1)->setText(ordner);
        EXPECT_FALSE(w->cmdBackup_Click());
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QStringList teile = dialogs.lastText().split(QStringLiteral("\n\n"));
        EXPECT_TRUE(teile.value(0).contains(QStringLiteral("konnte nicht erstellt werden")));
        EXPECT_FALSE(teile.value(1).trimmed().isEmpty());
        EXPECT_EQ(lastBackup(), QStringLiteral("01.01.2020 08:00:00"));
        EXPECT_EQ(shell::UserSettings(settingsFile()).value(QStringLiteral("BackupDevise")).value_or(QVariant()).toString(),
            folder.path());
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("fehlt"))));
}

// pg_dump gets the connection through its environment: no password and no connection values
// on its command line.
TEST(BackupArguments, NoPasswordOnThePgDumpCommandLine)
{
    db::ConnectionInfo info;
    info.engine = db::Engine::PostgreSQL;
    info.host = QStringLiteral("db.example");
    info.port = 5433;
    info.database = QStringLiteral("tarvik=prod");
    info.user = QStringLiteral("tarvik");
    info.password = QStringLiteral("Geheim-Kennwort!");
    info.schema = QStringLiteral("Mandant\"1");
    const QStringList args = sicherung::PgDumpArgumente(info, QStringLiteral("/tmp/x y/tarvik_2020.BAK"));
    EXPECT_TRUE(args.contains(QStringLiteral("-Fc")));
    EXPECT_TRUE(args.contains(QStringLiteral("/tmp/x y/tarvik_2020.BAK")));
    EXPECT_TRUE(args.contains(QStringLiteral("\"Mandant\"\"1\"")));
    for (const QString& a : args) {
        EXPECT_FALSE(a.contains(info.password)) << a.toStdString();
        EXPECT_FALSE(a.contains(info.database)) << a.toStdString();
    }
    const QProcessEnvironment env = sicherung::PgDumpUmgebung(info);
    EXPECT_EQ(env.value(QStringLiteral("PGPASSWORD")), info.password);
    EXPECT_EQ(env.value(QStringLiteral("PGDATABASE")), info.database);
    EXPECT_EQ(env.value(QStringLiteral("PGPORT")), QStringLiteral("5433"));
    EXPECT_EQ(sicherung::Dateiname(QStringLiteral("/b"), QStringLiteral("VEZEV"), kZeit),
        QStringLiteral("/b/VEZEV_2020-05-17 143005.BAK"));
}

// The main window shows the last backup in the first panel of its status bar: the stored time
// when it opens, the new one as soon as a backup opened through its menu key was written.
TEST_F(BackupTest, MainWindowShowsTheLastBackup)
{
    {
        shell::UserSettings stored(settingsFile());
        stored.setValue(QStringLiteral("LastBackup"), QStringLiteral("01.02.2020 08:00:00"));
        stored.sync();
    }
    auto m = mainWindow();
    EXPECT_EQ(m->statusLeiste()->panelText(1), QStringLiteral("Letzte Sicherung: 01.02.2020 08:00:00"));

    m->Programmstart(QStringLiteral("keySystemDatabaseBackup"), QString());
    auto* w = openWindow<frmDatabaseBackup>(*m);
    ASSERT_NE(w, nullptr);
    w->setUhr([] { return kZeit; });
    const QString ziel = QDir(folder.path()).filePath(QStringLiteral("Sicherung"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    w->txtDB(1)->setText(ziel);
    ASSERT_TRUE(w->cmdBackup_Click()) << dialogs.lastText().toStdString();
    EXPECT_EQ(m->statusLeiste()->panelText(1), QStringLiteral("Letzte Sicherung: 17.05.2020 14:30:05"));
    m->close();
}

namespace {

namespace V = sales::modVerkauf;

// Every row of every table, as one digest: two databases with the same rows give the same one.
QByteArray stand(db::Database& db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& t : shell::modDatenbankBrowser::Tabellen(db)) {
        QStringList zeilen
            = test::rowsAsText(db, QStringLiteral("SELECT * FROM ") + shell::modDatenbankBrowser::Bezeichner(t), QChar(0x1F));
        zeilen.sort();
        h.addData(t.toLower().toUtf8());
        h.addData(QByteArray::number(zeilen.size()));
        for (const QString& z : std::as_const(zeilen))
            h.addData(z.toUtf8());
    }
    return h.result();
}

// The sales chain with a person who logs in, and a chain run on a connection of its own that
// records the state of the database after every step it commits.
class BackupDuringChain : public test::ChainFixture {
protected:
    BackupDuringChain()
    {
        exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName, LoginKennwort, "
                            "SperreJN) VALUES (1, 1, 1, 'Verkauf', 'verkauf', ?, 0)"),
            { PasswordHash::hash(kKennwort) });
        for (int i = 0; i < 4; ++i)
            einheit(QStringLiteral("A"), "1000");
        art = auftragsart({});
    }

    // Runs orders through packing slip, delivery note, posting and invoice, one unit of work a
    // step, until `halt` is set; the state after each step is added to `staende`.
    void kette()
    {
        const auto conn = database.openSecond();
        Session s = session;
        V::Kontext ctx { s, *conn, {} };
        const auto merken = [&] {
            const QByteArray d = stand(*conn);
            QMutexLocker lock(&mutex);
            staende.append(d);
            ++schritte;
        };
        merken();
        while (!halt) {
            sales::modAuftrag::Kopf k;
            k.mandant = 1;
            k.standortID = 1;
            k.kundenID = 100;
            k.auftragsartID = art;
            k.bestelldatum = QDate::currentDate();
            k.liefertermin = QDate::currentDate();
            sales::modAuftrag::Auftrag a;
            {
                db::UnitOfWork unit(*conn);
                a = sales::modAuftrag::KopfAnlegen(s, unit, k);
                sales::modAuftrag::Position p;
                p.artikelNr = QStringLiteral("A");
                p.menge = test::dez("3");
                p.preis = test::dez("12");
                p.preisProEinheitID = 1;
                p.preisProeinheit = Decimal(10);
                p.mengeneinheitID = 1;
                p.versandLagerID = 1;
                p.ust = test::dez("0.19");
                p.liefertermin = k.liefertermin;
                sales::modAuftrag::PositionSpeichern(s, unit, a, 1, 1, p, sales::modAuftrag::Anlagestatus(unit, k));
                unit.commit();
            }
            merken();
            const V::Ergebnis ps = V::PackscheinErstellen(ctx, 1, 100, 1, a.nummer, a.jahr);
            if (!ps.erledigt())
                throw std::runtime_error("packing slip: " + ps.fehler.toStdString());
            merken();
            const V::Ergebnis ls = V::LieferscheinErstellen(ctx, 1, 1, ps.nummer, ps.jahr, a.nummer, a.jahr, 60, false, false);
            if (!ls.erledigt())
                throw std::runtime_error("delivery note: " + ls.fehler.toStdString());
            merken();
            if (!V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, ls.nummer, ls.jahr).erledigt())
                throw std::runtime_error("posting");
            merken();
            if (!V::VKRechungErstellen(ctx, 1, 1, ls.nummer, ls.jahr, a.nummer, a.jahr, false, false, 100, 0).erledigt())
                throw std::runtime_error("invoice");
            merken();
        }
    }

    static inline const QString kKennwort = QStringLiteral("Sicher-1");
    int art = 0;
    QMutex mutex;
    QList<QByteArray> staende;
    std::atomic<int> schritte { 0 };
    std::atomic<bool> halt { false };
};

} // namespace

// A backup taken by the window while the chain runs on another connection holds the rows of
// one moment of that run (the state after one of its steps), and the program logs in to the
// restored database: SQLite's copy opens as it is, PostgreSQL's dump is restored with
// pg_restore into a database of its own.
TEST_F(BackupDuringChain, RestoresTheRowsOfItsMomentAndTheProgramLogsIn)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    session.objConnection = database.shared();
    session.strSprache = QStringLiteral("DE");
    session.strProgrammPfad = ordner.path();
    test::ScriptedDialogs dialogs;
    frmDatabaseBackup w(session, db(), dialogs, ordner.filePath(QStringLiteral("user.ini")));
    int sekunde = 0;
    w.setUhr([&] { return kZeit.addSecs(++sekunde); });
    w.Aufruf();
    w.txtDB(1)->setText(ordner.path());

    std::string fehler;
    std::thread lauf([&] {
        try {
            kette();
        } catch (const std::exception& e) {
            fehler = e.what();
        }
    });
    // Backups until one was taken while the chain went on (its steps before and after it).
    QString datei;
    for (int versuch = 0; versuch < 10 && datei.isEmpty() && fehler.empty(); ++versuch) {
        const int start = schritte + 2;
        while (schritte < start && fehler.empty())
            QThread::msleep(5);
        const int vorher = schritte;
        ASSERT_TRUE(w.cmdBackup_Click()) << dialogs.lastText().toStdString();
        if (schritte > vorher)
            datei = w.letzteDatei();
    }
    halt = true;
    lauf.join();
    ASSERT_TRUE(fehler.empty()) << fehler;
    ASSERT_FALSE(datei.isEmpty()) << "no backup overlapped a step of the chain";

    // The restored database: its rows are those after one of the chain's steps.
    std::shared_ptr<db::Database> kopie;
    QString pgName;
    db::ConnectionInfo info = db().info();
    if (db().engine() == db::Engine::SQLite) {
        db::ConnectionInfo k;
        k.dataSource = datei;
        kopie = db::Database::open(k, &database.procedures(), 0);
    } else {
        pgName = QStringLiteral("r_%1").arg(QCoreApplication::applicationPid());
        db().execDirect(QStringLiteral("CREATE DATABASE ") + pgName);
        QProcess restore;
        db::ConnectionInfo ziel = info;
        ziel.database = pgName;
        restore.setProcessEnvironment(shell::modDatensicherung::PgDumpUmgebung(ziel));
        restore.start(QStringLiteral("pg_restore"),
            { QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("--dbname"), pgName, datei });
        ASSERT_TRUE(restore.waitForFinished(300000));
        ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
        kopie = db::Database::open(ziel, &database.procedures(), 60);
    }
    const QByteArray wiederhergestellt = stand(*kopie);
    EXPECT_TRUE(staende.contains(wiederhergestellt)) << staende.size() << " states recorded";
    EXPECT_NE(wiederhergestellt, stand(db())) << "the source went on after the backup";

    // The program logs in to it.
    const std::optional<QString> name = shell::modLogin::KennwortPruefen(*kopie, 1, 1, kKennwort);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, QStringLiteral("verkauf"));
    EXPECT_GT(shell::modLogin::Anmelden(*kopie, 1, 1, QStringLiteral("PC-Test")), 0);
    kopie.reset();
    if (!pgName.isEmpty())
        db().execDirect(QStringLiteral("DROP DATABASE ") + pgName + QStringLiteral(" WITH (FORCE)"));
}
