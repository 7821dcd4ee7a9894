#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::db {
class Database;
}

namespace tarvik::test {

// A document window built the way the sales and purchasing windows are: a head read from a view
// and written to its table, numbered from a range within its year, on tab 0 with a text stored
// when its box is left and the totals of its lines; the lines on tab 1 with the line editor and
// a refusal rule (a reserved line is not deleted: message 50); the status mark while it is open
// and locks by status (from 40 the remark and the line deletion).
class frmTestBeleg : public services::frame::MaintenanceWindow {
public:
    frmTestBeleg(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search);

    static services::frame::WindowSettings Einstellungen();
    static const services::document::Belegart& Belegart();
    // Creates the window's tables and view in a test database.
    static void TabellenAnlegen(db::Database& db);
};

} // namespace tarvik::test
