#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;
using namespace kette;

const QString kette::kReservierungen = QStringLiteral(
    "SELECT r.Auftragsposition, r.Reservierposition, r.LoeschenJN, r.ArtikelNr, r.ArtikelBez, r.Liefertermin, r.Menge, "
    "r.NRArtikelJN, r.BuchungsID, b.Charge, r.DatumAnlage, r.Anwender, r.ReservierArt FROM AuftragsReservierungen r LEFT "
    "JOIN Buchungseinheiten b ON b.Mandant = r.Mandant AND b.BuchungsID = r.BuchungsID WHERE r.Mandant = ? AND "
    "r.AuftragsNr = ? AND r.AuftragsJahr = ? AND (? = 0 OR r.Auftragsposition = ?) ORDER BY r.Auftragsposition, "
    "r.Reservierposition");

namespace {

QString forUpdate(db::UnitOfWork& unit)
{
    return unit.db().dialect().forUpdate();
}

} // namespace

bool ReservierungVorhanden(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    return !db.query(kReservierungen, { mandant, auftragsNr, auftragsJahr, 0, 0 }).isEmpty();
}

QList<Einheit> Einheiten(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr)
{
    const db::RowSet rs = db.query(
        QStringLiteral("SELECT BuchungsID, Menge - COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - "
                       "COALESCE(Quarantaenemenge, 0) - COALESCE(Vormerkungen, 0) AS MoeglicheMenge FROM Buchungseinheiten "
                       "WHERE Mandant = ? AND ArtikelNr = ? AND StandortID = ? AND LagerID = ? AND InventurJN = 0 AND Menge - "
                       "COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - COALESCE(Quarantaenemenge, 0) - "
                       "COALESCE(Vormerkungen, 0) > 0 ORDER BY CASE WHEN Verfalldatum IS NULL THEN 1 ELSE 0 END, Verfalldatum, "
                       "DatumBewegung, BuchungsID"),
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
    Decimal offen = benoetigt;
    Decimal reserviert;
    const db::RowSet kopf = unit.query(
        QStringLiteral("SELECT a.ArtikelbezKurz, p.Liefertermin FROM Auftragsposition p LEFT JOIN Artikelstamm a ON a.Mandant "
                       "= p.Mandant AND a.ArtikelNr = ? WHERE p.Mandant = ? AND p.AuftragsNr = ? AND p.AuftragsJahr = ? AND "
                       "p.Auftragsposition = ?"),
        { artikelNr, mandant, auftragsNr, auftragsJahr, auftragsposition });
    const QVariant bez = kopf.isEmpty() ? QVariant() : kopf.first().value(QStringLiteral("ArtikelbezKurz"));
    const QVariant termin = kopf.isEmpty() ? QVariant() : kopf.first().value(QStringLiteral("Liefertermin"));
    for (const Einheit& e : Einheiten(unit.db(), mandant, standortID, lagerID, artikelNr)) {
        if (offen <= Decimal())
            break;
        // The free quantity again under lock: another workstation may have reserved since the
        // list was read.
        const db::RowSet jetztFrei = unit.query(
            QStringLiteral("SELECT Menge - COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - COALESCE(Quarantaenemenge, 0) "
                           "- COALESCE(Vormerkungen, 0) AS Frei FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?")
                + forUpdate(unit),
            { mandant, e.buchungsID });
        const Decimal frei = jetztFrei.isEmpty() ? Decimal() : zahl(jetztFrei.first().value(0));
        if (frei <= Decimal())
            continue;
        const Decimal menge = frei < offen ? frei : offen;
        unit.exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, StandortID, AuftragsNr, Auftragsposition, "
                                 "AuftragsJahr, Reservierposition, ArtikelBez, Liefertermin, NRArtikelJN, ArtikelNr, Menge, "
                                 "BuchungsID, ReservierArt, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "'System', ?, ?)"),
            { mandant, standortID, auftragsNr, auftragsposition, auftragsJahr, reservierposition, bez, termin,
                naturalrabatt ? 1 : 0, artikelNr, menge, e.buchungsID, jetzt(), session.strAnwender });
        lb::EinheitenAktualisieren(session, unit, e.buchungsID, artikelNr, menge, lb::Art::Reservierung);
        ReservierungKennzeichnen(unit, mandant, auftragsNr, auftragsJahr, auftragsposition, naturalrabatt);
        offen -= menge;
        reserviert += menge;
        ++reservierposition;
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
