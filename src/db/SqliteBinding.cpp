/*
 * Works on the SQLite connection beneath a Qt database object directly: takes the engine's handle
 * from the Qt driver, adds a case-folding function to it, prepares statements and binds values to
 * them. The handle comes first, since registering and preparing need it. Failures there are thrown
 * as DbError, while binding returns SQLite's result code for the caller to check. Bound and
 * returned text is copied by the engine, so the temporary UTF-8 buffers may go at once.
 */
#include "db/SqliteBinding.h"

#include "db/ConnectionLimits.h"
#include "db/RowSet.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace tarvik::db {

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is compared before the cast below: another driver's handle is a pointer of
    // another type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The SQLite driver gives no connection handle."));
    // The variant holds the pointer itself, so constData() is the address of a sqlite3*, read
    // through once.
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    if (!h)
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The SQLite connection is not open."));
    return h;
}

namespace {
// folded() on SQLite: the text in lower case, every letter folded as QString::toLower folds it
// (SQLite's lower() folds A to Z only). Null stays Null; a number is folded as its text.
void sqliteLower(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is asked after sqlite3_value_text, which may convert the value: it then
    // counts the UTF-8 bytes of that text.
    const QByteArray lower = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toLower().toUtf8();
    sqlite3_result_text64(context, lower.constData(), sqlite3_uint64(lower.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}
} // namespace

void registerSqliteFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises the same result for the same text, which SQLite demands of a
    // function used in an index.
    const int rc = sqlite3_create_function_v2(db, kLowerFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, &sqliteLower, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("Setting up the connection: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

DbError sqliteError(sqlite3* db, int code, const QString& context)
{
    // sqlite3_errmsg tells of the connection's latest call, so this has to run before another call
    // on `db`.
    return DbError::fromEngine(QString::number(code), QString::fromUtf8(sqlite3_errmsg(db)).trimmed(), context, false);
}

sqlite3_stmt* sqlitePrepare(sqlite3* db, const QString& sql, unsigned flags)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, &st, &tail);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc, QStringLiteral("Preparing a statement"));
    const char* end = text.constData() + text.size();
    // "SELECT 1; " passes, as only a blank follows the statement; "SELECT 1; SELECT 2" is refused
    // at the second S.
    for (; tail && tail < end; ++tail) {
        if (!QChar::isSpace(uchar(*tail))) {
            // The first statement is already prepared here and would leak with the throw.
            sqlite3_finalize(st);
            throw DbError(
                ErrorCategory::Other, QStringLiteral("Preparing a statement: Unable to execute multiple statements at a time"));
        }
    }
    // SQLite reports success but gives no statement for text of blanks or comments alone.
    if (!st)
        throw DbError(ErrorCategory::Other, QStringLiteral("Preparing a statement: the statement is empty"));
    // The caller owns the statement and has to finalize it.
    return st;
}

namespace {
int bindText(sqlite3_stmt* st, int i, const QString& text)
{
    if (text.isNull())
        return sqlite3_bind_null(st, i);
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(st, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

// `i` counts from 1, as SQLite numbers its parameters.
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
        // Types without a case of their own go in as the text QVariant makes of them.
        return bindText(st, i, v.toString());
    }
}

} // namespace tarvik::db
