/*
 * Keeps numbers as whole millionths and leaves the 64-bit range only inside 128-bit intermediates.
 * Typed and stored text is stripped of blanks and sign, split by the German or C rules and turned
 * into units digit by digit. Doubles are first printed as decimal digits and then take the same
 * last step, so binary fractions never enter the arithmetic. Products, quotients and rounding
 * share one integer division that applies the rounding rule, followed by a range check.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>

namespace tarvik {

namespace {

// The prefix keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ typedef __int128 Int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

constexpr qint64 pow10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool fits(Int128 v)
{
    return v >= Int128(kMin) && v <= Int128(kMax);
}

// Narrows a 128-bit result to the stored 64 bits. Callers must widen before they calculate, or the
// overflow would happen before this check could see it. The text in `what` ends the error message.
qint64 checked(Int128 v, const char* what)
{
    if (!fits(v))
        throw DecimalError(std::string("Decimal out of range: ") + what);
    return qint64(v);
}

// value / divisor rounded to a whole number by `rounding`.
Int128 roundedQuotient(Int128 value, Int128 divisor, Rounding rounding)
{
    Int128 q = value / divisor;
    const Int128 r = value % divisor;
    if (r == 0)
        return q;
    // Comparing twice the remainder with the divisor finds the half without fractions. For 25 / 10
    // the quotient is 2 and the remainder 5, so 10 equals 10, a tie: half to even keeps 2, away
    // from zero gives 3.
    const Int128 twice = 2 * (r < 0 ? -r : r);
    const Int128 d = divisor < 0 ? -divisor : divisor;
    const bool up = twice > d || (twice == d && (rounding == Rounding::HalfAwayFromZero || (q % 2) != 0));
    // The direction comes from the operands, because the quotient may be 0 and carry no sign: -7 /
    // 10 truncates to 0 and must step to -1.
    if (up)
        q += ((value < 0) != (divisor < 0)) ? -1 : 1;
    return q;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Units (millionths) of sign, integer digits and fraction digits, rounded to `places` by
// `rounding`; nothing when the value is out of range.
std::optional<qint64> fromParts(bool negative, QStringView intDigits, QStringView fracDigits, int places, Rounding rounding)
{
    places = qBound(0, places, Decimal::kScale);
    Int128 acc = 0;
    for (QChar c : intDigits) {
        acc = acc * 10 + (c.unicode() - '0');
        // Checking after each digit bounds the accumulator however long the text is, and leaves
        // room in 128 bits for the scaling by up to a million below.
        if (acc > Int128(kMax)) // no magnitude this large fits
            return std::nullopt;
    }
    // Missing fraction digits count as zeros, so ".5" at two places adds 50.
    for (int i = 0; i < places; ++i)
        acc = acc * 10 + (i < fracDigits.size() ? fracDigits.at(i).unicode() - '0' : 0);
    // Rounds on the dropped digits themselves. "1.0625" at three places leaves 1062 with a lone 5
    // behind it: half to even keeps 1062, away from zero gives 1063. A non-zero digit after the 5
    // makes it more than a tie, so both rules go up.
    if (fracDigits.size() > places) {
        const int first = fracDigits.at(places).unicode() - '0';
        bool restNonZero = false;
        for (qsizetype i = places + 1; i < fracDigits.size() && !restNonZero; ++i)
            restNonZero = fracDigits.at(i) != QLatin1Char('0');
        const bool up = first > 5 || (first == 5 && (restNonZero || rounding == Rounding::HalfAwayFromZero || acc % 2 != 0));
        if (up)
            ++acc;
    }
    acc *= pow10(Decimal::kScale - places);
    // The sign comes after rounding, so both signs round alike, and before the range check,
    // because the negative side reaches one unit further.
    if (negative)
        acc = -acc;
    if (!fits(acc))
        return std::nullopt;
    return qint64(acc);
}

// Splits an optional sign off the text after removing blanks; false when nothing is left.
bool signAndBody(QStringView text, bool& negative, QString& body)
{
    // Blanks inside the number go too, so "1 234" reads as 1234. Only one sign is taken off; a
    // second one stays in the body and fails the digit check later.
    body.clear();
    body.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            body.append(c);
    negative = false;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        negative = body.at(0) == QLatin1Char('-');
        body.remove(0, 1);
    }
    return !body.isEmpty();
}

// A whole number written with German thousands points: "1.234", "12.345.678" (groups of three
// after a first group of one to three digits that does not start with 0).
bool isGroupedWhole(QStringView s)
{
    if (!s.contains(QLatin1Char('.')))
        return false;
    const auto groups = s.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups.at(i);
        if (!allDigits(g))
            return false;
        // The first group tells thousands from a C decimal point: "1.234" is grouped, while
        // "0.500" and "1234.567" are not.
        if (i == 0 ? (g.isEmpty() || g.size() > 3 || g.at(0) == QLatin1Char('0')) : g.size() != 3)
            return false;
    }
    return true;
}

// One side may be empty, so ",5" is 0.5 and "5," is 5, but a separator alone is refused. The digit
// check also catches separators left over from the split, such as the point in "1,234.56".
std::optional<Decimal> build(bool negative, QStringView intDigits, QStringView fracDigits)
{
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    if (!allDigits(intDigits) || !allDigits(fracDigits))
        return std::nullopt;
    const auto units = fromParts(negative, intDigits, fracDigits, Decimal::kScale, Rounding::HalfEven);
    if (!units)
        return std::nullopt;
    return Decimal::fromUnits(*units);
}

std::optional<Decimal> parseGermanBody(bool negative, QStringView body)
{
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    if (comma >= 0 && body.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return std::nullopt;
    QStringView whole = comma >= 0 ? body.left(comma) : body;
    const QStringView fraction = comma >= 0 ? body.mid(comma + 1) : QStringView();
    // Holds the digits that `whole` points to after the points are removed, so it must live until
    // build has read them.
    QString ungrouped;
    if (whole.contains(QLatin1Char('.'))) {
        if (!isGroupedWhole(whole))
            return std::nullopt;
        ungrouped = whole.toString();
        ungrouped.remove(QLatin1Char('.'));
        whole = ungrouped;
    }
    return build(negative, whole, fraction);
}

std::optional<Decimal> parseCBody(bool negative, QStringView body)
{
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    if (point >= 0 && body.indexOf(QLatin1Char('.'), point + 1) >= 0)
        return std::nullopt;
    return build(negative, point >= 0 ? body.left(point) : body, point >= 0 ? body.mid(point + 1) : QStringView());
}

// "d.dddde±x" (scientific) or "ddd.ddd" (fixed) from std::to_chars, as units.
std::optional<qint64> fromCharsText(std::string_view s, int places, Rounding rounding)
{
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int exponent = 0;
    const size_t e = s.find('e');
    if (e != std::string_view::npos) {
        // std::from_chars accepts no leading plus sign, so the "+" of "e+03" is stepped over.
        std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
        s = s.substr(0, e);
    }
    const size_t point = s.find('.');
    QString intDigits = QString::fromLatin1(s.substr(0, point));
    QString fracDigits = point == std::string_view::npos ? QString() : QString::fromLatin1(s.substr(point + 1));
    // Move the decimal point by the exponent.
    if (exponent > 0) {
        // Far beyond the range already; giving up here avoids building a long row of zeros.
        if (exponent > 40)
            return std::nullopt;
        // For 1.5e+03 the fraction "5" is filled up to "500" and moves over, giving "1500" and no
        // fraction.
        const QString moved = fracDigits.left(exponent).leftJustified(exponent, QLatin1Char('0'));
        intDigits += moved;
        fracDigits = fracDigits.mid(exponent);
    } else if (exponent < 0) {
        const qsizetype shift = -exponent;
        // For 2.5e-03 the "2" is padded to "002" and put before the "5": the fraction is "0025"
        // and the whole part is empty, which fromParts reads as 0.
        const QString padded = intDigits.rightJustified(shift, QLatin1Char('0'));
        fracDigits = padded.right(shift) + fracDigits;
        intDigits = padded.left(padded.size() - shift);
    }
    return fromParts(negative, intDigits, fracDigits, places, rounding);
}

// Lets QVariant's own conversions work on a stored Decimal. Whole-number conversions round ties
// away from zero, and int is clamped to its limits instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
void registerConverters()
{
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toString(); });
    QMetaType::registerConverter<Decimal, qlonglong>(
        [](const Decimal& d) { return qlonglong(d.toInteger(Rounding::HalfAwayFromZero)); });
    QMetaType::registerConverter<Decimal, int>(
        [](const Decimal& d) { return int(std::clamp<qint64>(d.toInteger(Rounding::HalfAwayFromZero), INT_MIN, INT_MAX)); });
    QMetaType::registerConverter<Decimal, bool>([](const Decimal& d) { return !d.isZero(); });
}

} // namespace

Decimal Decimal::fromInteger(qint64 value)
{
    return fromUnits(checked(Int128(value) * kOne, "whole number"));
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw DecimalError("Decimal from a double that is not a finite number");
    char buffer[64];
    // One digit before the point and 14 after it make 15 significant digits. The binary sum 0.1 +
    // 0.2 prints as 3.00000000000000e-01 and becomes exactly 0.3.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const auto units = fromCharsText(std::string_view(buffer, size_t(r.ptr - buffer)), kScale, Rounding::HalfEven);
    if (!units)
        throw DecimalError("Decimal out of range: " + std::string(buffer, r.ptr));
    return fromUnits(*units);
}

Decimal Decimal::fromDouble(double value, int places, Rounding rounding)
{
    if (!std::isfinite(value))
        throw DecimalError("Decimal from a double that is not a finite number");
    // The shortest digits that read back as the same double: the decimal that was stored.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The decimal digits are rounded once, straight to `places`. For 2.675 at two places the units
    // start as 267 with a 5 dropped; away from zero makes 268, scaled to 2,680,000 millionths.
    const auto units = fromCharsText(std::string_view(buffer, size_t(r.ptr - buffer)), places, rounding);
    if (!units)
        throw DecimalError("Decimal out of range: " + std::string(buffer, r.ptr));
    return fromUnits(*units);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    bool negative = false;
    QString body;
    if (!signAndBody(text, negative, body))
        return std::nullopt;
    // A comma can only be German, so it decides first; the C spelling is tried only when the
    // points do not form thousands groups.
    if (body.contains(QLatin1Char(',')))
        return parseGermanBody(negative, body);
    // Typed text is German first: "1.234" is a thousand (as the German locale reads it); a C
    // number from the database goes through parseC.
    if (isGroupedWhole(body))
        return parseGermanBody(negative, body);
    return parseCBody(negative, body);
}

std::optional<Decimal> Decimal::parseGerman(QStringView text)
{
    bool negative = false;
    QString body;
    if (!signAndBody(text, negative, body))
        return std::nullopt;
    return parseGermanBody(negative, body);
}

std::optional<Decimal> Decimal::parseC(QStringView text)
{
    bool negative = false;
    QString body;
    if (!signAndBody(text, negative, body))
        return std::nullopt;
    return parseCBody(negative, body);
}

bool Decimal::isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (isDecimal(value))
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return fromInteger(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // Compared while still unsigned, since a larger value would turn negative in the cast.
        if (u > qulonglong(kMax))
            throw DecimalError("Decimal out of range: " + std::to_string(u));
        return fromInteger(qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString::fromUtf8(value.toByteArray());
        // The order matters: "1.234" is 1.234 here, though parse alone would make it 1234. Text
        // such as "1,5" or "1.234.567" fails as C and falls through to the German reading.
        if (auto c = parseC(text))
            return c;
        return parse(text);
    }
    default:
        return std::nullopt;
    }
}

QVariant Decimal::toVariant() const
{
    // The static runs the registration once, at the first conversion to a QVariant, before that
    // variant is handed out.
    static const bool registered = (registerConverters(), true);
    Q_UNUSED(registered);
    return QVariant::fromValue(*this);
}

Decimal Decimal::rounded(int places, Rounding rounding) const
{
    if (places >= kScale)
        return *this;
    const qint64 step = pow10(kScale - qMax(0, places));
    // Dividing by the step and multiplying back clears the lower places: 1.0625 at three places is
    // 1,062,500 / 1000, a tie at 1062, so half to even gives 1,062,000. Rounding up near the limit
    // can leave the range, hence the check.
    return fromUnits(checked(roundedQuotient(m_units, step, rounding) * step, "rounding"));
}

qint64 Decimal::toInteger(Rounding rounding) const
{
    // Needs no range check, as a 64-bit count divided by a million always fits.
    return qint64(roundedQuotient(m_units, kOne, rounding));
}

double Decimal::toDouble() const
{
    // Reading the C text back gives the nearest double in one rounding. Converting the units and
    // then dividing could round twice, since a double cannot hold all 64-bit integers exactly.
    const QByteArray text = toString().toLatin1();
    double d = 0.0;
    std::from_chars(text.constData(), text.constData() + text.size(), d);
    return d;
}

QString Decimal::toString(Notation notation, int places, Rounding rounding, bool grouped) const
{
    const qint64 units = places >= 0 ? rounded(places, rounding).m_units : m_units;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    const bool german = notation == Notation::German;

    QString whole = QString::number(magnitude / quint64(kOne));
    if (grouped && german)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));

    // The padding keeps leading zeros of the fraction: 0.05 is 50,000 millionths, so "50000"
    // becomes "050000" and, without trailing zeros, "05".
    QString fraction = QString::number(magnitude % quint64(kOne)).rightJustified(kScale, QLatin1Char('0'));
    if (places < 0) {
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    } else if (places <= kScale) {
        // Cuts off only zeros, as the units were already rounded to `places`.
        fraction.truncate(places);
    } else {
        fraction = fraction.leftJustified(places, QLatin1Char('0'));
    }

    QString out;
    // Looks at the rounded value, so -0.004 at two places prints as "0.00" without a sign.
    if (magnitude != 0 && units < 0)
        out += QLatin1Char('-');
    out += whole;
    if (!fraction.isEmpty())
        out += (german ? QLatin1Char(',') : QLatin1Char('.')) + fraction;
    return out;
}

Decimal Decimal::operator-() const
{
    // The lowest value has no positive counterpart, so abs of it throws here as well.
    if (m_units == kMin)
        throw DecimalError("Decimal out of range: negation");
    return fromUnits(-m_units);
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    m_units = checked(Int128(m_units) + other.m_units, "sum");
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    m_units = checked(Int128(m_units) - other.m_units, "difference");
    return *this;
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    // The raw product counts millionths of millionths, and dividing by a million restores the
    // scale. 1.5 times 0.000001 is 1,500,000 / 1,000,000, a tie at 1, which half to even lifts to
    // 2 units.
    m_units = checked(roundedQuotient(Int128(m_units) * other.m_units, kOne, Rounding::HalfEven), "product");
    return *this;
}

Decimal Decimal::divided(const Decimal& divisor, Rounding rounding) const
{
    return divided(divisor, kScale, rounding);
}

Decimal Decimal::divided(const Decimal& divisor, int places, Rounding rounding) const
{
    if (divisor.m_units == 0)
        throw DecimalError("Decimal division by zero");
    places = qBound(0, places, kScale);
    // The millionths of both operands cancel, so the dividend is scaled by the wanted places
    // first. 10 / 3 at two places is 1,000,000,000 / 3,000,000 = 333, and scaling back gives
    // 3,330,000 units, or 3.33.
    const Int128 q = roundedQuotient(Int128(m_units) * pow10(places), divisor.m_units, rounding);
    return fromUnits(checked(q * pow10(kScale - places), "quotient"));
}

std::ostream& operator<<(std::ostream& out, const Decimal& value)
{
    return out << value.toString().toStdString();
}

} // namespace tarvik
