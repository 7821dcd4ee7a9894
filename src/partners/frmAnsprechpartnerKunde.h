#pragma once

#include "partners/common/Unterfenster.h"

namespace tarvik::partners {

// The contact persons of a customer (AnsprechpartnerKunde).
class frmAnsprechpartnerKunde : public Unterfenster {
    Q_OBJECT

public:
    explicit frmAnsprechpartnerKunde(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window (the demo data).
    static services::frame::WindowSettings Einstellungen();
};

} // namespace tarvik::partners
