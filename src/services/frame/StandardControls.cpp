/*
 * Makes the standard controls of a maintenance window: a document head, single text fields with
 * their grid rows, and the footer with audit display, function box and navigation. Controls that
 * other code has to address get a name through ui::makeControl, with an index where the name
 * repeats. The functions create and arrange; they load no data and connect no signals.
 * FusszeileErstellen puts the footer together from audit, FunktionsboxErstellen and navigation, in
 * that order, and since Qt's default Tab order follows creation, moving these calls also moves the
 * Tab order.
 */
#include "services/frame/StandardControls.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::services::frame {

namespace {

// `index` numbers the box and `row` places it in its frame, so the two can differ: txtStatus(3)
// sits in row 1 of the change frame. Qt::NoFocus keeps mouse clicks as well as Tab from focusing
// the box. It is returned for a setting that one caller needs, multi-line for the reason.
ui::TextBox* statusBox(QWidget* parent, QGridLayout* layout, int index, int row, const QString& caption, int labelIndex)
{
    auto* label = ui::makeControl<QLabel>(parent, QStringLiteral("lblStatus"), labelIndex);
    label->setText(caption);
    auto* box = ui::makeControl<ui::TextBox>(parent, QStringLiteral("txtStatus"), index);
    box->setLocked(true);
    box->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(label, row, 0);
    layout->addWidget(box, row, 1);
    return box;
}

QWidget* navigation(QWidget* window)
{
    auto* row = new QWidget(window);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = { "<<", "<", ">", ">>" };
    for (int i = 0; i < 4; ++i) {
        auto* button = ui::makeControl<ui::CommandButton>(row, QStringLiteral("cmdNav"), i);
        button->setText(QString::fromLatin1(captions[i]));
        // At the start "<<" and "<" (0 and 1) are disabled, ">" and ">>" (2 and 3) enabled; later
        // changes are up to the window.
        button->setEnabled(i >= 2);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

QWidget* audit(QWidget* window, bool mitGrund)
{
    auto* row = new QWidget(window);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* anlage = ui::makeControl<ui::Frame>(row, QStringLiteral("frmStammdatenAnlage"));
    anlage->setCaption(QStringLiteral("Stammdatenanlage"));
    auto* anlageLayout = new QGridLayout(anlage);
    // Even indexes 0 and 2 belong to the creation, odd ones 1 and 3 to the change; the reason, 4,
    // breaks this pattern and stands with the change.
    statusBox(anlage, anlageLayout, 0, 0, QStringLiteral("Datum:"), 0);
    statusBox(anlage, anlageLayout, 2, 1, QStringLiteral("Anwender:"), 2);

    auto* aenderung = ui::makeControl<ui::Frame>(row, QStringLiteral("frmStammdatenAenderung"));
    aenderung->setCaption(QStringLiteral("Stammdatenänderung"));
    auto* aenderungLayout = new QGridLayout(aenderung);
    statusBox(aenderung, aenderungLayout, 1, 0, QStringLiteral("Datum:"), 1);
    statusBox(aenderung, aenderungLayout, 3, 1, QStringLiteral("Anwender:"), 3);
    if (mitGrund)
        statusBox(aenderung, aenderungLayout, 4, 2, QStringLiteral("Grund:"), 4)->setMultiLine(true);

    layout->addWidget(anlage, 1);
    layout->addWidget(aenderung, 1);
    return row;
}

} // namespace

ui::Frame* FunktionsboxErstellen(QWidget* window)
{
    auto* frame = ui::makeControl<ui::Frame>(window, QStringLiteral("frmFunktionen"));
    frame->setCaption(QStringLiteral("Funktion auswählen"));
    auto* layout = new QHBoxLayout(frame);
    auto* box = ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbFunktion"));
    box->setText(QStringLiteral("Bitte wählen ..."));
    auto* button = ui::makeControl<ui::CommandButton>(frame, QStringLiteral("cmdAusfuehren"));
    button->setText(QStringLiteral("Ausführen"));
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return frame;
}

ui::TextBox* Textfeld(QWidget* owner, int index, bool locked)
{
    auto* box = ui::makeControl<ui::TextBox>(owner, QStringLiteral("txtDaten"), index);
    box->setLocked(locked);
    return box;
}

// The label is made without text, so its caption has to be set elsewhere. A pair takes two grid
// columns: with `column` 2 the label stands in 2 and the control in 3, and a further pair in that
// row begins at 4.
void Feldzeile(QGridLayout* grid, QWidget* owner, int row, int column, int label, QWidget* control)
{
    grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), label), row, column);
    grid->addWidget(control, row, column + 1);
}

