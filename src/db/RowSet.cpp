/*
 * Turns what a Qt SQL query or a bare SQLite statement delivers into rows of QVariant values, with
 * the numbers of NUMERIC and DECIMAL columns as exact Decimal values. The scale of each column is
 * worked out once from its declared type, then its raw values go through values::fromDriver. Rows
 * are kept in chunks, with m_rows counting the finished ones, and a hashed index finds columns by
 * name. ResultRow reads either from such a stored set or straight from the statement's current
 * row, with the same conversion. The functions in values turn a variant into the type a caller
 * wants, with a fallback for Null.
 */
#include "db/RowSet.h"

#include "db/DbError.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <cmath>
#include <sqlite3.h>

namespace tarvik::db {

namespace values {

// Covers both forms of Null: the invalid variant with which appendRow fills missing cells, and the
// typed but null one that sqliteValue makes.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString text(const QVariant& v, const QString& ifNull)
{
    if (isNull(v))
        return ifNull;
    // The kinds every result is made of first, without the variant's general conversion.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(*static_cast<const qlonglong*>(v.constData()));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    if (Decimal::isDecimal(v))
        return v.value<Decimal>().toString();
    return v.toString();
}

// Whole numbers are tried first so that large ones do not lose digits in a double. Text such as
// "2.6" fails there, is read as a double and rounded to 3. A value that is no number gives
// `ifNull`, just as Null does.
qint64 integer(const QVariant& v, qint64 ifNull)
{
    if (isNull(v))
        return ifNull;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? qint64(std::llround(d)) : ifNull;
}

// Replaces only an empty result by `ifNull`; an exception thrown by the conversion goes on to the
// caller.
Decimal decimal(const QVariant& v, Decimal ifNull)
{
    return Decimal::fromVariant(v).value_or(ifNull);
}

namespace {

// The units of a plain number as PostgreSQL writes a NUMERIC ("-1234.5600": a sign, at most 18
// digits before the point, at most six after it), read straight from its characters, with the
// count of digits after the point; nothing for any other text, which the full parser takes.
std::optional<std::pair<qint64, int>> plainUnits(QStringView text)
{
    const QChar* c = text.data();
    const QChar* const end = c + text.size();
    const bool negative = c != end && *c == QLatin1Char('-');
    if (negative)
        ++c;
    qint64 whole = 0;
    int digits = 0;
    for (; c != end && c->unicode() >= '0' && c->unicode() <= '9'; ++c, ++digits) {
        // Twelve digits are the limit so that the units fit: a whole part below 10^12 times 10^6
        // stays below 10^18, which a qint64 holds.
        if (digits == 12)
            return std::nullopt; // longer numbers go through the full parser
        whole = whole * 10 + (c->unicode() - '0');
    }
    // Refuses an empty text, a lone "-" and ".5"; "5." passes, with no places.
    if (digits == 0)
        return std::nullopt;
    qint64 fraction = 0;
    int places = 0;
    if (c != end) {
        if (*c != QLatin1Char('.'))
            return std::nullopt;
        for (++c; c != end && c->unicode() >= '0' && c->unicode() <= '9'; ++c, ++places) {
            if (places == Decimal::kScale)
                return std::nullopt; // more places than kept: the full parser rounds them
            fraction = fraction * 10 + (c->unicode() - '0');
        }
        if (c != end)
            return std::nullopt;
    }
    // Example with six kept places: "-1234.56" has whole 1234, fraction 56 and 2 places, so the
    // units are 1234 * 1000000 + 56 * 10000 = 1234560000, then negated. The table is indexed by a
    // count of places, so its length must match Decimal::kScale.
    static constexpr qint64 kSteps[] = { 1, 10, 100, 1000, 10000, 100000, 1000000 };
    const qint64 units = whole * kSteps[Decimal::kScale] + fraction * kSteps[Decimal::kScale - places];
    return std::pair { negative ? -units : units, places };
}

} // namespace

// `scale` is the declared count of places when it is zero or more, kNotNumeric for a column passed
// through as it is, and otherwise means that the value keeps its own places. A declared scale must
// not exceed Decimal::kScale, because it indexes the table of steps; numericScales caps it for
// that reason.
QVariant fromDriver(const QVariant& raw, int scale)
{
    if (scale == RowSet::kNotNumeric || isNull(raw))
        return raw;
    try {
        switch (raw.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = raw.toDouble();
            if (scale >= 0) {
                // Nearly every stored amount lies within a hair of its declared scale (12.5 in a
                // NUMERIC(18,4) column): then it is that number of its smallest steps, exactly as
                // its shortest digits rounded to the scale would give. Others go through the digits.
                static constexpr double kSteps[] = { 1, 10, 100, 1000, 10000, 100000, 1000000 };
                // For 12.5 at scale 4, `scaled` is 125000 and the result 125000 * 100 = 12500000
                // units of a millionth. The bound of 10^12 on `whole` keeps the product within a
                // qint64 even at scale 0, where the factor is 10^6.
                const double scaled = d * kSteps[scale];
                const double whole = std::nearbyint(scaled);
                if (std::fabs(scaled - whole) < 1e-6 && std::fabs(whole) < 1e12)
                    return Decimal::fromUnits(qint64(whole) * qint64(kSteps[Decimal::kScale - scale])).toVariant();
                return Decimal::fromDouble(d, scale, Rounding::HalfAwayFromZero).toVariant();
            }
            return Decimal::fromDouble(d).toVariant();
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return Decimal::fromVariant(raw)->toVariant();
        case QMetaType::QString: {
            // PostgreSQL's exact text ("1234.5600"); text that SQLite keeps in a NUMERIC column
            // because it is no number stays text.
            const QString& text = *static_cast<const QString*>(raw.constData());
            if (const auto units = plainUnits(text)) {
                const Decimal d = Decimal::fromUnits(units->first);
                // Rounds only when the text has more places than declared: "1.25" at scale 1
                // becomes 1.3, while "1.2" at scale 4 is already exact.
                return (scale >= 0 && units->second > scale ? d.rounded(scale, Rounding::HalfAwayFromZero) : d).toVariant();
            }
            if (const auto d = Decimal::parseC(text))
                return (scale >= 0 ? d->rounded(scale, Rounding::HalfAwayFromZero) : *d).toVariant();
            // The parser has returned nothing, so the text is either no number at all or one it
            // cannot hold. A text with the form of a number is reported as out of range; without
            // this test it would slip through as a string in a column of amounts.
            static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+(\\.\\d*)?\\s*$"));
            if (number.match(text).hasMatch())
                throw DecimalError("out of range");
            return raw;
        }
        default:
            return raw;
        }
    } catch (const DecimalError&) {
        // Callers of the database layer get a DbError that quotes the number and the largest
        // amount, instead of a bare DecimalError from the arithmetic.
        throw DbError(ErrorCategory::Other,
            QStringLiteral("The database holds the number %1, which is beyond the range of amounts (%2).")
                .arg(raw.toString(), Decimal::fromUnits(std::numeric_limits<qint64>::max()).toString()));
    }
}

// Text that is none of the listed words goes on to integer(): "1" is true, "0" is false. Text that
// is no number at all counts as 0 and so gives false, not `ifNull`, which stands for Null alone.
bool boolean(const QVariant& v, bool ifNull)
{
    if (isNull(v))
        return ifNull;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("wahr"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("falsch") || s.isEmpty())
            return false;
    }
    return integer(v, 0) != 0;
}

// Text is tried in a fixed series of formats and the first valid reading wins; a day without a
// time becomes the start of that day. Null and unreadable text both give an invalid QDateTime, so
// callers must test isValid().
QDateTime date(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s, Qt::ISODate).startOfDay();
    return dt;
}

