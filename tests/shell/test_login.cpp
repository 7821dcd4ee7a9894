#include "db/NumberRanges.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "sales/Verkaufsstatus.h"
#include "sales/auftrag/modAuftrag.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modAPI.h"
#include "services/modLogbuch.h"
#include "shell/login/LoginPresets.h"
#include "shell/login/frmLogin.h"
#include "shell/login/modLogin.h"
#include "support/OwnConnections.h"
#include "test_login_fixture.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <limits>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::shell::login::CommandLine;
using tarvik::shell::login::LoginIni;

namespace {

QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

// The eight fields of a start from a remote desktop session, and what cannot be read.
TEST(LoginPresets, CommandLineFields)
{
    struct Case {
        const char* text;
        int failure;
        std::optional<qint32> mandant, standort, personalId, spracheId;
        std::optional<QString> anwender, sprache, computer;
    };
    const Case cases[] = {
        { "1;2;3;emuster;;2;GB;RDP-PC", 0, 1, 2, 3, 2, QStringLiteral("emuster"), QStringLiteral("GB"),
            QStringLiteral("RDP-PC") },
        // further fields are ignored; the password field is never taken
        { "1;2;3;emuster;Geheim;2;GB;RDP-PC;x;y", 0, 1, 2, 3, 2, QStringLiteral("emuster"), QStringLiteral("GB"),
            QStringLiteral("RDP-PC") },
        // seven fields: the computer is missing
        { "1;2;3;emuster;;2;GB", CommandLine::SubscriptOutOfRange, 1, 2, 3, 2, QStringLiteral("emuster"), QStringLiteral("GB"),
            {} },
        // a client id beyond the 16-bit range cannot be read; the rest still is
        { "32768;2;3;u;;2;GB;PC", CommandLine::Overflow, {}, 2, 3, 2, QStringLiteral("u"), QStringLiteral("GB"),
            QStringLiteral("PC") },
        { "-32768;32767;0;u;;0;DE;PC", 0, -32768, 32767, 0, 0, QStringLiteral("u"), QStringLiteral("DE"), QStringLiteral("PC") },
        { "eins;2;3;u;;2;GB;PC", CommandLine::TypeMismatch, {}, 2, 3, 2, QStringLiteral("u"), QStringLiteral("GB"),
            QStringLiteral("PC") },
        { "1", CommandLine::SubscriptOutOfRange, 1, {}, {}, {}, {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLine cl = CommandLine::parse(QString::fromUtf8(c.text));
        EXPECT_TRUE(cl.given);
        EXPECT_EQ(cl.failureNumber, c.failure);
        EXPECT_EQ(cl.complete(), c.failure == 0);
        EXPECT_EQ(cl.mandant, c.mandant);
        EXPECT_EQ(cl.standort, c.standort);
        EXPECT_EQ(cl.personalId, c.personalId);
        EXPECT_EQ(cl.spracheId, c.spracheId);
        EXPECT_EQ(cl.anwender, c.anwender);
        EXPECT_EQ(cl.sprache, c.sprache);
        EXPECT_EQ(cl.computer, c.computer);
    }
    EXPECT_FALSE(CommandLine::parse(QString()).given);
    EXPECT_FALSE(CommandLine::parse(QStringLiteral("  ")).given);
}

// Login.ini keeps the choices and never a password, also when an older file held one.
TEST(LoginPresets, LoginIniKeepsChoicesWithoutPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Login.ini"));
    writeFile(path,
        QStringLiteral("ClientID=7\r\nLocationID=3\r\nPersonalID=12\r\nLanguageID=2\r\nPassword =alt=geheim\r\n"
                       "Save=True\r\n"));
    const std::optional<LoginIni> old = LoginIni::read(path);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->mandant, 7);
    EXPECT_EQ(old->standort, 3);
    EXPECT_EQ(old->personalId, 12);
    EXPECT_EQ(old->spracheId, 2);
    EXPECT_TRUE(old->save);

    ASSERT_TRUE(old->write(path));
    const QString written = readFile(path);
    EXPECT_EQ(written, QStringLiteral("ClientID=7\nLocationID=3\nPersonalID=12\nLanguageID=2\nPassword =\nSave=True\n"));
    EXPECT_FALSE(written.contains(QStringLiteral("geheim")));

    // Values that cannot be read count as 0 and false; a short file as far as it goes.
    const LoginIni odd
        = LoginIni::parse({ QStringLiteral("ClientID=x"), QStringLiteral("LocationID= 4"), QStringLiteral("no equals sign") });
    EXPECT_EQ(odd.mandant, 0);
    EXPECT_EQ(odd.standort, 4);
    EXPECT_EQ(odd.personalId, 0);
    EXPECT_FALSE(odd.save);
    for (const auto& [text, expected] : { std::pair { "Save=false", false }, { "Save=TRUE", true }, { "Save=-1", true },
             { "Save=0", false }, { "Save=ja", false } }) {
        const QStringList lines = { QString(), QString(), QString(), QString(), QString(), QString::fromUtf8(text) };
        EXPECT_EQ(LoginIni::parse(lines).save, expected) << text;
    }
    EXPECT_FALSE(LoginIni::read(dir.filePath(QStringLiteral("missing.ini"))));
}

namespace {

class LoginTest : public test::ShellDbTest {
protected:
    static inline const QString kComputer = QStringLiteral("Rechner-7");

    std::unique_ptr<frmLogin> open(const QString& commandLine = {}, const QString& envPassword = {})
    {
        LoginStart start { folder.path(), commandLine, kComputer, envPassword };
        auto w = std::make_unique<frmLogin>(session, db(), dialogs, start);
        w->Vorbereiten();
        w->show();
        return w;
    }

    // Types into a lookup combo as a person would; auto-completion chooses the row.
    static void type(ui::LookupCombo* box, const QString& text)
    {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    static void typePassword(frmLogin& w, const QString& text) { QTest::keyClicks(w.txtPassword()->lineEdit(), text); }
    static void clickOK(frmLogin& w) { QTest::mouseClick(w.cmdOK(), Qt::LeftButton); }
    // A click on the check box's square (the box itself may be wider than its text).
    static void clickCheckBox(frmLogin& w)
    {
        QTest::mouseClick(w.chkKennwort(), Qt::LeftButton, {}, QPoint(6, w.chkKennwort()->height() / 2));
    }

    static QString labelText(const frmLogin& w, const QString& name)
    {
        const auto* label = ui::findControl<QLabel>(&w, name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    qint64 loginRecords() { return countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung")); }

    QString message(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
};

} // namespace

// A first start (no command line, no Login.ini): no box, empty presets; the person chooses site,
// person and language, types the password and is logged in.
TEST_F(LoginTest, FirstStartLogsInWithTheRightPassword)
{
    auto w = open();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a first start shows no box";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Anmeldung")) << "a German session's caption is German too";
    EXPECT_EQ(w->cmbMandanten()->value(), QStringLiteral("1")) << "the first client is chosen";
    EXPECT_FALSE(w->cmbStandorte()->hasValue());
    EXPECT_EQ(w->txtComputer()->text(), kComputer);
    EXPECT_FALSE(w->txtComputer()->isEnabled()) << "the computer's name is the system's";
    EXPECT_EQ(w->cmbSprache()->currentCell(3), QStringLiteral("DE")) << "the start language is preselected";
    // A German session reads the window's German translation rows; the remembered log-in in
    // English below keeps the design texts.
    EXPECT_EQ(labelText(*w, QStringLiteral("lblMandant")), QStringLiteral("Mandant:"));
    EXPECT_EQ(labelText(*w, QStringLiteral("lblPassword")), QStringLiteral("Kennwort:"));
    EXPECT_EQ(w->chkKennwort()->text(), QStringLiteral("Kennwort speichern"));

    type(w->cmbStandorte(), QStringLiteral("Lager B"));
    ASSERT_EQ(w->cmbStandorte()->value(), QStringLiteral("2"));
    ASSERT_GT(w->cmbPersonalMenue()->rowCount(), 0) << "choosing the site lists the client's persons";
    type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
    ASSERT_EQ(w->cmbPersonalMenue()->value(), QStringLiteral("2"));
    EXPECT_TRUE(w->cmbPersonalMenue()->cell(0, 4).isEmpty() && w->cmbPersonalMenue()->cell(1, 4).isEmpty())
        << "no password (nor hash) travels into the person list";
    type(w->cmbSprache(), QStringLiteral("Eng"));
    ASSERT_EQ(w->cmbSprache()->currentCell(3), QStringLiteral("GB"));
    clickCheckBox(*w);
    typePassword(*w, kMusterPassword);
    clickOK(*w);

    EXPECT_TRUE(w->bolLoginOK());
    EXPECT_TRUE(session.bolLoginOK);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(session.lngMandant, 1);
    EXPECT_EQ(session.lngStandort, 2);
    EXPECT_EQ(session.lngPersonalID, 2);
    EXPECT_EQ(session.strAnwender, QStringLiteral("emuster"));
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(session.strComputer, kComputer);
    EXPECT_EQ(session.lngLoginNr, 1);
    EXPECT_TRUE(w->txtPassword()->text().isEmpty()) << "the password is not kept";
    // The log-in keeps what the program lock opens with: the session's own name and password.
    EXPECT_TRUE(session.anmeldungPruefen(QStringLiteral("emuster"), kMusterPassword));
    EXPECT_FALSE(session.anmeldungPruefen(QStringLiteral("emuster"), kAdminPassword));

    const db::RowSet rows = db().query(QStringLiteral("SELECT * FROM PersonalAnmeldung"));
    ASSERT_EQ(rows.size(), 1);
    const db::Row row = rows.first();
    EXPECT_EQ(row.integer(QStringLiteral("Mandant")), 1);
    EXPECT_EQ(row.integer(QStringLiteral("LoginID")), 1);
    EXPECT_EQ(row.integer(QStringLiteral("PersonalID")), 2);
    EXPECT_TRUE(row.boolean(QStringLiteral("AnmeldungJN")));
    EXPECT_EQ(row.text(QStringLiteral("Computer")), kComputer);
    EXPECT_EQ(row.date(QStringLiteral("Datum")).date(), QDate::currentDate());
    EXPECT_EQ(row.date(QStringLiteral("Datum")).time(), QTime(0, 0));
    EXPECT_LE(qAbs(row.date(QStringLiteral("Uhrzeit")).secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("log")), 1);

    const QString ini = readFile(initFile(QStringLiteral("Login.ini")));
    EXPECT_EQ(ini, QStringLiteral("ClientID=1\nLocationID=2\nPersonalID=2\nLanguageID=2\nPassword =\nSave=True\n"));
    EXPECT_FALSE(ini.contains(kMusterPassword));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The next log-in takes the next number.
    auto again = open();
    typePassword(*again, kMusterPassword);
    clickOK(*again);
    EXPECT_TRUE(again->bolLoginOK());
    EXPECT_EQ(session.lngLoginNr, 2);
}

// A refused log-in shows message 1500, sets nothing and writes nothing; the window stays.
TEST_F(LoginTest, RefusedLoginsWriteNothing)
{
    struct Case {
        const char* name;
        const char* person; // typed into the person box
        QString password;
    };
    const Case cases[] = {
        { "wrong password", "Erika", QStringLiteral("Geheim-9") },
        { "password in other letter case", "Erika", QStringLiteral("geheim-2") },
        { "locked person", "Max", QStringLiteral("Geheim-3") },
        { "unknown log-in name", "niemand", kMusterPassword },
        { "another person's password", "System", kMusterPassword },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        auto w = open();
        type(w->cmbStandorte(), QStringLiteral("Zentral"));
        type(w->cmbPersonalMenue(), QString::fromUtf8(c.person));
        typePassword(*w, c.password);
        clickOK(*w);

        EXPECT_FALSE(w->bolLoginOK());
        EXPECT_TRUE(w->isVisible()) << "the person may try again";
        EXPECT_TRUE(w->txtPassword()->text().isEmpty());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, message(1500));
        EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ZRP Tarvik .QEL"));
        EXPECT_EQ(session.lngPersonalID, 0);
        EXPECT_TRUE(session.strAnwender.isEmpty());
        EXPECT_FALSE(session.bolLoginOK);
        EXPECT_EQ(loginRecords(), 0);
        EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("Log")), 0);
        EXPECT_FALSE(QFile::exists(initFile(QStringLiteral("Login.ini"))));
    }
}

// Client, site, person, language, password and computer are mandatory: an empty one turns
// yellow, message 11 is shown and nothing happens.
TEST_F(LoginTest, MandatoryBoxesStopTheLogin)
{
    struct Case {
        const char* name;
        bool site;
        QString language; // typed over the language box; empty: left as preset
        bool password;
        QString emptyBox;
    };
    const Case cases[] = {
        { "no site", false, {}, true, QStringLiteral("cmbStandorte") },
        { "a language that is neither a row nor a code", true, QStringLiteral("Klingonisch"), true,
            QStringLiteral("cmbSprache") },
        { "no password", true, {}, false, QStringLiteral("txtPassword") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        auto w = open();
        if (c.site) {
            type(w->cmbStandorte(), QStringLiteral("Zentral"));
            type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
        }
        if (!c.language.isEmpty())
            type(w->cmbSprache(), c.language);
        if (c.password)
            typePassword(*w, kMusterPassword);
        clickOK(*w);

        EXPECT_FALSE(w->bolLoginOK());
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, message(11));
        auto* empty = qobject_cast<ui::TextBase*>(ui::findControl(w.get(), c.emptyBox));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->backColor(), ui::mandatoryYellow());
        EXPECT_EQ(loginRecords(), 0);
        EXPECT_EQ(session.lngPersonalID, 0);
    }
}

// A start with a command line presets client, site, person, language and computer, fixes client,
// site and computer, and takes the password from TARVIK_PASSWORD, never from the command line.
TEST_F(LoginTest, CommandLinePresets)
{
    writeFile(initFile(QStringLiteral("Login.ini")),
        QStringLiteral("ClientID=2\nLocationID=1\nPersonalID=1\nLanguageID=1\nPassword =\nSave=False\n"));

    struct Case {
        const char* name;
        QString commandLine;
        QString envPassword;
        int failure; // the error number in the preset box, 0 for none
        QString client, site, person;
        bool logsIn;
    };
    const Case cases[] = {
        { "all eight fields, password from the environment", QStringLiteral("1;2;2;emuster;;2;GB;RDP-PC"), kMusterPassword, 0,
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), true },
        { "a password on the command line is not taken", QStringLiteral("1;2;2;emuster;Geheim-2;2;GB;RDP-PC"), {}, 0,
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), false },
        { "seven fields", QStringLiteral("1;2;2;emuster;;2;GB"), kMusterPassword, CommandLine::SubscriptOutOfRange,
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), true },
        { "client beyond the 16-bit range", QStringLiteral("70000;1;2;emuster;;2;GB;RDP-PC"), kMusterPassword,
            CommandLine::Overflow, QString(), QString(), QString(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        session = Session();
        session.objConnection = database.shared();
        session.strSprache = QStringLiteral("DE");
        session.strSetupPfad = initFile(QStringLiteral("Setup.ini"));
        auto w = open(c.commandLine, c.envPassword);

        EXPECT_TRUE(w->isRemoteStart());
        if (c.failure == 0) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1);
            const QStringList lines = dialogs.shown()[0].text.split(u'\n');
            ASSERT_EQ(lines.size(), 6);
            EXPECT_EQ(lines[0], QStringLiteral("Minimum one of information to connect the database failed!"));
            EXPECT_EQ(lines[2], QStringLiteral("Error in File: ") + initFile(QStringLiteral("Setup.ini")));
            EXPECT_EQ(lines[4], QStringLiteral("Error number: ") + QString::number(c.failure));
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        }
        EXPECT_EQ(w->cmbMandanten()->value(), c.client) << "the command line wins over Login.ini";
        EXPECT_EQ(w->cmbStandorte()->value(), c.site);
        EXPECT_EQ(w->cmbPersonalMenue()->value(), c.person);
        EXPECT_FALSE(w->cmbMandanten()->isEnabled());
        EXPECT_FALSE(w->cmbStandorte()->isEnabled());
        EXPECT_FALSE(w->txtComputer()->isEnabled());
        EXPECT_EQ(labelText(*w, QStringLiteral("lblPersonal")), QStringLiteral("RDP-Personal:"));
        EXPECT_EQ(labelText(*w, QStringLiteral("lblComputer")), QStringLiteral("RDP-Computer:"));
        EXPECT_EQ(labelText(*w, QStringLiteral("lblMandant")), QStringLiteral("Client:"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Login")) << "the English session keeps the English caption";
        EXPECT_EQ(w->chkKennwort()->value(), 1);
        EXPECT_EQ(w->txtPassword()->text(), c.envPassword);
        if (c.failure == 0) {
            EXPECT_EQ(w->txtComputer()->text(), QStringLiteral("RDP-PC"));
        }

        dialogs.clear();
        clickOK(*w);
        EXPECT_EQ(w->bolLoginOK(), c.logsIn);
        if (c.logsIn) {
            EXPECT_EQ(session.strAnwender, QStringLiteral("emuster"));
            EXPECT_EQ(session.strRemoteAnwender, QStringLiteral("emuster"));
            EXPECT_EQ(session.strRemoteComputer, c.failure == 0 ? QStringLiteral("RDP-PC") : QString());
            // the command line's computer where it names one, else the system's
            const QString computer = c.failure == 0 ? QStringLiteral("RDP-PC") : kComputer;
            EXPECT_EQ(session.strComputer, computer);
            EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
            EXPECT_EQ(
                db().scalar(QStringLiteral("SELECT Computer FROM PersonalAnmeldung WHERE LoginID = ?"), { session.lngLoginNr })
                    .toString(),
                computer);
        } else {
            EXPECT_FALSE(dialogs.shown().isEmpty()) << "the log-in said why";
        }
    }
}

