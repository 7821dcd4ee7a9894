#pragma once

#include <QString>
#include <QStringList>

namespace tarvik::printing {

// The report commands: one procedure per printed document or list ("zrp_rpt_VK_Rechnung", ...),
// run through the report-command container (ReportCommands) under the command's name
// ("dbo_zrp_rpt_VK_Rechnung"). Each returns one row per detail line of its report, every row
// also carrying the document's head values (addresses, texts, terms, currency, language code,
// logo, filing key) and the report's print settings, so that the print code can read the
// single values from the first row.
struct ReportCommandInfo {
    QString command; // "dbo_zrp_rpt_VK_Rechnung"
    QString procedure; // "zrp_rpt_VK_Rechnung"
    QStringList reports; // the designs it feeds ("rptVKRechnung", "rptVKGutschrift")
};

// The twenty-three commands in the container's order. Printing lists only their names and designs:
// the procedures are written and registered by the subsystem whose tables they read
// (sales::registerReportCommands, purchasing::..., warehouse::...), with commands/Common.h.
const QList<ReportCommandInfo>& reportCommandList();

// The command of a report name ("rptVKGutschrift" -> "dbo_zrp_rpt_VK_Rechnung"), letter case
// ignored; empty when the report has none.
QString commandOfReport(const QString& reportName);

} // namespace tarvik::printing
