#pragma once

#include "services/document/Verarbeitungsstatus.h"

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services::document {

// "Bearbeitung freigeben" of the control lists (orders, offers, purchase orders): clears the edit
// mark that a window left on the document and puts back the status it had before. Only an
// administrator (the menu-rights editor enabled, modMenue::Administrator) may do it, else message
// kMeldungFreigebenRecht. A document that is not open for editing gets kMeldungNichtGeoeffnet.
// Otherwise the question kMeldungFreigebenFrage, after the holder of the mark (who, where, since
// when); on Yes the mark is cleared in a unit of work of its own, compare and set against the
// mark the question showed (one changed meanwhile gets kMeldungNichtGeoeffnet). True when the
// status was put back; database errors reach the caller.
bool BearbeitungFreigebenFragen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const Belegart& art, const frame::DocumentKey& key);

} // namespace tarvik::services::document
