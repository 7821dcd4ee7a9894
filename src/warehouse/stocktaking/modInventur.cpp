#include "warehouse/stocktaking/modInventur.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/NumberTable.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/engine/Bestandszeilen.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDateTime>
#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace tarvik::warehouse::modInventur {

namespace lb = modLagerbuchung;

namespace {

const QString kInve = QStringLiteral("Inve");

Decimal zahl(const QVariant& v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? lb::gerundet(*d) : Decimal();
}

QVariant wert(const Decimal& d)
{
    return lb::gerundet(d).toString();
}

// A quantity of 0.00001 or less is none.
const Decimal kSchwelle = *Decimal::parseC(QStringLiteral("0.00001"));

// A row of the warehouse structure a stocktaking marks: a bin (with its name) or the zone, area
// or warehouse of a position without a bin (0 for the levels below).
using Ort = std::tuple<qint64, qint64, qint64, QString>;

// The bins and structure rows of the stocktaking's positions.
std::set<Ort> orteDerPositionen(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID)
{
    std::set<Ort> orte;
    for (const db::Row r : unit.query(QStringLiteral("SELECT DISTINCT LagerID, LagerbereichID, LagerzoneID, Stellplatz "
                                                     "FROM Inventurpositionen WHERE Mandant = ? AND InventurID = ?"),
             { mandant, inventurID }))
        orte.insert({ r.integer(QStringLiteral("LagerID")), r.integer(QStringLiteral("LagerbereichID")),
            r.integer(QStringLiteral("LagerzoneID")), r.text(QStringLiteral("Stellplatz")).trimmed() });
    return orte;
}

// The same rows for the units that are marked now (of any stocktaking).
std::set<Ort> markierteOrte(db::UnitOfWork& unit, qint32 mandant)
{
    std::set<Ort> orte;
    for (const db::Row r : unit.query(QStringLiteral("SELECT DISTINCT LagerID, LagerbereichID, LagerzoneID, Stellplatz "
                                                     "FROM Buchungseinheiten WHERE Mandant = ? AND InventurJN = 1"),
             { mandant })) {
        const qint64 lager = r.integer(QStringLiteral("LagerID"));
        const qint64 bereich = r.integer(QStringLiteral("LagerbereichID"));
        const qint64 zone = r.integer(QStringLiteral("LagerzoneID"));
        const QString platz = r.text(QStringLiteral("Stellplatz")).trimmed();
        // a marked unit keeps its bin and every level above it marked
        orte.insert({ lager, bereich, zone, platz });
        orte.insert({ lager, bereich, zone, QString() });
        orte.insert({ lager, bereich, 0, QString() });
        orte.insert({ lager, 0, 0, QString() });
    }
    return orte;
}

// Sets (or clears) the mark on the bins and structure rows of the stocktaking's positions: a
// position on a bin marks its bin, one without a bin the structure row of its own level. A row
// is cleared only while no unit at it is still marked. A row the database refuses throws the
// Schrittfehler of its bin or level.
void strukturMarkieren(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID, bool markieren, const QDateTime& heute)
{
    const std::set<Ort> orte = orteDerPositionen(unit, mandant, inventurID);
    const std::set<Ort> bleiben = markieren ? std::set<Ort>() : markierteOrte(unit, mandant);
    const QString setzen = markieren ? QStringLiteral("SET InventurJN = 1, DatumInventur = ? ")
                                     : QStringLiteral("SET InventurJN = 0, DatumInventur = NULL ");
    for (const Ort& o : orte) {
        if (!markieren && bleiben.count(o))
            continue;
        const auto& [lager, bereich, zone, platz] = o;
        QString sql;
        QVariantList werte;
        if (markieren)
            werte << heute;
        werte << mandant << lager;
        if (!platz.isEmpty()) {
            sql = QStringLiteral("UPDATE Stellplaetze ") + setzen
                + QStringLiteral(
                    "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?");
            werte << bereich << zone << platz;
        } else if (zone != 0) {
            sql = QStringLiteral("UPDATE Lagerzonen ") + setzen
                + QStringLiteral("WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ?");
            werte << bereich << zone;
        } else if (bereich != 0) {
            sql = QStringLiteral("UPDATE Lagerbereiche ") + setzen
                + QStringLiteral("WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ?");
            werte << bereich;
        } else {
            sql = QStringLiteral("UPDATE Lager ") + setzen + QStringLiteral("WHERE Mandant = ? AND LagerID = ?");
        }
        try {
            unit.exec(sql, werte);
        } catch (const db::DbError& e) {
            if (platz.isEmpty())
                throw Schrittfehler(QStringLiteral("InventurSperreKennzeichnen"), {}, e);
            throw Schrittfehler(QStringLiteral("StellplatzInventur"), QStringLiteral("Stellplatz:") + platz, e);
        }
    }
}

// Sets (or clears) the mark of the stocktaking's units, unit by unit in the order of their
// numbers (the order they are locked in): a unit the database refuses throws the Schrittfehler
// naming it. Clearing leaves units that are not marked.
void einheitenMarkieren(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID, bool markieren, const QDateTime& heute)
{
    const db::RowSet einheiten = unit.query(
        QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID IN (SELECT BuchungsID FROM "
                       "Inventurpositionen WHERE Mandant = ? AND InventurID = ?)")
            + (markieren ? QString() : QStringLiteral(" AND InventurJN = 1")) + QStringLiteral(" ORDER BY BuchungsID"),
        { mandant, mandant, inventurID });
    for (const db::Row r : einheiten) {
        const qint64 id = r.integer(QStringLiteral("BuchungsID"));
        try {
            if (markieren)
                unit.exec(
                    QStringLiteral(
                        "UPDATE Buchungseinheiten SET InventurJN = 1, DatumInventur = ? WHERE Mandant = ? AND BuchungsID = ?"),
                    { heute, mandant, id });
            else
                unit.exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 0, DatumInventur = NULL WHERE Mandant = ? "
                                         "AND BuchungsID = ?"),
                    { mandant, id });
        } catch (const db::DbError& e) {
            throw Schrittfehler(QStringLiteral("BuchungsEinheitInventur"), QStringLiteral("BuchungsID:%1").arg(id), e);
        }
    }
}

} // namespace

