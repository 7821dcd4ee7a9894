/*
 * Runs the main window: menu bar, tool bar and navigation pane are built from the models
 * MenuBuilder delivers, and chosen keys go through Programmstart to the dispatcher, whose outcome
 * decides what the window does next. Laden follows construction; it restores the placement, builds
 * the menus and then lets the background show its caption. The rights in m_model also decide which
 * windows the registry may open. While a build runs, m_building blocks a second build and puts off
 * closing. closeEvent saves the settings, logs the person out and drops the connection.
 */
#include "shell/mainwindow/frmMDI.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "core/StartupFiles.h"
#include "db/Database.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modAPI.h"
#include "services/modEreignisfehler.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionAllgemein.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "shell/login/modLogin.h"
#include "shell/mainwindow/UserSettings.h"
#include "shell/mainwindow/frmBackground.h"
#include "shell/mainwindow/frmInfo.h"
#include "shell/mainwindow/frmNavi.h"
#include "shell/mainwindow/frmProgrammSperren.h"
#include "shell/mainwindow/frmSplash.h"
#include "shell/menu/WindowRights.h"
#include "shell/tools/frmDatabaseBackup.h"
#include "ui/BusyCursor.h"
#include "ui/Dialogs.h"
#include "ui/StatusBar.h"
#include "ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace tarvik::shell {

namespace {

const QString kTitle = QStringLiteral("ZRP Tarvik .QEL");
const QString kPrinterSettings = QStringLiteral("keyPrinter");
const QString kReportSettingsWindow = QStringLiteral("frmReportEinstellungen");
const QString kNaviKey = QStringLiteral("keyAnsichtFensterNavi");

// Empty or undecodable picture data gives a null icon, so an entry with a bad picture still
// appears, just without one.
QIcon iconFrom(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QPixmap pm;
    if (!pm.loadFromData(bytes))
        return {};
    return QIcon(pm);
}

// Sets the flags every view of a menu entry shares.
void decorate(QAction* action, const MenuEntry& e)
{
    action->setData(e.key);
    action->setObjectName(e.key);
    action->setVisible(e.visible);
    action->setEnabled(e.enabled);
    action->setIcon(iconFrom(e.icon));
    if (e.bold) {
        QFont f = action->font();
        f.setBold(true);
        action->setFont(f);
    }
}

} // namespace

