/*
 * Turns one edit line into an entry box for plain text, amounts, dates, whole numbers, files and
 * folders, or swaps in a multi-line editor. `m_format` decides which characters may be typed,
 * which buttons appear and how the text is read. The text itself is the only store of the value:
 * calendar, choosers and spin buttons all write through `setText`, and `date` and `decimal` parse
 * it afresh. `m_plain` is non-null just while the box is multi-line, and the overrides use it to
 * choose between that editor and the base's line.
 */
#include "ui/TextBox.h"

#include "ui/Dialogs.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tarvik::ui {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Two-digit years: 00 to 29 are this century's, 30 to 99 the last one's.
int fullYear(int year, qsizetype digits)
{
    // The number of typed digits decides, not the value: "24" becomes 2024 and "30" becomes 1930,
    // while "0024" stays the year 24.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

QToolButton* makeButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // A click must leave the focus in the editor; a button that took it would make every press
    // count as leaving the text.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

} // namespace

TextBox::TextBox(QWidget* parent)
    : TextBase(parent)
{
}

QString TextBox::text() const
{
    return m_plain ? m_plain->toPlainText() : TextBase::text();
}

void TextBox::setText(const QString& text)
{
    if (m_plain) {
        // Setting the same text again would still put the cursor back to the start, drop the undo
        // history and report a change.
        if (m_plain->toPlainText() != text)
            m_plain->setPlainText(text);
    } else {
        TextBase::setText(text);
    }
}

void TextBox::setFormat(TextFormat format)
{
    // Only plain boxes are multi-line, so the editor goes first and its text moves to the line.
    // `setMultiLine` calls back here only with Plain, which skips this branch, so the two cannot
    // loop.
    if (format != TextFormat::Plain && m_plain)
        setMultiLine(false);
    m_format = format;
    // Each call resets the tooltip, so a tip of the window's own has to be set after the format.
    switch (format) {
    case TextFormat::Date:
        m_buttonToolTip = QStringLiteral("Kalender öffnen");
        break;
    case TextFormat::File:
        m_buttonToolTip = QStringLiteral("Datei auswählen");
        break;
    case TextFormat::Folder:
        m_buttonToolTip = QStringLiteral("Ordner auswählen");
        break;
    default:
        m_buttonToolTip.clear();
        break;
    }
    // Both calls read `m_format`, and the buttons also take `m_buttonToolTip`, so they come after
    // the two are set.
    applyValidator();
    rebuildButtons();
}

// Limits the characters only; whether an entry makes sense is decided by the parsers. "1,2,3" can
// thus be typed into an amount box although `parseDecimal` refuses it.
void TextBox::applyValidator()
{
    QString pattern;
    switch (m_format) {
    case TextFormat::Currency:
        pattern = QStringLiteral("-?[0-9.,]*");
        break;
    case TextFormat::Date:
        pattern = QStringLiteral("[0-9./-]*");
        break;
    case TextFormat::WholeNumber:
        // The minus sign is accepted just for a negative minimum, which is why `setRange` has to
        // call this again.
        pattern = m_minimum < 0 ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
        break;
    default:
        break;
    }
    // The line does not own its validator, it is merely the parent. Without the delete, each
    // format or range change would leave another one behind until the line is destroyed.
    delete m_line->validator();
    m_line->setValidator(pattern.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(pattern), m_line));
}

void TextBox::rebuildButtons()
{
    // Deleting the container deletes the buttons in it, so `m_button` would dangle if it were not
    // reset as well.
    delete m_buttons;
    m_buttons = nullptr;
    m_button = nullptr;

    const bool spin = m_format == TextFormat::WholeNumber;
    const bool single = m_format == TextFormat::Date || m_format == TextFormat::File || m_format == TextFormat::Folder
        || (m_format == TextFormat::Plain && m_actionButton);
    if (!spin && !single)
        return;

    m_buttons = new QWidget(this);
    if (spin) {
        auto* column = new QVBoxLayout(m_buttons);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Up comes first because the column fills from the top. The lambda copies `step`, as the
        // loop variable is gone by the time of a click.
        for (int step : { 1, -1 }) {
            QToolButton* arrow = makeButton(m_buttons);
            arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
            arrow->setAutoRepeat(true);
            arrow->setFixedSize(16, 10);
            arrow->setObjectName(step > 0 ? QStringLiteral("qt_spin_up") : QStringLiteral("qt_spin_down"));
            connect(arrow, &QToolButton::clicked, this, [this, step] { stepBy(step); });
            column->addWidget(arrow);
        }
    } else {
        auto* row = new QHBoxLayout(m_buttons);
        row->setContentsMargins(0, 0, 0, 0);
        m_button = makeButton(m_buttons);
        m_button->setText(m_format == TextFormat::Plain ? m_actionCaption : QStringLiteral("..."));
        m_button->setToolTip(m_buttonToolTip);
        connect(m_button, &QToolButton::clicked, this, &TextBox::pressButton);
        row->addWidget(m_button);
        // Without the dialogs service there is nothing to ask; `setDialogs` enables the button
        // once a service arrives.
        if ((m_format == TextFormat::File || m_format == TextFormat::Folder) && !m_dialogs)
            m_button->setEnabled(false);
    }
    boxLayout()->addWidget(m_buttons);
    m_buttons->show();
}

