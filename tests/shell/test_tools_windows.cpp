#include "db/UnitOfWork.h"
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

struct Tool {
    const char* key;
    std::function<bool(const frmMDI&)> isOpen;
};

template <class W>
std::function<bool(const frmMDI&)> opened()
{
    return [](const frmMDI& m) { return test::ToolsTest::openWindow<W>(m) != nullptr; };
}

const std::vector<Tool>& tools()
{
    static const std::vector<Tool> t = {
        {"keyMenueRechte", opened<frmPersonalMenueRechte>()},
        {"keySystemSetup", opened<frmSetupINI>()},
        {"keySystemDatabaseAdmin", opened<frmDatabaseAdmin>()},
        {"keySystemDatabaseBackup", opened<frmDatabaseBackup>()},
        {"keySystemEmail", opened<frmEmailSenden>()},
        {"keyAdressenGoogle", opened<frmGoogle>()},
    };
    return t;
}

class ToolWindowsTest : public test::ToolsTest {};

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
        EXPECT_FALSE(t.isOpen(*m));
        const DispatchResult r = m->Programmstart(key, QStringLiteral("x"));
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::WindowOpened);
        EXPECT_TRUE(t.isOpen(*m));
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
        for (const Tool& t : tools())
            unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = 0, cBar = 1, InNaviJN = 1 WHERE Mandant = 1 "
                                     "AND PersonalID = 1 AND keyName = ?"),
                      {QString::fromLatin1(t.key)});
        unit.commit();
    }
    auto m = mainWindow();
    for (const Tool& t : tools()) {
        const QString key = QString::fromLatin1(t.key);
        SCOPED_TRACE(t.key);
        EXPECT_FALSE(m->menuAction(key)->isEnabled());
        if (QAction* button = m->toolbarAction(key)) {
            EXPECT_FALSE(button->isEnabled());
        }
        for (const QString& text : {m->menuAction(key)->text(), QString(), QStringLiteral("Navigation")}) {
            const DispatchResult r = m->Programmstart(key, text);
            EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused);
            EXPECT_EQ(r.refusal, DispatchResult::Refusal::NotEnabled);
        }
        m->menuAction(key)->trigger();
        EXPECT_FALSE(t.isOpen(*m));
    }
    EXPECT_TRUE(m->mdiArea()->subWindowList().isEmpty());
    m->close();
}

// Pictures of the six windows as a person sees them (TARVIK_SCREENSHOTS).
TEST_F(ToolWindowsTest, Screenshots)
{
    if (qEnvironmentVariable("TARVIK_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "TARVIK_SCREENSHOTS is not set";
    writeFile(QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Setup.ini")),
              "[-----------------------------Access / Begin-------------------------------------]\r\nTimeOut=20\r\n"
              "Cache=1\r\nLanguage=DE\r\nFont=DejaVu Sans\r\nSize=9\r\nCharset=0\r\nCountry=0\r\n");
    auto m = mainWindow();
    m->resize(1400, 900);
    const std::pair<const char*, const char*> bilder[] = {
        {"keyMenueRechte", "menuerechte.png"},   {"keySystemSetup", "einstellungsdatei.png"},
        {"keySystemDatabaseAdmin", "datenbank.png"}, {"keySystemDatabaseBackup", "datensicherung.png"},
        {"keySystemEmail", "kontaktmail.png"},   {"keyAdressenGoogle", "websuche.png"},
    };
    for (const auto& [key, datei] : bilder) {
        m->Programmstart(QString::fromLatin1(key), QString());
        QMdiSubWindow* sub = m->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        if (auto* rechte = qobject_cast<frmPersonalMenueRechte*>(sub->widget())) {
            rechte->cmbMenueHauptgruppen()->setValue(9);
            rechte->lvMenue()->setSelectedRow(1);
            rechte->ZeileGewaehlt(1);
        }
        if (auto* admin = qobject_cast<frmDatabaseAdmin*>(sub->widget())) {
            admin->tvTable()->expandNode(admin->tvTable()->nodeIndex(QStringLiteral("pcr")));
            for (int i = 1; i <= admin->tvTable()->nodeCount(); ++i)
                if (admin->tvTable()->nodeText(i).compare(QStringLiteral("Menue"), Qt::CaseInsensitive) == 0)
                    admin->KnotenGeklickt(i);
        }
        sub->adjustSize();
        screenshot(*sub, QString::fromLatin1(datei));
    }
    m->close();
}
