#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::test {

// A working window built the way the business windows are: the article's main row on tab 0 with
// the list of its foreign names, and two satellite tables (purchase and sales) on tabs of their
// own. On tabs 1 and 2 the function box saves and deletes only that tab's row.
class frmTestArtikel : public services::frame::MaintenanceWindow {
public:
    // `anpassen` changes the declaration before the window takes it (a test's own failure texts).
    frmTestArtikel(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        const std::function<void(services::frame::WindowSettings&)>& anpassen = {});

    static services::frame::WindowSettings Einstellungen();
};

} // namespace tarvik::test
