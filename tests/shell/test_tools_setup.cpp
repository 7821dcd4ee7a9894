#include "shell/tools/frmSetupINI.h"
#include "shell/tools/modEinstellungsdateien.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarvik;
using shell::frmSetupINI;
namespace ein = shell::modEinstellungsdateien;

namespace {

class SetupEditorTest : public test::ToolsTest {
protected:
    std::unique_ptr<frmSetupINI> open()
    {
        auto w = std::make_unique<frmSetupINI>(session, db(), dialogs);
        w->Aufruf();
        return w;
    }
};

} // namespace

// A file loaded and saved unchanged keeps every byte, whatever its line breaks, its end and
// its values hold; the file names are found without regard to case.
TEST_F(SetupEditorTest, UnchangedFileStaysByteIdentical)
{
    struct Case {
        const char* name;
        int option;
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "CR LF", 0, "SETUP.INI", QByteArray("[Access]\r\nTimeOut=20\r\nLanguage=DE\r\n") },
        { "LF", 0, "Setup.ini", QByteArray("[Access]\nTimeOut=20\nLanguage=DE\n") },
        { "no final line break", 1, "Connect.udl",
            QByteArray("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=SQLite;Data Source=/x.db") },
        { "'=' in values and blanks", 2, "connect.INI", QByteArray("Font= DejaVu Sans\r\nKey=a=b==c\r\n\r\n  \r\n") },
        { "Latin-1 umlauts", 0, "Setup.ini", QByteArray("Documentation=C:\\Bel\xe4ge\\\r\n") },
        { "UTF-8 with BOM", 0, "Setup.ini", QByteArray("\xEF\xBB\xBFSales=/Verk\xC3\xA4ufe/\n") },
    };
    const QString init = QDir(folder.path()).filePath(QStringLiteral("Initialisierung"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(init).removeRecursively();
        QDir().mkpath(init);
        const QString path = QDir(init).filePath(QString::fromLatin1(c.file));
        writeFile(path, c.bytes);
        auto w = open();
        w->optSetup(c.option)->setChecked(true);
        w->DateiLaden();
        EXPECT_FALSE(w->txtSetupInI()->text().isEmpty());
        EXPECT_FALSE(w->txtSetupInI()->text().contains(u'\r'));
        dialogs.answerYes(QStringLiteral("überschreiben"));
        w->cmdSpeichern_Click();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(readFile(path), c.bytes);
        // Saved again after a reload: still the same bytes, no line added.
        dialogs.answerYes();
        w->cmdSpeichern_Click();
        EXPECT_EQ(readFile(path), c.bytes);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
    }
}

// A change is written with the file's own line break; No to message 95 writes nothing.
TEST_F(SetupEditorTest, ChangedTextKeepsTheFilesLineBreaks)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Setup.ini"));
    writeFile(path, "A=1\r\nB=2\r\n");
    auto w = open();
    w->txtSetupInI()->setText(QStringLiteral("A=1\nB=3\n"));
    dialogs.answerNo();
    w->cmdSpeichern_Click();
    EXPECT_EQ(readFile(path), QByteArray("A=1\r\nB=2\r\n"));
    dialogs.answerYes();
    w->cmdSpeichern_Click();
    EXPECT_EQ(readFile(path), QByteArray("A=1\r\nB=3\r\n"));
}

