#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace tarvik {
class Session;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// Services over the platform (modAPI): opening a file with its program, waiting while window
// events run, the printer list and the printer of the session.
//
// Files are opened through the desktop (QDesktopServices), never through a command line. The
// printer a person chooses is kept in the session (strDrucker); the system's default printer
// is never changed.
namespace modAPI {

// Opens a URL with the program the desktop associates with it; false when that failed.
using Oeffner = std::function<bool(const QUrl&)>;
Oeffner desktopOeffner();

// Opens a file with the program associated with its type. A missing file, or a file that no
// program opens, is reported in a critical box ("Die Datei konnte nicht geöffnet werden: " and
// the path); the result is false then.
bool DateiOeffnen(ui::Dialogs& dialogs, const QString& pfad, const Oeffner& oeffner = desktopOeffner());

// Lets window events run for the given number of seconds (measured on a monotonic clock).
void Warten(int sekunden);

// One entry of the printer list: a printer's name and whether it is the one in use.
struct DruckerEintrag {
    QString name;
    bool gewaehlt = false;
    bool operator==(const DruckerEintrag&) const = default;
};

// The installed printers in the system's order, and the system's default printer.
QStringList Druckernamen();
QString Standarddrucker();

// The printer list of the tool bar: every installed printer; the session's printer is marked,
// or the system's default printer while the session has chosen none (it then becomes the
// session's printer). Takes the names so that it does not depend on the machine's printers.
QList<DruckerEintrag> Druckerliste(Session& session, const QStringList& drucker, const QString& standard);

// Makes a printer the session's printer; false (and nothing changed) when no such printer is
// installed.
bool DruckerWaehlen(Session& session, const QString& name, const QStringList& drucker = Druckernamen());

} // namespace modAPI

// The person and computer (modUserComputerErmitteln).
namespace modUserComputerErmitteln {

// The name under which the person is logged on to the operating system.
QString UserErmitteln();
// The computer's name.
QString ComputerErmitteln();

} // namespace modUserComputerErmitteln
} // namespace tarvik::services
