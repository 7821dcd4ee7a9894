#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::purchasing {

// The purchasing windows the menu opens by name.
QList<services::frame::WindowEntry> windows();

} // namespace tarvik::purchasing