// The remembered log-in presets client, site, person and language; a password that an older
// Login.ini still holds is neither shown nor kept, and is gone after the next log-in.
TEST_F(LoginTest, RememberedLoginPresetsTheWindow)
{
    writeFile(initFile(QStringLiteral("LOGIN.INI")),
        QStringLiteral("ClientID=1\r\nLocationID=2\r\nPersonalID=2\r\nLanguageID=2\r\nPassword =Geheim-2\r\nSave=True\r\n"));
    auto w = open();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w->isRemoteStart());
    EXPECT_EQ(w->cmbMandanten()->value(), QStringLiteral("1"));
    EXPECT_EQ(w->cmbStandorte()->value(), QStringLiteral("2"));
    EXPECT_EQ(w->cmbPersonalMenue()->value(), QStringLiteral("2"));
    EXPECT_EQ(w->cmbSprache()->value(), QStringLiteral("2"));
    EXPECT_EQ(session.strSprache, QStringLiteral("GB")) << "the remembered language becomes the current one";
    EXPECT_TRUE(w->txtPassword()->text().isEmpty());
    EXPECT_EQ(w->chkKennwort()->value(), 1);
    EXPECT_TRUE(w->cmbMandanten()->isEnabled());
    EXPECT_EQ(labelText(*w, QStringLiteral("lblPersonal")), QStringLiteral("Personal:"));

    // "Save" follows the check box.
    clickCheckBox(*w);
    typePassword(*w, kMusterPassword);
    clickOK(*w);
    ASSERT_TRUE(w->bolLoginOK());
    EXPECT_EQ(w->loginIniPath(), initFile(QStringLiteral("LOGIN.INI"))) << "the file is found without regard to case";
    EXPECT_EQ(readFile(initFile(QStringLiteral("LOGIN.INI"))),
        QStringLiteral("ClientID=1\nLocationID=2\nPersonalID=2\nLanguageID=2\nPassword =\nSave=False\n"));
}