namespace {

// A unit as the stocktaking lists it, from a row of its stock or of its positions.
Einheit einheitAusZeile(const db::Row& r)
{
    Einheit e;
    e.stellplatz = r.text(QStringLiteral("Stellplatz")).trimmed();
    e.lagerbereich = r.text(QStringLiteral("Lagerbereich"));
    e.lagerbereichID = qint32(r.integer(QStringLiteral("LagerbereichID")));
    e.lagerzone = r.text(QStringLiteral("Lagerzone"));
    e.lagerzoneID = qint32(r.integer(QStringLiteral("LagerzoneID")));
    e.artikelNr = r.text(QStringLiteral("ArtikelNr"));
    e.artikelbez = r.text(QStringLiteral("ArtikelbezKurz"));
    e.menge = zahl(r.value(QStringLiteral("Menge")));
    e.mengeneinheit = r.text(QStringLiteral("Mengeneinheit"));
    e.mengeneinheitID = qint32(r.integer(QStringLiteral("MengeneinheitID")));
    e.buchungsID = r.integer(QStringLiteral("BuchungsID"));
    return e;
}

} // namespace

QList<Einheit> BestandErfassen(const Session& session, db::Database& db, const Auswahl& a)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_LG_InventurBestandErfassen"),
        { { QStringLiteral("@LagerID"), a.lagerID }, { QStringLiteral("@Mandant"), session.lngMandant },
            { QStringLiteral("@StandortID"), a.standortID }, { QStringLiteral("@LagerbereichID"), a.lagerbereichID },
            { QStringLiteral("@LagerzoneID"), a.lagerzoneID } });
    QList<Einheit> list;
    list.reserve(rs.size());
    for (const db::Row r : rs) {
        list.append(einheitAusZeile(r));
    }
    return list;
}

qint64 NummerVorschlag(const Session& session, db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?"),
                 { session.lngMandant, kInve })
               .toLongLong()
        + 1;
}