// The settings file is taken from m_options because the parameter has been moved from by then;
// m_options therefore has to be initialised before m_settings.
frmMDI::frmMDI(Session& session, ui::Dialogs& dialogs, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_options(std::move(options))
    , m_settings(std::make_unique<UserSettings>(m_options.settingsFile))
    , m_dispatcher(session, m_windows)
{
    // Every window the registry opens, whatever registered it and whoever asks (the menu,
    // another window), opens only under the person's menu rights.
    m_windows.setPermission([this](const QString& name) { return windowPermitted(m_model.rights, name); });
    // A caller may bring its own printer list, default printer and URL opener. Those left empty
    // get the system's functions here, so later code calls all three without testing them.
    if (!m_options.printerNames)
        m_options.printerNames = services::modAPI::Druckernamen;
    if (!m_options.defaultPrinter)
        m_options.defaultPrinter = services::modAPI::Standarddrucker;
    if (!m_options.openUrl)
        m_options.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(kTitle);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIArea"));
    m_area->setBackground(QColor(64, 64, 64));
    setCentralWidget(m_area);
    // A working window larger than the window area is reached by scrolling the area; the
    // background stays where it is.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The background is a plain child of the viewport and not an MDI sub window. It therefore
    // never appears in subWindowList, and closeAllSubWindows leaves it alone, but its size and its
    // place at the bottom have to be kept up by hand.
    m_background = new frmBackground(m_area->viewport());
    m_background->lower();
    m_area->viewport()->installEventFilter(this);
    // Scrolling the area shifts the viewport's children, the background among them, so each scroll
    // step sets it back to the visible rectangle.
    for (QScrollBar* bar : { m_area->horizontalScrollBar(), m_area->verticalScrollBar() })
        connect(bar, &QScrollBar::valueChanged, this, [this] { m_background->setGeometry(m_area->viewport()->rect()); });

    m_navi = new frmNavi(m_session, this);
    addDockWidget(Qt::LeftDockWidgetArea, m_navi);
    m_navi->hide();
    // Choosing a group only fetches its entries; choosing an entry takes the same way through
    // Programmstart as a click in the menu.
    connect(m_navi, &frmNavi::groupChosen, this, [this](const QString& key) { showGroupEntries(key); });
    connect(m_navi, &frmNavi::entryChosen, this, [this](const QString& key, const QString& text) { Programmstart(key, text); });

    m_statusBar = new ui::StatusBar(this);
    m_statusBar->addPanel(ui::twipsToPixels(3000, this)); // 1: the last backup
    m_statusBar->addPanel(); // 2: the running status text
    setStatusBar(m_statusBar);

    // Each action announced here needs its case in the switch in Programmstart, which carries it
    // out.
    for (const MenuAction a :
        { MenuAction::ToggleNavigation, MenuAction::Exit, MenuAction::About, MenuAction::Help, MenuAction::Lock })
        m_dispatcher.setActionHandled(a);
    // Without a configured page there is nothing to open, so the action is then announced as not
    // handled.
    m_dispatcher.setActionHandled(MenuAction::NewsPage, !m_options.newsPage.isEmpty());
}

frmMDI::~frmMDI() = default;

// The connection must exist: the pointer is not tested here, and closeEvent resets it at the end.
db::Database& frmMDI::database() const
{
    return *m_session.objConnection;
}

void frmMDI::Laden()
{
    Titelzeile();
    placeFromSettings();

    const QString images = StartupFiles::findNoCase(m_session.strProgrammPfad, QStringLiteral("images"));
    const QString iconFile = StartupFiles::findNoCase(images, QStringLiteral("ZRP.ICO"));
    if (QFileInfo(iconFile).isFile()) {
        const QIcon icon(iconFile);
        if (!icon.isNull())
            setWindowIcon(icon);
    }

    // bolNavi decides below whether the pane opens, and saveSettings writes it back. With no
    // stored value the pane is shown.
    m_session.bolNavi = m_settings->boolean(QStringLiteral("Navi"), true);
    // An absent value becomes an empty string, so the panel is filled in either case.
    LetzteSicherungZeigen(m_settings->value(QStringLiteral("LastBackup")).value_or(QVariant()).toString());

    // The splash has to be painted before the build occupies the thread, hence the round of event
    // processing right after it is shown.
    frmSplash splash(m_session);
    splash.showCentred();
    QCoreApplication::processEvents();

    // On a first load the menu does not exist yet, so the step in showNavigation that sets the
    // check mark finds no action and does nothing.
    if (m_session.bolNavi)
        showNavigation();
    MenueAufbauen(false);
    splash.close();
    m_background->loadingFinished(m_session);
}

// The stored position is in twips, counted from the top left corner of the primary screen's
// available area. saveSettings subtracts the same origin, so both must change together.
void frmMDI::placeFromSettings()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int screenWidth = int(ui::pixelsToTwips(avail.width(), this));
    const int screenHeight = int(ui::pixelsToTwips(avail.height(), this));
    qint32 left = m_settings->whole(QStringLiteral("MainLeft"), 0);
    qint32 top = m_settings->whole(QStringLiteral("MainTop"), 0);
    // An absent size means the available area less 1000 twips: at 15 twips to the pixel, 1920
    // pixels are 28800 twips and the width becomes 27800. A stored size of zero or less is not
    // treated as absent; it becomes 5000 below.
    qint32 width = m_settings->whole(QStringLiteral("MainWidth"), screenWidth - 1000);
    qint32 height = m_settings->whole(QStringLiteral("MainHeight"), screenHeight - 1000);
    // A negative position becomes 0, so the window never starts left of or above the available
    // area.
    left = left > 0 ? left : 0;
    top = top > 0 ? top : 0;
    width = width > 0 ? width : 5000;
    height = height > 0 ? height : 5000;
    move(avail.left() + ui::twipsToPixels(left, this), avail.top() + ui::twipsToPixels(top, this));
    resize(ui::twipsToPixels(width, this), ui::twipsToPixels(height, this));
}

