#pragma once

namespace tarvik::services::frame {

class MaintenanceWindow;

// A document opened read-only (MaintenanceWindow::schreibgeschuetzt: another workstation holds
// it) takes no entry: every box, lookup combo, check box and option of the window is locked (the
// function box and the audit boxes are no entries). The frame locks them whenever the document
// or one of its lines is shown; a window whose own rules unlock boxes calls it after them.
void SchreibschutzSperren(MaintenanceWindow& window);
// What SchreibschutzSperren locked takes entries again (the window opens anew, and its opening's
// rules lock what they lock).
void SchreibschutzAufheben(MaintenanceWindow& window);

} // namespace tarvik::services::frame
