#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarvik::shell {

// What a menu key does when it is chosen.
enum class MenuKeyKind {
    Window, // opens a working window through its Aufruf
    Language, // switches the session language
    Action, // something the main window does itself
};

// What a window's bolAnlegen argument receives.
enum class ModeRule {
    None, // the window has no create/edit modes; it ignores the argument (false is passed)
    ToolbarMode, // the create/edit mode of the tool bar's toggle button
    AlwaysNew, // always opened for a new document (order, offer and purchase-order entry)
};

// The keys that the main window handles itself.
enum class MenuAction {
    None,
    ToggleNavigation, // "keyAnsichtFensterNavi": shows or hides the navigation window
    Exit, // "keyDateiBeenden": closes the main window, which ends the program
    About, // "keyHelpAbout": the about window
    Help, // "keyHelpAnzeigen": the user manual
    Lock, // "keySperren": the program lock, modal
    NewsPage, // "keyZRP": the product's news page in the web browser
};

struct MenuKey {
    QString key; // compared exactly, upper and lower case distinguished
    MenuKeyKind kind = MenuKeyKind::Window;
    // Window keys: the window that serves the key, how its mode is chosen and whether its
    // bolAenderungsgrundAngeben is set after Aufruf from the trailing "°" of the text that
    // came with the key.
    QString window;
    ModeRule mode = ModeRule::None;
    bool setsChangeReason = false;
    // Language keys: the language code (the key itself).
    QString language;
    // Action keys: what the main window does.
    MenuAction action = MenuAction::None;
};

// The table of every menu key the program knows: the window keys, the language keys and the
// main window's own keys. It is the only place that knows which window belongs to which key.
namespace MenuKeys {

const QList<MenuKey>& all();
// The entry of a key, nullptr for a key the table does not have (also for a key in other
// upper and lower case, and for the headings of the menu, which carry no key of their own).
const MenuKey* find(QStringView key);
// The language codes in the order of the language menu; each is also the name of a text column
// of the menu, translation, message and function-box tables.
const QStringList& languageCodes();
bool isLanguageCode(QStringView code);

} // namespace MenuKeys
} // namespace tarvik::shell
