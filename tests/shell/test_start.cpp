#include "core/Session.h"
#include "core/StartupFiles.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "shell/modStart.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::test::ScriptedDialogs;
using tarvik::test::TestDatabase;

namespace {

// The program folder of one start. The temporary directory goes with this object, so it must
// outlive the start and the checks that look at files in it.
struct Folder {
    QTemporaryDir dir;
    QString init() const { return dir.filePath(QStringLiteral("Initialisierung")); }

    // Joins the lines with CR LF and ends the last one the same way. The sub-folder is made on the
    // first write, and writing a name again replaces the file's content.
    void write(const QString& name, const QStringList& lines) const
    {
        QDir().mkpath(init());
        QFile f(QDir(init()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    // The connection text lands on the third line, below two fixed header lines. Passing another
    // `name` changes the file's name and leaves the content alike.
    void udl(const QString& connection, const QString& name = QStringLiteral("connect.udl")) const
    {
        write(name,
            { QStringLiteral("[oledb]"), QStringLiteral("; Everything after this line is an OLE DB initstring"), connection });
    }
};

// `line` counts from 1 and 0 keeps the defaults: setup(4, "Language=DE=GB") replaces lines[3]. The
// number must not exceed the count of default lines, because the list is indexed directly.
QStringList setup(int line = 0, const QString& text = {})
{
    QStringList lines = StartupFiles::defaultSetup(
        QStringLiteral("DE"), QStringLiteral("/doc/"), QStringLiteral("/ek/"), QStringLiteral("/vk/"), QStringLiteral("/lg/"));
    if (line > 0)
        lines[line - 1] = text;
    return lines;
}

// What one start leaves behind for the checks. The callbacks fill `programCalls`, `logins` and
// `mainShown` while the start runs; `result` and `shown` are set after it returns.
struct StartRun {
    StartResult result;
    Session session;
    QList<ScriptedDialogs::Shown> shown;
    QStringList programCalls;
    int logins = 0; // times the log-in was shown
    bool mainShown = false; // the main window was created
};

} // namespace

// Start-up over a table of Setup.ini / connect.udl inputs.
TEST(Start, FilesAndConnectionEdgeCases)
{
    TestDatabase database(TestDatabase::Content::Empty);
    const QString good = database.connectionText();
    // Port 1 on the local machine stands for a server that does not answer. The password is a
    // recognisable word so that the case using this text can search the boxes for it.
    const QString unreachable = QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=geheim");

    // None scripts no answer at all, for cases in which the Tabrix question is not expected; No
    // and Yes script that answer.
    enum Answer { None, No, Yes };
    // One row of the table: `prepare` fills the folder before the start, and `check` runs after
    // the expectations shared by the whole table. An empty `check` means the shared ones are
    // enough.
    struct Case {
        const char* name;
        std::function<void(const Folder&)> prepare;
        Answer tabrix;
        StartResult expected;
        std::function<void(const StartRun&, const Folder&)> check;
    };
    const Case cases[] = {
        { "everything present",
            [&](const Folder& f) {
                // The value itself holds an equals sign. Expecting "DE=GB" below pins that the
                // line is split at its first one and the rest is kept whole.
                f.write(QStringLiteral("Setup.ini"), setup(4, QStringLiteral("Language=DE=GB")));
                f.udl(good);
            },
            None, StartResult::MainWindowShown,
            [](const StartRun& r, const Folder& f) {
                EXPECT_EQ(r.session.strSprache, QStringLiteral("DE=GB"));
                EXPECT_EQ(r.session.lngCacheSize, 100);
                EXPECT_EQ(r.session.strPfadLager, QStringLiteral("/lg/"));
                // The session keeps a reference to the connection file, not the connection text
                // read from it.
                EXPECT_EQ(r.session.strConnectionString,
                    QStringLiteral("FILE NAME=") + QDir(f.init()).filePath(QStringLiteral("connect.udl")) + u';');
                // Asserted, because the next lines dereference the connection. A failed assertion
                // leaves this lambda alone, and the table goes on with its next case.
                ASSERT_TRUE(r.session.objConnection);
                EXPECT_EQ(db::commandTimeout(*r.session.objConnection), 10);
                EXPECT_EQ(db::procedureTimeout(*r.session.objConnection), 0) << "stored-procedure commands have no limit";
                EXPECT_FALSE(r.session.strVersion.isEmpty());
                EXPECT_TRUE(r.shown.isEmpty()) << "a start that works shows no box";
                EXPECT_EQ(r.logins, 1);
                EXPECT_TRUE(r.mainShown);
                // the first start makes the key of stored passwords beside the start-up files
                const QFileInfo key(QDir(f.init()).filePath(QStringLiteral("Tarvik.key")));
                // A missing file has size 0, so this also proves that the key was written.
                EXPECT_EQ(key.size(), 32);
                // Masks out the two read bits and expects neither to be set: group and others may
                // not read the key.
                EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
            } },
        { "file names in other letter case",
            [&](const Folder& f) {
                // The blank after the equals sign is deliberate: the expected font is " Arial", so
                // values are taken untrimmed.
                f.write(QStringLiteral("SETUP.INI"), setup(5, QStringLiteral("Font= Arial")));
                f.udl(good, QStringLiteral("Connect.UDL"));
            },
            None, StartResult::MainWindowShown,
            [](const StartRun& r, const Folder&) { EXPECT_EQ(r.session.strFont, QStringLiteral(" Arial")); } },
        { "Setup.ini missing", [&](const Folder& f) { f.udl(good); }, None, StartResult::FilesNotFound,
            [](const StartRun& r, const Folder& f) {
                ASSERT_EQ(r.shown.size(), 1);
                EXPECT_EQ(r.shown[0].text,
                    QStringLiteral("Database-Connection-File not found:\nPlease contact the Administrator!\n")
                        + QDir(f.init()).filePath(QStringLiteral("Setup.ini")));
                EXPECT_EQ(r.shown[0].title, QStringLiteral("ZRP Tarvik .QEL"));
            } },
        { "only connect.udl missing names Setup.ini", [&](const Folder& f) { f.write(QStringLiteral("Setup.ini"), setup()); },
            None, StartResult::FilesNotFound,
            [](const StartRun& r, const Folder& f) {
                ASSERT_EQ(r.shown.size(), 1);
                EXPECT_TRUE(r.shown[0].text.endsWith(QDir(f.init()).filePath(QStringLiteral("Setup.ini"))));
            } },
        { "Cache not a number",
            [&](const Folder& f) {
                // A word where a number belongs. The expected error number is 13, not the
                // -2147467259 of the unreachable server, so the box reports the bad value and the
                // host named in the connection text need not exist.
                f.write(QStringLiteral("Setup.ini"), setup(3, QStringLiteral("Cache=viel")));
                f.udl(QStringLiteral("Provider=PostgreSQL;Host=db;Database=tarvik;User ID=lager;Password=geheim"));
            },
            No, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder&) {
                ASSERT_EQ(r.shown.size(), 2);
                const QStringList lines = r.shown[0].text.split(u'\n');
                // The box is read by position: index 1 is the description, 2 the error number, 4
                // the connection text. The count is asserted first because a further line break
                // anywhere would shift these.
                ASSERT_EQ(lines.size(), 7);
                EXPECT_EQ(r.shown[0].title, QStringLiteral("Nubra"));
                EXPECT_EQ(lines[2], QStringLiteral("Error number: 13"));
                EXPECT_EQ(lines[4], QStringLiteral("Provider=PostgreSQL;Host=db;Database=tarvik;User ID=lager;Password=***"))
                    << "connect.udl was read: its third line, the password masked";
                EXPECT_EQ(lines[6], QStringLiteral("Connectionstring:"));
                EXPECT_EQ(r.shown[1].text, QStringLiteral("Do you want to start Tabrix?"));
                EXPECT_TRUE(r.programCalls.isEmpty());
            } },
        { "Setup.ini of 13 lines",
            [&](const Folder& f) {
                // Cuts the default lines after the thirteenth while connect.udl stays good, so the
                // short Setup.ini is the one cause of the failure.
                f.write(QStringLiteral("Setup.ini"), setup().mid(0, 13));
                f.udl(good);
            },
            No, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder&) {
                const QStringList lines = r.shown[0].text.split(u'\n');
                EXPECT_EQ(lines[2], QStringLiteral("Error number: 62"));
                EXPECT_EQ(lines[4], QString()) << "fails before connect.udl is read";
            } },
        { "connect.udl of two lines",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                // Written directly because the udl helper would add the third line, the very one
                // this case leaves out. The error number matches that of the short Setup.ini, and
                // the connection line of the box stays empty.
                f.write(
                    QStringLiteral("connect.udl"), { QStringLiteral("[oledb]"), QStringLiteral("; Everything after this line") });
            },
            No, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder&) {
                const QStringList lines = r.shown[0].text.split(u'\n');
                EXPECT_EQ(lines[2], QStringLiteral("Error number: 62"));
                EXPECT_EQ(lines[4], QString());
            } },
        { "unreachable server, Tabrix wanted",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                f.udl(unreachable);
            },
            Yes, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder& f) {
                const QString udl = QDir(f.init()).filePath(QStringLiteral("connect.udl"));
                const QStringList lines = r.shown[0].text.split(u'\n');
                // Here the box shows the file reference, whereas the bad Cache value shows the
                // masked text from the file: the line reflects how far the start had come when it
                // failed.
                EXPECT_EQ(lines[4], QStringLiteral("FILE NAME=") + udl + u';');
                EXPECT_EQ(lines[2], QStringLiteral("Error number: -2147467259"));
                // Goes through all the boxes, the error, the question and the program's output
                // alike, since a password could leak into any of them.
                for (const auto& s : r.shown)
                    EXPECT_FALSE(s.text.contains(QStringLiteral("geheim"))) << "the password is never shown";
                ASSERT_EQ(r.programCalls.size(), 1);
                // The recorded call is the program's path and its arguments joined by blanks. The
                // program is expected in the program folder itself, not in the sub-folder with the
                // start-up files.
                EXPECT_EQ(r.programCalls[0],
                    QDir(f.dir.path()).filePath(QStringLiteral("tabrix")) + QStringLiteral(" create --udl ") + udl);
                // The text returned by the launcher callback comes back to the person as the last
                // box.
                EXPECT_EQ(r.shown.last().text, QStringLiteral("tabrix says hello"));
            } },
        { "SQLite file missing",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                f.udl(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/x.db"));
            },
            No, StartResult::ConnectionFailed, [](const StartRun&, const Folder&) {} },
        { "SQLite Data Source that is a folder",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                // A directory with the name of a database file: the path exists, yet cannot be
                // opened as a database.
                QDir(f.dir.path()).mkdir(QStringLiteral("daten.db"));
                f.udl(QStringLiteral("Provider=SQLite;Data Source=") + f.dir.filePath(QStringLiteral("daten.db")));
            },
            No, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder& f) {
                const QStringList lines = r.shown[0].text.split(u'\n');
                ASSERT_EQ(lines.size(), 7);
                // The canonical path is compared because the temporary directory may be reached
                // through a symbolic link. It is empty for a path that does not exist, so the
                // folder must still be there at this point.
                EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Error description: The database file ")
                    + QFileInfo(f.dir.filePath(QStringLiteral("daten.db"))).canonicalFilePath()
                    + QStringLiteral(" is a folder. Give the database file itself")))
                    << lines[1].toStdString();
                EXPECT_EQ(lines[2], QStringLiteral("Error number: -2147467259"));
            } },
        { "SQLite file with a second name (hard link)",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                // Opening for writing creates an empty file, and the temporary object closes it
                // again at the end of the statement.
                QFile(f.dir.filePath(QStringLiteral("tarvik.db"))).open(QIODevice::WriteOnly);
                // Gives the one file a second directory entry, which raises its link count to 2,
                // the number the message below quotes. The connection then names the second entry.
                ASSERT_EQ(::link(QFile::encodeName(f.dir.filePath(QStringLiteral("tarvik.db"))).constData(),
                              QFile::encodeName(f.dir.filePath(QStringLiteral("zweit.db"))).constData()),
                    0);
                f.udl(QStringLiteral("Provider=SQLite;Data Source=") + f.dir.filePath(QStringLiteral("zweit.db")));
            },
            No, StartResult::ConnectionFailed,
            [](const StartRun& r, const Folder& f) {
                ASSERT_EQ(r.shown.size(), 2);
                const QStringList lines = r.shown[0].text.split(u'\n');
                ASSERT_EQ(lines.size(), 7);
                EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Error description: The database file ")
                    + QFileInfo(f.dir.filePath(QStringLiteral("zweit.db"))).canonicalFilePath() + QStringLiteral(" has 2 names")))
                    << lines[1].toStdString();
                EXPECT_EQ(lines[2], QStringLiteral("Error number: -2147467259"));
                // SQLite names its write-ahead log after the path the database was opened by, so a
                // log here would mean the file had been opened in that mode under its second name.
                EXPECT_FALSE(QFile::exists(f.dir.filePath(QStringLiteral("zweit.db-wal"))));
            } },
        { "unknown provider",
            [&](const Folder& f) {
                f.write(QStringLiteral("Setup.ini"), setup());
                f.udl(QStringLiteral("Driver={SQL Server Native Client 11.0};Server=SVRName;"));
            },
            No, StartResult::ConnectionFailed, [](const StartRun&, const Folder&) {} },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialogs, the run and the environment, so it is destroyed last: the
        // session in `run` lets go of its connection before the directory is removed.
        Folder folder;
        c.prepare(folder);
        ScriptedDialogs dialogs;
        if (c.tabrix == Yes)
            dialogs.answerYes(QStringLiteral("Tabrix"));
        else if (c.tabrix == No)
            dialogs.answerNo(QStringLiteral("Tabrix"));
        StartRun run;
        StartEnvironment env;
        env.programFolder = folder.dir.path();
        env.dialogs = &dialogs;
        env.procedures = &database.procedures();
        // No process is started; the call is noted and a fixed text is returned as the program's
        // output.
        env.runProgram = [&](const QString& program, const QStringList& args) {
            run.programCalls.append(program + u' ' + args.join(u' '));
            return QStringLiteral("tabrix says hello");
        };
        // A scripted log-in: the person logs in as the log-in window would let them.
        env.login = [&](Session& s) {
            ++run.logins;
            EXPECT_TRUE(s.objConnection) << "the connection is open before the log-in";
            // Fills in the person but leaves `bolLoginOK` alone, so finding it true when the main
            // window is asked for shows that the start itself sets it from the returned value.
            s.lngMandant = 1;
            s.lngPersonalID = 1;
            s.strAnwender = QStringLiteral("admin");
            return true;
        };
        env.showMainWindow = [&](Session& s) {
            run.mainShown = true;
            EXPECT_TRUE(s.bolLoginOK) << "the main window opens only after a log-in";
        };
        run.result = modStart::Main(run.session, env);
        // Copied out because the dialogs live for one pass of the loop and the case's check reads
        // `run`.
        run.shown = dialogs.shown();
        EXPECT_EQ(run.result, c.expected);
        // The flag follows from the expected result: true for the two cases that reach the main
        // window, false for missing files and failed connections, which must not get as far as the
        // log-in.
        const bool started = c.expected == StartResult::MainWindowShown;
        EXPECT_EQ(run.session.bolLoginOK, started);
        if (!started) {
            EXPECT_EQ(run.logins, 0) << "no log-in without the start-up files and the connection";
            EXPECT_FALSE(run.mainShown);
        }
        c.check(run, folder);
    }
}

