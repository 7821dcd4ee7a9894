#pragma once

#include <QString>
#include <QVariant>

namespace tarvik::printing::engine {

// Display formats of report fields, written in German notation as the designs store them:
//   numbers  "#.##0,00" (point groups thousands, comma before the decimals), "0,00%", "0%"
//            (the value times 100 with a percent sign), "0", literal text in double quotes,
//            up to three sections "positive;negative;zero";
//   dates    "dd.MM.yyyy", "d.M.yy", "dddd, d. MMMM yyyy", "hh:mm:ss" ("mm" after an hour is minutes,
//            elsewhere the month, as in "dd.mm.yyyy").
// Numbers are rounded half away from zero on their decimal value (1,005 gives 1,01).
// A value that the format does not fit (a text in a number format) prints as it is; Null prints
// as an empty text. Without a format, numbers print with a decimal comma and dates as dd.MM.yyyy
// (with the time when it is not midnight).
QString formatValue(const QVariant& value, const QString& format);

// Whether a format is a date format (has day, month, year, hour, minute or second letters and no
// digit placeholders).
bool isDateFormat(const QString& format);

} // namespace tarvik::printing::engine