void frmMDI::saveSettings()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    // A maximized or minimized window is stored with its normal geometry, so the next start does
    // not take the full screen or an icon's size for the real one. Otherwise pos() and size() are
    // used, the counterparts of the move() and resize() in placeFromSettings.
    const QRect placed = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    // placeFromSettings reads this as "MainLeft"; the two spellings meet because UserSettings
    // ignores letter case.
    m_settings->setNumber(QStringLiteral("Mainleft"), ui::pixelsToTwips(placed.left() - origin.x(), this));
    m_settings->setNumber(QStringLiteral("MainTop"), ui::pixelsToTwips(placed.top() - origin.y(), this));
    m_settings->setNumber(QStringLiteral("MainWidth"), ui::pixelsToTwips(placed.width(), this));
    m_settings->setNumber(QStringLiteral("MainHeight"), ui::pixelsToTwips(placed.height(), this));
    m_settings->setBoolean(QStringLiteral("Navi"), m_session.bolNavi);
    m_settings->sync();
}

MenuBuilder::Hooks frmMDI::buildHooks()
{
    MenuBuilder::Hooks hooks;
    // Handling events during a build keeps the window alive, but it also lets clicks and close
    // requests in halfway. m_building exists for that reason.
    hooks.pendingEvents = [] { QCoreApplication::processEvents(); };
    hooks.status = [this](const QString& text) { StatusleisteText(text); };
    return hooks;
}

// Builds the menu and tool bar or, with bolNavigation, the groups of the pane. True means a
// complete build; false also covers a build already running and a missing connection, in which
// case nothing is touched.
bool frmMDI::MenueAufbauen(bool bolNavigation)
{
    if (m_building || !m_session.objConnection)
        return false;
    bool built = false;
    {
        m_building = true;
        // The destructor clears the flag on every way out of the block, exceptions included. A
        // flag left set would refuse all later builds and keep the window from closing.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset { m_building };

        MenuBuilder builder(m_session, database(), m_dispatcher);
        if (!bolNavigation) {
            const MenuModel model = builder.buildMenu(buildHooks());
            if (model.languageFallback)
                services::modLogbuch::MeldungAnzeigen(m_session, database(), m_dialogs, 24, ui::Icon::Critical);
            // A failed build's model is applied as well and its failure reported afterwards. Any
            // other status leaves the present menu, and with it the present rights, in force.
            if (model.status == BuildStatus::Built || model.status == BuildStatus::Failed) {
                // The registry's permission test reads m_model.rights at each opening, so the new
                // rights count from this assignment on.
                m_model = model;
                applyMenu(m_model);
            }
            if (model.failure)
                reportBuildFailure(*model.failure);
            built = model.status == BuildStatus::Built;
        } else {
            const NavigationModel model = builder.buildNavigation(buildHooks());
            if (model.languageFallback)
                services::modLogbuch::MeldungAnzeigen(m_session, database(), m_dialogs, 24, ui::Icon::Critical);
            // Only the groups in the pane change here; m_model and its rights stay those of the
            // last menu build.
            if (model.status == BuildStatus::Built || model.status == BuildStatus::Failed)
                m_navi->showGroups(model.groups);
            if (model.failure)
                reportBuildFailure(*model.failure);
            built = model.status == BuildStatus::Built;
        }
    }
    // A close asked for while the build let events through waits until now.
    if (m_closePending)
        QTimer::singleShot(0, this, &QWidget::close);
    return built;
}

void frmMDI::reportBuildFailure(const MenuBuildFailure& failure)
{
    // A lost connection is told in a box alone, since the log book is written through that same
    // database. The password is taken out of the connection string before it is shown.
    if (failure.connectionFailed()) {
        m_dialogs.message(QStringLiteral("SQL-SERVER not found or Connection failed!\nConnection-String: ")
                + withoutPassword(m_session.strConnectionString),
            ui::Icon::Critical, ui::kTitle);
        return;
    }
    services::modLogbuch::LogbuchSchreiben(m_session, database(), m_dialogs, m_session.strComputer, QDateTime::currentDateTime(),
        failure.logFunction(), MenuBuildFailure::logEntry(), failure.number, failure.description, m_session.strAnwender, true, 0);
}

