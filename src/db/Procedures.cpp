/*
 * Keeps procedures by name and runs them with arguments checked against their declared parameters.
 * A call looks the procedure up, matches the given names to the declarations, converts each given
 * value to its declared kind, and hands the procedure a complete set in declaration order.
 * Conversion also consults the database catalogue, so a value that its column could not take is
 * stopped before the procedure's SQL runs. A value that does not fit raises an error that quotes
 * it, unless its declaration is lenient. Procedures must be registered before they are called, and
 * one registered as a query can also deliver its rows singly.
 */
#include "db/Procedures.h"

#include "db/Amounts.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Refusal.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tarvik::db {

namespace {

// Counted in UTF-16 units; a longer value is cut here in messages and its full length is added.
constexpr qsizetype kQuotedLimit = 200;

// The whole-number range of a declared type.
struct Range {
    // Both ends belong to the range.
    qint64 low;
    qint64 high;
};

// Types not listed, Long and LongLong among them, get the full signed 64-bit range.
Range rangeOf(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Char:
    case QMetaType::SChar:
        return { std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max() };
    case QMetaType::UChar:
        return { 0, std::numeric_limits<quint8>::max() };
    case QMetaType::Short:
        return { std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max() };
    case QMetaType::UShort:
        return { 0, std::numeric_limits<quint16>::max() };
    case QMetaType::Int:
        return { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() };
    case QMetaType::UInt:
        return { 0, std::numeric_limits<quint32>::max() };
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Stops at the signed maximum, because wholeNumber() carries its result as a qint64 and
        // could not deliver the upper half of the unsigned range.
        return { 0, std::numeric_limits<qint64>::max() };
    default:
        return { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() };
    }
}

// Supplies the "needs ..." part of the message that convertParameter() throws. For integers it
// names the range of the declared type alone; the Integer branch there writes its own message,
// since its range may be narrowed by the column.
QString typeWords(const ParamDecl& decl)
{
    switch (decl.kind()) {
    case ParamKind::Integer: {
        const Range r = rangeOf(decl.type);
        return QStringLiteral("a whole number from %1 to %2").arg(r.low).arg(r.high);
    }
    case ParamKind::Decimal:
        return QStringLiteral("a number");
    case ParamKind::Date:
        return QStringLiteral("a date (yyyy-MM-dd, yyyy-MM-dd HH:mm:ss or dd.MM.yyyy)");
    case ParamKind::Flag:
        return QStringLiteral("a flag (1, 0, -1, true or false)");
    case ParamKind::Text:
    case ParamKind::Binary:
        break;
    }
    return kindName(decl.kind());
}

// Bool is left out on purpose of the callers: wholeNumber() and decimalNumber() test for it
// separately, and ParamDecl::kind() makes it a flag, not an integer.
bool isWholeNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A byte array counts as text, so digits, dates and flag words that arrive as bytes are read like
// those in a string.
bool isTextType(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray || typeId == QMetaType::QChar;
}