// Compares by meaning, not by stored type, in a fixed order: Null, dates, Decimal, other numbers,
// bytes, then text. One side of a kind is enough to choose its branch, so the number 5 equals the
// text "5". Two Nulls are the same here, unlike in SQL.
bool same(const QVariant& a, const QVariant& b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na && nb;
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    };
    const auto dateLike = [](const QVariant& v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; };
    // A date against text that does not read as a date is different, never a match by text. The
    // difference must be under one millisecond, so both must name the same millisecond.
    if (dateLike(a) || dateLike(b)) {
        const QDateTime da = date(a), db = date(b);
        return da.isValid() && db.isValid() && std::llabs(da.toMSecsSinceEpoch() - db.toMSecsSinceEpoch()) < 1;
    }
    // Exact comparison, tried before the doubles so that amounts are not subject to their
    // tolerance. When one side has no Decimal reading, control falls through to the later
    // branches.
    if (Decimal::isDecimal(a) || Decimal::isDecimal(b)) {
        try {
            const auto x = Decimal::fromVariant(a), y = Decimal::fromVariant(b);
            if (x && y)
                return *x == *y;
        } catch (const DecimalError&) {
            return false;
        }
    }
    if (numeric(a) || numeric(b)) {
        bool oka = false, okb = false;
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        // The tolerance is relative above 1 and absolute below it: around 1000000 it is 0.001,
        // around 0.5 it is 0.000000001. A side that does not convert leaves the pair to the byte
        // or text comparison.
        if (oka && okb)
            return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

} // namespace values