void frmMDI::applyMenu(const MenuModel& model)
{
    // The menu bar, built anew; the old one goes once the event that started the build is done.
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    services::modFensterdarstellung::applySessionFont(m_session, *bar);
    // setMenuBar below disposes of the old bar together with its actions, so the map must not go
    // on holding pointers to them.
    m_menuActions.clear();

    // This is a std::function because the lambda calls itself for nested entries. An entry with
    // children becomes a sub menu and is registered under its own key, but is not connected to
    // Programmstart; only entries without children start something.
    std::function<void(QMenu*, const MenuEntry&)> addEntry = [&](QMenu* menu, const MenuEntry& e) {
        if (!e.children.isEmpty()) {
            QMenu* sub = menu->addMenu(shownMenuText(e.caption));
            decorate(sub->menuAction(), e);
            for (const MenuEntry& c : e.children)
                addEntry(sub, c);
            m_menuActions.insert(e.key, sub->menuAction());
            return;
        }
        QAction* a = menu->addAction(shownMenuText(e.caption));
        decorate(a, e);
        a->setCheckable(e.checkable);
        a->setChecked(e.checked);
        a->setShortcut(e.shortcut);
        // Key and caption are copied, as the entry belongs to a model that a later build replaces.
        // The signal is triggered and not toggled, so setting a check mark from code does not
        // start the key again.
        connect(a, &QAction::triggered, this, [this, key = e.key, caption = e.caption] { Programmstart(key, caption); });
        m_menuActions.insert(e.key, a);
    };

    for (const MenuGroup& g : model.groups) {
        QMenu* menu = bar->addMenu(g.caption);
        menu->setObjectName(g.key);
        menu->menuAction()->setData(g.key);
        menu->menuAction()->setVisible(g.visible);
        menu->menuAction()->setEnabled(g.enabled);
        for (const MenuEntry& item : g.items)
            addEntry(menu, item);
    }
    setMenuBar(bar);

    // The tool bar, built anew: the two fixed buttons, then the menu's own.
    if (m_cBar) {
        // removeToolBar only takes the bar out of the layout. Deleting waits for the event loop,
        // because the rebuild may have been started by a click on one of this bar's own buttons,
        // as when the language is switched.
        removeToolBar(m_cBar);
        m_cBar->hide();
        m_cBar->deleteLater();
    }
    m_cBar = new QToolBar(this);
    m_cBar->setObjectName(QStringLiteral("cBar"));
    m_cBar->setWindowTitle(QStringLiteral("cBar"));
    m_cBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cBar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, m_cBar);
    m_toolActions.clear();
    // Both buttons belonged to the old bar. If the model brings no new ones, these stay null,
    // printerMenu() returns null and BearbeitenUmschalten does nothing.
    m_prn = nullptr;
    m_btnBearbeiten = nullptr;

    for (const ToolbarButton& b : model.toolbar) {
        switch (b.kind) {
        case ToolbarButton::Kind::PrinterList: {
            m_prn = new QToolButton(m_cBar);
            m_prn->setObjectName(b.key);
            m_prn->setText(b.text);
            m_prn->setIcon(m_background->picture(3));
            m_prn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            m_prn->setPopupMode(QToolButton::InstantPopup);
            auto* menu = new QMenu(m_prn);
            fillPrinterMenu(menu);
            m_prn->setMenu(menu);
            // The map keeps the action that addWidget returns, because in a tool bar that action
            // and not the widget governs whether the button is shown.
            m_toolActions.insert(b.key, m_cBar->addWidget(m_prn));
            break;
        }
        case ToolbarButton::Kind::CreateEdit:
            // Built in its edit look; the mode itself stays as it was.
            m_btnBearbeiten = new QToolButton(m_cBar);
            m_btnBearbeiten->setObjectName(b.key);
            m_btnBearbeiten->setText(b.text);
            m_btnBearbeiten->setIcon(m_background->picture(1));
            m_btnBearbeiten->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            connect(m_btnBearbeiten, &QToolButton::clicked, this, [this] { BearbeitenUmschalten(); });
            m_toolActions.insert(b.key, m_cBar->addWidget(m_btnBearbeiten));
            break;
        case ToolbarButton::Kind::MenuKey: {
            QAction* a = m_cBar->addAction(iconFrom(b.icon), b.text);
            a->setObjectName(b.key);
            a->setData(b.key);
            a->setToolTip(b.toolTip);
            a->setEnabled(b.enabled);
            if (b.text.isEmpty() && a->icon().isNull())
                a->setIconText(QString());
            connect(a, &QAction::triggered, this, [this, key = b.key] { Programmstart(key, QString()); });
            m_toolActions.insert(b.key, a);
            break;
        }
        }
    }
}

QMenu* frmMDI::printerMenu() const
{
    return m_prn ? m_prn->menu() : nullptr;
}

