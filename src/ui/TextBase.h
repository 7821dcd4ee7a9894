#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;

namespace tarvik::ui {

// Windows key code of a Qt key (F2 is 113, Enter 13, "A" 65), as the key events of the text
// boxes report it; 0 for keys without one.
int windowsKeyCode(int qtKey);
// Shift state of key events: 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftState(Qt::KeyboardModifiers modifiers);

// What the system's text box and its multi-column combo have in common: an edit line in a
// border of its own colour, back and fore colour, locked (read-only) state, a marking flag,
// the focus highlight, maximum length, alignment, selection, and the events click, change,
// key down/press/up and focus in/out.
//
// Focus highlight (on by default): gaining the focus selects the whole text and sets the border
// colour to red (255); losing it sets the border colour back to black (0). A window that wants
// none switches it off and may still set the border colour itself.
class TextBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(bool locked READ isLocked WRITE setLocked)
    Q_PROPERTY(bool marked READ isMarked WRITE setMarked)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    virtual QString text() const;
    virtual void setText(const QString& text);
    // Empties the box: text and, in a combo, the chosen row (the bound value).
    virtual void clearValue() { setText(QString()); }

    // Locked: the text cannot be typed over; the box takes the button-face colour while locked
    // and the window background when it is unlocked again.
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

    bool focusHighlight() const { return m_focusHighlight; }
    void setFocusHighlight(bool on) { m_focusHighlight = on; }

    // The marking flag: a marked box shows its text in bold.
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);

    // 0: no limit.
    int maxLength() const { return m_maxLength; }
    virtual void setMaxLength(int length);
    Qt::Alignment alignment() const { return m_alignment; }
    virtual void setAlignment(Qt::Alignment alignment);

    // Selection in characters from 0; without a selection the start is the cursor position.
    virtual int selectionStart() const;
    virtual int selectionLength() const;
    virtual void setSelection(int start, int length);
    virtual void selectAll();

    // The edit line (for tests and for placing the cursor).
    QLineEdit* lineEdit() const { return m_line; }

Q_SIGNALS:
    void clicked();
    void textChanged(const QString& text);
    void keyDown(int keyCode, int shift);
    void keyPress(int keyAscii);
    void keyUp(int keyCode, int shift);
    void focusIn();
    void focusOut();

protected:
    explicit TextBase(QWidget* parent);

    QHBoxLayout* boxLayout() const { return m_layout; }
    // Puts the colours on an editor and reports its events as the box's own.
    void attachEditor(QWidget* editor);
    virtual void applyLocked(bool locked);

    // Hooks for the formats and the combo. `handleKey` returns true when it consumed the key.
    virtual bool handleKey(QKeyEvent* event);
    virtual void commitEditing() { }
    virtual void editorClicked() { Q_EMIT clicked(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QLineEdit* m_line;

private:
    void applyColors(QWidget* editor) const;
    void onFocusIn(Qt::FocusReason reason);
    void onFocusOut();

    QHBoxLayout* m_layout;
    QList<QWidget*> m_editors;
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_borderColor;
    bool m_locked = false;
    bool m_marked = false;
    bool m_focusHighlight = true;
    int m_maxLength = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace tarvik::ui
