#pragma once

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tarvik::ui {

// The system's check box: value 0 (clear) or 1 (ticked). `clicked` (from QAbstractButton)
// and `clickedIndex` come only from the person's click, not from `setValue`.
class CheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

Q_SIGNALS:
    // The click with the box's index in its control array (-1 for a single box).
    void clickedIndex(int index);
};

// An option button. Options of one array exclude each other within their container (a frame
// or the window), as the system's did; `clickedIndex` reports the chosen option's index.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

Q_SIGNALS:
    void clickedIndex(int index);
};

// The system's command button. `clickedIndex` carries the index in a control array (the
// navigation buttons cmdNav(0) to cmdNav(3) share one handler that way).
//
// `setLook` gives the buttons the program's look: a border colour, a border colour while the
// button has the focus, a gradient from top to bottom and an underlined caption under the mouse.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

    void setLook(const QColor& border, const QColor& focusBorder, const QColor& gradientFrom, const QColor& gradientTo);
    bool hasLook() const { return m_hasLook; }
    QColor borderColor() const { return m_border; }
    QColor focusBorderColor() const { return m_focusBorder; }

Q_SIGNALS:
    void clickedIndex(int index);

private:
    bool m_hasLook = false;
    QColor m_border;
    QColor m_focusBorder;
};

// A captioned container (the system's frame).
class Frame : public QGroupBox {
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

} // namespace tarvik::ui
