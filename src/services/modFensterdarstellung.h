#pragma once

class QWidget;

namespace tarvik {
class Session;
}

namespace tarvik::services {

// Placement and styling of the working windows.
namespace modFensterdarstellung {

// Places the window in the MDI client area (the part of the main window beside the navigation
// pane), centred where it fits and at the top left where it does not, styles its controls
// (SteuerelementeGestalten) and shows or hides its navigation buttons cmdNav(0..3) by `flag`.
void FensterZentrieren(Session& s, QWidget& window, bool flag = true);

// The program's look for every control of the window: colours of text boxes, combos, lists,
// frames and buttons, and the font of the start-up settings.
void SteuerelementeGestalten(Session& s, QWidget& window);

// Shows or hides the navigation buttons cmdNav(0) ... cmdNav(3) of the window.
void NavigationsknoepfeEinrichten(QWidget& window, bool visible);

// Places a report preview window over the whole MDI client area.
void BerichtFensterAnordnen(QWidget& reportWindow);

} // namespace modFensterdarstellung
} // namespace tarvik::services
