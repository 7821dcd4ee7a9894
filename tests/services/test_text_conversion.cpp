/*
 * Tests the modSprache functions that carry texts and values between database and screen, and the
 * mapping from a locale id to its code page. Most tests build a Session holding just a country and
 * a character set, pass values through TextZuDatenbank, TextAusDatenbank or FeldText and compare
 * the result. Texts must come out unchanged under valid settings, while unreadable settings throw
 * ConversionError. Numbers appear in German notation for display but with a decimal point for the
 * database. Tests that depend on Qt's default locale set it through a guard that puts the old one
 * back.
 */
#include "core/Decimal.h"
#include "core/Session.h"
#include "services/modTextkonvertierung.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;

namespace {
// Both settings are strings, so a test can also pass one that is empty or not a number.
Session withCountry(const QString& country, const QString& charset)
{
    Session s;
    s.strCountry = country;
    s.strCharset = charset;
    return s;
}

// Restores the program's locale after a test that sets it.
struct LocaleGuard {
    // QLocale() copies the current default, and the initializer runs before the body replaces it.
    // Saving after setDefault would keep the wrong locale.
    explicit LocaleGuard(const QLocale& l)
        : saved(QLocale())
    {
        QLocale::setDefault(l);
    }
    ~LocaleGuard() { QLocale::setDefault(saved); }
    QLocale saved;
};
} // namespace

TEST(TextConversion, WithoutCountryTextsPassUnchanged)
{
    // Country "0" and an empty country both count as none, and then the character set does not
    // matter, as the pair "0" and "204" shows.
    for (const Session& s : { withCountry(QStringLiteral("0"), QStringLiteral("0")), withCountry(QString(), QString()),
             withCountry(QStringLiteral("0"), QStringLiteral("204")) }) {
        EXPECT_EQ(modSprache::TextZuDatenbank(s, QStringLiteral("Müller")), QStringLiteral("Müller"));
        EXPECT_EQ(modSprache::TextAusDatenbank(s, QStringLiteral("Müller д")), QStringLiteral("Müller д"));
    }
    const Session s = withCountry(QStringLiteral("1049"), QStringLiteral("204"));
    EXPECT_EQ(modSprache::TextZuDatenbank(s, QVariant()), QString()) << "Null gives the empty text";
    // QString's == treats a null and an empty string as equal, so this fixes only that the text is
    // empty.
    EXPECT_EQ(modSprache::TextZuDatenbank(s, QString("")), QString());
}

// Qt's controls show Unicode: with a Russian country and the Cyrillic character set a stored
// "д" is shown as "д", and whatever is typed ("ä" of a German name, Cyrillic) is stored as typed.
TEST(TextConversion, CountryAndCharsetLeaveUnicodeTextsAsTheyAre)
{
    for (const Session& s :
        { withCountry(QStringLiteral("1049"), QStringLiteral("204")), withCountry(QStringLiteral("1049"), QStringLiteral("0")),
            withCountry(QStringLiteral("1032"), QStringLiteral("161")) }) {
        // No single-byte code page holds Cyrillic, umlauts and a Chinese character together, so a
        // conversion through the country's page would alter at least one of these texts.
        for (const QString& text : { QStringLiteral("\u0434"), QStringLiteral("\u0434\u043e\u043c Nr. 12"),
                 QStringLiteral("M\u00fcller \u00e4"), QStringLiteral("\u4e2d") }) {
            EXPECT_EQ(modSprache::TextAusDatenbank(s, text), text) << s.strCountry.toStdString();
            EXPECT_EQ(modSprache::FeldText(s, text), text);
            EXPECT_EQ(modSprache::TextZuDatenbank(s, text), text);
        }
    }
}

TEST(TextConversion, BadSettingsFailAtTheCaller)
{
    // The cases are a country that is no number, a character set that is no number, and a country
    // number without a locale. They throw even for the plain text "a", so the settings are checked
    // whatever the text contains.
    EXPECT_THROW(modSprache::TextZuDatenbank(withCountry(QStringLiteral("Russland"), QStringLiteral("0")), QStringLiteral("a")),
        ConversionError);
    EXPECT_THROW(
        modSprache::TextAusDatenbank(withCountry(QStringLiteral("1049"), QStringLiteral("kyrillisch")), QStringLiteral("a")),
        ConversionError);
    EXPECT_THROW(modSprache::TextZuDatenbank(withCountry(QStringLiteral("99999"), QStringLiteral("0")), QStringLiteral("a")),
        ConversionError);
    // Japanese has a double-byte code page: texts stay as they are.
    EXPECT_EQ(
        modSprache::TextZuDatenbank(withCountry(QStringLiteral("1041"), QStringLiteral("128")), QStringLiteral("\u00e4\u65e5")),
        QStringLiteral("\u00e4\u65e5"));
}

