#pragma once

#include <QString>
#include <QStringList>
#include <exception>

class QLabel;
class QWidget;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class WorkingWindow;
}

namespace tarvik::shell::tools {

// Writes a failure of a tool window into the log book and shows the detailed error box.
void Fehler(
    ui::WorkingWindow& window, db::Database& db, const QString& funktion, const QString& eintrag, const std::exception& e);

// Readies a tool window for showing as every tool opens: hidden, its title, placed and translated;
// a failure writes the log-book row "Aufruf" with `eintrag` ("Fehler beim Öffnen der Websuche") and
// the detailed box, and the window is shown all the same.
void Vorbereiten(ui::WorkingWindow& window, db::Database& db, const QString& eintrag);

// A label with the system's control name and its design text.
QLabel* Beschriftung(QWidget* parent, const QString& name, int index, const QString& text);

// Runs the window's function-box entry "1" (window documentation, message 10 or 9) or "2"
// (caption capture); false for any other id.
// The ids of the standard entries above: the tools, on which a function box does not open.
QStringList StandardWerkzeuge();
bool StandardFunktion(ui::WorkingWindow& window, db::Database& db, const QString& id);

} // namespace tarvik::shell::tools
