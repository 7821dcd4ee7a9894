#pragma once

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::ui {
class CommandButton;
}

namespace tarvik::services {

// Placement and styling of the working windows.
namespace modFensterdarstellung {

// Places the window, styles its controls (SteuerelementeGestalten) and sets up its navigation
// buttons (shown when `flag` is true). A window inside an MDI area (the widget of a
// QMdiSubWindow, or the sub-window itself) is placed in the area's client part, centred beside
// the navigation window "frmNavi" when that one is shown inside the area (bolNavi); a
// navigation pane docked beside the area leaves the whole area to the windows. In twips, with
// the client width and height cw, ch, the window's ww, wh and the status bar's height sh:
//   top  = ch/2 − wh/2 + 200 − sh
//   left = cw/2 − ww/2 − 50 (+ half the navigation window's width when it lies in the area)
// neither below 0, so that the title bar stays within reach. A window outside an MDI area is
// placed the same way in the available part of its screen.
void FensterZentrieren(Session& s, QWidget& window, bool flag = true);

// The program's look for the window's controls: every control gets the font of the start-up
// settings; the function box cmbFunktion the back colour light grey; buttons the border
// colours black and red (focus) and the gradient 16514300 → 15462640; cmdAusfuehren an execute
// picture, a width of 1500 twips and its tooltip in the session's language; text boxes and
// combos a black border, and by format: amount boxes two decimals, "0,00" while empty and the
// tooltip "Währung inkl. Taschenrechner" on the button; date boxes "Kalender öffnen"; file and
// folder boxes "Datei auswählen" and "Ordner auswählen".
void SteuerelementeGestalten(Session& s, QWidget& window);

// Sets up the navigation buttons cmdNav(0) ... cmdNav(3) (first, previous, next, last): shown
// or hidden by `visible`, no caption, their picture, and a tooltip in the session's language
// ("Zum ersten Datensatz" ... for "DE", "1031" and "D", "To the first record" ... otherwise).
// A window without these buttons is left as it is.
void NavigationsknoepfeEinrichten(Session& s, QWidget& window, bool visible);
// The same without a session: shows or hides the buttons, with their pictures; a button without
// a tooltip gets the German one.
void NavigationsknoepfeEinrichten(QWidget& window, bool visible);

// Places a report preview window in the MDI area: brought to the front in normal state, top 100,
// width 13000, left half the client width − half the window's width − 200 (not below 0),
// height the client height − 400 (twips).
void BerichtFensterAnordnen(QWidget& reportWindow);

// The font of the start-up settings on one widget: family strFont, size strFontSize ("8" or
// "8,25"); an empty or unreadable setting keeps that part of the font.
void applySessionFont(const Session& s, QWidget& widget);
// The program's button look: border black, red with the focus, gradient 16514300 → 15462640.
void applyButtonLook(ui::CommandButton& button);

} // namespace modFensterdarstellung
} // namespace tarvik::services
