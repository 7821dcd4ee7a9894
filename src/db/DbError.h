#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace tarvik::db {

// What a caller does about a database failure depends only on its category. The numbers of
// the old data-access layer stay available, because the message rules are written in them.
enum class ErrorCategory {
    NoCurrentRecord, // 3021: the cursor stands on no row (before the first or after the last)
    Integrity, // 0x80040E2F: a unique or foreign key refused an insert, change or delete
    Conflict, // 0x80040E38: another workstation changed or deleted the row since it was read
    ConnectionFailed, // 0x80004005: the server cannot be reached or the connection broke
    Other,
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorCategory category, const QString& description, const QString& nativeCode = {});

    ErrorCategory category() const { return m_category; }
    const QString& description() const { return m_description; }
    const QString& nativeCode() const { return m_nativeCode; }
    // The old error number of the category, as a signed 32-bit value (3021, -2147217873, ...).
    qint32 oldNumber() const;
    // The engine ended the transaction to resolve a deadlock or a serialization failure
    // (PostgreSQL 40P01, 40001): the same work may succeed when it is run again from the start.
    bool transient() const;

    // Sorts a Qt SQL error into its category. `context` names what was being done; it goes
    // into the description, never a bound value (values may be passwords).
    static DbError fromSql(const QSqlError& error, const QString& context, bool postgres);
    // The same from an engine's own code and text (an SQLite result code read through its C
    // interface; `connectionError` when the failure concerns the connection itself).
    static DbError fromEngine(
        const QString& nativeCode, const QString& text, const QString& context, bool postgres, bool connectionError = false);

    static constexpr qint32 NoCurrentRecordNumber = 3021;
    static constexpr qint32 IntegrityNumber = qint32(0x80040E2Fu);
    static constexpr qint32 ConflictNumber = qint32(0x80040E38u);
    static constexpr qint32 ConnectionFailedNumber = qint32(0x80004005u);
    static constexpr qint32 OtherNumber = qint32(0x80040E14u);

private:
    ErrorCategory m_category;
    QString m_description;
    QString m_nativeCode;
};

} // namespace tarvik::db
