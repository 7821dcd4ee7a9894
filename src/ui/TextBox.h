#pragma once

#include "core/Decimal.h"
#include "ui/TextBase.h"

#include <QDate>
#include <optional>

class QCalendarWidget;
class QFrame;
class QPlainTextEdit;
class QToolButton;

namespace tarvik::ui {

class Dialogs;

// Formats of the text box: plain text; an amount (two decimals with the German decimal comma);
// a date ("dd.MM.yyyy", with a calendar button); a whole number (spin buttons, minimum and
// maximum); a file or a folder (a button that asks through the dialogs service).
enum class TextFormat { Plain, Currency, Date, WholeNumber, File, Folder };

// The system's text box. Plain boxes may be multi-line with a vertical scroll bar. Every
// format but plain brings its button; a plain box can carry a button of its own
// (`setActionButton`, for example to open the mail program for an e-mail field). Pressing any
// button emits `buttonClicked` after the format's own action.
//
// Leaving the box tidies a readable entry in the box's format: "1.2.24" becomes "01.02.2024",
// "12,5" becomes "12,50", a whole number above the maximum becomes the maximum. An entry that
// cannot be read stays as typed, so that the window's check can name it.
class TextBox : public TextBase {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;

    TextFormat format() const { return m_format; }
    void setFormat(TextFormat format);

    bool isMultiLine() const { return m_plain != nullptr; }
    void setMultiLine(bool multiLine);
    // A multi-line box at least this many lines high in the font it shows, so that a text of
    // that many lines (an address: name, street, an empty line, postcode and town) is read
    // whole, without scrolling. The height follows the font when the window's font changes.
    int visibleLines() const { return m_visibleLines; }
    void setVisibleLines(int lines);
    QSize minimumSizeHint() const override;

    void setMaxLength(int length) override;
    void setAlignment(Qt::Alignment alignment) override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    void selectAll() override;

    // Date boxes. `date` is invalid when the text is empty or not a date.
    QDate date() const { return parseDate(text()); }
    void setDate(const QDate& date);
    static QDate parseDate(const QString& text);
    static QString formatDate(const QDate& date);

    // Amounts and numbers: the text read as a number by Decimal::parse (German "1.234,5" or
    // plain "1234.5"); nothing when the text is empty, not a number or ambiguous ("1,2,3").
    std::optional<Decimal> decimal() const { return parseDecimal(text()); }
    void setNumber(const Decimal& value);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { m_decimals = qBound(0, decimals, 10); }
    // The one reading of a typed number: the number check on leaving a box and every save use it.
    static std::optional<Decimal> parseDecimal(const QString& text);
    // German text with exactly `decimals` places, rounded half away from zero ("1234,57").
    static QString formatNumber(const Decimal& value, int decimals);

    // Whole-number boxes: the range of the spin buttons and of the tidied entry. While the box
    // is locked the number can still be changed with the spin buttons, not by typing.
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum) { setRange(qMin(m_minimum, maximum), maximum); }
    void stepBy(int steps);

    // File and folder boxes ask through `dialogs`; the button is disabled without them.
    void setDialogs(Dialogs* dialogs);
    void setChooserCaption(const QString& caption) { m_chooserCaption = caption; }
    void setChooserFilter(const QString& filter) { m_chooserFilter = filter; }

    // A button inside a plain box, with its caption.
    void setActionButton(bool shown, const QString& caption = QStringLiteral("..."));

    // The format's button (calendar, chooser, action); null for plain boxes without one and
    // for whole-number boxes, whose buttons are the spin buttons.
    QToolButton* button() const { return m_button; }
    QString buttonToolTip() const;
    void setButtonToolTip(const QString& tip);
    // What pressing the button does (also for tests).
    void pressButton();

    // The calendar of a date box while it is open (null otherwise).
    QCalendarWidget* calendar() const;

Q_SIGNALS:
    void buttonClicked();

protected:
    void applyLocked(bool locked) override;
    void changeEvent(QEvent* event) override;
    bool handleKey(QKeyEvent* event) override;
    void commitEditing() override;

private:
    void rebuildButtons();
    void openCalendar();
    void chooseFile();
    void chooseFolder();
    void trimToMaxLength();
    void applyValidator();

    TextFormat m_format = TextFormat::Plain;
    QPlainTextEdit* m_plain = nullptr;
    QWidget* m_buttons = nullptr;
    QToolButton* m_button = nullptr;
    QString m_buttonToolTip;
    bool m_actionButton = false;
    QString m_actionCaption;
    QFrame* m_calendarPopup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    Dialogs* m_dialogs = nullptr;
    QString m_chooserCaption;
    QString m_chooserFilter;
    int m_decimals = 2;
    int m_visibleLines = 0;
    int m_minimum = 0;
    int m_maximum = 2147483647;
};

} // namespace tarvik::ui
