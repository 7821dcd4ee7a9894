/*
 * Finds a window's controls in its widget tree and treats names such as "txt(3)" as members of a
 * control array. walkControls does the walk; allControls takes a working window's index instead,
 * and the lookups by kind and by array build on it. The array index lives only in the object name:
 * controlName writes the form that baseName and controlIndex read back, so renaming a control
 * moves it to another array or place. The caption and colour functions spare callers from knowing
 * a control's Qt class.
 */
#include "ui/Controls.h"

#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"
#include "ui/TreeView.h"
#include "ui/WorkingWindow.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace tarvik::ui {

namespace {

const QRegularExpression& indexedName()
{
    // The first group is greedy, so only the last bracket counts: "a(1)(2)" has the base "a(1)"
    // and the index 2. Brackets without digits alone, as in "a(-1)", leave a plain name.
    static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    return re;
}

bool isInternal(const QWidget* w)
{
    // Qt names its own helper widgets this way, for example the viewport of a scroll area. They
    // are not listed, but the walk still goes through them.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls whose children are their own inner parts, not controls of the window.
bool isLeaf(const QWidget* w)
{
    // A scroll area is also a QAbstractScrollArea and would count as a leaf below, which would
    // hide the window's controls placed inside it. This test must stay first.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return qobject_cast<const TextBase*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w);
}

void collect(const QWidget* parent, QList<QWidget*>& out)
{
    // Depth first, so a container comes before its contents. Child windows are skipped with all
    // they hold, because their controls belong to them.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // A widget without a name is not listed, yet its children are still visited, so controls
        // in an unnamed layout container are found.
        if (!w->objectName().isEmpty() && !isInternal(w))
            out.append(w);
        if (!isLeaf(w))
            collect(w, out);
    }
}

} // namespace

QString controlName(const QString& name, int index)
{
    // A negative index means a single control, matching the -1 that controlIndex returns for a
    // plain name.
    if (index < 0)
        return name;
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString baseName(const QObject* control)
{
    const QString name = control->objectName();
    const QRegularExpressionMatch m = indexedName().match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

int controlIndex(const QObject* control)
{
    const QRegularExpressionMatch m = indexedName().match(control->objectName());
    return m.hasMatch() ? m.captured(2).toInt() : -1;
}

void setControlName(QWidget* control, const QString& name, int index)
{
    control->setObjectName(controlName(name, index));
}

ControlKind kindOf(const QWidget* control)
{
    // The order of the tests decides. A name starting with "opt" (in lower case) makes any control
    // an option button, whatever its class, so a check box named "optArt(1)" is reported as one.
    if (qobject_cast<const QRadioButton*>(control) || baseName(control).startsWith(QLatin1String("opt")))
        return ControlKind::OptionButton;
    if (qobject_cast<const LookupCombo*>(control))
        return ControlKind::LookupCombo;
    if (qobject_cast<const TextBase*>(control))
        return ControlKind::TextBox;
    if (qobject_cast<const QTabWidget*>(control))
        return ControlKind::TabControl;
    if (qobject_cast<const TreeView*>(control))
        return ControlKind::TreeView;
    if (qobject_cast<const ListView*>(control))
        return ControlKind::ListView;
    // Must come before the general button test, since a check box is a QAbstractButton as well.
    if (qobject_cast<const QCheckBox*>(control))
        return ControlKind::CheckBox;
    if (qobject_cast<const QAbstractButton*>(control))
        return ControlKind::Button;
    if (qobject_cast<const QGroupBox*>(control))
        return ControlKind::Frame;
    if (qobject_cast<const QLabel*>(control))
        return ControlKind::Label;
    return ControlKind::Other;
}

QList<QWidget*> allControls(const QWidget* window)
{
    if (const auto* working = qobject_cast<const WorkingWindow*>(window))
        return working->indexedControls();
    return walkControls(window);
}

QList<QWidget*> walkControls(const QWidget* window)
{
    QList<QWidget*> out;
    // Without a window the list is simply empty.
    if (window)
        collect(window, out);
    return out;
}

QList<QWidget*> controlsOfKind(const QWidget* window, ControlKind kind)
{
    QList<QWidget*> out;
    for (QWidget* w : allControls(window)) {
        if (kindOf(w) == kind)
            out.append(w);
    }
    return out;
}

QWidget* findControl(const QWidget* window, const QString& name)
{
    // A working window finds it in its index.
    if (const auto* working = qobject_cast<const WorkingWindow*>(window))
        return working->control(name);
    // The whole name is compared, index included, so an array member is found as "txt(3)" and not
    // as "txt". A blank name ends here with null.
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (QWidget* w : allControls(window)) {
        if (w->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QList<QWidget*> controlArray(const QWidget* window, const QString& name)
{
    QList<QWidget*> members;
    for (QWidget* w : allControls(window)) {
        // A single control that bears the array's name without an index is not a member.
        if (controlIndex(w) >= 0 && baseName(w).compare(name, Qt::CaseInsensitive) == 0)
            members.append(w);
    }
    // Sorted by number, not by text, so member 2 comes before member 10. Members with the same
    // index keep the order of the walk.
    std::stable_sort(
        members.begin(), members.end(), [](const QWidget* a, const QWidget* b) { return controlIndex(a) < controlIndex(b); });
    return members;
}

int checkedOption(const QWidget* window, const QString& name)
{
    // The members come in ascending order, so if several are checked the lowest index is returned:
    // with 1 and 3 checked, the answer is 1. Members that are not buttons are passed over.
    for (QWidget* w : controlArray(window, name)) {
        auto* option = qobject_cast<QAbstractButton*>(w);
        if (option && option->isChecked())
            return controlIndex(w);
    }
    return -1;
}

bool setCheckedOption(const QWidget* window, const QString& name, int index)
{
    // False means there is no such member or it is no button; then nothing changes. Otherwise the
    // option is checked by code, which emits no clicked signal.
    auto* option = qobject_cast<QAbstractButton*>(findControl(window, name, index));
    if (!option)
        return false;
    option->setChecked(true);
    return true;
}

std::optional<QString> caption(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    // No value tells a control without a caption apart from one whose caption is empty.
    return std::nullopt;
}

bool setCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        return true;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(text);
        return true;
    }
    return false;
}

QColor backColor(const QWidget* control)
{
    // A text box reports the colour through its own function; other controls are asked for the
    // palette colour of their background role.
    if (const auto* box = qobject_cast<const TextBase*>(control))
        return box->backColor();
    return control->palette().color(control->backgroundRole());
}

void setBackColor(QWidget* control, const QColor& color)
{
    if (auto* box = qobject_cast<TextBase*>(control)) {
        box->setBackColor(color);
        return;
    }
    QPalette p = control->palette();
    // Widget classes paint their background from different palette roles, so all three get the
    // colour, in each colour group. The rest of the palette, such as the text colour, stays.
    for (auto role : { QPalette::Window, QPalette::Button, QPalette::Base })
        p.setColor(role, color);
    control->setPalette(p);
    // Without this a plain widget or label would not paint its background and the new colour would
    // not show.
    control->setAutoFillBackground(true);
}

} // namespace tarvik::ui
