#include "core/ConnectionText.h"
#include "db/DbError.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/UserSettings.h"
#include "shell/mainwindow/frmBackground.h"
#include "shell/mainwindow/frmInfo.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/mainwindow/frmNavi.h"
#include "shell/mainwindow/frmProgrammSperren.h"
#include "test_login_fixture.h"
#include "test_menu_fixture.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Units.h"
#include "ui/WorkingWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::test::FakeWindow;

namespace {

class MainWindowTest : public test::ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        logInAdmin();
        settingsFile = QDir(folder.path()).filePath(QStringLiteral("user.ini"));
    }

    MainWindowOptions options()
    {
        MainWindowOptions o;
        o.settingsFile = settingsFile;
        o.printerNames = [] { return QStringList { QStringLiteral("Laser Büro"), QStringLiteral("Etiketten") }; };
        o.defaultPrinter = [] { return QStringLiteral("Laser Büro"); };
        o.openUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        return o;
    }

    // The main window as start-up creates it; `before` registers windows before the load.
    std::unique_ptr<frmMDI> open(const std::function<void(frmMDI&)>& before = {})
    {
        if (!session.objConnection) // a main window closed before released it
            session.objConnection = database.shared();
        auto m = std::make_unique<frmMDI>(session, dialogs, options());
        if (before)
            before(*m);
        m->Laden();
        m->show();
        return m;
    }

    FakeWindow& fake(frmMDI& m, const QString& name)
    {
        auto& w = fakes[name];
        if (!w)
            w = std::make_unique<FakeWindow>();
        FakeWindow* p = w.get();
        m.windows().add(name, [p]() -> MenuWindow* { return p; });
        return *p;
    }

    static QStringList menuTitles(const frmMDI& m)
    {
        QStringList titles;
        for (const QAction* a : m.menuBar()->actions())
            titles.append(a->text());
        return titles;
    }

    QStringList groupTexts(const QString& language, bool navigationOnly)
    {
        QStringList texts;
        for (const db::Row row : db().call(QStringLiteral("zrp_MenueStruktur"))) {
            if (navigationOnly && !row.boolean(QStringLiteral("InNaviJN")))
                continue;
            const QString t = row.text(language);
            texts.append(navigationOnly ? MenuBuilder::withoutAccessKeys(t) : t);
        }
        return texts;
    }

    int px(double twips) const { return ui::twipsToPixels(twips); }

    qint64 logoutRecords()
    {
        return countRows(QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE LoginID = ? AND AnmeldungJN = 0"),
            { session.lngLoginNr });
    }

    QString settingsFile;
    QList<QUrl> opened;
    std::map<QString, std::unique_ptr<FakeWindow>> fakes;
};

} // namespace

