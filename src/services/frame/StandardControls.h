#pragma once

#include <QString>
#include <QStringList>

class QGridLayout;
class QWidget;

namespace tarvik::ui {
class Frame;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::services::frame {

// The controls every maintenance window has, with the system's names and design texts. The
// caller places the returned container in its layout.

// How the footer of a maintenance window is laid out.
struct Footer {
    // The audit frames (a table without audit columns has none to show).
    bool audit = true;
    // The navigation buttons (a window that walks no rows, the offers, has none).
    bool navigation = true;
    // The change frame shows the change reason txtStatus(4) "Grund:" (a window that records
    // change reasons).
    bool changeReason = true;
    // The audit frames, the function box and the navigation one below the other (a narrow
    // window); false: the audit frames on the left, the function box above the navigation on the
    // right.
    bool stacked = false;
};

// The footer of a maintenance window, made once by the frame for every window:
//   - the audit display (Footer::audit): frame "Stammdatenanlage" (frmStammdatenAnlage) with txtStatus(0)
//     "Datum:" and txtStatus(2) "Anwender:", frame "Stammdatenänderung" (frmStammdatenAenderung)
//     with txtStatus(1) "Datum:", txtStatus(3) "Anwender:" and, with Footer::changeReason,
//     txtStatus(4) "Grund:" (multi-line); all locked and out of the Tab order;
//   - the function box (FunktionsboxErstellen);
//   - with Footer::navigation, the navigation buttons cmdNav(0) to cmdNav(3) ("<<", "<", ">", ">>"), first and previous
//     disabled until the window shows a row.
// The footer takes the height it needs and no more. Make it after the window's fields (and its
// tab pages), so that Tab leads through the fields before it.
QWidget* FusszeileErstellen(QWidget* window, const Footer& footer = {});

// Frame "Funktion auswählen" (frmFunktionen) with the function box cmbFunktion ("Bitte wählen
// ...") and the button cmdAusfuehren ("Ausführen"): the footer's, and the whole footer of a
// list window.
ui::Frame* FunktionsboxErstellen(QWidget* window);

// The pieces of a window's own form grid, with the system's names:
// a text box txtDaten(index), locked (out of reach for typing) when the window fills it;
ui::TextBox* Textfeld(QWidget* owner, int index, bool locked = false);
// the label lblDaten(label) in column `column` of `row` and `control` beside it.
void Feldzeile(QGridLayout* grid, QWidget* owner, int row, int column, int label, QWidget* control);

// The head of a sales document window, above its tab pages: frame frmMandant with the lookups
// cmbMandanten "Mandant:" (label lblMandanten) and cmbStandorte (lblStandorte, caption
// `standort`), and frame frmDaten with the locked boxes txtDaten(0), txtDaten(1), ... captioned
// by `daten` (lblDaten(0), ...), which the window fills with the document's number, year and date.
QWidget* BelegkopfErstellen(QWidget* window, const QString& standort, const QStringList& daten);

} // namespace tarvik::services::frame
