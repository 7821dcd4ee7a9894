#pragma once

#include "printing/Listenfenster.h"
#include "sales/kontrolle/modAuftragskontrolle.h"

namespace tarvik::sales {

// "Auftragskontrolle": the sales orders of the log-in client's site whose delivery date lies in
// a period and whose status lies in the range chosen, and what is done with the order picked:
// open it in the order window, show its positions, release it, preview or print its order
// confirmation (and proforma invoice), cancel it with its reservations given back, and export
// the list. Function box kind 16.
class frmAuftragskontrolle : public printing::Listenfenster {
    Q_OBJECT

public:
    frmAuftragskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // Refills the list for the site, the period and the status range (0 to 0 until a range is
    // chosen); empty without a query while a date box holds no date.
    void AuftraegeAnzeigen();
    // Runs the chosen function on the selected order.
    void Ausfuehren(const QString& id);
    // The order of the selected row (client, site, number, year, customer).
    services::frame::DocumentKey Auswahl() const;
    // The name the list is exported under (inside the sales export folder).
    QString Exportname() const;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    void Bearbeiten(qint32 status);
    // A status step on the selected order in one unit of work (the order's status in the
    // database decides); a refusal shows the message for that status. Reloads the list when
    // `neuLaden`, or when the step was refused.
    bool StatusSchritt(modAuftragskontrolle::Schritt schritt, bool neuLaden = true);
    // The order confirmation, and the proforma invoice when the row is marked; true when the
    // confirmation went through.
    bool AuftragDrucken(bool vorschau);
    void Exportieren();
};

} // namespace tarvik::sales
