/*
 * Ties number ranges and batch numbers to the client of the session: each function passes
 * session.lngMandant on to db::NumberRanges and adds no check of its own. Showing needs only the
 * Database, while drawing and writing take the caller's UnitOfWork, so the counter changes as part
 * of that unit.
 */
#include "services/modNummerkreise.h"

#include "core/Session.h"
#include "db/NumberRanges.h"

namespace tarvik::services::modNummerkreise {

qint64 ZeigeNaechsteNummer(const Session& session, db::Database& db, const QString& schluessel)
{
    return db::NumberRanges::show(db, session.lngMandant, schluessel);
}

qint64 ZieheNaechsteNummer(const Session& session, db::UnitOfWork& unit, const QString& schluessel)
{
    return db::NumberRanges::drawNext(unit, session.lngMandant, schluessel);
}

void SchreibeNaechsteNummer(const Session& session, db::UnitOfWork& unit, const QString& schluessel, qint64 wertNeu)
{
    db::NumberRanges::write(unit, session.lngMandant, schluessel, wertNeu);
}

QString ZeigeNaechsteNummerCharge(const Session& session, db::Database& db, qint32 chargeId, const QDate& heute)
{
    return db::NumberRanges::showNextBatch(db, session.lngMandant, chargeId, heute);
}

QString ZieheNaechsteNummerCharge(const Session& session, db::UnitOfWork& unit, qint32 chargeId, const QDate& heute)
{
    return db::NumberRanges::drawNextBatch(unit, session.lngMandant, chargeId, heute);
}

// wertNeu is the bare counter, not the composed batch number that the two functions above return
// as text.
void SchreibeNaechsteNummerCharge(const Session& session, db::UnitOfWork& unit, qint32 chargeId, qint64 wertNeu)
{
    db::NumberRanges::writeBatch(unit, session.lngMandant, chargeId, wertNeu);
}

} // namespace tarvik::services::modNummerkreise
