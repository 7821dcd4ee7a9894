/*
 * Runs SQL straight through sqlite3 or libpq on its own connection, so the same statements can be
 * timed without the database layer. record captures statements and bound values from the layer and
 * run replays them, while prepare and execute serve statements written by hand. Once construction
 * succeeds, one of m_sqlite and m_pg is set, and the code branches on m_sqlite. Prepared
 * statements live in m_prepared, where a Handle is an index, and they execute through runSqlite or
 * runPostgres, which both give an Outcome.
 */
#include "BareEngine.h"

#include "db/ConnectionInfo.h"
#include "db/RowSet.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace tarvik;

namespace {

// A null variant keeps the default kind, Null. Numbers carry their native form, which SQLite
// binds, and also their text in bytes, which libpq sends, so a replay on PostgreSQL formats no
// numbers. Types not listed, such as dates, end up as the UTF-8 text of toString.
BareEngine::Value valueOf(const QVariant& v)
{
    BareEngine::Value value;
    if (db::values::isNull(v))
        return value;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        value.kind = BareEngine::Value::Integer;
        value.integer = v.toLongLong();
        value.bytes = QByteArray::number(value.integer);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        value.kind = BareEngine::Value::Real;
        value.real = v.toDouble();
        // Seventeen significant digits are enough for a double to come back unchanged from its
        // decimal text.
        value.bytes = QByteArray::number(value.real, 'g', 17);
        break;
    case QMetaType::QByteArray:
        value.kind = BareEngine::Value::Blob;
        value.bytes = v.toByteArray();
        break;
    default:
        value.kind = BareEngine::Value::Text;
        value.bytes = v.toString().toUtf8();
        break;
    }
    return value;
}

// "?" placeholders as PostgreSQL's "$1", "$2", ...; quoted text and names are left alone. With
// `count`, how many there are.
QByteArray numberedPlaceholders(const QString& sql, int* count = nullptr)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        // Inside quotes only the same quote character ends the stretch. A doubled quote closes and
        // reopens it at once, so the text goes on. Example: a = ? AND b = '?' AND c = ? becomes a
        // = $1 AND b = '?' AND c = $2, with a count of 2.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += c;
        }
    }
    if (count)
        *count = n;
    return out.toUtf8();
}

} // namespace

BareEngine::Recording BareEngine::record(db::Database& db, const std::function<void()>& work)
{
    Recording recording;
    db.setStatementObserver([&recording](const QString& sql, const QVariantList& values) {
        Statement st { sql, {} };
        st.values.reserve(size_t(values.size()));
        for (const QVariant& v : values)
            st.values.push_back(valueOf(v));
        recording.push_back(std::move(st));
    });
    try {
        work();
    } catch (...) {
        // The observer refers to the local recording, so it has to go on both ways out; left in
        // place, the next statement on db would write to a destroyed vector. An observer set
        // before the call is not put back.
        db.setStatementObserver({});
        throw;
    }
    db.setStatementObserver({});
    return recording;
}