// The printers come first, then exactly two more actions, the separator and the settings entry.
// DruckerWaehlen leaves out the last two by position, so an entry added at the end here changes
// its loops as well.
void frmMDI::fillPrinterMenu(QMenu* menu)
{
    menu->clear();
    const QStringList names = m_options.printerNames();
    for (const services::modAPI::DruckerEintrag& e :
        services::modAPI::Druckerliste(m_session, names, m_options.defaultPrinter())) {
        QAction* a = menu->addAction(e.name);
        a->setData(e.name);
        a->setCheckable(true);
        a->setChecked(e.gewaehlt);
        connect(a, &QAction::triggered, this, [this, name = e.name] { DruckerWaehlen(name); });
    }
    QAction* line = menu->addSeparator();
    line->setData(QStringLiteral("line"));
    QAction* settings = menu->addAction(QStringLiteral("Einstellungen"));
    settings->setData(kPrinterSettings);
    // The entry can only be used when the report settings window is registered.
    settings->setEnabled(m_windows.contains(kReportSettingsWindow));
    connect(settings, &QAction::triggered, this, [this] { DruckerWaehlen(kPrinterSettings); });
}

void frmMDI::DruckerWaehlen(const QString& key)
{
    QMenu* menu = printerMenu();
    if (!menu)
        return;
    const QList<QAction*> entries = menu->actions();
    // The bound spares the separator and the settings entry: three printers make five actions, and
    // i runs from 0 to 2. The click has already flipped the chosen entry's own mark, so the marks
    // are cleared first and the accepted printer gets its mark at the end.
    for (int i = 0; i + 2 < entries.size(); ++i)
        entries.at(i)->setChecked(false);
    if (key == kPrinterSettings) {
        MenuWindow* window = nullptr;
        try {
            // open may return null; that is passed over without a message, while an exception goes
            // to the log book.
            window = m_windows.open(kReportSettingsWindow);
            if (window)
                window->Aufruf(m_bolAnlageModus);
        } catch (const std::exception& e) {
            // The system's report: the log-book row with the detailed box, never the bare text.
            const services::modLogbuch::Fehler fehler = services::modLogbuch::Fehler::aus(e);
            services::modLogbuch::LogbuchSchreiben(m_session, database(), m_dialogs, m_session.strComputer,
                QDateTime::currentDateTime(), QStringLiteral("Druckereinstellungen aus: frmMDI"),
                QStringLiteral("Fehler beim Öffnen der Druckereinstellungen"), fehler.nummer, fehler.beschreibung,
                m_session.strAnwender, true, 0);
        }
        return;
    }
    if (!services::modAPI::DruckerWaehlen(m_session, key, m_options.printerNames()))
        return;
    for (int i = 0; i + 2 < entries.size(); ++i)
        if (entries.at(i)->data().toString() == key)
            entries.at(i)->setChecked(true);
}

void frmMDI::BearbeitenUmschalten()
{
    if (!m_btnBearbeiten)
        return;
    // The text on the button is the state. One of the three edit captions means that this click
    // switches to create mode, any other text that it switches back. With "DE", "Bearbeiten" sets
    // m_bolAnlageModus to true and takes the create caption; the next click no longer finds an
    // edit caption and restores "Bearbeiten".
    const QString shown = m_btnBearbeiten->text();
    const bool toCreate
        = shown == QLatin1String("Bearbeiten") || shown == QLatin1String("Edit") || shown == QLatin1String("Edit Data ");
    m_bolAnlageModus = toCreate;
    const bool german = m_session.strSprache == QLatin1String("DE");
    if (toCreate) {
        m_btnBearbeiten->setText(MenuBuilder::createEditCaption(m_session.strSprache, true));
        m_btnBearbeiten->setIcon(m_background->picture(2));
    } else {
        // This caption must match one of those compared above to the letter, the trailing space of
        // "Edit Data " included, or the next click would not switch to create mode.
        m_btnBearbeiten->setText(german ? QStringLiteral("Bearbeiten") : QStringLiteral("Edit Data "));
        m_btnBearbeiten->setIcon(m_background->picture(1));
    }
}

