/*
 * Stores an article's last order, cancels orders and releases their reservations. All of it runs
 * in the caller's unit of work and nothing is committed here, so the caller decides whether the
 * changes stay. A cancellation first releases the reservations, which in turn first reads and
 * locks the order's head, and sets the statuses last. Refusals are thrown, except that
 * AuftragReservierungLoeschen returns a message number when the order is missing or can no longer
 * be changed.
 */
#include "sales/modVerkauf.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;

// The release loop reads the quantity by the alias RMenge, so the two must be changed together.
const QString kStornoReservierungen
    = QStringLiteral("SELECT BuchungsID, ArtikelNr, Menge AS RMenge FROM AuftragsReservierungen WHERE Mandant = ? AND "
                     "AuftragsNr = ? AND AuftragsJahr = ? ORDER BY Auftragsposition, Reservierposition");

// All checks come before the single UPDATE: size, sign, client company, article. If the article
// exists but has no row in ArtikelstammVerkauf, the UPDATE matches nothing and the call ends
// without an error.
void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert)
{
    // A value its column cannot keep is refused before it is rounded (which could leave the
    // range of the program's numbers) or stored.
    if (!services::modTextfeldFormatierung::BetragHaltbar(auftragswert)
        || !services::modTextfeldFormatierung::BetragHaltbar(gewicht))
        throw db::Refusal(services::modTextfeldFormatierung::kMeldungZuGross,
            QStringLiteral("The order value %1 or weight %2 of article %3 is too large for its column.")
                .arg(auftragswert.toString(), gewicht.toString(), artikelNr));
    // An order number, value or weight is never negative (message 22).
    if (auftragsNr < 0 || auftragswert < Decimal() || gewicht < Decimal() || rechnungswert < 0)
        throw db::Refusal(22,
            QStringLiteral("The last order %1 with value %2, weight %3 and invoice value %4 of article %5 is not stored: "
                           "negative values are not allowed.")
                .arg(auftragsNr)
                .arg(auftragswert.toString(), gewicht.toString())
                .arg(rechnungswert)
                .arg(artikelNr));
    // Only of an article that exists, of a client company that exists (an article without sales
    // data keeps none).
    if (db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { mandant })))
        throw db::Refusal(kMandantFehlt,
            QStringLiteral("The last order of article %1 is not stored: client company %2 does not exist.")
                .arg(artikelNr)
                .arg(mandant));
    // Asked after the client company, so an unknown company is reported as that and not as a
    // missing article.
    if (db::values::isNull(unit.scalar(
            QStringLiteral("SELECT 1 FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?"), { mandant, artikelNr })))
        throw db::Refusal(kArtikelFehlt,
            QStringLiteral("The last order of article %1 is not stored: the article does not exist for client company %2.")
                .arg(db::quotedValue(artikelNr))
                .arg(mandant));
    unit.exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET LetzteAuftragsNr = ?, LetzterAuftragswert = ?, "
                             "LetzterRechnungswert = ?, Gewicht = ? WHERE Mandant = ? AND ArtikelNr = ?"),
        { auftragsNr, auftragswert, rechnungswert, gewicht, mandant, artikelNr });
}

