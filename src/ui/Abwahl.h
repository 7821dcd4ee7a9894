#pragma once

class QAbstractButton;

namespace tarvik::ui {

// Takes the choice from an option (or any check button): afterwards it shows unchecked, also
// when it is the chosen option of its array — where setChecked(false) leaves an exclusive
// option on, so that a window that has emptied what the option chose would still show it
// chosen. Its siblings stay as they are (none of them is on).
void abwaehlen(QAbstractButton& option);

} // namespace tarvik::ui