// Menu, tool bar and navigation entries all end up here. The dispatcher decides on the key with
// the current mode and rights; this method then does what concerns the main window and hands the
// result on unchanged.
DispatchResult frmMDI::Programmstart(const QString& strProgramm, const QString& strName)
{
    // The busy cursor lasts until the function returns. Branches that may wait for the person,
    // such as closing, help, the lock and error boxes, release it first.
    ui::BusyCursor busy;
    const DispatchResult r = m_dispatcher.Programmstart(strProgramm, strName, m_bolAnlageModus, m_model.rights);
    switch (r.outcome) {
    case DispatchResult::Outcome::LanguageSwitched:
        // The menu comes first and the pane only if the result asks for it; the open windows and
        // the title follow.
        MenueAufbauen(false);
        if (r.rebuildNavigation)
            MenueAufbauen(true);
        FensterUebersetzen();
        break;
    case DispatchResult::Outcome::Action:
        switch (r.action) {
        case MenuAction::ToggleNavigation:
            if (r.navigationShown)
                showNavigation();
            else
                hideNavigation();
            break;
        case MenuAction::Exit:
            busy.release();
            // close() runs closeEvent, which can refuse, so the window may still be open when this
            // returns.
            close();
            break;
        case MenuAction::About:
            showAbout();
            break;
        case MenuAction::Help:
            busy.release();
            services::modFunktionAllgemein::HilfeAnzeigen(m_session, m_dialogs);
            break;
        case MenuAction::Lock:
            busy.release();
            lockProgram();
            break;
        case MenuAction::NewsPage:
            m_options.openUrl(QUrl(m_options.newsPage));
            break;
        case MenuAction::None:
            break;
        }
        break;
    case DispatchResult::Outcome::Failed:
        busy.release();
        if (r.error) {
            // the window's own failure, as every failed step of a window is reported: the
            // log-book row, then message 55 or the detailed box (never the driver's bare text)
            try {
                // Rethrowing is the way to get at the exception held in the pointer. One not
                // derived from std::exception is not caught here and goes on to the caller.
                std::rethrow_exception(r.error);
            } catch (const std::exception& e) {
                services::modEreignisfehler::Melden(&m_session, &m_dialogs, this, &e);
            }
        } else {
            m_dialogs.message(r.failure, ui::Icon::Critical);
        }
        break;
    case DispatchResult::Outcome::WindowOpened:
    case DispatchResult::Outcome::Refused:
        break;
    }
    // The navigation key's check mark follows the pane (a click on a checkable item flips it
    // before the key is handled).
    if (QAction* navi = m_menuActions.value(kNaviKey))
        navi->setChecked(m_session.bolNavi);
    return r;
}

void frmMDI::showNavigation()
{
    m_session.bolNavi = true;
    // The width is kept in twips, and a stored value of zero or less counts as 2800, about 187
    // pixels at 96 dpi.
    const int width = m_settings->whole(QStringLiteral("NaviWidth"), 2800);
    m_navi->show();
    resizeDocks({ m_navi }, { ui::twipsToPixels(width > 0 ? width : 2800, this) }, Qt::Horizontal);
    if (m_session.objConnection)
        services::modSprache::FormularUebersetzen(m_session, database(), *m_navi, m_session.strSprache);
    // The groups are read anew each time the pane is shown. During a running build this call
    // returns at once and the pane keeps the groups it has.
    MenueAufbauen(true);
    if (QAction* navi = m_menuActions.value(kNaviKey))
        navi->setChecked(true);
}

void frmMDI::hideNavigation()
{
    // This has to come before hide(), because saveNavigationWidth ignores a pane that is not
    // visible.
    saveNavigationWidth();
    m_session.bolNavi = false;
    m_navi->hide();
    if (QAction* navi = m_menuActions.value(kNaviKey))
        navi->setChecked(false);
}

void frmMDI::saveNavigationWidth()
{
    // For a hidden pane the width stored earlier stays, so closing the program does not overwrite
    // it.
    if (!m_navi->isVisible())
        return;
    m_settings->setNumber(QStringLiteral("NaviWidth"), ui::pixelsToTwips(m_navi->width(), this));
    m_settings->sync();
}

void frmMDI::showGroupEntries(const QString& groupKey)
{
    if (!m_session.objConnection)
        return;
    MenuBuilder builder(m_session, database(), m_dispatcher);
    // Entries are read only when their group is chosen. Whatever came back is shown even if there
    // was a failure, which is reported after that.
    const NavigationEntries entries = builder.navigationEntries(groupKey);
    m_navi->showEntries(entries.entries);
    if (entries.failure)
        reportBuildFailure(*entries.failure);
}

QMdiSubWindow* frmMDI::addWindow(QWidget* window)
{
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    // Closing the frame destroys it together with the window inside, so a pointer kept elsewhere
    // must not outlive the close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_background->lower();
    return sub;
}

