#pragma once

#include "db/DbError.h"

#include <QString>
#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace tarvik::db {

// The SQLite connection driven through its own C interface (Database reads and binds through it:
// the Qt driver's rows cost more than the query).

// The driver's own connection handle; throws DbError(ConnectionFailed) when it gives none.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// Registers the connection's own functions (kLowerFunction, which folded() uses).
void registerSqliteFunctions(sqlite3* db);
// The engine's error `code` with its text, as a DbError.
DbError sqliteError(sqlite3* db, int code, const QString& context);
// Prepares one statement; text after it other than blanks is refused, as the Qt driver does.
sqlite3_stmt* sqlitePrepare(sqlite3* db, const QString& sql, unsigned flags);
// Binds one value (already in the form Database::bindValue gives) as the Qt driver binds it.
int sqliteBind(sqlite3_stmt* st, int i, const QVariant& v);

} // namespace tarvik::db
