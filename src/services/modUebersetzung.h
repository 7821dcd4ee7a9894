#pragma once

#include <QString>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class ProcedureRegistry;
} // namespace tarvik::db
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

// True for the language codes that get the program's built-in German texts ("DE", "1031",
// "D"); every other code gets the English ones.
bool DeutscheTexte(const QString& sprache);

// Qt's own texts (standard buttons, file dialogs, context menus) in the session's language:
// German when DeutscheTexte(strSprache), English otherwise. False when Qt's translations are
// not installed.
bool QtTexteLaden(const Session& s);

// Registers zrp_Formularname (@strName): the Formularname row of a window.
void registerProcedures(db::ProcedureRegistry& registry, const QString& owner);

// The window's caption in the session's language (strSprache), from zrp_Formularname by the
// window's name: "" when the row has no text in that language, "No Entry in Database" when the
// window has no row. Database errors reach the caller.
QString FormularTitel(Session& s, db::Database& db, const QString& formularName);

// Translates the window into the language `sprache` and gives the window and every control the
// font of the start-up settings (strFont, strFontSize).
//  - Labels, buttons, check boxes, option buttons and frames: the caption from LabelUebersetzung
//    by the control's name (check boxes and frames by the plain name of their array, the others
//    with the index, "cmdNav(2)"), and the tooltip " caption without colons ". A missing row or
//    Null keeps the caption, an empty text empties it.
//  - Tabs: the caption of the tab with the row's TabIndex (Null keeps the caption).
//  - List views: header and width of the column with the row's Index1 (from 1); Null empties
//    the header, a Null width keeps the width.
//  - Buttons get the program's look, text boxes and combos a black border; the tab control
//    "SSTab" shows its first tab.
// Every window is translated, whatever language it showed before, so a window opened after the
// current language was chosen again is translated too. A code that is not a language column
// changes only the fonts and looks. Never throws: a failing step leaves its control as it was.
void FormularUebersetzen(Session& s, db::Database& db, QWidget& window, const QString& sprache);

// The header texts and column widths of one list of the window from its LabelUebersetzungListView
// rows, as FormularUebersetzen gives them: for the lists whose columns a window makes after it
// was translated (the lists of a record's child rows and of a document's lines). A failing read
// leaves the list as it was, as in FormularUebersetzen.
void ListViewUebersetzen(Session& s, db::Database& db, const QWidget& window, ui::ListView& list, const QString& sprache);

// Capture: writes the captions of the window's labels, buttons, check boxes, option buttons and
// frames as German rows (column DE) of LabelUebersetzung under the names the translation looks
// for, the tabs through RegisterkartenErfassen, the list views through ListViewSpaltenSpeichern
// (new rows), and a Formularname row whose German text is the window name without its "frm".
// Controls with an empty caption are skipped. Rows already present are kept as they are, so a
// second capture adds only what is new. A failing control is skipped; ends with the box
// "Fertig".
void BeschriftungenErfassen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window);

// Capture of the tab captions of `tab`: one LabelUebersetzungSSTab row per tab index (from 0)
// that has none yet. Database errors reach the caller.
void RegisterkartenErfassen(Session& s, db::Database& db, QWidget& window, ui::TabControl& tab);

// The list's columns in LabelUebersetzungListView, by column (Index1 from 1). With `neu` a row
// with the header (DE) and the width is added for every column that has none; otherwise the
// current widths are written into the rows (the windows do this when they close), and a column
// without a row gets one with its width and its header (the design text it shows without a row)
// in every language's column, so that the width is kept and the header reads as before.
// Widths are whole twips, cut. Database errors reach the caller.
void ListViewSpaltenSpeichern(Session& s, db::Database& db, QWidget& window, ui::ListView& list, bool neu);

// ListViewSpaltenSpeichern with False as a window (system name `fenster`) closes. The widths are
// a convenience, so a failure keeps no window open and shows no detailed box: it is written to
// the log book ("ListViewSpaltenSpeichern aus: " window, "Fehler beim Speichern der
// Spaltenbreiten"), and a lost connection is told with message 55 after it, as every step that
// meets one. Never throws.
void ListViewSpaltenBeimSchliessen(
    Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& fenster, ui::ListView& list);

} // namespace modSprache
} // namespace tarvik::services