void frmMDI::bringToFront(QWidget& window)
{
    // A window whose parent is not an MDI frame makes the cast return null, and the whole call
    // then does nothing.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        // A window the person minimized comes back to the size it had, not as a title bar.
        if (sub->isMinimized())
            sub->setWindowState(sub->windowState() & ~Qt::WindowMinimized);
        sub->show();
        sub->raise();
        if (auto* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        // The main window's focus goes into the window as well. A window opened while a message
        // box was up, or right after one closed, finds the main window not yet active again:
        // the focus the main window keeps is still the one in the window worked in before, and
        // when the desktop activates the main window again that window would take the focus back
        // and come in front of the one just opened.
        if (window.isAncestorOf(QApplication::focusWidget()))
            return;
        // The widget that last had the focus in this window is preferred. If it is missing, hidden
        // or disabled, the first usable Tab stop takes its place, and failing that the frame
        // itself.
        QWidget* ziel = window.focusWidget();
        if (!ziel || !ziel->isVisible() || !ziel->isEnabled()) {
            ziel = nullptr;
            // The focus chain is a ring that also runs through widgets outside this window. The
            // walk therefore ends on coming back to the start, and isAncestorOf sorts out the
            // strangers.
            for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
                if (window.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    ziel = w;
                    break;
                }
        }
        if (ziel)
            ziel->setFocus(Qt::OtherFocusReason);
        else
            sub->setFocus(Qt::OtherFocusReason);
    }
}

void frmMDI::showAbout()
{
    // While m_info is set, its frame is restored and activated instead of making a second about
    // window.
    if (m_info) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_info->parentWidget())) {
            sub->showNormal();
            m_area->setActiveSubWindow(sub);
        }
        return;
    }
    auto* info = new frmInfo(m_session, database(), m_dialogs);
    QMdiSubWindow* sub = addWindow(info);
    // A fixed frame without a close button: "OK" closes it.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(info, &frmInfo::closeRequested, sub, &QMdiSubWindow::close);
    // Fonts and translated texts change the size the window needs, so Laden runs before the frame
    // is measured; only the fixed size can then be centred.
    info->Laden();
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    services::modFensterdarstellung::FensterZentrieren(m_session, *sub, false);
    sub->show();
    m_info = info;
}

void frmMDI::lockProgram()
{
    // While the lock is shown, nothing of the work shows: the working windows and the navigation
    // are hidden and the background fills the window area. After the unlock they come back as
    // they were: the same windows in the same order, the same one active, maximised or minimised
    // as before.
    struct Hidden {
        // A window may be destroyed while the lock is up. The guarded pointer then turns null and
        // Restore skips it.
        QPointer<QMdiSubWindow> sub;
        Qt::WindowStates state;
    };
    QList<Hidden> hidden;
    // This is noted before anything is hidden, because hiding windows can change which one is
    // active.
    const QPointer<QMdiSubWindow> active = m_area->activeSubWindow();
    // Stacking order lists the lowest window first, and the raise() loop in Restore relies on
    // that.
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::StackingOrder)) {
        // Windows that were hidden already are not noted, so the unlock does not bring them up.
        if (sub->isVisible()) {
            hidden.append({ sub, sub->windowState() });
            sub->hide();
        }
    }
    const QPointer<QWidget> navi = m_navi->isVisible() ? m_navi : nullptr;
    if (navi)
        m_navi->hide();

    // Restoring sits in a destructor so that the windows come back even if the lock throws. This
    // object is declared before the lock window and is therefore destroyed after it: nothing of
    // the work reappears until Aufruf has returned and the lock is gone.
    struct Restore {
        QMdiArea* area;
        QList<Hidden>& hidden;
        QPointer<QMdiSubWindow> active;
        QPointer<QWidget> navi;
        ~Restore()
        {
            if (navi)
                navi->show();
            for (const Hidden& h : hidden) {
                if (!h.sub)
                    continue;
                h.sub->show();
                h.sub->setWindowState(h.state);
            }
            // Activating brings the window to the front, so it comes before the loop that sets the
            // order with raise().
            if (active && active->isVisible())
                area->setActiveSubWindow(active);
            for (const Hidden& h : hidden) // bottom first, so the order on screen is the old one
                if (h.sub)
                    h.sub->raise();
        }
    } restore { m_area, hidden, active, navi };

    frmProgrammSperren lock(m_session, database(), m_dialogs, this);
    lock.Aufruf();
}

