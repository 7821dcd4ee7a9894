/*
 * Checks, marks, locks and clears lists of controls, finding out by a cast which of them carry
 * text, so a list may mix kinds. Checking, marking and locking all write the same background
 * colour, so the last call decides what the person sees.
 */
#include "services/modPflichtfelder.h"

#include "services/modKnopfSperre.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/FieldFocus.h"
#include "ui/TextBase.h"

#include <QPointer>

namespace tarvik::services::modPflichtfelder {

namespace {

// The controls that carry a text of their own: text boxes and lookup combos.
ui::TextBase* textControl(QWidget* control)
{
    // A null control gives null here too, so loops that test only this result also pass over null
    // entries.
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

bool PflichtfelderPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QList<QWidget*>& controls)
{
    // The message box below can let other events run; a QPointer turns null if the control is
    // destroyed meanwhile, hence the second test before the focus goes back.
    QPointer<QWidget> first;
    for (QWidget* control : controls) {
        ui::TextBase* box = textControl(control);
        if (!box)
            continue;
        if (box->text().isEmpty()) {
            box->setBackColor(ui::mandatoryYellow());
            box->setForeColor(ui::buttonText());
            if (!first)
                first = box;
        } else {
            box->setBackColor(ui::windowBackground());
        }
    }
    if (!first)
        return false;
    // The first empty field is brought to the front (its tab) before the message, so that the
    // yellow marks are in view while the person reads it, and takes the focus again afterwards.
    ui::showField(first);
    modLogbuch::MeldungAnzeigen(session, db, dialogs, 11, ui::Icon::Critical);
    if (first)
        ui::showField(first);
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

void KnopfSperren(QWidget* knopf, const QString& grund)
{
    if (!knopf)
        return;
    // An empty grund unlocks the button, and the same empty text then clears the tool tip and
    // status tip of an earlier lock.
    FelderSperren(!grund.isEmpty(), { knopf });
    knopf->setToolTip(grund);
    knopf->setStatusTip(grund);
}

void FelderSperren(bool sperren, const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (!control)
            continue;
        control->setEnabled(!sperren);
        // Enabled and locked are separate states: with sperren false, a locked box is enabled but
        // stays in button face, so it still looks read-only.
        const ui::TextBase* box = textControl(control);
        const bool readOnly = box && box->isLocked();
        colour(control, sperren || readOnly ? ui::buttonFace() : ui::windowBackground());
    }
}

// Colours are left alone, so a box marked yellow stays yellow until it is checked, marked or
// unlocked again.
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
