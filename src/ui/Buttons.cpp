#include "ui/Buttons.h"

#include "ui/Controls.h"

namespace tarvik::ui {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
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

CommandButton::CommandButton(QWidget* parent)
    : CommandButton(QString(), parent)
{
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT clickedIndex(controlIndex(this)); });
}

void CommandButton::setLook(const QColor& border, const QColor& focusBorder, const QColor& gradientFrom, const QColor& gradientTo)
{
    m_hasLook = true;
    m_border = border;
    m_focusBorder = focusBorder;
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
