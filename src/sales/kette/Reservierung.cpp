#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QHash>
#include <algorithm>

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;
using namespace kette;

const QString kette::kReservierungen = QStringLiteral(
    "SELECT r.Auftragsposition, r.Reservierposition, r.LoeschenJN, r.ArtikelNr, r.ArtikelBez, r.Liefertermin, r.Menge, "
    "r.NRArtikelJN, r.BuchungsID, b.Charge, r.DatumAnlage, r.Anwender, r.ReservierArt FROM AuftragsReservierungen r LEFT "
    "JOIN Buchungseinheiten b ON b.Mandant = r.Mandant AND b.BuchungsID = r.BuchungsID WHERE r.Mandant = ? AND "
    "r.AuftragsNr = ? AND r.AuftragsJahr = ? AND (? = 0 OR r.Auftragsposition = ?) ORDER BY r.Auftragsposition, "
    "r.Reservierposition");

bool ReservierungVorhanden(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    return !db.query(kReservierungen, { mandant, auftragsNr, auftragsJahr, 0, 0 }).isEmpty();
}

namespace {

// The free quantity of a unit: Menge less reserved, blocked, quarantined and earmarked.
const QString kFrei = QStringLiteral("b.Menge - COALESCE(b.Reserviermenge, 0) - COALESCE(b.Sperrmenge, 0) - "
                                     "COALESCE(b.Quarantaenemenge, 0) - COALESCE(b.Vormerkungen, 0)");
// Units in the order of use: expiry date (none last), receipt date, unit number.
const QString kVerwendung = QStringLiteral(
    " ORDER BY CASE WHEN b.Verfalldatum IS NULL THEN 1 ELSE 0 END, b.Verfalldatum, b.DatumBewegung, b.BuchungsID");

} // namespace

QList<Einheit> Einheiten(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr)
{
    const db::RowSet rs = db.query(QStringLiteral("SELECT b.BuchungsID, ") + kFrei
            + QStringLiteral(" AS MoeglicheMenge FROM Buchungseinheiten b WHERE b.Mandant = ? AND b.ArtikelNr = ? AND "
                             "b.StandortID = ? AND b.LagerID = ? AND b.InventurJN = 0 AND ")
            + kFrei + QStringLiteral(" > 0") + kVerwendung,
        { mandant, artikelNr, standortID, lagerID });
    QList<Einheit> out;
    for (const db::Row r : rs)
        out.append({ r.integer(QStringLiteral("BuchungsID")), zahl(r.value(QStringLiteral("MoeglicheMenge"))) });
    return out;
}

