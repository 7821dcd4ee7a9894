/*
 * Derives a window's permission from the menu keys that open it; one enabled key is enough.
 */
#include "shell/menu/WindowRights.h"

#include "shell/menu/MenuKeys.h"

namespace tarvik::shell {

bool windowPermitted(const MenuRights& rights, const QString& windowName)
{
    bool hasKey = false;
    for (const MenuKey& key : MenuKeys::all()) {
        if (key.kind != MenuKeyKind::Window || key.window != windowName)
            continue;
        if (rights.isEnabled(key.key))
            return true;
        // Keep looking: a later key may be enabled.
        hasKey = true;
    }
    return !hasKey;
}

} // namespace tarvik::shell
