#pragma once

#include "articles/modPartnerartikel.h"
#include "core/Decimal.h"
#include "services/frame/RecordRows.h"

#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the price lists without their window.
namespace tarvik::articles {

// The five values that identify a price-list position.
struct PositionSchluessel {
    qint32 mandant = 0;
    qint64 preislisteID = 0;
    QString artikelNr;
    Decimal abMenge;
    Decimal bisMenge;
};

namespace modPreislisten {

// Writes a position. `immerNeu` (create mode): always a new position, a second one with the
// same key values is refused by the database. Otherwise the position with these five key
// values takes price, discount and the change reason, or a new position is added when there is
// none. One unit of work. A cancelled change reason writes nothing (services' message 12 is the
// caller's). Throws db::DbError when the database refuses.
Zeilenschreibung PositionSchreiben(Session& session, db::Database& db, const PositionSchluessel& key, const Decimal& preis,
    const Decimal& rabatt, const services::frame::ChangeReason& reason, bool immerNeu);
// Inside the unit that deletes a price-list head, before the head: deletes its positions. A list
// still assigned to a customer is refused as the server refuses a row others refer to
// (db::DbError Integrity), so that the unit deletes nothing.
void PreislisteFreigeben(db::UnitOfWork& unit, qint32 mandant, qint64 preislisteID);

} // namespace modPreislisten

} // namespace tarvik::articles
