#pragma once

#include <QString>
#include <exception>

class QObject;

namespace tarvik {
class Session;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services::modEreignisfehler {

// The last net under every event handler (ui::Application): a failure that reached the event
// delivery is reported as the system reports a failed step of the window it happened in, with
// that window's session and dialogs: the log-book row, then message 55 for a lost connection or
// the detailed error box for any other failure. The row names the control and the window
// ("cmdHinzufuegen aus: frmAuftrag"). A failure outside any working window (the main window, the
// log-in) is reported with `session` and `dialogs` given here; the program goes on either way.
// Null for either leaves such a failure to the logging category "tarvik.events".
void Einrichten(Session* session, ui::Dialogs* dialogs);

// Reports one failure as above (what Einrichten installs).
void Melden(Session* session, ui::Dialogs* dialogs, QObject* receiver, const std::exception* error);

// The log-book function of a failure met at `receiver`: the first named object from it up to
// its working window, " aus: " and the window's name.
QString Funktion(QObject* receiver);

} // namespace tarvik::services::modEreignisfehler
