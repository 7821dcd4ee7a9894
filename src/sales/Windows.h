#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::sales {

// The sales windows the menu opens by name.
QList<services::frame::WindowEntry> windows();

} // namespace tarvik::sales
