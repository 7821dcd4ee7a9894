#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services::frame {

struct WindowSettings;

// A document window (one with a belegart) whose opening lost the connection: the log-book row,
// written on the connection the database layer opens again, message 55 with the error icon, and
// the window shown as far as it was prepared. False for another failure or another window, which
// the caller reports as before.
bool VerbindungVerlorenBeimOeffnen(QWidget& fenster, const Session& session, ui::Dialogs& dialogs, const WindowSettings& settings,
    const QString& funktion, const QString& eintrag, const std::exception& e);

} // namespace tarvik::services::frame
