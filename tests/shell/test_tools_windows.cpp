/*
 * Drives the tool windows through a real main window and checks that a window opens while the
 * person's MenuePersonal row enables its key and stays shut while it does not. A shared table
 * pairs each menu key with a probe for an open window of the expected class, so the tests loop
 * over keys without naming window types. Where a test changes rights, it commits them before it
 * builds the main window, so that the window starts from the changed rows.
 */
#include "db/UnitOfWork.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/documents/frmDokumente.h"
#include "shell/mainwindow/frmNavi.h"
#include "shell/tools/frmDatabaseAdmin.h"
#include "shell/tools/frmDatabaseBackup.h"
#include "shell/tools/frmEmailSenden.h"
#include "shell/tools/frmGoogle.h"
#include "shell/tools/frmPersonalMenueRechte.h"
#include "shell/tools/frmSetupINI.h"
#include "test_tools_fixture.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::shell;

namespace {

// The window class is hidden behind the function, so probes for different window types fit into
// one vector.
struct Tool {
    const char* key;
    std::function<bool(const frmMDI&)> isOpen;
};

// The returned probe captures nothing but its type W and searches the main window at each call, so
// it tells the state at that moment.
template <class W> std::function<bool(const frmMDI&)> opened()
{
    return [](const frmMDI& m) { return test::ToolsTest::openWindow<W>(m) != nullptr; };
}

// Built at the first call and shared by the tests from then on. A test that needs a further entry
// works on its own copy.
const std::vector<Tool>& tools()
{
    static const std::vector<Tool> t = {
        { "keyMenueRechte", opened<frmPersonalMenueRechte>() },
        { "keySystemSetup", opened<frmSetupINI>() },
        { "keySystemDatabaseAdmin", opened<frmDatabaseAdmin>() },
        { "keySystemDatabaseBackup", opened<frmDatabaseBackup>() },
        { "keySystemEmail", opened<frmEmailSenden>() },
        { "keyAdressenGoogle", opened<frmGoogle>() },
    };
    return t;
}

class ToolWindowsTest : public test::ToolsTest { };

} // namespace

// Each tool opens through its menu key; the key opens the same window again while it is open.
TEST_F(ToolWindowsTest, EachToolOpensThroughItsKey)
{
    auto m = mainWindow();
    for (const Tool& t : tools()) {
        const QString key = QString::fromLatin1(t.key);
        SCOPED_TRACE(t.key);
        ASSERT_NE(m->menuAction(key), nullptr);
        EXPECT_TRUE(m->menuAction(key)->isEnabled());
        // Must be false first, or the later true would prove nothing about this key.
        EXPECT_FALSE(t.isOpen(*m));
        const DispatchResult r = m->Programmstart(key, QStringLiteral("x"));
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::WindowOpened);
        EXPECT_TRUE(t.isOpen(*m));
        // The loop does not close the windows of earlier tools, so the count is taken anew for
        // each key. If two are still open, the third key gives 3, and the second start must leave
        // it at 3.
        const int count = int(m->mdiArea()->subWindowList().size());
        m->Programmstart(key, QString());
        EXPECT_EQ(int(m->mdiArea()->subWindowList().size()), count);
    }
    m->close();
}

// A person whose menu row disables a tool's key cannot open it, by menu, tool bar or navigation.
TEST_F(ToolWindowsTest, DisabledKeyOpensNothing)
{
    {
        db::UnitOfWork unit(db());
        // Only AktiviertJN goes to 0; cBar and InNaviJN are set to 1, so the refusals below cannot
        // come from those two flags being off.
        for (const Tool& t : tools())
            unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = 0, cBar = 1, InNaviJN = 1 WHERE Mandant = 1 "
                                     "AND PersonalID = 1 AND keyName = ?"),
                { QString::fromLatin1(t.key) });
        unit.commit();
    }
    auto m = mainWindow();
    for (const Tool& t : tools()) {
        const QString key = QString::fromLatin1(t.key);
        SCOPED_TRACE(t.key);
        EXPECT_FALSE(m->menuAction(key)->isEnabled());
        // A key may have no tool bar button, which is no error here; if there is one, it must be
        // disabled.
        if (QAction* button = m->toolbarAction(key)) {
            EXPECT_FALSE(button->isEnabled());
        }
        // The refusal must not depend on the text passed along with the key: caption, empty text
        // and "Navigation" all give NotEnabled.
        for (const QString& text : { m->menuAction(key)->text(), QString(), QStringLiteral("Navigation") }) {
            const DispatchResult r = m->Programmstart(key, text);
            EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused);
            EXPECT_EQ(r.refusal, DispatchResult::Refusal::NotEnabled);
        }
        // Programmstart was called directly above; this takes the way of the menu entry itself.
        m->menuAction(key)->trigger();
        EXPECT_FALSE(t.isOpen(*m));
    }
    // Looks at the whole window area, so it also catches a window of a class that the probes do
    // not look for.
    EXPECT_TRUE(m->mdiArea()->subWindowList().isEmpty());
    m->close();
}

// The window registry itself checks the person's rights, whoever asks it (the menu, another
// window, the printer menu): each of the seven tool and document windows opens through it with
// the right to its key and not without.
TEST_F(ToolWindowsTest, TheRegistryOpensNoToolOrDocumentWindowWithoutTheRight)
{
    std::vector<Tool> fenster = tools();
    fenster.push_back({ "keySystemDMS", opened<frmDokumente>() });
    // Joined to fenster by index alone, so both must keep the same order; the size check below (6
    // tools + 1 = 7) does not notice two swapped names.
    const QStringList namen { "frmPersonalMenueRechte", "frmSetupINI", "frmDatabaseAdmin", "frmDatabaseBackup", "frmEmailSenden",
        "frmGoogle", "frmDokumente" };
    ASSERT_EQ(qsizetype(fenster.size()), namen.size());
    for (const bool recht : { true, false }) {
        SCOPED_TRACE(recht ? "with the right" : "without the right");
        {
            db::UnitOfWork unit(db());
            for (const Tool& t : fenster)
                unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = ? WHERE Mandant = 1 AND PersonalID = 1 AND "
                                         "keyName = ?"),
                    { recht ? 1 : 0, QString::fromLatin1(t.key) });
            unit.commit();
        }
        if (!session.objConnection) // the main window closed before released it
            session.objConnection = database.shared();
        auto m = mainWindow();
        registerDocumentWindows(*m);
        for (size_t i = 0; i < fenster.size(); ++i) {
            SCOPED_TRACE(namen.at(qsizetype(i)).toStdString());
            // Being registered is required in both passes, so a null result below comes from the
            // missing right and not from an unknown name.
            ASSERT_TRUE(m->windows().contains(namen.at(qsizetype(i))));
            MenuWindow* w = m->windows().open(namen.at(qsizetype(i)));
            EXPECT_EQ(w != nullptr, recht);
            // Checked besides the returned pointer, to catch a window that opened although null
            // came back.
            EXPECT_EQ(fenster[i].isOpen(*m), recht);
        }
        m->close();
    }
}
