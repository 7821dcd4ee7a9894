#pragma once

#include "core/Session.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

namespace tarvik::services::frame {

// A save refused by a rule (SaveOutcome::Kind::Refused with a message of its own): the message in
// a critical box, followed after a blank by what the refusal names when it names something. A
// db::Refusal's addition (the number range a draw found at its end) comes in the outcome's
// description with no error number; a refusal for a database rule (21, 28) keeps the database's
// text there for the log book, with its error number, and shows the message alone.
inline void AbweisungMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, const SaveOutcome& outcome)
{
    if (outcome.description.isEmpty() || outcome.errorNumber != 0 || outcome.category != db::ErrorCategory::Other)
        modLogbuch::MeldungAnzeigen(session, db, dialogs, outcome.message, ui::Icon::Critical);
    else
        dialogs.message(modLogbuch::Meldung(session, db, outcome.message) + u' ' + outcome.description, ui::Icon::Critical);
}

// A step of a save that failed with `e` before or outside RecordRows (a box that could not be read,
// a line step, a routine of the window's own) as the outcome its report takes: failed, with the
// error number and the text for the log book.
inline SaveOutcome Fehlschlag(const std::exception& e)
{
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    SaveOutcome outcome;
    outcome.kind = SaveOutcome::Kind::Failed;
    outcome.errorNumber = fehler.nummer;
    outcome.description = fehler.beschreibung;
    return outcome;
}

} // namespace tarvik::services::frame
