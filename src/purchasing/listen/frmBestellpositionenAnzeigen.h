#pragma once

#include "printing/Listenfenster.h"
#include "services/frame/WindowDirectory.h"

namespace tarvik::purchasing {

// "Bestellpositionen": the positions of one purchase order, read only, with ordered, delivered
// and invoiced quantities, values and statuses, and the order's value. Opened by the order
// control on an order. Function box kind 6.
class frmBestellpositionenAnzeigen : public printing::Listenfenster, public services::frame::Belegfenster {
    Q_OBJECT

public:
    frmBestellpositionenAnzeigen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // Opens on the order `beleg` (client, site, number, year, supplier).
    void AufrufBeleg(bool bolAnlegen, const services::frame::DocumentKey& beleg, const QVariant& datensatz) override;
    void retranslateUi() override;

    // Fills the list and the order's value.
    void PositionenAnzeigen();

private:
    services::frame::DocumentKey m_beleg;
};

} // namespace tarvik::purchasing
