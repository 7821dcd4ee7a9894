#pragma once

#include "sales/kette/Verkaufskette.h"

namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::sales {

// Shows what a step of the sales chain reports, as every window that runs the chain shows it:
// for a failure its log-book row with the database's number and text and the detailed box
// (message 3 when that cannot be written; a lost connection: its row and message 55), then the
// step's messages (63, 64 and 51 as information, the others as errors).
void KettenergebnisMelden(Session& session, db::Database& db, ui::Dialogs& dialogs, const modVerkauf::Ergebnis& r);

// The confirmation of a run that wrote documents, shown in one box: each document written by its
// message and year-number, one a line ("Der Packschein wurde erstellt. Packschein-Nr.: 2026-2",
// then the delivery note and the invoice where the run went on), then after a blank line the
// positions the packing slip left, each with its article, the quantity left open and why (not
// reserved, where the order was reserved by hand; no free stock). Empty when nothing was written.
QString Kettenbestaetigung(Session& session, db::Database& db, const modVerkauf::Ergebnis& r);

// Messages of the confirmation.
namespace Bestaetigung {
inline constexpr qint32 Packschein = 1464; // "... Packschein-Nr.:"
inline constexpr qint32 Lieferschein = 1465; // "... Lieferschein-Nr.:"
inline constexpr qint32 Rechnung = 1470; // "... Rechnungs-Nr.:"
inline constexpr qint32 NichtGepackt = 1471; // heading of the positions left
inline constexpr qint32 NichtReserviert = 1472;
inline constexpr qint32 KeinBestand = 1473;
} // namespace Bestaetigung

} // namespace tarvik::sales