// The wish is remembered in any format but shown only in a plain one: `setFormat(Plain)` rebuilds
// the buttons and brings it back.
void TextBox::setActionButton(bool shown, const QString& caption)
{
    m_actionButton = shown;
    m_actionCaption = caption;
    if (m_format == TextFormat::Plain)
        rebuildButtons();
}

QString TextBox::buttonToolTip() const
{
    return m_buttonToolTip;
}

void TextBox::setButtonToolTip(const QString& tip)
{
    m_buttonToolTip = tip;
    if (m_button)
        m_button->setToolTip(tip);
}

// The pointer is kept, not owned: the service has to outlive the box or be taken away with null,
// which also disables the chooser button.
void TextBox::setDialogs(Dialogs* dialogs)
{
    m_dialogs = dialogs;
    if (m_button && (m_format == TextFormat::File || m_format == TextFormat::Folder))
        m_button->setEnabled(dialogs != nullptr);
}

// A locked box skips the format's action but still emits `buttonClicked`; a disabled one does
// neither. The signal also follows a cancelled chooser, and for a date it comes when the calendar
// has opened, before a day is picked.
void TextBox::pressButton()
{
    if (!isEnabled())
        return;
    switch (m_format) {
    case TextFormat::Date:
        if (!isLocked())
            openCalendar();
        break;
    case TextFormat::File:
        if (!isLocked())
            chooseFile();
        break;
    case TextFormat::Folder:
        if (!isLocked())
            chooseFolder();
        break;
    default:
        break;
    }
    Q_EMIT buttonClicked();
}

void TextBox::chooseFile()
{
    if (!m_dialogs)
        return;
    const QString current = text().trimmed();
    // The chooser starts in the folder of the present file, "/a/b.txt" giving "/a"; an empty box
    // passes no folder.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = m_dialogs->openFileName(m_chooserCaption, folder, m_chooserFilter);
    if (!chosen.isEmpty())
        setText(chosen);
}

void TextBox::chooseFolder()
{
    if (!m_dialogs)
        return;
    const QString chosen = m_dialogs->folderName(m_chooserCaption, text().trimmed());
    // An empty answer means nothing was chosen and leaves the entry as it was.
    if (!chosen.isEmpty())
        setText(chosen);
}

