#pragma once

#include <QString>

class QWidget;

namespace tarvik::ui {

// Brings the field in front (every tab page that holds it, from the outermost tab control in)
// and puts the focus into it, so that a person sees the field a message is about.
void showField(QWidget* control);

// The caption a person reads beside a field: the label to its left in the same row of its grid
// (or the form layout's label), without the access key's "&" and a closing ":"; "" when it has
// none.
QString fieldCaption(const QWidget* control);

} // namespace tarvik::ui
