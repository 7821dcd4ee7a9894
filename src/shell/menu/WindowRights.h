#pragma once

#include "shell/menu/MenuRights.h"

#include <QString>

namespace tarvik::shell {

// Whether a person may open a window, whichever way it is asked for (the menu, or another
// window: the order control opening the order): a window that menu keys open only when one of
// those keys is enabled in the person's rows; a window that no key opens (a satellite such as
// the contacts of a customer) is opened by the window it belongs to, so always.
bool windowPermitted(const MenuRights& rights, const QString& windowName);

} // namespace tarvik::shell
