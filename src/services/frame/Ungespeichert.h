#pragma once

#include "db/Refusal.h"
#include "services/frame/RecordRows.h"

namespace tarvik::services::frame {

// Whether a save was refused by a rule of the routine that writes the rows (a number range at its
// end, an amount beyond its column, a rule the window's routine keeps): its message says why, and
// what it names comes in the description with no error number.
inline bool RegelAbweisung(const SaveOutcome& o)
{
    return o.kind == SaveOutcome::Kind::Refused && o.message > 0 && o.errorNumber == 0 && o.category == db::ErrorCategory::Other;
}

// A save made by a routine without a window (the demo data, a document written for a caller) that
// was not written, as the exception it passes on: a rule's refusal as the db::Refusal it was, with
// its message and what it names, so that the caller shows the system's message as the procedures
// do; anything else as a DbError of the save's category, `was` followed by the description (or the
// message's number).
[[noreturn]] inline void UngespeichertWerfen(const SaveOutcome& o, const QString& was)
{
    if (RegelAbweisung(o))
        throw db::Refusal(o.message, was + QStringLiteral(" (message %1).").arg(o.message), o.description);
    throw db::DbError(o.kind == SaveOutcome::Kind::Conflict ? db::ErrorCategory::Conflict : o.category,
        was + QStringLiteral(": ") + (o.description.isEmpty() ? QStringLiteral("message %1").arg(o.message) : o.description));
}

} // namespace tarvik::services::frame