// Choosing a client refills sites, languages and persons with that client's rows only; without a
// client the person box is disabled.
TEST_F(LoginTest, ClientChangeRefillsTheBoxes)
{
    auto w = open();
    type(w->cmbStandorte(), QStringLiteral("Zentral"));
    ASSERT_GT(w->cmbPersonalMenue()->rowCount(), 0);

    type(w->cmbMandanten(), QStringLiteral("Zweite"));
    ASSERT_EQ(w->cmbMandanten()->value(), QStringLiteral("2"));
    ASSERT_EQ(w->cmbStandorte()->rowCount(), 1);
    EXPECT_EQ(w->cmbStandorte()->cell(0, 2), QStringLiteral("Werk Süd"));
    ASSERT_EQ(w->cmbSprache()->rowCount(), 1) << "the languages are replaced, not added";
    EXPECT_EQ(w->cmbSprache()->cell(0, 3), QStringLiteral("GB"));
    EXPECT_EQ(w->cmbPersonalMenue()->rowCount(), 0) << "no persons of the other client are left";
    EXPECT_TRUE(w->cmbPersonalMenue()->isEnabled());

    type(w->cmbStandorte(), QStringLiteral("Werk"));
    ASSERT_EQ(w->cmbPersonalMenue()->rowCount(), 1);
    EXPECT_EQ(w->cmbPersonalMenue()->cell(0, 3), QStringLiteral("zweiter"));

    w->cmbMandanten()->setListIndex(-1);
    EXPECT_FALSE(w->cmbPersonalMenue()->isEnabled());

    // The log-in name typed into the person box finds the person as well.
    w->cmbMandanten()->setValue(2);
    type(w->cmbStandorte(), QStringLiteral("Werk"));
    w->cmbPersonalMenue()->setText(QStringLiteral("zweiter"));
    typePassword(*w, QStringLiteral("Geheim-4"));
    clickOK(*w);
    ASSERT_TRUE(w->bolLoginOK());
    EXPECT_EQ(session.lngMandant, 2);
    EXPECT_EQ(session.lngPersonalID, 1);
    EXPECT_EQ(session.strAnwender, QStringLiteral("zweiter"));
    EXPECT_EQ(session.lngLoginNr, 1) << "each client has its own log-in numbers";
}

