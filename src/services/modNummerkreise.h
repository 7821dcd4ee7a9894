#pragma once

#include <QDate>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services {

// Number ranges and batch numbers of the session's client company (modNummerkreise).
//
// A save takes its new key with ZieheNaechsteNummer inside its own unit of work: the counter is
// raised and read in one step, so two workstations never receive the same number, and a save
// that fails gives the number back with everything else it wrote. ZeigeNaechsteNummer only
// shows the last number used (for a window that displays the next number before saving); it
// reserves nothing. Keys are compared without regard to case.
namespace modNummerkreise {

// The last number used of the range, 0 when the range has no row yet.
qint64 ZeigeNaechsteNummer(const Session& session, db::Database& db, const QString& schluessel);
// Raises the range by one and returns the new number (1 for a range without a row).
qint64 ZieheNaechsteNummer(const Session& session, db::UnitOfWork& unit, const QString& schluessel);
// Stores a number as the last one used; the counter never goes backwards.
void SchreibeNaechsteNummer(const Session& session, db::UnitOfWork& unit, const QString& schluessel, qint64 wertNeu);

// The batch number the next receipt with this batch key would get, without taking it: year
// (four digits) and separator when the key's year flag is set, month (two digits) and separator
// when its month flag is set, then the key's last counter plus 1. Empty when the key has no row.
QString ZeigeNaechsteNummerCharge(
    const Session& session, db::Database& db, qint32 chargeId, const QDate& heute = QDate::currentDate());
// Takes the next batch number: raises the key's counter and composes the number from it.
// Refused (Refusal 1484, nothing taken) when the key has no row.
QString ZieheNaechsteNummerCharge(
    const Session& session, db::UnitOfWork& unit, qint32 chargeId, const QDate& heute = QDate::currentDate());
// Stores the batch key's counter (never backwards).
void SchreibeNaechsteNummerCharge(const Session& session, db::UnitOfWork& unit, qint32 chargeId, qint64 wertNeu);

} // namespace modNummerkreise
} // namespace tarvik::services
