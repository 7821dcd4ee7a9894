/*
 * Checks by a single query whether a report has stored sections.
 */
#include "printing/settings/modReportEinstellungen.h"

#include "db/Database.h"

namespace tarvik::printing::modReportEinstellungen {

bool HatLayout(db::Database& db, const QString& report)
{
    // Only existence counts, so one row is enough.
    return !db.query(QStringLiteral("SELECT 1 FROM ReportSektionen WHERE ReportName = ? LIMIT 1"), { report }).isEmpty();
}

} // namespace tarvik::printing::modReportEinstellungen