// Builds an open-addressing table whose slots hold column numbers, with -1 for a free one. The
// size is a power of two, so that `& m_mask` can replace a modulo, and at least twice the number
// of columns: 4 columns get 8 slots, 5 get 16. At least half the slots thus stay free, and find()
// relies on that to end its search.
ColumnIndex::ColumnIndex(const QStringList& columns)
    : m_columns(columns)
{
    size_t size = 8;
    while (size < size_t(columns.size()) * 2)
        size *= 2;
    // Slots and mask must be set before the loop, since the loop already calls find() on the
    // partly filled table.
    m_slots.assign(size, -1);
    m_mask = size - 1;
    for (int i = 0; i < columns.size(); ++i) {
        if (find(columns.at(i)) >= 0)
            continue; // the first of two equal names wins
        size_t slot = hashOf(columns.at(i)) & m_mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = i;
    }
}

// Names that differ only in case must get the same hash, because find() compares without regard to
// case but looks only along the slots that start at the hash. A change to the folding here has to
// keep that agreement.
size_t ColumnIndex::hashOf(QStringView name)
{
    // FNV-1a over the case-folded characters; ASCII, nearly every column name, folds directly.
    size_t h = 1469598103934665603ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                u = char16_t(u + 0x20);
        } else {
            u = QChar::toCaseFolded(u);
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// Probes from the name's own slot onwards, wrapping at the end, until the name or a free slot
// turns up. The comparison is needed because different names can land on the same slot. Returns -1
// for an unknown name.
int ColumnIndex::find(QStringView name) const
{
    for (size_t slot = hashOf(name) & m_mask;; slot = (slot + 1) & m_mask) {
        const int i = m_slots[slot];
        if (i < 0)
            return -1;
        if (QStringView(m_columns.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
}

RowSet::RowSet(QStringList columns, std::shared_ptr<const ColumnIndex> index)
    : m_columns(std::move(columns))
    , m_index(std::move(index))
{
}

// Gives one entry per result column, kNotNumeric where nothing is known. PostgreSQL columns are
// recognised by the type number the driver reports, SQLite ones by the declared type read from the
// statement handle. With another driver, or without a usable handle, values pass through
// unconverted.
RowSet::ColumnScales RowSet::numericScales(const QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    ColumnScales scales(size_t(rec.count()), kNotNumeric);
    const QSqlDriver* driver = query.driver();
    if (!driver)
        return scales;
    if (driver->dbmsType() == QSqlDriver::PostgreSQL) {
        constexpr int kNumericOid = 1700;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.field(i).typeID() == kNumericOid)
                scales[size_t(i)] = kNumericAnyScale; // exact text: its own scale
        return scales;
    }
    if (driver->dbmsType() != QSqlDriver::SQLite || !query.result())
        return scales;
    const QVariant handle = query.result()->handle();
    // The handle is an untyped variant, so its type name is checked before its content is read as
    // a statement pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return scales;
    sqlite3_stmt* stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!stmt)
        return scales;
    const ColumnScales declared = numericScales(stmt, rec.count());
    std::copy(declared.begin(), declared.end(), scales.begin());
    return scales;
}

// Reads the scale from the declared type: "NUMERIC(18,4)" gives 4, "DECIMAL(10)" gives 0, and a
// bare "NUMERIC" gives kNumericAnyScale. A scale above Decimal::kScale is cut to it, which
// fromDriver needs for its table.
RowSet::ColumnScales RowSet::numericScales(sqlite3_stmt* stmt, int columns)
{
    ColumnScales scales(size_t(std::max(columns, 0)), kNotNumeric);
    static const QRegularExpression numericType(
        QStringLiteral("^\\s*(?:NUMERIC|DECIMAL)\\s*(\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const int n = qMin(columns, sqlite3_column_count(stmt));
    for (int i = 0; i < n; ++i) {
        // SQLite has a declared type only for a result column taken directly from a table column;
        // for an expression such as a sum it returns null, and the column stays kNotNumeric.
        const char* declared = sqlite3_column_decltype(stmt, i);
        if (!declared)
            continue;
        const QRegularExpressionMatch m = numericType.match(QString::fromUtf8(declared));
        if (!m.hasMatch())
            continue;
        if (m.captured(1).isEmpty())
            scales[size_t(i)] = kNumericAnyScale;
        else
            scales[size_t(i)] = m.captured(2).isEmpty() ? 0 : qMin(m.captured(2).toInt(), int(Decimal::kScale));
    }
    return scales;
}

QStringList RowSet::sqliteColumns(sqlite3_stmt* stmt)
{
    QStringList columns;
    const int n = sqlite3_column_count(stmt);
    columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        // As the Qt driver names them: an expression's text without its double quotes.
        QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        name.remove(u'"');
        columns.append(name);
    }
    return columns;
}

// Works on the statement's current row, by the type of the stored value rather than of the column,
// since SQLite lets the two differ. Blob and text are copied, because SQLite's pointers last only
// until the next step or conversion.
QVariant RowSet::sqliteValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(stmt, column);
        return QVariant(QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(stmt, column)));
    }
    default: {
        // The text is fetched before its length, so that the length is that of the UTF-8 form.
        // Passing the length also keeps text with an embedded zero character whole.
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column)));
    }
    }
}

