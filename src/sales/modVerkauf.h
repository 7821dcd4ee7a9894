#pragma once

#include "core/Decimal.h"

#include <QString>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::sales::modVerkauf {

// Keeps the last sale on the article's sales data (zrp_ArtikelstammVerkaufLetzterAuftrag): the
// order number, the position's value (to the cent, half away from zero), the invoice value (0
// while the order is not invoiced) and the weight of the position (quantity times the unit weight, four places, half to
// even). An article without sales data is left as it is. Runs in the caller's unit of work, so
// it is written with the position or not at all.
void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert = 0);

} // namespace tarvik::sales::modVerkauf