Decimal ReservierungErstellen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, qint32 auftragsposition, qint32 lagerID, bool naturalrabatt, const QString& artikelNr,
    const Decimal& benoetigt, qint32& reservierposition)
{
    const QVariant termin = unit.scalar(QStringLiteral("SELECT Liefertermin FROM Auftragsposition WHERE Mandant = ? AND "
                                                       "AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
        { mandant, auftragsNr, auftragsJahr, auftragsposition });
    return reservieren(session, unit, mandant, standortID, auftragsNr, auftragsJahr,
        { { auftragsposition, lagerID, naturalrabatt, artikelNr, benoetigt, termin } }, reservierposition);
}

namespace {

constexpr qsizetype kZeilenJeAnweisung = 50;
// How often the units are chosen unlocked before every unit that could be chosen is locked.
constexpr int kWahlen = 3;
const QString kWahl = QStringLiteral("reservierung_wahl");

// A unit that could be reserved on, as read without lock, in the order of use.
struct Kandidat {
    qint64 buchungsID = 0;
    QString artikelNr;
    qint32 lagerID = 0;
    Decimal frei;
    QVariant bez;
};

struct Reservierung {
    qint32 auftragsposition = 0;
    bool naturalrabatt = false;
    QString artikelNr;
    QVariant bez;
    QVariant termin;
    Decimal menge;
    qint64 buchungsID = 0;
};

// The units of every article and warehouse asked for that hold something free, unlocked, in the
// order of use: expiry (none last), receipt date, unit number.
QList<Kandidat> kandidaten(db::UnitOfWork& unit, qint32 mandant, qint32 standortID, const QList<std::pair<QString, qint32>>& orte)
{
    QString sql = QStringLiteral("SELECT b.BuchungsID, b.ArtikelNr, b.LagerID, ") + kFrei
        + QStringLiteral(" AS Frei, (SELECT a.ArtikelbezKurz FROM Artikelstamm a WHERE a.Mandant = b.Mandant AND a.ArtikelNr = "
                         "b.ArtikelNr) AS ArtikelBez FROM Buchungseinheiten b WHERE (");
    QVariantList werte;
    for (qsizetype i = 0; i < orte.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" OR ");
        sql += QStringLiteral("(b.Mandant = ? AND b.ArtikelNr = ? AND b.StandortID = ? AND b.LagerID = ?)");
        werte << mandant << orte.at(i).first << standortID << orte.at(i).second;
    }
    sql += QStringLiteral(") AND b.InventurJN = 0 AND ") + kFrei + QStringLiteral(" > 0") + kVerwendung;
    QList<Kandidat> out;
    for (const db::Row e : unit.query(sql, werte))
        out.append({ e.integer(QStringLiteral("BuchungsID")), e.text(QStringLiteral("ArtikelNr")),
            qint32(e.integer(QStringLiteral("LagerID"))), zahl(e.value(QStringLiteral("Frei"))),
            e.value(QStringLiteral("ArtikelBez")) });
    return out;
}

// Shares the units out: positions take units in the order given, each row the smaller of what
// is still needed and what the unit has left free; what one position takes is gone for the next.
QList<Reservierung> verteilen(const QList<Bedarf>& bedarf, QList<Kandidat> einheiten)
{
    QList<Reservierung> zeilen;
    for (const Bedarf& b : bedarf) {
        Decimal offen = b.menge;
        for (Kandidat& e : einheiten) {
            if (offen <= Decimal())
                break;
            if (e.frei <= Decimal() || e.lagerID != b.lagerID || e.artikelNr != b.artikelNr)
                continue;
            const Decimal menge = e.frei < offen ? e.frei : offen;
            e.frei -= menge;
            offen -= menge;
            zeilen.append({ b.auftragsposition, b.naturalrabatt, b.artikelNr, e.bez, b.liefertermin, menge, e.buchungsID });
        }
    }
    return zeilen;
}

// What a unit locked by the stock engine holds free (nothing under stocktaking).
Decimal freiIn(const db::Row& e)
{
    if (e.boolean(QStringLiteral("InventurJN")))
        return {};
    return zahl(e.value(QStringLiteral("Menge"))) - zahl(e.value(QStringLiteral("Reserviermenge")))
        - zahl(e.value(QStringLiteral("Sperrmenge"))) - zahl(e.value(QStringLiteral("Quarantaenemenge")))
        - zahl(e.value(QStringLiteral("Vormerkungen")));
}

bool gleich(const QList<Reservierung>& a, const QList<Reservierung>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).auftragsposition != b.at(i).auftragsposition || a.at(i).naturalrabatt != b.at(i).naturalrabatt
            || a.at(i).buchungsID != b.at(i).buchungsID || a.at(i).menge != b.at(i).menge)
            return false;
    return true;
}

// The reservation rows of a choice in one statement per 50, numbered on from
// `reservierposition`, and the marks of the positions they reserve in one statement: the
// position's own article, the natural-rebate article.
void zeilenSchreiben(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, const QList<Reservierung>& zeilen, qint32& reservierposition)
{
    if (zeilen.isEmpty())
        return;
    const QVariant angelegt = jetzt();
    for (qsizetype von = 0; von < zeilen.size(); von += kZeilenJeAnweisung) {
        QString insert = QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, StandortID, AuftragsNr, Auftragsposition, "
                                        "AuftragsJahr, Reservierposition, ArtikelBez, Liefertermin, NRArtikelJN, ArtikelNr, "
                                        "Menge, BuchungsID, ReservierArt, DatumAnlage, Anwender) VALUES ");
        QVariantList zeilenwerte;
        for (qsizetype i = von; i < std::min(von + kZeilenJeAnweisung, zeilen.size()); ++i) {
            const Reservierung& z = zeilen.at(i);
            insert += i == von ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'System', ?, ?)")
                               : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'System', ?, ?)");
            zeilenwerte << mandant << standortID << auftragsNr << z.auftragsposition << auftragsJahr << reservierposition++
                        << z.bez << z.termin << (z.naturalrabatt ? 1 : 0) << z.artikelNr << z.menge << z.buchungsID << angelegt
                        << session.strAnwender;
        }
        unit.exec(insert, zeilenwerte);
    }
    QList<qint32> markiert[2];
    QList<qint32> alle;
    for (const Reservierung& z : zeilen) {
        QList<qint32>& liste = markiert[z.naturalrabatt ? 1 : 0];
        if (!liste.contains(z.auftragsposition))
            liste.append(z.auftragsposition);
        if (!alle.contains(z.auftragsposition))
            alle.append(z.auftragsposition);
    }
    QVariantList p;
    QString sql = QStringLiteral("UPDATE Auftragsposition SET ");
    for (const bool nr : { false, true }) {
        if (nr)
            sql += QStringLiteral(", ");
        const QString spalte = nr ? QStringLiteral("NRReserviertJN") : QStringLiteral("ReserviertJN");
        const QList<qint32>& liste = markiert[nr ? 1 : 0];
        sql += spalte + QStringLiteral(" = CASE WHEN ")
            + (liste.isEmpty() ? QStringLiteral("1 = 0") : inListe(QStringLiteral("Auftragsposition"), liste, p))
            + QStringLiteral(" THEN 1 ELSE ") + spalte + QStringLiteral(" END");
    }
    p << mandant << auftragsNr << auftragsJahr;
    unit.exec(sql + QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND ")
            + inListe(QStringLiteral("Auftragsposition"), alle, p),
        p);
}

} // namespace

