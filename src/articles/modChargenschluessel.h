#pragma once

#include <QDate>
#include <QString>

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles::modChargenschluessel {

// The example a batch key gives while it is edited: the year (four digits) and the month
// (without a leading zero) in front of the start value, each followed by the separator, as the
// flags ask. The numbers the batch-number service composes from the stored key carry the
// two-digit month and the stored value plus 1.
QString Beispiel(bool jahr, bool monat, const QString& trennzeichen, const QString& wertVon, const QDate& heute);

// The batch keys as the number ranges compose batch numbers from them:
// zrp_ZeigeNaechsteNummerCharge (the key's settings and last counter), zrp_ZieheNaechsteNummerCharge
// (the same with the counter raised by one, in the caller's unit of work; a counter at the
// largest 64-bit number is refused and stays, as does the counter of a key with a flag Null) and zrp_SchreibeNaechsteNummerCharge
// (stores a counter, never backwards). The draw refuses a client company that does not exist
// (1482), as every number draw does, and a key the client company does not have (1484), as the
// setter does; showing such a key gives no row.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles::modChargenschluessel