// Each drop-down opens under its box as wide as the box, its columns reaching across it: the
// header and the chosen row end where the list ends, not short of it.
TEST_F(LoginTest, DropDownListsAreAsWideAsTheirBoxes)
{
    auto w = open();
    type(w->cmbStandorte(), QStringLiteral("Zentral")); // the persons of the site
    for (ui::LookupCombo* box : { w->cmbMandanten(), w->cmbStandorte(), w->cmbPersonalMenue(), w->cmbSprache() }) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_GT(box->rowCount(), 0);
        QTest::mouseClick(box->dropButton(), Qt::LeftButton);
        QTreeWidget* liste = box->popupList();
        ASSERT_TRUE(liste->isVisible());
        EXPECT_GE(liste->width(), box->width());
        int spalten = 0;
        for (int c = 0; c < liste->columnCount(); ++c)
            if (!liste->isColumnHidden(c))
                spalten += liste->columnWidth(c);
        EXPECT_GE(spalten, liste->viewport()->width()) << "the columns end short of the list";
        box->hidePopup();
    }
}

// Cancel and closing the window leave bolLoginOK false and write nothing.
TEST_F(LoginTest, CancelAndCloseLogNobodyIn)
{
    for (const bool viaButton : { true, false }) {
        SCOPED_TRACE(viaButton ? "Cancel" : "close");
        auto w = open();
        type(w->cmbStandorte(), QStringLiteral("Zentral"));
        type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
        typePassword(*w, kMusterPassword);
        if (viaButton)
            QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
        else
            w->close();
        EXPECT_FALSE(w->bolLoginOK());
        EXPECT_FALSE(session.bolLoginOK);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->txtPassword()->text().isEmpty());
        EXPECT_EQ(w->result(), QDialog::Rejected);
    }
    EXPECT_EQ(loginRecords(), 0);
    EXPECT_FALSE(QFile::exists(initFile(QStringLiteral("Login.ini"))));
}