qint64 Starten(
    const Session& session, db::Database& db, const Auswahl& auswahl, const QString& bemerkung, const QList<qint64>& buchungsIDs)
{
    const qint32 mandant = session.lngMandant;
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    db::UnitOfWork unit(db);
    // The units first, locked in the order of their numbers as every stock routine locks them,
    // all by one statement with the chosen units bound as one list; then the number, the head
    // and a position per unit in the order chosen.
    const db::Dialect& dialect = unit.db().dialect();
    const db::RowSet gelesen = unit.query(
        QStringLiteral("SELECT BuchungsID, StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, ArtikelNr, Menge, "
                       "MengeneinheitID, InventurJN FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID IN (SELECT e.id "
                       "FROM ")
            + db::numberTable(dialect, QStringLiteral("e")) + QStringLiteral(") ORDER BY BuchungsID") + dialect.forNoKeyUpdate(),
        { mandant, db::numberList(dialect, buchungsIDs) });
    std::map<qint64, db::Row> einheiten;
    for (const db::Row r : gelesen)
        einheiten.emplace(r.integer(QStringLiteral("BuchungsID")), r);

    const qint64 id = db::NumberRanges::drawNext(unit, mandant, kInve);
    try {
        unit.exec(QStringLiteral("INSERT INTO InventurKopf (Mandant, InventurID, StandortID, Bemerkung, DatumAnlage, Anwender) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
            { mandant, id, auswahl.standortID, bemerkung.isEmpty() ? QVariant() : QVariant(bemerkung), heute,
                session.strAnwender });
    } catch (const db::DbError& e) {
        throw Schrittfehler(QStringLiteral("InventurKopf"), {}, e);
    }

    // Every unit checked, then a position per unit, numbered in the order chosen; a position the
    // database refuses is told with its number (the whole start is undone with it).
    for (qint64 b : buchungsIDs) {
        const auto it = einheiten.find(b);
        if (it == einheiten.end() || zahl(it->second.value(QStringLiteral("Menge"))) <= Decimal()
            || it->second.integer(QStringLiteral("StandortID")) != auswahl.standortID
            || it->second.integer(QStringLiteral("LagerID")) != auswahl.lagerID)
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Die Buchungseinheit %1 hält keinen Bestand in diesem Lager.").arg(b));
        if (it->second.boolean(QStringLiteral("InventurJN")))
            throw Lagerfehler(
                Lagerfehler::Inventur, QStringLiteral("Die Buchungseinheit %1 befindet sich bereits in der Inventur.").arg(b));
    }
    qint64 nr = 0;
    for (qint64 b : buchungsIDs) {
        ++nr;
        try {
            unit.exec(
                QStringLiteral("INSERT INTO Inventurpositionen (Mandant, InventurID, InventurPosition, StandortID, LagerID, "
                               "LagerbereichID, LagerzoneID, Stellplatz, ArtikelNr, LagerMenge, MengeneinheitID, BuchungsID, "
                               "KorrekturMenge, Anwender) SELECT b.Mandant, ?, ?, b.StandortID, b.LagerID, "
                               "NULLIF(b.LagerbereichID, 0), NULLIF(b.LagerzoneID, 0), COALESCE(TRIM(b.Stellplatz), ''), "
                               "COALESCE(b.ArtikelNr, ''), b.Menge, b.MengeneinheitID, b.BuchungsID, b.Menge, ? "
                               "FROM Buchungseinheiten b WHERE b.Mandant = ? AND b.BuchungsID = ?"),
                { id, nr, session.strAnwender, mandant, b });
        } catch (const db::DbError& e) {
            if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
                throw;
            throw Schrittfehler(QStringLiteral("Inventurpositionen"), QString::number(nr), e);
        }
    }

    // The marks: the units, then their bins and structure rows.
    einheitenMarkieren(unit, mandant, id, true, heute);
    strukturMarkieren(unit, mandant, id, true, heute);
    unit.commit();
    return id;
}

namespace {
int korrigieren(const Session& session, db::UnitOfWork& unit, qint64 inventurID, const QList<Zaehlung>& eingabe, bool kuerzen,
    QList<Korrigiert>* erledigt);

using Positionen = std::map<qint64, std::pair<qint64, Decimal>>; // position -> unit, quantity it stands at

Positionen positionenLesen(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID, const QString& fuerUpdate)
{
    Positionen positionen;
    for (const db::Row r : unit.query(QStringLiteral("SELECT InventurPosition, BuchungsID, LagerMenge, KorrekturMenge "
                                                     "FROM Inventurpositionen WHERE Mandant = ? AND InventurID = ?")
                 + fuerUpdate,
             { mandant, inventurID })) {
        const QVariant k = r.value(QStringLiteral("KorrekturMenge"));
        positionen.emplace(r.integer(QStringLiteral("InventurPosition")),
            std::make_pair(r.integer(QStringLiteral("BuchungsID")),
                zahl(db::values::isNull(k) ? r.value(QStringLiteral("LagerMenge")) : k)));
    }
    return positionen;
}

// The quantity a unit holding `alt` is left with after the difference `d`: rounded, and none at
// the threshold or below.
Decimal neueMenge(const Decimal& alt, const Decimal& d)
{
    const Decimal menge = lb::gerundet(alt + d);
    return menge <= kSchwelle ? Decimal() : menge;
}

} // namespace

QList<Reservierungskonflikt> ReservierungenUnterZaehlung(
    const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen)
{
    QList<Reservierungskonflikt> out;
    db::UnitOfWork unit(db);
    const qint32 mandant = session.lngMandant;
    const Positionen positionen = positionenLesen(unit, mandant, inventurID, {});
    // The counts that differ, with their positions' units, then those units by one read.
    struct Abweichung {
        qint64 position;
        qint64 buchungsID;
        Decimal differenz;
    };
    QList<Abweichung> abweichungen;
    QList<qint64> ids;
    for (const Zaehlung& z : zaehlungen) {
        const auto pos = positionen.find(z.position);
        if (pos == positionen.end())
            continue;
        const Decimal d = lb::gerundet(lb::gerundet(z.menge) - pos->second.second);
        if (d.isZero())
            continue;
        abweichungen.append({ z.position, pos->second.first, d });
        ids.append(pos->second.first);
    }
    const db::Dialect& dialect = unit.db().dialect();
    std::map<qint64, std::pair<QString, std::pair<Decimal, Decimal>>> einheiten;
    if (!ids.isEmpty())
        for (const db::Row r : unit.query(QStringLiteral("SELECT b.BuchungsID, b.ArtikelNr, b.Menge, b.Reserviermenge FROM ")
                     + db::numberTable(dialect, QStringLiteral("e"))
                     + QStringLiteral(" JOIN Buchungseinheiten b ON b.Mandant = ? AND b.BuchungsID = e.id"),
                 { db::numberList(dialect, ids), mandant }))
            einheiten[r.integer(QStringLiteral("BuchungsID"))] = { r.text(QStringLiteral("ArtikelNr")),
                { zahl(r.value(QStringLiteral("Menge"))), zahl(r.value(QStringLiteral("Reserviermenge"))) } };
    for (const Abweichung& a : std::as_const(abweichungen)) {
        const auto it = einheiten.find(a.buchungsID);
        if (it == einheiten.end())
            continue;
        const Decimal menge = neueMenge(it->second.second.first, a.differenz);
        const Decimal reserviert = it->second.second.second;
        if (reserviert > menge)
            out.append({ a.position, a.buchungsID, it->second.first, menge, reserviert });
    }
    unit.commit();
    return out;
}

int Korrigieren(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen,
    bool reservierungenKuerzen, QList<Korrigiert>* erledigt)
{
    for (const Zaehlung& z : zaehlungen)
        if (z.menge.isNegative())
            throw Lagerfehler(22, QStringLiteral("Die Position %1 hat eine negative Zählmenge.").arg(z.position));

    // A deadlock the server still reports (another routine taking its rows out of order) runs
    // the whole correction again from the start.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        if (erledigt)
            erledigt->clear(); // a run again starts the list afresh
        return korrigieren(session, unit, inventurID, zaehlungen, reservierungenKuerzen, erledigt);
    });
}

