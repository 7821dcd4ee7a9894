/*
 * Makes a labelled text box and a check box, then captions them by name, so setupUi has to come
 * before retranslateUi.
 */
#include "tabVerkauf.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QLabel>

namespace tarvik::test {

void tabVerkauf::setupUi()
{
    auto* form = new QFormLayout(this);
    form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblVerkauf"), 0),
        ui::makeControl<ui::TextBox>(this, QStringLiteral("txtVerkauf"), 0));
    // The check box fills a row without a label, as it carries its own caption.
    form->addRow(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkMusterJN")));
}

void tabVerkauf::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("lblVerkauf(0)")), QStringLiteral("Preis Kasse:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("chkMusterJN")), QStringLiteral("Muster"));
}

} // namespace tarvik::test
