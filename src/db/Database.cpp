#include "db/Database.h"

#include "db/Amounts.h"
#include "db/BoundColumns.h"
#include "db/ConnectionLimits.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <limits>
#include <list>
#include <optional>
#include <sqlite3.h>

namespace tarvik::db {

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

namespace {
QAtomicInteger<quint64> g_connectionCounter;

void execOrThrow(QSqlDatabase& db, const QString& sql, bool postgres)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), postgres);
}

// Whether a statement changes rows: INSERT, UPDATE, DELETE, REPLACE or MERGE, also behind a
// WITH clause. Words inside string literals, quoted names and comments do not count.
bool changesRows(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QString previous;
    bool first = true;
    bool with = false;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            for (++i; i < n && sql.at(i) != quote; ++i) { }
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (!c.isLetter() && c != u'_') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_'))
            ++i;
        const QString word = sql.mid(start, i - start).toUpper();
        const bool writing = word == QLatin1String("INSERT") || word == QLatin1String("DELETE")
            || word == QLatin1String("REPLACE") || word == QLatin1String("MERGE")
            || (word == QLatin1String("UPDATE") && previous != QLatin1String("FOR") && previous != QLatin1String("KEY"));
        if (first) {
            if (writing)
                return true;
            if (word != QLatin1String("WITH"))
                return false;
            with = true;
            first = false;
        } else if (with && writing && word != QLatin1String("REPLACE")) {
            return true;
        }
        previous = word;
    }
    return false;
}

void refuseOutsideUnit(const QString& sql)
{
    throw DbError(ErrorCategory::Other,
        QStringLiteral("Rows are inserted, changed and deleted only inside a unit of work; the statement was refused: %1")
            .arg(sql.left(80)));
}

// A prepared statement keeps its values in one list, which exec() binds in a single pass. The
// list is filled here as a whole: QSqlQuery::bindValue does bookkeeping for named placeholders
// with every value (a name made and looked up per value), which cost more than the binding.
struct BoundValues : QSqlResult {
    static QVariantList& of(const QSqlResult* result) { return (result->*(&BoundValues::boundValues))(); }
};

QString quotedIdentifier(const QString& s)
{
    QString r = s;
    r.replace(u'"', QLatin1String("\"\""));
    return QStringLiteral("\"") + r + QStringLiteral("\"");
}

// The driver's own connection handle (sqlite3*).
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The SQLite driver gives no connection handle."));
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    if (!h)
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The SQLite connection is not open."));
    return h;
}