TEST(TextConversion, CodePagesOfLocales)
{
    // Several ids may share a page: 1031, 2055 and 1033 all give 1252. An id without a page, here
    // 0x7F, gives 0 and does not throw.
    const struct {
        int lcid, codePage;
    } cases[] = { { 1031, 1252 }, { 2055, 1252 }, { 1033, 1252 }, { 1049, 1251 }, { 1058, 1251 }, { 1045, 1250 }, { 1050, 1250 },
        { 2074, 1250 }, { 3098, 1251 }, { 1032, 1253 }, { 1055, 1254 }, { 1037, 1255 }, { 1025, 1256 }, { 1061, 1257 },
        { 1066, 1258 }, { 1054, 874 }, { 1041, 932 }, { 2052, 936 }, { 1028, 950 }, { 1042, 949 }, { 0x7F, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(modSprache::codePageOfLocale(c.lcid), c.codePage) << c.lcid;
}

TEST(TextConversion, FieldTextWithDefaultAndFormat)
{
    // the program's notation, whatever the locale of the machine
    const LocaleGuard plain(QLocale::c());
    const Session s = withCountry(QStringLiteral("0"), QStringLiteral("0"));
    // An empty value is replaced by ifEmpty before formatting, so Null with "0" and "#0.00" gives
    // "0,00". The text "0" is not empty. Text that reads as a number is rounded like one ("12.345"
    // gives "12,35"), while "ABC" passes through.
    const struct {
        QVariant value;
        // In a format, 0 forces a digit and # shows one only where needed: 0.5 with "#.##" gives
        // ",5", and 2.0 with "#0.##" gives "2" without a trailing comma. A value rounded to zero
        // loses its minus sign (-1e-9 gives "0,00").
        QString ifEmpty, format, expected;
    } cases[] = {
        { QVariant(), QStringLiteral("No data"), {}, QStringLiteral("No data") },
        { QString(""), QStringLiteral("No data"), {}, QStringLiteral("No data") },
        { QStringLiteral("0"), QStringLiteral("No data"), {}, QStringLiteral("0") },
        { QStringLiteral("Müller"), {}, {}, QStringLiteral("Müller") },
        { 42, {}, {}, QStringLiteral("42") },
        { QDateTime(QDate(2024, 3, 9), QTime(0, 0)), {}, {}, QStringLiteral("09.03.2024") },
        { 1.5, {}, QStringLiteral("#0.00"), QStringLiteral("1,50") },
        { QStringLiteral("12.345"), {}, QStringLiteral("#0.00"), QStringLiteral("12,35") },
        { 1234567.891, {}, QStringLiteral("#,##0.00"), QStringLiteral("1.234.567,89") },
        { 0.5, {}, QStringLiteral("#.##"), QStringLiteral(",5") },
        { QVariant(), QStringLiteral("0"), QStringLiteral("#0.00"), QStringLiteral("0,00") },
        { QStringLiteral("ABC"), {}, QStringLiteral("#0.00"), QStringLiteral("ABC") },
        { Decimal::fromUnits(1'005'000).toVariant(), {}, QStringLiteral("#0.00"), QStringLiteral("1,01") },
        { Decimal::fromUnits(-500'000).toVariant(), {}, QStringLiteral("#.##"), QStringLiteral("-,5") },
        { 2.0, {}, QStringLiteral("#0.##"), QStringLiteral("2") },
        { 1e15, {}, QStringLiteral("#,##0.00"), QStringLiteral("1.000.000.000.000.000,00") },
        { -1e-9, {}, QStringLiteral("#0.00"), QStringLiteral("0,00") },
        // decimals without a format: German notation, never in exponent form
        { Decimal::fromUnits(2'500'000).toVariant(), {}, {}, QStringLiteral("2,5") },
        { Decimal::fromUnits(1'234'500'000).toVariant(), {}, {}, QStringLiteral("1.234,5") },
        { Decimal::fromUnits(10).toVariant(), {}, {}, QStringLiteral("0,00001") },
        { 0.00001, {}, {}, QStringLiteral("0,00001") },
        { 0.1 + 0.2, {}, {}, QStringLiteral("0,3") },
        { 1e-9, {}, {}, QStringLiteral("0,000000001") },
        { 1e20, {}, {}, QStringLiteral("100.000.000.000.000.000.000") },
        { qint64(20240101), {}, {}, QStringLiteral("20240101") },
    };
    // Without a format, whole numbers get no grouping (20240101) but decimals do ("1.234,5"). The
    // sum 0.1 + 0.2 is not exactly 0.3 in binary, so its stray last digits have to be dropped.
    for (const auto& c : cases)
        EXPECT_EQ(modSprache::FeldText(s, c.value, c.ifEmpty, c.format), c.expected) << c.value.toString().toStdString();
}

TEST(TextConversion, NumbersWrittenIntoTextColumnsKeepTheDatabaseSpelling)
{
    // A German default locale would suggest a comma. Setting it shows that the database spelling
    // does not follow the locale.
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const Session s = withCountry(QStringLiteral("0"), QStringLiteral("0"));
    // 1'234'500'000 units are 1234.5. The same value is displayed as "1.234,5" by FeldText in the
    // test above.
    EXPECT_EQ(modSprache::TextZuDatenbank(s, Decimal::fromUnits(1'234'500'000).toVariant()), QStringLiteral("1234.5"));
    // General number formatting would switch to an exponent for a value this small; the column
    // must get plain digits.
    EXPECT_EQ(modSprache::TextZuDatenbank(s, 0.00001), QStringLiteral("0.00001"));
}