void KorrekturPruefen(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen)
{
    for (const Zaehlung& z : zaehlungen)
        if (z.menge.isNegative())
            throw Lagerfehler(22, QStringLiteral("Die Position %1 hat eine negative Zählmenge.").arg(z.position));
    // never committed: the unit rolls back whatever the trial wrote
    db::UnitOfWork unit(db);
    korrigieren(session, unit, inventurID, zaehlungen, true, nullptr);
    unit.rollback();
}

namespace {

int korrigieren(const Session& session, db::UnitOfWork& unit, qint64 inventurID, const QList<Zaehlung>& eingabe, bool kuerzen,
    QList<Korrigiert>* erledigt)
{
    const qint32 mandant = session.lngMandant;
    const QString fuerUpdate = unit.db().dialect().forUpdate();
    const Positionen positionen = positionenLesen(unit, mandant, inventurID, fuerUpdate);

    // The units are locked in the order of their keys, as every stock routine locks them, so a
    // correction and a posting on the same units wait for each other instead of deadlocking.
    QList<Zaehlung> zaehlungen = eingabe;
    std::stable_sort(zaehlungen.begin(), zaehlungen.end(), [&](const Zaehlung& a, const Zaehlung& b) {
        const auto pa = positionen.find(a.position);
        const auto pb = positionen.find(b.position);
        const qint64 ka = pa == positionen.end() ? -1 : pa->second.first;
        const qint64 kb = pb == positionen.end() ? -1 : pb->second.first;
        return ka < kb;
    });

    // What the corrections add up to per article, batch and bin, written once each.
    std::map<QString, Decimal> artikel;
    std::map<std::pair<QString, QString>, std::pair<Decimal, QDate>> chargen;
    std::map<std::tuple<qint32, qint32, qint32, QString>, std::pair<lb::Lagerort, Decimal>> plaetze;
    int korrigiert = 0;
    // The units left with less than is reserved on them, and by how much (in key order).
    std::map<qint64, std::pair<QString, Decimal>> ueberReserviert;
    // The differing counts, in the order of their units' keys.
    struct Korrektur {
        qint64 position;
        qint64 buchungsID;
        Decimal zaehlung;
        Decimal d;
    };
    std::vector<Korrektur> korrekturen;
    QList<qint64> ids;
    for (const Zaehlung& z : zaehlungen) {
        const auto pos = positionen.find(z.position);
        if (pos == positionen.end())
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Die Inventur %1 hat keine Position %2.").arg(inventurID).arg(z.position));
        const Decimal zaehlung = lb::gerundet(z.menge);
        const Decimal d = lb::gerundet(zaehlung - pos->second.second);
        if (d.isZero())
            continue;
        korrekturen.push_back({ z.position, pos->second.first, zaehlung, d });
        ids.append(pos->second.first);
    }
    // The units of all differing positions read and locked by one statement, in the order of
    // their keys; what the counts change is written by one statement per table and set, and
    // each difference is journalled as a row of its own (the unit's receipt row stays as booked).
    const db::Dialect& dialect = unit.db().dialect();
    const db::RowSet einheitenGelesen = ids.isEmpty()
        ? db::RowSet()
        : unit.query(QStringLiteral("SELECT BuchungsID, ArtikelNr, Charge, Verfalldatum, Menge, Ursprungsmenge, Gewicht, "
                                    "AnbruchJN, AnzahlAnbruch, Reserviermenge, StandortID, LagerID, LagerbereichID, "
                                    "LagerzoneID, Stellplatz, MengeneinheitID FROM Buchungseinheiten WHERE Mandant = ? AND "
                                    "BuchungsID IN "
                                    "(SELECT e.id FROM ")
                + db::numberTable(dialect, QStringLiteral("e")) + QStringLiteral(") ORDER BY BuchungsID")
                + dialect.forNoKeyUpdate(),
            { mandant, db::numberList(dialect, ids) });
    std::map<qint64, qsizetype> einheitZeile;
    for (qsizetype i = 0; i < einheitenGelesen.size(); ++i)
        einheitZeile.emplace(einheitenGelesen.row(i).integer(QStringLiteral("BuchungsID")), i);
    // A unit's state as the counts leave it (a unit counted twice takes the second count from
    // the first one's result), and the journal rows of the differences.
    struct Stand {
        Decimal menge;
        Decimal gewicht;
        bool anbruch = false;
        qint64 anzahlAnbruch = 0;
    };
    std::map<qint64, Stand> einheitenNeu;
    QList<lb::Bewegung> bewegungen;
    std::optional<qint32> artZugang, artAbgang; // the stocktaking's posting types, read once
    QList<std::pair<qint64, QVariant>> positionenNeu; // position, counted quantity
    for (const Korrektur& k : korrekturen) {
        const qint64 buchungsID = k.buchungsID;
        const auto zeile = einheitZeile.find(buchungsID);
        if (zeile == einheitZeile.end())
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Die Buchungseinheit %1 der Position %2 gibt es nicht.").arg(buchungsID).arg(k.position));
        const db::Row r = einheitenGelesen.row(zeile->second);
        const auto vorher = einheitenNeu.find(buchungsID);
        const Decimal alt = vorher != einheitenNeu.end() ? vorher->second.menge : zahl(r.value(QStringLiteral("Menge")));
        const Decimal altGewicht
            = vorher != einheitenNeu.end() ? vorher->second.gewicht : zahl(r.value(QStringLiteral("Gewicht")));
        Decimal menge = lb::gerundet(alt + k.d);
        // The weight follows the count at the unit's weight per unit of quantity.
        Decimal gewicht = alt > Decimal() ? (altGewicht * menge).divided(alt, 4, Rounding::HalfEven) : altGewicht;
        bool anbruch = vorher != einheitenNeu.end() ? vorher->second.anbruch : r.boolean(QStringLiteral("AnbruchJN"));
        qint64 anzahlAnbruch
            = vorher != einheitenNeu.end() ? vorher->second.anzahlAnbruch : r.integer(QStringLiteral("AnzahlAnbruch"));
        const QVariant ursprung = r.value(QStringLiteral("Ursprungsmenge"));
        if (!db::values::isNull(ursprung) && zahl(ursprung) > menge) {
            anbruch = true;
            anzahlAnbruch = 1;
        }
        if (menge >= kSchwelle && gewicht >= kSchwelle)
            anbruch = true;
        if (gewicht <= kSchwelle)
            gewicht = Decimal();
        if (menge <= kSchwelle) {
            menge = Decimal();
            gewicht = Decimal();
        }
        // Reserved stock must be there: the reservation follows the count, or nothing is done.
        const Decimal reserviert = zahl(r.value(QStringLiteral("Reserviermenge")));
        if (reserviert > menge) {
            if (!kuerzen)
                throw Lagerfehler(kMeldungUnterReservierung,
                    QStringLiteral(
                        "Die Zählmenge %1 der Position %2 liegt unter der reservierten Menge %3 der Buchungseinheit %4.")
                        .arg(menge.toString(), QString::number(k.position), reserviert.toString(), QString::number(buchungsID)));
            ueberReserviert[buchungsID] = { r.text(QStringLiteral("ArtikelNr")), lb::gerundet(reserviert - menge) };
        }
        einheitenNeu[buchungsID] = { menge, gewicht, anbruch, anzahlAnbruch };
        const Decimal bewegt = lb::gerundet(menge - alt);

        const QString nr = r.text(QStringLiteral("ArtikelNr"));
        artikel[nr] += bewegt;
        const QString charge = r.text(QStringLiteral("Charge"));
        if (!charge.isEmpty()) {
            auto& c = chargen[{ nr, charge }];
            c.first += bewegt;
            c.second = r.date(QStringLiteral("Verfalldatum")).date();
        }
        const QString stellplatz = r.text(QStringLiteral("Stellplatz")).trimmed();
        if (!stellplatz.isEmpty()) {
            const lb::Lagerort ort { qint32(r.integer(QStringLiteral("StandortID"))),
                qint32(r.integer(QStringLiteral("LagerID"))), qint32(r.integer(QStringLiteral("LagerbereichID"))),
                qint32(r.integer(QStringLiteral("LagerzoneID"))), stellplatz };
            auto& p = plaetze[{ ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, stellplatz }];
            p.first = ort;
            p.second += gewicht - altGewicht;
        }

        // The difference is journalled beside the unit's receipt, under the stocktaking's posting
        // type of its sign, with the stocktaking and position as its document.
        if (!bewegt.isZero()) {
            lb::Bewegung b;
            b.mandant = mandant;
            std::optional<qint32>& art = bewegt.isNegative() ? artAbgang : artZugang;
            if (!art)
                art = lb::InventurBuchungsart(unit, mandant, !bewegt.isNegative(), session.strAnwender);
            b.buchungsartID = *art;
            b.buchungsID = buchungsID;
            b.artikelNr = nr;
            b.menge = bewegt;
            b.art = lb::Art::Frei;
            b.mengeneinheitID = qint32(r.integer(QStringLiteral("MengeneinheitID")));
            b.ort = { qint32(r.integer(QStringLiteral("StandortID"))), qint32(r.integer(QStringLiteral("LagerID"))),
                qint32(r.integer(QStringLiteral("LagerbereichID"))), qint32(r.integer(QStringLiteral("LagerzoneID"))),
                stellplatz };
            b.charge = charge;
            b.verfalldatum = charge.isEmpty() ? QDate() : r.date(QStringLiteral("Verfalldatum")).date();
            b.buchungstext = QStringLiteral("Inventur %1, Position %2").arg(inventurID).arg(k.position);
            b.anbruch = anbruch;
            b.belegNr = inventurID;
            b.belegPosition = k.position;
            bewegungen.append(b);
        }
        positionenNeu.append({ k.position, wert(k.zaehlung) });
        if (erledigt)
            erledigt->append({ k.position, buchungsID, nr, alt, menge });
        ++korrigiert;
    }
    const QString zahlTyp = QStringLiteral("NUMERIC(18,4)");
    const QString ganzTyp = QStringLiteral("SMALLINT");
    QList<std::pair<QVariantList, QVariantList>> zeilen;
    for (const auto& [id, e] : einheitenNeu)
        zeilen.append({ { id }, { wert(e.menge), wert(e.gewicht), e.anbruch ? 1 : 0, e.anzahlAnbruch } });
    lb::bestand::mehrereSchreiben(unit, QStringLiteral("Buchungseinheiten"), mandant, { QStringLiteral("BuchungsID") },
        { { QStringLiteral("Menge"), zahlTyp }, { QStringLiteral("Gewicht"), zahlTyp }, { QStringLiteral("AnbruchJN"), ganzTyp },
            { QStringLiteral("AnzahlAnbruch"), ganzTyp } },
        zeilen);
    // The positions of this stocktaking by their numbers, a hundred a statement (a condition per
    // position pair would read every stocktaking's positions).
    for (qsizetype von = 0; von < positionenNeu.size(); von += 100) {
        const qsizetype bis = std::min(von + 100, positionenNeu.size());
        QString fall;
        QString liste;
        QVariantList werte;
        for (qsizetype i = von; i < bis; ++i) {
            fall += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC(18,4))");
            werte << positionenNeu.at(i).first << positionenNeu.at(i).second;
        }
        werte << mandant << inventurID;
        for (qsizetype i = von; i < bis; ++i) {
            liste += i == von ? QStringLiteral("?") : QStringLiteral(", ?");
            werte << positionenNeu.at(i).first;
        }
        // the count is corrected now: it stands in KorrekturMenge, none is left waiting
        unit.exec(QStringLiteral("UPDATE Inventurpositionen SET KorrekturMenge = CASE InventurPosition") + fall
                + QStringLiteral(" ELSE KorrekturMenge END, Zaehlmenge = NULL WHERE Mandant = ? AND InventurID = ? AND "
                                 "InventurPosition IN (")
                + liste + u')',
            werte);
    }
    // The reservations follow the counts: the orders' rows first, then unit, article and batch
    // give the excess back (the units are locked already, in the order of their keys).
    QList<lb::Einheitsbuchung> freigaben;
    for (const auto& [buchungsID, u] : ueberReserviert) {
        unit.db().call(QStringLiteral("zrp_mod_VK_ReservierungKuerzen"),
            { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@BuchungsID"), buchungsID },
                { QStringLiteral("@Menge"), u.second.toVariant() } });
        freigaben.append({ buchungsID, u.first, -u.second });
    }
    lb::EinheitenAktualisieren(session, unit, freigaben, lb::Art::Reservierung);
    for (const auto& [nr, menge] : artikel)
        if (!menge.isZero())
            lb::ArtikelstammLagerBuchen(session, unit, nr, menge, lb::Art::Frei);
    for (const auto& [schluessel, c] : chargen)
        if (!c.first.isZero())
            lb::Chargenkonto(unit, mandant, schluessel.first, c.first, schluessel.second, c.second, lb::Art::Frei);
    for (const auto& [schluessel, p] : plaetze)
        if (!p.second.isZero())
            lb::StellplatzKorrigieren(unit, mandant, p.first, p.second);
    // the journal last: its numbers ("LGBW") are drawn with the rows
    lb::Lagerbewegungen(session, unit, bewegungen);
    return korrigiert;
}

} // namespace

