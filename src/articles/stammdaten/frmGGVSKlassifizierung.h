#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::articles {

// Dangerous-goods classifications: a UN number with its description, classes, category, packing
// group and type, packaging, special provision and the information for the transport papers.
// The UN number is kept as typed ("0004" keeps its zeros), but must be a number.
class frmGGVSKlassifizierung : public codetables::CodeTableWindow {
    Q_OBJECT

public:
    explicit frmGGVSKlassifizierung(const services::frame::WindowContext& context);

    static codetables::CodeTableDeclaration Deklaration();

protected:
    bool Pruefen(bool neu) override;
};

} // namespace tarvik::articles