// Dialect::folded on SQLite: the text in lower case, every letter folded as QString::toLower
// folds it (SQLite's lower() folds A to Z only). Null stays Null; a number is folded as its text.
void sqliteLower(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray lower = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toLower().toUtf8();
    sqlite3_result_text64(context, lower.constData(), sqlite3_uint64(lower.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void registerSqliteFunctions(sqlite3* db)
{
    const int rc = sqlite3_create_function_v2(db, kLowerFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, &sqliteLower, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("Setting up the connection: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

// Gives the engine the limit of the statements that run now (plain or procedure) when it has
// another.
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

// The statement cache (Database::Cache) of a session that ended: nothing of it is used again.
template <class Cache> void dropStatements(Cache& cache)
{
    cache.index.clear();
    cache.statements.clear();
    cache.spent.clear();
}

// Before a statement: a lost connection opened again (under the same name) when no unit of work
// is open; `dropStatements` lets go of the statements prepared on the session that ended. Throws
// DbError(ConnectionFailed) when the server cannot be reached.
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

// The catalogue is read through the driver, which reads nothing, without an error, from a
// connection the server ended. An empty answer is checked with a statement of its own (not through
// the statement cache, whose statement may be in the middle of being made), which fails as a lost
// connection when that was the reason, so that no empty list of columns is kept.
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

DbError sqliteError(sqlite3* db, int code, const QString& context)
{
    return DbError::fromEngine(QString::number(code), QString::fromUtf8(sqlite3_errmsg(db)).trimmed(), context, false);
}

// Prepares one statement; text after it other than blanks is refused, as the Qt driver does.
sqlite3_stmt* sqlitePrepare(sqlite3* db, const QString& sql, unsigned flags)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, &st, &tail);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc, QStringLiteral("Preparing a statement"));
    const char* end = text.constData() + text.size();
    for (; tail && tail < end; ++tail) {
        if (!QChar::isSpace(uchar(*tail))) {
            sqlite3_finalize(st);
            throw DbError(
                ErrorCategory::Other, QStringLiteral("Preparing a statement: Unable to execute multiple statements at a time"));
        }
    }
    if (!st)
        throw DbError(ErrorCategory::Other, QStringLiteral("Preparing a statement: the statement is empty"));
    return st;
}

int bindText(sqlite3_stmt* st, int i, const QString& text)
{
    if (text.isNull())
        return sqlite3_bind_null(st, i);
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(st, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Binds one value (already in the form bindValue gives) as the Qt driver binds it.
int sqliteBind(sqlite3_stmt* st, int i, const QVariant& v)
{
    if (values::isNull(v))
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        // A null array or text is Null, as the driver has it; an empty one is not.
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull())
            return sqlite3_bind_null(st, i);
        return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindText(st, i, *static_cast<const QString*>(v.constData()));
    default:
        return bindText(st, i, v.toString());
    }
}
// A Decimal that goes into a NUMERIC(p,s) column, as the column keeps it: rounded half away
// from zero to s places, as PostgreSQL stores it (SQLite would keep every place). A number given
// as its C text ("100.005") goes in as the number it is, rounded the same way: SQLite would keep
// the text's every place as a double, PostgreSQL round it, so the engines would differ. Any other
// value, or a value that goes into no such column (scale -1), as it is.
// A number beyond what the columns keep (largestAmount) is refused with message 130 before it is
// rounded, whose overflow would otherwise end the statement with the number type's own text.
QVariant inScale(const QVariant& v, int scale)
{
    if (scale < 0 || values::isNull(v))
        return v;
    const auto kept = [](const Decimal& d) {
        if (!amountKept(d))
            throw Refusal(kMessageTooLarge,
                QStringLiteral("The number %1 is too large for its column (at most %2).")
                    .arg(d.toString(), largestAmount().toString()));
        return d;
    };
    if (v.typeId() == QMetaType::QString) {
        if (const std::optional<Decimal> d = Decimal::parseC(*static_cast<const QString*>(v.constData())))
            return QVariant::fromValue(scale < Decimal::kScale ? kept(*d).rounded(scale, Rounding::HalfAwayFromZero) : kept(*d));
        return v;
    }
    if (Decimal::isDecimal(v)) {
        const Decimal& d = kept(v.value<Decimal>());
        return scale < Decimal::kScale ? QVariant::fromValue(d.rounded(scale, Rounding::HalfAwayFromZero)) : v;
    }
    return v;
}

// The NUMERIC columns of a table with their scales (lower-case names), read once per table and
// connection into `known`; none when the catalogue could not be read (asked again next time).
std::optional<QHash<QString, int>> tableScales(Database& db, sqlite3* sqlite, const QSqlDatabase& connection,
    QHash<QString, QHash<QString, int>>& known, const QString& table)
{
    if (const auto it = known.constFind(table); it != known.constEnd())
        return it.value();
    QHash<QString, int> scales;
    if (sqlite) {
        const QByteArray t = table.toUtf8();
        for (const QString& column : db.columns(table)) {
            const char* type = nullptr;
            if (sqlite3_table_column_metadata(
                    sqlite, nullptr, t.constData(), column.toUtf8().constData(), &type, nullptr, nullptr, nullptr, nullptr)
                    == SQLITE_OK
                && type) {
                if (const int scale = declaredScale(QString::fromUtf8(type)); scale >= 0)
                    scales.insert(column.toLower(), scale);
            }
        }
    } else {
        // Straight from the catalogue, not through the statement cache and its observer: the
        // NUMERIC columns with a declared scale (typmod: precision << 16 | scale, plus 4).
        QSqlQuery q(connection);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT attname, atttypmod FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                      "AND atttypid = 1700 AND atttypmod >= 4 AND attnum > 0 AND NOT attisdropped")))
            return std::nullopt;
        q.addBindValue(quotedIdentifier(table));
        if (!q.exec())
            return std::nullopt; // a transaction that failed already
        while (q.next())
            scales.insert(q.value(0).toString().toLower(), (q.value(1).toInt() - 4) & 0xffff);
    }
    known.insert(table, scales);
    return scales;
}

