#pragma once

#include <QList>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// Mandatory fields and the lock and clear helpers that work on a list of controls
// (modPflichtfelder). A control that lacks the property in question is skipped: text is read
// from text boxes and lookup combos, the value of check boxes; other controls have no text.
namespace modPflichtfelder {

// Checks the controls in order: an empty one turns mandatory yellow (red 255, green 250, blue
// 155) with button-text fore colour, a filled one gets the window background. When any was
// empty the first empty one comes to the front (the tab that holds it) and takes the focus, and
// message 11 is shown once (critical box).
// True when at least one control was empty.
bool PflichtfelderPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QList<QWidget*>& controls);

// Marks the controls mandatory yellow (`markieren` true) or gives them the window background
// again; the fore colour is the button text in both cases.
void PflichtfelderMarkieren(bool markieren, const QList<QWidget*>& controls);

// Locks (`sperren` true: disabled, button face) or unlocks the controls (enabled, window
// background, or button face for a read-only box).
void FelderSperren(bool sperren, const QList<QWidget*>& controls);

// Empties text boxes and lookup combos (text and chosen row) and unticks check boxes; other
// controls stay as they are.
void FelderLeeren(const QList<QWidget*>& controls);

} // namespace modPflichtfelder
} // namespace tarvik::services
