/*
 * Lists, writes, deletes and totals the rows under one head row, with SQL built from the names in
 * a LineTable and the keys bound as parameters. Saves go through write() or writeLine(), which
 * choose between insertLine() and changeLine(); where declared, these also store the net amount
 * and move the line's share of the sums per rate in the same unit of work. Totals come from the
 * first source declared: the kept sums per rate, the stored net amounts, or the lines themselves.
 * Nothing commits here; an exception can follow statements already run, and the caller must then
 * discard the unit.
 */
#include "services/frame/LineTable.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::services::frame {

// Finds the first entry of the name, the same one set() replaces, so the two agree even if a
// column stands in the list twice.
QVariant LineRequest::value(const QString& column) const
{
    for (const auto& [c, v] : values)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

void LineRequest::set(const QString& column, const QVariant& value)
{
    for (auto& [c, v] : values)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            // Replaced in place: the entry keeps its position and the list gains no second entry
            // for the column.
            v = value;
            return;
        }
    values.append({ column, value });
}

namespace {

// The first two audit columns are written by insertLine() only, the last two by changeLine() only.
const QString kDatumAnlage = QStringLiteral("DatumAnlage");
const QString kAnwender = QStringLiteral("Anwender");
const QString kDatumAenderung = QStringLiteral("DatumAenderung");
const QString kAenderungsAnwender = QStringLiteral("AenderungsAnwender");

// Tells whether a stored value meets a refusal rule. The type of the declared value picks the
// comparison: a Bool by truth value, a null only against a null, anything else by its text, so
// that a number declared as int need not have the column's own type.
bool holds(const QVariant& stored, const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return db::values::boolean(stored) == value.toBool();
    if (db::values::isNull(value))
        return db::values::isNull(stored);
    return db::values::text(stored) == db::values::text(value);
}

} // namespace

Decimal LineTotals::value(LineSum::Kind kind) const
{
    // There is no default case, so a compiler that checks enum switches can report a Kind added
    // later. The return after the switch serves only values outside the enum.
    switch (kind) {
    case LineSum::Kind::Netto:
        return summen.netto;
    case LineSum::Kind::Mwst:
        return summen.mwst;
    case LineSum::Kind::Brutto:
        return summen.brutto;
    case LineSum::Kind::Gewicht:
        return summen.gewicht;
    case LineSum::Kind::Menge:
        return menge;
    }
    return {};
}

// Both arguments are kept as references, so the database and the declaration must outlive this
// object.
LineRows::LineRows(db::Database& db, const LineTable& table)
    : m_db(db)
    , m_table(table)
{
}

// Appends one value to params for each placeholder, in the same order. For the columns Mandant and
// X with the head key {1, 7} it returns " WHERE Mandant = ? AND X = ?" and appends 1, then 7.
// Callers that add placeholders before or after this text must put their own values on the same
// side of these.
QString LineRows::where(const QVariantList& headKey, QVariantList& params) const
{
    if (headKey.size() != m_table.keyFromHead.size())
        throw std::logic_error("The head key of the lines has the wrong number of values.");
    // The names are the declaration's own, checked against the catalogue.
    const QStringList columns = m_db.columns(m_table.table);
    QStringList conds;
    for (qsizetype i = 0; i < headKey.size(); ++i) {
        const QString& column = m_table.keyFromHead.at(i).first;
        // Column names go into the SQL as text and cannot be bound, so each one must exist in the
        // catalogue before it is used.
        if (!columns.contains(column, Qt::CaseInsensitive))
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(m_table.table, column));
        conds.append(column + QStringLiteral(" = ?"));
        params.append(headKey.at(i));
    }
    return QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

const QString& LineRows::readFrom() const
{
    return m_table.view.isEmpty() ? m_table.table : m_table.view;
}

// The source is the procedure when one is declared, else the view, else the table. where() checks
// the head's columns against the table even when the view is read, so the view has to carry them
// under the same names.
db::RowSet LineRows::lines(const QVariantList& headKey) const
{
    if (!m_table.procedure.isEmpty()) {
        if (m_table.parameters.size() != headKey.size())
            throw std::logic_error("The list procedure of the lines names another number of parameters than the head's key.");
        db::Params params;
        for (qsizetype i = 0; i < headKey.size(); ++i)
            params.set(m_table.parameters.at(i), headKey.at(i));
        return m_db.call(m_table.procedure, params);
    }
    QVariantList params;
    // This statement must be complete before the query runs, because where() fills params while
    // the text is being built. The orderBy text is inserted unchecked and has to come from the
    // declaration alone.
    const QString sql = QStringLiteral("SELECT * FROM ") + m_db.tableName(readFrom()) + where(headKey, params)
        + QStringLiteral(" ORDER BY ")
        + (m_table.orderBy.isEmpty() ? m_table.keyColumns().join(QStringLiteral(", ")) : m_table.orderBy);
    return m_db.query(sql, params);
}

