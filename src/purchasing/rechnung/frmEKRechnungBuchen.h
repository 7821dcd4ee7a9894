#pragma once

#include "services/payment/PaymentDialog.h"

namespace tarvik::purchasing {

// "Rechnung buchen" for a supplier invoice or credit note: the shared payment dialog, posting
// through modEKRechnung::RechnungBuchen in one unit of work (the posted total, the status from
// it on the invoice, its positions, the referenced order positions and their heads).
class frmEKRechnungBuchen : public services::PaymentDialog {
    Q_OBJECT

public:
    frmEKRechnungBuchen(Session& session, db::Database& db, ui::Dialogs& dialogs, services::frame::Dokumentation dokumentation,
        QWidget* parent = nullptr);

protected:
    // A negative amount is refused (22) before the question, as the posting would refuse it.
    qint32 BetragPruefen(const Decimal& betrag) const override;
    std::optional<qint32> Buchung(const services::PaymentInvoice& rechnung, const Decimal& betrag, const QDate& faelligkeit,
        const QDate& buchungsdatum) override;
};

} // namespace tarvik::purchasing
