#pragma once

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners {

// Tours and carriers (TourSpeditionen), shared by all client companies.
class frmTourSpeditionen : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmTourSpeditionen(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window.
    static services::frame::WindowSettings Einstellungen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
};

} // namespace tarvik::partners
