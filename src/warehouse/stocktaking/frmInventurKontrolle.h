#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::warehouse {

// The stocktaking control (frmInventurKontrolle, function box kind 27): the stocktakings of a
// site with their status; their count, correction and valuation lists previewed and printed, a
// print moving the status one step on (10 → 20 → 30 → 40), and the final closing (50). A status
// moves only after a print that went through and only from the status stored at that moment;
// the list is read again after every change. A stocktaking not closed yet is continued in the
// wizard with its counts ("Inventur fortsetzen").
class frmInventurKontrolle : public printing::Listenfenster {
    Q_OBJECT

public:
    frmInventurKontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;
    void InventurenAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    bool EigeneFunktion(const QString& id) override;

private:
    void Drucken(int id);
    void Schliessen();
    // "Inventur fortsetzen": the chosen stocktaking opened in the wizard with its counts.
    void Fortsetzen();
};

} // namespace tarvik::warehouse
