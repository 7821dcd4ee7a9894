/*
 * Shows, draws and stores the counters of batch keys, the rows of Chargenschluessel found by
 * client company and key, and builds the example text for a key. Showing reads the row as it is;
 * drawing raises WertVon by one in a unit of work and returns the raised row; storing moves
 * WertVon only upwards. Both writers count a Null counter as 0. Show and draw hand back the flags,
 * separator and counter as columns, so the number itself is composed elsewhere. Beispiel works on
 * its arguments alone and touches no table.
 */
#include "articles/modChargenschluessel.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

#include <limits>

namespace tarvik::articles::modChargenschluessel {

// With "-" as separator, "100" as start value and a day in March 2024, both flags give
// "2024-3-100", the month alone "3-100" and no flag "100". The start value is appended as typed,
// so an empty one leaves the text ending in the separator.
QString Beispiel(bool jahr, bool monat, const QString& trennzeichen, const QString& wertVon, const QDate& heute)
{
    QString text;
    if (jahr)
        text += QString::number(heute.year()) + trennzeichen;
    if (monat)
        text += QString::number(heute.month()) + trennzeichen;
    return text + wertVon;
}

namespace {

// The draw raises only counters below this value, because adding 1 to it would leave the 64-bit
// range.
constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
// The batch key is not there (zrp_SchreibeNaechsteNummerCharge, zrp_ZieheNaechsteNummerCharge).
constexpr qint32 kMeldungSchluesselFehlt = 1484;

// The draw appends the dialect's locking clause to this text, so the WHERE clause has to stay at
// its end.
const QString kSchluessel = QStringLiteral("SELECT JahrJN, MonatJN, Trennzeichen, WertVon FROM Chargenschluessel "
                                           "WHERE Mandant = ? AND ChargeID = ?");

// The order follows the placeholders, client company before key, although the procedures declare
// ChargeID first.
QVariantList schluessel(const db::Params& p)
{
    return { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("ChargeID")) };
}

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    const QString owner = QStringLiteral("articles");
    const db::ParamDecl chargeId { QStringLiteral("@ChargeID"), QMetaType::Int };
    const db::ParamDecl mandant { QStringLiteral("@Mandant"), QMetaType::Int };
    registry.add(owner, QStringLiteral("zrp_ZeigeNaechsteNummerCharge"), { chargeId, mandant },
        [](db::Database& db, const db::Params& p) { return db.query(kSchluessel, schluessel(p)); });
    registry.add(
        owner, QStringLiteral("zrp_ZieheNaechsteNummerCharge"), { chargeId, mandant }, [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            // The row is read with the dialect's clause for update, so that the flags checked
            // below belong to the row that is then raised.
            const db::RowSet zeile = unit.query(kSchluessel + db.dialect().forUpdate(), schluessel(p));
            // No key: of a client company that does not exist refused as every number draw refuses
            // it (1482), else as the setter refuses a key the client company does not have (1484);
            // nothing taken either way.
            if (zeile.isEmpty()) {
                // Closed before either refusal is thrown, as nothing was written.
                unit.commit();
                const QString was = QStringLiteral("Batch key %1 of client company %2")
                                        .arg(p.int32(QStringLiteral("ChargeID")))
                                        .arg(p.int32(QStringLiteral("Mandant")));
                db::NumberRanges::checkClientCompany(db, p.int32(QStringLiteral("Mandant")), {}, was);
                throw db::Refusal(kMeldungSchluesselFehlt,
                    QStringLiteral("zrp_ZieheNaechsteNummerCharge: %1 does not exist; no batch number is drawn.").arg(was));
            }
            // A key whose rule is incomplete (a flag Null) gives no number: its counter stays.
            if (zeile.first().isNull(QStringLiteral("JahrJN")) || zeile.first().isNull(QStringLiteral("MonatJN"))) {
                // The row goes back as read, with WertVon not raised; a caller recognises this
                // case by the Null flag.
                unit.commit();
                return zeile;
            }
            // A counter of 41 comes back as 42 and a Null counter as 1. At the largest number the
            // condition matches no row, so the empty result means the range is used up.
            const db::RowSet erhoeht
                = unit.query(QStringLiteral("UPDATE Chargenschluessel SET WertVon = COALESCE(WertVon, 0) + 1 "
                                            "WHERE Mandant = ? AND ChargeID = ? AND COALESCE(WertVon, 0) < ? "
                                            "RETURNING JahrJN, MonatJN, Trennzeichen, WertVon"),
                    schluessel(p) << kLargest);
            // Nothing was changed: the caller's unit of work stays usable.
            unit.commit();
            if (erhoeht.isEmpty())
                throw db::NumberRanges::batchAtEnd(p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("ChargeID")));
            return erhoeht;
        });
    registry.add(owner, QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
        { chargeId, { QStringLiteral("@WertNeu"), QMetaType::LongLong }, mandant }, [](db::Database& db, const db::Params& p) {
            // Checked before the unit is opened, so a value refused here reaches no statement.
            db::NumberRanges::checkWritable(p.integer(QStringLiteral("WertNeu")),
                QStringLiteral("Batch key %1 of client company %2")
                    .arg(p.int32(QStringLiteral("ChargeID")))
                    .arg(p.int32(QStringLiteral("Mandant"))));
            db::UnitOfWork unit(db);
            // Only a key the client company has; a value below its counter leaves it as it is
            // (a receipt's number drawn before another workstation's).
            if (db::values::isNull(unit.scalar(
                    QStringLiteral("SELECT 1 FROM Chargenschluessel WHERE Mandant = ? AND ChargeID = ?"), schluessel(p))))
                throw db::Refusal(kMeldungSchluesselFehlt,
                    QStringLiteral("zrp_SchreibeNaechsteNummerCharge: batch key %1 does not exist for client company %2.")
                        .arg(p.int32(QStringLiteral("ChargeID")))
                        .arg(p.int32(QStringLiteral("Mandant"))));
            // The new value is bound twice, to be set and to be compared: with a counter of 10, 12
            // is stored, while 10 or 8 changes no row.
            unit.exec(QStringLiteral("UPDATE Chargenschluessel SET WertVon = ? WHERE Mandant = ? AND ChargeID = ? "
                                     "AND COALESCE(WertVon, 0) < ?"),
                { p.integer(QStringLiteral("WertNeu")), p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("ChargeID")),
                    p.integer(QStringLiteral("WertNeu")) });
            unit.commit();
            // The result is empty whether or not the counter moved.
            return db::RowSet();
        });
}

} // namespace tarvik::articles::modChargenschluessel