// Files and connection are good throughout, so the outcome depends on the log-in alone: no
// callback, one that returns true and one that returns false.
TEST(Start, LoginDecidesBetweenMainWindowAndCancel)
{
    TestDatabase database(TestDatabase::Content::Empty);
    // Without a log-in function nobody logs in: the start ends as a cancelled log-in.
    {
        Folder folder;
        folder.write(QStringLiteral("Setup.ini"), setup());
        folder.udl(database.connectionText());
        ScriptedDialogs dialogs;
        // `login` is left unset on purpose. The main window callback is still given, so that a
        // wrongly opened window would be noticed.
        StartEnvironment env;
        env.programFolder = folder.dir.path();
        env.dialogs = &dialogs;
        bool mainShown = false;
        env.showMainWindow = [&](Session&) { mainShown = true; };
        Session session;
        EXPECT_EQ(modStart::Main(session, env), StartResult::LoginCancelled);
        EXPECT_FALSE(mainShown);
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("User cancel to start Processing..."));
    }
    for (const bool loggedIn : { true, false }) {
        Folder folder;
        folder.write(QStringLiteral("Setup.ini"), setup());
        folder.udl(database.connectionText());
        ScriptedDialogs dialogs;
        bool mainShown = false;
        StartEnvironment env;
        env.programFolder = folder.dir.path();
        env.dialogs = &dialogs;
        // Returns the answer without touching the session, so the later check of `bolLoginOK`
        // depends on this return value and not on any field set here.
        env.login = [&](Session& s) {
            EXPECT_TRUE(s.objConnection) << "the connection is open before the log-in";
            return loggedIn;
        };
        env.showMainWindow = [&](Session&) { mainShown = true; };
        Session session;
        const StartResult r = modStart::Main(session, env);
        EXPECT_EQ(r, loggedIn ? StartResult::MainWindowShown : StartResult::LoginCancelled);
        EXPECT_EQ(mainShown, loggedIn);
        EXPECT_EQ(session.bolLoginOK, loggedIn);
        if (!loggedIn) {
            // Exactly one box is allowed: cancelling gives the warning and no connection error or
            // Tabrix question beside it. The assertion also guards the indexing that follows.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("User cancel to start Processing..."));
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Warning);
        }
    }
}