// The main window of the demo administrator: caption, menu groups, tool bar, navigation and
// background, with every entry whose window does not exist yet shown disabled.
TEST_F(MainWindowTest, BuiltForTheDemoAdministrator)
{
    auto m = open();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("ZRP Tarvik .QEL [Benutzer: admin] [Computer: PC-Test]"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    const QStringList groups = groupTexts(QStringLiteral("DE"), false);
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(menuTitles(*m), groups);
    EXPECT_EQ(m->menuBar()->objectName(), QStringLiteral("MenuBar1"));
    for (const QAction* a : m->menuBar()->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString() << ": the administrator has items in every group";

    // Keys lead where something handles them; windows that are not registered yet are disabled.
    const std::pair<const char*, bool> keys[] = {
        { "keySperren", true },
        { "keyDateiBeenden", true },
        { "keyHelpAbout", true },
        { "keyAnsichtFensterNavi", true },
        { "DE", true },
        { "keyAnreden", false },
        { "keyArtikelstamm", false },
        { "keyZRP", false },
    };
    for (const auto& [key, enabled] : keys) {
        QAction* a = m->menuAction(QString::fromUtf8(key));
        if (QString::fromUtf8(key) == QLatin1String("keyZRP") && !a)
            continue; // the news page may not be in the menu at all
        ASSERT_NE(a, nullptr) << key;
        EXPECT_EQ(a->isEnabled(), enabled) << key;
    }
    EXPECT_TRUE(m->menuAction(QStringLiteral("DE"))->isChecked());
    EXPECT_FALSE(m->menuAction(QStringLiteral("GB"))->isChecked());
    EXPECT_TRUE(m->menuAction(QStringLiteral("keyAnsichtFensterNavi"))->isChecked());
    EXPECT_EQ(m->menuAction(QStringLiteral("keySperren"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));

    // Tool bar: the two fixed buttons first, then the menu's own.
    ASSERT_NE(m->cBar(), nullptr);
    const QList<QAction*> tools = m->cBar()->actions();
    ASSERT_GE(tools.size(), 3);
    EXPECT_EQ(m->prnButton()->text(), QStringLiteral("Drucker"));
    EXPECT_EQ(m->btnBearbeiten()->text(), QStringLiteral("Bearbeiten"));
    EXPECT_EQ(tools[0], m->toolbarAction(QStringLiteral("prn")));
    EXPECT_EQ(tools[1], m->toolbarAction(QStringLiteral("btnBearbeiten")));
    QAction* order = m->toolbarAction(QStringLiteral("keyAuftragAnlegen"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->text(), QStringLiteral("Auftrag"));
    EXPECT_FALSE(order->isEnabled());

    // Navigation: the groups marked for it, without access keys; a group click lists its entries.
    ASSERT_TRUE(m->navi()->isVisible());
    EXPECT_TRUE(session.bolNavi);
    ui::TreeView* upper = m->navi()->tvTableStruktur();
    const QStringList naviGroups = groupTexts(QStringLiteral("DE"), true);
    ASSERT_EQ(upper->nodeCount(), naviGroups.size());
    for (int i = 1; i <= upper->nodeCount(); ++i)
        EXPECT_EQ(upper->nodeText(i), naviGroups[i - 1]);
    const int tables = naviGroups.indexOf(QStringLiteral("Tabellen")) + 1;
    ASSERT_GT(tables, 0);
    QTest::mouseClick(upper->viewport(), Qt::LeftButton, {}, upper->visualItemRect(upper->node(tables)).center());
    ui::TreeView* lower = m->navi()->tvTablePos();
    ASSERT_GT(lower->nodeCount(), 0);
    const int salutations = lower->nodeIndex(QStringLiteral("keyAnreden"));
    ASSERT_GT(salutations, 0);
    EXPECT_EQ(lower->nodeText(salutations), QStringLiteral("Anreden"));
    EXPECT_TRUE(lower->node(salutations)->isDisabled()) << "its window is not there yet";

    EXPECT_TRUE(m->statusLeiste()->panelText(2).isEmpty()) << "the build clears its status text";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmSplash") && w->isVisible()) << "the splash is gone";
    EXPECT_TRUE(m->background()->caption()->isVisible());
    EXPECT_FALSE(m->background()->remoteLabel()->isVisible()) << "no remote start";
    EXPECT_EQ(m->background()->geometry(), m->mdiArea()->viewport()->rect());
}

// Menu items, navigation entries and tool-bar buttons hand their keys to the dispatcher: the
// window opens with the tool bar's mode and its change-reason flag from the text that came with
// the key; the person's rights are enforced whatever way the key came.
TEST_F(MainWindowTest, MenuKeysReachTheirWindows)
{
    // Saving in the salutations window asks for a change reason: the menu's data marks it with a
    // "°" that the dispatcher reads, but no caption a person reads shows the mark.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE MenuePersonal SET AenderungsgrundJN = 1 WHERE Mandant = 1 AND PersonalID = 1 "
                                 "AND keyName = ?"),
            { QStringLiteral("keyAnreden") });
        unit.commit();
    }
    FakeWindow* salutations = nullptr;
    FakeWindow* order = nullptr;
    auto m = open([&](frmMDI& w) {
        salutations = &fake(w, QStringLiteral("frmAnreden"));
        order = &fake(w, QStringLiteral("frmAuftrag"));
    });

    QAction* item = m->menuAction(QStringLiteral("keyAnreden"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("&Anreden"));
    for (const QAction* a : m->findChildren<QAction*>())
        EXPECT_FALSE(a->text().contains(u'°')) << a->text().toStdString();
    item->trigger();
    EXPECT_EQ(salutations->aufrufe, QList<bool> { false });
    EXPECT_TRUE(salutations->bolAenderungsgrundAngeben);

    // Create mode from the tool bar, then the same key from a tool-bar button (no text).
    QTest::mouseClick(m->btnBearbeiten(), Qt::LeftButton);
    EXPECT_TRUE(m->bolAnlageModus());
    m->Programmstart(QStringLiteral("keyAnreden"), QString());
    EXPECT_EQ(salutations->aufrufe, (QList<bool> { false, true }));
    EXPECT_FALSE(salutations->bolAenderungsgrundAngeben);

    // A navigation entry passes its text.
    ui::TreeView* upper = m->navi()->tvTableStruktur();
    for (int i = 1; i <= upper->nodeCount(); ++i)
        if (upper->nodeText(i) == QLatin1String("Tabellen"))
            m->navi()->clickGroup(i);
    const int node = m->navi()->tvTablePos()->nodeIndex(QStringLiteral("keyAnreden"));
    ASSERT_GT(node, 0);
    EXPECT_FALSE(m->navi()->tvTablePos()->node(node)->isDisabled());
    EXPECT_EQ(m->navi()->tvTablePos()->nodeText(node), QStringLiteral("Anreden"));
    m->navi()->clickEntry(node);
    EXPECT_EQ(salutations->aufrufe.size(), 3);
    EXPECT_TRUE(salutations->bolAenderungsgrundAngeben);

    // The order window always opens for a new order, also from its tool-bar button.
    QTest::mouseClick(m->btnBearbeiten(), Qt::LeftButton);
    EXPECT_FALSE(m->bolAnlageModus());
    QAction* orderButton = m->toolbarAction(QStringLiteral("keyAuftragAnlegen"));
    ASSERT_TRUE(orderButton->isEnabled());
    orderButton->trigger();
    EXPECT_EQ(order->aufrufe, QList<bool> { true });

    // Keys that do nothing: unknown, in other letter case, a heading.
    for (const char* key : { "keyGibtEsNicht", "keyanreden", "mnuTabellenAllgemein" }) {
        const DispatchResult r = m->Programmstart(QString::fromUtf8(key), QStringLiteral("x"));
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused) << key;
    }
    EXPECT_EQ(salutations->aufrufe.size(), 3);
}

// A key the person's row does not enable is disabled in the menu and refused by the dispatcher,
// even when it is handed over directly.
TEST_F(MainWindowTest, RightsAreEnforcedAtTheDispatcher)
{
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = 0 WHERE Mandant = 1 AND PersonalID = 1 AND "
                                 "keyName IN (?, ?)"),
            { QStringLiteral("keyAnreden"), QStringLiteral("keySperren") });
        unit.commit();
    }
    FakeWindow* salutations = nullptr;
    auto m = open([&](frmMDI& w) { salutations = &fake(w, QStringLiteral("frmAnreden")); });
    EXPECT_FALSE(m->menuAction(QStringLiteral("keyAnreden"))->isEnabled());
    EXPECT_FALSE(m->menuAction(QStringLiteral("keySperren"))->isEnabled());
    for (const char* key : { "keyAnreden", "keySperren" }) {
        const DispatchResult r = m->Programmstart(QString::fromUtf8(key), QStringLiteral("Anreden"));
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused) << key;
        EXPECT_EQ(r.refusal, DispatchResult::Refusal::NotEnabled) << key;
    }
    EXPECT_TRUE(salutations->aufrufe.isEmpty());
}

