/*
 * Turns the month rows of a turnover query into the figures of one tab in a single pass, and
 * formats a figure for display with the same rounding.
 */
#include "evaluations/modUmsatz.h"

#include "db/RowSet.h"

namespace tarvik::evaluations::modUmsatz {

Monate Auswerten(const db::RowSet& rs)
{
    Monate m;
    Decimal groessterWert;
    Decimal groessteMenge;
    for (const db::Row r : rs) {
        const qint64 monat = r.integer(QStringLiteral("Monat"));
        if (monat < 1 || monat > 12)
            continue;
        const std::size_t i = std::size_t(monat - 1);
        const Decimal wert = r.decimal(QStringLiteral("Umsatz"));
        const Decimal menge = r.decimal(QStringLiteral("Menge"));
        // Assigned, while the sums below add up, so the rows must hold each month at most once.
        m.umsatzRoh[i] = wert;
        m.mengeRoh[i] = menge;
        // Two months of 0.005 each give 0.01 and 0.01, so the sum is 0.02, not 0.01.
        m.umsatz[i] = wert.rounded(2, Rounding::HalfAwayFromZero);
        m.menge[i] = menge.rounded(2, Rounding::HalfAwayFromZero);
        m.summeUmsatz += m.umsatz[i];
        m.summeMenge += m.menge[i];
        // Compares unrounded values: 10.004 beats an earlier 10.001 though both show as 10.00.
        if (wert > groessterWert) {
            groessterWert = wert;
            m.monatUmsatz = int(monat);
        }
        if (menge > groessteMenge) {
            groessteMenge = menge;
            m.monatMenge = int(monat);
        }
    }
    // Stays 0 when no month is above zero.
    m.achsenMaximum = groessterWert.rounded(2, Rounding::HalfAwayFromZero);
    return m;
}

QString Text(const Decimal& wert)
{
    return wert.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

} // namespace tarvik::evaluations::modUmsatz
