#pragma once

#include "printing/Listenfenster.h"
#include "sales/angebot/modAngebot.h"

namespace tarvik::sales {

// "Angebotskontrolle": the offers of the log-in client's site whose delivery date lies in a
// period and whose status lies in the range chosen, and the step for the offer picked: open it
// in the offer window, preview, print (which marks it printed), cancel, and the list's export.
// Function box kind 39.
class frmAngebotskontrolle : public printing::Listenfenster {
    Q_OBJECT

public:
    frmAngebotskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // Refills the list for the site, the period and the status range; empty while a date box
    // holds no date. The execute button is enabled only while the list has rows.
    void AngeboteAnzeigen();
    // Runs the chosen function on the selected offer.
    void Ausfuehren(const QString& id);
    // The offer of the selected row (client, site, number, year, prospect).
    services::frame::DocumentKey Auswahl() const;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    // Sets `ziel` on the selected offer (head and positions, compare and set against the status
    // the list shows) in one unit of work; false when nothing was changed.
    bool StatusSetzen(qint32 ziel);
    void AngebotDrucken(bool vorschau);
    void Exportieren();
};

} // namespace tarvik::sales
