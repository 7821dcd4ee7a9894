#pragma once

#include "partners/common/SatellitFenster.h"

namespace tarvik::partners {

// The windows of the rows that belong to a customer or supplier.
SatellitFenster* frmAnsprechpartnerKunde(const services::frame::WindowContext& context);
SatellitFenster* frmAnsprechpartnerLieferant(const services::frame::WindowContext& context);
SatellitFenster* frmKundenLieferadressen(const services::frame::WindowContext& context);

// Their tables, keys and fields, for the saves made without the windows (the demo data).
services::frame::WindowSettings AnsprechpartnerKundeEinstellungen();
services::frame::WindowSettings AnsprechpartnerLieferantEinstellungen();
services::frame::WindowSettings KundenLieferadressenEinstellungen();
services::frame::WindowSettings BankenEinstellungen();

// The bank accounts of an owner: client company "M", customer "K", supplier "L". Looks a typed
// bank code up in the bank directory and makes German IBANs.
class frmFirmenstammBanken : public SatellitFenster {
    Q_OBJECT

public:
    explicit frmFirmenstammBanken(const services::frame::WindowContext& context);

    void BankInfoLesen();
    void IBANErstellen();

protected:
    bool Pruefen(bool neu) override;
};

} // namespace tarvik::partners
