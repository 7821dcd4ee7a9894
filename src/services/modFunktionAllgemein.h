#pragma once

#include "services/modAPI.h"

#include <QList>
#include <QString>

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

// Function-box entries, change-reason text and the user manual (modFunktionAllgemein).
namespace modFunktionAllgemein {

// One entry of a function box: the id the window acts on ("1", "2", ...) and its text.
struct FunktionsboxEintrag {
    QString id;
    QString text;
    bool operator==(const FunktionsboxEintrag&) const = default;
};

// The entries of a window kind in their order, with the text in the session's language
// ("No data" when that text is empty). An empty list for a kind without entries: the box then
// stays as it was.
QList<FunktionsboxEintrag> FunktionsboxEintraege(const Session& session, db::Database& db, int art);

// The description of a change reason of the session's client company, "No Data" when there is
// no such reason.
QString AenderungsgrundText(const Session& session, db::Database& db, qint32 aenderungsgrundId);

// The user manual: "Benutzerhandbuch.pdf" in the folder "Hilfe" beside the executable
// (strProgrammPfad), opened with its program. A missing file is reported in a critical box, a
// file no program opens (no PDF viewer) with a box that names its path; false when the manual
// was not opened.
QString HilfeDatei(const Session& session);
bool HilfeAnzeigen(const Session& session, ui::Dialogs& dialogs, const modAPI::Oeffner& oeffner = modAPI::desktopOeffner());

} // namespace modFunktionAllgemein
} // namespace tarvik::services
