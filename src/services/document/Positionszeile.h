#pragma once

#include "db/RowSet.h"
#include "services/document/Amounts.h"

namespace tarvik::services::document {

// Where a row keeps a position's amounts: the usual columns unless told otherwise. A column
// left empty is not read, so the row need not have it (0; the price unit 1).
struct Positionsspalten {
    QString menge = QStringLiteral("Menge");
    QString preis = QStringLiteral("Preis");
    QString preisProEinheit = QStringLiteral("PreisProeinheit");
    QString rabatt = QStringLiteral("Rabatt");
    QString ust = QStringLiteral("ust");
    QString gewicht;
};

// A position as the amount rule reads it from a document row: Null is 0, a Null price unit 1.
Position PositionAusZeile(const db::Row& r, const Positionsspalten& spalten = {});

} // namespace tarvik::services::document
