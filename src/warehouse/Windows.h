#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::warehouse {

// The warehouse's maintenance windows, by their system names, for the menu's window registry.
QList<services::frame::WindowEntry> windows();

} // namespace tarvik::warehouse
