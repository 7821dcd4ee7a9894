#pragma once

#include "shell/menu/MenuKeys.h"
#include "shell/menu/MenuRights.h"
#include "shell/menu/WindowRegistry.h"

#include <QString>
#include <exception>

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// What Programmstart did with a key.
struct DispatchResult {
    enum class Outcome {
        Refused, // nothing happened (see refusal)
        WindowOpened, // the key's window was opened through Aufruf
        LanguageSwitched, // strSprache changed: rebuild menu (and navigation), translate open windows
        Action, // the main window carries out `action`
        Failed, // the window could not be created or its Aufruf failed (see failure)
    };
    enum class Refusal {
        None,
        UnknownKey, // not a menu key (also headings and keys in other upper and lower case)
        NotEnabled, // the person's menu rows do not enable the key
        NotAvailable, // the key's window is not registered, or the main window does not handle the action
    };

    Outcome outcome = Outcome::Refused;
    Refusal refusal = Refusal::None;
    const MenuKey* entry = nullptr; // the key's table entry; nullptr for an unknown key

    // Window keys
    MenuWindow* window = nullptr;
    bool bolAnlegen = false; // what Aufruf received
    bool changeReasonSet = false; // bolAenderungsgrundAngeben was set after Aufruf ...
    bool bolAenderungsgrundAngeben = false; // ... to this value
    QString failure; // what went wrong (Outcome::Failed)
    std::exception_ptr error; // the failure itself when Aufruf threw (reported by the caller)

    // Language keys: the menu bar and tool bar are to be rebuilt, the navigation trees too when
    // they are shown, and every open window translated again.
    QString language;
    bool rebuildNavigation = false;

    // Action keys
    MenuAction action = MenuAction::None;
    bool navigationShown = false; // ToggleNavigation: bolNavi after the toggle
};

// The menu-key dispatcher behind the main window's Programmstart: maps a key to the window or
// action that serves it, passes the tool bar's create/edit mode to windows that have both
// modes, and afterwards marks the window for change reasons when the text that came with the
// key ends in "°". The menu rights are enforced here, whatever way the key came (menu bar,
// shortcut, tool bar or navigation).
class Dispatcher {
public:
    Dispatcher(Session& session, const WindowRegistry& windows);

    // The main window declares the action keys it carries out; the others stay disabled.
    void setActionHandled(MenuAction action, bool handled = true);

    // Whether the key leads anywhere yet: its window is registered, it is a language key, or
    // its action is handled. The menu shows entries of unavailable keys disabled.
    bool isAvailable(const QString& key) const;

    // True when the text ends in "°" (menu captions and navigation texts of entries that ask
    // for a change reason); an empty text (tool-bar buttons) gives false.
    static bool changeReasonFlag(const QString& strName);

    // strProgramm: the menu key; strName: the text that came with it (menu caption, navigation
    // node text, empty from a tool-bar button); bolAnlageModus: the tool bar's create/edit mode;
    // rights: the person's menu rows. Language keys change strSprache and strSpracheAlt of the
    // session, the navigation key bolNavi.
    DispatchResult Programmstart(
        const QString& strProgramm, const QString& strName, bool bolAnlageModus, const MenuRights& rights);

private:
    Session& m_session;
    const WindowRegistry& m_windows;
    unsigned m_handled = 0; // one bit per MenuAction
};

} // namespace tarvik::shell
