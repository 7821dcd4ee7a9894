#pragma once

#include "core/Decimal.h"

#include <QString>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::sales::modVerkauf {

// Keeps the last sale on the article's sales data (zrp_ArtikelstammVerkaufLetzterAuftrag): the
// order number, the position's value (to the cent, half away from zero), the invoice value (0
// while the order is not invoiced) and the weight of the position (quantity times the unit weight, four places, half to
// even). An article without sales data is left as it is. Runs in the caller's unit of work, so
// it is written with the position or not at all.
void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert = 0);

} // namespace tarvik::sales::modVerkauf

namespace tarvik {
class Session;
}

namespace tarvik::sales::modVerkauf {

// Cancels an order in the caller's unit of work: every reservation row of the order (of the
// client, whatever its site) that names a stock unit and holds at least 0.000001 gives its
// quantity back to the unit (stock engine, kind 0 with the negative quantity); head and all
// positions get status 200; the order's reservation rows are deleted. Anything that fails
// throws, so the caller's unit rolls back and nothing of the cancellation stays. The stock
// engine books for the session's client, which must be `mandant`.
void AuftragStorno(
    const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr, qint32 auftragsJahr);

// Deletes every reservation row of one order (zrp_mod_VK_AuftragReservierungDELETE) in the
// caller's unit of work; the units' reserved quantities are the caller's business.
void AuftragReservierungLoeschen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr);

// The reservation rows a cancellation gives back (zrp_mod_VK_AuftragStorno): BuchungsID,
// ArtikelNr, RMenge, by position and reservation number.
extern const QString kStornoReservierungen;

} // namespace tarvik::sales::modVerkauf
