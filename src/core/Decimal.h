#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <iosfwd>
#include <optional>
#include <stdexcept>

namespace tarvik {

// How a value is rounded to fewer places. Every rounding in the program names its rule.
enum class Rounding {
    HalfEven, // the system's rounding (ties to the even neighbour): 2.5 → 2, 3.5 → 4, 1.0625 → 1.062
    HalfAwayFromZero, // ties away from zero, as printed and shown amounts round: 2.5 → 3, −2.5 → −3
};

// How a number is written: German ("1.234,56": point groups thousands, comma before the
// decimals) or C ("1234.56", the form of SQL and of the database's text).
enum class Notation { German, C };

// A value outside the range of Decimal, a division by zero, or a double that is not a number.
class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one number type for amounts, prices, quantities, weights, discounts, factors and rates.
//
// Fixed point: a 64-bit count of millionths (six decimal places, the finest scale of the
// schema's NUMERIC columns), so sums and differences are exact and 0.1 + 0.2 is 0.3. Products
// and quotients are formed in 128 bits and rounded once to the six places. The range is
// ±9,223,372,036,854.775807; a result outside it throws DecimalError instead of wrapping.
//
// Nothing here passes through double except the named conversions from and to double.
class Decimal {
public:
    static constexpr int kScale = 6;
    static constexpr qint64 kOne = 1'000'000; // units per 1

    constexpr Decimal() noexcept = default;
    // Whole numbers of int size always fit; wider integers go through fromInteger, which checks.
    constexpr Decimal(int value) noexcept
        : m_units(qint64(value) * kOne)
    {
    }
    Decimal(long) = delete;
    Decimal(long long) = delete;
    Decimal(unsigned long) = delete;
    Decimal(unsigned long long) = delete;
    Decimal(double) = delete; // fromDouble says how it rounds
    Decimal(float) = delete;

    // The value `units` millionths (the internal representation).
    static constexpr Decimal fromUnits(qint64 units) noexcept
    {
        Decimal d;
        d.m_units = units;
        return d;
    }
    static Decimal fromInteger(qint64 value);
    // A double as the decimal it stands for: its 15 significant digits (all a double holds
    // reliably), then rounded half to even to the six places. 0.1 gives 0.1, 1000.0000000001588
    // (a binary sum of 0.01s) gives 1000. Throws for NaN, infinity and values out of range.
    static Decimal fromDouble(double value);
    // A double rounded to `places` (0..6) by `rounding`, from the shortest decimal that reads
    // back as the same double (up to 17 digits): for a number stored as double in a column of
    // known scale (SQLite NUMERIC(p,s)). 2.675 at two places, half away from zero, is 2.68.
    static Decimal fromDouble(double value, int places, Rounding rounding);

    // Typed text, German or C spelling: "1.234,56", "1234,56", "1234.56", "-0,5", " 7 ", "+3".
    // A comma is the decimal comma, and points before it group thousands in threes. Without a
    // comma, points that group a whole number in threes are German thousands, as the German
    // locale reads them ("1.234" is 1234, "1.234.567"), and any other single point is the C
    // decimal point ("1.5", "1234.56", "0.500"). Text from the database is C: read it with
    // parseC ("1.234" is then 1.234). Refused (nothing) as ambiguous or invalid: "1,2,3",
    // "1,234.56", "1.23.4", letters, exponents, empty text, a value out of range. Digits past
    // the sixth place are rounded half to even.
    static std::optional<Decimal> parse(QStringView text);
    // Only the German spelling ("1.234,56", "1234,56", "12"), with the same rules.
    static std::optional<Decimal> parseGerman(QStringView text);
    // Only the C spelling ("1234.56", "-0.5", "12"): no grouping, a point as decimal point. The
    // form of database text (PostgreSQL NUMERIC, SQL literals).
    static std::optional<Decimal> parseC(QStringView text);

    // A QVariant as a Decimal: a Decimal, any integer type, a bool (0/1), a double (fromDouble),
    // or text (C spelling first, since stored text is in C form, then German). Nothing for Null
    // and for text that is not a number; throws DecimalError for a number out of range.
    static std::optional<Decimal> fromVariant(const QVariant& value);
    // The value in a QVariant of type Decimal (converts to double, qint64, int, bool and QString
    // by itself, so code that reads QVariant::toDouble or toString keeps working).
    QVariant toVariant() const;
    // The same where a QVariant is expected (a row's values, bound parameters).
    operator QVariant() const { return toVariant(); }
    static bool isDecimal(const QVariant& value);

    constexpr qint64 units() const noexcept { return m_units; }
    constexpr bool isZero() const noexcept { return m_units == 0; }
    constexpr bool isNegative() const noexcept { return m_units < 0; }
    constexpr int sign() const noexcept { return m_units > 0 ? 1 : (m_units < 0 ? -1 : 0); }
    bool isWhole() const noexcept { return m_units % kOne == 0; }

    // Rounded to `places` (0..6; more is the value itself) by `rounding`.
    Decimal rounded(int places, Rounding rounding) const;
    // Rounded to a whole number by `rounding`.
    qint64 toInteger(Rounding rounding) const;
    // The nearest double (for drawing and geometry, never for money).
    double toDouble() const;

    // Text in `notation`. `places` < 0: as many places as the value needs (no trailing zeros);
    // otherwise exactly `places`, rounded by `rounding`. `grouped` puts thousands separators in
    // (German only: "1.234.567,50"). Never "-0".
    QString toString(Notation notation = Notation::C, int places = -1, Rounding rounding = Rounding::HalfAwayFromZero,
        bool grouped = false) const;
    // German text as the windows show a number: decimal comma, no thousands separators, as many
    // places as needed ("1234,5", "0,05", "12").
    QString toGerman() const { return toString(Notation::German); }

    Decimal operator-() const;
    Decimal abs() const { return m_units < 0 ? -*this : *this; }
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    // The exact product, rounded half to even to the six places.
    Decimal& operator*=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    // The quotient rounded by `rounding` to the six places; there is no operator/ so that every
    // division names its rule. Throws DecimalError for a division by zero.
    Decimal divided(const Decimal& divisor, Rounding rounding) const;
    // The quotient rounded to `places` by `rounding` in one step (no double rounding).
    Decimal divided(const Decimal& divisor, int places, Rounding rounding) const;

    friend constexpr bool operator==(const Decimal& a, const Decimal& b) noexcept = default;
    friend constexpr auto operator<=>(const Decimal& a, const Decimal& b) noexcept = default;

private:
    qint64 m_units = 0;
};

// For test messages: the C text.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::Decimal)