// The text begins with AND, so it can only follow where(), and with the same params list: the
// line's values then come after the head's, as the placeholders do.
QString LineRows::whereLine(const QVariantList& lineKey, QVariantList& params) const
{
    const QStringList own = m_table.keyColumns();
    if (lineKey.size() != own.size())
        throw std::logic_error("The key of a line has the wrong number of values.");
    const QStringList columns = m_db.columns(m_table.table);
    QString sql;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (!columns.contains(own.at(i), Qt::CaseInsensitive))
            throw db::DbError(
                db::ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(m_table.table, own.at(i)));
        sql += QStringLiteral(" AND ") + own.at(i) + QStringLiteral(" = ?");
        params.append(lineKey.at(i));
    }
    return sql;
}

// Sorts the key values into the order of the table's primary key, which need not be head first.
// With the primary key (Mandant, Pos, X), the head columns Mandant and X as {1, 7} and the line's
// own column Pos as {3}, the result is {1, 3, 7}. The head key must have as many values as
// keyFromHead has columns.
QVariantList LineRows::primaryKey(const QVariantList& headKey, const QVariantList& lineKey) const
{
    QVariantList key;
    // The line's primary key: the head's key columns, then the line's own.
    const QStringList own = m_table.keyColumns();
    const QStringList pk = m_db.primaryKey(m_table.table);
    for (const QString& column : pk) {
        qsizetype ownIndex = -1;
        for (qsizetype i = 0; i < own.size() && ownIndex < 0; ++i)
            if (own.at(i).compare(column, Qt::CaseInsensitive) == 0)
                ownIndex = i;
        // A column that is both the line's own and taken from the head gets the line's value.
        if (ownIndex >= 0) {
            key.append(lineKey.value(ownIndex));
            continue;
        }
        bool found = false;
        for (qsizetype i = 0; i < m_table.keyFromHead.size(); ++i) {
            if (m_table.keyFromHead.at(i).first.compare(column, Qt::CaseInsensitive) == 0) {
                key.append(headKey.at(i));
                found = true;
                break;
            }
        }
        if (!found)
            throw std::logic_error("A key column of the lines is neither taken from the head nor the line's own.");
    }
    return key;
}

// Reads the table and not the view, because the row serves as the base of a later change, and
// changes are written to the table.
std::optional<db::TableRow> LineRows::line(const QVariantList& headKey, const QVariantList& lineKey) const
{
    return db::TableRow::read(m_db, m_table.table, primaryKey(headKey, lineKey));
}

std::optional<db::TableRow> LineRows::line(
    db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey, bool forUpdate) const
{
    return db::TableRow::read(unit, m_table.table, primaryKey(headKey, lineKey), forUpdate);
}

// Reads the view or the table directly; a declared list procedure is not called for a single line.
db::RowSet LineRows::listed(const QVariantList& headKey, const QVariantList& lineKey) const
{
    QVariantList params;
    QString sql = QStringLiteral("SELECT * FROM ") + m_db.tableName(readFrom()) + where(headKey, params);
    sql += whereLine(lineKey, params);
    return m_db.query(sql, params);
}

// The values come in the order of keyColumns(), which whereLine() and primaryKey() rely on when
// they match values to columns by index.
QVariantList LineRows::keyOf(const db::Row& line) const
{
    QVariantList key;
    for (const QString& column : m_table.keyColumns())
        key.append(line.value(column));
    return key;
}

QVariantList LineRows::keyOf(const db::TableRow& line) const
{
    QVariantList key;
    for (const QString& column : m_table.keyColumns())
        key.append(line.value(column));
    return key;
}

