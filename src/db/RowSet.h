#pragma once

#include "core/Decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

namespace tarvik::db {

class RowSet;

// The positions of a result's columns by name without regard to case, made once from the
// column names: a lookup hashes the name it is given (folding case character by character, so
// nothing is allocated) and compares with the one column of that hash. Row sets of one prepared
// statement share the index of the statement.
class ColumnIndex {
public:
    explicit ColumnIndex(const QStringList& columns);
    // Position of a column, -1 when there is none of that name; of two equal names the first.
    int find(QStringView name) const;

private:
    static size_t hashOf(QStringView name);
    QStringList m_columns;
    std::vector<int> m_slots; // open addressing, a power of two; -1 marks a free slot
    size_t m_mask = 0;
};

// One row of a RowSet. Columns are found by name without regard to case (PostgreSQL reports
// names in lower case) or by position counted from 0. Null stays distinct from empty: the typed
// accessors return the fallback for Null, `isNull` tells the two apart.
class Row {
public:
    Row(const RowSet* set, qsizetype index)
        : m_set(set)
        , m_index(index)
    {
    }

    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    bool isNull(const QString& column) const;
    bool has(const QString& column) const;

    QString text(const QString& column, const QString& ifNull = {}) const;
    qint64 integer(const QString& column, qint64 ifNull = 0) const;
    Decimal decimal(const QString& column, Decimal ifNull = {}) const;
    bool boolean(const QString& column, bool ifNull = false) const; // 0/1, true/false, "-1"
    QDateTime date(const QString& column) const; // invalid for Null
    QByteArray bytes(const QString& column) const;

    qsizetype index() const { return m_index; }

private:
    const RowSet* m_set;
    qsizetype m_index;
};

// A materialised, read-only result: what a query or procedure returned, copied out of the
// driver so that the connection is free again at once.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns, std::shared_ptr<const ColumnIndex> index = {});

    // How the values of each result column are read (numericScales): as the driver gives
    // them (kNotNumeric), or as Decimal for NUMERIC columns: rounded to the column's declared
    // scale (0..6), or, where the scale is not declared, from the value's 15 significant digits.
    static constexpr int kNotNumeric = -1;
    static constexpr int kNumericAnyScale = -2;
    using ColumnScales = std::vector<int>;
    // PostgreSQL: NUMERIC columns (read as exact text, high precision). SQLite: columns whose
    // declared type is NUMERIC or DECIMAL; SQLite keeps them as binary floating point, so they
    // are rounded to the declared scale, half away from zero as PostgreSQL rounds on storing.
    // Computed SQLite columns (SUM, COALESCE, ...) have no declared type and stay as they are.
    static ColumnScales numericScales(const QSqlQuery& query);
    static ColumnScales numericScales(sqlite3_stmt* statement, int columns);

    // SQLite read through its own C interface, as the Qt driver would read it: the result's
    // column names, one value of the current row (a whole number as qlonglong, a floating
    // point one as double, text as QString, a blob as QByteArray, Null as a null QString), and
    // all rows of a bound statement appended to this set (the columns given at construction).
    // appendSqliteRows returns the last step's result code: SQLITE_DONE when every row was read.
    static QStringList sqliteColumns(sqlite3_stmt* statement);
    static QVariant sqliteValue(sqlite3_stmt* statement, int column);
    int appendSqliteRows(sqlite3_stmt* statement, const ColumnScales& scales);

    // Copies every row of an executed query. `columns`, `scales` and `index` may give the
    // result's column names, number columns and column index when the caller knows them already
    // (a prepared statement run again).
    static RowSet fromQuery(QSqlQuery& query, const QStringList* columns = nullptr, const ColumnScales* scales = nullptr,
        std::shared_ptr<const ColumnIndex> index = {});

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // Position of a column, -1 when the result has none of that name.
    int columnIndex(const QString& name) const;
    qsizetype size() const { return m_rows; }
    bool isEmpty() const { return size() == 0; }