// Workstations logging in at the same moment never share a log-in number; the log-out record
// joins its log-in record under the same number.
TEST_F(LoginTest, ConcurrentLoginsGetDistinctNumbers)
{
    constexpr int kThreads = 4;
    constexpr int kLogins = 15;
    const QString text = database.connectionText();
    const db::ProcedureRegistry* registry = &database.procedures();
    QList<QList<qint32>> drawn(kThreads);
    const QList<QString> errors = test::runOnOwnConnections(text, registry, kThreads, [&](db::Database& conn, int t) {
        for (int i = 0; i < kLogins; ++i)
            drawn[t].append(modLogin::Anmelden(conn, 1, 1 + (i % 2), QStringLiteral("PC%1").arg(t)));
    });
    QSet<qint32> all;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(errors[t].isEmpty()) << errors[t].toStdString();
        for (qint32 n : drawn[t])
            all.insert(n);
    }
    EXPECT_EQ(all.size(), kThreads * kLogins);
    EXPECT_EQ(loginRecords(), kThreads * kLogins);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("Log")), kThreads * kLogins);

    // Their programs have gone: no other program writes the log-out of one of them.
    session.lngMandant = 1;
    session.lngPersonalID = 2;
    session.lngLoginNr = *all.cbegin();
    EXPECT_THROW(modLogin::PersonalAnmeldung(session, db(), false), db::Refusal);
    EXPECT_EQ(loginRecords(), kThreads * kLogins);
    // The log-out of a session, by the program that holds it.
    session.lngLoginNr = modLogin::Anmelden(db(), 1, 2, kComputer);
    EXPECT_FALSE(all.contains(session.lngLoginNr));
    modLogin::PersonalAnmeldung(session, db(), false);
    const db::RowSet out = db().query(
        QStringLiteral("SELECT * FROM PersonalAnmeldung WHERE LoginID = ? AND AnmeldungJN = 0"), { session.lngLoginNr });
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().text(QStringLiteral("Computer")), services::modUserComputerErmitteln::ComputerErmitteln());
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE LoginID = ?"), { session.lngLoginNr }), 2);
    // A second log-out of the session is refused with its own message, not the database's.
    try {
        modLogin::PersonalAnmeldung(session, db(), false);
        ADD_FAILURE() << "a second log-out was written";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.meldung(), 1479);
    }
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE LoginID = ?"), { session.lngLoginNr }), 2);
}