// Gives the value only when it is a whole number that fits 64 signed bits, without rounding: the
// double 3.0 gives 3 and the text " +7 " gives 7, while 3.5 and the text "3.0" give nothing. The
// caller applies the narrower range of the parameter.
std::optional<qint64> wholeNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isWholeNumberType(v.typeId())) {
        if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
            const quint64 u = v.toULongLong();
            // Without this test an unsigned number above the signed maximum would turn negative in
            // the cast below.
            if (u > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(u);
        }
        return v.toLongLong();
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Only a double that holds a whole number exactly, and inside the 64-bit range.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    if (isTextType(v.typeId())) {
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        const QString s = v.toString().trimmed();
        // The pattern demands at least one digit, so an empty or blank text is no number rather
        // than 0.
        if (!digits.match(s).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qint64 i = s.toLongLong(&ok);
        // Digits alone do not suffice: 9223372036854775808 passes the pattern but is one beyond
        // the 64-bit maximum, and is caught here.
        if (!ok)
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

// A decimal parameter is a Decimal: exact for Decimals, whole numbers and C text, a double (or
// text with an exponent) by its 15 significant digits; nothing outside Decimal's range.
std::optional<Decimal> decimalNumber(const QVariant& v)
{
    // A DecimalError from a conversion in this block ends as "no number" at the bottom, so the
    // caller reports it like other unreadable input.
    try {
        if (Decimal::isDecimal(v) || v.typeId() == QMetaType::Bool || isWholeNumberType(v.typeId()))
            return Decimal::fromVariant(v);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            // Infinity and NaN are turned away before fromDouble() sees them.
            return std::isfinite(d) ? std::optional<Decimal>(Decimal::fromDouble(d)) : std::nullopt;
        }
        if (isTextType(v.typeId())) {
            // Admits "5.", ".5" and "1e3", but not "." or "1,5": the decimal sign is the point,
            // whatever the user's locale.
            static const QRegularExpression number(QStringLiteral(R"(^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
            const QString s = v.toString().trimmed();
            if (!number.match(s).hasMatch())
                return std::nullopt;
            // The exact reading is tried first; going through a double straight away would lose
            // digits of a long number.
            if (const auto exact = Decimal::parseC(s))
                return exact;
            bool ok = false;
            const double d = s.toDouble(&ok);
            return ok && std::isfinite(d) ? std::optional<Decimal>(Decimal::fromDouble(d)) : std::nullopt;
        }
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

// Takes date values and text. A date without a time becomes the start of that day in local time,
// and an invalid date object gives nothing, as unreadable text does.
std::optional<QDateTime> dateValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional(v.toDateTime()) : std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional(v.toDate().startOfDay()) : std::nullopt;
    if (!isTextType(v.typeId()))
        return std::nullopt;
    const QString s = v.toString().trimmed();
    // The forms are tried in turn and the first that gives a valid date wins; the German form with
    // a time comes before the one without.
    QDateTime dt = values::date(s);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s, QStringLiteral("dd.MM.yyyy")).startOfDay();
    // An unreadable text leaves an invalid QDate above, whose start of day is invalid too, so this
    // one test covers all the forms.
    return dt.isValid() ? std::optional(dt) : std::nullopt;
}

// Text may also be the German "wahr" or "falsch", in either case of letters. Other input has to be
// the number 0, 1 or -1; a 2 is refused rather than taken as true.
std::optional<bool> flagValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isTextType(v.typeId())) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("wahr"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("falsch"))
            return false;
    }
    // Text that is none of the four words comes through here as well, so "1" and "-1" in a string
    // work like the numbers.
    const std::optional<qint64> i = wholeNumber(v);
    if (i && (*i == 0 || *i == 1 || *i == -1))
        return *i != 0;
    return std::nullopt;
}

// The declared length of a parameter's column, 0 for one without a limit.
int columnLength(Database& db, const ParamDecl& decl)
{
    return decl.column.isEmpty() ? 0 : db.columnLength(decl.column);
}

// The range of a parameter's column when it is a whole-number column (SMALLINT, INTEGER, BIGINT),
// as the catalogue declares it; none for a column of another kind or no column. Both engines are
// given the same: SQLite would compare a number beyond a SMALLINT column and find nothing, where
// PostgreSQL fails on the value ("smallint out of range"). Read once per column and engine.
std::optional<Range> columnRange(Database& db, const ParamDecl& decl)
{
    if (decl.column.isEmpty())
        return std::nullopt;
    // Shared by all threads and connections of the process, hence the mutex. Entries are not
    // removed, so a column whose type changes while the program runs keeps the range first read.
    static QMutex mutex;
    static QHash<QString, std::optional<Range>> known;
    const QString key = QString::number(int(db.engine())) + u':' + decl.column.toLower();
    {
        // The lock covers only the lookup and is not held during the catalogue queries below. Two
        // threads may therefore read the same column at once; the later insert then replaces the
        // earlier one.
        const QMutexLocker lock(&mutex);
        // A stored entry may itself be "no range", which spares text and decimal columns another
        // catalogue query.
        if (const auto it = known.constFind(key); it != known.constEnd())
            return it.value();
    }
    // The declaration has to read "Table.Column"; without a table part there is nothing to look
    // up.
    const qsizetype dot = decl.column.indexOf(u'.');
    if (dot <= 0)
        return std::nullopt;
    const QString table = db.tableName(decl.column.left(dot));
    // Takes the column's spelling from the catalogue, because the queries below compare the name
    // exactly while declarations may differ in case. If no column matches, the type stays empty
    // and "no range" is stored.
    QString name;
    for (const QString& c : db.columns(table))
        if (c.compare(decl.column.mid(dot + 1), Qt::CaseInsensitive) == 0)
            name = c;
    QString type;
    if (!name.isEmpty()) {
        type = db.engine() == Engine::PostgreSQL
            ? values::text(db.scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = ANY "
                                                    "(current_schemas(false)) AND table_name = ? AND column_name = ? LIMIT 1"),
                { table, name }))
            : values::text(db.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), { table, name }));
    }
    // PostgreSQL reports its own type names, SQLite the text of the CREATE TABLE statement, so the
    // short spellings and either case have to be recognised too.
    type = type.trimmed().toLower();
    std::optional<Range> range;
    if (type == QLatin1String("smallint") || type == QLatin1String("int2"))
        range = rangeOf(QMetaType::Short);
    else if (type == QLatin1String("integer") || type == QLatin1String("int") || type == QLatin1String("int4"))
        range = rangeOf(QMetaType::Int);
    else if (type == QLatin1String("bigint") || type == QLatin1String("int8"))
        range = rangeOf(QMetaType::LongLong);
    const QMutexLocker lock(&mutex);
    known.insert(key, range);
    return range;
}

} // namespace

