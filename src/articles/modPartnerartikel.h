#pragma once

#include "core/Decimal.h"
#include "services/frame/RecordRows.h"

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The rules of supplier articles, customer articles, price lists and containers without their
// windows: each routine takes the values the window gathered and writes in one unit of work.
namespace tarvik::articles {

// How a write of a line identified by its key values ended: a new line (message 0) or the
// line with these key values changed (message 1).
enum class Zeilenschreibung { Neu, Geaendert };

// The five values that identify a price-list position.
struct PositionSchluessel {
    qint32 mandant = 0;
    qint64 preislisteID = 0;
    QString artikelNr;
    Decimal abMenge;
    Decimal bisMenge;
};

// A quantity range whose "ab" lies above its "bis" (600 – 550) matches no quantity: a scale row
// or price-list position with one is refused with message 1801, nothing written.
class BereichUmgekehrt : public std::runtime_error {
public:
    BereichUmgekehrt();
    static constexpr qint32 Meldung = 1801;
};
// Throws BereichUmgekehrt when `ab` lies above `bis`.
void BereichPruefen(const Decimal& ab, const Decimal& bis);

// A Decimal as the value bound for a NUMERIC column.
QVariant zahlWert(const Decimal& value);
// A number the person typed ("1.234,5", "12"): nothing when the text is not a number.
std::optional<Decimal> zahlAusText(const QString& text);

namespace modPreislisten {

// Writes a position. `immerNeu` (create mode): always a new position, a second one with the
// same key values is refused by the database. Otherwise the position with these five key
// values takes price, discount and the change reason, or a new position is added when there is
// none. One unit of work. A cancelled change reason writes nothing (services' message 12 is the
// caller's). Throws db::DbError when the database refuses.
Zeilenschreibung PositionSchreiben(Session& session, db::Database& db, const PositionSchluessel& key, const Decimal& preis,
    const Decimal& rabatt, const services::frame::ChangeReason& reason, bool immerNeu);
// Deletes the position with exactly these five key values (zrp_PreislistenpositionDELETE);
// the number of positions deleted (0 or 1).
qint64 PositionLoeschen(db::Database& db, const PositionSchluessel& key);
// Inside the unit that deletes a price-list head, before the head: deletes its positions. A list
// still assigned to a customer is refused as the server refuses a row others refer to
// (db::DbError Integrity), so that the unit deletes nothing.
void PreislisteFreigeben(db::UnitOfWork& unit, qint32 mandant, qint64 preislisteID);

} // namespace modPreislisten

namespace modGebinde {

// Adds a foreign name of a container (rows are added, never changed). Throws db::DbError when
// the database refuses it (no such container, the language named twice).
void FremdspracheAnlegen(Session& session, db::Database& db, qint32 mandant, qint64 gebindeID, qint64 spracheID,
    const QString& bezeichnungFremd, const QString& bezeichnung);
// Inside the unit that deletes a container, before the container: deletes its foreign names.
// Articles, supplier articles, bills of materials or documents that still name the container
// then make the database refuse the container (db::DbError Integrity), and the unit deletes
// nothing.
void GebindeFreigeben(db::UnitOfWork& unit, qint32 mandant, qint64 gebindeID);

} // namespace modGebinde

} // namespace tarvik::articles