// Collects the row in a fixed order: head key, own number, declared defaults, audit columns,
// editor's values. The net amount and the share look for a column from the end of that list, so an
// editor's value counts over a default for the same column.
WrittenLine LineRows::insertLine(db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey,
    const LineRequest& request, const QDateTime& now, const QString& user) const
{
    if (m_table.booking)
        throw std::logic_error("Lines booked by their module are never added by the line editor.");
    db::ColumnValues values;
    for (qsizetype i = 0; i < headKey.size(); ++i)
        values.append({ m_table.keyFromHead.at(i).first, headKey.at(i) });
    // A typed key is among the editor's values already.
    if (m_table.key != LineTable::Key::Typed)
        values.append({ m_table.numberColumn, lineKey.value(0) });
    for (const auto& [column, value] : m_table.newLineValues)
        values.append({ column, value });
    if (m_table.auditColumns) {
        values.append({ kDatumAnlage, now });
        values.append({ kAnwender, user });
    }
    values.append(request.values);
    // Has to come after the editor's values are appended, since the net amount is computed from
    // this list alone: a new line has no row as read to fall back on.
    if (!m_table.amounts.netto.isEmpty())
        values.append({ m_table.amounts.netto, netOf(values, nullptr).toVariant() });
    db::TableRow::insert(unit, m_table.table, values);
    if (!m_table.rateSums.isEmpty())
        keepRateSums(unit, headKey, std::nullopt, share(values, nullptr));
    return { lineKey, true };
}

// Changes a line against the row as read. The update comes last and carries the optimistic check,
// so the sums per rate may already have moved when it is refused; only discarding the unit takes
// them back.
void LineRows::changeLine(db::UnitOfWork& unit, const QVariantList& headKey, const db::TableRow& asRead,
    const LineRequest& request, const QDateTime& now, const QString& user) const
{
    if (m_table.booking) {
        // The line held and still as the person saw it, then booked by its module.
        db::TableRow::update(unit, m_table.table, asRead, {});
        m_table.booking(unit, headKey, keyOf(asRead), request.values, now, user);
        return;
    }
    db::ColumnValues values = request.values;
    if (!m_table.amounts.netto.isEmpty())
        values.append({ m_table.amounts.netto, netOf(values, &asRead).toVariant() });
    // The row as read is the row as it is: the change below is refused otherwise.
    if (!m_table.rateSums.isEmpty())
        keepRateSums(unit, headKey, share({}, &asRead), share(values, &asRead));
    if (m_table.auditColumns) {
        values.append({ kDatumAenderung, now });
        values.append({ kAenderungsAnwender, user });
    }
    if (m_table.changeReasons) {
        if (request.reasonNotAsked)
            throw db::DbError(db::ErrorCategory::Conflict,
                QStringLiteral("The line was added by another workstation since the entries were read."));
        values.append({ QStringLiteral("AenderungsgrundID"), request.reason });
    }
    db::TableRow::update(unit, m_table.table, asRead, values);
}

// The number 0 means a new line; any other number changes the line in asRead and is returned
// unchanged.
qint32 LineRows::write(db::UnitOfWork& unit, const QVariantList& headKey, const LineRequest& request, const QDateTime& now,
    const QString& user) const
{
    if (request.number == 0) {
        // The next free number of this head, drawn while the caller holds the head row.
        QVariantList params;
        const qint32 number = request.freieNummer > 0
            ? request.freieNummer
            : qint32(
                db::values::integer(unit.scalar(QStringLiteral("SELECT MAX(") + m_table.numberColumn + QStringLiteral(") FROM ")
                                            + m_db.tableName(m_table.table) + where(headKey, params),
                                        params),
                    0)
                + 1);
        insertLine(unit, headKey, { number }, request, now, user);
        return number;
    }
    if (request.asRead.isEmpty())
        throw std::logic_error("A line is changed without the row as it was read.");
    changeLine(unit, headKey, request.asRead, request, now, user);
    return request.number;
}

namespace {

// The last value written for a column, or an invalid value when none was.
QVariant written(const db::ColumnValues& values, const QString& column)
{
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        if (it->first.compare(column, Qt::CaseInsensitive) == 0)
            return it->second;
    return {};
}

// Compares identity only: two readings of one line count as the same row even if its other columns
// changed in between. The key values are compared as text, so differing types do not matter.
bool sameRow(db::Database& db, const QString& table, const db::TableRow& a, const db::TableRow& b)
{
    const QVariantList ka = db::TableRow::keyOf(db, table, a);
    const QVariantList kb = db::TableRow::keyOf(db, table, b);
    for (qsizetype i = 0; i < ka.size(); ++i)
        if (db::values::text(ka.at(i)) != db::values::text(kb.value(i)))
            return false;
    return true;
}

} // namespace

