#pragma once

#include "services/frame/MaintenanceWindow.h"

#include <QList>
#include <QString>
#include <functional>

namespace tarvik::services::frame {

// What a subsystem needs to create one of its maintenance windows: the session's services and
// the parent the window is shown in (the main window's work area).
struct WindowContext {
    Session& session;
    ui::Dialogs& dialogs;
    SearchDialogs& search;
    Dokumentation dokumentation;
    QWidget* parent = nullptr;
};

// Creates a window; the caller (the shell's window registry) owns it and calls Aufruf.
using WindowFactory = std::function<MaintenanceWindow*(const WindowContext&)>;

// A window a subsystem offers to the menu: its system name ("frmAnreden") and how to make it.
struct WindowEntry {
    QString name;
    WindowFactory create;
};

} // namespace tarvik::services::frame
