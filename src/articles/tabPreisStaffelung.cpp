/*
 * Builds the price-scale tab: from-quantity, to-quantity and price in one line above the list of
 * ranges. retranslateUi captions the labels by the names setupUi gave them, so it must run second.
 */
#include "articles/tabPreisStaffelung.h"

#include "articles/Fenster.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabPreisStaffelung::setupUi()
{
    auto* grid = new QGridLayout(this);
    // The indexes go on from the supplier article tab, which uses txtDaten 0 to 7. Here i - 8
    // gives the pair: box 8 takes columns 0 and 1, box 9 takes 2 and 3, box 10 takes 4 and 5.
    for (int i : { 8, 9, 10 }) {
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i);
        if (i == 10) {
            box->setFormat(ui::TextFormat::Currency);
            box->setMaxLength(15);
        } else {
            box->setMaxLength(100);
            box->setAlignment(Qt::AlignHCenter);
        }
        grid->addWidget(fenster::label(this, ui::controlName(QStringLiteral("lblDaten"), i)), 0, (i - 8) * 2);
        grid->addWidget(box, 0, (i - 8) * 2 + 1);
    }
    auto* list = ui::makeControl<ui::ListView>(this, QStringLiteral("lvArtikel"));
    fenster::SpaltenAnlegen(*list,
        { { QStringLiteral("Ab Menge"), 1500 }, { QStringLiteral("Bis Menge"), 1500 }, { QStringLiteral("Preis"), 1500 },
            { QStringLiteral("Gesperrt"), 1000 } });
    // Six columns wide, to span all three label-and-box pairs.
    grid->addWidget(list, 1, 0, 1, 6);
    grid->setRowStretch(1, 1);
}

void tabPreisStaffelung::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(8)")), QStringLiteral("Ab Menge:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(9)")), QStringLiteral("Bis Menge:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(10)")), QStringLiteral("Preis:"));
}

} // namespace tarvik::articles
