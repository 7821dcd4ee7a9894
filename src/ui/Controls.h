#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace tarvik::ui {

// Controls keep the system's names. A member of a control array is named with its index in
// brackets, "txtDaten(2)"; a single control by its plain name, "cmbLaender". Translation rows,
// mandatory-field lists and the documentation address controls by these names; lookups ignore
// letter case.

// "txtDaten", 2 → "txtDaten(2)"; an index below 0 gives the plain name.
QString controlName(const QString& name, int index = -1);
// The array name of a control ("txtDaten" for "txtDaten(2)", the whole name otherwise).
QString baseName(const QObject* control);
// The index of an array member, -1 for a control that is not in an array.
int controlIndex(const QObject* control);
void setControlName(QWidget* control, const QString& name, int index = -1);

// Creates a control of type T on `parent` with the system's name and index.
template <class T> T* makeControl(QWidget* parent, const QString& name, int index = -1)
{
    auto* control = new T(parent);
    setControlName(control, name, index);
    return control;
}

// The kinds of controls that translation and styling tell apart.
enum class ControlKind {
    Label,
    TabControl,
    Button,
    CheckBox,
    OptionButton,
    Frame,
    TextBox,
    LookupCombo,
    ListView,
    TreeView,
    Other
};

// Option buttons are also recognised by a name beginning with "opt".
ControlKind kindOf(const QWidget* control);

// Every named control of a window in the window's order (depth first, in creation order). The
// inner parts of the controls (the edit line of a text box, the pages' tab bar) are not
// controls of their own; containers (frames, tab pages, layout helpers) are looked into. A
// working window gives the list it keeps with its index of names; walkControls always walks.
QList<QWidget*> allControls(const QWidget* window);
QList<QWidget*> walkControls(const QWidget* window);
QList<QWidget*> controlsOfKind(const QWidget* window, ControlKind kind);

// A window's control by name, without regard to case ("TXTDATEN(2)" finds txtDaten(2)); null
// when the window has none.
QWidget* findControl(const QWidget* window, const QString& name);
inline QWidget* findControl(const QWidget* window, const QString& name, int index)
{
    return findControl(window, controlName(name, index));
}
template <class T> T* findControl(const QWidget* window, const QString& name)
{
    return qobject_cast<T*>(findControl(window, name));
}

// The members of a control array, ordered by index.
QList<QWidget*> controlArray(const QWidget* window, const QString& name);
template <class T> QList<T*> controlArray(const QWidget* window, const QString& name)
{
    QList<T*> typed;
    for (QWidget* w : controlArray(window, name)) {
        if (T* t = qobject_cast<T*>(w))
            typed.append(t);
    }
    return typed;
}

// The index of the chosen option of an option array, -1 when none is chosen.
int checkedOption(const QWidget* window, const QString& name);
// Chooses the option of that index; false when the array has none.
bool setCheckedOption(const QWidget* window, const QString& name, int index);

// Caption of labels, buttons, check boxes, option buttons and frames; nothing for other
// controls. `setCaption` returns false for a control without a caption.
std::optional<QString> caption(const QWidget* control);
bool setCaption(QWidget* control, const QString& text);

// Back colour of any control: the text boxes' own, the palette's for the others.
QColor backColor(const QWidget* control);
void setBackColor(QWidget* control, const QColor& color);

} // namespace tarvik::ui