BareEngine::BareEngine(const QString& connectionText)
{
    const db::ConnectionInfo info = db::resolveConnection(connectionText);
    if (info.engine == db::Engine::SQLite) {
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
        if (sqlite3_open_v2(info.dataSource.toUtf8().constData(), &m_sqlite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the SQLite file cannot be opened");
        // Waits up to 60 seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(m_sqlite, 60000);
        // The settings of the layer's connections, so that both do the same work.
        exec("PRAGMA foreign_keys = ON");
        exec("PRAGMA synchronous = NORMAL");
        return;
    }
    const QByteArray conninfo = QStringLiteral("host='%1' port=%2 dbname='%3' user='%4' password='%5'")
                                    .arg(info.host)
                                    .arg(info.port)
                                    .arg(info.database, info.user, info.password)
                                    .toUtf8();
    m_pg = PQconnectdb(conninfo.constData());
    if (PQstatus(m_pg) != CONNECTION_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
    // Keeps notices below warning level from being sent, which libpq would otherwise print to
    // stderr among the results.
    exec("SET client_min_messages = warning");
}

BareEngine::~BareEngine()
{
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. PostgreSQL's prepared statements end with the session.
    for (const Prepared& p : m_prepared)
        if (p.sqlite)
            sqlite3_finalize(p.sqlite);
    if (m_sqlite)
        sqlite3_close(m_sqlite);
    if (m_pg)
        PQfinish(m_pg);
}

BareEngine::Value BareEngine::value(const QVariant& bound)
{
    return valueOf(bound);
}

// Leaves bytes empty, unlike valueOf: SQLite binds the number itself, and runPostgres makes the
// text when it finds bytes empty.
BareEngine::Value BareEngine::integer(qint64 v)
{
    Value value;
    value.kind = Value::Integer;
    value.integer = v;
    return value;
}

BareEngine::Value BareEngine::text(const QByteArray& utf8)
{
    Value value;
    value.kind = Value::Text;
    value.bytes = utf8;
    return value;
}

void BareEngine::exec(const char* sql)
{
    if (m_sqlite) {
        char* error = nullptr;
        if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message belongs to SQLite and is copied before it is freed, since the exception
            // outlives it.
            const std::string text = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + text);
        }
        return;
    }
    PGresult* r = PQexec(m_pg, sql);
    const ExecStatusType status = PQresultStatus(r);
    // The result can be cleared before the message is read: PQerrorMessage takes its text from the
    // connection.
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
}

void BareEngine::begin()
{
    // IMMEDIATE takes SQLite's write lock here, so a wait for other writers falls at the start and
    // not at the first write.
    exec(m_sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

void BareEngine::commit()
{
    exec("COMMIT");
}

void BareEngine::rollback()
{
    exec("ROLLBACK");
}

BareEngine::Handle BareEngine::prepare(const QString& sql)
{
    // The exact SQL text is the key, so a repeated call gives the same handle. Entries are only
    // ever appended, which keeps handles valid, but push_back may move them: a Prepared reference
    // must not be held across a call of prepare.
    if (const auto found = m_handles.constFind(sql); found != m_handles.constEnd())
        return found.value();
    Prepared p;
    p.sql = sql;
    // The count is needed for both engines, the rewritten text only for PostgreSQL; SQLite takes
    // "?" as it is.
    const QByteArray numbered = numberedPlaceholders(sql, &p.parameters);
    const QByteArray utf8 = sql.toUtf8();
    if (m_sqlite) {
        if (sqlite3_prepare_v3(m_sqlite, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &p.sqlite, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_sqlite));
    } else {
        // The first statement is "bare1". The list never shrinks, so no stored name comes up twice
        // in the session.
        p.pgName = "bare" + QByteArray::number(qsizetype(m_prepared.size()) + 1);
        PGresult* r = PQprepare(m_pg, p.pgName.constData(), numbered.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
    }
    m_prepared.push_back(std::move(p));
    const Handle h = Handle(m_prepared.size() - 1);
    m_handles.insert(sql, h);
    return h;
}

qint64 BareEngine::execute(Handle statement, const std::vector<Value>& values, qint64* first)
{
    Prepared& p = m_prepared.at(size_t(statement));
    const Outcome out = m_sqlite ? runSqlite(p, values) : runPostgres(p, values);
    if (first)
        *first = out.first;
    return out.changed;
}

qint64 BareEngine::run(const Recording& statements, bool transaction)
{
    if (transaction)
        begin();
    qint64 read = 0;
    try {
        for (const Statement& st : statements) {
            // Preparing falls inside the loop: the first replay of a recording pays for it, later
            // ones only for the hash lookup.
            Prepared& p = m_prepared.at(size_t(prepare(st.sql)));
            read += (m_sqlite ? runSqlite(p, st.values) : runPostgres(p, st.values)).read;
        }
    } catch (...) {
        if (transaction)
            rollback();
        throw;
    }
    if (transaction)
        commit();
    return read;
}

BareEngine::Outcome BareEngine::runSqlite(Prepared& statement, const std::vector<Value>& values)
{
    sqlite3_stmt* st = statement.sqlite;
    int i = 0;
    for (const Value& v : values) {
        ++i;
        switch (v.kind) {
        case Value::Null:
            sqlite3_bind_null(st, i);
            break;
        case Value::Integer:
            sqlite3_bind_int64(st, i, v.integer);
            break;
        case Value::Real:
            sqlite3_bind_double(st, i, v.real);
            break;
        case Value::Text:
            // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so values must
            // stay unchanged until the bindings are cleared below.
            sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
            break;
        case Value::Blob:
            sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
            break;
        }
    }
    Outcome out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        // Every column adds at least one to read, so read is 0 only at the first row. A NULL there
        // gives 0.
        if (out.read == 0 && n > 0)
            out.first = sqlite3_column_int64(st, 0);
        // Each column adds one, plus one for each check on its content that holds. A row (5, NULL,
        // 'ab') adds 2 + 1 + 3 = 6.
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                out.read += sqlite3_column_int64(st, c) != 0;
                break;
            case SQLITE_FLOAT:
                out.read += sqlite3_column_double(st, c) != 0;
                break;
            case SQLITE_TEXT:
                out.read += sqlite3_column_text(st, c) != nullptr;
                out.read += sqlite3_column_bytes(st, c) > 0;
                break;
            case SQLITE_BLOB:
                out.read += sqlite3_column_blob(st, c) != nullptr;
                out.read += sqlite3_column_bytes(st, c) > 0;
                break;
            default:
                break;
            }
            ++out.read;
        }
    }
    const bool ok = rc == SQLITE_DONE;
    // A read-only statement leaves the count of an earlier write standing, so the count is taken
    // only after statements that may write, and only once they have run to the end.
    if (ok && !sqlite3_stmt_readonly(st))
        out.changed = sqlite3_changes64(m_sqlite);
    // Done before any throw, so that the statement can be bound and run again after a failure too.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!ok)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_sqlite));
    return out;
}

BareEngine::Outcome BareEngine::runPostgres(Prepared& statement, const std::vector<Value>& values)
{
    const int n = int(values.size());
    // Holds the texts made below until the call has been sent; it has its full size from the
    // start, so the pointers into it stay valid. The cast also matters: numbers(size_t(n)) would
    // declare a function.
    std::vector<QByteArray> numbers(static_cast<size_t>(n));
    std::vector<const char*> texts(size_t(n), nullptr);
    std::vector<int> lengths(size_t(n), 0);
    std::vector<int> formats(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const Value& v = values[size_t(i)];
        const QByteArray* bytes = &v.bytes;
        // The pointer stays nullptr, which libpq sends as NULL.
        if (v.kind == Value::Null)
            continue;
        if (v.bytes.isEmpty() && (v.kind == Value::Integer || v.kind == Value::Real)) {
            numbers[size_t(i)] = v.kind == Value::Integer ? QByteArray::number(v.integer) : QByteArray::number(v.real, 'g', 17);
            bytes = &numbers[size_t(i)];
        }
        texts[size_t(i)] = bytes->constData();
        lengths[size_t(i)] = int(bytes->size());
        // Blobs go in binary form, where the length counts; the rest goes as text, for which libpq
        // ignores the length.
        formats[size_t(i)] = v.kind == Value::Blob ? 1 : 0;
    }
    PGresult* r = PQexecPrepared(m_pg, statement.pgName.constData(), n, texts.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(r);
    Outcome out;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        out.changed = std::atoll(PQcmdTuples(r));
    if (status == PGRES_TUPLES_OK) {
        const int rows = PQntuples(r), columns = PQnfields(r);
        if (rows > 0 && columns > 0 && !PQgetisnull(r, 0, 0))
            out.first = std::atoll(PQgetvalue(r, 0, 0));
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns; ++c) {
                out.read += PQgetisnull(r, row, c) ? 0 : PQgetlength(r, row, c) > 0;
                ++out.read;
            }
        }
    }
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
    return out;
}
