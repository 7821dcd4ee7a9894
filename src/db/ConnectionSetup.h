#pragma once

#include "db/Dialect.h"

#include <QString>

class QSqlDatabase;

namespace tarvik::db {
class DbError;
}

namespace tarvik::db {

// Setting up the engine's connection (ConnectionSetup.cpp also holds openSqlConnection, which
// Database.h declares for the benchmarks' bare connections).

// A name quoted for the engine ("a""b"), for a name that comes from the code or the catalogue.
QString quotedIdentifier(const QString& s);
// A SQLite database file that cannot be opened or written, as DbError(ConnectionFailed): names
// the file and says what to do (the rights of the file and its folder, the path, a backup); the
// engine's or the system's own text follows as the reason. `sqliteCode`: SQLite's result code
// (basic or extended) or 0; `systemError`: an errno or 0.
DbError databaseFileFailure(const QString& path, int sqliteCode, int systemError, const QString& reason);
// PostgreSQL: how the server folds letters for folded(): by the fixed table when it has no ICU
// root collation for the database's encoding. Throws DbError when the catalogue cannot be read.
Dialect::Folding serverFolding(const QSqlDatabase& db);

} // namespace tarvik::db
