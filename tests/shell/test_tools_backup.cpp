#include "shell/mainwindow/UserSettings.h"
#include "shell/tools/frmDatabaseBackup.h"
#include "shell/tools/modDatenbankBrowser.h"
#include "shell/tools/modDatensicherung.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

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
// database and the time; SQLite's copy opens with the same rows, PostgreSQL's dump is read by
// pg_restore. Message 1700, then the folder and the time are stored for the user.
TEST_F(BackupTest, BackupIsWrittenAndReadable)
{
    auto w = open();
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("Last Backup: "));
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
    EXPECT_EQ(lastBackup(), QStringLiteral("17.05.2020 14:30:05"));
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("Last Backup: 17.05.2020 14:30:05"));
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
    EXPECT_EQ(m->statusLeiste()->panelText(1), QStringLiteral("Last Backup: 01.02.2020 08:00:00"));

    m->Programmstart(QStringLiteral("keySystemDatabaseBackup"), QString());
    auto* w = openWindow<frmDatabaseBackup>(*m);
    ASSERT_NE(w, nullptr);
    w->setUhr([] { return kZeit; });
    const QString ziel = QDir(folder.path()).filePath(QStringLiteral("Sicherung"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    w->txtDB(1)->setText(ziel);
    ASSERT_TRUE(w->cmdBackup_Click()) << dialogs.lastText().toStdString();
    EXPECT_EQ(m->statusLeiste()->panelText(1), QStringLiteral("Last Backup: 17.05.2020 14:30:05"));
    m->close();
}
