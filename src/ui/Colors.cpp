/*
 * Converts colours to and from their number and reads the system colours from the palette at each
 * call, so a changed palette takes effect.
 */
#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>

namespace tarvik::ui {

QColor colorFromNumber(qint64 number)
{
    // Red is the lowest byte: 10222335 is 0x9BFAFF, giving red 255, green 250, blue 155. Higher
    // bits are ignored.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 colorNumber(const QColor& color)
{
    return qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue());
}

QColor windowBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor menuBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
}

QColor buttonText()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

} // namespace tarvik::ui
