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

    // The scale, as the buttons use it.
    bool StaffelHinzufuegen();
    bool StaffelEntfernen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;

private:
    void StaffelAnzeigen();
    void KundeGewaehlt();
    qint32 Vertreter() const;
};

} // namespace tarvik::partners
