#include "db/Database.h"

#include "db/ConnectionSetup.h"
#include "db/ConnectionState.h"
#include "db/DbError.h"
#include "db/Sessions.h"
#include "db/SqliteBinding.h"
#include "db/StatementCache.h"
#include "db/UnitOfWork.h"
#include "db/ValueScales.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

// A connection: opening and closing it, its statements (prepared once and cached, values bound,
// rows read) and the refusal of writes outside a unit of work. Its catalogue reads are in
// DatabaseCatalogue.cpp, the limits and the lost connection in ConnectionState.cpp, the setting
// up of the engine's connection in ConnectionSetup.cpp, the values in their columns' scales in
// ValueScales.cpp and the SQLite C interface in SqliteBinding.cpp.

namespace tarvik::db {

namespace {
QAtomicInteger<quint64> g_connectionCounter;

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
            db->m_dialect.setFolding(serverFolding(db->m_db));
        db->m_limits->command = commandTimeoutSeconds;
        db->m_limits->applied = commandTimeoutSeconds;
    } catch (...) {
        QSqlDatabase::removeDatabase(db->m_name);
        throw;
    }
    return db;
}

void setTableFolding(Database& db, bool table)
{
    db.m_dialect.setFolding(table ? Dialect::Folding::Table : Dialect::Folding::Icu);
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
        // The file was renamed, moved or replaced under the connection: SQLite then closes
        // without copying its log into the file and leaves the log beside the name, where the
        // file's work would be missing and the next file of that name would take the log for
        // its own. Copied into the file and emptied first.
        if (databaseFileMoved(*this)) {
            q.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    releaseSessions(*this); // the sessions this connection held end with it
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
    reopenIfLost();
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
    reopenIfLost();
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
    m_cache->dropStatements();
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

void Database::reopenIfLost()
{
    db::reopenIfLost(this, *m_limits, m_activeUnit, m_db, m_name, m_info, [this] { m_cache->dropSession(); });
}

namespace {
// Every identifier of the schema files as they declare it, by its lower-case spelling (the first
// spelling that is not all lower case wins): PostgreSQL folds the names of a result to lower case
// where SQLite keeps them as declared.
const QHash<QString, QString>& declaredIdentifiers()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> n;
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        QDirIterator it(QStringLiteral(":/tarvik"), { QStringLiteral("*.sql") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = word.globalMatch(text); m.hasNext();) {
                const QString w = m.next().captured();
                if (w != w.toLower() && !n.contains(w.toLower()))
                    n.insert(w.toLower(), w);
            }
        }
        return n;
    }();
    return names;
}

// A result column's name as the statement or, for a column it does not spell out (SELECT *), as
// the schema spells it, so that a result's names read the same on both engines.
QString declaredCase(const QString& sql, const QString& name)
{
    if (name.isEmpty() || name != name.toLower())
        return name;
    // an alias first ("d.ID AS id" is named "id"), then the column as the statement writes it
    const QRegularExpression alias(QStringLiteral("\\bAS\\s+(") + QRegularExpression::escape(name) + QStringLiteral(")\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = alias.match(sql); m.hasMatch())
        return m.captured(1);
    for (qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive); at >= 0; at = sql.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
        const qsizetype end = at + name.size();
        if ((at == 0 || !wordChar(sql.at(at - 1))) && (end >= sql.size() || !wordChar(sql.at(end))))
            return sql.mid(at, name.size());
    }
    return declaredIdentifiers().value(name, name);
}
} // namespace

Database::CachedStatement& Database::described(CachedStatement& st)
{
    if (!st.columnsKnown) {
        if (st.native) {
            st.columns = RowSet::sqliteColumns(st.native);
            st.scales = RowSet::numericScales(st.native, int(st.columns.size()));
        } else {
            const QSqlRecord rec = st.query.record();
            for (int i = 0; i < rec.count(); ++i)
                st.columns.append(declaredCase(st.sql, rec.fieldName(i)));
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

} // namespace tarvik::db