void frmMDI::Titelzeile()
{
    // the person and the computer, named in the session's language
    const bool deutsch = services::modSprache::DeutscheTexte(m_session.strSprache);
    setWindowTitle(kTitle + (deutsch ? QStringLiteral(" [Benutzer: ") : QStringLiteral(" [User: ")) + m_session.strAnwender
        + QStringLiteral("] [Computer: ") + m_session.strComputer + u']');
}

void frmMDI::FensterUebersetzen()
{
    // Qt's own texts and the title need no database connection and so change even without one; the
    // window texts below do need it.
    services::modSprache::QtTexteLaden(m_session);
    Titelzeile();
    if (!m_session.objConnection)
        return;
    db::Database& db = database();
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        QWidget* w = sub->widget();
        // Empty frames and hidden windows are passed over and keep their previous language.
        if (!w || !sub->isVisible())
            continue;
        try {
            services::modSprache::FormularUebersetzen(m_session, db, *w, m_session.strSprache);
            // -1 stands for a window without a function box. A MaintenanceWindow supplies the
            // number as a member, other windows may offer it as a property, and 0 is a valid
            // number that leads to a refill.
            int kind = -1;
            if (const auto* maintenance = qobject_cast<const services::frame::MaintenanceWindow*>(w))
                kind = maintenance->intFunktionsbox;
            else if (const QVariant v = w->property("intFunktionsbox"); v.isValid())
                kind = v.toInt();
            if (kind >= 0)
                services::modFunktionAllgemein::FunktionsboxFuellen(m_session, db, *w, kind);
            w->setWindowTitle(services::modSprache::FormularTitel(m_session, db, w->objectName()));
        } catch (const std::exception&) {
            // The remaining windows keep the old language, but the pane and the caption font after
            // the loop are still dealt with.
            break; // any other failure ends the re-translation
        }
    }
    if (m_navi->isVisible()) {
        services::modSprache::FormularUebersetzen(m_session, db, *m_navi, m_session.strSprache);
        m_navi->applySessionFonts();
    }
    m_background->restoreCaptionFont();
}

void frmMDI::StatusleisteText(const QString& text)
{
    m_statusBar->setPanelText(2, text);
}

void frmMDI::LetzteSicherungZeigen(const QString& zeit)
{
    m_statusBar->setPanelText(1, SicherungsText(m_session, zeit));
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event)
{
    // No layout manages the background, so it follows the viewport's size from here; its own
    // resizeEvent then places the labels. The event is passed on afterwards.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
        m_background->setGeometry(m_area->viewport()->rect());
        m_background->lower();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // Once a close has gone through, the log-out is done and the connection is gone, so a further
    // close event is simply accepted.
    if (m_closed) {
        event->accept();
        return;
    }
    // MenueAufbauen clears the flag and then posts a new close() with a zero timer, so the build
    // has left the stack before windows and connection go.
    if (m_building) {
        // The menu build lets events through; the window closes when it is done.
        m_closePending = true;
        event->ignore();
        return;
    }
    m_area->closeAllSubWindows();
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        // Visibility decides, so a window that is merely hidden does not stop the program from
        // ending.
        if (sub->isVisible()) {
            // A window with entries not saved was asked and the person chose to stay.
            event->ignore();
            return;
        }
    }
    // Settings are written only once no window has refused, and while the pane is still visible,
    // since its width is read only then.
    saveNavigationWidth();
    saveSettings();
    // A login number of 0 or a missing connection means there is no log-out to record.
    if (m_session.objConnection && m_session.lngLoginNr != 0) {
        try {
            modLogin::PersonalAnmeldung(m_session, database(), false);
        } catch (const std::exception& e) {
            // The program ends all the same, the log-in record without its log-out: the failure
            // is told as the log-in's is, the log-book row keeping the database's words.
            const services::modLogbuch::Fehler fehler = services::modLogbuch::Fehler::aus(e);
            services::modLogbuch::LogbuchSchreiben(m_session, database(), m_dialogs, m_session.strComputer,
                QDateTime::currentDateTime(), QStringLiteral("Form_Unload aus: frmMDI"), QStringLiteral("Fehler beim Abmelden"),
                fehler.nummer, fehler.beschreibung, m_session.strAnwender, true, 0);
        }
    }
    m_closed = true;
    // The connection goes last because the log-out and the report of its failure above both use
    // it.
    m_session.objConnection.reset();
    event->accept();
}

} // namespace tarvik::shell
