#pragma once

#include "db/RowSet.h"
#include "db/TableRow.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik::db {

class Database;
class UnitOfWork;

// What the maintenance windows used updatable record sets for: the rows of one table, filtered
// (by the client company and further bound conditions), with a current row that moves first,
// previous, next and last; found by column value; added, changed and deleted.
//
// Rows are read on demand, one at a time: the cursor holds only the current row. Its order is
// the table's primary key (`orderBy` may name key columns to come first), and every move is one
// keyset query under the cursor's conditions ("the first row after this key"), so a move costs
// the same on 100 and on 100,000 rows and opening reads nothing. Rows another workstation
// deleted meanwhile are passed over without an error; rows it added are met where their key
// puts them. The current row keeps the values it was read with until the cursor moves or
// requery() reads it again.
//
// A change is written only if the row in the database is still as it was read (optimistic
// check inside the unit of work, TableRow::update); otherwise DbError(Conflict) is thrown and
// nothing is written.
class TableCursor {
public:
    // Where a new cursor stands: on the first row (read while opening), on the last row (the
    // same one read), or before the first row with nothing read yet.
    enum class Open { AtFirst, AtLast, BeforeFirst };
    // Throws DbError for an unknown table or column, for an order column outside the primary
    // key, and for a table without a primary key.
    //
    // With `writeTable`, `table` is a view the rows are read from (a view of the head as a window
    // edits it) and `writeTable` the table that adds, changes and deletes them: the key is the
    // write table's primary key (every key column must be a column of the view), a change writes
    // only columns of the write table and checks those, and the written row is read back
    // through the view.
    TableCursor(Database& db, const QString& table, Conditions where = {}, QStringList orderBy = {}, Open open = Open::AtFirst,
        const QString& writeTable = {});

    // The rows of the same table under other values of the same conditions (a satellite's rows
    // for the next main row): as a new cursor with these conditions would read them, without
    // making one. A pending change is dropped.
    void reopen(const Conditions& where, Open open = Open::AtFirst);
    // Reopens several cursors under new values of their conditions, as reopen does, with one
    // statement that reads the row of each (a main row's satellites: one round trip instead of
    // one per table). Only for cursors whose conditions fix their whole key with values (at most
    // one row each); otherwise nothing is read and false is returned. `sql` keeps the statement
    // between calls for the same cursors (empty: made anew).
    static bool reopenTogether(
        Database& db, const std::vector<TableCursor*>& cursors, const std::vector<Conditions>& where, QString& sql);

    // Tables with at most one row to each of this cursor's rows (a main row's satellites), read
    // with every move by the move's own statement: each table is joined on its `on` columns'
    // equality with this cursor's (companion column, this cursor's column), one round trip in all.
    // A statement that fails outside a unit of work drops the companions and moves without them.
    struct Companion {
        QString table;
        QStringList columns; // read in this order; the `on` columns among them
        QList<std::pair<QString, QString>> on;
    };
    void setCompanions(std::vector<Companion> companions);
    bool hasCompanions() const { return !m_companions.empty(); }
    // Companions were dropped because their statement failed (not to be set again).
    bool companionsFailed() const { return m_companionsFailed; }
    // The companions' rows the last move read for the current row (an empty row: the table has
    // none), handed out once: false when no move read them for the row the cursor stands on, or
    // they were handed out already.
    bool takeCompanionRows(std::vector<QVector<QVariant>>& rows);
    // Puts the cursor on `values` (its columns in order; empty: no row) under new values of its
    // conditions, as reopen would have read them.
    void adopt(const Conditions& where, QVector<QVariant> values);

    // Reads the current row again. When it is gone, the cursor moves to the row that followed it
    // (or the new last row); a cursor on no row moves to the first.
    void requery();
    const QString& table() const { return m_table; }
    const QString& writeTable() const { return m_writeTable; }
    const QStringList& columns() const { return m_columns; }
    const QStringList& keyColumns() const { return m_key; }

    // Where the cursor stands. Empty: the last move found no row at all (both BOF and EOF).
    enum class State { BeforeFirst, OnRow, AfterLast, Empty };
    State state() const { return m_state; }
    bool bof() const { return m_state == State::BeforeFirst || m_state == State::Empty; }
    bool eof() const { return m_state == State::AfterLast || m_state == State::Empty; }
    bool hasCurrent() const { return !m_adding && m_state == State::OnRow; }

    // None moves the cursor. isEmpty asks the database. hasPrevious and hasNext on a row are
    // answered by the move that read it where it could tell (a move reads the row beyond the one
    // it stands on, and a move forward comes from a row before), else they ask the database.
    bool isEmpty() const; // the cursor's conditions select no row
    bool hasPrevious() const; // a row comes before the current position
    bool hasNext() const; // a row comes after the current position

    // Each returns whether the cursor stands on a row afterwards. Moving drops a pending change.
    bool moveFirst();
    bool movePrevious(); // from the first row: before the first (BOF)
    bool moveNext(); // from the last row: after the last (EOF)
    bool moveLast();
    // Finds the first row (from the current one on, or from the first) whose column equals
    // value. When none is found the cursor stands after the last row and false is returned.
    bool find(const QString& column, const QVariant& value, bool fromCurrent = true);
    // Moves to the cursor's row with these key values (in keyColumns() order); false, and the
    // cursor where it was, when there is none.
    bool findKey(const QVariantList& keyValues);

