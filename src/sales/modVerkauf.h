#pragma once

#include "core/Decimal.h"

#include <QString>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::sales::modVerkauf {

// Keeps the last sale on the article's sales data (zrp_ArtikelstammVerkaufLetzterAuftrag): the
// order number, the position's value, the invoice value (0 while the order is not invoiced) and
// the weight of the position (quantity times the unit weight), each rounded to its column's places
// as every bound amount is (db::inScale: one rule, then checked). An article without sales data
// is left as it is. Runs in the caller's unit of work, so it is written with the position or not
// at all. A value or weight beyond what its column keeps (modTextfeldFormatierung::BetragHaltbar,
// or once rounded: message 130) and a negative order number, value, weight or invoice value (22)
// are refused with a db::Refusal before anything is written, as are a client company (1482) and an
// article (1493) that do not exist.
void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert = 0);

} // namespace tarvik::sales::modVerkauf

namespace tarvik {
class Session;
}

namespace tarvik::sales::modVerkauf {

// The routine of a cancellation that was running when it failed, as its log-book row names it:
// the deletion of the reservation rows is a routine of its own.
enum class Stornoroutine { AuftragStorno, AuftragReservierungLoeschen };

// Cancels an order in the caller's unit of work: every reservation row of the order (of the
// client, whatever its site) that names a stock unit and holds at least 0.000001 gives its
// quantity back to the unit (stock engine, kind 0 with the negative quantity); head and all
// positions get status 200; the order's reservation rows are deleted. Anything that fails
// throws, so the caller's unit rolls back and nothing of the cancellation stays. The stock
// engine books for the session's client, which must be `mandant`. `routine` (if given) holds the
// routine running, so a failure is logged as that routine's.
void AuftragStorno(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, Stornoroutine* routine = nullptr);

// Releases every reservation of one order (zrp_mod_VK_AuftragReservierungDELETE, and the
// cancellation) in the caller's unit of work: each row that names a stock unit and holds at
// least 0.000001 gives its quantity back to the unit (stock engine, kind 0 with the negative
// quantity), then the order's rows are deleted, so a unit's reserved quantity stays the sum of
// its rows. Only while the order has no packing slip (ReservierungAenderbar: a packing slip
// issues the reserved units): otherwise nothing is written and message 57 is returned, for an
// order that does not exist message 1497; 0 when released. The stock engine books for the session's client,
// which must be `mandant`; anything that fails throws. `routine` (if given) is set to the
// deletion's own while the rows are deleted.
qint32 AuftragReservierungLoeschen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr,
    qint32 auftragsJahr, Stornoroutine* routine = nullptr);

// Whether the reservations of an order may still change (be made, released or deleted): the
// order exists and has no packing slip. Its head is read and held in the caller's unit of work,
// so a packing slip made meanwhile on another workstation waits or is seen; an order open in an
// order window (35) counts with the status it had before it was opened there. The refusal's
// message is 57.
bool ReservierungAenderbar(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr);
inline constexpr qint32 kReservierungNichtMehr = 57; // the order can no longer be changed
inline constexpr qint32 kAuftragFehlt = 1497; // no such order
inline constexpr qint32 kMandantFehlt = 1482; // no such client company
inline constexpr qint32 kArtikelFehlt = 1493; // no such article of the client company

// The reservation rows a cancellation gives back (zrp_mod_VK_AuftragStorno): BuchungsID,
// ArtikelNr, RMenge, by position and reservation number.
extern const QString kStornoReservierungen;

} // namespace tarvik::sales::modVerkauf