// Eleven digits before the point and four after it. The reference stays valid for the life of the
// program.
const Decimal& largestAmount()
{
    static const Decimal kLargest = *Decimal::parseC(QStringLiteral("99999999999.9999"));
    return kLargest;
}

// Both limits themselves are still kept.
bool amountKept(const Decimal& value)
{
    return value <= largestAmount() && value >= -largestAmount();
}

// Null stands without quotation marks, which tells it apart from the text "Null".
QString quotedValue(const QVariant& value)
{
    if (values::isNull(value))
        return QStringLiteral("Null");
    const QString whole = values::text(value);
    QString shown;
    shown.reserve(std::min(whole.size(), kQuotedLimit) + 2);
    for (qsizetype i = 0; i < whole.size() && i < kQuotedLimit; ++i) {
        const QChar c = whole.at(i);
        // Control characters are shown as their code, so that an error line stays one line.
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    shown = u'"' + shown + u'"';
    if (whole.size() > kQuotedLimit)
        shown += QStringLiteral("... (%1 characters)").arg(whole.size());
    return shown;
}

// Types that are neither number, date, flag nor bytes count as text, QTime included.
ParamKind ParamDecl::kind() const
{
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamKind::Decimal;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ParamKind::Date;
    case QMetaType::Bool:
        return ParamKind::Flag;
    case QMetaType::QByteArray:
        return ParamKind::Binary;
    default:
        return isWholeNumberType(type) ? ParamKind::Integer : ParamKind::Text;
    }
}

QString kindName(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Integer:
        return QStringLiteral("integer");
    case ParamKind::Decimal:
        return QStringLiteral("decimal");
    case ParamKind::Text:
        return QStringLiteral("text");
    case ParamKind::Date:
        return QStringLiteral("date");
    case ParamKind::Flag:
        return QStringLiteral("flag");
    case ParamKind::Binary:
        return QStringLiteral("binary");
    }
    return {};
}

