#pragma once

#include "db/Dialect.h"

#include <QString>

class QSqlDatabase;

namespace tarvik::db {

// Setting up the engine's connection (ConnectionSetup.cpp also holds openSqlConnection, which
// Database.h declares for the benchmarks' bare connections).

// A name quoted for the engine ("a""b"), for a name that comes from the code or the catalogue.
QString quotedIdentifier(const QString& s);
// PostgreSQL: how the server folds letters for folded(): by the fixed table when it has no ICU
// root collation for the database's encoding. Throws DbError when the catalogue cannot be read.
Dialect::Folding serverFolding(const QSqlDatabase& db);

} // namespace tarvik::db