// The scale of the NUMERIC column each value of a statement goes into or is compared with
// (BoundColumns; -1: none); empty when no value has one. `complete` is false when the catalogue
// could not be read. `prepared` is given the statement's text as the engine runs it: each sum
// that becomes a NUMERIC column's value in the column's scale (Dialect::sumInScale); empty when
// that is the text itself.
std::vector<int> writtenScales(Database& db, sqlite3* sqlite, const QSqlDatabase& connection,
    QHash<QString, QHash<QString, int>>& known, const QString& sql, bool& complete, QString* prepared = nullptr)
{
    complete = true;
    const BoundColumns target = boundColumns(sql);
    if (target.table.isEmpty())
        return {};
    QString table;
    QStringList byPosition;
    try {
        table = db.tableName(target.table);
        if (target.byPosition)
            byPosition = db.columns(table);
    } catch (const DbError&) {
        return {}; // a table the catalogue does not know: the engine will say so
    }
    const std::optional<QHash<QString, int>> ofTable = tableScales(db, sqlite, connection, known, table);
    if (!ofTable) {
        complete = false;
        return {};
    }
    std::vector<int> scales(size_t(target.columns.size()), -1);
    bool any = false;
    for (qsizetype i = 0; i < target.columns.size(); ++i) {
        QString column = target.columns.at(i);
        if (target.byPosition && !column.isEmpty()) {
            const qsizetype n = column.mid(1).toLongLong();
            column = n < byPosition.size() ? byPosition.at(n) : QString();
        }
        if (column.isEmpty())
            continue;
        scales[size_t(i)] = ofTable->value(column.toLower(), -1);
        any = any || scales[size_t(i)] >= 0;
    }
    if (prepared) {
        // from the last to the first, so that the earlier positions stay as they are
        QString text = sql;
        for (auto sum = target.sums.rbegin(); sum != target.sums.rend(); ++sum) {
            const QString was = text.mid(sum->from, sum->to - sum->from);
            const QString now = db.dialect().sumInScale(was, ofTable->value(sum->column.toLower(), -1));
            if (now != was)
                text.replace(sum->from, sum->to - sum->from, now);
        }
        if (text != sql)
            *prepared = text;
    }
    if (!any)
        scales.clear();
    return scales;
}
} // namespace

struct Database::CachedStatement {
    CachedStatement(const QString& text, bool writes)
        : sql(text)
        , changesRows(writes)
    {
    }
    ~CachedStatement()
    {
        if (native)
            sqlite3_finalize(native);
    }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    QString sql;
    QSqlQuery query; // PostgreSQL
    sqlite3_stmt* native = nullptr; // SQLite
    QStringList columns; // result columns, known after the first run
    RowSet::ColumnScales scales; // how each column's values are read, with the columns
    std::shared_ptr<const ColumnIndex> index; // the columns by name, shared by the statement's row sets
    bool columnsKnown = false;
    bool changesRows = false;
    // The statement's values: the scale of the NUMERIC column each goes into or is compared
    // with (-1: none), read when it is first run; empty: none has one.
    std::vector<int> valueScales;
    bool valueScalesKnown = false;
};

struct Database::Cache {
    // Prepared statements by SQL text, most recently used first.
    using Statement = CachedStatement;
    std::list<Statement> statements;
    QHash<QString, std::list<Statement>::iterator> index;
    QStringList tables;
    // A name as callers write it → the catalogue's spelling, so that a statement built for every
    // line of a document does not search the catalogue's list each time.
    QHash<QString, QString> tableNames;
    QHash<QString, QStringList> columns;
    QHash<QString, std::shared_ptr<const ColumnIndex>> columnIndexes;
    QHash<QString, QString> selectLists;
    QHash<QString, QStringList> keys;
    QHash<QString, int> lengths; // "table.column" in lower case
    QHash<QString, int> qualifiedLengths; // "Table.Column" as a caller wrote it
    QHash<QString, QHash<QString, int>> scales; // table → column in lower case → its NUMERIC scale
    // Statements that failed inside a PostgreSQL transaction: the server frees a prepared
    // statement only once the failed transaction has ended (until then it refuses every
    // command, and the driver would warn on the terminal that it could not free it).
    std::vector<QSqlQuery> spent;
    static constexpr int Limit = 256;
};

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