// Runs the statement to its end and returns the last step's code, so the caller must check it for
// SQLITE_DONE: rows read before an error remain in the set.
int RowSet::appendSqliteRows(sqlite3_stmt* stmt, const ColumnScales& scales)
{
    const int n = int(m_columns.size());
    // Brings the scales to exactly one per column; columns without a given scale count as
    // kNotNumeric.
    std::vector<int> scale(size_t(n), kNotNumeric);
    std::copy_n(scales.begin(), std::min(scales.size(), scale.size()), scale.begin());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A statement without columns is still stepped to its end, but adds no rows.
        if (n == 0)
            continue;
        std::vector<QVariant>& chunk = chunkForNewRow();
        for (int i = 0; i < n; ++i) {
            const int s = scale[size_t(i)];
            chunk.push_back(s == kNotNumeric ? sqliteValue(stmt, i) : values::fromDriver(sqliteValue(stmt, i), s));
        }
        // Counted only after the whole row is in, because chunkForNewRow() decides from m_rows
        // whether a new chunk is due.
        ++m_rows;
    }
    return rc;
}

int ResultRow::columnIndex(const QString& name) const
{
    return m_rows ? m_rows->columnIndex(name) : m_index->find(name);
}

// With m_rows set the row lies in a RowSet whose values are already converted. Otherwise it is the
// statement's current row, read and converted on each call and valid only until the next step.
QVariant ResultRow::value(int column) const
{
    if (m_rows)
        return m_rows->at(m_row, column);
    const int scale = size_t(column) < m_scales->size() ? (*m_scales)[size_t(column)] : RowSet::kNotNumeric;
    return scale == RowSet::kNotNumeric ? RowSet::sqliteValue(m_statement, column)
                                        : values::fromDriver(RowSet::sqliteValue(m_statement, column), scale);
}

