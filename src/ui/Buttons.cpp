/*
 * Gives the buttons a click signal that carries their array index, and lets command buttons take
 * typed entries before they act. The constructors without a caption delegate to those with one,
 * where the signal is connected, so one click is reported once. For command buttons a shared event
 * filter sees the mouse, key and shortcut events first and asks takeTypedEntries; when that
 * refuses, neither clicked nor clickedIndex is emitted. abwaehlen stands apart from this path and
 * only unchecks.
 */
#include "ui/Buttons.h"

#include "ui/Abwahl.h"
#include "ui/Controls.h"
#include "ui/Eingaben.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarvik::ui {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    // The index is read from the object name at the click, not here, so a name given after
    // construction counts: "chk(2)" sends 2.
    connect(this, &QCheckBox::clicked, this, [this] { Q_EMIT clickedIndex(controlIndex(this)); });
}

OptionButton::OptionButton(QWidget* parent)
    : OptionButton(QString(), parent)
{
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, [this] { Q_EMIT clickedIndex(controlIndex(this)); });
}

void abwaehlen(QAbstractButton& option)
{
    if (!option.isChecked())
        return;
    // Qt keeps the checked button of an auto-exclusive group on, so the exclusivity is lifted just
    // for the call and then put back as it was. toggled is emitted, clicked is not.
    const bool exklusiv = option.autoExclusive();
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(exklusiv);
}

CommandButton::CommandButton(QWidget* parent)
    : CommandButton(QString(), parent)
{
}

namespace {

// Before a command button's click acts (the mouse released over the pressed button, Space
// released, Enter on the button, its access key), what is typed into its window's boxes that take
// an entry only on Enter is taken (takeTypedEntries): a quantity typed into an editor over a list
// counts without Enter; an entry the box refuses stops the click, with the box's message.
class VorDemKlick : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* knopf = qobject_cast<QPushButton*>(watched);
        if (!knopf)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* maus = static_cast<QMouseEvent*>(event);
            // takeTypedEntries comes last because it acts on the boxes: it runs only when this
            // release would really click. With the button no longer down, Qt's own release
            // handling ends the press without a click, so the event can still pass on.
            if (maus->button() == Qt::LeftButton && knopf->isDown() && knopf->rect().contains(maus->position().toPoint())
                && !takeTypedEntries(knopf))
                knopf->setDown(false); // released without acting
            return false;
        }
        case QEvent::KeyPress: {
            const auto* taste = static_cast<QKeyEvent*>(event);
            // Enter clicks already on the press, with no down state to take back, so a refused
            // entry must swallow the event. The default tests match the buttons that react to
            // Enter at all.
            if ((taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_Return) && (knopf->autoDefault() || knopf->isDefault())
                && !taste->isAutoRepeat() && !takeTypedEntries(knopf)) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* taste = static_cast<QKeyEvent*>(event);
            // Space clicks on release, so raising the button is enough here, as with the mouse.
            if ((taste->key() == Qt::Key_Space || taste->key() == Qt::Key_Select) && !taste->isAutoRepeat() && knopf->isDown()
                && !takeTypedEntries(knopf))
                knopf->setDown(false);
            return false;
        }
        case QEvent::Shortcut:
            // The access key reaches the button as a shortcut event that would start the click, so
            // it is swallowed too.
            if (knopf->isEnabled() && !takeTypedEntries(knopf)) {
                event->accept();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

QObject* vorDemKlick()
{
    // One filter serves all command buttons, since it keeps no state of its own; it has no parent
    // and lives until the process ends.
    static VorDemKlick* filter = new VorDemKlick;
    return filter;
}

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT clickedIndex(controlIndex(this)); });
    installEventFilter(vorDemKlick());
}

void CommandButton::setLook(const QColor& border, const QColor& focusBorder, const QColor& gradientFrom, const QColor& gradientTo)
{
    m_hasLook = true;
    m_border = border;
    m_focusBorder = focusBorder;
    // All four colours go in with one arg call, and %4 is used twice: as the bottom of the
    // gradient and as the flat fill while pressed. name() writes #rrggbb, so transparency is
    // dropped.
    const QString sheet = QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 3px; padding: 3px 10px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); }"
                                         "QPushButton:focus { border: 2px solid %2; }"
                                         "QPushButton:hover { text-decoration: underline; }"
                                         "QPushButton:pressed { background: %4; }")
                              .arg(border.name(), focusBorder.name(), gradientFrom.name(), gradientTo.name());
    setStyleSheet(sheet);
}

Frame::Frame(QWidget* parent)
    : QGroupBox(parent)
{
}

Frame::Frame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
}

} // namespace tarvik::ui
