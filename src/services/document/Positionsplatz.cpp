#include "services/document/Positionsplatz.h"

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

namespace tarvik::services::document {

Positionsplatz PositionsplatzFinden(db::UnitOfWork& unit, const Positionstabelle& t, const QVariantList& kopf, qint32 ab,
    const QString& artikelNr, bool nurGezeigte)
{
    Positionsplatz platz;
    const qint32 von = ab < 1 ? 1 : ab;
    QStringList bedingung;
    for (const QString& spalte : t.kopfSpalten)
        bedingung.append(spalte + QStringLiteral(" = ?"));
    const db::RowSet belegt = unit.query(QStringLiteral("SELECT %1, ArtikelNr FROM %2 WHERE %3 AND %1 >= ? ORDER BY %1")
                                             .arg(t.nummer, t.tabelle, bedingung.join(QStringLiteral(" AND "))),
        QVariantList(kopf) << von);
    qint32 erwartet = von;
    for (const db::Row r : belegt) {
        const qint32 nummer = qint32(r.integer(t.nummer));
        if (nummer != erwartet)
            break; // a free number comes first: the new position takes it
        if (r.text(QStringLiteral("ArtikelNr")) == artikelNr && (!nurGezeigte || nummer == von)) {
            // The row by the table's own key: the head's columns that belong to it (a purchase
            // order's position is keyed without its site and supplier) and the number.
            QVariantList schluessel;
            for (const QString& spalte : unit.db().primaryKey(t.tabelle)) {
                if (spalte.compare(t.nummer, Qt::CaseInsensitive) == 0) {
                    schluessel.append(nummer);
                    continue;
                }
                for (qsizetype i = 0; i < t.kopfSpalten.size(); ++i)
                    if (spalte.compare(t.kopfSpalten.at(i), Qt::CaseInsensitive) == 0)
                        schluessel.append(kopf.value(i));
            }
            if (const std::optional<db::TableRow> gelesen = db::TableRow::read(unit, t.tabelle, schluessel, true)) {
                platz.nummer = nummer;
                platz.gelesen = *gelesen;
            }
            break;
        }
        ++erwartet;
    }
    if (platz.nummer == 0)
        platz.freieNummer = erwartet;
    return platz;
}

} // namespace tarvik::services::document
