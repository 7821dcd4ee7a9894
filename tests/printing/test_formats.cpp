/*
 * Checks formatValue, which turns a value and a format text into the German text to print. A
 * single parameterised test runs over four tables, for floating-point and whole numbers, decimals,
 * dates, and values without a format. Each table row holds the value, the format and the expected
 * text, so a new rule is covered by adding a row. The texts are UTF-8 literals and are decoded as
 * such before the comparison.
 */
#include "core/Decimal.h"
#include "printing/engine/Formats.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <cctype>
#include <gtest/gtest.h>

using namespace tarvik::printing::engine;

namespace {

struct FormatCase {
    QVariant value;
    const char* format;
    const char* expected;
};

// GoogleTest finds this printer through the namespace of FormatCase and uses it to describe a
// parameter, so it has to stay in the same namespace as the type.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.value.toString().toStdString() << " with \"" << c.format << "\"";
}

// Hour, minute and month differ, so a mix-up of month and minutes shows; the single-digit second
// needs its leading zero.
const QDateTime kAfternoon(QDate(2025, 3, 3), QTime(14, 5, 9));

} // namespace

class GermanFormats : public ::testing::TestWithParam<FormatCase> { };

namespace {

// Test names from the expected text: its letters and digits.
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    // The index keeps names apart when the expected texts agree: 0.0 and -0.001 both print 0,00
    // and become Case6_000 and Case7_000.
    std::string name = "Case" + std::to_string(info.index) + "_";
    for (const char* c = info.param.expected; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// The result of the parse is used unchecked, so pass only well-formed literals with a point as
// decimal sign.
QVariant decimal(const char* c)
{
    return tarvik::Decimal::parseC(QString::fromLatin1(c))->toVariant();
}

} // namespace

TEST_P(GermanFormats, PrintValuesAsTheDesignsAsk)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
}

// In the formats a point groups thousands, a comma starts the decimals and % multiplies by 100.
// Halves round away from zero: 0.075 becomes 7.5 and prints 8%. A second section replaces the
// minus, so -5 prints (5,00), and a third serves zero. Text that is no number comes back as it is.
INSTANTIATE_TEST_SUITE_P(Numbers, GermanFormats,
    ::testing::Values(FormatCase { 1234.5, "#.##0,00", "1.234,50" }, FormatCase { -1234.567, "#.##0,00", "-1.234,57" },
        FormatCase { 1234567.891, "#.##0", "1.234.568" },
        FormatCase { 1.005, "#.##0,00", "1,01" }, // rounded on the decimal value
        FormatCase { 2.675, "0,00", "2,68" }, FormatCase { 999.995, "#.##0,00", "1.000,00" }, // carry into a new group
        FormatCase { 0.0, "#.##0,00", "0,00" }, FormatCase { -0.001, "#.##0,00", "0,00" }, // no minus on a zero
        FormatCase { 0.19, "0,00%", "19,00%" }, FormatCase { 0.19, "0%", "19%" }, FormatCase { 0.075, "0%", "8%" },
        FormatCase { 12, "#.##0,00", "12,00" }, FormatCase { qlonglong(123456789012LL), "#.##0", "123.456.789.012" },
        FormatCase { QStringLiteral("1234.5"), "#.##0,00", "1.234,50" }, // NUMERIC delivered as text
        FormatCase { QStringLiteral("ABC-12"), "#.##0,00", "ABC-12" }, FormatCase { 0.5, "#,##", ",5" },
        FormatCase { 3.14159, "0,0##", "3,142" }, FormatCase { 3.1, "0,0##", "3,1" }, FormatCase { 5, "0,00 \"kg\"", "5,00 kg" },
        FormatCase { -5, "#.##0,00;(#.##0,00)", "(5,00)" }, FormatCase { 0, "0;-0;\"keine\"", "keine" },
        FormatCase { 42, "00000", "00042" }),
    caseName);

// Amounts as Decimal print from their own digits, past what a double holds.
INSTANTIATE_TEST_SUITE_P(Decimals, GermanFormats,
    ::testing::Values(FormatCase { decimal("1234567890.1234"), "#.##0,00", "1.234.567.890,12" },
        FormatCase { decimal("9223372036854.775807"), "#.##0,000000", "9.223.372.036.854,775807" },
        FormatCase { decimal("1.005"), "#.##0,00", "1,01" }, FormatCase { decimal("-2.675"), "0,00", "-2,68" },
        FormatCase { decimal("999.995"), "#.##0,00", "1.000,00" }, FormatCase { decimal("-0.001"), "#.##0,00", "0,00" },
        FormatCase { decimal("0.19"), "0,00%", "19,00%" }, FormatCase { decimal("-5"), "#.##0,00;(#.##0,00)", "(5,00)" },
        FormatCase { decimal("0"), "0;-0;\"keine\"", "keine" }, FormatCase { decimal("0.000001"), "", "0,000001" },
        FormatCase { decimal("-1234.5"), "", "-1234,5" }),
    caseName);

// The letters mm mean the month, but minutes after the hours: ddmmyyyy_hhmmss gives 03 for the
// first pair and 05 for the second. Text that reads as a date is formatted like one; other text is
// returned unchanged.
INSTANTIATE_TEST_SUITE_P(Dates, GermanFormats,
    ::testing::Values(FormatCase { QDate(2025, 3, 3), "dd.MM.yyyy", "03.03.2025" },
        FormatCase { QStringLiteral("2025-03-03 14:05:09.000"), "dd.MM.yyyy", "03.03.2025" },
        FormatCase { kAfternoon, "dd.mm.yyyy hh:mm:ss", "03.03.2025 14:05:09" },
        FormatCase { kAfternoon, "ddmmyyyy_hhmmss", "03032025_140509" },
        FormatCase { kAfternoon, "dddd, d. MMMM yyyy", "Montag, 3. März 2025" }, FormatCase { kAfternoon, "d.M.yy", "3.3.25" },
        FormatCase { kAfternoon, "\"am\" dd.MM. \"um\" hh:nn", "am 03.03. um 14:05" },
        FormatCase { QStringLiteral("kein Datum"), "dd.MM.yyyy", "kein Datum" }),
    caseName);

// Without a format the value picks its own form: 0.1 + 0.2 loses its binary remainder and prints
// 0,3, and a date with time drops the time at midnight.
INSTANTIATE_TEST_SUITE_P(Plain, GermanFormats,
    ::testing::Values(FormatCase { QVariant(), "#.##0,00", "" }, FormatCase { QVariant(), "", "" },
        FormatCase { 12.5, "", "12,5" }, FormatCase { 0.1 + 0.2, "", "0,3" }, FormatCase { 42, "", "42" },
        FormatCase { QStringLiteral("Text wie geliefert"), "", "Text wie geliefert" },
        FormatCase { QDateTime(QDate(2025, 3, 3), QTime(0, 0)), "", "03.03.2025" },
        FormatCase { kAfternoon, "", "03.03.2025 14:05:09" }, FormatCase { true, "", "Wahr" }),
    caseName);
