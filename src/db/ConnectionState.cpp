#include "db/ConnectionState.h"

#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Sessions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace tarvik::db {

void applyLimit(ConnectionState& l, sqlite3* sqlite, QSqlDatabase& db)
{
    const int wanted = l.depth > 0 ? l.procedure : l.command;
    if (wanted == l.applied)
        return;
    if (sqlite) {
        sqlite3_busy_timeout(sqlite,
            wanted > 0 ? int(std::min<qint64>(qint64(wanted) * 1000, std::numeric_limits<int>::max()))
                       : std::numeric_limits<int>::max());
        l.applied = wanted;
        return;
    }
    // Not through the statement cache: SET is not prepared. When it fails (a transaction that
    // failed already, a lost connection), the statement after it says why.
    QSqlQuery q(db);
    l.applied
        = q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(wanted) * 1000)) ? wanted : ConnectionState::kUnknown;
}

// A statement failed: on PostgreSQL a broken connection is noted.
void noteFailure(ConnectionState& l, Engine engine, const DbError& error)
{
    if (engine == Engine::PostgreSQL && error.category() == ErrorCategory::ConnectionFailed)
        l.lost = true;
}

void reopenIfLost(const Database* self, ConnectionState& l, bool unitOpen, QSqlDatabase& db, const QString& name,
    const ConnectionInfo& info, const std::function<void()>& dropStatements)
{
    if (!l.lost || unitOpen)
        return;
    dropStatements();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    db = openSqlConnection(info, name, l.command);
    l.applied = l.command;
    l.lost = false;
    // The session locks went with the session the server ended: taken again on the new one.
    sessionsReopened(*self, [&db](qint32 first, qint32 second) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"));
        q.addBindValue(first);
        q.addBindValue(second);
        return q.exec() && q.next() && q.value(0).toBool();
    });
}

void emptyFromCatalogue(ConnectionState& limits, const QSqlDatabase& connection, Engine engine)
{
    QSqlQuery q(connection);
    if (!q.exec(QStringLiteral("SELECT 1"))) {
        const DbError error
            = DbError::fromSql(q.lastError(), QStringLiteral("Reading the catalogue"), engine == Engine::PostgreSQL);
        noteFailure(limits, engine, error);
        throw error;
    }
}

int commandTimeout(const Database& db)
{
    return db.m_limits->command;
}

int procedureTimeout(const Database& db)
{
    return db.m_limits->procedure;
}

void setProcedureTimeout(Database& db, int seconds)
{
    db.m_limits->procedure = seconds;
}

ProcedureCommand::ProcedureCommand(Database& db)
    : m_db(db)
{
    ++m_db.m_limits->depth;
}

ProcedureCommand::~ProcedureCommand()
{
    // The plain statements' limit is given back before the next statement.
    --m_db.m_limits->depth;
}

} // namespace tarvik::db
