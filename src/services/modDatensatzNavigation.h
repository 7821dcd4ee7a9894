#pragma once

class QWidget;

namespace tarvik::db {
class TableCursor;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// Record navigation with the four buttons cmdNav(0) to cmdNav(3) (modDatensatzNavigation).
namespace modDatensatzNavigation {

enum Richtung { Erster = 0, Vorheriger = 1, Naechster = 2, Letzter = 3 };

// Moves the cursor (0 first, 1 previous, 2 next, 3 last) and sets the buttons: first disables
// first and previous and enables next and last; previous enables next and last and, when it
// passed the beginning, goes back to the first row and disables first and previous; next and
// last mirror this. An empty cursor moves nowhere; the buttons are set all the same.
void DatensatzBlaettern(QWidget& window, int richtung, db::TableCursor& cursor);

// Sets the buttons by where the cursor stands: first and previous enabled unless it stands on
// the first row, next and last unless on the last row (after a jump, such as a search).
void KnoepfeNachPosition(QWidget& window, const db::TableCursor& cursor);

// Shows or hides cmdNav(0) to cmdNav(3).
void NavigationAnzeigen(QWidget& window, bool sichtbar);

// The fixed box of a navigation failure other than "no current record": three lines, titled
// "ERROR", critical icon, no log-book row.
void NavigationsfehlerAnzeigen(ui::Dialogs& dialogs);

} // namespace modDatensatzNavigation
} // namespace tarvik::services
