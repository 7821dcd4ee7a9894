#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class TableCursor;
class UnitOfWork;
} // namespace tarvik::db
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// Clearing a window's fields and deleting the current record (modDatenFelder).
namespace modDatenFelder {

// Every text box of the window: enabled, window background (menu background when the box is
// read-only), text emptied. Lookup combos, check boxes and other controls stay as they are.
void DatenfelderLeeren(QWidget& window);

// Deletes the cursor's current row after asking with message 17 (Yes/No, No the default).
// Confirms with message 2 and returns true. A refusal by the database because other rows still
// refer to the row shows message 28 and writes no log row; any other failure writes a log-book
// row with the detailed box and then shows message 5. On every failure nothing is deleted and
// the cursor keeps its rows; the result is false. Any answer but Yes returns false at once.
// `loeschen`, when given, deletes in the cursor's place (the row with the rows that go with it),
// inside the same unit of work.
bool DatensatzLoeschen(const Session& session, db::Database& db, ui::Dialogs& dialogs, db::TableCursor& cursor,
    const std::function<void(db::UnitOfWork&)>& loeschen = {});

// The log-book row's function and entry of LoeschfehlerMelden.
QString LoeschfehlerFunktion();
QString LoeschfehlerEintrag();

// How DatensatzLoeschen reports a failure other than a refusal by the database's rules: the
// log-book row ("DatensatzLoeschen aus Modul: modDatenFelder", "Fehler beim Löschen des
// Datensatzes") with the detailed box, then message 5; for a deletion the frame runs in its place.
void LoeschfehlerMelden(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 fehlernummer, const QString& beschreibung);

} // namespace modDatenFelder
} // namespace tarvik::services
