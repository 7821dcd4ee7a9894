#pragma once

#include <QtGlobal>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::services::document {

// A log-in: every edit mark that a session which has ended left (no program holding it any
// more, zrp_SitzungBeendet; any computer, any client company, any
// registered kind) is cleared and its status put back, as "Bearbeitung freigeben" does. The
// marks of sessions still running stay, also those of another person at the same computer (a
// terminal server, a second program instance: the computer's name says nothing about a
// session); the session that logs in (`mandant`, `loginId`) keeps its own. Marks without a
// log-in number are left to their time and to "Bearbeitung freigeben". Returns the number of
// heads put back.
qint64 BeendeteBearbeitungenFreigeben(db::UnitOfWork& unit, qint32 mandant, qint32 loginId);

} // namespace tarvik::services::document
