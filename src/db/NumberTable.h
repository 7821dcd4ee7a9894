#pragma once

#include "db/Dialect.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tarvik::db {

// A list of whole numbers bound as one value (numberList) read as a table of two columns: `id`,
// the number, and `nr`, its place in the list from 1, under the name `alias`. One statement so
// writes a row per number of a set (INSERT ... SELECT over it) instead of one statement per
// row: PostgreSQL unnests an array, SQLite reads a JSON array.
QString numberTable(const Dialect& dialect, const QString& alias);
QVariant numberList(const Dialect& dialect, const QList<qint64>& numbers);

} // namespace tarvik::db
