#include "BareEngine.h"

#include "db/ConnectionInfo.h"
#include "db/RowSet.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace tarvik;

namespace {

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

// "?" placeholders as PostgreSQL's "$1", "$2", ...; quoted text and names are left alone.
QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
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
        if (sqlite3_open_v2(info.dataSource.toUtf8().constData(), &m_sqlite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the SQLite file cannot be opened");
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
    exec("SET client_min_messages = warning");
}

BareEngine::~BareEngine()
{
    for (sqlite3_stmt* st : std::as_const(m_sqliteStatements))
        sqlite3_finalize(st);
    if (m_sqlite)
        sqlite3_close(m_sqlite);
    if (m_pg)
        PQfinish(m_pg);
}

void BareEngine::exec(const char* sql)
{
    if (m_sqlite) {
        char* error = nullptr;
        if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + text);
        }
        return;
    }
    PGresult* r = PQexec(m_pg, sql);
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
}

qint64 BareEngine::run(const Recording& statements, bool transaction)
{
    if (transaction)
        exec(m_sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    qint64 read = 0;
    try {
        for (const Statement& st : statements)
            read += m_sqlite ? runSqlite(st) : runPostgres(st);
    } catch (...) {
        if (transaction)
            exec("ROLLBACK");
        throw;
    }
    if (transaction)
        exec("COMMIT");
    return read;
}

qint64 BareEngine::runSqlite(const Statement& statement)
{
    sqlite3_stmt*& st = m_sqliteStatements[statement.sql];
    if (!st) {
        const QByteArray sql = statement.sql.toUtf8();
        if (sqlite3_prepare_v3(m_sqlite, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_sqlite));
    }
    int i = 0;
    for (const Value& v : statement.values) {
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
            sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
            break;
        case Value::Blob:
            sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
            break;
        }
    }
    qint64 read = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                read += sqlite3_column_int64(st, c) != 0;
                break;
            case SQLITE_FLOAT:
                read += sqlite3_column_double(st, c) != 0;
                break;
            case SQLITE_TEXT:
                read += sqlite3_column_text(st, c) != nullptr;
                read += sqlite3_column_bytes(st, c) > 0;
                break;
            case SQLITE_BLOB:
                read += sqlite3_column_blob(st, c) != nullptr;
                read += sqlite3_column_bytes(st, c) > 0;
                break;
            default:
                break;
            }
            ++read;
        }
    }
    const bool ok = rc == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!ok)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_sqlite));
    return read;
}

qint64 BareEngine::runPostgres(const Statement& statement)
{
    QByteArray& name = m_pgStatements[statement.sql];
    const int n = int(statement.values.size());
    if (name.isEmpty()) {
        name = "bare" + QByteArray::number(m_pgStatements.size());
        PGresult* r = PQprepare(m_pg, name.constData(), numberedPlaceholders(statement.sql).constData(), n, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) {
            m_pgStatements.remove(statement.sql);
            throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
        }
    }
    std::vector<const char*> values(size_t(n), nullptr);
    std::vector<int> lengths(size_t(n), 0);
    std::vector<int> formats(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const Value& v = statement.values[size_t(i)];
        if (v.kind == Value::Null)
            continue;
        values[size_t(i)] = v.bytes.constData();
        lengths[size_t(i)] = int(v.bytes.size());
        formats[size_t(i)] = v.kind == Value::Blob ? 1 : 0;
    }
    PGresult* r = PQexecPrepared(m_pg, name.constData(), n, values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(r);
    qint64 read = 0;
    if (status == PGRES_TUPLES_OK) {
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns; ++c) {
                read += PQgetisnull(r, row, c) ? 0 : PQgetlength(r, row, c) > 0;
                ++read;
            }
        }
    }
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(m_pg));
    return read;
}
