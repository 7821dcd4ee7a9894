/*
 * Pins down the arithmetic, rounding, text forms and conversions of Decimal, a number counted in
 * whole millionths in a qint64. Larger tests loop over a table of cases and compare with values
 * built by dec(), so their expectations rest on parseC(), which has checks of its own here. Text
 * that is no number gives an empty optional, while a result outside the range throws DecimalError.
 */
#include "core/Decimal.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// Reads the C form on purpose: parse() would take "1.234" as 1234. A constant that cannot be read
// throws, so a typing error fails its test instead of yielding a wrong expectation.
Decimal dec(const char* c)
{
    const auto d = Decimal::parseC(QString::fromLatin1(c));
    if (!d)
        throw std::invalid_argument(c);
    return *d;
}

// 9223372036854775807 units of a millionth, that is 9223372036854.775807.
const Decimal kMaxValue = Decimal::fromUnits(std::numeric_limits<qint64>::max());

} // namespace

TEST(Decimal, SumsOfDecimalFractionsAreExact)
{
    // In binary doubles this sum is 0.30000000000000004 and differs from 0.3.
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2), dec("0.3"));
    Decimal sum;
    // Any error in a single step would add up over the 100,000 additions; the result must be
    // exactly 1000.
    for (int i = 0; i < 100000; ++i)
        sum += dec("0.01");
    EXPECT_EQ(sum, Decimal(1000));
    EXPECT_EQ(dec("1234567890.1234") - dec("0.1234"), Decimal::fromInteger(1234567890));
}

// A position: 25 pieces at 12.00 per 10 pieces, 19 % VAT, each amount rounded to the cent.
TEST(Decimal, PositionAmountsComeOutToTheCent)
{
    // Multiplied first and rounded once in the division: 25 * 12.00 = 300, and 300 / 10 = 30.00.
    // The tax follows from the rounded net: 30 * 19 / 100 = 5.70.
    const Decimal net = (Decimal(25) * dec("12.00")).divided(Decimal(10), 2, Rounding::HalfEven);
    const Decimal vat = (net * Decimal(19)).divided(Decimal(100), 2, Rounding::HalfEven);
    EXPECT_EQ(net.toString(Notation::German, 2), QStringLiteral("30,00"));
    EXPECT_EQ(vat.toString(Notation::German, 2), QStringLiteral("5,70"));
    EXPECT_EQ((net + vat).toString(Notation::German, 2), QStringLiteral("35,70"));
}

TEST(Decimal, RoundsByTheNamedRule)
{
    // The two rules differ only on ties. 1.0625 lies midway between 1.062 and 1.063: half to even
    // takes the even 2, half away from zero takes 1.063. Asking for more than six places leaves
    // the value as it is.
    struct Case {
        const char* value;
        int places;
        Rounding rounding;
        const char* expected;
    } cases[] = {
        { "2.5", 0, Rounding::HalfEven, "2" },
        { "3.5", 0, Rounding::HalfEven, "4" },
        { "-2.5", 0, Rounding::HalfEven, "-2" },
        { "1.0625", 3, Rounding::HalfEven, "1.062" },
        { "1.0635", 3, Rounding::HalfEven, "1.064" },
        { "1.06251", 3, Rounding::HalfEven, "1.063" }, // above the half
        { "2.5", 0, Rounding::HalfAwayFromZero, "3" },
        { "-2.5", 0, Rounding::HalfAwayFromZero, "-3" },
        { "1.0625", 3, Rounding::HalfAwayFromZero, "1.063" },
        { "-0.004", 2, Rounding::HalfAwayFromZero, "0" },
        { "0.123456", 6, Rounding::HalfEven, "0.123456" },
        { "0.123456", 9, Rounding::HalfEven, "0.123456" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.places));
        EXPECT_EQ(dec(c.value).rounded(c.places, c.rounding), dec(c.expected));
    }
    EXPECT_EQ(dec("2.5").toInteger(Rounding::HalfEven), 2);
    EXPECT_EQ(dec("-2.5").toInteger(Rounding::HalfAwayFromZero), -3);
    // Division names its rounding: a third, and a tie at the last place.
    EXPECT_EQ(Decimal(1).divided(Decimal(3), Rounding::HalfEven), dec("0.333333"));
    // Not a tie: 0.6666666... is nearer to 0.666667 under either rule. The sign shows that the
    // rounding goes by magnitude.
    EXPECT_EQ(Decimal(-2).divided(Decimal(3), Rounding::HalfAwayFromZero), dec("-0.666667"));
    // The quotient 0.0000025 is a tie at the sixth place, so the rule decides between 2 and 3
    // millionths.
    EXPECT_EQ(dec("0.000005").divided(Decimal(2), Rounding::HalfEven), dec("0.000002"));
    EXPECT_EQ(dec("0.000005").divided(Decimal(2), Rounding::HalfAwayFromZero), dec("0.000003"));
    // A product is rounded once, half to even, at the sixth place.
    EXPECT_EQ(dec("0.000005") * dec("0.5"), dec("0.000002"));
    // 0.0000075 lies between 7 and 8 millionths and goes to the even 8, while 0.0000025 above goes
    // down to 2. Together the two rule out plain rounding up or down.
    EXPECT_EQ(dec("0.000015") * dec("0.5"), dec("0.000008"));
}

