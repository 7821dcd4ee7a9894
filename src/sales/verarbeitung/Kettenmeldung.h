#pragma once

#include "sales/kette/Verkaufskette.h"

namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::sales {

// Shows what a step of the sales chain reports, as every window that runs the chain shows it:
// for a failure its log-book row (message 3 when that cannot be written), then the step's
// messages (63, 64 and 51 as information, the others as errors).
void KettenergebnisMelden(Session& session, db::Database& db, ui::Dialogs& dialogs, const modVerkauf::Ergebnis& r);

} // namespace tarvik::sales
