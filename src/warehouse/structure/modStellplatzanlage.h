#pragma once

#include "core/Decimal.h"
#include "db/DbError.h"

#include <QList>
#include <QString>
#include <functional>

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

// How many positions the walk of Positionen yields, counted without walking it (0 when a range
// is empty). Positions beyond kHoechstePosition are not counted: ImRahmen refuses them first.
qint64 Anzahl(const Position& von, const Position& bis);

// The largest run. A run fills one zone; the largest high-bay warehouses hold some 100,000 pallet
// places in all, in aisles of at most a few hundred compartments and some 50 levels. So a run
// makes at most 100,000 bins, and no aisle, compartment or level lies beyond 999: a range beyond
// that is a typing error (2000 × 2000 × 2000 would be eight thousand million bins), refused before
// anything is written, and the count of a range stays far within 64 bits.
inline constexpr int kHoechstePosition = 999;
inline constexpr qint64 kHoechstensStellplaetze = 100000;
// The message that refuses such a range.
inline constexpr qint32 kMeldungZuGross = 220;
// Whether a run of these ranges stays within the limits above.
bool ImRahmen(const Position& von, const Position& bis);

// Bins written per statement: a run of thousands of bins takes a statement per 250 of them, each
// bound value by value (19 values a bin), so the time grows with the bins alone.
inline constexpr int kStellplaetzeJeAnweisung = 250;

// Told before each statement of a run and once after its last: the bins written so far, the bins
// of the run, and the position being created (the first bin of the statement; at the end the
// last bin of the run).
using Fortschritt = std::function<void(qint64 geschrieben, qint64 gesamt, const Position& position)>;

// A run that ended at a bin the database did not take. `position` is the first bin not written:
// the run can go on from there. `vorhanden`: the zone holds a bin of that name already (message
// 21 names it); otherwise the database refused it for another rule (the zone or a packing means
// deleted meanwhile: message 21 alone), or the failure is no refusal at all (category Other,
// Connection...). `geschrieben`: the bins of the run written before it.
class Stellplatzfehler : public db::DbError {
public:
    Stellplatzfehler(const db::DbError& error, const Position& position, bool vorhanden, qint64 geschrieben);

    const Position& position() const { return m_position; }
    QString stellplatz() const { return Stellplatzname(m_position.gang, m_position.fach, m_position.ebene); }
    bool vorhanden() const { return m_vorhanden; }
    qint64 geschrieben() const { return m_geschrieben; }

private:
    Position m_position;
    bool m_vorhanden = false;
    qint64 m_geschrieben = 0;
};

// Writes the bins of a run in the caller's unit of work (all or none, as the caller commits):
// load 0, capacity left = capacity. A range beyond the limits is refused with db::Refusal
// (kMeldungZuGross) before anything is written. A statement the database refuses for integrity
// throws Stellplatzfehler with the statement's first bin (the unit then holds nothing more of
// use on PostgreSQL). Returns the names written.
QStringList StellplaetzeAnlegen(
    const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& anlage, const Fortschritt& fortschritt = {});
// The run as the window makes it: each statement of kStellplaetzeJeAnweisung bins committed in a
// unit of work of its own (run again when the server ends it as a deadlock victim), so a failure
// ends the run with the bins written before it kept. A statement that fails (refused for
// integrity, or a trigger or any other error at one of its bins, which rolls back the whole
// statement) is written again bin by bin, each committed by itself, up to the bin that fails:
// Stellplatzfehler then names that bin, and every bin before it stays. A lost connection throws
// Stellplatzfehler with the statement's first bin (nothing of that statement is written). A run
// that succeeds reads nothing beyond its inserts.
QStringList StellplaetzeAnlegen(
    const Session& session, db::Database& db, const Stellplatzanlage& anlage, const Fortschritt& fortschritt = {});

} // namespace tarvik::warehouse::modStellplatzanlage
