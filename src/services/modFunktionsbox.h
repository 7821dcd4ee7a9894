#pragma once

#include <QStringList>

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
//
// What is chosen afterwards: the window's main function, the first entry whose id is not one of
// `werkzeuge` (the window's documentation and caption capture, which nobody runs by accident);
// none when every entry is one of them.
void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art, const QStringList& werkzeuge);
// The box filled again (after a language switch): the entry that was chosen stays chosen, and a
// box in which none was chosen keeps none; a box that was empty chooses its first entry.
void FunktionsboxFuellen(Session& s, db::Database& db, QWidget& window, int art);

} // namespace modFunktionAllgemein
} // namespace tarvik::services
