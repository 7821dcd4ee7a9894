#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::sales {

// "Verkauf-Provisionsübersicht": the commission rows of a representative for orders of a
// period, their sum, the settlement print and settling. Function box kind 38.
class frmVKAussendienstProvisionen : public printing::Listenfenster {
    Q_OBJECT

public:
    frmVKAussendienstProvisionen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // The list for the representative and the period; empty while a date box is empty.
    void ListeLaden();
    // The settlement for the listed rows (nothing while the list is empty).
    void AbrechnungDrucken(bool vorschau);
    // Function "2": marks every listed row settled, prints the settlement and loads the list.
    void Abrechnen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
};

} // namespace tarvik::sales
