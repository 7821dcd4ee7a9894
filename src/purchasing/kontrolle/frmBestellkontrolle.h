#pragma once

#include "printing/Listenfenster.h"
#include "purchasing/bestellung/modBestellung.h"

namespace tarvik::purchasing {

// "Bestellkontrolle": the purchase orders of the log-in client's site whose delivery date lies
// in a period and whose status lies in the range chosen, and the next step for the order picked:
// open it in the order window, release, cancel, close, its positions, preview and print, a
// supplier invoice, and the list's export. Function box kind 5.
class frmBestellkontrolle : public printing::Listenfenster {
    Q_OBJECT

public:
    frmBestellkontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // Refills the list for the site, the period and the status range; empty while a date box
    // holds no date. The execute button is enabled only while the list has rows.
    void BestellungenAnzeigen();
    // Runs the chosen function on the selected order.
    void Ausfuehren(const QString& id);
    // The order of the selected row (client, site, number, order year, supplier).
    services::frame::DocumentKey Auswahl() const;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    // Applies a status step to the selected order in one unit of work and refills the list; a
    // question first when `frage` is not 0. With `folgen` (printing) the list follows the order
    // to its new status and keeps it selected.
    void StatusSchritt(modBestellung::Schritt schritt, qint32 frage, bool folgen = false);
    // Prints (or previews) the chosen order; true when the print job went through.
    bool BestellungDrucken(bool vorschau);
    void Exportieren();
};

} // namespace tarvik::purchasing