// A log-in record that cannot be written gives its number back and logs nobody in.
TEST_F(LoginTest, FailedRecordGivesTheNumberBack)
{
    // A record of number 1 is there already (a log-in of another installation): the insert is
    // refused, and the number drawn with it is rolled back.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO PersonalAnmeldung (Mandant, LoginID, AnmeldungJN, PersonalID, Computer, Datum, "
                                 "Uhrzeit) VALUES (1, 1, 1, 1, ?, ?, ?)"),
            { kComputer, QDateTime::currentDateTime(), QDateTime::currentDateTime() });
        unit.commit();
    }
    EXPECT_THROW(modLogin::Anmelden(db(), 1, 2, kComputer), db::Refusal);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("Log")), 0);
    EXPECT_EQ(loginRecords(), 1);
    EXPECT_FALSE(db::sessionHeldHere(db(), 1, 1)) << "the session of the number given back is let go";

    auto w = open();
    type(w->cmbStandorte(), QStringLiteral("Zentral"));
    type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
    typePassword(*w, kMusterPassword);
    dialogs.clear();
    clickOK(*w);
    EXPECT_FALSE(w->bolLoginOK());
    EXPECT_EQ(session.lngPersonalID, 0);
    EXPECT_FALSE(dialogs.shown().isEmpty()) << "the failure is reported";
    EXPECT_FALSE(QFile::exists(initFile(QStringLiteral("Login.ini"))));
}

