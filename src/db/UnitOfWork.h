#pragma once

#include "db/DbError.h"
#include "db/RowSet.h"

#include <QString>
#include <QVariantList>
#include <type_traits>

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

    // A point inside the transaction to go back to (the name from the caller's code, never from
    // data). rollbackTo() undoes what ran after it and lets go of the row locks taken since, so a
    // step that locked rows for a choice that no longer holds can choose again without holding
    // them out of order; the point stays set for another rollbackTo().
    void savepoint(const QString& name);
    void rollbackTo(const QString& name);
    bool isOuter() const { return m_outer == nullptr; }
    bool isOpen() const { return !m_done; }

    // How often retrying() runs a step in all.
    static constexpr int kAttempts = 5;

    // Runs `work(unit)` in a unit of work and commits it. When the engine ends the transaction
    // as the victim of a deadlock or for a serialization failure (DbError::transient), nothing
    // of it is kept, and the step is run again from the start, at most kAttempts times in all,
    // after a short pause that grows with each attempt; the last failure reaches the caller.
    // A step that joins a unit already open on the connection runs once: only the outermost
    // unit can start again. Anything else thrown (a refusal, another DbError) is not retried.
    // A step that ends the unit itself (rollback() when it finds nothing to keep) is not
    // committed.
    template <typename Work> static auto retrying(Database& db, Work&& work) -> std::invoke_result_t<Work&, UnitOfWork&>
    {
        for (int attempt = 1;; ++attempt) {
            const bool joins = isActive(db);
            try {
                UnitOfWork unit(db);
                if constexpr (std::is_void_v<std::invoke_result_t<Work&, UnitOfWork&>>) {
                    work(unit);
                    if (unit.isOpen())
                        unit.commit();
                    return;
                } else {
                    auto result = work(unit);
                    if (unit.isOpen())
                        unit.commit();
                    return result;
                }
            } catch (const DbError& e) {
                if (joins || !e.transient() || attempt >= kAttempts)
                    throw;
            }
            pauseBeforeRetry(attempt);
        }
    }

private:
    friend class Database;
    static bool isActive(const Database& db);
    static void pauseBeforeRetry(int attempt);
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
