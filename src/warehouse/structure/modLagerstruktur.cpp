/*
 * Holds the weight arithmetic of bins and the checks made before a bin or a booking type is
 * changed. The checks query through the caller's unit of work; StellplatzLeer and
 * BuchungsartUnbenutzt throw an Integrity error when something is still in use, and simply return
 * otherwise.
 */
#include "warehouse/structure/modLagerstruktur.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"

namespace tarvik::warehouse::modLagerstruktur {

namespace {

// The five placeholders are bound by position, in the order schluessel builds.
const QString kZone = QStringLiteral("Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?");

QVariantList schluessel(const QVariantList& zone, const QString& name)
{
    if (zone.size() != 4)
        throw std::logic_error("A zone is given by client, warehouse, area and zone.");
    QVariantList key = zone;
    key.append(name);
    return key;
}

} // namespace

// Rounds to four places with ties to the even digit: 0.00005 becomes 0 and 0.00015 becomes 0.0002.
// Passing text avoids binary floating point.
QVariant gewicht(const Decimal& value)
{
    return value.rounded(4, Rounding::HalfEven).toString();
}

// An overloaded bin has no room instead of a negative one: 1000 less 1200 gives 0.
Decimal frei(const Decimal& gewichtMax, const Decimal& gewichtBelegt)
{
    const Decimal rest = gewichtMax - gewichtBelegt;
    return rest.isNegative() ? Decimal() : rest;
}

bool StellplatzVorhanden(db::UnitOfWork& unit, const QVariantList& zone, const QString& name)
{
    // Reads with the dialect's for-update clause, within the caller's unit.
    return !unit.query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE ") + kZone + unit.db().dialect().forUpdate(),
                    schluessel(zone, name))
                .isEmpty();
}

void StellplatzLeer(db::UnitOfWork& unit, const QVariantList& zone, const QString& name)
{
    const QVariantList key = schluessel(zone, name);
    const qint64 belegt
        = unit.scalar(
                  QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE ") + kZone + QStringLiteral(" AND Menge > 0"), key)
              .toLongLong()
        + unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE ") + kZone
                      + QStringLiteral(" AND (GewichtBelegt > 0 OR InventurJN <> 0)"),
                  key)
              .toLongLong();
    // Either count is enough to refuse; booking units with a quantity of 0 do not block.
    if (belegt > 0)
        throw db::DbError(db::ErrorCategory::Integrity,
            QStringLiteral("Auf dem Stellplatz %1 liegt noch Bestand, oder er ist in der Inventur.").arg(db::quotedValue(name)));
}

void BuchungsartUnbenutzt(db::UnitOfWork& unit, const db::TableRow& buchungsart)
{
    const QVariantList key { buchungsart.value(QStringLiteral("Mandant")), buchungsart.value(QStringLiteral("BuchungsartID")) };
    for (const char* tabelle : { "Buchungseinheiten", "Lagerbewegungen", "tmpLagerbuchung" }) {
        const QString name = QString::fromLatin1(tabelle);
        // A table name cannot be bound, so it is inserted from the fixed list above. One row
        // proves the use, hence LIMIT 1.
        if (!unit.query(QStringLiteral("SELECT 1 FROM %1 WHERE Mandant = ? AND BuchungsartID = ? LIMIT 1").arg(name), key)
                 .isEmpty())
            throw db::DbError(db::ErrorCategory::Integrity,
                QStringLiteral("Die Buchungsart %1 wird noch in %2 verwendet.").arg(key.at(1).toString(), name));
    }
}

} // namespace tarvik::warehouse::modLagerstruktur
