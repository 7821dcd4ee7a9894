#pragma once

#include "db/DbError.h"
#include "shell/menu/MenuRights.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class Row;
class RowSet;
} // namespace tarvik::db

namespace tarvik::shell {

class Dispatcher;

// A tool-bar button. The two fixed buttons come first on every build; the menu's own buttons
// follow in the order of their position (cBarIndex), equal positions in menu order.
struct ToolbarButton {
    enum class Kind {
        MenuKey, // hands its key to Programmstart with an empty text
        PrinterList, // "prn": drop-down of the installed printers and "Einstellungen"
        CreateEdit, // "btnBearbeiten": the create/edit toggle, built in its edit look
    };
    Kind kind = Kind::MenuKey;
    QString key;
    QString text; // caption; empty: picture only
    QString toolTip; // the entry's text without access-key marks
    QByteArray icon; // picture bytes (any format Qt reads); empty: no picture
    int index = 0; // cBarIndex of menu buttons, 0 for the fixed ones
    bool enabled = true;
};

// A menu item (level 1) or sub-item (level 2) of the menu bar. An item with sub-items is a
// heading: it opens its sub-menu and carries no menu key of its own.
struct MenuEntry {
    QString key; // keyName
    QString caption; // the text in the session language, "&" marking the access key, "°" appended
    QString text; // the caption without access-key marks
    bool changeReason = false; // AenderungsgrundJN
    bool bold = false; // bolBold
    bool rowEnabled = false; // AktiviertJN of the person's row
    bool available = false; // the key leads somewhere (window registered, heading, handled action)
    bool enabled = false; // rowEnabled and available
    bool visible = false; // SichtbarJN
    bool inNavigation = false; // InNaviJN
    bool checkable = false; // language keys and the navigation key carry a check mark
    bool checked = false; // the current language; the navigation key while it is shown
    QKeySequence shortcut; // Ctrl/Alt + KeyCode; empty when there is none
    QByteArray icon; // picture bytes, empty when there is none
    bool toolbar = false; // cBar: also a tool-bar button (when visible)
    QList<MenuEntry> children; // sub-items
};

// A main menu group: a top-level menu of the menu bar.
struct MenuGroup {
    QString key; // keyStruktur
    QString caption;
    QString text;
    bool visible = false; // SichtbarJN of the group
    bool enabled = false; // false when the person has no items in the group
    bool inNavigation = false; // InNaviJN of the group
    QList<MenuEntry> items;
};

// A failure while building: the build stopped with what it had built.
struct MenuBuildFailure {
    db::ErrorCategory category = db::ErrorCategory::Other;
    qint32 number = 0; // the old error number (0x80004005 for an unreachable server, ...)
    QString description;
    QString groupKey; // the group being built, empty before the first group
    // What the log-book row records for a failure other than an unreachable server.
    QString logFunction() const; // "Menüstruktur konnte nicht aufgebaut werden " + line break + group
    static QString logEntry(); // "Fehler beim Aufbau der Menüstruktur"
    bool connectionFailed() const { return category == db::ErrorCategory::ConnectionFailed; }
};

enum class BuildStatus {
    Built, // the model is complete
    NoGroups, // the menu table has no groups: keep the existing menu, tool bar or tree
    AlreadyRunning, // another build is running: this one did not start
    Failed, // see failure; the model holds what was built before it
};

// What the main window turns into its menu bar and tool bar.
struct MenuModel {
    BuildStatus status = BuildStatus::Built;
    // The session language had no text for the first group: message 24 is to be shown, and
    // the session language is now "GB" (done once per build, also when "GB" has no text either).
    bool languageFallback = false;
    QString language; // the language the model was built in
    QList<MenuGroup> groups;
    QList<ToolbarButton> toolbar;
    MenuRights rights; // the person's keys and whether their rows enable them
    std::optional<MenuBuildFailure> failure;
};

// What a person reads of a menu caption or navigation text: without the "°" that marks an
// entry asking for a change reason. The mark stays in the model's texts, which the dispatcher
// reads when the entry is chosen.
QString shownMenuText(const QString& text);

// A node of the navigation trees.
struct NavigationNode {
    QString key;
    QString text; // without access-key marks, "°" appended for entries that ask for a reason
    int picture = 0; // groups 1, 2, ... in order; entries 28, their children 29
    bool enabled = true;
    bool changeReason = false;
    QList<NavigationNode> children;
};

// The upper navigation tree: the groups marked for the navigation.
struct NavigationModel {
    BuildStatus status = BuildStatus::Built;
    bool languageFallback = false;
    QString language;
    QList<NavigationNode> groups;
    std::optional<MenuBuildFailure> failure;
};

// The lower navigation tree for one group.
struct NavigationEntries {
    QList<NavigationNode> entries;
    std::optional<MenuBuildFailure> failure;
};

// Builds the menu of the logged-in person from the database (zrp_MenueStruktur,
// zrp_MenueStrukturEbene1 and the two entry procedures): the menu bar with its groups, items and
// sub-items, the tool bar and the navigation trees, each view with its own filter rules. It
// creates no widgets; the main window turns the models into menus, buttons and tree nodes.
//
// Only one build runs at a time: a build asked for while one is running (for example from an
// event that the build let through) returns AlreadyRunning and changes nothing.
class MenuBuilder {
public:
    struct Hooks {
        // Lets pending window events run: before the group query and before each group.
        std::function<void()> pendingEvents;
        // The status-bar text: "Create Menu: " and the group's caption while a group is built,
        // an empty text at the end.
        std::function<void(const QString&)> status;
    };

    MenuBuilder(Session& session, db::Database& db, const Dispatcher& dispatcher);

    MenuModel buildMenu(const Hooks& hooks = {});
    NavigationModel buildNavigation(const Hooks& hooks = {});
    // The entries of a group for the lower tree (after a click on a group node).
    NavigationEntries navigationEntries(const QString& groupKey);

    bool isBuilding() const { return m_building; }

    // The captions of the fixed tool-bar buttons in a language ("DE" is German, any other code
    // English), and the caption of the create/edit toggle in either mode.
    static QString printerCaption(const QString& language);
    static QString createEditCaption(const QString& language, bool createMode);

    // Helpers shared with the menu-rights editor.
    static QString withoutAccessKeys(const QString& caption); // "&" removed, "&&" kept as "&"
    // The shortcut of a row: none unless KeyCode is set and Ctrl or Alt is; Shift never.
    // KeyCode is a Windows virtual-key code (letters, digits, F1 to F24, the number pad and the
    // navigation keys); other codes give no shortcut.
    static QKeySequence shortcut(qint64 keyCode, bool ctrl, bool alt);
    // The icon of a row: the file named by Pfad when it is a readable file, otherwise the
    // picture stored in Blob; empty when there is neither.
    static QByteArray icon(const QString& pfad, const QByteArray& blob);

private:
    struct Guard;
    // Runs zrp_MenueStruktur; when the session language has no text for the first group,
    // switches the session to "GB" once and runs it again. False when there are no groups.
    bool loadGroups(db::RowSet& rows, bool& fellBack, const Hooks& hooks);
    QString languageText(const db::Row& row) const;
    MenuEntry makeEntry(const db::Row& row, MenuRights& rights) const;
    void finishEntry(MenuEntry& entry) const; // availability once the sub-items are known

    Session& m_session;
    db::Database& m_db;
    const Dispatcher& m_dispatcher;
    bool m_building = false;
};

} // namespace tarvik::shell