namespace {
// PostgreSQL: whether the server folds letters for folded() by the fixed table: it has no ICU
// root collation for the database's encoding.
bool tableFolding(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu' AND collprovider = 'i' AND "
                               "collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding())) "
                               "AND getdatabaseencoding() = 'UTF8'")))
        throw DbError::fromSql(q.lastError(), QStringLiteral("Setting up the connection"), true);
    return !q.next();
}
} // namespace

Database::Database(const ConnectionInfo& info, const ProcedureRegistry* procedures, int timeout)
    : m_info(info)
    , m_dialect(info.engine)
    , m_procedures(procedures)
    , m_timeout(timeout)
    , m_name(QStringLiteral("tarvik-%1").arg(++g_connectionCounter))
    , m_cache(std::make_unique<Cache>())
    , m_limits(std::make_unique<ConnectionState>())
{
}

std::shared_ptr<Database> Database::open(
    const ConnectionInfo& info, const ProcedureRegistry* procedures, int commandTimeoutSeconds)
{
    std::shared_ptr<Database> db(new Database(info, procedures, commandTimeoutSeconds));
    try {
        attachDatabaseFile(*db);
        db->m_db = openSqlConnection(info, db->m_name, commandTimeoutSeconds);
        if (info.engine == Engine::SQLite)
            db->m_sqlite = sqliteHandle(db->m_db);
        else
            setTableFolding(db->m_dialect, tableFolding(db->m_db));
        db->m_limits->command = commandTimeoutSeconds;
        db->m_limits->applied = commandTimeoutSeconds;
    } catch (...) {
        QSqlDatabase::removeDatabase(db->m_name);
        throw;
    }
    return db;
}

std::shared_ptr<Database> Database::open(
    const QString& connectionText, const ProcedureRegistry* procedures, int commandTimeoutSeconds)
{
    return open(resolveConnection(connectionText), procedures, commandTimeoutSeconds);
}