void ZaehlungenSpeichern(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen)
{
    const qint32 mandant = session.lngMandant;
    for (const Zaehlung& z : zaehlungen)
        if (z.menge.isNegative())
            throw Lagerfehler(22, QStringLiteral("Die Position %1 hat eine negative Zählmenge.").arg(z.position));
    db::UnitOfWork unit(db);
    // the head read locked, so a closing at another workstation waits or is seen
    const QVariant status
        = unit.scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE Mandant = ? AND InventurID = ?")
                + unit.db().dialect().forUpdate(),
            { mandant, inventurID });
    if (db::values::isNull(status))
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich, QStringLiteral("Die Inventur %1 gibt es nicht.").arg(inventurID));
    if (status.toInt() >= Status::Abgeschlossen)
        throw Lagerfehler(kMeldungAbgeschlossen,
            QStringLiteral("Die Inventur %1 ist abgeschlossen; die Zählmenge wird nicht gespeichert.").arg(inventurID));
    for (const Zaehlung& z : zaehlungen) {
        const qint64 n = unit.exec(QStringLiteral("UPDATE Inventurpositionen SET Zaehlmenge = CAST(? AS NUMERIC(18,4)) "
                                                  "WHERE Mandant = ? AND InventurID = ? AND InventurPosition = ?"),
            { wert(z.menge), mandant, inventurID, z.position });
        if (n != 1)
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Die Inventur %1 hat keine Position %2.").arg(inventurID).arg(z.position));
    }
    unit.commit();
}

