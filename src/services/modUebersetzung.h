#pragma once

#include <QString>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
class TabControl;
class ListView;
} // namespace tarvik::ui

namespace tarvik::services {

// Translation of the working windows (the translation routines of modSprache). A window is the
// QWidget whose objectName is the window's name ("frmAnreden"); its texts are kept per window
// and control name in the tables Formularname (captions), LabelUebersetzung (labels, buttons,
// check boxes, option buttons, frames), LabelUebersetzungSSTab (tab captions by tab index) and
// LabelUebersetzungListView (list headers and widths by list and column), one column per
// language ("DE" ... "NL").
namespace modSprache {

// The window's caption in the session's language, looked up by the window's name. Falls back
// to the German caption and then to the window name when the language has no text.
QString FormularTitel(Session& s, db::Database& db, const QString& formularName);

// Gives the window's controls the texts of `sprache` and every control the font of the
// start-up settings (strFont, strFontSize). Controls without a row, and rows without a
// control, are left alone; an empty text keeps the control's text. Never throws: a window
// that cannot be translated stays as it was.
void FormularUebersetzen(Session& s, db::Database& db, QWidget& window, const QString& sprache);

// Capture: writes the German captions of the window's labels, buttons, check boxes, option
// buttons and frames into LabelUebersetzung (column DE) and the window's caption into
// Formularname. Rows already present are kept as they are (a second capture adds only what is
// new). Reports the result in a box.
void BeschriftungenErfassen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window);

// Capture of the tab captions of `tab` into LabelUebersetzungSSTab (one row per tab index).
void RegisterkartenErfassen(Session& s, db::Database& db, QWidget& window, ui::TabControl& tab);

// Capture of the headers and widths of `list` into LabelUebersetzungListView (one row per
// column). With `neu` the list's rows are replaced by the current headers and widths;
// otherwise only missing columns are added.
void ListViewSpaltenSpeichern(Session& s, db::Database& db, QWidget& window, ui::ListView& list, bool neu);

} // namespace modSprache
} // namespace tarvik::services
