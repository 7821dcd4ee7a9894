#pragma once

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::services {
namespace modFunktionAllgemein {

// Fills the window's function box cmbFunktion (a ui::LookupCombo) with the entries of the
// window kind `art`: two columns, the id (bound, hidden) and the text in the session's language
// (shown). A kind without entries leaves the box as it was.
void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art);

} // namespace modFunktionAllgemein
} // namespace tarvik::services
