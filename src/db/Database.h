#pragma once

#include "db/ConnectionInfo.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;
struct sqlite3;

namespace tarvik::db {

class UnitOfWork;

// One open connection. The session keeps one shared connection; second connections are
// opened from the same connection text with openSecond(). A connection belongs to the thread
// that opened it.
//
// Reads go through query() and call(); every write goes through a UnitOfWork, which owns the
// transaction: an INSERT, UPDATE or DELETE (also behind WITH) run on a connection without an
// active unit is refused with DbError(Other) before it reaches the engine, whichever of
// query(), scalar(), run() or execDirect() carries it. SQL values are always bound parameters ("?"); table and column names come
// only from the code (tableName() and columnName() refuse names the schema does not have).
// The time limits of a connection's statements and whether the server ended its session
// (ConnectionState.h).
struct ConnectionState;

class Database {
public:
    // Opens a connection. `procedures` may be null for a connection that calls none.
    // `commandTimeoutSeconds` limits every statement (0: no limit).
    static std::shared_ptr<Database> open(
        const ConnectionInfo& info, const ProcedureRegistry* procedures = nullptr, int commandTimeoutSeconds = 10);
    // Same from a connection text ("FILE NAME=...udl;" or the text itself).
    static std::shared_ptr<Database> open(
        const QString& connectionText, const ProcedureRegistry* procedures = nullptr, int commandTimeoutSeconds = 10);
    std::shared_ptr<Database> openSecond() const;

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_info.engine; }
    const Dialect& dialect() const { return m_dialect; }
    const ConnectionInfo& info() const { return m_info; }
    const ProcedureRegistry* procedures() const { return m_procedures; }
    void setProcedures(const ProcedureRegistry* procedures) { m_procedures = procedures; }

    RowSet query(const QString& sql, const QVariantList& params = {});
    // A single value (first column of the first row), Null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Calls a registered procedure by name with named parameters.
    RowSet call(const QString& procedure, const Params& params = {});
    // The rows of a query, or of a procedure that is one query, handed to `visit` one by one as
    // the engine reads them, without a row set (SQLite reads each in place; PostgreSQL and
    // other procedures read the rows first). `visit` must not use this connection: a statement
    // run meanwhile is refused with DbError.
    using RowVisitor = std::function<void(const ResultRow&)>;
    void queryEach(const QString& sql, const QVariantList& params, const RowVisitor& visit);
    void callEach(const QString& procedure, const Params& params, const RowVisitor& visit);

    // The schema as the engine has it. Names are returned as the catalogue spells them.
    QStringList tables();
    bool hasTable(const QString& name);
    // The catalogue's name of a table; throws DbError when the schema has no such table.
    QString tableName(const QString& name);
    QStringList columns(const QString& table);
    QStringList primaryKey(const QString& table);
    // The table's columns by name (for its rows read by position) and as a select list
    // ("c1, c2, …"), made once per connection like the columns.
    std::shared_ptr<const ColumnIndex> columnIndex(const QString& table);
    QString selectList(const QString& table);
    // The declared length of a text column (VARCHAR(n)), 0 for one without a limit; throws
    // DbError when the table or column does not exist.
    int columnLength(const QString& table, const QString& column);
    // The same for "Table.Column" (a procedure parameter's column), 0 without a dot.
    int columnLength(const QString& qualifiedColumn);
    void forgetSchema(); // after migrations

    UnitOfWork* activeUnit() const { return m_activeUnit; }

    // Lowest level: runs one statement with bound values, for UnitOfWork and the migration
    // runner; returns the number of rows it changed. On PostgreSQL a failed statement aborts
    // the transaction: the active unit can then only roll back, and its commit() says so.
    qint64 run(const QString& sql, const QVariantList& params);
    QVariant bindValue(const QVariant& v) const;
    // Runs a statement without preparing it: transaction control and schema statements, which
    // PostgreSQL does not prepare. Never for statements with values.
    void execDirect(const QString& sql);

    // Query statistics. SQLite gathers none by itself: after rows were added in bulk (a new
    // database, an upgrade, the demo client, a client company's set-up) ANALYZE reads them,
    // sampling at most kAnalysisLimit rows per index so that it stays quick on large tables, and
    // every connection runs PRAGMA optimize when it closes, which does the same for the tables
    // its queries used without statistics. PostgreSQL's autovacuum keeps its own;
    // `postgresToo` runs ANALYZE there as well (after the demo, whose rows are read at once).
    static constexpr int kAnalysisLimit = 1000;
    void analyze(bool postgresToo = false);

    // Sees every statement that run() executes, with its values as they are bound (after
    // bindValue); for the plan check and the benchmarks, which replay the same statements on
    // the bare engine. Empty: none.
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& values)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    friend class UnitOfWork;
    friend class ProcedureCommand;
    friend int commandTimeout(const Database& db);
    friend int procedureTimeout(const Database& db);
    friend void setProcedureTimeout(Database& db, int seconds);
    friend void setTableFolding(Database& db, bool table);
    Database(const ConnectionInfo& info, const ProcedureRegistry* procedures, int timeout);

    ConnectionInfo m_info;
    Dialect m_dialect;
    const ProcedureRegistry* m_procedures;
    int m_timeout;
    QString m_name;
    QSqlDatabase m_db;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
    // The time limits of its statements and whether the server ended its session
    // (ConnectionLimits.h).
    std::unique_ptr<ConnectionState> m_limits;
    struct CachedStatement;
    // SQLite is driven through its own C interface on the driver's connection: the Qt driver's
    // rows (a variant list per row, copied again into the row set) cost more than the query.
    sqlite3* m_sqlite = nullptr;
    // The cached statement of `sql`, prepared when new, with its values bound: on PostgreSQL
    // also executed, on SQLite ready for its first step.
    CachedStatement& execute(const QString& sql, const QVariantList& params);
    // A statement that failed: dropped from the cache, the unit marked, the error thrown.
    [[noreturn]] void failed(CachedStatement& st, const DbError& error);
    [[noreturn]] void failedSqlite(CachedStatement& st, int code);
    // After COMMIT or ROLLBACK: the statements that failed in the transaction are freed.
    void transactionEnded();
    // Before a statement or a catalogue read: a lost connection opened again when no unit of
    // work is open (ConnectionState.h).
    void reopenIfLost();
    // The statement with its result columns known (read after its first run).
    CachedStatement& described(CachedStatement& st);
    UnitOfWork* m_activeUnit = nullptr;
    StatementObserver m_observer;
    bool m_visiting = false; // queryEach hands rows over: the connection is busy
};

// Opens the connection and applies the connection settings (SQLite: WAL, foreign keys, busy
// time-out; PostgreSQL: statement time-out, search path). Throws DbError(ConnectionFailed).
QSqlDatabase openSqlConnection(const ConnectionInfo& info, const QString& connectionName, int timeoutSeconds);

} // namespace tarvik::db