TEST(Decimal, ParsesGermanAndCSpellingsAndRefusesTheRest)
{
    // A point counts as a thousands mark only where the groups fit: "1.234" is 1234, but "1.5" and
    // "1.2345" fall back to the C form. "12.34.567" fits neither form and is refused.
    struct Case {
        const char* text;
        std::optional<const char*> value; // C text, none when refused
    } cases[] = {
        { "1.234,56", "1234.56" }, { "1234.56", "1234.56" }, { "1234,56", "1234.56" }, { "1.234.567,5", "1234567.5" },
        { "1.234", "1234" }, // typed text is German first; database text goes through parseC
        { "-12.500", "-12500" }, { "1.234.567", "1234567" }, { "1.5", "1.5" }, { "1.2345", "1.2345" },
        { "0.500", "0.5" }, // a leading 0 never starts a thousands group
        { "12", "12" }, { " -7 ", "-7" }, { "+3,25", "3.25" }, { "-0,000001", "-0.000001" }, { ",5", "0.5" },
        { "0,1234565", "0.123456" }, // seventh place rounded half to even
        { "0,1234575", "0.123458" }, { "1.234.567.890,1234", "1234567890.1234" },
        { "9223372036854,775807", "9223372036854.775807" }, { "1,2,3", std::nullopt }, { "1,234.56", std::nullopt },
        { "1.23.4", std::nullopt }, { "12.34.567", std::nullopt }, { "1.2345,6", std::nullopt }, { "abc", std::nullopt },
        { "12a", std::nullopt }, { "1e3", std::nullopt }, { "", std::nullopt }, { "-", std::nullopt }, { ",", std::nullopt },
        { "--1", std::nullopt }, { "9223372036855", std::nullopt }, // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = Decimal::parse(QString::fromLatin1(c.text));
        // Stops the test on a mismatch, so that the expected text is present whenever a value was
        // parsed.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_EQ(*got, dec(*c.value));
        }
    }
    // The single forms: C has no grouping and no comma, German no decimal point.
    EXPECT_EQ(Decimal::parseC(u"1.234"), dec("1.234"));
    EXPECT_FALSE(Decimal::parseC(u"1,5"));
    EXPECT_FALSE(Decimal::parseC(u"1.2.3"));
    EXPECT_EQ(Decimal::parseGerman(u"1.234"), Decimal(1234));
    // parse() accepts the same text, but only through the C form.
    EXPECT_FALSE(Decimal::parseGerman(u"1.5"));
}

