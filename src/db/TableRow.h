#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

namespace tarvik::db {

class Database;
class UnitOfWork;

// (column, value) pairs: the values of an insert or change, or bound "column = value"
// conditions (Null: "column IS NULL") joined with AND.
using ColumnValues = QList<std::pair<QString, QVariant>>;
using Conditions = ColumnValues;

// One row of a table as it was read: every column of the table in the catalogue's order and
// spelling, with its value. Columns are found without regard to case.
//
// The static members are the single-row statements that every save is built from: read a row
// by its primary key (locked for the change inside a unit of work), insert a row, change a row
// with the optimistic check, delete a row. Table and column names are checked against the
// catalogue before any SQL is built; every value is bound.
class TableRow {
public:
    TableRow() = default;
    TableRow(QStringList columns, QVector<QVariant> values);

    bool isEmpty() const { return m_columns.isEmpty(); }
    const QStringList& columns() const { return m_columns; }
    const QVector<QVariant>& values() const { return m_values; }
    // Position of a column, -1 when the row has none of that name.
    int indexOf(const QString& column) const;
    bool has(const QString& column) const { return indexOf(column) >= 0; }
    // Throws DbError(Other) for a column the row does not have.
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);

    // --- single-row statements ---------------------------------------------------------------

    // The row of `table` with these primary-key values (in the order of Database::primaryKey);
    // nothing when there is none.
    static std::optional<TableRow> read(Database& db, const QString& table, const QVariantList& key);
    // The same inside a unit of work; `forUpdate` locks the row until the unit ends (PostgreSQL;
    // SQLite's unit holds the write lock already).
    static std::optional<TableRow> read(UnitOfWork& unit, const QString& table, const QVariantList& key, bool forUpdate = false);
    // Inserts one row; columns not given take their defaults.
    static void insert(UnitOfWork& unit, const QString& table, const ColumnValues& values);
    // Changes the row that `asRead` was read from (its primary-key columns find it) to `changes`,
    // only if the row in the database still holds every value of `asRead` (any subset of the
    // columns that includes the key). Otherwise DbError(Conflict) is thrown and nothing is
    // written: the row was changed or deleted by another workstation since it was read.
    static void update(UnitOfWork& unit, const QString& table, const TableRow& asRead, const ColumnValues& changes);
    // Deletes the row with these primary-key values; false when there was none.
    static bool remove(UnitOfWork& unit, const QString& table, const QVariantList& key);

    // The primary-key values of a row of `table` (in the order of Database::primaryKey).
    static QVariantList keyOf(Database& db, const QString& table, const TableRow& row);

private:
    QStringList m_columns;
    QVector<QVariant> m_values;
};

} // namespace tarvik::db
