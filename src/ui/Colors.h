#pragma once

#include <QColor>

namespace tarvik::ui {

// Colours of the system are written as one number, red + 256 × green + 65536 × blue
// (255 is red, 10222335 the mandatory-field yellow). These convert between that number and
// QColor; the system colours below come from the application's palette.
QColor colorFromNumber(qint64 number);
qint64 colorNumber(const QColor& color);

// Empty mandatory fields: red 255, green 250, blue 155.
inline QColor mandatoryYellow()
{
    return QColor(255, 250, 155);
}
// Stripes of the lists and the back colour of combo captions: red, green and blue 224.
inline QColor lightGrey()
{
    return QColor(224, 224, 224);
}
// Border of a text box that has the focus (255) and of one that has not (0).
inline QColor focusBorderRed()
{
    return QColor(255, 0, 0);
}
inline QColor borderBlack()
{
    return QColor(0, 0, 0);
}

QColor windowBackground(); // back colour of an editable field
QColor buttonFace(); // back colour of a locked field
QColor menuBackground(); // back colour of a read-only field after clearing
QColor buttonText(); // fore colour of marked and checked fields

} // namespace tarvik::ui