TEST(Decimal, PrintsGermanAndCForms)
{
    // With places -1 just the digits needed are printed. A fixed number of places pads with zeros,
    // even past the sixth: 3 with 8 places gives "3.00000000".
    struct Case {
        const char* value;
        Notation notation;
        int places;
        bool grouped;
        const char* text;
    } cases[] = {
        { "1234.56", Notation::German, -1, true, "1.234,56" },
        { "1234.56", Notation::German, -1, false, "1234,56" },
        { "1234.56", Notation::C, -1, false, "1234.56" },
        { "1234567890.1234", Notation::German, 2, true, "1.234.567.890,12" },
        { "1234567890.1234", Notation::C, -1, false, "1234567890.1234" },
        { "12.5", Notation::German, 2, false, "12,50" },
        { "0.05", Notation::German, -1, false, "0,05" },
        { "3", Notation::C, -1, false, "3" },
        { "3", Notation::C, 8, false, "3.00000000" },
        { "-0.004", Notation::German, 2, false, "0,00" }, // no negative zero
        { "-3.5", Notation::German, 2, false, "-3,50" },
        { "2.675", Notation::German, 2, false, "2,68" }, // shown amounts round half away from zero
        { "999.5", Notation::German, 0, true, "1.000" },
        { "-9223372036854.775807", Notation::C, -1, false, "-9223372036854.775807" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Grouping has to follow rounding: 999.5 first becomes 1000 and only then "1.000".
        EXPECT_EQ(dec(c.value).toString(c.notation, c.places, Rounding::HalfAwayFromZero, c.grouped), QLatin1String(c.text));
    }
    EXPECT_EQ(dec("2.5").toString(Notation::C, 0, Rounding::HalfEven), QStringLiteral("2"));
    EXPECT_EQ(dec("-1234.5").toGerman(), QStringLiteral("-1234,5"));
}

TEST(Decimal, OverflowAndDivisionByZeroThrowInsteadOfWrapping)
{
    EXPECT_THROW(kMaxValue + Decimal::fromUnits(1), DecimalError);
    // Two units are needed here: one unit below -kMaxValue is still the smallest qint64, the
    // second leaves the range.
    EXPECT_THROW(-kMaxValue - Decimal::fromUnits(2), DecimalError);
    // 10^13 times a million units is 10^19, above the limit of about 9.22 * 10^18.
    EXPECT_THROW(Decimal::fromInteger(10'000'000'000'000), DecimalError);
    // Each factor fits, only the product does not. The units multiplied are far larger than the
    // result: in the last check 3 * 10^12 times 3 * 10^12 gives 9 * 10^24 before it is scaled back
    // to 9 * 10^18, so the step between needs more than 64 bits.
    EXPECT_THROW(Decimal::fromInteger(5'000'000'000'000) * Decimal(2), DecimalError);
    EXPECT_THROW(Decimal(1).divided(Decimal(), Rounding::HalfEven), DecimalError);
    // Rounding can overflow too: .775807 goes up to ...855, which is past the largest value.
    EXPECT_THROW(kMaxValue.rounded(0, Rounding::HalfAwayFromZero), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(1e13), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(1e300, 2, Rounding::HalfEven), DecimalError);
    // The largest product that fits is exact.
    EXPECT_EQ(Decimal::fromInteger(3'000'000) * Decimal::fromInteger(3'000'000), Decimal::fromInteger(9'000'000'000'000));
}

TEST(Decimal, DoublesAreTakenAsTheDecimalTheyStandFor)
{
    // Without a number of places the double is rounded to the sixth: 4.9999999e-7 is below half a
    // millionth and gives 0, 5.1e-7 is above it and gives 0.000001.
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        { 0.1, "0.1" },
        { 1000.0000000001588, "1000" }, // a binary sum of 100,000 times 0.01
        { 1234567890.1234, "1234567890.1234" },
        { -0.30000000000000004, "-0.3" },
        { 2.675, "2.675" },
        { 1e-7, "0" },
        { 4.9999999e-7, "0" },
        { 5.1e-7, "0.000001" },
        { 9e12, "9000000000000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::fromDouble(c.value), dec(c.expected));
    }
    // To a column's places from the shortest digits that give the same double (up to 17).
    struct Placed {
        // Rounding the binary value itself would turn -2.675 into -2.67, because the double is
        // slightly smaller in magnitude. Its shortest digits, "-2.675", are a true tie and give
        // -2.68.
        double value;
        int places;
        Rounding rounding;
        const char* expected;
    } placed[] = {
        { 0.125, 2, Rounding::HalfAwayFromZero, "0.13" },
        { 0.125, 2, Rounding::HalfEven, "0.12" },
        { -2.675, 2, Rounding::HalfAwayFromZero, "-2.68" }, // the double lies just above -2.675
        { 1234567890.1234, 4, Rounding::HalfAwayFromZero, "1234567890.1234" },
        { 123456789012.3456, 4, Rounding::HalfAwayFromZero, "123456789012.3456" }, // 16 digits
        { 0.30000000000000004, 2, Rounding::HalfAwayFromZero, "0.3" },
        { 1e-7, 6, Rounding::HalfAwayFromZero, "0" },
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.expected);
        EXPECT_EQ(Decimal::fromDouble(p.value, p.places, p.rounding), dec(p.expected));
    }
    EXPECT_DOUBLE_EQ(dec("1234567890.1234").toDouble(), 1234567890.1234);
}

TEST(Decimal, TravelsInAQVariant)
{
    const QVariant v = dec("1234.5").toVariant();
    // The variant carries the Decimal itself, not a double or a text, so the value comes back
    // unchanged.
    EXPECT_TRUE(Decimal::isDecimal(v));
    EXPECT_EQ(Decimal::fromVariant(v), dec("1234.5"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.5);
    EXPECT_EQ(v.toString(), QStringLiteral("1234.5"));
    // The integer conversions round half away from zero: half to even would give 1234 here and -2
    // below.
    EXPECT_EQ(v.toLongLong(), 1235);
    EXPECT_EQ(dec("-2.5").toVariant().toInt(), -3);
    EXPECT_TRUE(v.toBool());

    // Text in a variant is read in the C form first, unlike typed text: "1.234" stays 1.234, and
    // "1.234,5" is taken as German. Null and invalid variants give no value rather than zero.
    struct Case {
        const char* name;
        QVariant value;
        std::optional<const char*> expected;
    } cases[] = {
        { "qint64", QVariant(qint64(1234567890123)), "1234567890123" },
        { "int", QVariant(-7), "-7" },
        { "bool", QVariant(true), "1" },
        { "double", QVariant(0.1), "0.1" },
        { "C text", QVariant(QStringLiteral("1234.5600")), "1234.56" },
        { "C text with a single point", QVariant(QStringLiteral("1.234")), "1.234" },
        { "German text", QVariant(QStringLiteral("1.234,5")), "1234.5" },
        { "bytes", QVariant(QByteArray("-0.25")), "-0.25" },
        { "not a number", QVariant(QStringLiteral("abc")), std::nullopt },
        { "empty text", QVariant(QString()), std::nullopt },
        { "Null", QVariant(QMetaType(QMetaType::Double)), std::nullopt },
        { "invalid", QVariant(), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = Decimal::fromVariant(c.value);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, dec(*c.expected));
        }
    }
    // A number that is too large throws; an empty result is kept for values that are no number at
    // all.
    EXPECT_THROW(Decimal::fromVariant(QVariant(qint64(10'000'000'000'000))), DecimalError);
}
