#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::shell {

class frmMDI;

// Registers maintenance windows of the subsystems with the main window's window registry, so
// that their menu keys open them. Each window is created once, placed in the window area and
// reused while it stays open; the search and change-reason dialogs and the documentation are
// the session's real ones.
void registerMaintenanceWindows(frmMDI& mdi, const QList<services::frame::WindowEntry>& entries);

// Every maintenance window the program has (the code tables and the report settings so far).
QList<services::frame::WindowEntry> allMaintenanceWindows();

} // namespace tarvik::shell
