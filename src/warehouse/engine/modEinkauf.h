#pragma once

#include "core/Decimal.h"

#include <QString>

namespace tarvik::db {
class UnitOfWork;
}

// The two purchasing routines of a goods receipt (modEinkauf). They live with the stock engine
// because the stock commit calls them and the warehouse comes before purchasing; purchasing
// calls them from here.
namespace tarvik::warehouse::modEinkauf {

// The key of one purchase-order position.
struct Bestellposition {
    qint32 mandant = 0;
    qint32 standortID = 0;
    QString lieferantID;
    qint64 bestellNr = 0;
    qint32 bestelljahr = 0;
    qint64 position = 0;
};

// Books a received quantity on a position: Liefermenge rises by `menge` weighing `gewicht` kg,
// Gewicht becomes the weight of one quantity unit of it (as the order entry keeps it); a position
// whose Liefermenge reaches or passes Menge is received (60), one still short of it part-received
// (50). The status only moves forward: a position at that status or beyond keeps its own, and
// 90 (invoiced) comes from its supplier invoice alone, also for an over-delivery. False when the
// position does not exist (site, supplier, number, year and position must all match).
bool EKBestellpositionLieferung(
    db::UnitOfWork& unit, const Bestellposition& position, const Decimal& menge, const Decimal& gewicht);

// Sets the head of the order from its positions: 60 when every position is at 60 or above, else
// 50; a head at a higher status than that keeps it.
void BestellStatusUeberpruefen(
    db::UnitOfWork& unit, qint32 mandant, qint32 standortID, const QString& lieferantID, qint64 bestellNr, qint32 bestelljahr);

} // namespace tarvik::warehouse::modEinkauf