namespace {

Offen offen(const db::Row& r)
{
    Offen o;
    o.inventurID = r.integer(QStringLiteral("InventurID"));
    o.datumAnlage = r.date(QStringLiteral("DatumAnlage")).date();
    o.bemerkung = r.text(QStringLiteral("Bemerkung"));
    o.anwender = r.text(QStringLiteral("Anwender"));
    o.status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
    return o;
}

} // namespace

QList<Offen> OffeneInventuren(const Session& session, db::Database& db, qint32 standortID)
{
    QList<Offen> out;
    // only a stocktaking with positions has anything to count on
    for (const db::Row r : db.query(QStringLiteral("SELECT k.InventurID, k.DatumAnlage, k.Bemerkung, k.Anwender, "
                                                   "k.Verarbeitungsstatus FROM InventurKopf k WHERE k.Mandant = ? AND "
                                                   "k.StandortID = ? AND k.Verarbeitungsstatus < ? AND EXISTS (SELECT 1 FROM "
                                                   "Inventurpositionen p WHERE p.Mandant = k.Mandant AND p.InventurID = "
                                                   "k.InventurID) ORDER BY k.InventurID DESC"),
             { session.lngMandant, standortID, Status::Abgeschlossen }))
        out.append(offen(r));
    return out;
}

