#pragma once

#include "shell/mainwindow/frmInfo.h"
#include "shell/menu/Dispatcher.h"
#include "shell/menu/MenuModel.h"
#include "shell/menu/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
class StatusBar;
} // namespace tarvik::ui

namespace tarvik::shell {

class UserSettings;
class frmBackground;
class frmNavi;
class frmSplash;

struct MainWindowOptions {
    // The per-user settings (placement, navigation); empty: the program's own.
    QString settingsFile;
    // The installed printers and the system's default printer.
    std::function<QStringList()> printerNames;
    std::function<QString()> defaultPrinter;
    // The product's news page of the menu key "keyZRP"; empty: the key is not offered.
    QString newsPage;
    // Opens a web address (the news page); the desktop's browser when not set.
    std::function<bool(const QUrl&)> openUrl;
};

// The main window: a window area (MDI) with the working windows, the background and the
// navigation pane beside it, the menu bar, the tool bar "cBar" and the status bar, all built
// from the database for the person who logged in. Menu items, tool-bar buttons and navigation
// entries hand their keys to Programmstart. Closing it saves its placement, writes the log-out
// record and closes the shared connection.
class frmMDI : public QMainWindow {
    Q_OBJECT

public:
    frmMDI(Session& session, ui::Dialogs& dialogs, MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~frmMDI() override;

    // The window's load: caption, placement, icon, background and splash, navigation, menu bar
    // and tool bar. Shows nothing but the splash; the caller shows the window afterwards.
    void Laden();

    // A menu key with the text that came with it (menu caption, navigation text, "" from the
    // tool bar). Returns what the dispatcher did.
    DispatchResult Programmstart(const QString& strProgramm, const QString& strName);

    // Builds the menu bar and tool bar (false) or the navigation groups (true) from the
    // database. True when the groups were built.
    bool MenueAufbauen(bool bolNavigation);

    // Translates every visible window of the window area again into the session's language,
    // refills its function box and sets its caption (after a language switch); the main
    // window's own caption follows the language too.
    void FensterUebersetzen();
    // The main window's caption: the program, the person and the computer, the words in the
    // session's language ("[Benutzer: …]" in German, "[User: …]" otherwise).
    void Titelzeile();

    // Sets the text of panel 2 of the status bar.
    void StatusleisteText(const QString& text);
    // Panel 1 of the status bar: "Last Backup: " and the time of the last backup, as the backup
    // window keeps it in the per-user value "LastBackup" (shown on loading and after a backup).
    void LetzteSicherungZeigen(const QString& zeit);

    // The windows the menu keys open. Subsystems register their windows here; a key whose window
    // is not registered is shown disabled.
    WindowRegistry& windows() { return m_windows; }
    Session& session() const { return m_session; }
    ui::Dialogs& dialogs() const { return m_dialogs; }
    // The per-user settings file the window was given (empty: the program's own).
    const QString& settingsFile() const { return m_options.settingsFile; }
    const Dispatcher& dispatcher() const { return m_dispatcher; }
    // Puts a working window into the window area; the window area owns it from then on.
    QMdiSubWindow* addWindow(QWidget* window);
    // Shows the sub-window of a working window of the window area in front and makes it the
    // active one (nothing for a window outside the window area).
    static void bringToFront(QWidget& window);

    bool bolAnlageModus() const { return m_bolAnlageModus; }
    const MenuModel& menuModel() const { return m_model; }
    QMdiArea* mdiArea() const { return m_area; }
    frmNavi* navi() const { return m_navi; }
    frmBackground* background() const { return m_background; }
    frmInfo* info() const { return m_info; }
    ui::StatusBar* statusLeiste() const { return m_statusBar; }
    QToolBar* cBar() const { return m_cBar; }
    QToolButton* btnBearbeiten() const { return m_btnBearbeiten; }
    QToolButton* prnButton() const { return m_prn; }
    QMenu* printerMenu() const;
    // The action of a menu key in the menu bar (nullptr when the menu has none).
    QAction* menuAction(const QString& key) const { return m_menuActions.value(key); }
    QAction* toolbarAction(const QString& key) const { return m_toolActions.value(key); }
    bool isClosed() const { return m_closed; }

    // The create/edit toggle of the tool bar.
    void BearbeitenUmschalten();
    // An entry of the printer drop-down chosen: a printer name, or "keyPrinter" for the report
    // settings.
    void DruckerWaehlen(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& database() const;
    void applyMenu(const MenuModel& model);
    void fillPrinterMenu(QMenu* menu);
    void reportBuildFailure(const MenuBuildFailure& failure);
    void showNavigation();
    void hideNavigation();
    void saveNavigationWidth();
    void showGroupEntries(const QString& groupKey);
    void showAbout();
    void lockProgram();
    void placeFromSettings();
    void saveSettings();
    MenuBuilder::Hooks buildHooks();

    Session& m_session;
    ui::Dialogs& m_dialogs;
    MainWindowOptions m_options;
    std::unique_ptr<UserSettings> m_settings;
    WindowRegistry m_windows;
    Dispatcher m_dispatcher;
    MenuModel m_model;
    bool m_building = false;
    bool m_bolAnlageModus = false;
    bool m_closed = false;
    bool m_closePending = false;

    QMdiArea* m_area = nullptr;
    frmBackground* m_background = nullptr;
    frmNavi* m_navi = nullptr;
    ui::StatusBar* m_statusBar = nullptr;
    QToolBar* m_cBar = nullptr;
    QToolButton* m_prn = nullptr;
    QToolButton* m_btnBearbeiten = nullptr;
    QPointer<frmInfo> m_info;
    QHash<QString, QAction*> m_menuActions;
    QHash<QString, QAction*> m_toolActions;
};

} // namespace tarvik::shell
