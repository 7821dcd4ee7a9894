#pragma once

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners {

// Field representatives (Aussendienst) with their commission scales per customer.
class frmAussendienst : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmAussendienst(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window.
    static services::frame::WindowSettings Einstellungen();

    // The scale, as the buttons use it: the step in the boxes saved (a new one, or the chosen one
    // changed), the step selected in the list deleted.
    bool StaffelHinzufuegen();
    bool StaffelEntfernen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    bool checkLine(int table) override;
    void beforeLineWritten(
        db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line) override;

private:
    void KundeGewaehlt();
    qint32 Vertreter() const;
};

} // namespace tarvik::partners
