/*
 * Drives the menu rights editor through its own controls and compares three views of a change: the
 * MenuePersonal row in the database, the line in the window's list, and the menu the main window
 * later builds from it. A change follows a fixed path: open the window, choose a group, choose a
 * row, set the option boxes, then call Ausfuehren with "3" to save or "4" to reset. Answers to
 * questions and file choosers are queued in dialogs before the call that asks for them. The last
 * two tests leave the window out and call modMenue directly, for its return values and for the
 * conversion between key text and key code.
 */
#include "db/DbError.h"
#include "services/modMenue.h"
#include "shell/tools/frmPersonalMenueRechte.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace tarvik;
using shell::frmPersonalMenueRechte;
namespace modMenue = services::modMenue;

namespace {

// Must be the group that contains kKey, because the tests look the key up in the list right after
// choosing this group.
constexpr int kSystemGroup = 9; // mnuSystem
const QString kKey = QStringLiteral("keySystemEmail");

class MenuRightsTest : public test::ToolsTest {
protected:
    std::unique_ptr<frmPersonalMenueRechte> open()
    {
        // Needs the login done by the fixture's SetUp, since client and person come from the
        // session. The window is not shown; the tests call its handlers directly.
        auto w = std::make_unique<frmPersonalMenueRechte>(session, db(), dialogs);
        w->Aufruf();
        return w;
    }

    void chooseGroup(frmPersonalMenueRechte& w, int group) { w.cmbMenueHauptgruppen()->setValue(group); }

    int rowOf(frmPersonalMenueRechte& w, const QString& key) { return w.lvMenue()->findKey(key); }

    db::RowSet stored(qint32 person, const QString& key)
    {
        // Reads the table itself rather than the window, so a value that is only displayed but not
        // saved is noticed. The client is fixed to 1, the one the fixture logs in to.
        return db().query(
            QStringLiteral("SELECT * FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = ? AND keyName = ?"), { person, key });
    }
};

} // namespace

// Opening shows the session's client locked and the logged-in person chosen.
TEST_F(MenuRightsTest, OpensOnTheSessionsClientAndPerson)
{
    auto w = open();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(w->cmbMandanten()->value(), QStringLiteral("1"));
    EXPECT_FALSE(w->cmbMandanten()->isEnabled());
    EXPECT_EQ(w->cmbPersonalMenue()->value(), QStringLiteral("1"));
    EXPECT_GT(w->cmbMenueHauptgruppen()->rowCount(), 5);
    EXPECT_GT(w->cmbFunktion()->rowCount(), 3);
}

