#include "core/Decimal.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

namespace {

Decimal dec(const char* c)
{
    return *Decimal::parseC(QString::fromLatin1(c));
}

// NUMERIC columns of the scales the schema uses, in a table of their own.
class NumericColumns : public ::testing::Test {
protected:
    TestDatabase database { TestDatabase::Content::Empty };
    Database& db() { return database.db(); }

    void SetUp() override
    {
        db().execDirect(QStringLiteral("CREATE TABLE Betraege (BetragID INTEGER NOT NULL PRIMARY KEY, Menge NUMERIC(18,4), "
                                       "Cent NUMERIC(18,2), Fein NUMERIC(18,6), Ganz NUMERIC(18,0))"));
        db().forgetSchema();
    }

    void insert(int id, const char* column, const QVariant& value)
    {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Betraege (BetragID, %1) VALUES (?, ?)").arg(QLatin1String(column)), { id, value });
        unit.commit();
    }

    QVariant read(int id, const char* column)
    {
        return db()
            .query(QStringLiteral("SELECT %1 FROM Betraege WHERE BetragID = ?").arg(QLatin1String(column)), { id })
            .first()
            .value(0);
    }
};

} // namespace

// What goes in as a Decimal comes out as the same Decimal, on both engines, in the column's scale.
TEST_F(NumericColumns, DecimalsRoundTripExactlyAndComeBackInTheColumnsScale)
{
    struct Case {
        const char* column;
        QVariant stored;
        const char* read; // C text, as RowSet hands it over
    } cases[] = {
        { "Menge", dec("1234567890.1234").toVariant(), "1234567890.1234" }, { "Menge", dec("-0.0001").toVariant(), "-0.0001" },
        { "Menge", Decimal(7).toVariant(), "7" }, { "Cent", dec("0.1").toVariant(), "0.1" },
        { "Cent", dec("0.125").toVariant(), "0.13" }, // PostgreSQL rounds on storing, SQLite on reading
        { "Cent", dec("-2.675").toVariant(), "-2.68" }, { "Fein", dec("0.000001").toVariant(), "0.000001" },
        { "Fein", dec("123456.123456").toVariant(), "123456.123456" }, { "Ganz", dec("2.5").toVariant(), "3" },
        { "Menge", QVariant(1.1), "1.1" }, // a double stored by older code reads as the decimal it stands for
        { "Menge", QVariant(0.1 + 0.2), "0.3" }, { "Cent", QVariant(-1234567.89), "-1234567.89" },
        { "Fein", QVariant(3e-6), "0.000003" }, { "Menge", QVariant(1.00005), "1.0001" }, // half away from zero
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.read);
        insert(++id, c.column, c.stored);
        const QVariant v = read(id, c.column);
        ASSERT_TRUE(Decimal::isDecimal(v)) << v.typeName();
        EXPECT_EQ(v.value<Decimal>(), dec(c.read));
        EXPECT_EQ(values::text(v), QLatin1String(c.read));
        EXPECT_EQ(db().query(QStringLiteral("SELECT %1 FROM Betraege WHERE BetragID = ?").arg(QLatin1String(c.column)), { id })
                      .first()
                      .decimal(QString::fromLatin1(c.column)),
            dec(c.read));
        EXPECT_EQ(Decimal::fromVariant(db().scalar(
                      QStringLiteral("SELECT %1 FROM Betraege WHERE BetragID = ?").arg(QLatin1String(c.column)), { id })),
            dec(c.read));
    }
    // Null stays Null.
    insert(++id, "Menge", QVariant());
    EXPECT_TRUE(values::isNull(read(id, "Menge")));
    // A bound Decimal finds its row as any number would.
    EXPECT_EQ(db().query(QStringLiteral("SELECT BetragID FROM Betraege WHERE Menge = ?"), { dec("1234567890.1234").toVariant() })
                  .size(),
        1);
}

// Eighteen significant digits survive PostgreSQL, which hands NUMERIC over as text; SQLite keeps
// NUMERIC as binary floating point and cannot hold them.
TEST_F(NumericColumns, PostgreSqlNumbersNeverPassThroughDouble)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "SQLite keeps NUMERIC values as double";
    insert(1, "Fein", dec("123456789012.345678").toVariant());
    EXPECT_EQ(read(1, "Fein").value<Decimal>(), dec("123456789012.345678"));
    // Computed NUMERIC results too, rounded half to even to the six places.
    EXPECT_EQ(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT Fein / 7 FROM Betraege"))), dec("17636684144.620811"));
}

// 100,000 amounts of 0.01: SQLite sums them as doubles (1000.0000000001588...), the reading
// takes the sum's 15 significant digits, so it is 1,000.00 on both engines.
TEST_F(NumericColumns, SumOfAHundredThousandCentsReadsAsOneThousand)
{
    {
        UnitOfWork unit(db());
        const QVariant cent = dec("0.01").toVariant();
        for (int id = 1; id <= 100000; ++id)
            unit.exec(QStringLiteral("INSERT INTO Betraege (BetragID, Cent) VALUES (?, ?)"), { id, cent });
        unit.commit();
    }
    const RowSet rs = db().query(QStringLiteral("SELECT SUM(Cent) AS Summe, COUNT(*) AS Anzahl FROM Betraege"));
    EXPECT_EQ(rs.first().integer(QStringLiteral("Anzahl")), 100000);
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Summe")), Decimal(1000));
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Summe")).toString(Notation::German, 2, Rounding::HalfEven, true),
        QStringLiteral("1.000,00"));
}

// PostgreSQL hands every NUMERIC over as its text; a row set reads it in the column's scale
// (half away from zero), any scale to the six places (half to even), numbers beyond the fast
// reading's digits exactly too, and text that is no number stays text.
TEST(NumericText, ReadInTheColumnsScale)
{
    struct Case {
        const char* text;
        int scale;
        const char* read; // C text of the Decimal, or the text itself when it stays text
        bool decimal;
    } cases[] = {
        { "1234.5600", 4, "1234.56", true },
        { "-0.0001", 4, "-0.0001", true },
        { "0", 2, "0", true },
        { "0.125", 2, "0.13", true },
        { "-2.675", 2, "-2.68", true },
        { "-0.5", 0, "-1", true },
        { "2.5", 0, "3", true },
        { "12.", 2, "12", true },
        { "123456789012.345678", 6, "123456789012.345678", true },
        { "1234567890123.5", 2, "1234567890123.5", true }, // thirteen digits before the point
        { "0.1234565", RowSet::kNumericAnyScale, "0.123456", true }, // seven places: half to even
        { "0.1234575", RowSet::kNumericAnyScale, "0.123458", true },
        { "0.12345651", 4, "0.1235", true },
        { "-7.000001", RowSet::kNumericAnyScale, "-7.000001", true },
        { "0.12345678901234567890123", RowSet::kNumericAnyScale, "0.123457", true }, // no overflow on long text
        { "Muster", 2, "Muster", false },
        { "12a", 2, "12a", false },
        { "-", 2, "-", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " scale " + std::to_string(c.scale));
        const QVariant v = values::fromDriver(QString::fromLatin1(c.text), c.scale);
        ASSERT_EQ(Decimal::isDecimal(v), c.decimal) << v.typeName();
        if (c.decimal)
            EXPECT_EQ(v.value<Decimal>(), dec(c.read));
        else
            EXPECT_EQ(v.toString(), QLatin1String(c.read));
    }
    EXPECT_THROW(values::fromDriver(QStringLiteral("123456789012345678901"), 2), DbError);
}
