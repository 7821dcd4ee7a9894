#pragma once

#include "core/Decimal.h"

#include <QString>
#include <array>

namespace tarvik::db {
class RowSet;
}

namespace tarvik::evaluations::modUmsatz {

// The twelve months of one turnover query as a tab shows them: each month's value and quantity
// rounded to two decimals (the boxes), their sums (the sums add the rounded figures, so they can
// differ in the last place from the rounded sum of the unrounded ones), the month marked for the
// largest value and the largest quantity (the first of equal ones; January when none is above
// zero), and the unrounded figures the chart draws with the value axis' maximum.
struct Monate {
    std::array<Decimal, 12> umsatz {};
    std::array<Decimal, 12> menge {};
    std::array<Decimal, 12> umsatzRoh {};
    std::array<Decimal, 12> mengeRoh {};
    Decimal summeUmsatz;
    Decimal summeMenge;
    int monatUmsatz = 1; // 1..12
    int monatMenge = 1;
    Decimal achsenMaximum; // the largest value rounded to two decimals
};

// The rows of zrp_mod_ST_KundenUmsatzJahr or zrp_mod_ST_LieferantenUmsatzJahr (Monat, Umsatz,
// Menge) in the order returned; months without a row stay 0.
Monate Auswerten(const db::RowSet& rs);

// A figure as the month boxes show it: "##,##0.00" in German ("1.234,50").
QString Text(const Decimal& wert);

} // namespace tarvik::evaluations::modUmsatz
