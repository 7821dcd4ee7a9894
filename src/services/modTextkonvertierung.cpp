#include "services/modTextkonvertierung.h"

#include "core/Decimal.h"
#include "core/Session.h"

#include <QDateTime>
#include <QLocale>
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

std::optional<double> numberOf(const QVariant& value)
{
    if (Decimal::isDecimal(value))
        return value.toDouble();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        const QString t = value.toString().trimmed();
        bool ok = false;
        double d = QLocale::c().toDouble(t, &ok);
        if (!ok)
            d = QLocale().toDouble(t, &ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Formats a number with a pattern of "0", "#", "," and ".".
QString formatNumber(double value, const QString& format)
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
    const int minIntDigits = int(intPart.count(u'0'));

    QLocale locale;
    locale.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', maxDecimals);
    if (maxDecimals > minDecimals) {
        const QString dec = locale.decimalPoint();
        qsizetype strip = 0;
        while (strip < maxDecimals - minDecimals && text.at(text.size() - 1 - strip) == u'0')
            ++strip;
        text.chop(strip);
        if (text.endsWith(dec))
            text.chop(dec.size());
    }
    if (minIntDigits == 0) {
        // "#.##": no leading zero before the decimal point.
        const QString zero = QString(locale.zeroDigit()) + locale.decimalPoint();
        if (text.startsWith(zero))
            text.remove(0, locale.zeroDigit().size());
        else if (text.startsWith(QString(locale.negativeSign()) + zero))
            text.remove(locale.negativeSign().size(), locale.zeroDigit().size());
    }
    return text;
}

// A Decimal with a pattern: rounded half away from zero on its decimal value (1,005 gives 1,01),
// then written as above (a rounded value of at most 15 digits passes through double unchanged).
QString formatNumber(const Decimal& value, const QString& format)
{
    const qsizetype point = format.indexOf(u'.');
    const int maxDecimals = point < 0 ? 0 : int(format.mid(point + 1).count(u'0') + format.mid(point + 1).count(u'#'));
    return formatNumber(value.rounded(maxDecimals, Rounding::HalfAwayFromZero).toDouble(), format);
}

QString plainText(const QVariant& value)
{
    if (Decimal::isDecimal(value))
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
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

QString FeldText(const Session& session, const QVariant& value, const QString& ifEmpty, const QString& format)
{
    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    const QVariant shown = empty ? QVariant(ifEmpty) : value;
    if (!format.isEmpty()) {
        if (Decimal::isDecimal(shown))
            return formatNumber(shown.value<Decimal>(), format);
        if (const auto number = numberOf(shown))
            return formatNumber(*number, format);
    }
    if (empty)
        return ifEmpty;
    return TextAusDatenbank(session, plainText(value));
}

} // namespace tarvik::services::modSprache
