#include "services/modPflichtfelder.h"

#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/TextBase.h"

#include <QPointer>

namespace tarvik::services::modPflichtfelder {

namespace {

// The controls that carry a text of their own: text boxes and lookup combos.
ui::TextBase* textControl(QWidget* control)
{
    return qobject_cast<ui::TextBase*>(control);
}

void colour(QWidget* control, const QColor& back)
{
    if (ui::TextBase* box = textControl(control)) {
        box->setBackColor(back);
        box->setForeColor(ui::buttonText());
    } else {
        ui::setBackColor(control, back);
    }
}

} // namespace

bool IstLeer(const QWidget* control)
{
    const auto* box = qobject_cast<const ui::TextBase*>(control);
    return box && box->text().isEmpty();
}

bool PflichtfelderPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QList<QWidget*>& controls)
{
    QPointer<QWidget> first;
    for (QWidget* control : controls) {
        ui::TextBase* box = textControl(control);
        if (!box)
            continue;
        if (box->text().isEmpty()) {
            box->setBackColor(ui::mandatoryYellow());
            box->setForeColor(ui::buttonText());
            if (!first) {
                first = box;
                box->setFocus(Qt::OtherFocusReason);
            }
        } else {
            box->setBackColor(ui::windowBackground());
        }
    }
    if (!first)
        return false;
    modLogbuch::MeldungAnzeigen(session, db, dialogs, 11, ui::Icon::Critical);
    // The box took the focus away; give it back to the first empty field.
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return true;
}

void PflichtfelderMarkieren(bool markieren, const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (ui::TextBase* box = textControl(control)) {
            box->setBackColor(markieren ? ui::mandatoryYellow() : ui::windowBackground());
            box->setForeColor(ui::buttonText());
        }
    }
}

void FelderSperren(bool sperren, const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (!control)
            continue;
        control->setEnabled(!sperren);
        const ui::TextBase* box = textControl(control);
        const bool readOnly = box && box->isLocked();
        colour(control, sperren || readOnly ? ui::buttonFace() : ui::windowBackground());
    }
}

void FelderLeeren(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (ui::TextBase* box = textControl(control))
            box->clearValue();
        else if (auto* check = qobject_cast<ui::CheckBox*>(control))
            check->setValue(0);
    }
}

} // namespace tarvik::services::modPflichtfelder
