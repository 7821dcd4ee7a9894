#include "db/DbError.h"

#include <QSqlError>

namespace tarvik::db {

DbError::DbError(ErrorCategory category, const QString& description, const QString& nativeCode)
    : std::runtime_error(description.toStdString())
    , m_category(category)
    , m_description(description)
    , m_nativeCode(nativeCode)
{
}

qint32 DbError::oldNumber() const
{
    switch (m_category) {
    case ErrorCategory::NoCurrentRecord:
        return NoCurrentRecordNumber;
    case ErrorCategory::Integrity:
        return IntegrityNumber;
    case ErrorCategory::Conflict:
        return ConflictNumber;
    case ErrorCategory::ConnectionFailed:
        return ConnectionFailedNumber;
    case ErrorCategory::Other:
        break;
    }
    return OtherNumber;
}

bool DbError::transient() const
{
    // SQLSTATEs of PostgreSQL; SQLite's codes are plain numbers, none of them 40001.
    return m_nativeCode == QLatin1String("40P01") || m_nativeCode == QLatin1String("40001");
}

DbError DbError::fromSql(const QSqlError& error, const QString& context, bool postgres)
{
    // A statement refused without any error: the driver has found its connection closed (Qt's
    // PostgreSQL driver after the server ended the session) and does not send it.
    if (error.type() == QSqlError::NoError) {
        const QString text = QStringLiteral("The connection to the database server is closed.");
        return DbError(ErrorCategory::ConnectionFailed, context.isEmpty() ? text : context + QStringLiteral(": ") + text);
    }
    const QString code = error.nativeErrorCode();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty() || text == QStringLiteral("(%1)").arg(code))
        text = error.driverText().trimmed() + u' ' + error.databaseText().trimmed();
    return fromEngine(code, text, context, postgres, error.type() == QSqlError::ConnectionError);
}

DbError DbError::fromEngine(const QString& code, const QString& text, const QString& context, bool postgres, bool connectionError)
{
    const QString description = context.isEmpty() ? text : context + QStringLiteral(": ") + text;

    ErrorCategory category = ErrorCategory::Other;
    bool isNumber = false;
    const int sqliteCode = code.toInt(&isNumber);
    if (!postgres && isNumber) {
        // SQLite result codes, basic or extended (the low byte is the basic code). The driver
        // reports statement failures as connection errors, so only the code counts here.
        const int basic = sqliteCode & 0xff;
        // SQLITE_CONSTRAINT; the length guards abort with it too, but a text too long is what
        // PostgreSQL reports as a data error (22001), not a refusal for the sake of other rows.
        if (basic == 19 && !text.contains(QLatin1String("value too long for column")))
            category = ErrorCategory::Integrity;
        else if (basic == 14 || basic == 26) // SQLITE_CANTOPEN, SQLITE_NOTADB
            category = ErrorCategory::ConnectionFailed;
    } else if (postgres && code.size() == 5) {
        // PostgreSQL SQLSTATE: class 23 integrity, class 08 connection, 57P0x server shut down.
        if (code.startsWith(QLatin1String("23")))
            category = ErrorCategory::Integrity;
        else if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P0")))
            category = ErrorCategory::ConnectionFailed;
    } else if (connectionError) {
        category = ErrorCategory::ConnectionFailed;
    }
    if (category == ErrorCategory::Other && text.contains(QLatin1String("constraint failed"), Qt::CaseInsensitive))
        category = ErrorCategory::Integrity;
    if (category == ErrorCategory::Other
        && (text.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive)))
        category = ErrorCategory::ConnectionFailed;
    return DbError(category, description, code);
}

} // namespace tarvik::db
