/*
 * Turns a data value and a format string into printed German text. formatValue deals with null
 * first, then an empty format, a date format, a Decimal and last other numbers; a value that does
 * not suit its format falls back to plainText. For a number, sectionFor picks and parses the part
 * of the format that fits its sign, the value is rounded into digit strings, and assemble joins
 * these with the literals. A Decimal keeps its own digits, while a double goes through
 * decimalDigits. In formats the point groups thousands and the comma starts the decimals.
 */
#include "printing/engine/Formats.h"

#include "core/Decimal.h"
#include "db/RowSet.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace tarvik::printing::engine {

namespace {

// Day and month names come from this fixed locale, so a printed date does not depend on the
// computer's language setting.
const QLocale& german()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || Decimal::isDecimal(v);
}

bool isTemporal(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime;
}

// The number a value holds: numbers as they are, texts when they read as a number (PostgreSQL
// hands NUMERIC over as text).
bool numberOf(const QVariant& v, double& out)
{
    if (isIntegral(v) || isFloating(v)) {
        out = v.toDouble();
        return std::isfinite(out);
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // The C locale takes the point as decimal sign: "12.50" gives 12.5. NaN and infinity are
        // turned down because decimalDigits can only split finite numbers.
        out = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        return ok && std::isfinite(out);
    }
    return false;
}

// Digits of |value| with at most 15 significant digits (which drops the noise of binary
// fractions), rounded half away from zero to `decimals` places. Returns the integer digits and
// the fraction digits (exactly `decimals` of them).
void decimalDigits(double value, int decimals, QString& integer, QString& fraction)
{
    // Fourteen places after the first digit give the 15 significant ones. 1234.5 becomes
    // "1.23450000000000e+03": the mantissa without its point is cut after 3 + 1 digits into "1234"
    // and "5000...". For 0.045 the exponent is -2, so one zero is put before the mantissa and the
    // fraction starts "045".
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±xx
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const QString mantissa = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    QString intPart;
    QString fracPart;
    if (exponent >= 0) {
        const int intDigits = exponent + 1;
        intPart = mantissa.left(intDigits);
        while (intPart.size() < intDigits)
            intPart += QLatin1Char('0');
        fracPart = mantissa.mid(intDigits);
    } else {
        intPart = QStringLiteral("0");
        fracPart = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
    }
    // Only the first dropped digit decides. 1.005 is stored slightly below its value, but the 15
    // digits read 1.00500000000000, so two places give 1.01.
    const bool roundUp = fracPart.size() > decimals && fracPart.at(decimals) >= QLatin1Char('5');
    fracPart = fracPart.left(decimals);
    while (fracPart.size() < decimals)
        fracPart += QLatin1Char('0');
    if (roundUp) {
        // Integer and fraction are joined so that a carry can cross the decimal point. 9.995 at
        // two places gives "999"; each 9 turns to 0, i ends at -1 and a 1 goes in front, and
        // "1000" is split again into "10" and "00".
        QString all = intPart + fracPart;
        qsizetype i = all.size() - 1;
        while (i >= 0) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
                --i;
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        intPart = all.left(all.size() - decimals);
        fracPart = all.right(decimals);
    }
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    integer = intPart;
    fraction = fracPart;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5. The input must be digits only, as a sign
        // would be counted too.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Splits a format at ';' outside quoted text.
QStringList formatSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // The backslash stays in the section, since parseNumberPattern has to see it again.
        // Copying the next character here keeps an escaped ';' from splitting and an escaped quote
        // from opening quoted text.
        if (c == QLatin1Char('\\') && !quoted && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last part is added even when empty, so the list has at least one entry and sectionFor
    // may read sections[0] unchecked.
    sections << current;
    return sections;
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

// For "#.##0,00" the point after the first # switches grouping on, the single 0 before the comma
// sets minInteger to 1, and the two after it set both decimal counts to 2. A point before the
// first digit place is a literal. Literals met after a digit place or the comma go to the suffix,
// even if more digit places follow.
NumberPattern parseNumberPattern(const QString& section)
{
    NumberPattern p;
    bool afterComma = false;
    bool seenDigit = false;
    QString literalsBefore;
    QString literalsAfter;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigit = true;
            p.hasDigits = true;
            if (afterComma) {
                ++p.maxDecimals;
                // A 0 also makes the places before it compulsory: "0,#0" prints at least two
                // decimals.
                if (c == QLatin1Char('0'))
                    p.minDecimals = p.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++p.minInteger;
            }
            continue;
        } else if (c == QLatin1Char('.') && seenDigit && !afterComma) {
            p.grouping = true;
            continue;
        } else if (c == QLatin1Char(',') && !afterComma) {
            afterComma = true;
            seenDigit = true;
            p.hasDigits = true;
            continue;
        } else {
            // Only a bare % scales the value by 100; a quoted or escaped one is plain text.
            if (c == QLatin1Char('%'))
                p.percent = true;
            literal = c;
        }
        (seenDigit ? literalsAfter : literalsBefore) += literal;
    }
    p.prefix = literalsBefore;
    p.suffix = literalsAfter;
    return p;
}