void TextBox::openCalendar()
{
    // Built on first use and kept, only hidden after a choice, so the connections are made once.
    if (!m_calendarPopup) {
        m_calendarPopup = new QFrame(this, Qt::Popup);
        m_calendarPopup->setFrameShape(QFrame::Box);
        // A popup is a window of its own and would not otherwise take over the font and palette of
        // the box.
        m_calendarPopup->setAttribute(Qt::WA_WindowPropagation);
        auto* layout = new QVBoxLayout(m_calendarPopup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_calendarPopup);
        m_calendar->setGridVisible(true);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        layout->addWidget(m_calendar);
        auto choose = [this](QDate day) {
            setDate(day);
            m_calendarPopup->hide();
        };
        // A mouse click arrives as `clicked`, the Enter key as `activated`; both have to lead to
        // the same choice.
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    const QDate current = date();
    // An empty or unreadable entry opens the calendar on today, without changing the text.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_calendarPopup->adjustSize();
    // A window is placed in screen coordinates, hence the mapping of the box's lower left corner.
    m_calendarPopup->move(mapToGlobal(QPoint(0, height())));
    m_calendarPopup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

QCalendarWidget* TextBox::calendar() const
{
    // The calendar object outlives its popup's closing, so visibility has to be asked, not just
    // the pointer.
    return m_calendarPopup && m_calendarPopup->isVisible() ? m_calendar : nullptr;
}

void TextBox::setMultiLine(bool multiLine)
{
    if (multiLine == isMultiLine())
        return;
    // Read before the switch, because `text()` follows `m_plain` and would ask the other editor
    // afterwards.
    const QString current = text();
    if (multiLine) {
        if (m_format != TextFormat::Plain)
            setFormat(TextFormat::Plain);
        m_plain = new QPlainTextEdit(this);
        m_plain->setFrameShape(QFrame::NoFrame);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_plain->setTabChangesFocus(true);
        m_plain->setReadOnly(isLocked());
        m_plain->setFont(m_line->font());
        // Position 0 keeps the editor in front of an action button that is already in the layout.
        boxLayout()->insertWidget(0, m_plain, 1);
        m_plain->show();
        attachEditor(m_plain);
        // The text goes in before the connection below, so that connection does not report the
        // switch as a change.
        m_plain->setPlainText(current);
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            trimToMaxLength();
            Q_EMIT textChanged(m_plain->toPlainText());
        });
        // Asked before hiding, since a hidden widget loses the focus.
        const bool hadFocus = m_line->hasFocus();
        setFocusProxy(m_plain);
        m_line->hide();
        if (hadFocus)
            m_plain->setFocus(Qt::OtherFocusReason);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The new document knows nothing of the stored alignment, so it is applied once more.
        setAlignment(alignment());
    } else {
        QPlainTextEdit* plain = m_plain;
        const bool hadFocus = plain->hasFocus();
        m_plain = nullptr;
        setFocusProxy(m_line);
        m_line->show();
        if (hadFocus)
            m_line->setFocus(Qt::OtherFocusReason);
        // The switch may be called from a `textChanged` handler, with the editor's own signal
        // still running; an immediate delete would destroy it in mid-call.
        plain->deleteLater();
        plain->hide();
        plain->removeEventFilter(this);
        m_line->setText(current);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void TextBox::setVisibleLines(int lines)
{
    m_visibleLines = qMax(0, lines);
    // Makes the layout ask `minimumSizeHint` again; 0 lines, also the result of a negative number,
    // means no demand on the height.
    updateGeometry();
}

QSize TextBox::minimumSizeHint() const
{
    QSize size = TextBase::minimumSizeHint();
    if (!m_plain || m_visibleLines <= 0)
        return size;
    // the lines in the editor's font (the editor gives each line the font's line spacing rounded
    // up to whole pixels), the document's margin above and below them, the pixel the editor keeps
    // free below its last line, the editor's own frame and the margins the box keeps around it
    const QMargins rand = contentsMargins() + layout()->contentsMargins();
    const int zeile = int(std::ceil(QFontMetricsF(m_plain->font()).lineSpacing()));
    // Four lines with a spacing of 15.2 count 16 pixels each: with a document margin of 4 that is
    // 64 + 8 + 1 = 73, plus frame and `rand`.
    const int hoehe = m_visibleLines * zeile + int(std::ceil(2 * m_plain->document()->documentMargin())) + 1
        + 2 * m_plain->frameWidth() + rand.top() + rand.bottom();
    size.setHeight(qMax(size.height(), hoehe));
    return size;
}

void TextBox::changeEvent(QEvent* event)
{
    TextBase::changeEvent(event);
    // The height is computed from the font, and layouts keep the old hint until told otherwise.
    if (event->type() == QEvent::FontChange && m_visibleLines > 0)
        updateGeometry();
}

// The plain editor has no length limit of its own, so surplus text is cut after the fact, at the
// end, wherever it was typed: with a limit of 5, "abcdefg" becomes "abcde".
void TextBox::trimToMaxLength()
{
    if (!m_plain || maxLength() <= 0)
        return;
    const QString current = m_plain->toPlainText();
    if (current.size() <= maxLength())
        return;
    // Unblocked, `setPlainText` would run the `textChanged` handler again from within itself. The
    // callers emit the one signal for the shortened text.
    const QSignalBlocker block(m_plain);
    m_plain->setPlainText(current.left(maxLength()));
    m_plain->moveCursor(QTextCursor::End);
}

void TextBox::setMaxLength(int length)
{
    TextBase::setMaxLength(length);
    if (m_plain && maxLength() > 0 && m_plain->toPlainText().size() > maxLength()) {
        trimToMaxLength();
        Q_EMIT textChanged(m_plain->toPlainText());
    }
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    TextBase::setAlignment(alignment);
    if (m_plain) {
        QTextOption option = m_plain->document()->defaultTextOption();
        // A text option uses the horizontal part only; the vertical flags stay in the base's
        // value.
        option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
        m_plain->document()->setDefaultTextOption(option);
    }
}

int TextBox::selectionStart() const
{
    if (!m_plain)
        return TextBase::selectionStart();
    return m_plain->textCursor().selectionStart();
}

int TextBox::selectionLength() const
{
    if (!m_plain)
        return TextBase::selectionLength();
    const QTextCursor cursor = m_plain->textCursor();
    // Start and end are ordered by position, so the length is not negative even for a selection
    // dragged backwards.
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextBox::setSelection(int start, int length)
{
    if (!m_plain) {
        TextBase::setSelection(start, length);
        return;
    }
    const int size = int(m_plain->toPlainText().size());
    start = qBound(0, start, size);
    // Cut to what is left of the text: in 10 characters, start 8 and length 5 select 2.
    length = qBound(0, length, size - start);
    QTextCursor cursor = m_plain->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    m_plain->setTextCursor(cursor);
}

void TextBox::selectAll()
{
    if (m_plain)
        m_plain->selectAll();
    else
        TextBase::selectAll();
}

void TextBox::applyLocked(bool locked)
{
    TextBase::applyLocked(locked);
    if (m_plain)
        m_plain->setReadOnly(locked);
}

void TextBox::setDate(const QDate& date)
{
    setText(formatDate(date));
}

// Day, month, year is tried first, so "1-2-24" is 1 February 2024; "010224" reads the same without
// separators. Year first needs four digits, as in "2024-02-01". An impossible day such as
// "31.02.2024" matches a pattern but yields an invalid date, just like unreadable text.
QDate TextBox::parseDate(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    for (const QRegularExpression* re : { &dotted, &digits }) {
        const QRegularExpressionMatch m = re->match(text);
        if (m.hasMatch())
            return QDate(fullYear(m.captured(3).toInt(), m.captured(3).size()), m.captured(2).toInt(), m.captured(1).toInt());
    }
    const QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString TextBox::formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

void TextBox::setNumber(const Decimal& value)
{
    // A whole-number box rounds to no places, 12.5 giving "13". The range is not applied here,
    // only on stepping or tidying.
    setText(formatNumber(value, m_format == TextFormat::WholeNumber ? 0 : m_decimals));
}

std::optional<Decimal> TextBox::parseDecimal(const QString& text)
{
    return Decimal::parse(text);
}

QString TextBox::formatNumber(const Decimal& value, int decimals)
{
    return value.toString(Notation::German, decimals, Rounding::HalfAwayFromZero);
}

void TextBox::setRange(int minimum, int maximum)
{
    // Swapped limits are put in order, because `std::clamp` requires the lower one first. A number
    // already in the box stays until the next step or tidying.
    m_minimum = qMin(minimum, maximum);
    m_maximum = qMax(minimum, maximum);
    if (m_format == TextFormat::WholeNumber)
        applyValidator();
}

void TextBox::stepBy(int steps)
{
    if (!isEnabled())
        return;
    // An empty or unreadable box starts at the minimum.
    bool ok = false;
    const qint64 current = text().trimmed().toLongLong(&ok);
    // Counted in 64 bits, as one step above the default maximum 2147483647 would overflow an int.
    // With a range of 0 to 10, "10" stays 10 on a step up, and an empty box becomes 0, not 1.
    const qint64 next = std::clamp<qint64>(ok ? current + steps : qint64(m_minimum), m_minimum, m_maximum);
    setText(QString::number(next));
    selectAll();
}

bool TextBox::handleKey(QKeyEvent* event)
{
    // Neither this branch nor `stepBy` asks for the lock, whereas the calendar keys below do.
    if (m_format == TextFormat::WholeNumber && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Up) {
            stepBy(1);
            return true;
        }
        if (event->key() == Qt::Key_Down) {
            stepBy(-1);
            return true;
        }
    }
    if (m_format == TextFormat::Date && !isLocked()
        && ((event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) || event->key() == Qt::Key_F4)) {
        openCalendar();
        return true;
    }
    return false;
}

// Rewrites an entry only if it can be read: "010224" becomes "01.02.2024", and "007" becomes "7".
// Empty text stays empty and does not turn into the minimum.
void TextBox::commitEditing()
{
    const QString current = text();
    if (current.trimmed().isEmpty())
        return;
    QString tidy = current;
    switch (m_format) {
    case TextFormat::Date: {
        const QDate d = parseDate(current);
        if (d.isValid())
            tidy = formatDate(d);
        break;
    }
    case TextFormat::Currency:
        if (const auto n = parseDecimal(current))
            tidy = formatNumber(*n, m_decimals);
        break;
    case TextFormat::WholeNumber: {
        bool ok = false;
        const qint64 n = current.trimmed().toLongLong(&ok);
        // Digits too many for 64 bits leave `ok` false, so such an entry stays as typed and is not
        // clamped.
        if (ok)
            tidy = QString::number(std::clamp<qint64>(n, m_minimum, m_maximum));
        break;
    }
    default:
        break;
    }
    // An already tidy entry is not set again, so it causes no change signal.
    if (tidy != current)
        setText(tidy);
}

} // namespace tarvik::ui
