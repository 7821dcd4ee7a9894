#include "ui/TextBase.h"

#include "ui/Colors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace tarvik::ui {

int windowsKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // same codes as the Windows keys
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

TextBase::TextBase(QWidget* parent)
    : QWidget(parent)
    , m_line(new QLineEdit(this))
    , m_layout(new QHBoxLayout(this))
    , m_backColor(windowBackground())
    , m_foreColor(QApplication::palette().color(QPalette::Active, QPalette::Text))
    , m_borderColor(borderBlack())
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_line->setFrame(false);
    m_layout->addWidget(m_line, 1);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_line);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    attachEditor(m_line);
    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& text) { Q_EMIT textChanged(text); });
}

QString TextBase::text() const
{
    return m_line->text();
}

void TextBase::setText(const QString& text)
{
    // The box is left alone when it shows the text already: setting it again would lay the box
    // out anew and put the cursor at the end, for nothing a person could see.
    if (m_line->text() != text) {
        // A text the program puts in is not typed: a validator refusing it is nobody's typing
        // error (the frame tells a person of a refused key only while this is not set).
        m_line->setProperty("textVomProgramm", true);
        m_line->setText(text);
        m_line->setProperty("textVomProgramm", false);
        // A text the program puts into a box nobody types in is read from its beginning, also
        // when it is longer than the box.
        if (!m_line->hasFocus())
            m_line->setCursorPosition(0);
    }
}

void TextBase::setLocked(bool locked)
{
    m_locked = locked;
    applyLocked(locked);
    setBackColor(locked ? buttonFace() : windowBackground());
}

void TextBase::applyLocked(bool locked)
{
    m_line->setReadOnly(locked);
}

void TextBase::setBackColor(const QColor& color)
{
    // A window sets the colours of its fields with every row it shows: the same colour again
    // costs a palette resolved for each editor and a repaint, and changes nothing.
    if (color == m_backColor)
        return;
    m_backColor = color;
    for (QWidget* editor : std::as_const(m_editors))
        applyColors(editor);
    update();
}

void TextBase::setForeColor(const QColor& color)
{
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    for (QWidget* editor : std::as_const(m_editors))
        applyColors(editor);
}

void TextBase::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void TextBase::setMarked(bool marked)
{
    m_marked = marked;
    // Only the weight is the editor's own; name and size keep following the box's font.
    QFont bold;
    bold.setBold(true);
    for (QWidget* editor : std::as_const(m_editors))
        editor->setFont(marked ? bold : QFont());
}

void TextBase::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    m_line->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

void TextBase::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_line->setAlignment(alignment);
}

int TextBase::selectionStart() const
{
    return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
}

int TextBase::selectionLength() const
{
    return m_line->hasSelectedText() ? int(m_line->selectedText().size()) : 0;
}

void TextBase::setSelection(int start, int length)
{
    const int size = int(m_line->text().size());
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    if (length == 0) {
        m_line->deselect();
        m_line->setCursorPosition(start);
    } else {
        m_line->setSelection(start, length);
    }
}

void TextBase::selectAll()
{
    m_line->selectAll();
}

void TextBase::attachEditor(QWidget* editor)
{
    m_editors.append(editor);
    editor->installEventFilter(this);
    applyColors(editor);
}

void TextBase::applyColors(QWidget* editor) const
{
    QPalette p = editor->palette();
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        p.setColor(group, QPalette::Base, m_backColor);
    p.setColor(QPalette::Active, QPalette::Text, m_foreColor);
    p.setColor(QPalette::Inactive, QPalette::Text, m_foreColor);
    editor->setPalette(p);
}

bool TextBase::handleKey(QKeyEvent*)
{
    return false;
}

bool TextBase::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_editors.contains(qobject_cast<QWidget*>(watched)))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        Q_EMIT keyDown(windowsKeyCode(key->key()), shiftState(key->modifiers()));
        if (!key->text().isEmpty())
            Q_EMIT keyPress(int(key->text().at(0).unicode()));
        if (handleKey(key))
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            Q_EMIT keyUp(windowsKeyCode(key->key()), shiftState(key->modifiers()));
        break;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Back from a message box or dialog shown over the window while the box had the focus:
        // the box was not left, so its text is not selected anew (the person types on where they
        // were) and no `focusIn` is reported.
        const bool beimDialog = property("fokusBeimDialog").toBool();
        if (beimDialog)
            setProperty("fokusBeimDialog", QVariant());
        const bool zurueck = beimDialog && reason == Qt::ActiveWindowFocusReason;
        if (zurueck) {
            if (m_focusHighlight)
                setBorderColor(focusBorderRed()); // the text stays as it was
        } else if (reason != Qt::PopupFocusReason) {
            onFocusIn(reason);
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or dialog over the window took the focus: the box is not left (no tidying,
        // no `focusOut`; a check on leaving would tell of a number half typed).
        const QWidget* modal = QApplication::activeModalWidget();
        if (reason == Qt::ActiveWindowFocusReason && modal && !modal->isAncestorOf(this)) {
            setProperty("fokusBeimDialog", true);
            if (m_focusHighlight)
                setBorderColor(borderBlack());
            break;
        }
        // A click on the frame around the box's window (its title bar, its close or minimise
        // button) is no leaving of the box either: closing the window asks about the entries
        // itself, and a check on leaving would show its message in the way of the close button
        // (the window holding a refused number could never be closed).
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(QApplication::focusWidget()); rahmen && rahmen->isAncestorOf(this)) {
            if (m_focusHighlight)
                setBorderColor(borderBlack());
            break;
        }
        if (reason != Qt::PopupFocusReason)
            onFocusOut();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled())
            editorClicked();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TextBase::onFocusIn(Qt::FocusReason reason)
{
    if (m_focusHighlight) {
        setBorderColor(focusBorderRed());
        selectAll();
        // A click places the cursor after the focus arrived; select again once it has.
        if (reason == Qt::MouseFocusReason) {
            QPointer<TextBase> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->hasFocus())
                    self->selectAll();
            });
        }
    }
    Q_EMIT focusIn();
}

void TextBase::onFocusOut()
{
    commitEditing();
    if (m_focusHighlight)
        setBorderColor(borderBlack());
    Q_EMIT focusOut();
}

void TextBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_backColor);
    const bool highlighted = m_borderColor != borderBlack();
    const int width = highlighted ? 2 : 1;
    // A box that takes no typing (locked) is framed as a greyed one, so that it does not read as
    // an empty box to fill in; the focus still marks it.
    const bool wieGesperrt = !isEnabled() || (m_locked && !highlighted);
    QPen pen(wieGesperrt ? palette().color(QPalette::Disabled, QPalette::WindowText) : m_borderColor);
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = width / 2.0;
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

} // namespace tarvik::ui
