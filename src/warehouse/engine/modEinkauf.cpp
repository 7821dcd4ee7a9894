#include "warehouse/engine/modEinkauf.h"

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/modVerarbeitungsstatus.h"

namespace tarvik::warehouse::modEinkauf {

namespace {

Decimal zahl(const QVariant& v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->rounded(4, Rounding::HalfEven) : Decimal();
}

} // namespace

bool EKBestellpositionLieferung(db::UnitOfWork& unit, const Bestellposition& p, const Decimal& menge, const Decimal& gewicht)
{
    const QVariantList key { p.mandant, p.standortID, p.lieferantID, p.bestellNr, p.bestelljahr, p.position };
    const db::RowSet rs = unit.query(QStringLiteral("SELECT Menge, Liefermenge, Verarbeitungsstatus FROM Bestellposition "
                                                    "WHERE Mandant = ? AND StandortID = ? AND LieferantID = ? AND BestellNr = ? "
                                                    "AND Bestelljahr = ? AND Bestellposition = ?")
            + unit.db().dialect().forUpdate(),
        key);
    if (rs.isEmpty())
        return false;
    const db::Row r = rs.first();
    const Decimal bestellt = zahl(r.value(QStringLiteral("Menge")));
    const Decimal geliefert = (zahl(r.value(QStringLiteral("Liefermenge"))) + menge).rounded(4, Rounding::HalfEven);
    // A receipt moves the position on to part-received (50) or received (60), never back and never
    // further: 90 and above belong to its supplier invoice, and a quantity beyond the ordered one
    // leaves it received (60), however many units it comes in.
    qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
    const qint64 erreicht = geliefert >= bestellt ? 60 : 50;
    if (status < erreicht)
        status = erreicht;
    // The position keeps the kilograms one unit of its quantity weighs, as the order entry wrote
    // them: the received unit's weight by its quantity, so that the order's weight stays quantity ×
    // single weight.
    const Decimal einzelgewicht
        = menge > Decimal() ? gewicht.divided(menge, 4, Rounding::HalfEven) : gewicht.rounded(4, Rounding::HalfEven);
    unit.exec(QStringLiteral("UPDATE Bestellposition SET Liefermenge = ?, Gewicht = ?, Verarbeitungsstatus = ? "
                             "WHERE Mandant = ? AND StandortID = ? AND LieferantID = ? AND BestellNr = ? "
                             "AND Bestelljahr = ? AND Bestellposition = ?"),
        QVariantList { geliefert.toString(), einzelgewicht.toString(), status } + key);
    return true;
}

void BestellStatusUeberpruefen(
    db::UnitOfWork& unit, qint32 mandant, qint32 standortID, const QString& lieferantID, qint64 bestellNr, qint32 bestelljahr)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT COUNT(*) AS Anzahl, MIN(Verarbeitungsstatus) AS Kleinster "
                                                    "FROM Bestellposition WHERE Mandant = ? AND StandortID = ? "
                                                    "AND LieferantID = ? AND BestellNr = ? AND Bestelljahr = ?"),
        { mandant, standortID, lieferantID, bestellNr, bestelljahr });
    if (rs.isEmpty() || rs.first().integer(QStringLiteral("Anzahl")) == 0)
        return;
    const qint32 status = rs.first().integer(QStringLiteral("Kleinster")) >= 60 ? 60 : 50;
    services::modVerarbeitungsstatus::StatusSetzen(unit,
        { QStringLiteral("Bestellkopf"), mandant, bestellNr, bestelljahr, standortID, lieferantID, {} }, status,
        services::modVerarbeitungsstatus::Vorher::unter(status));
}

} // namespace tarvik::warehouse::modEinkauf
