#pragma once

#include "core/Decimal.h"

#include <QList>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The bins of a zone created from ranges of aisles, compartments and levels (no widgets).
namespace tarvik::warehouse::modStellplatzanlage {

struct Position {
    int gang = 0;
    int fach = 0;
    int ebene = 0;
    bool operator==(const Position&) const = default;
};

// The positions of a run, walked like a counter: aisles from the first to the last; in the
// first aisle the compartments start at the first compartment, in every later one at 1; in the
// first compartment the levels start at the first level, in every later one at 1. A range whose
// start lies beyond its end yields nothing.
QList<Position> Positionen(const Position& von, const Position& bis);

// A bin's name: aisle, compartment and level joined by "-", each with a leading "0" when it is
// 9 or less ("01-01-10", "10-02-01").
QString Stellplatzname(int gang, int fach, int ebene);

// What every bin of a run shares.
struct Stellplatzanlage {
    qint32 mandant = 0;
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0;
    qint32 lagerzoneID = 0;
    Position von { 1, 1, 1 };
    Position bis { 1, 1, 2 };
    Decimal laenge;
    Decimal hoehe;
    Decimal breite;
    Decimal gewichtMax = 1000;
    qint32 packmittelID = 0;
    qint32 mengeneinheitID = 0;
    bool mischstellplatz = false;
};

// Writes the bins of a run in the caller's unit of work (all or none): load 0, capacity left =
// capacity. A bin name that the zone has already makes the insert fail with
// DbError(Integrity) (message 21). Returns the names written.
QStringList StellplaetzeAnlegen(const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& anlage);
// The run in a unit of work of its own (run again when the server ends it as a deadlock victim).
QStringList StellplaetzeAnlegen(const Session& session, db::Database& db, const Stellplatzanlage& anlage);

} // namespace tarvik::warehouse::modStellplatzanlage