// Each case: what the person sets in the option boxes, the row stored for the key and the
// line the list shows afterwards.
TEST_F(MenuRightsTest, SavedLineAsStoredAndListed)
{
    const QString icon = QDir(folder.path()).filePath(QStringLiteral("mail.ico"));
    // A real image file is needed for the icon case. Saving gives false when Qt has no ICO writer,
    // and the test then stops here instead of failing later in a less obvious place.
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(icon, "ICO"));

    struct Case {
        const char* name;
        QString key;
        bool ctrl;
        bool tool;
        QString iconFile; // chosen through the file chooser; empty: none
        QString caption;
        // An invalid QVariant means that NULL is expected in the column, not 0.
        QVariant keyCode; // stored
        // Becomes 1 only when the tool box is set and an icon file is chosen; the box alone leaves
        // 0.
        int cBar; // stored
        QString listedKey; // column "HotKey"
    };
    // The cases run in this order on the same row, so each one also has to overwrite what the one
    // before it saved: "f12" follows Ctrl+K and must store bolSTRG as 0 again. Letters are stored
    // as their capital's character code (K is 0x4B), function keys count up from F1 = 0x70, so F5
    // is 0x70 + 4 = 0x74 and F12 is 0x7B.
    const Case cases[] = {
        { "function key F5", QStringLiteral("F5"), false, false, {}, {}, 0x74, 0, QStringLiteral("F5") },
        { "letter with Ctrl", QStringLiteral("K"), true, false, {}, {}, 0x4B, 0, QStringLiteral("K") },
        { "F12", QStringLiteral("f12"), false, false, {}, {}, 0x7B, 0, QStringLiteral("F12") },
        { "tool bar without an icon file", {}, false, true, {}, QStringLiteral("Mail"), QVariant(), 0, {} },
        { "tool bar with an icon file", {}, false, true, icon, QStringLiteral("Mail"), QVariant(), 1, {} },
        { "all empty", {}, false, false, {}, {}, QVariant(), 0, {} },
    };
    auto w = open();
    chooseGroup(*w, kSystemGroup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(*w, kKey);
        ASSERT_GE(row, 0);
        w->lvMenue()->setSelectedRow(row);
        w->ZeileGewaehlt(row);
        // Drops an icon left by an earlier case. The last case follows the one with an icon and
        // expects Pfad and Dateiname to be NULL.
        w->IconEntfernen();
        if (!c.iconFile.isEmpty()) {
            dialogs.answerFile(c.iconFile);
            w->IconWaehlen();
            EXPECT_EQ(w->lblDatei()->text(), QStringLiteral("mail.ico"));
        }
        w->txtKey()->setText(c.key);
        w->chkSTRG()->setValue(c.ctrl ? 1 : 0);
        w->chkTool()->setValue(c.tool ? 1 : 0);
        w->ToolGeklickt();
        if (c.tool) {
            // Read before saving, so it holds the highest position in use up to now. With no tool
            // bar entry MAX gives NULL, which converts to 0, and the box must propose 1; with a
            // highest position of 7 it must propose 8.
            const qint64 max = db().scalar(QStringLiteral("SELECT MAX(cBarIndex) FROM MenuePersonal WHERE Mandant = 1 "
                                                          "AND PersonalID = 1 AND cBar = 1"))
                                   .toLongLong();
            EXPECT_EQ(w->txtToolbarPos()->text(), QString::number(max + 1)); // MaxPos + 1
        }
        w->txtToolBarCap()->setText(c.caption);
        ASSERT_TRUE(w->Ausfuehren(QStringLiteral("3")));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();

        const db::RowSet rs = stored(1, kKey);
        // Saving must change the existing row, not add a second one for the same key.
        ASSERT_EQ(rs.size(), 1);
        const db::Row r = rs.first();
        EXPECT_EQ(r.isNull(QStringLiteral("KeyCode")), !c.keyCode.isValid());
        if (c.keyCode.isValid()) {
            EXPECT_EQ(r.integer(QStringLiteral("KeyCode")), c.keyCode.toLongLong());
        }
        EXPECT_EQ(r.integer(QStringLiteral("bolSTRG")), c.ctrl ? 1 : 0);
        EXPECT_EQ(r.integer(QStringLiteral("cBar")), c.cBar);
        EXPECT_EQ(r.isNull(QStringLiteral("Pfad")), c.iconFile.isEmpty());
        EXPECT_EQ(r.isNull(QStringLiteral("Dateiname")), c.iconFile.isEmpty());
        // The caption is kept even without an icon file, although cBar stays 0 in that case.
        EXPECT_EQ(r.isNull(QStringLiteral("cBarText")), c.caption.isEmpty());

        // Looked up again by key, so the check does not rely on the line keeping its position
        // after the save.
        const int listed = rowOf(*w, kKey);
        ASSERT_GE(listed, 0);
        EXPECT_EQ(w->lvMenue()->text(listed, frmPersonalMenueRechte::HotKey), c.listedKey);
        EXPECT_EQ(w->lvMenue()->text(listed, frmPersonalMenueRechte::Strg), c.ctrl ? QStringLiteral("X") : QString());
        // The mark follows the stored cBar, not the check box: a ticked box without an icon file
        // is listed without an X.
        EXPECT_EQ(w->lvMenue()->text(listed, frmPersonalMenueRechte::Tool), c.cBar ? QStringLiteral("X") : QString());
        EXPECT_EQ(w->lvMenue()->text(listed, frmPersonalMenueRechte::File),
            c.iconFile.isEmpty() ? QString() : QStringLiteral("mail.ico"));
    }
}

// A group the person has no rows for: choosing it creates them and lists them at once.
TEST_F(MenuRightsTest, GroupWithoutRowsIsCreatedAndListed)
{
    const qint64 before = countRows(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = 2"));
    // Without this the later count could not show that choosing the group created the rows.
    ASSERT_EQ(before, 0);
    auto w = open();
    // The person is switched before the group is chosen, so that the rows are created for person 2
    // and not for the logged-in person 1.
    w->cmbPersonalMenue()->setValue(2);
    chooseGroup(*w, kSystemGroup);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_GE(rowOf(*w, kKey), 0);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = 2")),
        w->lvMenue()->rowCount());
    // Only that group's rows were created.
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = 2 AND "
                                       "keyName = 'keyAnreden'")),
        0);
}