// Returns the value in the one form its kind has for procedures: qint64, Decimal, QDateTime, bool,
// QByteArray or QString. Null passes unchecked for each kind, so a procedure that cannot work with
// Null has to test for it itself. Where the declaration is lenient, unusable input becomes Null,
// except that text with NUL characters or too many characters is shortened instead.
QVariant convertParameter(Database& db, const QString& procedure, const ParamDecl& decl, const QVariant& value)
{
    if (values::isNull(value))
        return {};
    // Returns a QVariant although it may throw, so that it can stand as the second branch of the
    // conditional expressions below.
    const auto refuse = [&]() -> QVariant {
        if (decl.lenient)
            return {};
        throw ParameterError(QStringLiteral("Procedure %1: parameter %2 needs %3, not %4.")
                                 .arg(procedure, decl.name, typeWords(decl), quotedValue(value)));
    };
    switch (decl.kind()) {
    case ParamKind::Integer: {
        const std::optional<qint64> i = wholeNumber(value);
        Range r = rangeOf(decl.type);
        // The overlap of both ranges counts: an Int parameter for a SMALLINT column takes -32768
        // to 32767, so 40000 is refused although the type could hold it.
        if (const std::optional<Range> c = columnRange(db, decl)) // no wider than the column it goes into
            r = { std::max(r.low, c->low), std::min(r.high, c->high) };
        if (!i || *i < r.low || *i > r.high) {
            if (decl.lenient)
                return {};
            throw ParameterError(QStringLiteral("Procedure %1: parameter %2 needs a whole number from %3 to %4, not %5.")
                                     .arg(procedure, decl.name)
                                     .arg(r.low)
                                     .arg(r.high)
                                     .arg(quotedValue(value)));
        }
        return QVariant(*i);
    }
    case ParamKind::Decimal: {
        const std::optional<Decimal> d = decimalNumber(value);
        if (!d)
            return refuse();
        if (!amountKept(*d)) {
            if (decl.lenient)
                return {};
            // A readable number that is merely too large is reported as a Refusal with its own
            // message number, unlike the ParameterError for input that is no number.
            throw Refusal(kMessageTooLarge,
                QStringLiteral("Procedure %1: parameter %2 is too large for its column (at most %3): %4.")
                    .arg(procedure, decl.name, largestAmount().toString(), quotedValue(value)));
        }
        return d->toVariant();
    }
    case ParamKind::Date: {
        const std::optional<QDateTime> dt = dateValue(value);
        return dt ? QVariant(*dt) : refuse();
    }
    case ParamKind::Flag: {
        const std::optional<bool> b = flagValue(value);
        return b ? QVariant(*b) : refuse();
    }
    case ParamKind::Binary:
        // Bytes pass unchanged; other text is encoded as UTF-8.
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        return isTextType(value.typeId()) ? QVariant(value.toString().toUtf8()) : refuse();
    case ParamKind::Text:
        break;
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QTime)
        return refuse(); // a date has no one text form; the caller writes the text it means
    QString text = values::text(value);
    // A text that filters a whole-number column: "%" (every value) or a whole number within the
    // column's range, so that both engines compare the same number.
    if (const std::optional<Range> r = columnRange(db, decl)) {
        // Returning from this block bypasses the NUL and length checks below, which a bare number
        // or "%" does not need. An empty text is no number and is refused here.
        const QString t = text.trimmed();
        if (t == u"%")
            return QVariant(t);
        const std::optional<qint64> i = wholeNumber(QVariant(t));
        if (!i || *i < r->low || *i > r->high) {
            if (decl.lenient)
                return {};
            throw ParameterError(QStringLiteral("Procedure %1: parameter %2 needs \"%\" or a whole number from %3 to %4, not %5.")
                                     .arg(procedure, decl.name)
                                     .arg(r->low)
                                     .arg(r->high)
                                     .arg(quotedValue(value)));
        }
        // Written anew from the number, so "+007" becomes "7" and compares equal to the column's
        // value as text.
        return QVariant(QString::number(*i));
    }
    if (text.contains(QChar(0))) {
        // PostgreSQL cannot store the NUL character; refused on both engines alike.
        if (!decl.lenient)
            throw ParameterError(QStringLiteral("Procedure %1: parameter %2 must not contain the NUL character: %3.")
                                     .arg(procedure, decl.name, quotedValue(value)));
        // Done before the length is measured, so the removed characters do not count against the
        // column's limit.
        text.remove(QChar(0));
    }
    if (const int length = columnLength(db, decl); length > 0) {
        // The engines count characters, not UTF-16 units.
        const qsizetype characters
            = text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isHighSurrogate(); });
        if (characters > length) {
            if (!decl.lenient)
                throw ParameterError(QStringLiteral("Procedure %1: parameter %2 holds %3 characters, but the column %4 takes "
                                                    "at most %5: %6.")
                                         .arg(procedure, decl.name)
                                         .arg(characters)
                                         .arg(decl.column)
                                         .arg(length)
                                         .arg(quotedValue(value)));
            // Counts off whole characters and adds up their units, so the cut does not split a
            // surrogate pair. With a length of 2, the text of the example above gives 1 + 2 = 3
            // units, and only "b" is dropped.
            qsizetype units = 0;
            for (int kept = 0; kept < length && units < text.size(); ++kept)
                units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
            text.truncate(units);
        }
    }
    return QVariant(text);
}

// Names are not checked for duplicates here; ProcedureRegistry::prepared() refuses a parameter
// given twice.
Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        add(name, value);
}

// Drops outer blanks and one leading "@". The result is a view into the caller's string and must
// not outlive it.
QStringView Params::normalise(QStringView name)
{
    name = name.trimmed();
    if (name.startsWith(u'@'))
        name = name.mid(1);
    return name;
}

