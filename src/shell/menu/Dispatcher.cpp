/*
 * Turns a menu key into a result that tells the caller what was done or why nothing was.
 * Programmstart looks the key up, checks the person's rights and then isAvailable, and only after
 * that acts by the kind of key. Windows are opened and the language is switched here, while an
 * action is handed back in the result for the caller to carry out. The set of handled actions
 * filled by setActionHandled decides which action keys count as available.
 */
#include "shell/menu/Dispatcher.h"

#include "core/Session.h"

#include <exception>

namespace tarvik::shell {

namespace {

// One bit per action: value 3 gives 8. The enum's values must stay below the number of bits in an
// unsigned.
unsigned bit(MenuAction action)
{
    return 1u << unsigned(action);
}

} // namespace

Dispatcher::Dispatcher(Session& session, const WindowRegistry& windows)
    : m_session(session)
    , m_windows(windows)
{
}

void Dispatcher::setActionHandled(MenuAction action, bool handled)
{
    // None is not recorded, so a key that carries no action stays unavailable.
    if (action == MenuAction::None)
        return;
    if (handled)
        m_handled |= bit(action);
    else
        m_handled &= ~bit(action);
}

// A window key depends on the registry and an action key on its bit, both asked at each call, so
// later registrations count at once. Language keys need neither.
bool Dispatcher::isAvailable(const QString& key) const
{
    const MenuKey* entry = MenuKeys::find(key);
    if (entry == nullptr)
        return false;
    switch (entry->kind) {
    case MenuKeyKind::Window:
        return m_windows.contains(entry->window);
    case MenuKeyKind::Language:
        return true;
    case MenuKeyKind::Action:
        return (m_handled & bit(entry->action)) != 0;
    }
    return false;
}

bool Dispatcher::changeReasonFlag(const QString& strName)
{
    return strName.endsWith(u'°');
}

DispatchResult Dispatcher::Programmstart(
    const QString& strProgramm, const QString& strName, bool bolAnlageModus, const MenuRights& rights)
{
    DispatchResult r;
    r.entry = MenuKeys::find(strProgramm);
    if (r.entry == nullptr) {
        r.refusal = DispatchResult::Refusal::UnknownKey;
        return r;
    }
    // The first failing check decides the refusal: a key that is neither permitted nor available
    // reports NotEnabled. The entry stays in the result in both cases.
    if (!rights.isEnabled(strProgramm)) {
        r.refusal = DispatchResult::Refusal::NotEnabled;
        return r;
    }
    if (!isAvailable(strProgramm)) {
        r.refusal = DispatchResult::Refusal::NotAvailable;
        return r;
    }
    const bool flag = changeReasonFlag(strName);

    switch (r.entry->kind) {
    case MenuKeyKind::Window: {
        switch (r.entry->mode) {
        case ModeRule::ToolbarMode:
            r.bolAnlegen = bolAnlageModus;
            break;
        case ModeRule::AlwaysNew:
            r.bolAnlegen = true;
            break;
        case ModeRule::None:
            r.bolAnlegen = false;
            break;
        }
        try {
            r.window = m_windows.open(r.entry->window);
            if (r.window == nullptr) {
                r.outcome = DispatchResult::Outcome::Failed;
                r.failure = QStringLiteral("The window %1 could not be created.").arg(r.entry->window);
                return r;
            }
            // The window is called before its flag is set, so Aufruf cannot rely on the new flag.
            // If it throws, the outcome is Failed although r.window is already filled.
            r.window->Aufruf(r.bolAnlegen);
            // A window opened again gets its flag anew: from a tool-bar button (no text) it
            // becomes false even when an earlier menu call had set it.
            if (r.entry->setsChangeReason) {
                r.window->setBolAenderungsgrundAngeben(flag);
                r.changeReasonSet = true;
                r.bolAenderungsgrundAngeben = flag;
            }
        } catch (const std::exception& e) {
            r.outcome = DispatchResult::Outcome::Failed;
            r.failure = QString::fromLocal8Bit(e.what());
            // Keeps the exception itself alive beyond this block, so the caller can still tell its
            // type or throw it again.
            r.error = std::current_exception();
            return r;
        }
        r.outcome = DispatchResult::Outcome::WindowOpened;
        return r;
    }
    case MenuKeyKind::Language:
        // Choosing the language that is current already keeps strSpracheAlt as it is: were it
        // set equal to strSprache, the translation of every later window would be skipped.
        if (m_session.strSprache != r.entry->language)
            m_session.strSpracheAlt = m_session.strSprache;
        m_session.strSprache = r.entry->language;
        r.language = r.entry->language;
        // Only a navigation that is switched on has texts to build again in the new language.
        r.rebuildNavigation = m_session.bolNavi;
        r.outcome = DispatchResult::Outcome::LanguageSwitched;
        return r;
    case MenuKeyKind::Action:
        r.action = r.entry->action;
        // The switch is flipped here already; the caller shows or hides the pane by
        // navigationShown and must not flip it a second time.
        if (r.action == MenuAction::ToggleNavigation) {
            m_session.bolNavi = !m_session.bolNavi;
            r.navigationShown = m_session.bolNavi;
        }
        r.outcome = DispatchResult::Outcome::Action;
        return r;
    }
    return r;
}

} // namespace tarvik::shell
