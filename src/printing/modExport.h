#pragma once

#include "services/modAPI.h"

#include <QByteArray>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
class ListView;
} // namespace tarvik::ui

namespace tarvik::printing {

// Export of what a list window shows (modExport).
namespace modExport {

// The export folders of the start-up settings.
enum class Bereich { Verkauf, Einkauf, Lager };

// The export folder of an area (strPfadVerkauf, strPfadEinkauf, strPfadLager; backslashes read
// as separators, a relative folder taken from the program folder); empty when none is set.
QString Exportordner(const Session& session, Bereich bereich);

// The list as export text: the column headers as the first line, then one line per row in the
// list's current order, the cells separated by ";"; a cell that holds ";", a quote or a line
// break is put in quotes, with its quotes doubled. A text cell beginning with "=", "+", "-", "@",
// a tab or a carriage return gets an apostrophe in front (in quotes), so that a spreadsheet
// takes it as text and never as a formula; numbers such as "-5" or "-1.234,50" stay numbers. UTF-8 with a byte-order mark, so
// that spreadsheet programs read umlauts; every line ends with CR LF. Empty for a list without columns.
QByteArray Listentext(const ui::ListView& liste);

// Writes the list into a file of the area's export folder. The name (a windows builds it from
// its caption and filters, or passes a whole path) is reduced to a plain file name inside that
// folder, so no name leads elsewhere. The file is created or replaced completely or not at all.
// True when it was written. The list's last row is marked afterwards (also when the file could
// not be written), as after a walk over its rows.
//
// A file that cannot be written or replaced (write-protected, in use, or put in place failed):
// message 10 as a warning, false, and an existing file keeps its content. Anything else (no export folder, a folder that does not
// exist, a list without columns, a name that reduces to nothing): false without a message. `geschrieben` receives the path of the
// written file.
bool ListviewExportieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const ui::ListView& liste,
    Bereich bereich, const QString& name, QString* geschrieben = nullptr);

// What the list windows do with the export: export, and when that worked ask with message 1600
// whether to open the file and open it with its program on Yes. True when the file was written.
bool ListeExportieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const ui::ListView& liste, Bereich bereich,
    const QString& name, const services::modAPI::Oeffner& oeffner = services::modAPI::desktopOeffner());

} // namespace modExport
} // namespace tarvik::printing