bool Params::sameName(QStringView a, QStringView b)
{
    return normalise(a).compare(normalise(b), Qt::CaseInsensitive) == 0;
}

// The first match wins when add() has stored a name twice. The pointer leads into the list, so it
// is good only until the list is changed.
const QVariant* Params::find(QStringView name) const
{
    const QStringView n = normalise(name);
    for (const Entry& e : m_values)
        if (normalise(e.first).compare(n, Qt::CaseInsensitive) == 0)
            return &e.second;
    return nullptr;
}

// Replaces the value of an existing name, whatever its case or "@", and appends it otherwise.
Params& Params::set(const QString& name, const QVariant& value)
{
    for (Entry& e : m_values) {
        if (sameName(e.first, name)) {
            e.second = value;
            return *this;
        }
    }
    m_values.append({ name, value });
    return *this;
}

// Appends without searching, so the same name can occur twice; use set() to overwrite.
Params& Params::add(const QString& name, const QVariant& value)
{
    m_values.append({ name, value });
    return *this;
}

bool Params::has(const QString& name) const
{
    return find(name) != nullptr;
}
// A missing parameter and one that is Null look alike here; has() tells them apart.
QVariant Params::value(const QString& name) const
{
    const QVariant* v = find(name);
    return v ? *v : QVariant();
}
QString Params::text(const QString& name, const QString& ifNull) const
{
    return values::text(value(name), ifNull);
}
qint64 Params::integer(const QString& name, qint64 ifNull) const
{
    return values::integer(value(name), ifNull);
}
// Reads 64 bits first and then tests, so 3000000000 raises an error instead of wrapping to a
// negative number.
qint32 Params::int32(const QString& name, qint32 ifNull) const
{
    const qint64 v = integer(name, ifNull);
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw ParameterError(QStringLiteral("Parameter @%1 needs a whole number from %2 to %3, not %4.")
                                 .arg(normalise(name))
                                 .arg(std::numeric_limits<qint32>::min())
                                 .arg(std::numeric_limits<qint32>::max())
                                 .arg(quotedValue(value(name))));
    return qint32(v);
}
// As in int32(), a value outside the range is an error: 256 does not become 0.
quint8 Params::byte(const QString& name, quint8 ifNull) const
{
    const qint64 v = integer(name, ifNull);
    if (v < 0 || v > std::numeric_limits<quint8>::max())
        throw ParameterError(QStringLiteral("Parameter @%1 needs a whole number from 0 to 255, not %2.")
                                 .arg(normalise(name), quotedValue(value(name))));
    return quint8(v);
}
Decimal Params::decimal(const QString& name, Decimal ifNull) const
{
    return values::decimal(value(name), ifNull);
}
bool Params::boolean(const QString& name, bool ifNull) const
{
    return values::boolean(value(name), ifNull);
}
QDateTime Params::date(const QString& name) const
{
    return values::date(value(name));
}
// Gives the names without "@", in the order they were stored, duplicates included.
QStringList Params::names() const
{
    QStringList n;
    for (const Entry& e : m_values)
        n.append(normalise(e.first).toString());
    return n;
}

// The schema prefix is optional, so "dbo.X" and "X" find the same procedure.
QStringView ProcedureRegistry::normalise(QStringView name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        name = name.mid(4);
    return name;
}

// The key is the name without its prefix, while the entry keeps the name as registered for
// messages. A second registration is an error rather than a replacement, so two owners cannot
// silently displace each other's procedure.
void ProcedureRegistry::add(const QString& owner, const QString& name, QList<ParamDecl> params, ProcedureFn fn)
{
    const QString key = normalise(name).toString();
    if (m_procedures.find(QStringView(key)) != m_procedures.end())
        throw DbError(ErrorCategory::Other, QStringLiteral("Procedure %1 is registered twice.").arg(name));
    m_procedures.emplace(key, ProcedureInfo { name, std::move(params), owner, std::move(fn) });
}

void ProcedureRegistry::addQuery(const QString& owner, const QString& name, QList<ParamDecl> params, QueryFn query)
{
    // The closure holds its own copy of the query function, which is why the original can still be
    // moved into the entry below. call() goes through the closure and gets the complete rows;
    // callEach() uses the stored query.
    add(owner, name, std::move(params), [query](Database& db, const Params& p) {
        const QueryText q = query(db, p);
        return db.query(q.sql, q.values);
    });
    // The entry is certain to be found, since add() has either just made it or thrown.
    m_procedures.find(normalise(name))->second.query = std::move(query);
}