    Row row(qsizetype index) const { return Row(this, index); }
    Row first() const; // throws DbError(NoCurrentRecord) when empty
    const QVariant& at(qsizetype row, int column) const
    {
        return m_chunks[size_t(row >> kChunkShift)][size_t((row & (kChunkRows - 1)) * m_columns.size() + column)];
    }

    void appendRow(const QVariantList& values);

    class const_iterator {
    public:
        const_iterator(const RowSet* set, qsizetype i)
            : m_set(set)
            , m_i(i)
        {
        }
        Row operator*() const { return Row(m_set, m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const RowSet* m_set;
        qsizetype m_i;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    friend class Row;
    int requireColumn(const QString& name) const;

    // Rows are kept in chunks of a fixed number of rows: large results then never move their
    // values when they grow, and the chunks are small enough for the allocator to reuse.
    static constexpr int kChunkShift = 10;
    static constexpr qsizetype kChunkRows = qsizetype(1) << kChunkShift;
    std::vector<QVariant>& chunkForNewRow();

    QStringList m_columns;
    mutable std::shared_ptr<const ColumnIndex> m_index; // made on the first lookup by name unless given
    std::vector<std::vector<QVariant>> m_chunks;
    qsizetype m_rows = 0;
};

// One row of a result as the engine hands it over, read in place before any row set is made
// (Database::queryEach): `value` gives what a row set would hold, and whole numbers and texts
// can be read without a variant. Valid only during the call that hands it over.
class ResultRow {
public:
    ResultRow(sqlite3_stmt* statement, const QStringList& columns, const ColumnIndex& index, const std::vector<int>& scales)
        : m_statement(statement)
        , m_columns(&columns)
        , m_index(&index)
        , m_scales(&scales)
    {
    }
    ResultRow(const RowSet& rows, qsizetype row)
        : m_columns(&rows.columns())
        , m_rows(&rows)
        , m_row(row)
    {
    }

    const QStringList& columns() const { return *m_columns; }
    // Position of a column, -1 when the result has none of that name.
    int columnIndex(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(int column) const;
    // The value when it is held as a whole number (not a number column read as Decimal).
    std::optional<qint64> wholeNumber(int column) const;
    // A value read as text where it is held as one: Null, a text (SQLite's UTF-8 bytes, or the
    // row set's string) or another kind, which `value` reads.
    struct Text {
        enum class Kind { Null, Text, Other };
        Kind kind = Kind::Other;
        const char* utf8 = nullptr;
        qsizetype bytes = 0;
        const QString* string = nullptr;
        bool isText() const { return kind == Kind::Text; }
        bool isEmpty() const { return string ? string->isEmpty() : bytes == 0; }
        // At least its length in UTF-16 units.
        qsizetype sizeBound() const { return string ? string->size() : bytes; }
        void appendTo(QString& out) const;
    };
    Text text(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    const QStringList* m_columns;
    const ColumnIndex* m_index = nullptr;
    const std::vector<int>* m_scales = nullptr;
    const RowSet* m_rows = nullptr;
    qsizetype m_row = 0;
};

// Conversions shared by rows and cursors.
namespace values {
QString text(const QVariant& v, const QString& ifNull = {});
qint64 integer(const QVariant& v, qint64 ifNull = 0);
// Any number or number text as Decimal (Decimal::fromVariant: a double by its 15 significant
// digits); `ifNull` for Null and for what is not a number.
Decimal decimal(const QVariant& v, Decimal ifNull = {});
// A value as the driver gave it, read for a column of the given scale (RowSet::numericScales):
// a Decimal for a number in a NUMERIC column, otherwise the value itself. Throws DbError for a
// number out of Decimal's range.
QVariant fromDriver(const QVariant& raw, int scale);
bool boolean(const QVariant& v, bool ifNull = false);
QDateTime date(const QVariant& v);
bool isNull(const QVariant& v);
// Equality as the database sees it: numbers by value, dates to the millisecond, Null only
// equal to Null.
bool same(const QVariant& a, const QVariant& b);
} // namespace values

} // namespace tarvik::db
