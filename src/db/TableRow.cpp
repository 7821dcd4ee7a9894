/*
 * Builds the SELECT, INSERT, UPDATE and DELETE statements for a single row and keeps a row in
 * memory as two parallel lists, column names and values. The static members resolve the table name
 * through the Database, take column and key names from the catalogue and bind the values as
 * parameters. update() builds on the others: keyOf() takes the key from the row read earlier,
 * read() fetches the current row with a lock, and the two are compared before anything is written.
 * Writes go through a UnitOfWork and last only if it commits.
 */
#include "db/TableRow.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

namespace tarvik::db {

namespace {

int findColumn(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The catalogue's spelling of a column of `table`; refuses names the table does not have.
QString columnName(Database& db, const QString& table, const QString& name)
{
    const QStringList columns = db.columns(table);
    const int i = findColumn(columns, name);
    if (i < 0)
        throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(table, name));
    // The caller's text serves only the search and the error message; the catalogue's entry goes
    // into the SQL.
    return columns.at(i);
}

QStringList requireKey(Database& db, const QString& table)
{
    const QStringList key = db.primaryKey(table);
    // An empty key would leave keyWhere() without a condition, so it is refused before a statement
    // is built.
    if (key.isEmpty())
        throw DbError(
            ErrorCategory::Other, QStringLiteral("Table %1 has no primary key; its rows cannot be found by key.").arg(table));
    return key;
}

// Writes one placeholder per key column in the order of the list, so the values must be bound in
// that order: columns a and b give "a = ? AND b = ?".
QString keyWhere(const QStringList& key)
{
    QStringList parts;
    for (const QString& k : key)
        parts.append(k + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

QString selectByKey(Database& db, const QString& table, const QVariantList& key, bool forUpdate)
{
    const QStringList keyColumns = requireKey(db, table);
    // The count must match the placeholders that keyWhere() writes, one value for each key column.
    if (key.size() != keyColumns.size())
        throw DbError(ErrorCategory::Other,
            QStringLiteral("Table %1 has a key of %2 columns, %3 values were given.")
                .arg(table)
                .arg(keyColumns.size())
                .arg(key.size()));
    return QStringLiteral("SELECT ") + db.columns(table).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
        + QStringLiteral(" WHERE ") + keyWhere(keyColumns) + (forUpdate ? db.dialect().forUpdate() : QString());
}

std::optional<TableRow> firstRow(const RowSet& rs)
{
    if (rs.isEmpty())
        return std::nullopt;
    QVector<QVariant> values(rs.columnCount());
    for (int c = 0; c < rs.columnCount(); ++c)
        values[c] = rs.at(0, c);
    return TableRow(rs.columns(), std::move(values));
}

} // namespace

TableRow::TableRow(QStringList columns, QVector<QVariant> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
    // Both lists get the same length, so an index found in m_columns is valid in m_values: three
    // columns with two values gain an invalid QVariant, and surplus values are cut off.
    m_values.resize(m_columns.size());
}

int TableRow::indexOf(const QString& column) const
{
    return findColumn(m_columns, column);
}

QVariant TableRow::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw DbError(ErrorCategory::Other, QStringLiteral("The row has no column %1.").arg(column));
    return m_values.at(i);
}

void TableRow::setValue(const QString& column, const QVariant& value)
{
    const int i = indexOf(column);
    if (i < 0)
        throw DbError(ErrorCategory::Other, QStringLiteral("The row has no column %1.").arg(column));
    m_values[i] = value;
}

std::optional<TableRow> TableRow::read(Database& db, const QString& table, const QVariantList& key)
{
    const QString t = db.tableName(table);
    std::optional<TableRow> row = firstRow(db.query(selectByKey(db, t, key, false), key));
    if (row) // the catalogue's spelling, whatever the engine reports for the result
        row->m_columns = db.columns(t);
    return row;
}

std::optional<TableRow> TableRow::read(UnitOfWork& unit, const QString& table, const QVariantList& key, bool forUpdate)
{
    Database& db = unit.db();
    const QString t = db.tableName(table);
    std::optional<TableRow> row = firstRow(unit.query(selectByKey(db, t, key, forUpdate), key));
    // The new names fit the values by position, because selectByKey() listed db.columns() in this
    // same order.
    if (row)
        row->m_columns = db.columns(t);
    return row;
}

void TableRow::insert(UnitOfWork& unit, const QString& table, const ColumnValues& values)
{
    Database& db = unit.db();
    const QString t = db.tableName(table);
    if (values.isEmpty())
        throw DbError(ErrorCategory::Other, QStringLiteral("A row of %1 without any value cannot be inserted.").arg(t));
    QStringList cols, marks;
    QVariantList params;
    // Names, marks and values grow together, so the nth mark belongs to the nth column: two pairs
    // give "(a, b) VALUES (?, ?)".
    for (const auto& [c, v] : values) {
        cols.append(columnName(db, t, c));
        marks.append(QStringLiteral("?"));
        params.append(v);
    }
    unit.exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
        params);
}

void TableRow::update(UnitOfWork& unit, const QString& table, const TableRow& asRead, const ColumnValues& changes)
{
    Database& db = unit.db();
    const QString t = db.tableName(table);
    const QVariantList key = keyOf(db, t, asRead);
    // Read with the lock, so that the row compared below is still the same when the UPDATE runs.
    const std::optional<TableRow> now = read(unit, t, key, true);
    if (!now)
        throw DbError(ErrorCategory::Conflict,
            QStringLiteral("The record was deleted by another user in the meantime; nothing was saved."));
    // Matched by name and not by position, since asRead may hold fewer columns or another order
    // than the row just read.
    for (int c = 0; c < asRead.m_columns.size(); ++c) {
        const int i = now->indexOf(asRead.m_columns.at(c));
        if (i < 0)
            throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(t, asRead.m_columns.at(c)));
        if (!values::same(now->m_values.at(i), asRead.m_values.at(c)))
            throw DbError(ErrorCategory::Conflict,
                QStringLiteral("The record was changed by another user in the meantime; nothing was saved. "
                               "Please read it again and repeat the change."));
    }
    // The comparison has run by now, so a call without changes still reports a conflict; SET needs
    // at least one column.
    if (changes.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (const auto& [c, v] : changes) {
        sets.append(columnName(db, t, c) + QStringLiteral(" = ?"));
        params.append(v);
    }
    // The key values come last because the WHERE marks follow those of SET: two changes and a
    // one-column key bind as v1, v2, k. They are the values of asRead, so a change may also give a
    // key column a new value.
    params.append(key);
    unit.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE ") + keyWhere(requireKey(db, t)),
        params);
}

// Deletes by key alone, without comparing old values as update() does.
bool TableRow::remove(UnitOfWork& unit, const QString& table, const QVariantList& key)
{
    Database& db = unit.db();
    const QString t = db.tableName(table);
    const QStringList keyColumns = requireKey(db, t);
    if (key.size() != keyColumns.size())
        throw DbError(ErrorCategory::Other,
            QStringLiteral("Table %1 has a key of %2 columns, %3 values were given.")
                .arg(t)
                .arg(keyColumns.size())
                .arg(key.size()));
    return unit.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") + keyWhere(keyColumns), key) > 0;
}

// Collects the values in key order, whatever the order of the row's columns; the row must contain
// each key column.
QVariantList TableRow::keyOf(Database& db, const QString& table, const TableRow& row)
{
    QVariantList key;
    for (const QString& k : requireKey(db, db.tableName(table))) {
        const int i = row.indexOf(k);
        if (i < 0)
            throw DbError(ErrorCategory::Other, QStringLiteral("The row of %1 lacks its key column %2.").arg(table, k));
        key.append(row.m_values.at(i));
    }
    return key;
}

} // namespace tarvik::db
