#include "warehouse/structure/modStellplatzanlage.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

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

qint64 Anzahl(const Position& von, const Position& bis)
{
    const auto laenge = [](qint64 a, qint64 b) { return b >= a ? b - a + 1 : 0; };
    if (von.gang > bis.gang || std::max({ bis.gang, bis.fach, bis.ebene }) > kHoechstePosition)
        return 0;
    const qint64 ebenen = laenge(1, bis.ebene);
    // the first aisle: its first compartment from the first level, its further ones whole
    const qint64 erster = von.fach > bis.fach ? 0 : laenge(von.ebene, bis.ebene) + qint64(bis.fach - von.fach) * ebenen;
    return erster + qint64(bis.gang - von.gang) * laenge(1, bis.fach) * ebenen;
}

bool ImRahmen(const Position& von, const Position& bis)
{
    if (std::max({ bis.gang, bis.fach, bis.ebene }) > kHoechstePosition)
        return false;
    return Anzahl(von, bis) <= kHoechstensStellplaetze;
}

namespace {

const QString kEinfuegen = QStringLiteral(
    "INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, DatumAnlage, Anwender, "
    "Gang, Fach, Ebene, Laenge, Hoehe, Breite, PackmittelID, MengeneinheitID, GewichtMax, GewichtBelegt, GewichtFrei, "
    "MischstellplatzJN, SperreJN) VALUES ");
const QString kZeile = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)");

// The insert of `zeilen` bins.
QString anweisung(int zeilen)
{
    QString sql = kEinfuegen;
    sql.reserve(kEinfuegen.size() + zeilen * (kZeile.size() + 2));
    for (int i = 0; i < zeilen; ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += kZeile;
    }
    return sql;
}

} // namespace

QStringList StellplaetzeAnlegen(
    const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& a, const Fortschritt& fortschritt)
{
    if (!ImRahmen(a.von, a.bis))
        throw db::Refusal(kMeldungZuGross,
            QStringLiteral("A run makes at most %1 bins with positions up to %2 (asked: up to %3-%4-%5).")
                .arg(kHoechstensStellplaetze)
                .arg(kHoechstePosition)
                .arg(a.bis.gang)
                .arg(a.bis.fach)
                .arg(a.bis.ebene));
    const QList<Position> positionen = Positionen(a.von, a.bis);
    QStringList namen;
    namen.reserve(positionen.size());
    if (positionen.isEmpty())
        return namen;
    // What every bin of the run shares, bound with each of them.
    const QVariant max = a.gewichtMax.rounded(4, Rounding::HalfEven).toString();
    const auto id = [](qint32 v) { return v == 0 ? QVariant() : QVariant(v); };
    // the time of the run in its bound form, made once rather than for every bin
    const QVariant jetzt = unit.db().bindValue(QDateTime::currentDateTime());
    const QVariant laenge = a.laenge.toString(), hoehe = a.hoehe.toString(), breite = a.breite.toString();
    const QVariant packmittel = id(a.packmittelID), einheit = id(a.mengeneinheitID);
    const int volle = int(std::min<qsizetype>(kStellplaetzeJeAnweisung, positionen.size()));
    const QString voll = anweisung(volle);
    const qint64 gesamt = positionen.size();
    QVariantList werte;
    for (qsizetype von = 0; von < positionen.size(); von += kStellplaetzeJeAnweisung) {
        const qsizetype bis = std::min<qsizetype>(von + kStellplaetzeJeAnweisung, positionen.size());
        werte.clear();
        werte.reserve((bis - von) * 19);
        for (qsizetype i = von; i < bis; ++i) {
            const Position& p = positionen.at(i);
            namen.append(Stellplatzname(p.gang, p.fach, p.ebene));
            werte << a.mandant << a.lagerID << a.lagerbereichID << a.lagerzoneID << namen.last() << a.standortID << jetzt
                  << session.strAnwender << p.gang << p.fach << p.ebene << laenge << hoehe << breite << packmittel << einheit
                  << max << max << a.mischstellplatz;
        }
        if (fortschritt)
            fortschritt(von, gesamt, positionen.at(von));
        try {
            // every full statement with the one text, which the connection keeps prepared
            unit.exec(bis - von == volle ? voll : anweisung(int(bis - von)), werte);
        } catch (const db::DbError& e) {
            if (e.category() != db::ErrorCategory::Integrity)
                throw;
            throw Stellplatzfehler(e, positionen.mid(von, bis - von), positionen.at(von), false);
        }
    }
    if (fortschritt)
        fortschritt(gesamt, gesamt, positionen.last());
    return namen;
}

QStringList StellplaetzeAnlegen(
    const Session& session, db::Database& db, const Stellplatzanlage& anlage, const Fortschritt& fortschritt)
{
    try {
        return db::UnitOfWork::retrying(
            db, [&](db::UnitOfWork& unit) { return StellplaetzeAnlegen(session, unit, anlage, fortschritt); });
    } catch (const Stellplatzfehler& f) {
        // The run's unit has rolled back: which bin of the refused statement the zone holds.
        QStringList namen;
        for (const Position& p : f.anweisung())
            namen.append(Stellplatzname(p.gang, p.fach, p.ebene));
        QSet<QString> vorhanden;
        try {
            QVariantList werte { anlage.mandant, anlage.lagerID, anlage.lagerbereichID, anlage.lagerzoneID };
            for (const QString& n : namen)
                werte.append(n);
            QString platzhalter;
            for (qsizetype i = 0; i < namen.size(); ++i)
                platzhalter += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            for (const db::Row r :
                db.query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE Mandant = ? AND LagerID = ? "
                                        "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz IN (")
                        + platzhalter + QStringLiteral(")"),
                    werte))
                vorhanden.insert(r.text(QStringLiteral("Stellplatz")));
        } catch (const db::DbError&) {
            throw f; // the statement's first bin, as the run found it
        }
        for (qsizetype i = 0; i < namen.size(); ++i)
            if (vorhanden.contains(namen.at(i)))
                throw Stellplatzfehler(f, f.anweisung(), f.anweisung().at(i), true);
        throw;
    }
}

Stellplatzfehler::Stellplatzfehler(const db::DbError& error, QList<Position> anweisung, const Position& position, bool vorhanden)
    : db::DbError(error)
    , m_anweisung(std::move(anweisung))
    , m_position(position)
    , m_vorhanden(vorhanden)
{
}

} // namespace tarvik::warehouse::modStellplatzanlage
