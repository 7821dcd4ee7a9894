#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::db {
class Database;
}

namespace tarvik::test {

// A master-data window with three line tables, built the way the warehouse, price-list and
// bill-of-materials windows are: a store numbered from a range on tab 0; on tab 1 its areas
// (numbered from a range, saved and deleted by the function box) and the zones of the chosen
// area (numbered within the area, saved and deleted by buttons beside their list); on tab 2 its
// price scale, each line keyed by the quantities typed (saving a key that exists changes that
// line), confirmed with messages 0 and 1 and logged with an entry of its own when it fails.
class frmTestLager : public services::frame::MaintenanceWindow {
public:
    // `loeschenNachFeldern`: the price scale deletes the line whose quantities the boxes hold
    // (LineTable::deleteByBoxes).
    frmTestLager(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search, bool loeschenNachFeldern = false);

    static services::frame::WindowSettings Einstellungen(bool loeschenNachFeldern = false);
    // Creates the window's tables in a test database.
    static void TabellenAnlegen(db::Database& db);

    // The window's own step inside a line save's unit of work (a test makes it fail).
    std::function<void(int table)> vorZeile;

protected:
    void beforeLineWritten(db::UnitOfWork&, int table, const QVariantList&, services::frame::LineRequest&) override
    {
        if (vorZeile)
            vorZeile(table);
    }
};

} // namespace tarvik::test