// Resetting asks message 320 first: No changes nothing, Yes restores the menu table's defaults.
TEST_F(MenuRightsTest, ResetAfterTheQuestion)
{
    auto w = open();
    chooseGroup(*w, kSystemGroup);
    const int row = rowOf(*w, kKey);
    ASSERT_GE(row, 0);
    w->lvMenue()->setSelectedRow(row);
    w->ZeileGewaehlt(row);
    w->txtKey()->setText(QStringLiteral("M"));
    w->chkSTRG()->setValue(1);
    ASSERT_TRUE(w->Ausfuehren(QStringLiteral("3")));
    // Confirms that there is a saved change to undo (M is 0x4D); otherwise both answers below
    // would look alike.
    ASSERT_EQ(stored(1, kKey).first().integer(QStringLiteral("KeyCode")), 0x4D);

    dialogs.answerNo(QStringLiteral("zurücksetzen"));
    // Answering No also counts as success, so only the stored row tells the two outcomes apart.
    ASSERT_TRUE(w->Ausfuehren(QStringLiteral("4")));
    EXPECT_EQ(stored(1, kKey).first().integer(QStringLiteral("KeyCode")), 0x4D);

    dialogs.answerYes(QStringLiteral("zurücksetzen"));
    ASSERT_TRUE(w->Ausfuehren(QStringLiteral("4")));
    // The default for this key has no shortcut, so a completed reset shows as NULL.
    EXPECT_TRUE(stored(1, kKey).first().isNull(QStringLiteral("KeyCode")));
    EXPECT_EQ(w->lvMenue()->text(rowOf(*w, kKey), frmPersonalMenueRechte::HotKey), QString());
    // Proves that the question was really asked both times.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A change saved in the editor is what the person's next menu build shows.
TEST_F(MenuRightsTest, SavedChangeReachesTheNextMenuBuild)
{
    {
        // The editor is destroyed at the end of this block, before the main window is built, so
        // the change can reach the menu only through the database.
        auto w = open();
        chooseGroup(*w, kSystemGroup);
        const int row = rowOf(*w, kKey);
        ASSERT_GE(row, 0);
        w->lvMenue()->setSelectedRow(row);
        w->ZeileGewaehlt(row);
        w->txtKey()->setText(QStringLiteral("F5"));
        w->chkSTRG()->setValue(1);
        w->chkAktiv()->setValue(0);
        ASSERT_TRUE(w->Ausfuehren(QStringLiteral("3")));
    }
    auto m = mainWindow();
    QAction* a = m->menuAction(kKey);
    ASSERT_NE(a, nullptr);
    // The stored code 0x74 is not Qt's own number for F5, so this also checks the translation into
    // a Qt key.
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    EXPECT_FALSE(a->isEnabled());
    m->close();
}

// The module's operations report true on success; a failure shows its message and gives false.
TEST_F(MenuRightsTest, ModuleOperationsReportTheirOutcome)
{
    EXPECT_TRUE(modMenue::MenuePersonalAnlegen(session, db(), dialogs, 1, 2, QStringLiteral("admin")));
    // This call creates the rows across the groups, unlike choosing a group in the window, which
    // creates only that group's rows.
    EXPECT_GT(countRows(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = 2")), 50);
    EXPECT_TRUE(modMenue::PersonalMenueAnlegen(session, db(), dialogs, kSystemGroup, 1, 3));
    EXPECT_TRUE(modMenue::MenueBarSetDefault(session, db(), dialogs, 1, 2));
    // No message so far, so the single one counted below comes from the failing call.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    modMenue::MenuRow z;
    EXPECT_FALSE(modMenue::MenuePersonalBearbeiten(session, db(), dialogs, QStringLiteral("keyGibtEsNicht"), 1, 1, z));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("nicht gespeichert"))) << dialogs.lastText().toStdString();
}

// Shortcut boxes and stored codes, both ways.
TEST(MenuRightsKeys, FunctionKeysAndLettersAsVirtualKeyCodes)
{
    // A code of 0 means that the text is no usable shortcut. A lone "F" is the letter, 0x46, and
    // not an unfinished function key; F13 lies past the last accepted one, and digits are not
    // accepted.
    const std::pair<const char*, qint64> cases[] = {
        { "A", 0x41 },
        { "z", 0x5A },
        { "F1", 0x70 },
        { "F5", 0x74 },
        { "F12", 0x7B },
        { "F13", 0 },
        { "F", 0x46 },
        { "", 0 },
        { "1", 0 },
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(modMenue::Tastencode(QString::fromLatin1(text)), code) << text;
        // Only usable codes are converted back, and they come back in capitals: "z" gives 0x5A,
        // which reads as "Z".
        if (code != 0) {
            EXPECT_EQ(modMenue::Tastentext(code), QString::fromLatin1(text).toUpper()) << text;
        }
    }
    // NULL and a code that is neither a letter nor a function key both give an empty text.
    EXPECT_EQ(modMenue::Tastentext(QVariant()), QString());
    EXPECT_EQ(modMenue::Tastentext(0x0D), QString());
}
