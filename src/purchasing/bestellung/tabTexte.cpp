/*
 * Builds a page of three labelled multi-line text boxes, one below the other in a form layout.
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

void tabTexte::setupUi()
{
    auto* form = new QFormLayout(this);
    for (int i = 0; i < 3; ++i) {
        // Box and label numbers run in step: i = 1 gives box 18 with label 61.
        auto* box = Textfeld(this, 17 + i);
        box->setMultiLine(true);
        box->setMinimumHeight(80);
        form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 60 + i), box);
    }
}

} // namespace tarvik::purchasing::bestellung
