/*
 * Builds the page with the bins of one zone: a label for the zone and the list above, and a frame
 * with the fields of a single bin below. The fields are placed by their order in a small table and
 * not by their numbers, with two lookup combos and two check boxes in the last columns.
 * retranslateUi finds the controls by the names setupUi gave them, so it has to run second. The
 * label lblZone gets no text in either method.
 */
#include "warehouse/structure/tabStellplaetze.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

void tabStellplaetze::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    // the zone whose rows the list shows, or how to choose one (frmLagerstamm)
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblZone")));
    // the columns are the line table's (frmLagerstamm)
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvStellplaetze"));
    layout->addWidget(liste, 1);
    // lets go of the chosen row: the boxes are emptied for a new one
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdNeuStellplatz")));
    layout->addLayout(knoepfe);
    auto* frame = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(frame);
    // The order on the page, filled downwards in columns of four: 16, 19, 20, 21, then 17, 22, 23,
    // 24, then 25, 26, 27. Moving a number here moves its field; number 18 is not used on this
    // page.
    const int felder[] = { 16, 19, 20, 21, 17, 22, 23, 24, 25, 26, 27 };
    int n = 0;
    for (int i : felder) {
        // n counts the places while i names the control. Each block of four takes two grid
        // columns, label and box: 27 is the eleventh field (n = 10), so its label stands in row 2,
        // column 4 and its box in column 5.
        grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), i), n % 4, (n / 4) * 2);
        auto* box = ui::makeControl<ui::TextBox>(frame, QStringLiteral("txtDaten"), i);
        // The bin name and the block date get wider boxes than the numbers.
        box->setMaximumWidth(i == 16 || i == 17 ? 160 : 100);
        grid->addWidget(box, n % 4, (n / 4) * 2 + 1);
        ++n;
    }
    // Labels 28 and 29 have no txtDaten of their number: their values are chosen in the combos
    // beside them. Columns 6 and 7 follow the three blocks above, which end at column 5.
    grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), 28), 0, 6);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbPackmittelID")), 0, 7);
    grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), 29), 1, 6);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbMengeneinheit")), 1, 7);
    grid->addWidget(ui::makeControl<ui::CheckBox>(frame, QStringLiteral("chkSperreStellplatzJN")), 2, 7);
    grid->addWidget(ui::makeControl<ui::CheckBox>(frame, QStringLiteral("chkMischstellplatzJN")), 3, 7);
    ui::findControl<ui::TextBox>(frame, QStringLiteral("txtDaten(16)"))->setLocked(true);
    ui::findControl<ui::TextBox>(frame, QStringLiteral("txtDaten(17)"))->setEnabled(false);
    // The free and the occupied weight can be read but not typed; the maximum, txtDaten(27), stays
    // open for input.
    for (const char* name : { "txtDaten(25)", "txtDaten(26)" })
        ui::findControl<ui::TextBox>(frame, QString::fromLatin1(name))->setLocked(true);
    layout->addWidget(frame);
}

void tabStellplaetze::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("cmdNeuStellplatz")), QStringLiteral("Neu"));
    const std::pair<const char*, const char*> texte[] = { { "frmStellplatz", "Stellplatz" }, { "lblDaten(16)", "Stellplatz:" },
        { "lblDaten(17)", "Datum Sperre:" }, { "lblDaten(19)", "Gang:" }, { "lblDaten(20)", "Fach:" },
        { "lblDaten(21)", "Ebene:" }, { "lblDaten(22)", "Länge:" }, { "lblDaten(23)", "Höhe:" }, { "lblDaten(24)", "Breite:" },
        { "lblDaten(25)", "Gewicht (frei):" }, { "lblDaten(26)", "Gewicht (belegt):" }, { "lblDaten(27)", "Gewicht (max):" },
        { "lblDaten(28)", "Packart:" }, { "lblDaten(29)", "Mengeneinheit:" }, { "chkSperreStellplatzJN", "Sperre" },
        { "chkMischstellplatzJN", "Mischstellplatz (J/N):" } };
    // The search starts at the page although most of these controls are children of the frame, so
    // it has to reach nested controls too.
    for (const auto& [name, text] : texte)
        ui::setCaption(ui::findControl(this, QString::fromUtf8(name)), QString::fromUtf8(text));
}

} // namespace tarvik::warehouse
