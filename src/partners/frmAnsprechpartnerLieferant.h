#pragma once

#include "partners/common/Unterfenster.h"

namespace tarvik::partners {

// The contact persons of a supplier (AnsprechpartnerLieferant).
class frmAnsprechpartnerLieferant : public Unterfenster {
    Q_OBJECT

public:
    explicit frmAnsprechpartnerLieferant(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window (the demo data).
    static services::frame::WindowSettings Einstellungen();
};

} // namespace tarvik::partners