// The section of the format for a negative, zero or positive value, and whether the value's
// minus sign is printed (not in a section of its own).
NumberPattern sectionFor(const QString& format, int sign, bool& printSign)
{
    const QStringList sections = formatSections(format);
    QString section = sections[0];
    printSign = sign < 0;
    // With "0;(0)" the value -5 prints as "(5)", the second section showing the sign in its own
    // way. If that section is empty, the first one is used and the minus stays.
    if (sign < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        printSign = false;
    } else if (sign == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    return parseNumberPattern(section);
}

QString assemble(const NumberPattern& p, bool sign, QString integer, QString fraction);

QString formatNumber(double value, const QString& format)
{
    bool sign = false;
    const NumberPattern p = sectionFor(format, value < 0 ? -1 : (value == 0 ? 0 : 1), sign);
    // A section without digit places prints its literals alone, so a third section of "\"frei\""
    // shows that word for zero.
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    QString integer;
    QString fraction;
    // Scaling comes before rounding: 0.195 with "0%" is rounded as 19.5 and prints "20%".
    decimalDigits(p.percent ? value * 100.0 : value, p.maxDecimals, integer, fraction);
    return assemble(p, sign, integer, fraction);
}

// A Decimal exactly: its own digits, rounded half away from zero to the format's places.
QString formatNumber(const Decimal& value, const QString& format)
{
    bool sign = false;
    const NumberPattern p = sectionFor(format, value.sign(), sign);
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    const Decimal shown = p.percent ? value * Decimal(100) : value;
    // Going through text instead of a double spares a Decimal the cut to 15 significant digits.
    // The sign is dropped here because assemble adds it.
    const QString digits = shown.abs().toString(Notation::C, p.maxDecimals, Rounding::HalfAwayFromZero);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return assemble(p, sign, point < 0 ? digits : digits.left(point), point < 0 ? QString() : digits.mid(point + 1));
}

QString assemble(const NumberPattern& p, bool sign, QString integer, QString fraction)
{
    // Decimals were rounded to the most places allowed; zeros beyond the compulsory ones now go,
    // so "0,0##" shows 2.500 as "2,5".
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a 0 before the comma a lone zero is left out: "#,00" prints 0.5 as ",50".
    if (integer == QLatin1String("0") && p.minInteger == 0)
        integer.clear();
    while (integer.size() < p.minInteger)
        integer.prepend(QLatin1Char('0'));
    const auto zeros = [](const QString& digits) {
        for (const QChar d : digits)
            if (d != QLatin1Char('0'))
                return false;
        return true;
    };
    // The check looks at the rounded digits, so -0.004 with "0,00" prints "0,00" and not "-0,00".
    const bool allZero = zeros(integer) && zeros(fraction);
    // Grouping must follow the padding so that filled-in zeros are grouped too: 5 with "0.000"
    // gives "0.005".
    QString number = p.grouping ? groupThousands(integer) : integer;
    if (!fraction.isEmpty())
        number += QLatin1Char(',') + fraction;
    return (sign && !allZero ? QStringLiteral("-") : QString()) + p.prefix + number + p.suffix;
}

// The old notation of date formats turned into Qt's: "mm" after an hour (or before seconds) is
// minutes, elsewhere the month; "nn" is minutes; literal text in double quotes; letters that Qt
// would read are quoted.
QString qtDateFormat(const QString& format)
{
    QString out;
    bool lastWasHour = false;
    const auto quote = [](const QString& text) -> QString {
        QString q = text;
        // Qt encloses literal text in apostrophes and reads a doubled one inside as the character
        // itself.
        q.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            out += quote(format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            out += quote(format[i + 1]);
            i += 2;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QString token(run, c);
        switch (c.unicode()) {
        case 'd':
        case 'M':
        case 'y':
        case 's':
            // Qt knows only two and four digit years, so one y counts as two and three count as
            // four.
            if (c == QLatin1Char('y'))
                out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            else
                out += token;
            // A date part ends the reach of an earlier hour, so in "hh:mm dd.mm" the second mm is
            // a month again. Seconds leave the flag alone.
            if (c != QLatin1Char('s'))
                lastWasHour = false;
            break;
        case 'h':
        case 'H':
            out += token;
            lastWasHour = true;
            break;
        case 'n':
            out += run == 1 ? QStringLiteral("m") : QStringLiteral("mm");
            break;
        case 'm': {
            // Minutes after an hour or when seconds follow; the month otherwise.
            qsizetype j = i + run;
            while (j < format.size() && !format[j].isLetter())
                ++j;
            const bool secondsFollow = j < format.size() && format[j] == QLatin1Char('s');
            // In "dd.mm.yyyy hh:mm" the first mm is followed by y and becomes MM, while the second
            // comes after the hour and stays. In "mm:ss" the following s decides. Three or more
            // are a month in either case.
            if ((lastWasHour || secondsFollow) && run <= 2)
                out += token;
            else
                out += QString(run, QLatin1Char('M'));
            break;
        }
        default:
            if (c.isLetter())
                out += quote(token);
            else
                out += token;
            break;
        }
        i += run;
    }
    return out;
}

QString plainDateTime(const QDateTime& dt)
{
    // A time of exactly midnight is taken to mean a date without a time, and no 00:00:00 is
    // printed.
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString plainText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return plainDateTime(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        break;
    }
    if (isIntegral(value))
        return value.toString();
    // This must come before isFloating, which also accepts a Decimal and would send it through a
    // double.
    if (Decimal::isDecimal(value))
        return formatNumber(value.value<Decimal>(), QStringLiteral("0,###############"));
    if (isFloating(value)) {
        double d = value.toDouble();
        if (!std::isfinite(d))
            return value.toString();
        // The places after the comma are optional, so 2.5 prints as "2,5", and the sum of 0.1 and
        // 0.2 as "0,3".
        return formatNumber(d, QStringLiteral("0,###############"));
    }
    return value.toString();
}

} // namespace

// A format counts as a date when it has a date letter outside quotes and escapes and no bare 0 or
// #. One digit place settles it as a number format, whatever letters stand beside it. An empty or
// fully quoted format is no date format.
bool isDateFormat(const QString& format)
{
    bool quoted = false;
    bool letters = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        if (QStringLiteral("dMyhHmsn").contains(c))
            letters = true;
    }
    return letters;
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (db::values::isNull(value))
        return {};
    if (format.isEmpty())
        return plainText(value);
    if (isDateFormat(format)) {
        QDateTime dt;
        // A bare time needs some valid day to become a QDateTime; a format that asks for date
        // parts would print this one.
        if (value.typeId() == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        else if (isTemporal(value) || value.typeId() == QMetaType::QString)
            dt = db::values::date(value);
        // Numbers and booleans never set dt, so with a date format they land here and print
        // plainly.
        if (!dt.isValid())
            return plainText(value);
        return german().toString(dt, qtDateFormat(format));
    }
    if (Decimal::isDecimal(value))
        return formatNumber(value.value<Decimal>(), format);
    double number = 0;
    // Dates and texts that do not read as a number ignore a number format and print plainly, as do
    // booleans, which stay "Wahr" or "Falsch".
    if (value.typeId() == QMetaType::Bool || !numberOf(value, number))
        return plainText(value);
    return formatNumber(number, format);
}

} // namespace tarvik::printing::engine
