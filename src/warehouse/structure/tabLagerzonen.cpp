/*
 * Builds the page with the zones of one area: a label for the area, the list, a button and a grid
 * of boxes numbered 10 to 15. setupUi only makes and places the controls; retranslateUi captions
 * them by name afterwards. The label lblBereich gets no text in either method.
 */
#include "warehouse/structure/tabLagerzonen.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

void tabLagerzonen::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    // the area whose rows the list shows, or how to choose one (frmLagerstamm)
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblBereich")));
    // the columns are the line table's (frmLagerstamm)
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvLagerzonen"));
    layout->addWidget(liste, 1);
    // lets go of the chosen row: the boxes are emptied for a new one
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdNeuZone")));
    layout->addLayout(knoepfe);
    auto* grid = new QGridLayout;
    // Each pair is the grid row and the column of the label; the box goes one column further
    // right. txtDaten(11) with { 2, 0 } has its label in column 0 and its box in column 1 of row
    // 2, so the left side reads 10, 12, 11 from the top.
    const int pos[][2] = { { 0, 0 }, { 2, 0 }, { 1, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 } }; // txtDaten(10) .. (15)
    // The table has one pair for each number from 10 to 15; a longer loop needs further pairs, or
    // the index runs past its end.
    for (int i = 10; i <= 15; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i), pos[i - 10][0], pos[i - 10][1]);
        grid->addWidget(ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i), pos[i - 10][0], pos[i - 10][1] + 1);
    }
    ui::findControl<ui::TextBox>(this, QStringLiteral("txtDaten(10)"))->setLocked(true);
    ui::findControl<ui::TextBox>(this, QStringLiteral("txtDaten(11)"))->setEnabled(false);
    // Row 3, column 1 is the cell right below the box of the block date.
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreLagerzoneJN")), 3, 1);
    layout->addLayout(grid);
}

void tabLagerzonen::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("cmdNeuZone")), QStringLiteral("Neu"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(10)", "Zonen-ID:" }, { "lblDaten(11)", "Datum Sperre:" },
        { "lblDaten(12)", "Lagerzone:" }, { "lblDaten(13)", "Anzahl Gänge:" }, { "lblDaten(14)", "Anzahl Kanäle:" },
        { "lblDaten(15)", "Anzahl Seiten:" }, { "chkSperreLagerzoneJN", "Sperre" } };
    // Some texts hold umlauts ("Gänge", "Kanäle"), so they are read as UTF-8; read as Latin-1,
    // each umlaut would turn into two wrong characters.
    for (const auto& [name, text] : texte)
        ui::setCaption(ui::findControl(this, QString::fromUtf8(name)), QString::fromUtf8(text));
}

} // namespace tarvik::warehouse
