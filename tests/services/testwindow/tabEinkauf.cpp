/*
 * Lays out two numbered text boxes and a check box, and captions them afterwards by looking up
 * their names, which works only once setupUi has run.
 */
#include "tabEinkauf.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QLabel>

namespace tarvik::test {

void tabEinkauf::setupUi()
{
    auto* form = new QFormLayout(this);
    // Name and index are passed apart here but joined in findControl, as in lblEinkauf(0), so a
    // rename has to be made in both methods.
    form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblEinkauf"), 0),
        ui::makeControl<ui::TextBox>(this, QStringLiteral("txtEinkauf"), 0));
    form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblEinkauf"), 1),
        ui::makeControl<ui::TextBox>(this, QStringLiteral("txtEinkauf"), 1));
    form->addRow(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkWarenpruefungJN")));
}

void tabEinkauf::retranslateUi()
{
    ui::setCaption(ui::findControl(this, QStringLiteral("lblEinkauf(0)")), QStringLiteral("Unterlieferung %:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("lblEinkauf(1)")), QStringLiteral("Überlieferung %:"));
    ui::setCaption(ui::findControl(this, QStringLiteral("chkWarenpruefungJN")), QStringLiteral("Warenprüfung"));
}

} // namespace tarvik::test
