/*
 * Builds the page that lists the order's positions, with a right-aligned row of three display-only
 * boxes beneath the list.
 */
#include "purchasing/bestellung/BestellungTabs.h"
#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::purchasing::bestellung {

using services::frame::Feldzeile;
using services::frame::Textfeld;

void tabUebersicht::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* lv = neu<ui::ListView>(this, "lvPositionen");
    lv->setMinimumSize(800, 240);
    lv->setPlainBackground(Qt::white);
    layout->addWidget(lv, 1);
    auto* summen = new QHBoxLayout;
    summen->addStretch(1);
    // Each pair is a label number and its box number. The boxes 16, 20 and 21 do not follow on
    // from each other, so they are listed and not counted up.
    for (const auto& [label, box] : { std::pair { 50, 16 }, { 51, 20 }, { 52, 21 } }) {
        summen->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), label));
        auto* t = Textfeld(this, box);
        t->setEnabled(false);
        t->setMaximumWidth(130);
        summen->addWidget(t);
    }
    layout->addLayout(summen);
}

} // namespace tarvik::purchasing::bestellung
