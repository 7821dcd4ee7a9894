#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::codetables {

// The salutations (table Anreden): key AnredeID from the number range "anred", the salutation
// text, the lock with its date. The code-table window on the maintenance-window frame.
class frmAnreden : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmAnreden(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // The window's declaration (table, key, fields, the points where it differs).
    static services::frame::WindowSettings Einstellungen();

    void retranslateUi() override;
};

} // namespace tarvik::codetables
