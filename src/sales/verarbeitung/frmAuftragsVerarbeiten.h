#pragma once

#include "printing/Listenfenster.h"
#include "sales/kette/Verkaufskette.h"

namespace tarvik::sales {

// "Auftrag Verarbeiten": the released orders of the log-in client's site whose delivery date
// lies in a period, the positions of the order picked, and function "1", which runs the sales
// chain (modVerkauf::PackscheinErstellen) for it. Function box kind 18.
class frmAuftragsVerarbeiten : public printing::Listenfenster {
    Q_OBJECT

public:
    frmAuftragsVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // The order list for the site, the period and the status option; both lists empty while a
    // date box holds no date.
    void AuftraegeLaden();
    // The positions of the order in row `row` of the order list.
    void PositionenLaden(int row);
    // Function "1": processes the selected order.
    void Verarbeiten();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    // Shows what a chain step reports: its messages, and for a failure the log-book row.
    void Melden(const modVerkauf::Ergebnis& r);
};

} // namespace tarvik::sales