Inventur Laden(const Session& session, db::Database& db, qint64 inventurID)
{
    const qint32 mandant = session.lngMandant;
    const db::RowSet kopf = db.query(QStringLiteral("SELECT InventurID, StandortID, DatumAnlage, Bemerkung, Anwender, "
                                                    "Verarbeitungsstatus FROM InventurKopf WHERE Mandant = ? AND InventurID = ?"),
        { mandant, inventurID });
    if (kopf.isEmpty())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich, QStringLiteral("Die Inventur %1 gibt es nicht.").arg(inventurID));
    Inventur inv;
    inv.kopf = offen(kopf.first());
    if (inv.kopf.status >= Status::Abgeschlossen)
        throw Lagerfehler(kMeldungAbgeschlossen,
            QStringLiteral("Die Inventur %1 ist abgeschlossen und kann nicht fortgesetzt werden.").arg(inventurID));
    inv.auswahl.standortID = qint32(kopf.first().integer(QStringLiteral("StandortID")));
    for (const db::Row r : db.query(
             QStringLiteral("SELECT p.InventurPosition, p.LagerID, COALESCE(p.Stellplatz, '') AS Stellplatz, lb.Lagerbereich, "
                            "p.LagerbereichID, lz.Lagerzone, p.LagerzoneID, p.ArtikelNr, a.ArtikelbezKurz, "
                            "COALESCE(p.Zaehlmenge, p.KorrekturMenge, p.LagerMenge) AS Menge, p.LagerMenge, me.Mengeneinheit, "
                            "p.MengeneinheitID, p.BuchungsID FROM Inventurpositionen p "
                            "LEFT JOIN Lagerbereiche lb ON lb.Mandant = p.Mandant AND lb.LagerID = p.LagerID "
                            "AND lb.LagerbereichID = p.LagerbereichID "
                            "LEFT JOIN Lagerzonen lz ON lz.Mandant = p.Mandant AND lz.LagerID = p.LagerID "
                            "AND lz.LagerbereichID = p.LagerbereichID AND lz.LagerzoneID = p.LagerzoneID "
                            "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr "
                            "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                            "WHERE p.Mandant = ? AND p.InventurID = ? ORDER BY p.InventurPosition"),
             { mandant, inventurID })) {
        Position p;
        p.position = r.integer(QStringLiteral("InventurPosition"));
        p.einheit = einheitAusZeile(r);
        p.lagerMenge = zahl(r.value(QStringLiteral("LagerMenge")));
        if (inv.auswahl.lagerID == 0)
            inv.auswahl.lagerID = qint32(r.integer(QStringLiteral("LagerID")));
        inv.positionen.append(p);
    }
    return inv;
}

