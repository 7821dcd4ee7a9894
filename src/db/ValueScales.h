#pragma once

#include "core/Decimal.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlDatabase;
struct sqlite3;

namespace tarvik::db {

class Database;

// A Decimal that goes into a NUMERIC(p,s) column, as the column keeps it: rounded to s places by
// the one rule every bound amount takes (kBindRounding: half away from zero, as PostgreSQL stores
// it; SQLite would keep every place). A number given as its C text ("100.005") goes in as the
// number it is, rounded the same way: SQLite would keep the text's every place as a double,
// PostgreSQL round it, so the engines would differ. Any other value, or a value that goes into no
// such column (scale -1), as it is.
// The rounded number is then checked: one beyond what the columns keep (largestAmount) is refused
// with message 130 (99,999,999,999.995 into two places is 100,000,000,000.00 and refused alike),
// whose overflow would otherwise end the statement with the number type's own text.
QVariant inScale(const QVariant& v, int scale);
inline constexpr Rounding kBindRounding = Rounding::HalfAwayFromZero;

// The scale of the NUMERIC column each value of a statement goes into or is compared with
// (BoundColumns; -1: none); empty when no value has one. `complete` is false when the catalogue
// could not be read. `prepared` is given the statement's text as the engine runs it: each sum
// that becomes a NUMERIC column's value in the column's scale (Dialect::sumInScale); empty when
// that is the text itself.
std::vector<int> writtenScales(Database& db, sqlite3* sqlite, const QSqlDatabase& connection,
    QHash<QString, QHash<QString, int>>& known, const QString& sql, bool& complete, QString* prepared = nullptr);

} // namespace tarvik::db
