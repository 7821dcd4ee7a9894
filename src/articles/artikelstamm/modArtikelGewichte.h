#pragma once

#include "core/Decimal.h"

#include <QString>
#include <array>
#include <optional>

namespace tarvik::articles::modArtikelGewichte {

// The stacking and weight rules of the packing tab. Q0 quantity per carton, Q1 gross weight of
// a carton, Q2 layers per pallet, Q3 cartons per layer, Q4 cartons per pallet, Q5 gross weight
// of a full pallet (the fields txtStapelgewicht(0) to (5)). Every rounding goes half to even.

// What the rules read besides the stacking fields; an empty operand counts as 0.
struct Operanden {
    Decimal faktorKG; // F: the quantity unit's conversion factor to kilograms
    Decimal artikelgewicht; // W: the article's weight (first tab)
    Decimal leergewichtVE; // E_VE: empty weight of the packaging kind
    Decimal maxStapelVE; // M_VE: maximum stacking weight of the packaging kind
    Decimal leergewichtPt; // E_Pt: empty weight of the packing means
    bool packmittelGewaehlt = false;
};

// A typed text as the field keeps it: an empty text or a number stays; otherwise the last
// character is removed until what is left is a number or empty ("12a" → "12").
QString Bereinigt(const QString& text);

// The number in a typed field's text (German or C spelling); 0 for an empty or unreadable text.
Decimal Zahl(const QString& text);
// The number in a cell of a lookup list, which holds the database's C spelling ("1.125" is one
// and an eighth, never 1125); 0 for an empty or unreadable cell.
Decimal Zellenzahl(const QString& cell);

// Q1 = F × (E_VE + W × Q0), rounded to three places.
Decimal Kartongewicht(const Operanden& o, const Decimal& q0);
// Q4 = Q2 × Q3, rounded to a whole number.
Decimal MengeProPalette(const Decimal& q2, const Decimal& q3);
// Q5 = Q4 × Q1 + E_Pt, rounded to three places.
Decimal Palettengewicht(const Operanden& o, const Decimal& q4, const Decimal& q1);

// The six fields' texts and the warning after the rules ran for a change of field `feld`.
struct Ergebnis {
    std::array<QString, 6> felder;
    std::optional<bool> warnung; // shown / hidden; nothing: left as it is
};

// Runs the rules for a change of field `feld` (0 .. 5) whose texts are `felder` (the changed
// field's text already cleaned). Field 0 computes the carton weight and the warning (weight
// above the maximum); fields 2 and 3 compute the cartons per pallet (both must be filled; the
// cartons per layer only with a packing means), and with a packing means the pallet weight and
// the warning (weight at or above the packaging kind's maximum), so that the pallet weight never
// stays behind a changed number of cartons. Fields 1, 4 and 5 compute nothing.
Ergebnis FeldGeaendert(int feld, std::array<QString, 6> felder, const Operanden& o);

// A number as the field shows it (German, as many places as it has: "5,3", "131").
QString Text(const Decimal& value);

} // namespace tarvik::articles::modArtikelGewichte
