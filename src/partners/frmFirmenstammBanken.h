#pragma once

#include "partners/common/Unterfenster.h"

namespace tarvik::partners {

// The bank accounts of an owner: client company "M", customer "K", supplier "L". Looks a typed
// bank code up in the bank directory and makes German IBANs.
class frmFirmenstammBanken : public Unterfenster {
    Q_OBJECT

public:
    explicit frmFirmenstammBanken(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window (the demo data).
    static services::frame::WindowSettings Einstellungen();

    void BankInfoLesen();
    void IBANErstellen();

protected:
    bool Pruefen(bool neu) override;
};

} // namespace tarvik::partners
