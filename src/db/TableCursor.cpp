/*
 * Moves through the rows of one table or view by key, holding one row at a time: each move is a
 * fresh query for the rows beyond the current row's key values, not a step in an open result.
 * setConditions derives the WHERE parts and the order, statement and keyset build SQL from them,
 * and standOn runs it and sets the row, the state and what is known of its neighbours. Edits
 * collect in a copy of the row, which update writes through a unit of work and reads back; a move
 * discards them. Companion rows joined to a move can be taken once, while the cursor still stands
 * on that row.
 */
#include "db/TableCursor.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"

#include <stdexcept>

namespace tarvik::db {

// Rows are read from `table`, which may be a view; writes go to `writeTable`, or to `table` when
// that is empty, and the key is the write table's. The column lists and key positions have to be
// filled before setConditions and place, which work with them.
TableCursor::TableCursor(
    Database& db, const QString& table, Conditions where, QStringList orderBy, Open open, const QString& writeTable)
    : m_db(db)
    , m_table(db.tableName(table))
    , m_writeTable(writeTable.isEmpty() ? m_table : db.tableName(writeTable))
{
    m_columns = m_db.columns(m_table); // the catalogue is read once per connection and kept
    m_index = m_db.columnIndex(m_table);
    m_writeColumns = m_db.columns(m_writeTable);
    m_selectList = m_db.selectList(m_table);
    m_key = m_db.primaryKey(m_writeTable);
    if (m_key.isEmpty())
        throw DbError(ErrorCategory::Other,
            QStringLiteral("Table %1 has no primary key; a cursor cannot move through it.").arg(m_writeTable));
    for (QString& k : m_key) {
        m_keyPos.append(col(k)); // a view that lacks a key column cannot be written back
        // The key is kept in the spelling of the table read, since findKey and readBack put it
        // into statements on that table.
        k = m_columns.at(m_keyPos.last());
    }
    for (const QString& o : std::as_const(orderBy)) {
        const int i = col(o);
        if (!m_keyPos.contains(i))
            throw DbError(ErrorCategory::Other,
                QStringLiteral("The rows of %1 are kept in the order of their key; %2 is no key column.").arg(m_table, o));
        // A column named twice counts once, at its first place.
        if (!m_orderBy.contains(i))
            m_orderBy.append(i);
    }
    setConditions(where);
    place(open);
}

// Turns the conditions into WHERE parts and parameters, and works out the order the moves follow.
// {a: 1, b: Null} gives "a = ?" and "b IS NULL" with the one parameter 1, so there can be fewer
// parameters than conditions.
void TableCursor::setConditions(const Conditions& where)
{
    QStringList whereSql;
    QVariantList params;
    QList<int> fixed; // key columns that an equality condition holds to one value
    for (const auto& [c, v] : where) {
        const int i = col(c); // refuses unknown names
        if (values::isNull(v)) {
            whereSql.append(m_columns.at(i) + QStringLiteral(" IS NULL"));
        } else {
            whereSql.append(m_columns.at(i) + QStringLiteral(" = ?"));
            params.append(v);
            fixed.append(i);
        }
    }
    m_whereParams = params;
    // m_shaped tells the first call apart: without it a cursor with no conditions would match the
    // empty m_whereSql and never get its order.
    if (m_shaped && whereSql == m_whereSql)
        return; // the same statements, with other values
    m_whereSql = whereSql;
    // The statements contain the old conditions; emptied, they are built again by statement() when
    // next needed.
    m_sql.fill(QString());
    m_shaped = true;

    // The wished columns come first, then the rest of the key, so that no two rows rank equal.
    // With key (a, b, c), wished order b and the condition a = 5, the list is b, a, c, and without
    // the fixed a the cursor orders by b, c.
    QList<int> order = m_orderBy;
    for (int i : std::as_const(m_keyPos))
        if (!order.contains(i))
            order.append(i);
    m_order.clear();
    m_orderPos.clear();
    for (int i : std::as_const(order)) {
        if (fixed.contains(i))
            continue; // the same in every row of the cursor: it orders nothing
        m_order.append(m_columns.at(i));
        m_orderPos.append(i);
    }
}

void TableCursor::place(Open open)
{
    switch (open) {
    case Open::AtFirst:
        moveFirst();
        break;
    case Open::AtLast:
        moveLast();
        break;
    // No query runs here; the first move reads the first row.
    case Open::BeforeFirst:
        break;
    }
}

void TableCursor::reopen(const Conditions& where, Open open)
{
    cancel();
    m_companionKey.clear();
    // The old row is dropped before the conditions change: should setConditions refuse a column,
    // the cursor does not stand on a row of the former conditions.
    m_state = State::BeforeFirst;
    m_row = TableRow();
    setConditions(where);
    place(open);
}

// Places several cursors with one query, each on the single row its conditions name. False means
// that the cursors do not qualify; those already looked at then have the new conditions but still
// their former row, so the caller has to reopen them singly. `sql` is built when empty and reused
// otherwise, so it may be passed again only for the same tables in the same order with conditions
// on the same columns.
bool TableCursor::reopenTogether(
    Database& db, const std::vector<TableCursor*>& cursors, const std::vector<Conditions>& where, QString& sql)
{
    if (cursors.empty() || cursors.size() != where.size())
        return false;
    for (size_t i = 0; i < cursors.size(); ++i) {
        TableCursor& c = *cursors[i];
        c.setConditions(where[i]);
        // Every key column fixed by a value: one row at most, found by its key.
        if (!c.m_order.isEmpty() || c.m_whereParams.size() != qsizetype(where[i].size()) || &c.m_db != &db)
            return false;
    }
    if (sql.isEmpty()) {
        // Each table joined on its conditions to a row of one column, so that a table without
        // the row gives Nulls and the others are read all the same.
        QStringList select;
        QString from = QStringLiteral(" FROM (SELECT 1 AS eins) eins");
        for (size_t i = 0; i < cursors.size(); ++i) {
            const TableCursor& c = *cursors[i];
            const QString alias = QStringLiteral("t") + QString::number(i);
            for (const QString& column : c.m_columns)
                select.append(alias + u'.' + column);
            QStringList on;
            for (const QString& condition : c.m_whereSql)
                on.append(alias + u'.' + condition);
            from += QStringLiteral(" LEFT JOIN ") + c.m_table + u' ' + alias + QStringLiteral(" ON ")
                + on.join(QStringLiteral(" AND "));
        }
        sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from;
    }
    // The parameters follow the order of the joins, as their marks do in the text.
    QVariantList params;
    for (const TableCursor* c : cursors)
        params.append(c->m_whereParams);
    const RowSet rs = db.query(sql, params);
    // Each cursor's columns lie side by side in the row: with 3 and 2 columns the first reads
    // positions 0 to 2, the second 3 and 4.
    int offset = 0;
    for (size_t i = 0; i < cursors.size(); ++i) {
        TableCursor* c = cursors[i];
        const qsizetype n = c->m_columns.size();
        QVector<QVariant> values;
        // A key column is Null only where the table has no row under the conditions.
        if (!rs.isEmpty() && !values::isNull(rs.at(0, offset + c->m_keyPos.first()))) {
            values.resize(n);
            for (qsizetype k = 0; k < n; ++k)
                values[k] = rs.at(0, offset + int(k));
        }
        // An empty list of values stands for "no row" and makes the cursor Empty.
        c->adopt(where[i], std::move(values));
        offset += int(n);
    }
    return true;
}

void TableCursor::adopt(const Conditions& where, QVector<QVariant> values)
{
    cancel();
    m_companionKey.clear();
    setConditions(where);
    // The key is fixed, so this row has no neighbours and hasPrevious and hasNext need no query.
    m_before = false;
    m_after = false;
    if (values.isEmpty()) {
        m_state = State::Empty;
        m_row = TableRow();
    } else {
        m_row = TableRow(m_columns, std::move(values));
        m_state = State::OnRow;
    }
}

// Sets the tables whose rows are read along with each move. For each it finds the position of its
// first join column, which standOn looks at to tell a missing row. All are checked before anything
// is stored, so a throw leaves the former companions in place. An empty list switches the joining
// off.
void TableCursor::setCompanions(std::vector<Companion> companions)
{
    std::vector<int> onPos;
    for (const Companion& companion : companions) {
        int on = -1;
        for (qsizetype c = 0; c < companion.columns.size() && on < 0 && !companion.on.isEmpty(); ++c)
            if (companion.columns.at(c).compare(companion.on.first().first, Qt::CaseInsensitive) == 0)
                on = int(c);
        if (on < 0)
            throw std::invalid_argument("TableCursor::setCompanions: a companion is joined on none of its columns");
        onPos.push_back(on);
    }
    m_companionOnPos = std::move(onPos);
    m_companions = std::move(companions);
    m_companionSql.clear();
    m_companionRows.clear();
    m_companionKey.clear();
}

// Hands over the companion rows of the last move, once. They count only while the cursor stands on
// the row with the key they were read for; otherwise the answer is false and `rows` stays as it
// was, so the caller has to read them itself.
bool TableCursor::takeCompanionRows(std::vector<QVector<QVariant>>& rows)
{
    const bool fresh = !m_companionKey.isEmpty() && hasCurrent() && currentKey() == m_companionKey;
    m_companionKey.clear();
    if (!fresh)
        return false;
    rows = std::move(m_companionRows);
    m_companionRows.clear();
    return true;
}

// Wraps a move's statement in joins to the companions. The result is kept under the text of `sql`,
// which already differs by conditions and direction.
const QString& TableCursor::companionStatement(const QString& sql, bool descending)
{
    auto it = m_companionSql.find(sql);
    if (it != m_companionSql.end())
        return it.value();
    // The cursor's own columns come first, so standOn reads them at the same positions with and
    // without companions.
    QString joined = QStringLiteral("SELECT m.*");
    QString from = QStringLiteral(" FROM (") + sql + QStringLiteral(") m");
    for (size_t i = 0; i < m_companions.size(); ++i) {
        const Companion& companion = m_companions[i];
        const QString alias = QStringLiteral("c") + QString::number(i);
        for (const QString& column : companion.columns)
            joined += QStringLiteral(", ") + alias + u'.' + column;
        QStringList on;
        for (const auto& [column, own] : companion.on)
            on.append(alias + u'.' + column + QStringLiteral(" = m.") + own);
        from += QStringLiteral(" LEFT JOIN ") + companion.table + u' ' + alias + QStringLiteral(" ON ")
            + on.join(QStringLiteral(" AND "));
    }
    joined += from;
    // The join keeps the move's rows (one companion row at most to each) but not their order.
    if (!m_order.isEmpty()) {
        QStringList parts;
        for (const QString& o : std::as_const(m_order))
            parts.append(QStringLiteral("m.") + o + (descending ? QStringLiteral(" DESC") : QString()));
        joined += QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }
    return m_companionSql.insert(sql, joined).value();
}

int TableCursor::col(const QString& name) const
{
    if (const int i = m_index->find(name); i >= 0)
        return i;
    throw DbError(ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(m_table, name));
}

// --- SQL ---------------------------------------------------------------------------------------

QString TableCursor::select(const QStringList& extra) const
{
    QString sql = QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_table;
    // The conditions come before the extra parts, so callers have to pass m_whereParams first and
    // the parameters of the extra parts after it.
    const QStringList conds = m_whereSql + extra;
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql;
}

// Each statement is built on first use and kept until setConditions empties it. Those that read
// backwards order descending, so that the nearest row before the current one comes first.
const QString& TableCursor::statement(Sql which) const
{
    QString& sql = m_sql[size_t(which)];
    if (!sql.isEmpty())
        return sql;
    switch (which) {
    case Sql::First:
        sql = select({}) + orderClause(false);
        break;
    case Sql::Last:
        sql = select({}) + orderClause(true);
        break;
    case Sql::Next:
        sql = select({ keyset(Direction::After) }) + orderClause(false);
        break;
    case Sql::Previous:
        sql = select({ keyset(Direction::Before) }) + orderClause(true);
        break;
    case Sql::Any:
        sql = exists({});
        break;
    case Sql::AnyNext:
        sql = exists({ keyset(Direction::After) });
        break;
    case Sql::AnyPrevious:
        sql = exists({ keyset(Direction::Before) });
        break;
    case Sql::Count:
        break;
    }
    return sql;
}

// The condition that selects the rows on one side of a row in the cursor's order. It has one mark
// per column of m_order, to be filled from valuesAt(row, m_orderPos). For columns b, c and the row
// (2, 9), "(b, c) > (?, ?)" takes in (2, 10) and (3, 1) but not (2, 8).
QString TableCursor::keyset(Direction direction) const
{
    if (m_order.isEmpty()) // every key column is fixed: there is one row at most
        return direction == Direction::AtOrAfter ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    const QString op = direction == Direction::After ? QStringLiteral(" > ")
        : direction == Direction::AtOrAfter          ? QStringLiteral(" >= ")
                                                     : QStringLiteral(" < ");
    if (m_order.size() == 1)
        return m_order.first() + op + QStringLiteral("?");
    // Row values compare column by column, as the key orders them (SQLite 3.15 and later,
    // PostgreSQL); both use the key's index for them.
    QStringList marks;
    for (qsizetype i = 0; i < m_order.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("(") + m_order.join(QStringLiteral(", ")) + QStringLiteral(")") + op + QStringLiteral("(")
        + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString TableCursor::orderClause(bool descending) const
{
    if (m_order.isEmpty())
        return QStringLiteral(" LIMIT 1");
    QStringList parts;
    for (const QString& o : m_order)
        parts.append(descending ? o + QStringLiteral(" DESC") : o);
    // Two rows at most: the one to stand on, and a second that shows whether another lies beyond
    // it.
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 2");
}

// Runs a move's statement and stands on its first row. Without a row it returns false and leaves
// m_row and m_state alone, so the caller decides which end the cursor has reached.
bool TableCursor::standOn(const QString& sql, const QVariantList& params, Beyond beyond)
{
    // The first row is read; of the second only that it is there. The statements of the moves
    // that read backwards (`beyond` Before) are those in descending order.
    m_companionKey.clear();
    int rows = 0;
    QVector<QVariant> values;
    std::vector<QVector<QVariant>> companionRows;
    const int n = int(m_columns.size());
    const auto read = [&](const QString& statement, bool companions) {
        // Counted afresh for each run, as the plain statement may follow a joined one that failed
        // part of the way.
        rows = 0;
        m_db.queryEach(statement, params, [&](const ResultRow& row) {
            if (rows++ > 0)
                return;
            values.resize(n);
            for (int c = 0; c < n; ++c)
                values[c] = row.value(c);
            if (!companions)
                return;
            int offset = n;
            companionRows.assign(m_companions.size(), {});
            for (size_t i = 0; i < m_companions.size(); ++i) {
                const Companion& companion = m_companions[i];
                // The offset advances by the companion's full width even when it has no row, or
                // the next one would be read from the wrong columns.
                const int count = int(companion.columns.size());
                // The join's columns are Null where the table has no row to this one.
                if (!values::isNull(row.value(offset + m_companionOnPos[i]))) {
                    QVector<QVariant>& r = companionRows[i];
                    r.resize(count);
                    for (int c = 0; c < count; ++c)
                        r[c] = row.value(offset + c);
                }
                offset += count;
            }
        });
    };
    bool companions = !m_companions.empty();
    if (companions) {
        try {
            read(companionStatement(sql, beyond == Beyond::Before), true);
        } catch (const DbError& e) {
            // Inside a unit of work the failed statement has ended the transaction on PostgreSQL.
            // A lost connection is no fault of the joined tables: the move fails as any other
            // statement's would (the next statement opens the connection again), and the
            // companions stay.
            if (m_db.activeUnit() || e.category() == ErrorCategory::ConnectionFailed)
                throw;
            // The joined statement failed, so the companions are given up until setCompanions is
            // called again, and the move is repeated below with the plain statement.
            setCompanions({});
            m_companionsFailed = true;
            companions = false;
        }
    }
    if (!companions)
        read(sql, false);
    if (rows == 0)
        return false;
    m_row = TableRow(m_columns, std::move(values));
    if (companions) {
        m_companionRows = std::move(companionRows);
        // The key ties the companion rows to this row; takeCompanionRows compares it with the
        // current one.
        m_companionKey = valuesAt(m_row, m_keyPos);
    }
    m_state = State::OnRow;
    // What was known of the neighbours belonged to the former row. Unset means unknown, and
    // hasPrevious or hasNext then asks the database.
    m_before.reset();
    m_after.reset();
    if (m_order.isEmpty()) { // every key column fixed: this is the only row
        m_before = false;
        m_after = false;
    } else if (beyond == Beyond::After) {
        // The second row lies on the side the move went to, so only that side is known from it.
        // From key 1 of 1, 2, 3 moveNext reads 2 and 3 and m_after becomes true; the next move
        // reads 3 alone and it becomes false.
        m_after = rows > 1;
    } else if (beyond == Beyond::Before) {
        m_before = rows > 1;
    }
    return true;
}

QString TableCursor::exists(const QStringList& extra) const
{
    QString sql = QStringLiteral("SELECT 1 FROM ") + m_table;
    const QStringList conds = m_whereSql + extra;
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" LIMIT 1");
}

bool TableCursor::exists(Sql which, const QVariantList& params) const
{
    return !m_db.query(statement(which), m_whereParams + params).isEmpty();
}

QVariantList TableCursor::valuesAt(const TableRow& row, const QList<int>& positions) const
{
    QVariantList out;
    for (int p : positions)
        out.append(row.values().at(p));
    return out;
}

// --- moving ------------------------------------------------------------------------------------

bool TableCursor::moveFirst()
{
    cancel();
    if (standOn(statement(Sql::First), m_whereParams, Beyond::After)) {
        m_before = false;
        return true;
    }
    m_state = State::Empty;
    m_row = TableRow();
    return false;
}

bool TableCursor::moveLast()
{
    cancel();
    if (standOn(statement(Sql::Last), m_whereParams, Beyond::Before)) {
        m_after = false;
        return true;
    }
    m_state = State::Empty;
    m_row = TableRow();
    return false;
}

// Goes on from the key values of the current row, so it works even when that row has been deleted
// meanwhile. From BeforeFirst or Empty it starts at the first row, so an empty cursor finds rows
// added since; from AfterLast it stays there.
bool TableCursor::moveNext()
{
    cancel();
    switch (m_state) {
    case State::BeforeFirst:
    case State::Empty:
        return moveFirst();
    case State::AfterLast:
        return false;
    case State::OnRow:
        break;
    }
    QVariantList params = m_whereParams;
    params.append(valuesAt(m_row, m_orderPos));
    if (standOn(statement(Sql::Next), params, Beyond::After)) {
        m_before = true; // the row it came from
        return true;
    }
    m_state = State::AfterLast;
    return false;
}

// The mirror of moveNext: from AfterLast or Empty it goes to the last row, and from BeforeFirst it
// stays.
bool TableCursor::movePrevious()
{
    cancel();
    switch (m_state) {
    case State::AfterLast:
    case State::Empty:
        return moveLast();
    case State::BeforeFirst:
        return false;
    case State::OnRow:
        break;
    }
    QVariantList params = m_whereParams;
    params.append(valuesAt(m_row, m_orderPos));
    if (standOn(statement(Sql::Previous), params, Beyond::Before)) {
        m_after = true; // the row it came from
        return true;
    }
    m_state = State::BeforeFirst;
    return false;
}

// Stands on the row that follows `from`, or on the last one when none follows; moveLast makes the
// cursor Empty when no row is left. Unlike moveNext it does not set m_before, because `from`
// itself is gone.
bool TableCursor::moveAfter(const TableRow& from)
{
    QVariantList params = m_whereParams;
    params.append(valuesAt(from, m_orderPos));
    if (standOn(statement(Sql::Next), params, Beyond::After))
        return true;
    return moveLast();
}

bool TableCursor::find(const QString& column, const QVariant& value, bool fromCurrent)
{
    cancel();
    const int c = col(column);
    // Past the end there is nothing to search; an Empty cursor becomes AfterLast, as after any
    // search without a match.
    if (fromCurrent && (m_state == State::AfterLast || m_state == State::Empty)) {
        m_state = State::AfterLast;
        return false;
    }
    QVariantList params = m_whereParams;
    QStringList extra;
    if (fromCurrent && m_state == State::OnRow) {
        // The current row is part of the search: a repeated search that starts on a match finds
        // the same row again, unless the caller moves on first.
        extra.append(keyset(Direction::AtOrAfter));
        params.append(valuesAt(m_row, m_orderPos));
    }
    if (values::isNull(value)) {
        extra.append(m_columns.at(c) + QStringLiteral(" IS NULL"));
    } else {
        extra.append(m_columns.at(c) + QStringLiteral(" = ?"));
        params.append(value);
    }
    // No side is passed, because a second row would be the next match and not the next row of the
    // cursor.
    if (standOn(select(extra) + orderClause(false), params))
        return true;
    m_state = State::AfterLast;
    return false;
}

// Stands on the row with this key if it also meets the cursor's conditions. The values have to
// come in the order of the primary key; a wrong number of them, or a Null among them, finds
// nothing. Without a match the row, the state and a pending edit stay as they were.
bool TableCursor::findKey(const QVariantList& keyValues)
{
    m_companionKey.clear();
    if (keyValues.size() != m_key.size())
        return false;
    QStringList extra;
    for (const QString& k : std::as_const(m_key))
        extra.append(k + QStringLiteral(" = ?"));
    const QString sql = select(extra);
    const RowSet rs = m_db.query(sql, m_whereParams + keyValues);
    if (rs.isEmpty())
        return false;
    cancel();
    QVector<QVariant> values(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        values[c] = rs.at(0, c);
    m_row = TableRow(m_columns, std::move(values));
    m_state = State::OnRow;
    // A row found by its key tells nothing of its neighbours.
    m_before.reset();
    m_after.reset();
    return true;
}

// Reads the current row again, or moves to the one after it when it is gone. A cursor that stands
// on no row goes to the first, even from the end. A pending edit is discarded either way.
void TableCursor::requery()
{
    cancel();
    if (m_state != State::OnRow) {
        moveFirst();
        return;
    }
    const TableRow was = m_row;
    if (findKey(valuesAt(was, m_keyPos)))
        return;
    moveAfter(was); // deleted meanwhile
}

bool TableCursor::isEmpty() const
{
    return !exists(Sql::Any, {});
}

bool TableCursor::hasPrevious() const
{
    switch (m_state) {
    case State::BeforeFirst:
    case State::Empty:
        return false;
    case State::AfterLast:
        return !isEmpty();
    case State::OnRow:
        break;
    }
    // Known from the last move, so no query is needed; otherwise the answer is asked for on each
    // call and not kept.
    if (m_before)
        return *m_before;
    return exists(Sql::AnyPrevious, valuesAt(m_row, m_orderPos));
}

bool TableCursor::hasNext() const
{
    switch (m_state) {
    case State::AfterLast:
    case State::Empty:
        return false;
    case State::BeforeFirst:
        return !isEmpty();
    case State::OnRow:
        break;
    }
    if (m_after)
        return *m_after;
    return exists(Sql::AnyNext, valuesAt(m_row, m_orderPos));
}

TableCursor::Bookmark TableCursor::bookmark() const
{
    return Bookmark { m_state, m_row };
}

// Goes back without a query: the row is as it was when the mark was made, and requery brings it up
// to date.
void TableCursor::setBookmark(const Bookmark& mark)
{
    cancel();
    m_companionKey.clear();
    m_state = mark.state;
    m_row = mark.row;
    m_before.reset();
    m_after.reset();
}

// --- values ------------------------------------------------------------------------------------

void TableCursor::requireCurrent() const
{
    if (!hasCurrent())
        throw DbError(
            ErrorCategory::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

QVariantList TableCursor::currentKey() const
{
    return hasCurrent() ? valuesAt(m_row, m_keyPos) : QVariantList();
}

QVariant TableCursor::value(const QString& column) const
{
    return valueAt(col(column));
}

// While an edit is pending its values are given, so a new row can be read before it is written and
// without a current row.
QVariant TableCursor::valueAt(int position) const
{
    if (position < 0 || position >= m_columns.size())
        throw std::out_of_range("TableCursor::valueAt: no column at this position");
    if (!m_edit.isEmpty())
        return m_edit.at(position);
    requireCurrent();
    return m_row.values().at(position);
}

// The row and state stay, so cancel() returns to the former row. The edit gets one unset value per
// column, because an empty m_edit means that no edit is pending.
void TableCursor::addNew()
{
    m_companionKey.clear();
    m_adding = true;
    m_changed.clear();
    m_edit = QVector<QVariant>(m_columns.size());
}

void TableCursor::setValue(const QString& column, const QVariant& value)
{
    const int c = col(column);
    if (m_edit.isEmpty()) {
        requireCurrent();
        // The first change starts from a copy of the current row; m_row keeps the values as read,
        // which update needs for its check.
        m_edit = m_row.values();
    }
    m_edit[c] = value;
    // A column set twice is written once, with its last value.
    if (!m_changed.contains(c))
        m_changed.append(c);
}

void TableCursor::cancel()
{
    m_adding = false;
    m_changed.clear();
    m_edit.clear();
}

// --- writing -----------------------------------------------------------------------------------

void TableCursor::update(UnitOfWork& unit)
{
    m_companionKey.clear();
    if (m_edit.isEmpty())
        return; // nothing pending

    ColumnValues changes;
    for (int c : std::as_const(m_changed)) // a new row leaves the other columns to their defaults
        changes.append({ m_columns.at(c), m_edit.at(c) });
    // Taken from the edit and not from m_row: when a key column was changed, the row is found
    // again under its new key.
    QVariantList key;
    for (int p : std::as_const(m_keyPos))
        key.append(m_edit.at(p));

    if (m_adding)
        TableRow::insert(unit, m_writeTable, changes);
    else {
        requireCurrent();
        // The optimistic check holds the row as read against the write table: its own columns,
        // without those other routines keep.
        const bool all = m_unchecked.isEmpty() && m_writeTable == m_table;
        if (all) {
            TableRow::update(unit, m_table, m_row, changes);
        } else {
            QStringList columns;
            QVector<QVariant> values;
            for (int c = 0; c < m_row.columns().size(); ++c) {
                const QString& name = m_row.columns().at(c);
                // With columns a, b, c read, c not in the write table and b unchecked, only a is
                // compared.
                if (m_unchecked.contains(name, Qt::CaseInsensitive) || !m_writeColumns.contains(name, Qt::CaseInsensitive))
                    continue;
                columns.append(name);
                values.append(m_row.values().at(c));
            }
            TableRow::update(unit, m_writeTable, TableRow(columns, values), changes);
        }
    }
    // The written row as the database has it now (defaults, triggers, rounding).
    const std::optional<TableRow> written = readBack(unit, key);
    cancel();
    if (written) {
        m_row = TableRow(m_columns, written->values());
        m_state = State::OnRow;
        m_before.reset();
        m_after.reset();
    }
}

// Writes columns that update leaves out of its check, found by key alone, so changes others made
// to the row do not stop it. Only a row that no longer exists gives a Conflict. A pending edit is
// neither written nor discarded.
void TableCursor::storeUnchecked(UnitOfWork& unit, const ColumnValues& values)
{
    requireCurrent();
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : values) {
        // Any other column is refused before a statement runs, since its change would go round the
        // check.
        if (!m_unchecked.contains(column, Qt::CaseInsensitive) || !m_writeColumns.contains(column, Qt::CaseInsensitive))
            throw std::logic_error("Only columns left out of the check are stored without it.");
        sets.append(column + QStringLiteral(" = ?"));
        params.append(value);
    }
    QStringList conds;
    for (int p : std::as_const(m_keyPos)) {
        conds.append(m_columns.at(p) + QStringLiteral(" = ?"));
        // The key values follow the new values, as WHERE follows SET: one column and a key of two
        // give the parameters value, key 1, key 2.
        params.append(m_row.values().at(p));
    }
    const QString sql = QStringLiteral("UPDATE ") + m_db.tableName(m_writeTable) + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (unit.exec(sql, params) == 0)
        throw DbError(
            ErrorCategory::Conflict, QStringLiteral("The record has been changed or deleted by another user since it was read."));
    // The row in memory follows, so value() gives what was stored without another read.
    for (const auto& [column, value] : values)
        m_row.setValue(column, value);
}

// Reads through the unit of work, so that it sees what the unit has just written. With a separate
// write table the row is read from the view, whose columns are those m_row holds; nothing comes
// back when the view does not show it.
std::optional<TableRow> TableCursor::readBack(UnitOfWork& unit, const QVariantList& key) const
{
    if (m_writeTable == m_table)
        return TableRow::read(unit, m_table, key);
    QStringList conds;
    for (const QString& k : m_key)
        conds.append(k + QStringLiteral(" = ?"));
    const RowSet rs = unit.query(QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_table
            + QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND ")),
        key);
    if (rs.isEmpty())
        return std::nullopt;
    QVector<QVariant> values;
    for (int c = 0; c < rs.columnCount(); ++c)
        values.append(rs.at(0, c));
    return TableRow(m_columns, values);
}

void TableCursor::remove(UnitOfWork& unit)
{
    cancel();
    m_companionKey.clear();
    requireCurrent();
    // Kept because its order values still tell where to go on: of the keys 1, 2, 3, removing 2
    // leads to 3, removing 3 leads to 2, and removing the only row leaves the cursor Empty.
    const TableRow removed = m_row;
    TableRow::remove(unit, m_writeTable, valuesAt(removed, m_keyPos));
    moveAfter(removed);
}

} // namespace tarvik::db