std::shared_ptr<Database> Database::openSecond() const
{
    std::shared_ptr<Database> second = open(m_info, m_procedures, m_timeout);
    setProcedureTimeout(*second, procedureTimeout(*this));
    return second;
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

Database::~Database()
{
    if (m_activeUnit) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK")); // best effort while closing
    }
    m_cache.reset();
    if (engine() == Engine::SQLite && m_db.isOpen()) {
        // Statistics for the tables this connection's queries used without any; best effort.
        // Never waits: a file another connection is writing is left as it is.
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        q.exec(QStringLiteral("PRAGMA analysis_limit = %1").arg(kAnalysisLimit));
        q.exec(QStringLiteral("PRAGMA optimize"));
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    releaseSessions(*this); // the sessions this connection held end with it
    forgetFolding(m_dialect);
}

namespace {

// A date and time as both engines bind it: "yyyy-MM-dd HH:mm:ss.zzz", which sorts as text in
// SQLite.
QString dateText(const QDateTime& dt)
{
    // The last day a date holds is 31.12.9999. A later time, such as the end of a range that
    // ends on that day (the next day, 01.01.10000), has a five-digit year, which SQLite would
    // sort before every other date while PostgreSQL still reads it as a date; it is bound as
    // the end of the last day instead: the same instant to PostgreSQL, and after every time of
    // that day to SQLite.
    if (dt.date().year() > 9999)
        return QStringLiteral("9999-12-31 24:00:00.000");
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

QVariant Database::bindValue(const QVariant& v) const
{
    if (values::isNull(v))
        return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        return QVariant(dateText(v.toDateTime()));
    case QMetaType::QDate:
        return QVariant(dateText(v.toDate().startOfDay()));
    default:
        // A Decimal goes in exactly: a whole number as an integer, any other as its C text,
        // which the engine reads as a number for a NUMERIC column.
        if (Decimal::isDecimal(v)) {
            const Decimal d = v.value<Decimal>();
            return d.isWhole() ? QVariant(d.toInteger(Rounding::HalfEven)) : QVariant(d.toString());
        }
        return v;
    }
}

Database::CachedStatement& Database::execute(const QString& sql, const QVariantList& params)
{
    if (m_visiting)
        throw DbError(ErrorCategory::Other,
            QStringLiteral("The connection is handing over the rows of a query; no other statement can run meanwhile."));
    ConnectionState& limits = *m_limits;
    reopenIfLost(this, limits, m_activeUnit, m_db, m_name, m_info, [this] { dropStatements(*m_cache); });
    applyLimit(limits, m_sqlite, m_db);
    Cache& c = *m_cache;
    // The statements a step repeats row by row come with the very text the cache holds (the
    // same literal, or a string the cache shares): found by its address among the most recent
    // ones without hashing the text. A shared text cannot change under the cache, a literal not
    // at all.
    auto st = c.statements.end();
    int looked = 0;
    for (auto it = c.statements.begin(); it != c.statements.end() && looked < 4; ++it, ++looked) {
        if (it->sql.constData() == sql.constData() && it->sql.size() == sql.size()) {
            st = it;
            break;
        }
    }
    if (st == c.statements.end()) {
        if (const auto found = c.index.constFind(sql); found != c.index.constEnd())
            st = found.value();
    }
    if (st == c.statements.end()) {
        c.statements.emplace_front(sql, changesRows(sql));
        CachedStatement& fresh = c.statements.front();
        try {
            // The values bound in the scales of their columns, and the sums a column takes
            // rounded to its scale: read before the statement is prepared, which may change
            // its text.
            QString prepared;
            fresh.valueScales = writtenScales(*this, m_sqlite, m_db, m_cache->scales, sql, fresh.valueScalesKnown, &prepared);
            if (prepared.isEmpty())
                prepared = sql;
            if (m_sqlite) {
                fresh.native = sqlitePrepare(m_sqlite, prepared, SQLITE_PREPARE_PERSISTENT);
            } else {
                fresh.query = QSqlQuery(m_db);
                fresh.query.setForwardOnly(true);
                if (!fresh.query.prepare(prepared))
                    throw DbError::fromSql(fresh.query.lastError(), QStringLiteral("Preparing a statement"), true);
            }
        } catch (const DbError& e) {
            c.statements.pop_front();
            noteFailure(limits, engine(), e);
            throw;
        } catch (...) {
            c.statements.pop_front();
            throw;
        }
        c.index.insert(sql, c.statements.begin());
        if (c.statements.size() > size_t(Cache::Limit)) {
            c.index.remove(c.statements.back().sql);
            c.statements.pop_back();
        }
        st = c.statements.begin();
    } else if (st != c.statements.begin()) {
        c.statements.splice(c.statements.begin(), c.statements, st);
    }
    if (st->changesRows && !m_activeUnit)
        refuseOutsideUnit(sql);
    // The values a statement puts into NUMERIC columns or compares with them are bound in the
    // columns' scales (asked again when the catalogue could not be read at first).
    if (!st->valueScalesKnown)
        st->valueScales = writtenScales(*this, m_sqlite, m_db, m_cache->scales, st->sql, st->valueScalesKnown);
    if (m_sqlite) {
        sqlite3_stmt* native = st->native;
        sqlite3_reset(native);
        if (sqlite3_bind_parameter_count(native) != params.size())
            failed(*st,
                DbError(ErrorCategory::Other,
                    QStringLiteral("Parameter count mismatch: the statement takes %1 values, %2 were given.")
                        .arg(sqlite3_bind_parameter_count(native))
                        .arg(params.size())));
        QVariantList seen;
        if (m_observer)
            seen.reserve(params.size());
        const std::vector<int>& scales = st->valueScales;
        for (int i = 0; i < params.size(); ++i) {
            const QVariant v = bindValue(size_t(i) < scales.size() ? inScale(params.at(i), scales[size_t(i)]) : params.at(i));
            if (const int rc = sqliteBind(native, i + 1, v); rc != SQLITE_OK)
                failedSqlite(*st, rc);
            if (m_observer)
                seen.append(v);
        }
        if (m_observer)
            m_observer(sql, seen);
        return *st;
    }
    QSqlQuery& q = st->query;
    const std::vector<int>& scales = st->valueScales;
    QVariantList& bound = BoundValues::of(q.result());
    bound.resize(params.size());
    for (int i = 0; i < params.size(); ++i)
        bound[i] = bindValue(size_t(i) < scales.size() ? inScale(params.at(i), scales[size_t(i)]) : params.at(i));
    if (m_observer)
        m_observer(sql, bound);
    if (!q.exec()) {
        const QSqlError err = q.lastError();
        q.finish();
        failed(*st, DbError::fromSql(err, QString(), engine() == Engine::PostgreSQL));
    }
    return *st;
}

void Database::failed(CachedStatement& st, const DbError& error)
{
    noteFailure(*m_limits, engine(), error);
    // A statement that failed is prepared again next time (the server may have dropped it).
    Cache& c = *m_cache;
    const auto found = c.index.find(st.sql);
    if (found != c.index.end()) {
        const auto it = found.value();
        if (m_activeUnit && engine() == Engine::PostgreSQL)
            c.spent.push_back(std::move(it->query));
        c.index.erase(found);
        c.statements.erase(it);
    }
    if (m_activeUnit && engine() == Engine::PostgreSQL)
        m_activeUnit->markFailed();
    throw error;
}

void Database::transactionEnded()
{
    m_cache->spent.clear();
}

void Database::failedSqlite(CachedStatement& st, int code)
{
    const DbError error = sqliteError(m_sqlite, code, QString());
    sqlite3_reset(st.native);
    failed(st, error);
}

qint64 Database::run(const QString& sql, const QVariantList& params)
{
    CachedStatement& st = execute(sql, params);
    if (m_sqlite) {
        int rc;
        while ((rc = sqlite3_step(st.native)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            failedSqlite(st, rc);
        const qint64 changed = sqlite3_changes64(m_sqlite);
        sqlite3_reset(st.native);
        return changed;
    }
    const qint64 changed = st.query.numRowsAffected();
    st.query.finish();
    return changed;
}

void Database::execDirect(const QString& sql)
{
    if (!m_activeUnit && changesRows(sql))
        refuseOutsideUnit(sql);
    ConnectionState& limits = *m_limits;
    const bool rollback = sql.startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive);
    // The transaction went with a lost connection: there is nothing to roll back.
    if (limits.lost && sql.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
        return;
    reopenIfLost(this, limits, m_activeUnit, m_db, m_name, m_info, [this] { dropStatements(*m_cache); });
    if (rollback) {
        // PostgreSQL takes back a SET made inside the transaction or after the savepoint: the
        // limit is set again before the next statement.
        if (!m_sqlite)
            limits.applied = ConnectionState::kUnknown;
    } else {
        applyLimit(limits, m_sqlite, m_db);
    }
    if (m_sqlite) {
        sqlite3_stmt* st = sqlitePrepare(m_sqlite, sql, 0);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE) {
            const DbError error = sqliteError(m_sqlite, rc, QString());
            sqlite3_finalize(st);
            throw error;
        }
        sqlite3_finalize(st);
        return;
    }
    QSqlQuery q(m_db);
    if (!q.exec(sql)) {
        if (m_activeUnit && engine() == Engine::PostgreSQL)
            m_activeUnit->markFailed();
        const DbError error = DbError::fromSql(q.lastError(), QString(), engine() == Engine::PostgreSQL);
        noteFailure(limits, engine(), error);
        throw error;
    }
}

void Database::analyze(bool postgresToo)
{
    if (engine() == Engine::SQLite) {
        execDirect(QStringLiteral("PRAGMA analysis_limit = %1").arg(kAnalysisLimit));
        execDirect(QStringLiteral("ANALYZE"));
    } else if (postgresToo) {
        execDirect(QStringLiteral("ANALYZE"));
    }
    // The plans of prepared statements were made without the statistics.
    m_cache->index.clear();
    m_cache->statements.clear();
}

RowSet Database::query(const QString& sql, const QVariantList& params)
{
    CachedStatement& st = described(execute(sql, params));
    RowSet rs(st.columns, st.index);
    if (m_sqlite) {
        const int rc = rs.appendSqliteRows(st.native, st.scales);
        if (rc != SQLITE_DONE)
            failedSqlite(st, rc);
        sqlite3_reset(st.native);
        return rs;
    }
    rs = RowSet::fromQuery(st.query, &st.columns, &st.scales, st.index);
    st.query.finish();
    return rs;
}

void Database::queryEach(const QString& sql, const QVariantList& params, const RowVisitor& visit)
{
    if (!m_sqlite) {
        const RowSet rows = query(sql, params);
        m_visiting = true;
        try {
            for (qsizetype r = 0; r < rows.size(); ++r)
                visit(ResultRow(rows, r));
        } catch (...) {
            m_visiting = false;
            throw;
        }
        m_visiting = false;
        return;
    }
    CachedStatement& st = described(execute(sql, params));
    const ResultRow row(st.native, st.columns, *st.index, st.scales);
    int rc;
    m_visiting = true;
    try {
        while ((rc = sqlite3_step(st.native)) == SQLITE_ROW)
            visit(row);
    } catch (...) {
        m_visiting = false;
        sqlite3_reset(st.native);
        throw;
    }
    m_visiting = false;
    if (rc != SQLITE_DONE)
        failedSqlite(st, rc);
    sqlite3_reset(st.native);
}

void Database::callEach(const QString& procedure, const Params& params, const RowVisitor& visit)
{
    if (!m_procedures)
        throw DbError(ErrorCategory::Other, QStringLiteral("This connection has no procedures (calling %1).").arg(procedure));
    m_procedures->callEach(*this, procedure, params, visit);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    CachedStatement& st = execute(sql, params);
    QVariant v;
    if (m_sqlite) {
        const int rc = sqlite3_step(st.native);
        if (rc == SQLITE_ROW) {
            described(st);
            v = values::fromDriver(
                RowSet::sqliteValue(st.native, 0), st.scales.empty() ? RowSet::kNotNumeric : st.scales.front());
        } else if (rc != SQLITE_DONE) {
            failedSqlite(st, rc);
        }
        sqlite3_reset(st.native);
        return v;
    }
    QSqlQuery& q = st.query;
    if (q.isSelect() && q.next()) {
        described(st);
        v = values::fromDriver(q.value(0), st.scales.empty() ? RowSet::kNotNumeric : st.scales.front());
    }
    q.finish();
    return v;
}

Database::CachedStatement& Database::described(CachedStatement& st)
{
    if (!st.columnsKnown) {
        if (st.native) {
            st.columns = RowSet::sqliteColumns(st.native);
            st.scales = RowSet::numericScales(st.native, int(st.columns.size()));
        } else {
            const QSqlRecord rec = st.query.record();
            for (int i = 0; i < rec.count(); ++i)
                st.columns.append(rec.fieldName(i));
            st.scales = RowSet::numericScales(st.query);
        }
        st.index = std::make_shared<const ColumnIndex>(st.columns);
        st.columnsKnown = true;
    }
    return st;
}

RowSet Database::call(const QString& procedure, const Params& params)
{
    if (!m_procedures)
        throw DbError(ErrorCategory::Other, QStringLiteral("This connection has no procedures (calling %1).").arg(procedure));
    return m_procedures->call(*this, procedure, params);
}

QStringList Database::tables()
{
    if (m_cache->tables.isEmpty()) {
        reopenIfLost(this, *m_limits, m_activeUnit, m_db, m_name, m_info, [this] { dropStatements(*m_cache); });
        if (engine() == Engine::PostgreSQL && !m_info.schema.isEmpty()) {
            // The tables and views of the connection's schema, by their own names: those of
            // public or another schema are not this database's, though the driver lists them.
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                          "WHERE c.relkind IN ('r', 'v') AND n.nspname = ?")))
                throw DbError::fromSql(q.lastError(), QStringLiteral("Reading the tables"), true);
            q.addBindValue(m_info.schema);
            if (!q.exec())
                throw DbError::fromSql(q.lastError(), QStringLiteral("Reading the tables"), true);
            while (q.next())
                m_cache->tables.append(q.value(0).toString());
        } else {
            m_cache->tables = m_db.tables(QSql::Tables) + m_db.tables(QSql::Views);
        }
    }
    return m_cache->tables;
}