// For numbered and range keys, chosen decides between change and insert. For a typed key chosen is
// not looked at: the key among the values decides, and the database tells whether that line
// exists.
WrittenLine LineRows::writeLine(db::UnitOfWork& unit, const QVariantList& headKey, const LineRequest& request,
    const QVariantList& chosen, const QDateTime& now, const QString& user, qint32 client) const
{
    switch (m_table.key) {
    case LineTable::Key::Numbered:
    case LineTable::Key::NumberRange: {
        if (!chosen.isEmpty()) {
            if (request.asRead.isEmpty())
                throw std::logic_error("A line is changed without the row as it was read.");
            changeLine(unit, headKey, request.asRead, request, now, user);
            return { chosen, false };
        }
        if (m_table.key == LineTable::Key::NumberRange)
            return insertLine(
                unit, headKey, { db::NumberRanges::drawNext(unit, client, m_table.numberRange) }, request, now, user);
        // write() takes 0 as the sign for a new line, so a number left in the request from an
        // earlier choice has to be cleared in the copy.
        LineRequest numbered = request;
        numbered.number = 0;
        return { { write(unit, headKey, numbered, now, user) }, true };
    }
    case LineTable::Key::Typed: {
        QVariantList typed;
        for (const QString& column : m_table.typedKey) {
            const QVariant value = written(request.values, column);
            // An incomplete key is refused before the database is asked, as it could not identify
            // a line.
            if (db::values::isNull(value))
                throw std::invalid_argument(QStringLiteral("The line's key %1 has no value.").arg(column).toStdString());
            typed.append(value);
        }
        // The line of the typed key, held until the unit ends.
        const std::optional<db::TableRow> there = line(unit, headKey, typed, true);
        if (!there)
            return insertLine(unit, headKey, typed, request, now, user);
        // The chosen line is changed against the row as the person saw it; another line of that
        // key as it is now.
        const bool same = !request.asRead.isEmpty() && sameRow(m_db, m_table.table, request.asRead, *there);
        changeLine(unit, headKey, same ? request.asRead : *there, request, now, user);
        return { keyOf(*there), false };
    }
    }
    return {};
}

// Where sums per rate are kept, the row must be read and held before it is deleted, because its
// share has to be subtracted. A line that is already gone returns false before any sum is touched.
bool LineRows::remove(db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey) const
{
    if (!m_table.rateSums.isEmpty()) {
        const std::optional<db::TableRow> row = line(unit, headKey, lineKey, true);
        if (!row)
            return false;
        keepRateSums(unit, headKey, share({}, &*row), std::nullopt);
    }
    QVariantList params;
    QString sql = QStringLiteral("DELETE FROM ") + m_db.tableName(m_table.table) + where(headKey, params);
    sql += whereLine(lineKey, params);
    return unit.exec(sql, params) > 0;
}

// The first matching rule in declaration order decides. Columns the row does not have are skipped.
// Since 0 means the line may go, a rule needs a message other than 0 to refuse anything.
int LineRows::refusal(const db::TableRow& line) const
{
    for (const DeleteRefusal& r : m_table.refusals)
        if (line.has(r.column) && holds(line.value(r.column), r.value))
            return r.message;
    return 0;
}

document::Position LineRows::position(const db::Row& r) const
{
    return document::PositionAusZeile(r, m_table.amounts);
}

// Adds the quantities line by line and leaves the other sums to Belegsummen(), which gets all
// positions at once because VAT is rounded per rate and not per line.
LineTotals LineRows::totalsOf(const db::RowSet& rows) const
{
    QList<document::Position> positions;
    LineTotals t;
    for (const db::Row r : rows) {
        positions.append(position(r));
        t.menge += positions.last().menge;
    }
    t.summen = document::Belegsummen(positions);
    return t;
}

namespace {

// The last value written for a column (a hook may have changed it), else the row's as read.
QVariant lineValue(const db::ColumnValues& written, const db::TableRow* asRead, const QString& column)
{
    if (column.isEmpty())
        return {};
    for (auto it = written.crbegin(); it != written.crend(); ++it)
        if (it->first.compare(column, Qt::CaseInsensitive) == 0)
            return it->second;
    return asRead && asRead->has(column) ? asRead->value(column) : QVariant();
}

const QString kSatz = QStringLiteral("Satz");
const QString kNetto = QStringLiteral("Netto");
const QString kGewicht = QStringLiteral("Gewicht");
const QString kMenge = QStringLiteral("Menge");

} // namespace

