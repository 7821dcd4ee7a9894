#include "db/ConnectionSetup.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqliteBinding.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <sqlite3.h>

namespace tarvik::db {

namespace {
void execOrThrow(QSqlDatabase& db, const QString& sql, bool postgres)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), postgres);
}
// The SQLite part of the set-up: a statement that fails names the database file.
void sqliteSetUp(QSqlDatabase& db, const QString& path, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        const QSqlError err = q.lastError();
        throw databaseFileFailure(path, err.nativeErrorCode().toInt(), 0, err.databaseText().trimmed());
    }
}
} // namespace

DbError databaseFileFailure(const QString& path, int sqliteCode, int systemError, const QString& reason)
{
    const QFileInfo info(path);
    const QString file = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QString folder = QFileInfo(file).absolutePath();
    const int basic = sqliteCode & 0xff;
    QString text;
    if (systemError == ENOENT)
        text = QStringLiteral("The database file %1 does not exist. Check the Data Source of the connection (folder and "
                              "file name); a new database is made with tabrix create.")
                   .arg(file);
    else if (systemError == EISDIR)
        text = QStringLiteral("The database file %1 is a folder. Give the database file itself, with its folder and file "
                              "name, as Data Source.")
                   .arg(file);
    else if (systemError == ENODEV)
        text = QStringLiteral("%1 is not a file. Give the database file, with its folder and file name, as Data Source.")
                   .arg(file);
    else if (basic == 26) // SQLITE_NOTADB
        text = QStringLiteral("The file %1 is not a database (or it is encrypted). Give the database file as Data Source, "
                              "or restore the database from a backup.")
                   .arg(file);
    else if (basic == 11) // SQLITE_CORRUPT
        text = QStringLiteral("The database file %1 is damaged. Restore the database from a backup.").arg(file);
    else if (systemError == EACCES || systemError == EPERM)
        text = QStringLiteral("The database file %1 cannot be read by this user. Give the user the right to read and "
                              "write the file and its folder %2, where the database's journal files %1-wal and %1-shm "
                              "are kept, and start the program again.")
                   .arg(file, folder);
    else if (systemError == EROFS || basic == 8 || basic == 3 || basic == 23) // SQLITE_READONLY, SQLITE_PERM, SQLITE_AUTH
        text = QStringLiteral("The database file %1 cannot be written by this user. Give the user the right to read and "
                              "write the file and its folder %2, where the database's journal files %1-wal and %1-shm "
                              "are kept, and start the program again.")
                   .arg(file, folder);
    else if (basic == 14) // SQLITE_CANTOPEN
        text = QStringLiteral("The database file %1 or its journal files beside it (%1-wal, %1-shm) cannot be opened. "
                              "Give the user the right to read and write the file and its folder %2.")
                   .arg(file, folder);
    else if (basic == 5 || basic == 6) // SQLITE_BUSY, SQLITE_LOCKED
        text = QStringLiteral("The database file %1 is locked by another program. Try again when it has finished.").arg(file);
    else
        text = QStringLiteral("The database file %1 cannot be opened. Check the disk and the rights of the file and its "
                              "folder %2.")
                   .arg(file, folder);
    if (!reason.isEmpty())
        text += QStringLiteral(" Reason: ") + reason;
    return DbError(ErrorCategory::ConnectionFailed, text, sqliteCode != 0 ? QString::number(sqliteCode) : QString());
}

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
            throw databaseFileFailure(info.dataSource, 0, ENOENT, QString());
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
        if (sqlite)
            throw databaseFileFailure(info.dataSource, err.nativeErrorCode().toInt(), 0, err.databaseText().trimmed());
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The connection could not be opened: %1").arg(err.text()),
            err.nativeErrorCode());
    }
    if (sqlite) {
        // The engine opens the file only with the first statement: what cannot be opened, read
        // or written fails here, and the message names the file.
        sqliteSetUp(db, info.dataSource, QStringLiteral("PRAGMA foreign_keys = ON"));
        sqliteSetUp(db, info.dataSource, QStringLiteral("PRAGMA journal_mode = WAL"));
        // A file the user may not write is opened read-only by the engine, and would refuse
        // only the first change, deep in some step (the log-in record): refused here.
        if (sqlite3_db_readonly(sqliteHandle(db), "main") == 1)
            throw databaseFileFailure(
                info.dataSource, SQLITE_READONLY, 0, QStringLiteral("attempt to write a readonly database"));
        sqliteSetUp(db, info.dataSource, QStringLiteral("PRAGMA synchronous = NORMAL"));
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