QWidget* BelegkopfErstellen(QWidget* window, const QString& standort, const QStringList& daten)
{
    auto* oben = new QWidget(window);
    auto* obenZeile = new QHBoxLayout(oben);
    obenZeile->setContentsMargins(0, 0, 0, 0);
    // Unlike Feldzeile, this takes a finished label, because the labels of the head have different
    // names, and captions it at once.
    const auto zeile = [](QGridLayout* grid, int row, QWidget* label, QWidget* control, const QString& caption) {
        ui::setCaption(label, caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
    };

    auto* mandant = ui::makeControl<ui::Frame>(oben, QStringLiteral("frmMandant"));
    auto* mandantGrid = new QGridLayout(mandant);
    zeile(mandantGrid, 0, ui::makeControl<QLabel>(mandant, QStringLiteral("lblMandanten")),
        ui::makeControl<ui::LookupCombo>(mandant, QStringLiteral("cmbMandanten")), QStringLiteral("Mandant:"));
    zeile(mandantGrid, 1, ui::makeControl<QLabel>(mandant, QStringLiteral("lblStandorte")),
        ui::makeControl<ui::LookupCombo>(mandant, QStringLiteral("cmbStandorte")), standort);
    obenZeile->addWidget(mandant, 2);

    auto* beleg = ui::makeControl<ui::Frame>(oben, QStringLiteral("frmDaten"));
    auto* belegGrid = new QGridLayout(beleg);
    // The position in `daten` numbers label and box alike: three captions give txtDaten(0) to
    // txtDaten(2), so further txtDaten fields of the window start at 3 to stay distinct. An empty
    // list leaves the frame without rows.
    for (int i = 0; i < daten.size(); ++i)
        zeile(belegGrid, i, ui::makeControl<QLabel>(beleg, QStringLiteral("lblDaten"), i), Textfeld(beleg, i, true), daten[i]);
    obenZeile->addWidget(beleg, 1);
    return oben;
}

QWidget* FusszeileErstellen(QWidget* window, const Footer& footer)
{
    auto* fuss = new QWidget(window);
    fuss->setObjectName(QStringLiteral("Fusszeile"));
    // With Maximum the size hint is the upper limit of the height, so spare height goes to the
    // rest of the window.
    fuss->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    QWidget* anlage = footer.audit ? audit(fuss, footer.changeReason) : nullptr;
    if (anlage)
        anlage->setMaximumHeight(150);
    // Without audit frames nothing would stand on the left, so this branch is taken even when
    // `stacked` is false.
    if (footer.stacked || !anlage) {
        auto* layout = new QVBoxLayout(fuss);
        layout->setContentsMargins(0, 0, 0, 0);
        if (anlage)
            layout->addWidget(anlage);
        layout->addWidget(FunktionsboxErstellen(fuss));
        if (footer.navigation)
            layout->addWidget(navigation(fuss));
        return fuss;
    }
    auto* layout = new QHBoxLayout(fuss);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(anlage, 2);
    // Has no parent yet; addLayout below passes it to the outer layout, which then owns it.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(FunktionsboxErstellen(fuss));
    if (footer.navigation)
        rechts->addWidget(navigation(fuss));
    // Takes up the spare height, so that function box and navigation stay at the top beside taller
    // audit frames.
    rechts->addStretch(1);
    layout->addLayout(rechts, 1);
    return fuss;
}

} // namespace tarvik::services::frame
