/*
 * Builds the article's main form and captions it in a separate step. setupUi makes the controls
 * without text; retranslateUi finds them again by name, so setupUi has to run first.
 */
#include "tabAllgemein.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QLabel>

namespace tarvik::test {

void tabAllgemein::setupUi()
{
    auto* form = new QFormLayout(this);
    // The index becomes part of the name: 0 gives lblDaten(0) and txtDaten(0), the spelling
    // retranslateUi looks up.
    for (int i : { 0, 1, 2 })
        form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i),
            ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i));
    form->addRow(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN")),
        ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDatumSperre")));
    form->addRow(ui::makeControl<ui::ListView>(this, QStringLiteral("lvSprachen")));
}

void tabAllgemein::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(0)")), QStringLiteral("Artikelnummer:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(1)")), QStringLiteral("Bezeichnung:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblDaten(2)")), QStringLiteral("Standardpreis:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("chkSperreJN")), QStringLiteral("Sperre"));
}

} // namespace tarvik::test
