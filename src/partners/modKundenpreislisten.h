#pragma once

#include "db/RowSet.h"

#include <QString>

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::partners::modKundenpreislisten {

// The price lists assigned to a customer (KundenPreislisten): one assignment per customer and
// list, priorities 1..n without gaps per kind (sales price lists, natural-discount lists), since
// the price finding walks a customer's lists in that order.

// The lists of a kind that can be assigned: PreislisteID, Preisliste, GueltigAb, GueltigBis.
db::RowSet Verfuegbar(db::Database& db, qint32 mandant, bool natural);
// The customer's lists of a kind in priority order: PreislisteID, Prioritaet, Preisliste,
// GueltigAb, GueltigBis.
db::RowSet Zugeordnet(db::Database& db, qint32 mandant, qint32 kunde, bool natural);

// The priority a list takes when it is assigned to the customer inside `unit`: the one it has
// when it is assigned already (it keeps its place), else the place behind the customer's other
// lists of its kind.
qint32 PrioritaetBeimZuordnen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste);
// Numbers the customer's lists of a kind 1..n again in their order (after one was removed).
void Nachruecken(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, bool natural, const QString& anwender);

// A price list that the client company does not have is refused with a db::Refusal of this
// message by every routine below; the removal of a list the customer is not given, by the
// procedure, with the second.
inline constexpr qint32 kMeldungListeFehlt = 1414;
inline constexpr qint32 kMeldungNichtZugeordnet = 1415;

// Assigns a list to the customer behind its other lists of the same kind (max + 1 read inside
// the unit); a list that is assigned already keeps its place. Returns its priority.
qint32 Zuordnen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, const QString& anwender);
// Sets the priority of an assigned list, moving the lists between its old and its new place
// (the assignment procedure's call with a priority).
void PrioritaetSetzen(
    db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, qint32 prioritaet, const QString& anwender);
// Removes an assignment; the lists of that kind after it move up, so that they stay 1..n in
// their old order. False when the list was not assigned.
bool Entfernen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, const QString& anwender = {});

} // namespace tarvik::partners::modKundenpreislisten