bool ResultRow::isNull(int column) const
{
    if (m_rows)
        return values::isNull(m_rows->at(m_row, column));
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// A quick way to a whole number without making a variant. Nothing is returned for Null, but also
// for values of another type, so an empty result does not mean Null; isNull() tells the two apart.
std::optional<qint64> ResultRow::wholeNumber(int column) const
{
    if (m_rows) {
        const QVariant& v = m_rows->at(m_row, column);
        if (values::isNull(v))
            return std::nullopt;
        if (v.typeId() == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(v.constData());
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int*>(v.constData());
        return std::nullopt;
    }
    // The value of such a column is a Decimal even where SQLite stores it as an integer, so it is
    // not offered as a whole number.
    if (size_t(column) < m_scales->size() && (*m_scales)[size_t(column)] != RowSet::kNotNumeric)
        return std::nullopt;
    if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return std::nullopt;
    return qint64(sqlite3_column_int64(m_statement, column));
}

// Lends the text without copying it. From a statement, `utf8` points into SQLite's own memory and
// must be used before the next step. A value that is neither Null nor text leaves `kind` at its
// initial setting, which tells the caller to use value().
ResultRow::Text ResultRow::text(int column) const
{
    Text t;
    if (m_rows) {
        const QVariant& v = m_rows->at(m_row, column);
        if (values::isNull(v))
            t.kind = Text::Kind::Null;
        else if (v.typeId() == QMetaType::QString) {
            t.kind = Text::Kind::Text;
            t.string = static_cast<const QString*>(v.constData());
        }
        return t;
    }
    const int type = sqlite3_column_type(m_statement, column);
    // Null is tested before the scale, so that an empty cell of a number column is still reported
    // as Null.
    if (type == SQLITE_NULL) {
        t.kind = Text::Kind::Null;
        return t;
    }
    if (size_t(column) < m_scales->size() && (*m_scales)[size_t(column)] != RowSet::kNotNumeric)
        return t; // a number column's value, read as Decimal
    switch (type) {
    case SQLITE_TEXT:
        t.kind = Text::Kind::Text;
        t.utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        t.bytes = sqlite3_column_bytes(m_statement, column);
        break;
    default:
        break;
    }
    return t;
}

void ResultRow::Text::appendTo(QString& out) const
{
    if (string) {
        out += *string;
        return;
    }
    // Pure ASCII reads the same as Latin-1, so such text is appended without the UTF-8 decoder.
    bool ascii = true;
    for (qsizetype i = 0; i < bytes && ascii; ++i)
        ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    if (ascii) {
        out += QLatin1StringView(utf8, bytes);
        return;
    }
    // Decoded straight into the room made at the end (UTF-8 never takes more UTF-16 units than
    // it has bytes), without a string of its own; read as QString::fromUtf8 reads it, a byte
    // order mark at the start left out.
    const qsizetype start = out.size();
    // Makes room for the largest possible result; the truncate below drops what the decoder did
    // not use. Two bytes for "ü" become one character, so one place is given back.
    out.resize(start + bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(out.data() + start, QByteArrayView(utf8, bytes));
    out.truncate(end - out.constData());
}

// Reads from the query's current position to its end. Callers that run the same statement again
// can pass its columns, scales and index to save working them out; these must belong to this very
// result, as they are applied by position. A query that is no SELECT gives a set without rows.
RowSet RowSet::fromQuery(
    QSqlQuery& query, const QStringList* knownColumns, const ColumnScales* knownScales, std::shared_ptr<const ColumnIndex> index)
{
    QStringList columns;
    if (knownColumns) {
        columns = *knownColumns;
    } else {
        const QSqlRecord rec = query.record();
        columns.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            columns.append(rec.fieldName(i));
    }
    RowSet set(columns, std::move(index));
    const int n = int(columns.size());
    if (n == 0)
        return set;
    if (query.isSelect()) {
        // Declared outside the `if` because knownScales may point to it for the rest of the block.
        ColumnScales ownScales;
        if (!knownScales) {
            ownScales = numericScales(query);
            knownScales = &ownScales;
        }
        std::vector<int> scales(size_t(n), kNotNumeric);
        std::copy_n(knownScales->begin(), std::min(knownScales->size(), scales.size()), scales.begin());
        // Decided once for the result, so that one without number columns skips the conversion for
        // each value.
        bool anyNumeric = false;
        for (int s : scales)
            anyNumeric = anyNumeric || s != kNotNumeric;
        while (query.next()) {
            std::vector<QVariant>& chunk = set.chunkForNewRow();
            if (anyNumeric) {
                for (int i = 0; i < n; ++i)
                    chunk.push_back(values::fromDriver(query.value(i), scales[size_t(i)]));
            } else {
                for (int i = 0; i < n; ++i)
                    chunk.push_back(query.value(i));
            }
            ++set.m_rows;
        }
    }
    return set;
}

// Builds the index on the first search by name, unless the constructor was given one, so a set
// read only by position never pays for it. This const method therefore changes m_index.
int RowSet::columnIndex(const QString& name) const
{
    if (!m_index)
        m_index = std::make_shared<const ColumnIndex>(m_columns);
    return m_index->find(name);
}

int RowSet::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(ErrorCategory::Other, QStringLiteral("The result has no column \"%1\".").arg(name));
    return i;
}

// The Row keeps a pointer to this set, so the set must outlive it.
Row RowSet::first() const
{
    if (isEmpty())
        throw DbError(ErrorCategory::NoCurrentRecord, QStringLiteral("The result has no row."));
    return Row(this, 0);
}

// Opens a new chunk whenever m_rows is a multiple of kChunkRows; the mask works as a modulo only
// while kChunkRows is a power of two. Room for the full chunk is reserved at once, so adding rows
// moves no earlier values. The caller must push one value per column and then raise m_rows.
std::vector<QVariant>& RowSet::chunkForNewRow()
{
    if ((m_rows & (kChunkRows - 1)) == 0) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(size_t(kChunkRows) * size_t(m_columns.size()));
    }
    return m_chunks.back();
}

// Fits the list to the columns: missing values become invalid variants, which read as Null, and
// surplus ones are dropped. at() depends on rows of equal width.
void RowSet::appendRow(const QVariantList& values)
{
    if (m_columns.isEmpty())
        return;
    std::vector<QVariant>& chunk = chunkForNewRow();
    for (int i = 0; i < m_columns.size(); ++i)
        chunk.push_back(i < values.size() ? values.at(i) : QVariant());
    ++m_rows;
}

// A wrong column name throws a DbError. The typed readers below go through here, so their `ifNull`
// covers a Null value but not a missing column; has() asks without throwing.
QVariant Row::value(const QString& column) const
{
    return m_set->at(m_index, m_set->requireColumn(column));
}

QVariant Row::value(int column) const
{
    if (column < 0 || column >= m_set->columnCount())
        throw DbError(ErrorCategory::Other, QStringLiteral("The result has no column %1.").arg(column));
    return m_set->at(m_index, column);
}

bool Row::has(const QString& column) const
{
    return m_set->columnIndex(column) >= 0;
}
bool Row::isNull(const QString& column) const
{
    return values::isNull(value(column));
}
QString Row::text(const QString& column, const QString& ifNull) const
{
    return values::text(value(column), ifNull);
}
qint64 Row::integer(const QString& column, qint64 ifNull) const
{
    return values::integer(value(column), ifNull);
}
Decimal Row::decimal(const QString& column, Decimal ifNull) const
{
    return values::decimal(value(column), ifNull);
}
bool Row::boolean(const QString& column, bool ifNull) const
{
    return values::boolean(value(column), ifNull);
}
QDateTime Row::date(const QString& column) const
{
    return values::date(value(column));
}
QByteArray Row::bytes(const QString& column) const
{
    const QVariant v = value(column);
    return values::isNull(v) ? QByteArray() : v.toByteArray();
}

} // namespace tarvik::db
