#include "db/UnitOfWork.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Sessions.h"

#include <QRandomGenerator>
#include <QThread>

namespace tarvik::db {

UnitOfWork::UnitOfWork(Database& db)
    : m_db(db)
    , m_outer(db.m_activeUnit)
{
    if (m_outer) {
        m_outer->ensureOpen();
    } else {
        // A file renamed or replaced under the connection takes no more writes.
        checkDatabaseFile(m_db);
        m_db.execDirect(m_db.dialect().beginTransaction());
    }
    m_db.m_activeUnit = this;
}

UnitOfWork::~UnitOfWork()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; the connection rolls back on its own when it closes.
        }
    }
}

bool UnitOfWork::isActive(const Database& db)
{
    return db.m_activeUnit != nullptr;
}

void UnitOfWork::pauseBeforeRetry(int attempt)
{
    // A pause of its own for each workstation, so that the two that met do not meet again.
    const int base = 20 * attempt;
    QThread::msleep(ulong(base + int(QRandomGenerator::global()->bounded(base))));
}

void UnitOfWork::ensureOpen() const
{
    if (m_done)
        throw DbError(ErrorCategory::Other, QStringLiteral("The unit of work has already ended."));
    if (m_db.m_activeUnit != this && m_db.m_activeUnit != nullptr && !isOuter())
        throw DbError(ErrorCategory::Other, QStringLiteral("A unit of work is used while an inner one is open."));
}

qint64 UnitOfWork::exec(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    return m_db.run(sql, params);
}

RowSet UnitOfWork::query(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    return m_db.query(sql, params);
}

QVariant UnitOfWork::scalar(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    return m_db.scalar(sql, params);
}

void UnitOfWork::markFailed()
{
    UnitOfWork* outermost = this;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    outermost->m_rollbackOnly = true;
}

void UnitOfWork::commit()
{
    ensureOpen();
    if (m_outer) {
        m_done = true;
        m_db.m_activeUnit = m_outer;
        return;
    }
    if (m_rollbackOnly) {
        rollback();
        throw DbError(ErrorCategory::Other, QStringLiteral("A step of this unit of work failed; nothing was saved."));
    }
    try {
        m_db.execDirect(QStringLiteral("COMMIT"));
        m_db.transactionEnded();
    } catch (const DbError& e) {
        // A refused COMMIT (SQLite: the file is held by another connection past the busy
        // time-out, or a deferred constraint) may leave the transaction open: roll it back, so
        // that the connection is free for the next unit, and report the refusal.
        try {
            rollback();
        } catch (const DbError&) {
            // No transaction is left to roll back: PostgreSQL ends one whose COMMIT failed, and
            // SQLite ends it itself on some failures.
        }
        throw DbError(e.category(),
            QStringLiteral("Nothing was saved; the transaction could not be committed: ") + e.description(), e.nativeCode());
    }
    m_done = true;
    m_db.m_activeUnit = m_outer;
}

void UnitOfWork::savepoint(const QString& name)
{
    ensureOpen();
    m_db.execDirect(QStringLiteral("SAVEPOINT ") + name);
}

void UnitOfWork::rollbackTo(const QString& name)
{
    ensureOpen();
    m_db.execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void UnitOfWork::rollback()
{
    if (m_done)
        return;
    m_done = true;
    m_db.m_activeUnit = m_outer;
    if (m_outer) {
        m_outer->m_rollbackOnly = true;
        return;
    }
    m_db.execDirect(QStringLiteral("ROLLBACK"));
    m_db.transactionEnded();
}

} // namespace tarvik::db
