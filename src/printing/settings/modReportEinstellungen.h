#pragma once

#include <QString>

namespace tarvik::db {
class Database;
}

// The report settings window's database work.
namespace tarvik::printing::modReportEinstellungen {

// True when the report has a stored layout (sections in ReportSektionen): such a report still
// prints, so its settings row is kept.
bool HatLayout(db::Database& db, const QString& report);

} // namespace tarvik::printing::modReportEinstellungen
