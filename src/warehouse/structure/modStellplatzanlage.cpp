#include "warehouse/structure/modStellplatzanlage.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

#include <QDateTime>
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

namespace {

// What every bin of a run shares, bound with each of them, and the run's positions.
struct Lauf {
    QList<Position> positionen;
    QVariant max, jetzt, laenge, hoehe, breite, packmittel, einheit;
    QString voll; // the statement of a full batch of bins
    int volle = 0;
};

Lauf vorbereiten(const Stellplatzanlage& a, db::Database& db)
{
    if (!ImRahmen(a.von, a.bis))
        throw db::Refusal(kMeldungZuGross,
            QStringLiteral("A run makes at most %1 bins with positions up to %2 (asked: up to %3-%4-%5).")
                .arg(kHoechstensStellplaetze)
                .arg(kHoechstePosition)
                .arg(a.bis.gang)
                .arg(a.bis.fach)
                .arg(a.bis.ebene));
    Lauf l;
    l.positionen = Positionen(a.von, a.bis);
    const auto id = [](qint32 v) { return v == 0 ? QVariant() : QVariant(v); };
    l.max = a.gewichtMax.rounded(4, Rounding::HalfEven).toString();
    // the time of the run in its bound form, made once rather than for every bin
    l.jetzt = db.bindValue(QDateTime::currentDateTime());
    l.laenge = a.laenge.toString();
    l.hoehe = a.hoehe.toString();
    l.breite = a.breite.toString();
    l.packmittel = id(a.packmittelID);
    l.einheit = id(a.mengeneinheitID);
    l.volle = int(std::min<qsizetype>(kStellplaetzeJeAnweisung, l.positionen.size()));
    l.voll = anweisung(l.volle);
    return l;
}

// Writes the bins [von, bis) of the run in one statement in `unit`; their names are appended to
// `namen`.
void schreiben(const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& a, const Lauf& l, qsizetype von,
    qsizetype bis, QStringList& namen)
{
    QVariantList werte;
    werte.reserve((bis - von) * 19);
    for (qsizetype i = von; i < bis; ++i) {
        const Position& p = l.positionen.at(i);
        namen.append(Stellplatzname(p.gang, p.fach, p.ebene));
        werte << a.mandant << a.lagerID << a.lagerbereichID << a.lagerzoneID << namen.last() << a.standortID << l.jetzt
              << session.strAnwender << p.gang << p.fach << p.ebene << l.laenge << l.hoehe << l.breite << l.packmittel
              << l.einheit << l.max << l.max << a.mischstellplatz;
    }
    // every full statement with the one text, which the connection keeps prepared
    unit.exec(bis - von == l.volle ? l.voll : anweisung(int(bis - von)), werte);
}

} // namespace

namespace {

// Writes the bins [von, bis) of the run, one statement's worth; their names are appended to
// `namen`.
using Abschnitt = std::function<void(const Lauf& l, qsizetype von, qsizetype bis, QStringList& namen)>;

// The run: the positions in statements of kStellplaetzeJeAnweisung bins, each told to
// `fortschritt` before `abschnitt` writes it, and once more after the last.
QStringList laufen(db::Database& db, const Stellplatzanlage& a, const Fortschritt& fortschritt, const Abschnitt& abschnitt)
{
    const Lauf l = vorbereiten(a, db);
    QStringList namen;
    namen.reserve(l.positionen.size());
    if (l.positionen.isEmpty())
        return namen;
    const qint64 gesamt = l.positionen.size();
    for (qsizetype von = 0; von < l.positionen.size(); von += kStellplaetzeJeAnweisung) {
        const qsizetype bis = std::min<qsizetype>(von + kStellplaetzeJeAnweisung, l.positionen.size());
        if (fortschritt)
            fortschritt(von, gesamt, l.positionen.at(von));
        abschnitt(l, von, bis, namen);
    }
    if (fortschritt)
        fortschritt(gesamt, gesamt, l.positionen.last());
    return namen;
}

} // namespace

QStringList StellplaetzeAnlegen(
    const Session& session, db::UnitOfWork& unit, const Stellplatzanlage& a, const Fortschritt& fortschritt)
{
    // every statement in the caller's unit: all or none, as the caller commits
    return laufen(unit.db(), a, fortschritt, [&](const Lauf& l, qsizetype von, qsizetype bis, QStringList& namen) {
        try {
            schreiben(session, unit, a, l, von, bis, namen);
        } catch (const db::DbError& e) {
            if (e.category() != db::ErrorCategory::Integrity)
                throw;
            throw Stellplatzfehler(e, l.positionen.at(von), false, von);
        }
    });
}

QStringList StellplaetzeAnlegen(
    const Session& session, db::Database& db, const Stellplatzanlage& a, const Fortschritt& fortschritt)
{
    return laufen(db, a, fortschritt, [&](const Lauf& l, qsizetype von, qsizetype bis, QStringList& namen) {
        const qsizetype vorher = namen.size();
        try {
            // each statement committed by itself: what is written stays when a later one fails
            db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
                namen.resize(vorher);
                schreiben(session, unit, a, l, von, bis, namen);
            });
        } catch (const db::DbError& e) {
            namen.resize(vorher);
            // A lost connection leaves nothing to write bin by bin.
            if (e.category() == db::ErrorCategory::ConnectionFailed)
                throw Stellplatzfehler(e, l.positionen.at(von), false, von);
            // The statement failed as a whole (a refusal or any other failure at one of its
            // bins rolls back all of them): its bins one by one, so that those before the one
            // that failed stay and the run stops at that bin.
            for (qsizetype i = von; i < bis; ++i) {
                try {
                    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
                        namen.resize(i);
                        schreiben(session, unit, a, l, i, i + 1, namen);
                    });
                } catch (const db::DbError& einzeln) {
                    namen.resize(i);
                    if (einzeln.category() != db::ErrorCategory::Integrity)
                        throw Stellplatzfehler(einzeln, l.positionen.at(i), false, i);
                    // the zone holds a bin of this name already, or the zone itself is gone
                    const Position& p = l.positionen.at(i);
                    bool vorhanden = false;
                    try {
                        vorhanden = !db.query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE Mandant = ? AND "
                                                             "LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? "
                                                             "AND Stellplatz = ?"),
                                           { a.mandant, a.lagerID, a.lagerbereichID, a.lagerzoneID,
                                               Stellplatzname(p.gang, p.fach, p.ebene) })
                                         .isEmpty();
                    } catch (const db::DbError&) {
                        // the refusal is what is reported
                    }
                    throw Stellplatzfehler(einzeln, p, vorhanden, i);
                }
            }
            // every bin of the statement went in by itself (a refusal of another's making that
            // has gone meanwhile): the run goes on
        }
    });
}

Stellplatzfehler::Stellplatzfehler(const db::DbError& error, const Position& position, bool vorhanden, qint64 geschrieben)
    : db::DbError(error)
    , m_position(position)
    , m_vorhanden(vorhanden)
    , m_geschrieben(geschrieben)
{
}

} // namespace tarvik::warehouse::modStellplatzanlage
