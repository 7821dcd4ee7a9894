/*
 * Moves a table cursor by one row or to either end and keeps the four buttons in step with it. The
 * buttons are handled in two pairs, the front one (first, previous) and the back one (next, last).
 * DatensatzBlaettern sets the pairs from the outcome of its own move, while KnoepfeNachPosition
 * reads the cursor's position and moves nothing.
 */
#include "services/modDatensatzNavigation.h"

#include "db/TableCursor.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"

#include <QWidget>

namespace tarvik::services::modDatensatzNavigation {

namespace {

void enable(QWidget& window, int index, bool on)
{
    if (QWidget* button = ui::findControl(&window, QStringLiteral("cmdNav"), index))
        button->setEnabled(on);
}

void vorneGesperrt(QWidget& window, bool gesperrt)
{
    enable(window, Erster, !gesperrt);
    enable(window, Vorheriger, !gesperrt);
}

void hintenGesperrt(QWidget& window, bool gesperrt)
{
    enable(window, Naechster, !gesperrt);
    enable(window, Letzter, !gesperrt);
}

} // namespace

void DatensatzBlaettern(QWidget& window, int richtung, db::TableCursor& cursor)
{
    switch (richtung) {
    case Erster:
        cursor.moveFirst();
        vorneGesperrt(window, true);
        hintenGesperrt(window, false);
        break;
    case Vorheriger:
        hintenGesperrt(window, false);
        // Only a step past the beginning locks the front pair. From row 2 the step to row 1
        // succeeds and the pair stays as it was; the next press finds no earlier row, returns to
        // row 1 and locks it.
        if (!cursor.movePrevious()) {
            cursor.moveFirst();
            vorneGesperrt(window, true);
        }
        break;
    case Naechster:
        vorneGesperrt(window, false);
        if (!cursor.moveNext()) {
            cursor.moveLast();
            hintenGesperrt(window, true);
        }
        break;
    case Letzter:
        cursor.moveLast();
        vorneGesperrt(window, false);
        hintenGesperrt(window, true);
        break;
    // An unknown direction leaves both the cursor and the buttons as they are.
    default:
        break;
    }
}

void KnoepfeNachPosition(QWidget& window, const db::TableCursor& cursor)
{
    vorneGesperrt(window, !cursor.hasPrevious());
    hintenGesperrt(window, !cursor.hasNext());
}

void NavigationAnzeigen(QWidget& window, bool sichtbar)
{
    for (int i = Erster; i <= Letzter; ++i) {
        if (QWidget* button = ui::findControl(&window, QStringLiteral("cmdNav"), i))
            button->setVisible(sichtbar);
    }
}

void NavigationsfehlerAnzeigen(ui::Dialogs& dialogs)
{
    dialogs.message(QStringLiteral("Special error: \nIf you can see this message, contact authority Person.\n"
                                   "Connecting to Database failed!"),
        ui::Icon::Critical, QStringLiteral("ERROR"));
}

} // namespace tarvik::services::modDatensatzNavigation
