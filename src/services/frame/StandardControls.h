#pragma once

class QWidget;

namespace tarvik::ui {
class Frame;
}

namespace tarvik::services::frame {

// The controls every maintenance window has, with the system's names and design texts. The
// caller places the returned containers in its layout.

// Frame "Funktion auswählen" (frmFunktionen) with the function box cmbFunktion ("Bitte wählen
// ...") and the button cmdAusfuehren ("Ausführen").
ui::Frame* FunktionsboxErstellen(QWidget* window);

// The navigation buttons cmdNav(0) to cmdNav(3) ("<<", "<", ">", ">>") in a row; first and
// previous start disabled.
QWidget* NavigationErstellen(QWidget* window);

// The audit display: frame "Stammdatenanlage" (frmStammdatenAnlage) with txtStatus(0) "Datum:"
// and txtStatus(2) "Anwender:", frame "Stammdatenänderung" (frmStammdatenAenderung) with
// txtStatus(1) "Datum:", txtStatus(3) "Anwender:" and, with `mitGrund`, txtStatus(4) "Grund:"
// (multi-line). All boxes are locked.
QWidget* StatusErstellen(QWidget* window, bool mitGrund = true);

} // namespace tarvik::services::frame