Decimal kette::reservieren(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, const QList<Bedarf>& bedarf, qint32& reservierposition, QList<Reservierungszeile>* geschrieben)
{
    QList<std::pair<QString, qint32>> orte;
    for (const Bedarf& b : bedarf)
        if (b.menge > Decimal() && !orte.contains(std::pair { b.artikelNr, b.lagerID }))
            orte.append({ b.artikelNr, b.lagerID });
    if (orte.isEmpty())
        return {};

    // The units are chosen from an unlocked read in the order of use, and the reservation rows
    // and position marks of that choice written, before any unit is locked; then the chosen units
    // are locked in the order of their numbers (the one order of every stock routine, so that a
    // posting that holds some of them and waits for others never waits for this step in turn),
    // and the choice is made again from what they hold now. It stands when it comes out the
    // same; otherwise (a unit ran short meanwhile) the rows and the locks are let go and the units
    // chosen afresh. So the units, which every workstation selling the article needs, are held
    // only from here to the commit. After kWahlen such rounds every unit that could be chosen is
    // locked before choosing, which always stands.
    unit.savepoint(kWahl);
    const qint32 ersteNummer = reservierposition;
    QList<Reservierung> zeilen;
    db::RowSet gesperrt;
    for (int wahl = 1;; ++wahl) {
        QList<Kandidat> einheiten = kandidaten(unit, mandant, standortID, orte);
        const bool alle = wahl > kWahlen;
        QList<qint64> ids;
        if (alle) {
            for (const Kandidat& e : std::as_const(einheiten))
                ids.append(e.buchungsID);
        } else {
            zeilen = verteilen(bedarf, einheiten);
            for (const Reservierung& z : std::as_const(zeilen))
                ids.append(z.buchungsID);
            zeilenSchreiben(session, unit, mandant, standortID, auftragsNr, auftragsJahr, zeilen, reservierposition);
        }
        if (ids.isEmpty())
            return {};
        gesperrt = lb::EinheitenSperren(session, unit, ids);
        QHash<qint64, Decimal> frei;
        for (const db::Row e : gesperrt)
            frei.insert(e.integer(QStringLiteral("BuchungsID")), freiIn(e));
        for (Kandidat& e : einheiten)
            if (ids.contains(e.buchungsID))
                e.frei = frei.value(e.buchungsID);
        const QList<Reservierung> neu = verteilen(bedarf, einheiten);
        if (alle) {
            zeilen = neu;
            zeilenSchreiben(session, unit, mandant, standortID, auftragsNr, auftragsJahr, zeilen, reservierposition);
            break;
        }
        if (gleich(neu, zeilen))
            break;
        unit.rollbackTo(kWahl);
        reservierposition = ersteNummer;
    }
    if (zeilen.isEmpty())
        return {};

    Decimal reserviert;
    QList<lb::Einheitsbuchung> buchungen;
    for (const Reservierung& z : std::as_const(zeilen)) {
        buchungen.append({ z.buchungsID, z.artikelNr, z.menge });
        reserviert += z.menge;
        if (geschrieben)
            geschrieben->append({ z.auftragsposition, z.naturalrabatt, z.artikelNr, z.termin, z.menge, z.buchungsID });
    }
    lb::EinheitenAktualisieren(session, unit, buchungen, lb::Art::Reservierung, &gesperrt);
    return reserviert;
}

qint32 ReservierungKennzeichnen(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt)
{
    // The mark says that reservation rows stand for the position (a reserved position is not
    // deleted): without such a row it is not set.
    const QString spalte = naturalrabatt ? QStringLiteral("NRReserviertJN") : QStringLiteral("ReserviertJN");
    const qint64 n = unit.exec(QStringLiteral("UPDATE Auftragsposition SET ") + spalte
            + QStringLiteral(" = 1 WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? AND "
                             "EXISTS (SELECT 1 FROM AuftragsReservierungen r WHERE r.Mandant = Auftragsposition.Mandant AND "
                             "r.AuftragsNr = Auftragsposition.AuftragsNr AND r.AuftragsJahr = Auftragsposition.AuftragsJahr AND "
                             "r.Auftragsposition = Auftragsposition.Auftragsposition AND r.NRArtikelJN = ?)"),
        { mandant, auftragsNr, auftragsJahr, auftragsposition, naturalrabatt ? 1 : 0 });
    if (n != 0)
        return 0;
    // Nothing marked: a position that is not there is named as such.
    return db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? "
                                                         "AND AuftragsJahr = ? AND Auftragsposition = ?"),
               { mandant, auftragsNr, auftragsJahr, auftragsposition }))
        ? Meldung::AuftragFehlt
        : Meldung::KeineReservierung;
}

} // namespace tarvik::sales::modVerkauf
