#pragma once

#include "db/ConnectionInfo.h"

#include <QString>
#include <functional>

class QSqlDatabase;
struct sqlite3;

namespace tarvik::db {

class Database;
class DbError;

// The limits of a connection (ConnectionLimits.h) and whether it was lost.
struct ConnectionState {
    static constexpr int kUnknown = -1;
    int command = 0; // seconds, plain statements
    int procedure = 0; // seconds, the statements of a procedure command; 0: no limit
    int depth = 0; // ProcedureCommands alive
    // The limit the engine has now; kUnknown after a rollback on PostgreSQL, which takes back a
    // SET made in the transaction.
    int applied = kUnknown;
    // PostgreSQL: a statement failed because the connection broke (the server ended the session,
    // the network went). The next statement outside a unit of work opens it again; inside one
    // every statement fails, as the transaction went with the session.
    bool lost = false;
};

// Gives the engine the limit of the statements that run now (plain or procedure) when it has
// another.
void applyLimit(ConnectionState& l, sqlite3* sqlite, QSqlDatabase& db);
// A statement failed: on PostgreSQL a broken connection is noted.
void noteFailure(ConnectionState& l, Engine engine, const DbError& error);
// Before a statement: a lost connection opened again (under the same name) when no unit of work
// is open; `dropStatements` lets go of the statements prepared on the session that ended. Throws
// DbError(ConnectionFailed) when the server cannot be reached.
void reopenIfLost(const Database* self, ConnectionState& l, bool unitOpen, QSqlDatabase& db, const QString& name,
    const ConnectionInfo& info, const std::function<void()>& dropStatements);
// The catalogue is read through the driver, which reads nothing, without an error, from a
// connection the server ended. An empty answer is checked with a statement of its own (not through
// the statement cache, whose statement may be in the middle of being made), which fails as a lost
// connection when that was the reason, so that no empty list of columns is kept.
void emptyFromCatalogue(ConnectionState& limits, const QSqlDatabase& connection, Engine engine);

} // namespace tarvik::db
