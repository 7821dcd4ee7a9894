#include "warehouse/structure/modStellplatzanlage.h"

#include "core/Session.h"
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
    QStringList namen;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QVariant max = a.gewichtMax.rounded(4, Rounding::HalfEven).toString();
    const auto id = [](qint32 v) { return v == 0 ? QVariant() : QVariant(v); };
    for (const Position& p : Positionen(a.von, a.bis)) {
        const QString name = Stellplatzname(p.gang, p.fach, p.ebene);
        unit.exec(
            QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                           "DatumAnlage, Anwender, Gang, Fach, Ebene, Laenge, Hoehe, Breite, PackmittelID, MengeneinheitID, "
                           "GewichtMax, GewichtBelegt, GewichtFrei, MischstellplatzJN, SperreJN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)"),
            { a.mandant, a.lagerID, a.lagerbereichID, a.lagerzoneID, name, a.standortID, jetzt, session.strAnwender, p.gang,
                p.fach, p.ebene, a.laenge.toString(), a.hoehe.toString(), a.breite.toString(), id(a.packmittelID),
                id(a.mengeneinheitID), max, max, a.mischstellplatz });
        namen.append(name);
    }
    return namen;
}

QStringList StellplaetzeAnlegen(const Session& session, db::Database& db, const Stellplatzanlage& anlage)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return StellplaetzeAnlegen(session, unit, anlage); });
}

} // namespace tarvik::warehouse::modStellplatzanlage
