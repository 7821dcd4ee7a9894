#pragma once

#include "db/RowSet.h"

#include <QString>
#include <QVariantList>

namespace tarvik::db {

class Database;

// One business step in one transaction: a document with its positions, a stock posting, a
// number drawn together with the row that uses it. Rolls back in its destructor unless
// committed. A unit opened while another is active on the same connection joins it: it
// commits nothing itself, and if it ends without commit() the outer unit can only roll back.
//
// commit() counts as done only once COMMIT has succeeded. A COMMIT the engine refuses is rolled
// back (the connection is left with no transaction open, ready for the next unit) and its
// categorised DbError is thrown.
class UnitOfWork {
public:
    explicit UnitOfWork(Database& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    Database& db() const { return m_db; }

    // Runs a write statement; returns the number of rows it touched.
    qint64 exec(const QString& sql, const QVariantList& params = {});
    RowSet query(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    void commit();
    void rollback();
    bool isOuter() const { return m_outer == nullptr; }
    bool isOpen() const { return !m_done; }

private:
    friend class Database;
    void ensureOpen() const;
    // A statement failed in a way that ended the engine's transaction (PostgreSQL aborts it):
    // the outermost unit can only roll back.
    void markFailed();

    Database& m_db;
    UnitOfWork* m_outer;
    bool m_done = false;
    bool m_rollbackOnly = false;
};

} // namespace tarvik::db
