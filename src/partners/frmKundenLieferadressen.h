#pragma once

#include "partners/common/Unterfenster.h"

namespace tarvik::partners {

// The delivery addresses of a customer (KundenLieferadressen).
class frmKundenLieferadressen : public Unterfenster {
    Q_OBJECT

public:
    explicit frmKundenLieferadressen(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window (the demo data).
    static services::frame::WindowSettings Einstellungen();
};

} // namespace tarvik::partners