// connect.udl, the database's connection, is saved readable by its owner only, whatever it
// holds (the password may come from the PostgreSQL password file instead) and whatever its mode
// was; another file only when its connection text holds a password, else it keeps its mode.
TEST_F(SetupEditorTest, TheConnectionFileAndAFileWithAPasswordAreKeptForTheirOwner)
{
    const auto otherRead = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    struct Case {
        const char* name;
        int datei; // the option of the file: 1 connect.udl, 2 Connect.ini
        const char* text;
        bool secret;
    };
    const Case cases[] = {
        { "connect.udl with a password", 1, "[oledb]\nProvider=PostgreSQL;Host=db;User ID=lager;Password=geheim\n", true },
        { "connect.udl with a quoted pwd", 1, "[oledb]\nProvider=PostgreSQL;Pwd=\"a;b\"\n", true },
        { "connect.udl without a password", 1, "[oledb]\nProvider=PostgreSQL;Host=db;User ID=lager\n", true },
        { "connect.udl of SQLite", 1, "[oledb]\nProvider=SQLite;Data Source=/x.db\n", true },
        { "Connect.ini with a password", 2, "[oledb]\nProvider=PostgreSQL;Host=db;Password=geheim\n", true },
        { "Connect.ini without a password", 2, "[oledb]\nProvider=SQLite;Data Source=/x.db\n", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(folder.path())
                                 .filePath(c.datei == 1 ? QStringLiteral("Initialisierung/connect.udl")
                                                        : QStringLiteral("Initialisierung/Connect.ini"));
        writeFile(path, "[oledb]\r\nProvider=SQLite\r\n");
        ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | otherRead));
        auto w = open();
        w->optSetup(c.datei)->setChecked(true);
        w->DateiLaden();
        w->txtSetupInI()->setText(QString::fromLatin1(c.text));
        dialogs.answerYes();
        w->cmdSpeichern_Click();
        EXPECT_TRUE(readFile(path).contains("Provider="));
        const auto mode = QFile::permissions(path);
        EXPECT_TRUE(mode & QFileDevice::ReadOwner);
        EXPECT_EQ(bool(mode & otherRead), !c.secret);
    }
}

// A missing file is reported and never created; loading it shows an empty box.
TEST_F(SetupEditorTest, MissingFileIsReportedAndNotCreated)
{
    auto w = open();
    w->optSetup(1)->setChecked(true);
    w->DateiLaden();
    EXPECT_TRUE(w->txtSetupInI()->text().isEmpty());
    w->cmdStandard_Click();
    EXPECT_TRUE(w->txtSetupInI()->text().startsWith(QStringLiteral("[oledb]\n")));
    w->cmdSpeichern_Click(); // no question may come
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("connect.udl"), Qt::CaseInsensitive));
    EXPECT_FALSE(QFileInfo::exists(ein::Pfad(session, ein::Datei::ConnectUdl)));
    EXPECT_EQ(QDir(QDir(folder.path()).filePath(QStringLiteral("Initialisierung"))).entryList(QDir::Files).size(), 0);
}

// The default Setup.ini carries the session's values, not those of the file on disk, and the
// platform's path separator; the connection default is in the program's own grammar.
TEST_F(SetupEditorTest, DefaultsFromTheSession)
{
    writeFile(QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Setup.ini")), "Language=GB\r\nFont=Arial\r\n");
    session.strSprache = QStringLiteral("RU");
    session.strFont = QStringLiteral("Liberation Serif");
    session.strFontSize = QStringLiteral("11");
    session.strCharset = QStringLiteral("204");
    session.strCountry = QStringLiteral("1049");
    auto w = open();
    w->cmdStandard_Click();
    const QStringList lines = w->txtSetupInI()->text().split(u'\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[3], QStringLiteral("Language=RU"));
    EXPECT_EQ(lines[4], QStringLiteral("Font=Liberation Serif"));
    EXPECT_EQ(lines[5], QStringLiteral("Size=11"));
    EXPECT_EQ(lines[6], QStringLiteral("Charset=204"));
    EXPECT_EQ(lines[7], QStringLiteral("Country=1049"));
    EXPECT_EQ(lines[10],
        QStringLiteral("Documentation=") + QDir::toNativeSeparators(folder.path() + QStringLiteral("/Dokumentation/")));
    EXPECT_EQ(lines[1].size() + lines[0].size(), 10 + 82);
    EXPECT_EQ(ein::StandardVerbindung(session).split(u'\n').value(2),
        QStringLiteral("Provider=SQLite;Data Source=") + QDir::toNativeSeparators(folder.path() + QStringLiteral("/tarvik.db")));
}