void MarkierungenAufheben(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID)
{
    // The marked units locked in the order of their numbers before they are changed, as every
    // stock routine locks them (an UPDATE alone would take them in whatever order its plan reads).
    unit.query(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = ? AND InventurJN = 1 AND BuchungsID IN "
                              "(SELECT BuchungsID FROM Inventurpositionen WHERE Mandant = ? AND InventurID = ?) ORDER BY "
                              "BuchungsID")
            + unit.db().dialect().forNoKeyUpdate(),
        { mandant, mandant, inventurID });
    einheitenMarkieren(unit, mandant, inventurID, false, {});
    strukturMarkieren(unit, mandant, inventurID, false, {});
}

bool Abschliessen(const Session& session, db::Database& db, qint64 inventurID)
{
    db::UnitOfWork unit(db);
    // closed is closed: the status says so wherever the stocktaking is listed
    const qint64 n = unit.exec(QStringLiteral("UPDATE InventurKopf SET Verarbeitungsstatus = ?, DatumAenderung = ?, "
                                              "AenderungsAnwender = ? WHERE Mandant = ? AND InventurID = ? "
                                              "AND Verarbeitungsstatus <= ?"),
        { Status::Abgeschlossen, QDateTime::currentDateTime(), session.strAnwender, session.lngMandant, inventurID,
            Status::Bewertungsliste });
    if (n != 1)
        return false;
    MarkierungenAufheben(unit, session.lngMandant, inventurID);
    unit.commit();
    return true;
}

bool StatusWeiter(const Session& session, db::Database& db, qint64 inventurID, qint32 von, qint32 nach)
{
    return services::modVerarbeitungsstatus::VerarbeitungsstatusWechseln(
        session, db, QStringLiteral("InventurKopf"), inventurID, 0, 0, von, nach);
}

} // namespace tarvik::warehouse::modInventur
