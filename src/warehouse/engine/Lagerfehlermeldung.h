#pragma once

#include "warehouse/engine/Lagerfehler.h"

#include <QString>
#include <exception>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

// How a window tells what the stock engine refused or what failed in it, the same in every
// window that posts, blocks or reserves: the log-book row the routine names, the message with
// the engine's reason, and a lost connection as every lost connection is told.
namespace tarvik::warehouse {

// A lost connection (a db::DbError of that category): its log-book row with the window's
// `funktion` and `eintrag`, the database's number and text and no detailed box, then message 55.
// False for any other failure, which the caller tells.
bool VerbindungVerlorenMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, const std::exception& e,
    const QString& funktion, const QString& eintrag);

// Writes the log-book row of a refusal or failure: a failure of the database with the database's
// number and text and the detailed box, under the routine's function (Lagerfehler::funktion, else
// `funktion`, the window's) and the engine's entry; a refusal of a routine that names its row
// (the commit's) with the refusal's message number and the engine's reason. A refusal of a
// routine that names no row writes none: its reason goes with its message.
void LagerfehlerProtokollieren(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const Lagerfehler& fehler, const QString& funktion);

// The text of a refusal's or failure's message: the message itself, for a refusal the engine's
// reason on the next line (a failure's own text is the database's, which the log book and the
// detailed box keep), then what the refusal names (Lagerfehler::zusatz).
QString Lagermeldungstext(const Session& session, db::Database& db, const Lagerfehler& fehler);

} // namespace tarvik::warehouse