    // Where the cursor stands, with the row as it was read: a position to come back to without
    // reading again (after a search that found nothing, or a save that failed).
    struct Bookmark {
        State state = State::BeforeFirst;
        TableRow row;
    };
    Bookmark bookmark() const;
    void setBookmark(const Bookmark& mark); // drops a pending change

    // Key values of the current row (empty when the cursor stands on no row).
    QVariantList currentKey() const;
    // Value of the current row, or of the row being added or changed. Throws
    // DbError(NoCurrentRecord) when the cursor stands on no row.
    QVariant value(const QString& column) const;
    // The same by the column's position in columns(), for callers that read the same columns row
    // after row; position() is -1 for a column the cursor does not have.
    int position(const QString& column) const { return m_index->find(column); }
    QVariant valueAt(int position) const;

    // Starts a new row (all columns Null, then `setValue`), or changes the current row.
    void addNew();
    void setValue(const QString& column, const QVariant& value);
    bool isAdding() const { return m_adding; }
    bool isDirty() const { return m_adding || !m_changed.isEmpty(); }
    void cancel(); // drops the pending new row or change

    // Writes the pending new row (INSERT) or change (UPDATE with the optimistic check).
    // The cursor then stands on the written row, read again from the database.
    void update(UnitOfWork& unit);
    // Columns that other routines keep (a live counter) and a change through this cursor never
    // writes: the optimistic check leaves them out, so their moving on is no conflict.
    void setUnchecked(const QStringList& columns) { m_unchecked = columns; }
    // Writes columns of the current row that the check leaves out (setUnchecked) inside `unit`,
    // with one UPDATE by key, and keeps them as the row's values without reading it again: the
    // totals a document's head keeps, written with every line while the unit holds the head row.
    // DbError(Conflict) when the row is gone.
    void storeUnchecked(UnitOfWork& unit, const ColumnValues& values);
    // Deletes the current row. Afterwards the cursor stands on the row that followed it (or the
    // new last row).
    void remove(UnitOfWork& unit);

private:
    enum class Direction { After, AtOrAfter, Before };

    int col(const QString& name) const; // position, throws for an unknown column
    void requireCurrent() const;
    // SELECT of the cursor's columns under its conditions, plus `extra` conditions.
    QString select(const QStringList& extra) const;
    // "(o1, o2) > (?, ?)" on the order columns; the values are those of valuesAt(row, m_orderPos).
    QString keyset(Direction direction) const;
    // " ORDER BY … LIMIT 2": a move reads the row it stands on and whether one follows.
    QString orderClause(bool descending) const;
    // Runs a move's query; stands on its first row and returns true, or returns false (position
    // unchanged) when it had none. A second row (the move's queries read two) is the row after
    // (`beyond` After) or before (Before) the one it stands on.
    enum class Beyond { None, After, Before };
    bool standOn(const QString& sql, const QVariantList& params, Beyond beyond = Beyond::None);
    // A move's statement with the companions joined to its rows, in the move's order.
    const QString& companionStatement(const QString& sql, bool descending);
    // The statements of the moves, made once for the cursor's conditions and kept: a statement
    // run again with the very same text is found at once among the connection's prepared ones.
    enum class Sql { First, Last, Next, Previous, Any, AnyNext, AnyPrevious, Count };
    const QString& statement(Sql which) const;
    QString exists(const QStringList& extra) const; // "SELECT 1 … LIMIT 1"
    bool exists(Sql which, const QVariantList& params) const; // params after the conditions' values
    void setConditions(const Conditions& where);
    void place(Open open);
    bool moveAfter(const TableRow& from); // the row after `from`, else the last row
    QVariantList valuesAt(const TableRow& row, const QList<int>& positions) const;
    // The row with these key values as the cursor reads it, inside `unit`.
    std::optional<TableRow> readBack(UnitOfWork& unit, const QVariantList& key) const;

    Database& m_db;
    QString m_table;
    QString m_writeTable; // m_table unless the rows are read from a view
    QStringList m_writeColumns; // the write table's columns
    QStringList m_columns;
    QStringList m_key;
    QList<int> m_keyPos;
    QStringList m_order; // the primary-key columns not fixed by a condition, in order
    QList<int> m_orderPos;
    QStringList m_whereSql; // "Mandant = ?", "Feld IS NULL"
    QVariantList m_whereParams;
    QString m_selectList; // "c1, c2, ..."
    std::shared_ptr<const ColumnIndex> m_index; // the columns by name
    QList<int> m_orderBy; // key columns asked to come first
    mutable std::array<QString, size_t(Sql::Count)> m_sql;
    bool m_shaped = false; // conditions set: m_whereSql, m_order and m_orderPos made
    State m_state = State::BeforeFirst;
    TableRow m_row; // the current row as read
    // Whether rows come before and after the current row, as the move that read it found;
    // unknown (asked when needed) where it could not tell.
    std::optional<bool> m_before;
    std::optional<bool> m_after;
    QStringList m_unchecked; // columns left out of the optimistic check
    bool m_adding = false;
    QVector<QVariant> m_edit;
    QList<int> m_changed;
    std::vector<Companion> m_companions;
    std::vector<int> m_companionOnPos; // each companion's first `on` column among its columns
    QHash<QString, QString> m_companionSql; // a move's statement → the same with the companions
    std::vector<QVector<QVariant>> m_companionRows; // as the last move read them
    QVariantList m_companionKey; // the key of the row they were read with; empty: none to hand out
    bool m_companionsFailed = false;
};

} // namespace tarvik::db
