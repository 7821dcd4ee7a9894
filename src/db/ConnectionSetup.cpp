#include "db/ConnectionSetup.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqliteBinding.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace tarvik::db {

namespace {
void execOrThrow(QSqlDatabase& db, const QString& sql, bool postgres)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), postgres);
}
} // namespace

QString quotedIdentifier(const QString& s)
{
    QString r = s;
    r.replace(u'"', QLatin1String("\"\""));
    return QStringLiteral("\"") + r + QStringLiteral("\"");
}

QSqlDatabase openSqlConnection(const ConnectionInfo& info, const QString& connectionName, int timeoutSeconds)
{
    const bool sqlite = info.engine == Engine::SQLite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid())
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database driver for %1 is not installed.")
                .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")));
    if (sqlite) {
        if (!QFileInfo::exists(info.dataSource))
            throw DbError(
                ErrorCategory::ConnectionFailed, QStringLiteral("The database file %1 does not exist.").arg(info.dataSource));
        db.setDatabaseName(info.dataSource);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutSeconds > 0 ? timeoutSeconds * 1000 : 60000));
    } else {
        db.setHostName(info.host);
        db.setPort(info.port);
        db.setDatabaseName(info.database);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(timeoutSeconds > 0 ? timeoutSeconds : 10));
    }
    if (!db.open()) {
        const QSqlError err = db.lastError();
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The connection could not be opened: %1").arg(err.text()),
            err.nativeErrorCode());
    }
    if (sqlite) {
        execOrThrow(db, QStringLiteral("PRAGMA foreign_keys = ON"), !sqlite);
        execOrThrow(db, QStringLiteral("PRAGMA journal_mode = WAL"), !sqlite);
        execOrThrow(db, QStringLiteral("PRAGMA synchronous = NORMAL"), !sqlite);
        // The temporary tables and sorts of a statement (a report's ORDER BY over a join, a
        // DISTINCT) stay in memory: each had been a file of its own, created, written and
        // removed again, some two thousand a minute while the sales chain printed.
        execOrThrow(db, QStringLiteral("PRAGMA temp_store = MEMORY"), !sqlite);
        // The log is copied back into the file (and both synced) every 10,000 pages instead of
        // every 1,000: a document step writes some fifty pages, most of them the same few (the
        // number ranges, the order's rows, the tables' last leaves), which a checkpoint copies
        // once however often the log holds them.
        execOrThrow(db, QStringLiteral("PRAGMA wal_autocheckpoint = 10000"), !sqlite);
        registerSqliteFunctions(sqliteHandle(db));
    } else {
        // NUMERIC values arrive as their exact text, never through double (RowSet makes them
        // Decimal).
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        execOrThrow(db, QStringLiteral("SET statement_timeout = %1").arg(qint64(timeoutSeconds) * 1000), !sqlite);
        execOrThrow(db, QStringLiteral("SET client_min_messages = warning"), !sqlite);
        if (!info.schema.isEmpty()) {
            // A schema that is not there would leave PostgreSQL's path on public alone: every
            // table read and made there instead of where the connection names.
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?")))
                throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), true);
            q.addBindValue(info.schema);
            if (!q.exec())
                throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), true);
            if (!q.next()) {
                q = QSqlQuery();
                db.close();
                throw DbError(ErrorCategory::ConnectionFailed,
                    QStringLiteral("The database %1 has no schema %2; it is made with CREATE SCHEMA.")
                        .arg(info.database, info.schema));
            }
            q = QSqlQuery();
            execOrThrow(db, QStringLiteral("SET search_path TO %1, public").arg(quotedIdentifier(info.schema)), !sqlite);
        }
    }
    return db;
}

Dialect::Folding serverFolding(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu' AND collprovider = 'i' AND "
                               "collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding())) "
                               "AND getdatabaseencoding() = 'UTF8'")))
        throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), true);
    return q.next() ? Dialect::Folding::Icu : Dialect::Folding::Table;
}

} // namespace tarvik::db