LineRows::Share LineRows::share(const db::ColumnValues& written, const db::TableRow* asRead) const
{
    const LineAmountColumns& c = m_table.amounts;
    const auto units = [&](const QString& column) { return db::values::decimal(lineValue(written, asRead, column)).units(); };
    Share s;
    s.satz = units(c.ust);
    s.netto = netOf(written, asRead).units() / (Decimal::kOne / 100);
    s.gewicht = units(c.gewicht);
    s.menge = units(c.menge);
    return s;
}

// Tries the update first and inserts a row only when the update met none. The values must follow
// the placeholders: the three differences, the head key, then the rate. A rate whose lines have
// all gone keeps its row with sums of zero.
void LineRows::addToRate(db::UnitOfWork& unit, const QVariantList& headKey, const Share& d) const
{
    QVariantList params { d.netto, d.gewicht, d.menge };
    QString sql = QStringLiteral("UPDATE ") + m_db.tableName(m_table.rateSums)
        + QStringLiteral(" SET Netto = Netto + ?, Gewicht = Gewicht + ?, Menge = Menge + ?");
    QVariantList keyParams;
    const QString cond = where(headKey, keyParams);
    params.append(keyParams);
    params.append(d.satz);
    if (unit.exec(sql + cond + QStringLiteral(" AND Satz = ?"), params) > 0)
        return;
    // The rate's first line in this head (the head row is held: no other unit adds it meanwhile).
    db::ColumnValues row;
    for (qsizetype i = 0; i < headKey.size(); ++i)
        row.append({ m_table.keyFromHead.at(i).first, headKey.at(i) });
    row.append({ kSatz, d.satz });
    row.append({ kNetto, d.netto });
    row.append({ kGewicht, d.gewicht });
    row.append({ kMenge, d.menge });
    db::TableRow::insert(unit, m_table.rateSums, row);
}

void LineRows::keepRateSums(
    db::UnitOfWork& unit, const QVariantList& headKey, const std::optional<Share>& alt, const std::optional<Share>& neu) const
{
    if (m_table.rateSums.isEmpty())
        return;
    // At an unchanged rate one update with the difference is enough, and none is sent when nothing
    // changed. If the rate changes, the full old share leaves the old rate and the full new share
    // joins the new one: 2000 cents moved between rates give -2000 there and +2000 here.
    if (alt && neu && alt->satz == neu->satz) {
        const Share d { neu->satz, neu->netto - alt->netto, neu->gewicht - alt->gewicht, neu->menge - alt->menge };
        if (d.netto != 0 || d.gewicht != 0 || d.menge != 0)
            addToRate(unit, headKey, d);
        return;
    }
    if (alt)
        addToRate(unit, headKey, { alt->satz, -alt->netto, -alt->gewicht, -alt->menge });
    if (neu)
        addToRate(unit, headKey, *neu);
}

void LineRows::removeRateSums(db::UnitOfWork& unit, const QVariantList& headKey) const
{
    if (m_table.rateSums.isEmpty())
        return;
    QVariantList params;
    const QString cond = where(headKey, params);
    unit.exec(QStringLiteral("DELETE FROM ") + m_db.tableName(m_table.rateSums) + cond, params);
}

Decimal LineRows::netOf(const db::ColumnValues& written, const db::TableRow* asRead) const
{
    const auto value = [&](const QString& column) { return lineValue(written, asRead, column); };
    const LineAmountColumns& c = m_table.amounts;
    document::Position p;
    p.menge = db::values::decimal(value(c.menge));
    p.preis = db::values::decimal(value(c.preis));
    // A missing price unit counts as 1, unlike the other amounts, which take the default of
    // decimal().
    p.preisProEinheit = db::values::decimal(value(c.preisProEinheit), Decimal(1));
    p.rabatt = db::values::decimal(value(c.rabatt));
    return document::Nettobetrag(p);
}