// The log-in range set one before its last number (which its procedure accepts), or to its last
// number by hand: the next log-in takes the last number, and every later one a number no log-in
// has been recorded under, through the window as a person logs in, with no box shown. Nobody is
// locked out, and no number is given twice.
TEST_F(LoginTest, ALogInGoesOnWhateverTheLogInRangeWasSetTo)
{
    constexpr qint64 kLetzte = std::numeric_limits<qint32>::max();
    db().call(QStringLiteral("zrp_SchreibeNaechsteNummer"),
        { { QStringLiteral("@Schluessel"), QStringLiteral("Log") }, { QStringLiteral("@WertNeu"), kLetzte - 1 },
            { QStringLiteral("@Mandant"), 1 } });
    const auto anmelden = [&] {
        auto w = open();
        type(w->cmbStandorte(), QStringLiteral("Zentral"));
        type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
        typePassword(*w, kMusterPassword);
        dialogs.clear();
        clickOK(*w);
        EXPECT_TRUE(w->bolLoginOK());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << (dialogs.shown().isEmpty() ? "" : dialogs.shown().first().text.toStdString());
        return session.lngLoginNr;
    };
    EXPECT_EQ(anmelden(), kLetzte) << "the range's last number";
    EXPECT_EQ(anmelden(), 1) << "the lowest number no log-in has used";
    EXPECT_EQ(anmelden(), 2);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("Log")), kLetzte);
    // Setting the range back is still refused; the log-ins go on without it.
    EXPECT_THROW(db().call(QStringLiteral("zrp_SchreibeNaechsteNummer"),
                     { { QStringLiteral("@Schluessel"), QStringLiteral("Log") }, { QStringLiteral("@WertNeu"), 5 },
                         { QStringLiteral("@Mandant"), 1 } }),
        db::Refusal);
    // A gap between recorded numbers is taken before the numbers above them.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO PersonalAnmeldung (Mandant, LoginID, AnmeldungJN, PersonalID, Computer, Datum, "
                                 "Uhrzeit) VALUES (1, 4, 1, 1, ?, ?, ?)"),
            { kComputer, QDateTime::currentDateTime(), QDateTime::currentDateTime() });
        unit.commit();
    }
    EXPECT_EQ(anmelden(), 3);
    EXPECT_EQ(anmelden(), 5);
    // Client company 2's range at its last number, set by hand: its first log-in goes on too.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (2, 'log', ?)"), { kLetzte });
        unit.commit();
    }
    EXPECT_EQ(modLogin::Anmelden(db(), 2, 1, kComputer), 1);
    // Client company 2's range set below 0 by hand: the log-ins go on as at its end, and the range
    // stays as it was set.
    const auto vonHand = [&](qint64 wert) {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE Nummernkreise SET WertVon = ? WHERE Mandant = 2 AND Schluessel = 'log'"), { wert });
        unit.commit();
    };
    vonHand(-5);
    EXPECT_EQ(modLogin::Anmelden(db(), 2, 1, kComputer), 2);
    vonHand(-1);
    EXPECT_EQ(modLogin::Anmelden(db(), 2, 1, kComputer), 3);
    EXPECT_EQ(db::NumberRanges::show(db(), 2, QStringLiteral("Log")), -1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE Mandant = 1")), 6);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(DISTINCT LoginID) FROM PersonalAnmeldung WHERE Mandant = 1")), 6);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE Mandant = 2")), 3);
}

