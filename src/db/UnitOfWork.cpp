#include "db/UnitOfWork.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSqlQuery>

namespace tarvik::db {

UnitOfWork::UnitOfWork(Database& db) : m_db(db), m_outer(db.m_activeUnit)
{
    if (m_outer) {
        m_outer->ensureOpen();
    } else {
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
    QSqlQuery& q = m_db.run(sql, params);
    const qint64 n = q.numRowsAffected();
    q.finish();
    return n;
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

void UnitOfWork::commit()
{
    ensureOpen();
    m_db.m_activeUnit = m_outer;
    m_done = true;
    if (m_outer)
        return;
    if (m_rollbackOnly) {
        m_db.execDirect(QStringLiteral("ROLLBACK"));
        throw DbError(ErrorCategory::Other, QStringLiteral("A step of this unit of work failed; nothing was saved."));
    }
    m_db.execDirect(QStringLiteral("COMMIT"));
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
}

} // namespace tarvik::db
