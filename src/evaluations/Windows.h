#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::evaluations {

// The evaluation windows the menu opens by name.
QList<services::frame::WindowEntry> windows();

} // namespace tarvik::evaluations
