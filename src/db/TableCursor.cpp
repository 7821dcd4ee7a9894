#include "db/TableCursor.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"


namespace tarvik::db {

TableCursor::TableCursor(Database& db, const QString& table, Conditions where, QStringList orderBy)
    : m_db(db), m_table(db.tableName(table)), m_where(std::move(where))
{
    m_columns = m_db.columns(m_table);
    m_key = m_db.primaryKey(m_table);
    for (const QString& k : std::as_const(m_key))
        m_keyPos.append(col(k));
    for (const auto& [c, v] : std::as_const(m_where))
        col(c); // refuses unknown names
    for (const QString& o : orderBy)
        m_orderBy.append(m_columns.at(col(o)));
    if (m_orderBy.isEmpty())
        m_orderBy = m_key;
    requery();
}

int TableCursor::col(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(m_table, name));
}

QString TableCursor::keyWhere() const
{
    QStringList parts;
    for (const QString& k : m_key)
        parts.append(k + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

void TableCursor::requery()
{
    QVariantList currentKey;
    if (hasCurrent() && !m_key.isEmpty())
        currentKey = keyOf(m_rows.at(m_pos));

    QString sql = QStringLiteral("SELECT ") + m_columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table;
    QVariantList params;
    QStringList conds;
    for (const auto& [c, v] : std::as_const(m_where)) {
        if (values::isNull(v)) {
            conds.append(m_columns.at(col(c)) + QStringLiteral(" IS NULL"));
        } else {
            conds.append(m_columns.at(col(c)) + QStringLiteral(" = ?"));
            params.append(v);
        }
    }
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!m_orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_orderBy.join(QStringLiteral(", "));
    const RowSet rs = m_db.query(sql, params);
    m_rows.clear();
    m_rows.reserve(rs.size());
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QVector<QVariant> row(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            row[c] = rs.at(r, c);
        m_rows.append(std::move(row));
    }
    m_adding = false;
    m_changed.clear();
    m_edit.clear();
    m_pos = m_rows.isEmpty() ? -1 : 0;
    if (!currentKey.isEmpty() && !findKey(currentKey))
        m_pos = m_rows.isEmpty() ? -1 : 0;
}

bool TableCursor::moveFirst() { cancel(); m_pos = m_rows.isEmpty() ? -1 : 0; return !m_rows.isEmpty(); }
bool TableCursor::moveLast() { cancel(); m_pos = m_rows.isEmpty() ? -1 : count() - 1; return !m_rows.isEmpty(); }

bool TableCursor::moveNext()
{
    cancel();
    if (m_pos < count())
        ++m_pos;
    return m_pos < count();
}

bool TableCursor::movePrevious()
{
    cancel();
    if (m_pos >= 0)
        --m_pos;
    return m_pos >= 0;
}

bool TableCursor::moveTo(int position)
{
    cancel();
    if (position < 0 || position >= count())
        return false;
    m_pos = position;
    return true;
}

bool TableCursor::find(const QString& column, const QVariant& value, bool fromCurrent)
{
    cancel();
    const int c = col(column);
    for (int i = fromCurrent ? std::max(m_pos, 0) : 0; i < count(); ++i) {
        if (values::same(m_rows.at(i).at(c), value)) {
            m_pos = i;
            return true;
        }
    }
    m_pos = count();
    return false;
}

bool TableCursor::findKey(const QVariantList& keyValues)
{
    if (keyValues.size() != m_key.size())
        return false;
    for (int i = 0; i < count(); ++i) {
        bool all = true;
        for (int k = 0; k < m_keyPos.size() && all; ++k)
            all = values::same(m_rows.at(i).at(m_keyPos.at(k)), keyValues.at(k));
        if (all) {
            m_pos = i;
            return true;
        }
    }
    return false;
}

void TableCursor::requireCurrent() const
{
    if (!hasCurrent())
        throw DbError(ErrorCategory::NoCurrentRecord,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

QVariant TableCursor::value(const QString& column) const
{
    const int c = col(column);
    if (!m_edit.isEmpty())
        return m_edit.at(c);
    requireCurrent();
    return m_rows.at(m_pos).at(c);
}

RowSet TableCursor::currentRow() const
{
    RowSet rs(m_columns);
    if (!m_edit.isEmpty()) {
        rs.appendRow(QVariantList(m_edit.begin(), m_edit.end()));
    } else {
        requireCurrent();
        rs.appendRow(QVariantList(m_rows.at(m_pos).begin(), m_rows.at(m_pos).end()));
    }
    return rs;
}

void TableCursor::addNew()
{
    m_adding = true;
    m_changed.clear();
    m_edit = QVector<QVariant>(m_columns.size());
}

void TableCursor::setValue(const QString& column, const QVariant& value)
{
    const int c = col(column);
    if (m_edit.isEmpty()) {
        requireCurrent();
        m_edit = m_rows.at(m_pos);
    }
    m_edit[c] = value;
    if (!m_changed.contains(c))
        m_changed.append(c);
}

void TableCursor::cancel()
{
    m_adding = false;
    m_changed.clear();
    m_edit.clear();
}

QVariantList TableCursor::keyOf(const QVector<QVariant>& row) const
{
    QVariantList key;
    for (int p : m_keyPos)
        key.append(row.at(p));
    return key;
}

QVector<QVariant> TableCursor::readRow(UnitOfWork& unit, const QVariantList& key, bool lock)
{
    const QString sql = QStringLiteral("SELECT ") + m_columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table
                        + QStringLiteral(" WHERE ") + keyWhere() + (lock ? m_db.dialect().forUpdate() : QString());
    const RowSet rs = unit.query(sql, key);
    if (rs.isEmpty())
        return {};
    QVector<QVariant> row(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        row[c] = rs.at(0, c);
    return row;
}

void TableCursor::update(UnitOfWork& unit)
{
    if (m_edit.isEmpty())
        return; // nothing pending
    if (m_key.isEmpty())
        throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no primary key; rows cannot be written through a cursor.").arg(m_table));

    if (m_adding) {
        QStringList cols, marks;
        QVariantList vals;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (!m_changed.contains(c))
                continue; // left to the column's default
            cols.append(m_columns.at(c));
            marks.append(QStringLiteral("?"));
            vals.append(m_edit.at(c));
        }
        unit.exec(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                      + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  vals);
        const QVariantList key = keyOf(m_edit);
        const QVector<QVariant> written = readRow(unit, key, false);
        cancel();
        if (!written.isEmpty()) {
            m_rows.append(written);
            m_pos = count() - 1;
        }
        return;
    }

    requireCurrent();
    const QVector<QVariant>& original = m_rows.at(m_pos);
    const QVariantList key = keyOf(original);
    const QVector<QVariant> now = readRow(unit, key, true);
    if (now.isEmpty())
        throw DbError(ErrorCategory::Conflict,
                      QStringLiteral("The record was deleted by another user in the meantime; nothing was saved."));
    for (int c = 0; c < m_columns.size(); ++c)
        if (!values::same(now.at(c), original.at(c)))
            throw DbError(ErrorCategory::Conflict,
                          QStringLiteral("The record was changed by another user in the meantime; nothing was saved. "
                                         "Please read it again and repeat the change."));
    QStringList sets;
    QVariantList vals;
    for (int c : std::as_const(m_changed)) {
        sets.append(m_columns.at(c) + QStringLiteral(" = ?"));
        vals.append(m_edit.at(c));
    }
    if (!sets.isEmpty()) {
        vals.append(key);
        unit.exec(QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" WHERE ") + keyWhere(),
                  vals);
    }
    const QVector<QVariant> written = readRow(unit, keyOf(m_edit), false);
    cancel();
    if (!written.isEmpty())
        m_rows[m_pos] = written;
}

void TableCursor::remove(UnitOfWork& unit)
{
    cancel();
    requireCurrent();
    if (m_key.isEmpty())
        throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no primary key; rows cannot be deleted through a cursor.").arg(m_table));
    unit.exec(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keyWhere(), keyOf(m_rows.at(m_pos)));
    m_rows.removeAt(m_pos);
    if (m_pos >= count())
        m_pos = count() - 1;
}

} // namespace tarvik::db
