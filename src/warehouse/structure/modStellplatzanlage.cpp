#include "warehouse/structure/modStellplatzanlage.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/NumberTable.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::warehouse::modStellplatzanlage {

QList<Position> Positionen(const Position& von, const Position& bis)
{
    QList<Position> list;
    for (int gang = von.gang; gang <= bis.gang; ++gang) {
        const int erstesFach = gang == von.gang ? von.fach : 1;
        for (int fach = erstesFach; fach <= bis.fach; ++fach) {
            const int ersteEbene = gang == von.gang && fach == von.fach ? von.ebene : 1;
            for (int ebene = ersteEbene; ebene <= bis.ebene; ++ebene)
                list.append({ gang, fach, ebene });
        }
    }
    return list;
}

QString Stellplatzname(int gang, int fach, int ebene)
{
    const auto teil = [](int n) { return n <= 9 ? QStringLiteral("0") + QString::number(n) : QString::number(n); };
    return teil(gang) + QLatin1Char('-') + teil(fach) + QLatin1Char('-') + teil(ebene);
}

QStringList StellplaetzeAnlegen(const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& a)
{
    // One statement for the whole run (thousands of bins in a zone): the aisles, compartments and
    // levels go as three lists read side by side, the name written as Stellplatzname writes it.
    QStringList namen;
    QList<qint64> gaenge, faecher, ebenen;
    for (const Position& p : Positionen(a.von, a.bis)) {
        namen.append(Stellplatzname(p.gang, p.fach, p.ebene));
        gaenge.append(p.gang);
        faecher.append(p.fach);
        ebenen.append(p.ebene);
    }
    if (namen.isEmpty())
        return namen;
    const db::Dialect& dialect = unit.db().dialect();
    const auto teil = [](const QString& n) {
        return QStringLiteral("CASE WHEN %1 <= 9 THEN '0' || CAST(%1 AS VARCHAR(10)) ELSE CAST(%1 AS VARCHAR(10)) END").arg(n);
    };
    const QVariant max = a.gewichtMax.rounded(4, Rounding::HalfEven).toString();
    const auto id = [](qint32 v) { return v == 0 ? QVariant() : QVariant(v); };
    unit.exec(QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                             "DatumAnlage, Anwender, Gang, Fach, Ebene, Laenge, Hoehe, Breite, PackmittelID, MengeneinheitID, "
                             "GewichtMax, GewichtBelegt, GewichtFrei, MischstellplatzJN, SperreJN) "
                             "SELECT ?, ?, ?, ?, ")
            + teil(QStringLiteral("g.id")) + QStringLiteral(" || '-' || ") + teil(QStringLiteral("f.id"))
            + QStringLiteral(" || '-' || ") + teil(QStringLiteral("e.id"))
            + QStringLiteral(", ?, ?, ?, g.id, f.id, e.id, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0 FROM ")
            + db::numberTable(dialect, QStringLiteral("g")) + QStringLiteral(" JOIN ")
            + db::numberTable(dialect, QStringLiteral("f")) + QStringLiteral(" ON f.nr = g.nr JOIN ")
            + db::numberTable(dialect, QStringLiteral("e")) + QStringLiteral(" ON e.nr = g.nr"),
        { a.mandant, a.lagerID, a.lagerbereichID, a.lagerzoneID, a.standortID, QDateTime::currentDateTime(), session.strAnwender,
            a.laenge.toString(), a.hoehe.toString(), a.breite.toString(), id(a.packmittelID), id(a.mengeneinheitID), max, max,
            a.mischstellplatz, db::numberList(dialect, gaenge), db::numberList(dialect, faecher),
            db::numberList(dialect, ebenen) });
    return namen;
}

QStringList StellplaetzeAnlegen(const Session& session, db::Database& db, const Stellplatzanlage& anlage)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return StellplaetzeAnlegen(session, unit, anlage); });
}

} // namespace tarvik::warehouse::modStellplatzanlage