// The create/edit button's captions in both languages; a rebuild shows the edit caption again
// while the mode stays as it was.
TEST_F(MainWindowTest, CreateEditToggle)
{
    struct Case {
        const char* language;
        QStringList captions; // at the start, then after each press
    };
    const Case cases[] = {
        { "GB",
            { QStringLiteral("Edit"), QStringLiteral("Add Data  "), QStringLiteral("Edit Data "),
                QStringLiteral("Add Data  ") } },
        { "DE",
            { QStringLiteral("Bearbeiten"), QStringLiteral("Anlage    "), QStringLiteral("Bearbeiten"),
                QStringLiteral("Anlage    ") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        session.strSprache = QString::fromUtf8(c.language);
        FakeWindow* salutations = nullptr;
        auto m = open([&](frmMDI& w) { salutations = &fake(w, QStringLiteral("frmAnreden")); });
        salutations->aufrufe.clear();
        EXPECT_EQ(m->btnBearbeiten()->text(), c.captions[0]);
        EXPECT_EQ(m->prnButton()->text(),
            session.strSprache == QLatin1String("DE") ? QStringLiteral("Drucker") : QStringLiteral("Printer"));
        for (int press = 1; press < c.captions.size(); ++press) {
            QTest::mouseClick(m->btnBearbeiten(), Qt::LeftButton);
            EXPECT_EQ(m->btnBearbeiten()->text(), c.captions[press]);
            EXPECT_EQ(m->bolAnlageModus(), press % 2 == 1);
        }
        ASSERT_TRUE(m->bolAnlageModus());
        // A language switch rebuilds the tool bar in the edit look; windows still open for new records.
        m->Programmstart(session.strSprache, QString());
        EXPECT_EQ(m->btnBearbeiten()->text(), c.captions[0]);
        EXPECT_TRUE(m->bolAnlageModus());
        m->Programmstart(QStringLiteral("keyAnreden"), QString());
        EXPECT_EQ(salutations->aufrufe, QList<bool> { true });
        m->close();
    }
}

// The printer drop-down: the installed printers with the session's printer checked, a separator
// and "Einstellungen", which opens the report settings once that window exists.
TEST_F(MainWindowTest, PrinterDropDown)
{
    auto m = open();
    QMenu* menu = m->printerMenu();
    ASSERT_NE(menu, nullptr);
    QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Laser Büro"));
    EXPECT_TRUE(entries[0]->isChecked()) << "the system's default printer while none is chosen";
    EXPECT_EQ(session.strDrucker, QStringLiteral("Laser Büro"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Etiketten"));
    EXPECT_FALSE(entries[1]->isChecked());
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[2]->data().toString(), QStringLiteral("line"));
    EXPECT_EQ(entries[3]->text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(entries[3]->data().toString(), QStringLiteral("keyPrinter"));
    EXPECT_FALSE(entries[3]->isEnabled()) << "no report settings window is registered here";

    entries[1]->trigger();
    EXPECT_EQ(session.strDrucker, QStringLiteral("Etiketten"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());

    // A printer that is gone by now is not taken.
    m->DruckerWaehlen(QStringLiteral("Verschwunden"));
    EXPECT_EQ(session.strDrucker, QStringLiteral("Etiketten"));

    // With the report settings window: "Einstellungen" opens it in the tool bar's mode and
    // leaves no printer checked.
    FakeWindow& settings = fake(*m, QStringLiteral("frmReportEinstellungen"));
    m->MenueAufbauen(false);
    menu = m->printerMenu();
    entries = menu->actions();
    EXPECT_TRUE(entries[1]->isChecked()) << "the session's printer stays checked after a rebuild";
    ASSERT_TRUE(entries[3]->isEnabled());
    QTest::mouseClick(m->btnBearbeiten(), Qt::LeftButton);
    entries[3]->trigger();
    EXPECT_EQ(settings.aufrufe, QList<bool> { true });
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(entries[i]->isChecked());
    EXPECT_EQ(session.strDrucker, QStringLiteral("Etiketten"));
}

// Placement from the per-user settings (names without regard to letter case) and back on close.
TEST_F(MainWindowTest, PlacementFromAndToTheSettings)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect avail = screen->availableGeometry();
    const int screenW = int(ui::pixelsToTwips(avail.width()));
    const int screenH = int(ui::pixelsToTwips(avail.height()));

    struct Case {
        const char* name;
        QStringList lines; // the [Settings] section
        QRect twips; // expected left, top, width, height
        bool navi;
        int naviWidth; // twips
    };
    const Case cases[] = {
        { "first start", {}, QRect(0, 0, screenW - 1000, screenH - 1000), true, 2800 },
        { "stored width 0 and negative height", { QStringLiteral("MainWidth=0"), QStringLiteral("MainHeight=-300") },
            QRect(0, 0, 5000, 5000), true, 2800 },
        { "names in other letter case",
            { QStringLiteral("mainleft=1500"), QStringLiteral("MAINTOP=720"), QStringLiteral("mainwidth=9000"),
                QStringLiteral("MainHeight=6000.4"), QStringLiteral("navi=False"), QStringLiteral("naviwidth=3600") },
            QRect(1500, 720, 9000, 6000), false, 3600 },
        { "navigation with its width", { QStringLiteral("Navi=True"), QStringLiteral("NaviWidth=4200") },
            QRect(0, 0, screenW - 1000, screenH - 1000), true, 4200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsFile);
        if (!c.lines.isEmpty()) {
            QFile f(settingsFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((QStringLiteral("[Settings]\n") + c.lines.join(u'\n') + u'\n').toUtf8());
        }
        auto m = open();
        EXPECT_EQ(m->pos(), avail.topLeft() + QPoint(px(c.twips.left()), px(c.twips.top())));
        // (a window smaller than its menu, tool bar and status bar need cannot be made)
        EXPECT_EQ(m->size(), QSize(px(c.twips.width()), px(c.twips.height())).expandedTo(m->minimumSizeHint()));
        EXPECT_EQ(m->navi()->isVisible(), c.navi);
        EXPECT_EQ(session.bolNavi, c.navi);
        if (c.navi && c.twips.width() > 3 * c.naviWidth) {
            EXPECT_NEAR(m->navi()->width(), px(c.naviWidth), 2);
        }

        m->move(avail.topLeft() + QPoint(px(2880), px(1440)));
        m->resize(px(10080), px(7200));
        m->close();
        UserSettings stored(settingsFile);
        EXPECT_EQ(stored.whole(QStringLiteral("MainLeft"), -1), 2880);
        EXPECT_EQ(stored.whole(QStringLiteral("MainTop"), -1), 1440);
        EXPECT_EQ(stored.whole(QStringLiteral("MainWidth"), -1), 10080);
        EXPECT_EQ(stored.whole(QStringLiteral("MainHeight"), -1), 7200);
        EXPECT_EQ(stored.boolean(QStringLiteral("Navi"), !c.navi), c.navi);
        QSettings raw(settingsFile, QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Settings"));
        const QStringList keys = raw.childKeys();
        EXPECT_TRUE(keys.contains(QStringLiteral("Mainleft")));
        EXPECT_EQ(keys.filter(QStringLiteral("mainleft"), Qt::CaseInsensitive).size(), 1) << "one value, one spelling";
    }
}

// Closing the main window closes the working windows, saves the settings, writes the log-out
// record once and closes the shared connection.
TEST_F(MainWindowTest, CloseWritesTheLogoutOnce)
{
    auto m = open();
    m->Programmstart(QStringLiteral("keyHelpAbout"), QStringLiteral("Über"));
    QPointer<QWidget> working = new QWidget;
    m->addWindow(working)->show();
    ASSERT_EQ(m->mdiArea()->subWindowList().size(), 2);

    m->Programmstart(QStringLiteral("keyDateiBeenden"), QStringLiteral("&Beenden"));
    EXPECT_TRUE(m->isClosed());
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(m->mdiArea()->subWindowList().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(working.isNull()) << "the working windows are closed with it";
    EXPECT_FALSE(session.objConnection) << "the shared connection is released";
    EXPECT_EQ(logoutRecords(), 1);
    const db::RowSet logout = db().query(
        QStringLiteral("SELECT * FROM PersonalAnmeldung WHERE LoginID = ? AND AnmeldungJN = 0"), { session.lngLoginNr });
    ASSERT_EQ(logout.size(), 1);
    EXPECT_EQ(logout.first().integer(QStringLiteral("PersonalID")), 1);
    EXPECT_TRUE(QFile::exists(settingsFile));

    m->close();
    EXPECT_EQ(logoutRecords(), 1) << "written once";
}

// The navigation key hides the pane (keeping its width) and shows it again with its trees.
TEST_F(MainWindowTest, NavigationKeyTogglesThePane)
{
    auto m = open();
    QAction* key = m->menuAction(QStringLiteral("keyAnsichtFensterNavi"));
    ASSERT_TRUE(m->navi()->isVisible());
    const int width = m->navi()->width();

    key->trigger();
    EXPECT_FALSE(m->navi()->isVisible());
    EXPECT_FALSE(session.bolNavi);
    EXPECT_FALSE(key->isChecked());
    EXPECT_NEAR(UserSettings(settingsFile).whole(QStringLiteral("NaviWidth"), 0), ui::pixelsToTwips(width), 20);

    m->navi()->tvTableStruktur()->clear();
    key->trigger();
    EXPECT_TRUE(m->navi()->isVisible());
    EXPECT_TRUE(session.bolNavi);
    EXPECT_TRUE(key->isChecked());
    EXPECT_GT(m->navi()->tvTableStruktur()->nodeCount(), 0) << "the trees are built again";
}

// A language key rebuilds menu, tool bar and navigation in that language and translates the
// open windows again; a language without menu texts falls back to English with message 24.
TEST_F(MainWindowTest, LanguageSwitch)
{
    auto m = open();
    m->Programmstart(QStringLiteral("keyHelpAbout"), QString());
    ASSERT_NE(m->info(), nullptr);
    // A working window with a function box of kind 1, filled in German.
    auto* working = new QWidget;
    working->setObjectName(QStringLiteral("frmArbeit"));
    working->setProperty("intFunktionsbox", 1);
    auto* box = ui::makeControl<ui::LookupCombo>(working, QStringLiteral("cmbFunktion"));
    services::modFunktionAllgemein::FunktionsboxFuellen(session, db(), *working, 1);
    ASSERT_EQ(box->cell(0, 2), QStringLiteral("Speichern"));
    m->addWindow(working)->show();

    const DispatchResult r = m->Programmstart(QStringLiteral("GB"), QStringLiteral("&Englisch"));
    EXPECT_EQ(r.outcome, DispatchResult::Outcome::LanguageSwitched);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(session.strSpracheAlt, QStringLiteral("DE"));
    EXPECT_EQ(menuTitles(*m), groupTexts(QStringLiteral("GB"), false));
    EXPECT_TRUE(m->menuAction(QStringLiteral("GB"))->isChecked());
    EXPECT_FALSE(m->menuAction(QStringLiteral("DE"))->isChecked());
    EXPECT_EQ(m->navi()->tvTableStruktur()->nodeText(1), groupTexts(QStringLiteral("GB"), true).value(0));
    EXPECT_EQ(m->prnButton()->text(), QStringLiteral("Printer"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("ZRP Tarvik .QEL [User: admin] [Computer: PC-Test]"))
        << "the caption names the person in the new language";
    ASSERT_NE(m->info(), nullptr) << "open windows stay open";
    EXPECT_EQ(box->cell(0, 2), QStringLiteral("Save")) << "the function box is filled again in the new language";
    EXPECT_EQ(m->background()->caption()->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(m->background()->caption()->font().pointSize(), 20);

    dialogs.clear();
    m->Programmstart(QStringLiteral("NL"), QStringLiteral("&Niederländisch"));
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown()[0].text, services::modLogbuch::Meldung(session, db(), 24));
    EXPECT_EQ(menuTitles(*m), groupTexts(QStringLiteral("GB"), false));
}

// A menu build that fails says why and leaves the groups it had built: an unreachable server
// with the connection box (no password shown), any other failure with a log-book row.
TEST_F(MainWindowTest, FailedMenuBuildReportsAndKeepsWhatWasBuilt)
{
    test::MenuProcedures procedures;
    for (const db::ProcedureInfo* info : database.procedures().list())
        if (!procedures.registry.contains(info->name))
            procedures.registry.add(info->owner, info->name, info->params, info->fn);
    db().setProcedures(&procedures.registry);
    session.strConnectionString = QStringLiteral("Provider=PostgreSQL;Host=db;Password=geheim");

    struct Case {
        const char* name;
        db::ErrorCategory category;
    };
    for (const Case& c : { Case { "server unreachable", db::ErrorCategory::ConnectionFailed },
             Case { "other failure", db::ErrorCategory::Other } }) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        int groups = 0;
        procedures.before = [&](const QString& name, const db::Params&) {
            if (name.compare(QLatin1String("zrp_MenueStrukturEbene1"), Qt::CaseInsensitive) == 0 && ++groups == 3)
                throw db::DbError(c.category, QStringLiteral("the server went away"));
        };
        const qint64 logRows = countRows(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        auto m = open();
        procedures.before = nullptr;
        EXPECT_EQ(menuTitles(*m), groupTexts(QStringLiteral("DE"), false).mid(0, 3)) << "the groups up to the failing one";
        ASSERT_FALSE(dialogs.shown().isEmpty());
        if (c.category == db::ErrorCategory::ConnectionFailed) {
            EXPECT_EQ(dialogs.shown()[0].text,
                QStringLiteral("SQL-SERVER not found or Connection failed!\nConnection-String: ")
                    + withoutPassword(session.strConnectionString));
            EXPECT_FALSE(dialogs.shown()[0].text.contains(QStringLiteral("geheim")));
            EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logRows);
        } else {
            const db::RowSet rows = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
            ASSERT_EQ(rows.size(), logRows + 1);
            EXPECT_TRUE(rows.first().text(QStringLiteral("Funktion")).startsWith(QStringLiteral("Menüstruktur konnte nicht")));
            EXPECT_EQ(rows.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Aufbau der Menüstruktur"));
        }
        m->close();
    }
}

// A window whose opening fails in the database is reported as every failed step is: a log-book
// row and the detailed box, never the driver's bare text in a box of its own.
TEST_F(MainWindowTest, AWindowThatFailsToOpenIsReportedThroughTheLogBook)
{
    FakeWindow* kunden = nullptr;
    auto m = open([&](frmMDI& w) { kunden = &fake(w, QStringLiteral("frmKundenstamm")); });
    kunden->databaseFailsOnOpen = true;
    dialogs.clear();
    const qint64 logRows = countRows(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    m->Programmstart(QStringLiteral("keyAdressenKunden"), QString());
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logRows + 1);
    const db::RowSet rows = db().query(QStringLiteral("SELECT Funktion, ErrDescription FROM Logbuch ORDER BY LogbuchID DESC"));
    EXPECT_TRUE(rows.first().text(QStringLiteral("ErrDescription")).contains(QStringLiteral("kunden")));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    for (const auto& shown : dialogs.shown())
        EXPECT_NE(shown.text, QStringLiteral("relation \"kunden\" does not exist")) << "the driver's bare text";
    m->close();
}

// The about window lives in the window area without a close button; a second call brings the
// same window forward; "OK" closes it.
TEST_F(MainWindowTest, AboutWindow)
{
    session.strVersion = QStringLiteral("1.4.2");
    auto m = open();
    m->Programmstart(QStringLiteral("keyHelpAbout"), QString());
    QPointer<frmInfo> info = m->info();
    ASSERT_FALSE(info.isNull());
    auto* sub = qobject_cast<QMdiSubWindow*>(info->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(info->notice()->text().contains(QStringLiteral("Version 1.4.2")));

    m->Programmstart(QStringLiteral("keyHelpAbout"), QString());
    EXPECT_EQ(m->info(), info.data());
    EXPECT_EQ(m->mdiArea()->subWindowList().size(), 1);

    QTest::mouseClick(info->cmdClose(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
    EXPECT_TRUE(m->mdiArea()->subWindowList().isEmpty());
}

// A window closed gives the front and the focus back to the window worked in before it, not to
// the one made first (whose boxes come first in the main window's focus chain): the order
// window, worked in last, comes back when the article master opened over it is closed, not the
// order control.
TEST_F(MainWindowTest, ClosingAWindowBringsBackTheOneWorkedInBefore)
{
    auto m = open();
    m->show();
    QApplication::setActiveWindow(m.get());
    const auto fenster = [&](const QString& titel) {
        auto* w = new ui::WorkingWindow(titel, session, dialogs);
        auto* layout = new QVBoxLayout(w);
        layout->addWidget(new QLineEdit(w));
        layout->addWidget(new QLineEdit(w));
        QMdiSubWindow* sub = m->addWindow(w);
        sub->setWindowTitle(titel);
        sub->show();
        return QPointer<QMdiSubWindow>(sub);
    };
    const auto arbeiten = [&](QMdiSubWindow* sub) {
        m->mdiArea()->setActiveSubWindow(sub);
        sub->widget()->findChildren<QLineEdit*>().last()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    };
    const QPointer<QMdiSubWindow> kontrolle = fenster(QStringLiteral("Auftragskontrolle"));
    const QPointer<QMdiSubWindow> auftrag = fenster(QStringLiteral("Auftrag"));
    const QPointer<QMdiSubWindow> waehrungen = fenster(QStringLiteral("Währungen"));
    arbeiten(waehrungen);
    arbeiten(kontrolle);
    arbeiten(auftrag);
    const QPointer<QMdiSubWindow> artikel = fenster(QStringLiteral("Artikelstamm"));
    arbeiten(artikel);
    ASSERT_EQ(m->mdiArea()->activeSubWindow(), artikel.data());
    artikel->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_NE(m->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(m->mdiArea()->activeSubWindow(), auftrag.data()) << m->mdiArea()->activeSubWindow()->windowTitle().toStdString();
    EXPECT_TRUE(auftrag->isAncestorOf(QApplication::focusWidget())) << "the focus is not in the window worked in before";
}

// A start from a remote desktop session shows who and where on the background.
TEST_F(MainWindowTest, RemoteStartOnTheBackground)
{
    session.strRemoteAnwender = QStringLiteral("emuster");
    session.strRemoteComputer = QStringLiteral("Terminal-3");
    auto m = open();
    QLabel* remote = m->background()->remoteLabel();
    EXPECT_TRUE(remote->isVisible());
    EXPECT_EQ(remote->text(), QStringLiteral("Remote-Control\nUser: emuster\nPC: Terminal-3"));
    // A very narrow window cuts the logo off without failing.
    m->resize(120, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->background()->logo()->isVisible());
}

// While the program is locked nothing of the work shows: every working window and the
// navigation are hidden, the background shows; after the unlock they are back as they were.
TEST_F(MainWindowTest, LockHidesTheWorkAndUnlockBringsItBack)
{
    auto m = open();
    ASSERT_TRUE(m->navi()->isVisible());
    const auto fenster = [&](const QString& titel) {
        auto* w = new QLabel(titel);
        w->setMinimumSize(200, 120);
        QMdiSubWindow* sub = m->addWindow(w);
        sub->setWindowTitle(titel);
        sub->show();
        return QPointer<QMdiSubWindow>(sub);
    };
    const QPointer<QMdiSubWindow> kunden = fenster(QStringLiteral("Kunden"));
    const QPointer<QMdiSubWindow> artikel = fenster(QStringLiteral("Artikel"));
    const QPointer<QMdiSubWindow> klein = fenster(QStringLiteral("Klein"));
    const QPointer<QMdiSubWindow> versteckt = fenster(QStringLiteral("Versteckt"));
    kunden->move(10, 10);
    klein->showMinimized();
    versteckt->hide();
    m->mdiArea()->setActiveSubWindow(artikel);
    artikel->showMaximized();
    QCoreApplication::processEvents();
    const QRect kundenLage = kunden->geometry();
    const auto sichtbareReihenfolge = [&] {
        QStringList titel;
        for (const QMdiSubWindow* sub : m->mdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (sub->isVisible())
                titel.append(sub->windowTitle());
        return titel;
    };
    const QStringList reihenfolge = sichtbareReihenfolge();

    bool gesperrt = false;
    QTimer::singleShot(0, [&] {
        auto* lock = qobject_cast<frmProgrammSperren*>(QApplication::activeModalWidget());
        ASSERT_NE(lock, nullptr) << "the lock is shown";
        gesperrt = true;
        for (QMdiSubWindow* sub : m->mdiArea()->subWindowList())
            EXPECT_FALSE(sub->isVisible()) << sub->windowTitle().toStdString();
        EXPECT_FALSE(m->navi()->isVisible());
        EXPECT_TRUE(m->background()->isVisible());
        lock->txtUsername()->setText(QStringLiteral("admin"));
        lock->txtPasswort()->setText(kAdminPassword);
        QTest::mouseClick(lock->cmdEntsperren(), Qt::LeftButton);
    });
    m->Programmstart(QStringLiteral("keySperren"), QString());
    ASSERT_TRUE(gesperrt);

    EXPECT_TRUE(m->navi()->isVisible());
    EXPECT_TRUE(kunden->isVisible());
    EXPECT_TRUE(artikel->isVisible());
    EXPECT_TRUE(klein->isVisible());
    EXPECT_FALSE(versteckt->isVisible()) << "a window hidden before stays hidden";
    EXPECT_TRUE(klein->isMinimized());
    EXPECT_TRUE(artikel->isMaximized());
    EXPECT_EQ(kunden->geometry(), kundenLage);
    EXPECT_EQ(m->mdiArea()->activeSubWindow(), artikel.data());
    EXPECT_EQ(sichtbareReihenfolge(), reihenfolge) << "the same windows in front";
    EXPECT_TRUE(m->session().bolNavi) << "the person's choice of the navigation is unchanged";
}

// The real code-table windows are registered: their menu entries are enabled, a menu key opens
// the window in the window area in the tool bar's mode, and the same key later reuses it.
TEST_F(MainWindowTest, CodeTableWindowsOpenFromTheMenu)
{
    const QList<services::frame::WindowEntry> entries = allMaintenanceWindows();
    ASSERT_GE(entries.size(), 52);
    auto m = open([&](frmMDI& w) { registerMaintenanceWindows(w, entries); });
    for (const services::frame::WindowEntry& e : entries)
        EXPECT_TRUE(m->windows().contains(e.name)) << e.name.toStdString();

    QAction* item = m->menuAction(QStringLiteral("keyLaender"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(m->mdiArea()->subWindowList().size(), 1);
    auto* window = qobject_cast<services::frame::MaintenanceWindow*>(m->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("frmLaender"));
    EXPECT_FALSE(window->bolAnlegen()) << "edit mode from the tool bar's default";
    item->trigger();
    EXPECT_EQ(m->mdiArea()->subWindowList().size(), 1) << "an open window is reused";

    // The report settings window is among them: the printer list's "Einstellungen" opens it.
    QMenu* printers = m->printerMenu();
    ASSERT_NE(printers, nullptr);
    QAction* einstellungen = printers->actions().last();
    ASSERT_EQ(einstellungen->text(), QStringLiteral("Einstellungen"));
    EXPECT_TRUE(einstellungen->isEnabled());
    einstellungen->trigger();
    ASSERT_EQ(m->mdiArea()->subWindowList().size(), 2);
    auto* settings = qobject_cast<services::frame::MaintenanceWindow*>(m->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->objectName(), QStringLiteral("frmReportEinstellungen"));
    EXPECT_TRUE(settings->zeigtDatensatz()) << "it shows the first report's settings";
}
