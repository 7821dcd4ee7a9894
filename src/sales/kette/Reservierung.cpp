#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <algorithm>
#include <vector>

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

struct Reservierung {
    qint32 auftragsposition = 0;
    bool naturalrabatt = false;
    QString artikelNr;
    QVariant bez;
    QVariant termin;
    Decimal menge;
    qint64 buchungsID = 0;
};

} // namespace

Decimal kette::reservieren(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, const QList<Bedarf>& bedarf, qint32& reservierposition)
{
    // The units of every article and warehouse asked for, locked, in the order of use: expiry
    // (none last), receipt date, unit number. What one position takes is gone for the next.
    QList<std::pair<QString, qint32>> orte;
    for (const Bedarf& b : bedarf)
        if (b.menge > Decimal() && !orte.contains(std::pair { b.artikelNr, b.lagerID }))
            orte.append({ b.artikelNr, b.lagerID });
    if (orte.isEmpty())
        return {};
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
    sql += QStringLiteral(") AND b.InventurJN = 0 AND ") + kFrei + QStringLiteral(" > 0") + kVerwendung
        + unit.db().dialect().forUpdate();
    const db::RowSet einheiten = unit.query(sql, werte);
    std::vector<Decimal> frei;
    frei.reserve(size_t(einheiten.size()));
    for (const db::Row e : einheiten)
        frei.push_back(zahl(e.value(QStringLiteral("Frei"))));

    QList<Reservierung> zeilen;
    for (const Bedarf& b : bedarf) {
        Decimal offen = b.menge;
        for (qsizetype i = 0; i < einheiten.size() && offen > Decimal(); ++i) {
            const db::Row e = einheiten.row(i);
            if (frei[size_t(i)] <= Decimal() || qint32(e.integer(QStringLiteral("LagerID"))) != b.lagerID
                || e.text(QStringLiteral("ArtikelNr")) != b.artikelNr)
                continue;
            const Decimal menge = frei[size_t(i)] < offen ? frei[size_t(i)] : offen;
            frei[size_t(i)] -= menge;
            offen -= menge;
            zeilen.append({ b.auftragsposition, b.naturalrabatt, b.artikelNr, e.value(QStringLiteral("ArtikelBez")),
                b.liefertermin, menge, e.integer(QStringLiteral("BuchungsID")) });
        }
    }
    if (zeilen.isEmpty())
        return {};

    Decimal reserviert;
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
    QList<lb::Einheitsbuchung> buchungen;
    for (const Reservierung& z : zeilen)
        buchungen.append({ z.buchungsID, z.artikelNr, z.menge });
    lb::EinheitenAktualisieren(session, unit, buchungen, lb::Art::Reservierung);
    QList<qint32> markiert[2]; // positions reserved: their own article, the natural-rebate article
    for (const Reservierung& z : zeilen) {
        reserviert += z.menge;
        QList<qint32>& liste = markiert[z.naturalrabatt ? 1 : 0];
        if (!liste.contains(z.auftragsposition))
            liste.append(z.auftragsposition);
    }
    for (const bool nr : { false, true }) {
        const QList<qint32>& liste = markiert[nr ? 1 : 0];
        if (liste.isEmpty())
            continue;
        QVariantList p { mandant, auftragsNr, auftragsJahr };
        unit.exec((nr ? QStringLiteral("UPDATE Auftragsposition SET NRReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = ? AND "
                                       "AuftragsJahr = ? AND ")
                      : QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = ? AND "
                                       "AuftragsJahr = ? AND "))
                + inListe(QStringLiteral("Auftragsposition"), liste, p),
            p);
    }
    return reserviert;
}

void ReservierungKennzeichnen(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt)
{
    unit.exec(naturalrabatt ? QStringLiteral("UPDATE Auftragsposition SET NRReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = "
                                             "? AND AuftragsJahr = ? AND Auftragsposition = ?")
                            : QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = ? "
                                             "AND AuftragsJahr = ? AND Auftragsposition = ?"),
        { mandant, auftragsNr, auftragsJahr, auftragsposition });
}

} // namespace tarvik::sales::modVerkauf