void AuftragStorno(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, Stornoroutine* routine)
{
    // Set before the first check, so that a failure in the checks below is already logged under
    // the right routine.
    if (routine)
        *routine = Stornoroutine::AuftragStorno;
    // The stock engine books for the session's client company. Without this check an order of
    // another company could be released against the wrong stock.
    if (session.lngMandant != mandant)
        throw warehouse::Lagerfehler(warehouse::Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Ein Auftrag wird nur für den angemeldeten Mandanten storniert."));
    // A number other than 0 is turned into an exception here, so the statuses are not touched when
    // the reservations could not be released.
    if (AuftragReservierungLoeschen(session, unit, mandant, auftragsNr, auftragsJahr, routine) != 0)
        throw warehouse::Lagerfehler(warehouse::Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Der Auftrag %1/%2 hat einen Packschein; seine Reservierungen bleiben.")
                .arg(auftragsNr)
                .arg(auftragsJahr));
    // The release has left its own name in routine, so it is set back before the statuses are
    // written.
    if (routine)
        *routine = Stornoroutine::AuftragStorno;
    namespace vs = services::modVerarbeitungsstatus;
    const qint32 storniert = wert(Verkaufsstatus::Storniert);
    // The head is addressed together with its site. The call for the positions leaves the site
    // out, so it is not narrowed to one.
    vs::StatusSetzen(
        unit, { QStringLiteral("Auftragskopf"), mandant, auftragsNr, auftragsJahr, standortID, QVariant(), {} }, storniert);
    vs::StatusSetzen(
        unit, { QStringLiteral("Auftragsposition"), mandant, auftragsNr, auftragsJahr, std::nullopt, QVariant(), {} }, storniert);
}

bool ReservierungAenderbar(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    // The lock clause of the database dialect is appended to the query, so the head stays locked
    // until the caller's unit ends. A status read without it could change before the reservations
    // are written.
    const db::RowSet kopf = unit.query(QStringLiteral("SELECT Verarbeitungsstatus, BearbeitungVorher FROM Auftragskopf WHERE "
                                                      "Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?")
            + unit.db().dialect().forUpdate(),
        { mandant, auftragsNr, auftragsJahr });
    if (kopf.isEmpty())
        return false;
    const db::Row k = kopf.first();
    // While an order is open in a window, its status says nothing about a packing slip. An order
    // now at 35 that had the packing-slip status before is therefore judged by the earlier one and
    // refused.
    qint64 status = k.integer(QStringLiteral("Verarbeitungsstatus"));
    // Open in an order window: the status it had before (a mark from before that column: as read).
    if (status == services::document::wert(sales::Verkaufsstatus::Geoeffnet) && !k.isNull(QStringLiteral("BearbeitungVorher")))
        status = k.integer(QStringLiteral("BearbeitungVorher"));
    // The comparison is strict: the packing-slip status itself and all higher numbers are refused.
    return status < services::document::wert(sales::Verkaufsstatus::PackscheinErstellt);
}

qint32 AuftragReservierungLoeschen(
    const Session& session, db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, Stornoroutine* routine)
{
    const QVariantList key { mandant, auftragsNr, auftragsJahr };
    // A false answer has two causes, which the second query tells apart: no head gives 1497, an
    // existing head gives 57. Nothing has been written at this point.
    if (!ReservierungAenderbar(unit, mandant, auftragsNr, auftragsJahr))
        return db::values::isNull(unit.scalar(
                   QStringLiteral("SELECT 1 FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"), key))
            ? kAuftragFehlt
            : kReservierungNichtMehr;
    static const Decimal kKleinste = Decimal::fromUnits(1); // 0.000001
    // The order's own row first (above), then what its reservations give back, in one call of
    // the stock engine, which locks units, articles and batches in the one order of every stock
    // routine.
    QList<lb::Einheitsbuchung> freigaben;
    // Rows without a unit or below the smallest quantity have nothing to give back and are
    // skipped, but the DELETE below still removes them. With rows of 5 and 0 on a unit and 2.5
    // without one, a single booking of -5 goes to the stock engine and three rows are deleted.
    for (const db::Row r : unit.query(kStornoReservierungen, key)) {
        const qint64 einheit = r.integer(QStringLiteral("BuchungsID"));
        const Decimal menge = r.decimal(QStringLiteral("RMenge"));
        if (r.isNull(QStringLiteral("BuchungsID")) || einheit == 0 || menge < kKleinste)
            continue;
        freigaben.append({ einheit, r.text(QStringLiteral("ArtikelNr")), -menge });
    }
    lb::EinheitenAktualisieren(session, unit, freigaben, lb::Art::Reservierung);
    // Set after the stock booking, so a failure in the stock engine is still logged under the
    // calling routine and one in the DELETE under this one.
    if (routine)
        *routine = Stornoroutine::AuftragReservierungLoeschen;
    // Comes after the loop, which needs the rows to know what to give back.
    unit.exec(
        QStringLiteral("DELETE FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"), key);
    return 0;
}

} // namespace tarvik::sales::modVerkauf
