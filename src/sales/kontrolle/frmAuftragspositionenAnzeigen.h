#pragma once

#include "core/Decimal.h"
#include "printing/Listenfenster.h"
#include "services/frame/WindowDirectory.h"

namespace tarvik::sales {

// "Auftragspositionen": one sales order read-only: its number, year, creation date and customer,
// its positions with ordered, delivered and invoiced quantities, prices and gross values, the
// order's total, and the reservations of the position clicked. Opened by the order control.
// Function box kind 17.
class frmAuftragspositionenAnzeigen : public printing::Listenfenster, public services::frame::Belegfenster {
    Q_OBJECT

public:
    frmAuftragspositionenAnzeigen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // Opens on the order (client, site, customer, number, year); `datumAuftrag` and `name` are
    // shown as the caller passes them.
    void Aufruf(qint32 mandant, qint32 standort, qint32 kunde, qint64 auftragsNr, qint32 auftragsJahr,
        const QString& datumAuftrag, const QString& name);
    // Opens on the order `beleg` (client, site, number, year, customer), its date and customer
    // read from the order.
    void AufrufBeleg(bool bolAnlegen, const services::frame::DocumentKey& beleg, const QVariant& datensatz) override;
    void retranslateUi() override;

    // Fills the positions and the order's total.
    void PositionenAnzeigen();
    // Fills the reservations of the position in row `row` of the positions list.
    void ReservierungenAnzeigen(int row);

    // The gross value of a position: its net amount by the document amount rule plus its VAT.
    static Decimal Bruttowert(
        const Decimal& menge, const Decimal& preis, const Decimal& preisProEinheit, const Decimal& rabatt, const Decimal& ust);

private:
    services::frame::DocumentKey m_beleg;
};

} // namespace tarvik::sales