// A Login.ini that cannot be written does not stop the log-in; the person is told in the chosen
// language which file it is.
TEST_F(LoginTest, UnwritableLoginIniIsReportedInTheChosenLanguage)
{
    ASSERT_TRUE(QDir().mkpath(initFile(QStringLiteral("Login.ini")))); // a folder where the file would go
    for (const auto& [sprache, anfang] :
        { std::pair { "Deutsch", "Die Anmeldung konnte nicht" }, std::pair { "Eng", "The log-in could not be remembered" } }) {
        SCOPED_TRACE(sprache);
        dialogs.clear();
        auto w = open();
        type(w->cmbStandorte(), QStringLiteral("Zentral"));
        type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
        type(w->cmbSprache(), QString::fromLatin1(sprache));
        typePassword(*w, kMusterPassword);
        clickOK(*w);
        EXPECT_TRUE(w->bolLoginOK());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.lastText().startsWith(QString::fromLatin1(anfang))) << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().endsWith(QStringLiteral("Login.ini"))) << dialogs.lastText().toStdString();
    }
}

// A log-in frees what programs that have ended left open for editing (one that was killed or
// lost its power wrote no log-out), whatever computer they ran at; what a program still running
// holds stays held, also when it runs at the same computer (two people on a terminal server, or
// two program instances, share the computer's name).
TEST_F(LoginTest, ALogInFreesWhatEndedProgramsLeftOpenAndNothingOfARunningOne)
{
    namespace D = services::document;
    logInAdmin();
    const auto auftrag = [&] {
        sales::modAuftrag::Kopf k;
        k.mandant = 1;
        k.standortID = 1;
        k.kundenID = db().scalar(QStringLiteral("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1")).toInt();
        k.auftragsartID = 1;
        db::UnitOfWork unit(db());
        const sales::modAuftrag::Auftrag a = sales::modAuftrag::KopfAnlegen(session, unit, k);
        unit.commit();
        return services::frame::DocumentKey { 1, 1, a.nummer, a.jahr, k.kundenID };
    };
    // A program of its own: logged in on a connection of its own at `computer`, the order
    // opened for editing there.
    const auto programm = [&](const QString& computer, const services::frame::DocumentKey& key) {
        std::shared_ptr<db::Database> c = database.openSecond();
        const qint32 login = modLogin::Anmelden(*c, 1, 1, computer);
        db::UnitOfWork unit(*c);
        EXPECT_TRUE(
            D::BelegOeffnen(unit, sales::Auftragsbeleg(), key, { 1, QStringLiteral("admin"), computer, login }).geoeffnet());
        unit.commit();
        return c;
    };
    // Killed: no log-out, its connection gone (PostgreSQL: waited for until the server has ended it).
    const auto beenden = [&](std::shared_ptr<db::Database>& c) {
        if (db().engine() == db::Engine::PostgreSQL) {
            const qint64 pid = c->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            EXPECT_TRUE(db().scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        }
        c.reset();
    };
    const auto status = [&](const services::frame::DocumentKey& key) {
        return countRows(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { key.nummer });
    };
    const auto anmelden = [&] {
        auto w = open();
        type(w->cmbStandorte(), QStringLiteral("Zentral"));
        type(w->cmbPersonalMenue(), QStringLiteral("Erika"));
        typePassword(*w, kMusterPassword);
        clickOK(*w);
        EXPECT_TRUE(w->bolLoginOK());
    };
    const services::frame::DocumentKey hier = auftrag();
    const services::frame::DocumentKey dort = auftrag();
    ASSERT_EQ(status(hier), 15);
    std::shared_ptr<db::Database> nebenan = programm(kComputer, hier); // the same computer, still running
    std::shared_ptr<db::Database> anderswo = programm(QStringLiteral("Rechner-9"), dort);
    beenden(anderswo);

    anmelden();
    EXPECT_EQ(status(hier), 35) << "the program beside it still works in it";
    EXPECT_EQ(status(dort), 15) << "the program that was killed at another computer";

    beenden(nebenan);
    anmelden();
    EXPECT_EQ(status(hier), 15);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
