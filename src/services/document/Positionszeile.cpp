/*
 * Turns a database row into the Position that the amount rule calculates with.
 */
#include "services/document/Positionszeile.h"

namespace tarvik::services::document {

Position PositionAusZeile(const db::Row& r, const Positionsspalten& spalten)
{
    // An empty column name gives ifNull without touching the row, so gewicht stays 0 unless a
    // caller names its column.
    const auto zahl
        = [&r](const QString& column, Decimal ifNull = {}) { return column.isEmpty() ? ifNull : r.decimal(column, ifNull); };
    Position p;
    p.menge = zahl(spalten.menge);
    p.preis = zahl(spalten.preis);
    p.preisProEinheit = zahl(spalten.preisProEinheit, Decimal(1));
    p.rabatt = zahl(spalten.rabatt);
    p.ust = zahl(spalten.ust);
    p.gewicht = zahl(spalten.gewicht);
    return p;
}

} // namespace tarvik::services::document
