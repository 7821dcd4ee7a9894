#pragma once

#include "core/Decimal.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tarvik::db {
class TableRow;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the warehouse structure that the frame's line tables of the structure window do
// not know by themselves (no widgets). A zone is given as its key (Mandant, LagerID,
// LagerbereichID, LagerzoneID).
namespace tarvik::warehouse::modLagerstruktur {

// A bin's weight as it is stored: four places, half to even, bound as exact text.
QVariant gewicht(const Decimal& value);
// The capacity left of a bin: its capacity less its load, never below 0.
Decimal frei(const Decimal& gewichtMax, const Decimal& gewichtBelegt);

// Whether the zone has a bin of this name (read locked inside `unit`).
bool StellplatzVorhanden(db::UnitOfWork& unit, const QVariantList& zone, const QString& name);
// Refuses deleting a bin that still carries stock (a unit with a quantity on it, or a load) or
// is under stocktaking:
// stock units name their bin without a key the database could hold against the delete, so it is
// refused here as the database refuses a row that others still need (DbError Integrity,
// message 28).
void StellplatzLeer(db::UnitOfWork& unit, const QVariantList& zone, const QString& name);

// Refuses deleting a posting type that stock units, movement-journal rows or the scratch rows of
// a posting still name: they keep the type they were posted with, without a key the database
// could hold against the delete, so it is refused here as the database refuses a row that others
// still need (DbError Integrity, message 28). `buchungsart` is the Buchungsarten row, read
// locked in `unit`.
void BuchungsartUnbenutzt(db::UnitOfWork& unit, const db::TableRow& buchungsart);

} // namespace tarvik::warehouse::modLagerstruktur
