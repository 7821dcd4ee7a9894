#pragma once

#include <QString>
#include <vector>

namespace tarvik::printing::engine::code39 {

// Code 39: 43 characters (0-9, A-Z, space, - . $ / + %), each nine elements (five bars, four
// spaces) of which three are wide, framed by the start/stop character '*', characters apart by
// one narrow space. No check digit (the label scanners read plain Code 39).

// Whether the character can be encoded ('*' is reserved for start and stop).
bool canEncode(QChar c);

// The text that is encoded: a value already framed in '*' loses its frame. Throws EngineError
// naming the first character that Code 39 cannot encode (lower-case letters included).
QString payload(const QString& value);

// Element widths of the whole symbol with start and stop, alternating bar, space, bar, ...
// (always starting and ending with a bar): 1 for narrow, 2 for wide; the narrow gap between
// two characters is included. Empty for an empty payload.
std::vector<int> elements(const QString& value);

struct Bar {
    double x; // from the symbol's left edge, in narrow-element units
    double width; // in narrow-element units
};

struct Symbol {
    std::vector<Bar> bars;
    double width = 0; // total width in narrow-element units
    QString text; // the encoded text, without the '*' frame
};

// Bars of the symbol for a wide-to-narrow ratio between 2 and 3.
Symbol encode(const QString& value, double ratio = 3.0);

} // namespace tarvik::printing::engine::code39
