#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::purchasing {

// A tab page of the supplier invoice window: "Rechnungskopf" (the supplier with its address, the
// supplier's invoice number, the credit-note flag, the payment term with its dates, the due date
// and the remark), " Bestellübersicht" (the supplier's delivered purchase-order positions with
// check boxes, "Übernehmen" and their total) or "Positionen" (the invoice's positions with the
// order and invoice totals, and the boxes that book quantity, price, discount and remark on the
// chosen one).
class tabEKRechnung : public services::frame::TabPage {
public:
    enum class Seite { Kopf, Bestellungen, Positionen };
    explicit tabEKRechnung(Seite seite);
    void setupUi() override;
    void retranslateUi() override { }
    QString caption() const override;

private:
    Seite m_seite;
};

} // namespace tarvik::purchasing
