#include "sales/modVerkauf.h"

#include "core/Session.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/document/Verarbeitungsstatus.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;

const QString kStornoReservierungen
    = QStringLiteral("SELECT BuchungsID, ArtikelNr, Menge AS RMenge FROM AuftragsReservierungen WHERE Mandant = ? AND "
                     "AuftragsNr = ? AND AuftragsJahr = ? ORDER BY Auftragsposition, Reservierposition");

void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert)
{
    unit.exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET LetzteAuftragsNr = ?, LetzterAuftragswert = ?, "
                             "LetzterRechnungswert = ?, Gewicht = ? WHERE Mandant = ? AND ArtikelNr = ?"),
        { auftragsNr, auftragswert.rounded(2, Rounding::HalfAwayFromZero), rechnungswert, gewicht.rounded(4, Rounding::HalfEven),
            mandant, artikelNr });
}

void AuftragStorno(
    const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr, qint32 auftragsJahr)
{
    if (session.lngMandant != mandant)
        throw warehouse::Lagerfehler(warehouse::Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Ein Auftrag wird nur für den angemeldeten Mandanten storniert."));
    const QVariantList p { services::document::wert(services::document::Verkaufsstatus::Storniert), mandant, standortID,
        auftragsNr, auftragsJahr };
    unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND StandortID = ? AND "
                             "AuftragsNr = ? AND AuftragsJahr = ?"),
        p);
    unit.exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                             "AuftragsJahr = ?"),
        { p.value(0), mandant, auftragsNr, auftragsJahr });
    static const Decimal kKleinste = Decimal::fromUnits(1); // 0.000001
    // The order's own rows first, then what its reservations give back, in one call of the stock
    // engine, which locks the units, articles and batches in the one order of every stock routine.
    QList<lb::Einheitsbuchung> freigaben;
    for (const db::Row r : unit.query(kStornoReservierungen, { mandant, auftragsNr, auftragsJahr })) {
        const qint64 einheit = r.integer(QStringLiteral("BuchungsID"));
        const Decimal menge = r.decimal(QStringLiteral("RMenge"));
        if (r.isNull(QStringLiteral("BuchungsID")) || einheit == 0 || menge < kKleinste)
            continue;
        freigaben.append({ einheit, r.text(QStringLiteral("ArtikelNr")), -menge });
    }
    lb::EinheitenAktualisieren(session, unit, freigaben, lb::Art::Reservierung);
    AuftragReservierungLoeschen(unit, mandant, auftragsNr, auftragsJahr);
}

void AuftragReservierungLoeschen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    unit.exec(QStringLiteral("DELETE FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
        { mandant, auftragsNr, auftragsJahr });
}

} // namespace tarvik::sales::modVerkauf