bool Database::hasTable(const QString& name)
{
    const QStringList all = tables();
    for (const QString& t : all)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Database::tableName(const QString& name)
{
    if (const auto known = m_cache->tableNames.constFind(name); known != m_cache->tableNames.cend())
        return known.value();
    const QStringList all = tables();
    for (const QString& t : all)
        if (t.compare(name, Qt::CaseInsensitive) == 0) {
            m_cache->tableNames.insert(name, t);
            return t;
        }
    throw DbError(ErrorCategory::Other, QStringLiteral("The database has no table %1.").arg(name));
}

QStringList Database::columns(const QString& table)
{
    const QString t = tableName(table);
    auto it = m_cache->columns.find(t);
    if (it == m_cache->columns.end()) {
        ConnectionState& limits = *m_limits;
        reopenIfLost(this, limits, m_activeUnit, m_db, m_name, m_info, [this] { dropStatements(*m_cache); });
        QSqlRecord rec = m_db.record(t);
        if (rec.isEmpty()) {
            emptyFromCatalogue(limits, m_db, engine());
            rec = m_db.record(t);
        }
        QStringList cols;
        for (int i = 0; i < rec.count(); ++i)
            cols.append(rec.fieldName(i));
        it = m_cache->columns.insert(t, cols);
    }
    return it.value();
}

std::shared_ptr<const ColumnIndex> Database::columnIndex(const QString& table)
{
    const QString t = tableName(table);
    auto it = m_cache->columnIndexes.find(t);
    if (it == m_cache->columnIndexes.end())
        it = m_cache->columnIndexes.insert(t, std::make_shared<const ColumnIndex>(columns(t)));
    return it.value();
}

QString Database::selectList(const QString& table)
{
    const QString t = tableName(table);
    auto it = m_cache->selectLists.find(t);
    if (it == m_cache->selectLists.end())
        it = m_cache->selectLists.insert(t, columns(t).join(QStringLiteral(", ")));
    return it.value();
}

QStringList Database::primaryKey(const QString& table)
{
    const QString t = tableName(table);
    auto it = m_cache->keys.find(t);
    if (it == m_cache->keys.end()) {
        ConnectionState& limits = *m_limits;
        reopenIfLost(this, limits, m_activeUnit, m_db, m_name, m_info, [this] { dropStatements(*m_cache); });
        QSqlIndex idx = m_db.primaryIndex(t);
        if (idx.isEmpty()) {
            emptyFromCatalogue(limits, m_db, engine());
            idx = m_db.primaryIndex(t);
        }
        QStringList cols;
        for (int i = 0; i < idx.count(); ++i)
            cols.append(idx.fieldName(i));
        it = m_cache->keys.insert(t, cols);
    }
    return it.value();
}

int Database::columnLength(const QString& table, const QString& column)
{
    const QString key = (table + u'.' + column).toLower();
    if (const auto it = m_cache->lengths.constFind(key); it != m_cache->lengths.constEnd())
        return it.value();
    const QString t = tableName(table);
    QString name;
    for (const QString& c : columns(t))
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            name = c;
    if (name.isEmpty())
        throw DbError(ErrorCategory::Other, QStringLiteral("The table %1 has no column %2.").arg(t, column));
    int length = 0;
    if (engine() == Engine::PostgreSQL) {
        length = int(values::integer(scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                           "WHERE table_schema = ANY (current_schemas(false)) "
                                                           "AND table_name = ? AND column_name = ? LIMIT 1"),
                                         { t, name }),
            0));
    } else {
        // SQLite keeps the declared type as written: "VARCHAR(100)".
        for (const Row r : query(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), { t, name })) {
            static const QRegularExpression declared(
                QStringLiteral("CHAR\\s*\\(\\s*([0-9]+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = declared.match(r.text(QStringLiteral("type")));
            if (m.hasMatch())
                length = m.captured(1).toInt();
        }
    }
    m_cache->lengths.insert(key, length);
    return length;
}

int Database::columnLength(const QString& qualifiedColumn)
{
    // Looked up as given, so that a procedure's parameters are checked without building a key.
    if (const auto it = m_cache->qualifiedLengths.constFind(qualifiedColumn); it != m_cache->qualifiedLengths.constEnd())
        return it.value();
    const qsizetype dot = qualifiedColumn.indexOf(u'.');
    const int length = dot <= 0 ? 0 : columnLength(qualifiedColumn.left(dot), qualifiedColumn.mid(dot + 1));
    m_cache->qualifiedLengths.insert(qualifiedColumn, length);
    return length;
}

void Database::forgetSchema()
{
    m_cache->qualifiedLengths.clear();
    m_cache->lengths.clear();
    m_cache->scales.clear();
    m_cache->tables.clear();
    m_cache->tableNames.clear();
    m_cache->columns.clear();
    m_cache->columnIndexes.clear();
    m_cache->selectLists.clear();
    m_cache->keys.clear();
    m_cache->index.clear();
    m_cache->statements.clear();
}

} // namespace tarvik::db