QString LineRows::sumsQuery(const QVariantList& headKey, QVariantList& params) const
{
    const LineAmountColumns& c = m_table.amounts;
    const QStringList known = m_db.columns(m_table.table);
    for (const QString& column : { c.netto, c.ust, c.gewicht, c.menge })
        if (!column.isEmpty() && !known.contains(column, Qt::CaseInsensitive))
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(m_table.table, column));
    // Whole numbers of cents and millionths, so that SQLite (which keeps NUMERIC as double) adds
    // them as exactly as PostgreSQL.
    const auto units = [](const QString& column, const char* factor) {
        // Each row is rounded to a whole number before the sum, so a 12.34 held as a slightly
        // smaller double still counts as 1234. The outer cast is needed because PostgreSQL returns
        // the SUM of BIGINT values as NUMERIC.
        return column.isEmpty()
            ? QStringLiteral("0")
            : QStringLiteral("CAST(SUM(CAST(ROUND(%1 * %2) AS BIGINT)) AS BIGINT)").arg(column, QString::fromLatin1(factor));
    };
    // The same expression is selected and grouped by, so rates equal to the millionth fall into
    // one row.
    const QString satz = c.ust.isEmpty() ? QStringLiteral("0") : QStringLiteral("CAST(ROUND(%1 * 1000000) AS BIGINT)").arg(c.ust);
    return QStringLiteral("SELECT ") + satz + QStringLiteral(" AS Satz, ") + units(c.netto, "100") + QStringLiteral(" AS Netto, ")
        + units(c.gewicht, "1000000") + QStringLiteral(" AS Gewicht, ") + units(c.menge, "1000000")
        + QStringLiteral(" AS Menge FROM ") + m_db.tableName(m_table.table) + where(headKey, params)
        + QStringLiteral(" GROUP BY ") + satz;
}

// Takes rows from sumsQuery() or rateSumsQuery(), so both must deliver the same four column names
// in the same units. The net amount is turned back from cents, the reverse of share(): 1234 times
// 10000 is 12340000 units, or 12.34. Weight and quantity are added across the rates as integers
// and converted once at the end.
LineTotals LineRows::summedTotals(const db::RowSet& sums) const
{
    QList<document::Steuersatzsumme> jeSatz;
    qint64 gewicht = 0;
    qint64 menge = 0;
    for (const db::Row r : sums) {
        jeSatz.append({ Decimal::fromUnits(r.integer(QStringLiteral("Satz"))),
            Decimal::fromUnits(r.integer(QStringLiteral("Netto")) * (Decimal::kOne / 100)), {} });
        gewicht += r.integer(QStringLiteral("Gewicht"));
        menge += r.integer(QStringLiteral("Menge"));
    }
    LineTotals t;
    t.summen = document::Belegsummen(jeSatz, Decimal::fromUnits(gewicht));
    t.menge = Decimal::fromUnits(menge);
    return t;
}

// where() uses the line table's column names, so the table of the sums must name its head key
// columns alike.
QString LineRows::rateSumsQuery(const QVariantList& headKey, QVariantList& params) const
{
    return QStringLiteral("SELECT Satz, Netto, Gewicht, Menge FROM ") + m_db.tableName(m_table.rateSums) + where(headKey, params);
}

// Reads through the unit, so that the totals include what the unit has just written.
LineTotals LineRows::totals(db::UnitOfWork& unit, const QVariantList& headKey) const
{
    if (!m_table.rateSums.isEmpty()) {
        QVariantList params;
        const QString sql = rateSumsQuery(headKey, params);
        return summedTotals(unit.query(sql, params));
    }
    if (!m_table.amounts.netto.isEmpty()) {
        QVariantList params;
        const QString sql = sumsQuery(headKey, params);
        return summedTotals(unit.query(sql, params));
    }
    // Only the columns the amount rule reads.
    const LineAmountColumns& c = m_table.amounts;
    QStringList columns;
    for (const QString& column : { c.menge, c.preis, c.preisProEinheit, c.rabatt, c.ust, c.gewicht })
        if (!column.isEmpty())
            columns.append(column);
    // The lines are read from the view if there is one, so the amount columns are checked against
    // that source and not against the table as in sumsQuery().
    const QStringList known = m_db.columns(readFrom());
    for (const QString& column : std::as_const(columns))
        if (!known.contains(column, Qt::CaseInsensitive))
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("Table %1 has no column %2.").arg(readFrom(), column));
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + m_db.tableName(readFrom()) + where(headKey, params);
    return totalsOf(unit.query(sql, params));
}

LineTotals LineRows::totals(const QVariantList& headKey) const
{
    if (!m_table.rateSums.isEmpty()) {
        QVariantList params;
        const QString sql = rateSumsQuery(headKey, params);
        return summedTotals(m_db.query(sql, params));
    }
    if (!m_table.amounts.netto.isEmpty()) {
        QVariantList params;
        const QString sql = sumsQuery(headKey, params);
        return summedTotals(m_db.query(sql, params));
    }
    // Unlike the totals inside a unit, this goes through lines() and so calls a declared list
    // procedure, whose rows then have to carry the amount columns.
    return totalsOf(lines(headKey));
}

} // namespace tarvik::services::frame
