#include "services/modTextkonvertierung.h"

#include "core/Decimal.h"
#include "core/Session.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace tarvik::services::modSprache {

namespace {

int settingNumber(const QString& value, const char* name)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("The setting %1 is not a number: %2").arg(QLatin1String(name), v));
    return n;
}

// Checks the country and character-set settings as the conversions read them: a setting that is
// not a number, or a country without a known code page, fails at the caller.
void checkSettings(const Session& session)
{
    const int country = settingNumber(session.strCountry, "Country");
    settingNumber(session.strCharset, "Charset");
    if (country != 0 && codePageOfLocale(country) == 0)
        throw ConversionError(QStringLiteral("No code page is known for the country %1.").arg(country));
}

const QLocale& german()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

bool isWholeType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// A number for showing: Decimals and whole numbers as they are, a double by its 15 significant
// digits (so a sum of binary fractions shows its decimal value); nothing for a double that
// Decimal cannot hold exactly enough (out of range, or below its six places).
std::optional<Decimal> decimalOf(const QVariant& value)
{
    if (Decimal::isDecimal(value))
        return value.value<Decimal>();
    try {
        if (isWholeType(value))
            return Decimal::fromVariant(value);
        if (isFloatType(value)) {
            const double d = value.toDouble();
            const Decimal shown = Decimal::fromDouble(d);
            if (shown.isZero() && d != 0.0)
                return std::nullopt;
            return shown;
        }
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

// A double that Decimal cannot hold, in fixed notation with its shortest digits.
QString fixedText(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    QString text = locale.toString(value, 'f', QLocale::FloatingPointShortest);
    if (text == QString(locale.negativeSign()) + locale.zeroDigit())
        text = locale.zeroDigit();
    return text;
}

// The number in a value that a format applies to: numbers, and texts that read as one (C
// spelling first, as the database writes numbers, then German).
std::optional<Decimal> formatNumberOf(const QVariant& value, double* outOfRange)
{
    if (Decimal::isDecimal(value) || isWholeType(value) || isFloatType(value)) {
        if (const auto d = decimalOf(value))
            return d;
        *outOfRange = value.toDouble();
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (auto d = Decimal::parseC(t))
            return d;
        return Decimal::parse(t);
    }
    return std::nullopt;
}

// Formats a number with a pattern of "0", "#", "," and ".": the places after "." ("0" always
// written, "#" only when not zero), "," anywhere before it groups thousands, no "0" before it
// leaves out the zero of "0,5". Written in German notation, rounded half away from zero.
QString formatNumber(const Decimal& value, const QString& format)
{
    const qsizetype point = format.indexOf(u'.');
    const QString intPart = point < 0 ? format : format.left(point);
    const QString decPart = point < 0 ? QString() : format.mid(point + 1);
    int minDecimals = 0, maxDecimals = 0;
    for (const QChar c : decPart) {
        if (c == u'0') {
            ++maxDecimals;
            minDecimals = maxDecimals;
        } else if (c == u'#') {
            ++maxDecimals;
        }
    }
    const bool grouping = intPart.contains(u',');
    const bool leadingZero = intPart.contains(u'0');

    const Decimal rounded = value.rounded(qMin(maxDecimals, Decimal::kScale), Rounding::HalfAwayFromZero);
    // as many places as the rounded value needs, at least minDecimals, at most maxDecimals
    qint64 fraction = rounded.units() % Decimal::kOne;
    int places = fraction == 0 ? 0 : Decimal::kScale;
    while (fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    places = qBound(minDecimals, places, qMax(minDecimals, maxDecimals));
    QString text = rounded.toString(Notation::German, places, Rounding::HalfAwayFromZero, grouping);
    if (!leadingZero) {
        if (text.startsWith(QLatin1String("0,")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0,")))
            text.remove(1, 1);
    }
    return text;
}

// A double beyond what Decimal holds (too large, or below its six places): with the pattern's
// fixed places.
QString formatNumber(double value, const QString& format)
{
    QLocale locale = german();
    const qsizetype point = format.indexOf(u'.');
    if (!(point < 0 ? format : format.left(point)).contains(u','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const int places = point < 0 ? 0 : int(format.mid(point + 1).count(u'0'));
    QString text = locale.toString(value, 'f', places);
    if (text.startsWith(locale.negativeSign()) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, locale.negativeSign().size()); // no "-0,00"
    return text;
}

// The text a value gives for writing into a text column: numbers in the database's C spelling
// ("1234.5"), never in exponent form.
QString plainText(const QVariant& value)
{
    if (Decimal::isDecimal(value) || isFloatType(value)) {
        if (const auto d = decimalOf(value))
            return d->toString(Notation::C);
        return fixedText(value.toDouble(), QLocale::c());
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return DatumText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace

int codePageOfLocale(int lcid)
{
    switch (lcid) {
    case 0x0C1A:
    case 0x1C1A:
    case 0x201A:
    case 0x281A:
    case 0x301A: // Serbian and Bosnian, Cyrillic
    case 0x082C:
    case 0x0843: // Azeri and Uzbek, Cyrillic
        return 1251;
    case 0x0804:
    case 0x1004: // Chinese, simplified
        return 936;
    case 0x0404:
    case 0x0C04:
    case 0x1404: // Chinese, traditional
        return 950;
    default:
        break;
    }
    switch (lcid & 0x3FF) {
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1A:
    case 0x1B:
    case 0x1C:
    case 0x24:
        return 1250;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x28:
    case 0x2F:
    case 0x3F:
    case 0x40:
    case 0x44:
    case 0x50:
    case 0x6D:
    case 0x85:
        return 1251;
    case 0x03:
    case 0x06:
    case 0x07:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0F:
    case 0x10:
    case 0x13:
    case 0x14:
    case 0x16:
    case 0x17:
    case 0x1D:
    case 0x21:
    case 0x2D:
    case 0x2E:
    case 0x36:
    case 0x38:
    case 0x3B:
    case 0x3C:
    case 0x3E:
    case 0x41:
    case 0x52:
    case 0x56:
    case 0x62:
    case 0x6E:
    case 0x83:
        return 1252;
    case 0x08:
        return 1253;
    case 0x1F:
    case 0x2C:
    case 0x43:
        return 1254;
    case 0x0D:
        return 1255;
    case 0x01:
    case 0x20:
    case 0x29:
    case 0x80:
    case 0x8C:
        return 1256;
    case 0x25:
    case 0x26:
    case 0x27:
        return 1257;
    case 0x2A:
        return 1258;
    case 0x1E:
        return 874;
    case 0x11:
        return 932;
    case 0x04:
        return 936;
    case 0x12:
        return 949;
    default:
        return 0;
    }
}

QString TextZuDatenbank(const Session& session, const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QString text = plainText(value);
    if (text.isEmpty())
        return QString();
    checkSettings(session);
    return text;
}

QString TextAusDatenbank(const Session& session, const QString& text)
{
    if (text.isEmpty())
        return text;
    checkSettings(session);
    return text;
}

QString ZahlText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (isWholeType(value))
        return value.toString();
    if (const auto d = decimalOf(value))
        return d->toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
    if (isFloatType(value))
        return fixedText(value.toDouble(), german());
    return plainText(value);
}

QString DatumText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    return value.time() == QTime(0, 0) ? value.toString(QStringLiteral("dd.MM.yyyy"))
                                       : value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString ZellText(const Session& session, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (Decimal::isDecimal(value) || isFloatType(value))
        return ZahlText(value);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return DatumText(value.toDateTime());
    case QMetaType::QDate:
        return DatumText(QDateTime(value.toDate(), QTime(0, 0)));
    default:
        return FeldText(session, value, QString(), QString());
    }
}

QString FeldText(const Session& session, const QVariant& value, const QString& ifEmpty, const QString& format)
{
    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    const QVariant shown = empty ? QVariant(ifEmpty) : value;
    if (!format.isEmpty()) {
        double outOfRange = 0;
        if (const auto number = formatNumberOf(shown, &outOfRange))
            return formatNumber(*number, format);
        if (outOfRange != 0)
            return formatNumber(outOfRange, format);
    }
    if (empty)
        return ifEmpty;
    if (Decimal::isDecimal(value) || isFloatType(value))
        return TextAusDatenbank(session, ZahlText(value));
    return TextAusDatenbank(session, plainText(value));
}

} // namespace tarvik::services::modSprache
