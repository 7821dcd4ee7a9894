/*
 * Builds the page with the list of areas and, below it, the boxes for a single one. setupUi makes
 * the list, the button and the numbered boxes 7 to 9 as children of the page, and retranslateUi
 * looks the same names up again to caption them, so a name changed in one must change in the
 * other. Neither loads data or connects a signal.
 */
#include "warehouse/structure/tabLagerbereiche.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

void tabLagerbereiche::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    // the columns are the line table's (frmLagerstamm)
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvLagerbereich"));
    // The list alone has a stretch factor, so it takes the spare height when the page grows.
    layout->addWidget(liste, 1);
    // lets go of the chosen row: the boxes are emptied for a new one
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdNeuBereich")));
    layout->addLayout(knoepfe);
    auto* grid = new QGridLayout;
    for (int i = 7; i <= 9; ++i) {
        // The numbering starts at 7 on this page: 7, 8 and 9 go to rows 0, 1 and 2.
        grid->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i), i - 7, 0);
        grid->addWidget(ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i), i - 7, 1);
    }
    ui::findControl<ui::TextBox>(this, QStringLiteral("txtDaten(7)"))->setLocked(true);
    ui::findControl<ui::TextBox>(this, QStringLiteral("txtDaten(9)"))->setEnabled(false);
    // Row 1, column 2 puts the check box beside the name box txtDaten(8), one row above the block
    // date.
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreLagerbereichJN")), 1, 2);
    layout->addLayout(grid);
}

void tabLagerbereiche::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("cmdNeuBereich")), QStringLiteral("Neu"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(7)")), QStringLiteral("Bereich-ID:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(8)")), QStringLiteral("Lagerbereich:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(9)")), QStringLiteral("Datum Sperre:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("chkSperreLagerbereichJN")), QStringLiteral("Sperre"));
}

} // namespace tarvik::warehouse
