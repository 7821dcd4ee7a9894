#pragma once

#include "db/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

namespace tarvik::db {

class Database;
class UnitOfWork;

// Bound "column = value" conditions (Null: "column IS NULL"), joined with AND.
using Conditions = QList<std::pair<QString, QVariant>>;

// What the maintenance windows used updatable record sets for: the rows of one table, filtered
// (by the client company and further bound conditions), with a current row that moves first,
// previous, next and last; found by column value; added, changed and deleted.
//
// A change is written only if the row in the database is still as it was read (optimistic
// check inside the unit of work); otherwise DbError(Conflict) is thrown and nothing is written.
class TableCursor {
public:
    TableCursor(Database& db, const QString& table, Conditions where = {}, QStringList orderBy = {});

    void requery(); // reads the rows again; stays on the same key when it still exists
    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    const QStringList& keyColumns() const { return m_key; }

    int count() const { return int(m_rows.size()); }
    int position() const { return m_pos; } // -1 before the first (BOF), count() after the last (EOF)
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= count() || m_rows.isEmpty(); }
    bool hasCurrent() const { return !m_adding && m_pos >= 0 && m_pos < count(); }

    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    bool moveTo(int position);
    // Finds the next row (from the current one on, or from the first) whose column equals value.
    // When none is found the cursor stands after the last row and false is returned.
    bool find(const QString& column, const QVariant& value, bool fromCurrent = true);
    // Moves to the row with these key values; false when none.
    bool findKey(const QVariantList& keyValues);

    // Value of the current row, or of the row being added or changed. Throws
    // DbError(NoCurrentRecord) when the cursor stands on no row.
    QVariant value(const QString& column) const;
    RowSet currentRow() const;

    // Starts a new row (all columns Null, then `setValue`), or changes the current row.
    void addNew();
    void setValue(const QString& column, const QVariant& value);
    bool isAdding() const { return m_adding; }
    bool isDirty() const { return m_adding || !m_changed.isEmpty(); }
    void cancel(); // drops the pending new row or change

    // Writes the pending new row (INSERT) or change (UPDATE with the optimistic check).
    // The cursor then stands on the written row, re-read from the database.
    void update(UnitOfWork& unit);
    // Deletes the current row. Afterwards the cursor stands on the row that followed it (or the
    // new last row).
    void remove(UnitOfWork& unit);

private:
    int col(const QString& name) const; // position, throws for an unknown column
    void requireCurrent() const;
    QVariantList keyOf(const QVector<QVariant>& row) const;
    QVector<QVariant> readRow(UnitOfWork& unit, const QVariantList& key, bool lock);
    QString keyWhere() const;

    Database& m_db;
    QString m_table;
    Conditions m_where;
    QStringList m_orderBy;
    QStringList m_columns;
    QStringList m_key;
    QList<int> m_keyPos;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = -1;
    bool m_adding = false;
    QVector<QVariant> m_edit;
    QList<int> m_changed;
};

} // namespace tarvik::db