bool ProcedureRegistry::contains(const QString& name) const
{
    return m_procedures.find(normalise(name)) != m_procedures.end();
}

// An unknown name raises a ParameterError, so callers need no test of their own. The reference
// leads to the registry's own entry.
const ProcedureInfo& ProcedureRegistry::info(const QString& name) const
{
    const auto it = m_procedures.find(normalise(name));
    if (it == m_procedures.end())
        throw ParameterError(QStringLiteral("Unknown procedure %1.").arg(quotedValue(name)));
    return it->second;
}

// The pointers lead to the registry's entries, which it goes on owning.
QList<const ProcedureInfo*> ProcedureRegistry::list() const
{
    QList<const ProcedureInfo*> all;
    for (const auto& [key, proc] : m_procedures)
        all.append(&proc);
    return all;
}

RowSet ProcedureRegistry::call(Database& db, const QString& name, const Params& params) const
{
    const ProcedureInfo& proc = info(name);
    // Created before the parameters are converted and kept until the procedure has returned, so
    // the catalogue reads of the conversion fall within its lifetime too.
    const ProcedureCommand command(db);
    return proc.fn(db, prepared(db, proc, params));
}

void ProcedureRegistry::callEach(
    Database& db, const QString& name, const Params& params, const std::function<void(const ResultRow&)>& visit) const
{
    const ProcedureInfo& proc = info(name);
    const ProcedureCommand command(db);
    // Rows of a query go to the visitor as the database delivers them. A procedure without a query
    // runs to its end first, and its finished rows are then visited in order.
    if (proc.query) {
        const QueryText q = proc.query(db, prepared(db, proc, params));
        db.queryEach(q.sql, q.values, visit);
        return;
    }
    const RowSet rows = proc.fn(db, prepared(db, proc, params));
    for (qsizetype r = 0; r < rows.size(); ++r)
        visit(ResultRow(rows, r));
}

// Performs the checks and conversions of call() without running the procedure.
Params ProcedureRegistry::prepare(Database& db, const QString& name, const Params& params) const
{
    return prepared(db, info(name), params);
}

// Works in two passes: the given values are first assigned to the declared parameters, then the
// complete set is built from the declarations. Unknown and repeated names are thus reported before
// a value is converted.
Params ProcedureRegistry::prepared(Database& db, const ProcedureInfo& proc, const Params& params)
{
    // One place per declared parameter, pointing into the caller's entries; nullptr means not
    // given.
    QList<const QVariant*> given(proc.params.size(), nullptr);
    for (const Params::Entry& entry : params.entries()) {
        // One "@" may stand in front; nothing else around the name.
        const QStringView bare = entry.first.startsWith(u'@') ? QStringView(entry.first).mid(1) : QStringView(entry.first);
        qsizetype found = -1;
        for (qsizetype i = 0; i < proc.params.size() && found < 0; ++i)
            if (Params::normalise(proc.params.at(i).name).compare(bare, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw ParameterError(QStringLiteral("Procedure %1 has no parameter %2.").arg(proc.name, quotedValue(entry.first)));
        // Tests the pointer, not the value, so a parameter passed as Null counts as given and does
        // not fall back to its default.
        if (given.at(found))
            throw ParameterError(
                QStringLiteral("Procedure %1: parameter %2 is given more than once.").arg(proc.name, proc.params.at(found).name));
        given[found] = &entry.second;
    }
    Params complete;
    for (qsizetype i = 0; i < proc.params.size(); ++i) {
        const ParamDecl& decl = proc.params.at(i);
        if (given.at(i)) {
            complete.add(decl.name, convertParameter(db, proc.name, decl, *given.at(i)));
        } else if (!decl.defaultValue.isValid()) {
            // An invalid default marks the parameter as required.
            throw ParameterError(QStringLiteral("Procedure %1: parameter %2 is missing.").arg(proc.name, decl.name));
        } else {
            // The type of kNullDefault marks an optional parameter whose default is Null. Other
            // defaults are passed on as declared, without conversion or range check, so a
            // declaration has to state them in the form the procedure reads.
            complete.add(decl.name, decl.defaultValue.metaType() == kNullDefault.metaType() ? QVariant() : decl.defaultValue);
        }
    }
    return complete;
}

} // namespace tarvik::db
