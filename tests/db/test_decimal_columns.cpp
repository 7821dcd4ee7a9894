#include "core/Decimal.h"
#include "db/BoundColumns.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <functional>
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

// What a statement writes into a NUMERIC column is rounded to the column's places where it is
// bound, half away from zero as PostgreSQL stores it, so that both engines keep the same number
// and compare alike in SQL. SQLite had kept every place: three additions of 0.00004 to a
// quantity of four places left 0.00012 there and 0 on PostgreSQL, and 1.000001 delivered
// against 1 ordered counted as more than ordered.
TEST_F(NumericColumns, WrittenNumbersAreStoredInTheColumnsScaleOnBothEngines)
{
    const auto count = [&](const QString& where, const QVariantList& values = {}) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Betraege WHERE ") + where, values).toLongLong();
    };
    const auto write = [&](const QString& sql, const QVariantList& values) {
        UnitOfWork unit(db());
        unit.exec(sql, values);
        unit.commit();
    };
    insert(1, "Menge", Decimal(0).toVariant());
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("UPDATE Betraege SET Menge = Menge + ? WHERE BetragID = ?"), { dec("0.00004").toVariant(), 1 });
    EXPECT_EQ(count(QStringLiteral("BetragID = 1 AND Menge = 0")), 1);
    EXPECT_EQ(read(1, "Menge").value<Decimal>(), Decimal(0));

    // 1.000001 delivered (Menge) against 1 ordered (Ganz), by each way a value is written.
    const QVariant geliefert = dec("1.000001").toVariant();
    const QVariant bestellt = Decimal(1).toVariant();
    struct Case {
        const char* name;
        QString sql;
        QVariantList values;
    } cases[] = {
        { "insert", QStringLiteral("INSERT INTO Betraege (BetragID, Ganz, Menge) VALUES (?, ?, ?)"),
            { 10, bestellt, geliefert } },
        { "insert of several rows", QStringLiteral("INSERT INTO Betraege (BetragID, Ganz, Menge) VALUES (?, ?, ?), (?, ?, ?)"),
            { 11, bestellt, geliefert, 12, bestellt, geliefert } },
        { "insert without a column list", QStringLiteral("INSERT INTO Betraege VALUES (?, ?, ?, ?, ?)"),
            { 13, geliefert, QVariant(), QVariant(), bestellt } },
        { "insert of a select", QStringLiteral("INSERT INTO betraege (BetragID, Ganz, Menge) SELECT ?, ?, ?"),
            { 14, bestellt, geliefert } },
        { "update", QStringLiteral("UPDATE Betraege SET Ganz = ?, Menge = ? WHERE BetragID = ?"), { bestellt, geliefert, 1 } },
        { "update adding to Null", QStringLiteral("UPDATE Betraege SET Menge = COALESCE(Menge, 0) + ? WHERE BetragID = ?"),
            { geliefert, 2 } },
    };
    insert(2, "Ganz", bestellt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.sql, c.values);
    }
    EXPECT_EQ(count(QStringLiteral("Menge = 1 AND Ganz = 1")), 7);
    EXPECT_EQ(count(QStringLiteral("Menge > Ganz")), 0) << "nothing delivered beyond what was ordered";

    // Half away from zero, as PostgreSQL rounds: 0.125 and -2.675 in a column of cents.
    insert(20, "Cent", dec("0.125").toVariant());
    insert(21, "Cent", dec("-2.675").toVariant());
    EXPECT_EQ(count(QStringLiteral("BetragID = 20 AND Cent = 0.13")), 1);
    EXPECT_EQ(count(QStringLiteral("BetragID = 21 AND Cent = -2.68")), 1);
    // The values of a condition keep all their places: 1.00004 is more than the stored 1.
    EXPECT_EQ(count(QStringLiteral("BetragID = 10 AND Menge < ?"), { dec("1.00004").toVariant() }), 1);
    write(QStringLiteral("DELETE FROM Betraege WHERE Menge < ?"), { dec("1.00004").toVariant() });
    EXPECT_EQ(count(QStringLiteral("Menge = 1")), 0);
}

// A sum that becomes a column's value is kept in the column's scale, and a value compared for
// equality with a column finds what was stored from it, on both engines. SQLite had kept
// 0.8 - 0.7 - 0.1 as 5.6e-17 (more than 0, and not 0), and a row stored from 1.00005 (as
// 1.0001) was not found by 1.00005 again.
TEST_F(NumericColumns, SumsAndEqualValuesInTheColumnsScale)
{
    const auto count = [&](const QString& where, const QVariantList& values = {}) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Betraege WHERE ") + where, values).toLongLong();
    };
    const auto write = [&](const QString& sql, const QVariantList& values) {
        UnitOfWork unit(db());
        const qint64 n = unit.exec(sql, values);
        unit.commit();
        return n;
    };
    insert(1, "Menge", dec("0.8").toVariant());
    write(QStringLiteral("UPDATE Betraege SET Menge = Menge - ? WHERE BetragID = ?"), { dec("0.7").toVariant(), 1 });
    write(QStringLiteral("UPDATE Betraege SET Menge = ? + Menge WHERE BetragID = ?"), { dec("-0.1").toVariant(), 1 });
    EXPECT_EQ(count(QStringLiteral("BetragID = 1 AND Menge = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("BetragID = 1 AND Menge > 0")), 0);
    EXPECT_EQ(count(QStringLiteral("BetragID = 1 AND Menge = ?"), { Decimal().toVariant() }), 1);
    // the same with what a query sums up
    insert(4, "Menge", dec("0.8").toVariant());
    insert(5, "Fein", dec("0.7").toVariant());
    insert(6, "Fein", dec("0.1").toVariant());
    write(QStringLiteral("UPDATE Betraege SET Menge = Menge - (SELECT SUM(Fein) FROM Betraege) WHERE BetragID = ?"), { 4 });
    EXPECT_EQ(count(QStringLiteral("BetragID = 4 AND Menge = 0")), 1);

    insert(3, "Menge", dec("1.00005").toVariant());
    const QVariant getippt = dec("1.00005").toVariant();
    EXPECT_EQ(count(QStringLiteral("Menge = ?"), { getippt }), 1);
    EXPECT_EQ(write(QStringLiteral("UPDATE Betraege SET Cent = ? WHERE Menge = ?"), { dec("2").toVariant(), getippt }), 1);
    EXPECT_EQ(write(QStringLiteral("DELETE FROM Betraege WHERE Menge = ?"), { getippt }), 1);
}

// Which column each value of a writing statement goes into.
TEST(BoundColumns, TheColumnOfEachValue)
{
    struct Case {
        const char* sql;
        const char* table;
        QStringList columns;
    } cases[] = {
        { "INSERT INTO t (a, b) VALUES (?, ?)", "t", { "a", "b" } },
        { "INSERT OR REPLACE INTO s.t (a, b) VALUES (?, ? * 2), (1, ?)", "t", { "a", "", "b" } },
        { "INSERT INTO t VALUES (?, 'x?', ?)", "t", { "#0", "#2" } },
        { "INSERT INTO t (a, b, c) SELECT ?, b, ? FROM u WHERE u.x = ?", "t", { "a", "c", "" } },
        { "UPDATE t SET a = ?, b = b - ?, c = ? + c, d = COALESCE(d, 0) + ?, e = e * ?, f = g + ? WHERE h = ?", "t",
            { "a", "b", "c", "d", "", "", "h" } },
        { "UPDATE \"T\" SET \"A\" = ? -- comment ?\n WHERE B = ?", "T", { "A", "B" } },
        { "UPDATE t SET a = (SELECT MAX(x) FROM u WHERE y = ?), b = ? FROM v WHERE c = ?", "t", { "", "b", "" } },
        { "UPDATE t SET a = ? WHERE b = ? AND (c = ? OR d = ?) AND ? = e AND f < ? AND g <= ? AND h = ? + 1", "t",
            { "a", "b", "", "", "e", "", "", "" } },
        { "UPDATE t SET a = ? FROM v WHERE b = ?", "t", { "a", "" } },
        { "DELETE FROM t WHERE a = ? AND b BETWEEN ? AND ? AND t.c = ? AND u.d = ?", "t", { "a", "", "", "c", "" } },
        { "WITH n AS (SELECT ?) INSERT INTO t (a) SELECT * FROM n", "", { "" } },
        { "SELECT a FROM t WHERE b = ? AND c = '?'", "t", { "b" } },
        { "SELECT a, (SELECT MAX(x) FROM u WHERE y = ?) FROM t AS k WHERE k.b = ? OR t.c = ? ORDER BY a", "t", { "", "b", "c" } },
        { "SELECT a FROM t JOIN u ON u.x = t.x WHERE b = ?", "", { "" } },
        { "SELECT a FROM t, u WHERE b = ?", "", { "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const BoundColumns r = boundColumns(QString::fromLatin1(c.sql));
        EXPECT_EQ(r.table, QLatin1String(c.table));
        EXPECT_EQ(r.columns, c.columns);
    }
    // The sums that become a column's value, by where they stand in the text.
    const QString sql = QStringLiteral("UPDATE t SET a = a + ?, b = ?, c = COALESCE(c, 0) - ?, d = ? + d, e = e + (SELECT "
                                       "SUM(x) FROM u WHERE u.e = t.e), f = g + 1, g = 2 * g WHERE e = ?");
    const BoundColumns r = boundColumns(sql);
    QStringList sums;
    for (const BoundColumns::Sum& s : r.sums)
        sums.append(s.column + u':' + sql.mid(s.from, s.to - s.from));
    EXPECT_EQ(
        sums, QStringList({ "a:a + ?", "c:COALESCE(c, 0) - ?", "d:? + d", "e:e + (SELECT SUM(x) FROM u WHERE u.e = t.e)" }));
    EXPECT_EQ(declaredScale(QStringLiteral("NUMERIC(18,4)")), 4);
    EXPECT_EQ(declaredScale(QStringLiteral("decimal(10)")), 0);
    EXPECT_EQ(declaredScale(QStringLiteral("NUMERIC")), -1);
    EXPECT_EQ(declaredScale(QStringLiteral("INTEGER")), -1);
}

// Eighteen significant digits survive PostgreSQL, which hands NUMERIC over as text; SQLite keeps
// NUMERIC as binary floating point and cannot hold them.
TEST_F(NumericColumns, PostgreSqlNumbersNeverPassThroughDouble)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "SQLite keeps NUMERIC values as double";
    // 17 significant digits (a double keeps 15 to 17: this one comes back as ...234568), within the
    // largest amount the program keeps
    insert(1, "Fein", dec("12345678901.234567").toVariant());
    EXPECT_EQ(read(1, "Fein").value<Decimal>(), dec("12345678901.234567"));
    // Computed NUMERIC results too, rounded half to even to the six places.
    EXPECT_EQ(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT Fein / 3 FROM Betraege"))), dec("4115226300.411522"));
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

// A number beyond what the columns keep (99,999,999,999.9999) is refused where it is bound into a
// NUMERIC column, with the system's message 130, by every way a value is written: a statement, a
// table cursor as the windows write their rows. The largest 64-bit Decimal had ended in the
// rounding's own text ("Decimal out of range: rounding"); nothing is written.
TEST_F(NumericColumns, ANumberBeyondTheColumnsIsRefusedWithTheSystemsMessage)
{
    const auto refused = [](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const Refusal& e) {
            EXPECT_EQ(e.meldung(), 130) << e.description().toStdString();
        }
    };
    for (const char* wert : { "9223372036854.775807", "-9223372036854.775807", "100000000000", "-100000000000.5" }) {
        for (const char* spalte : { "Menge", "Cent", "Fein", "Ganz" }) {
            SCOPED_TRACE(std::string(wert) + " " + spalte);
            refused([&] { insert(1, spalte, dec(wert).toVariant()); });
            refused([&] { insert(1, spalte, QString::fromLatin1(wert)); });
            refused([&] {
                UnitOfWork unit(db());
                TableCursor rows(db(), QStringLiteral("Betraege"), {}, {}, TableCursor::Open::BeforeFirst);
                rows.addNew();
                rows.setValue(QStringLiteral("BetragID"), 2);
                rows.setValue(QString::fromLatin1(spalte), dec(wert).toVariant());
                rows.update(unit);
                unit.commit();
            });
        }
    }
    // Rounded first, then checked: a number that its column's places round past the largest is
    // refused as well (it would be stored as 100,000,000,000), one they round back within it kept.
    for (const auto& [wert, spalte] : { std::pair { "99999999999.995", "Cent" }, std::pair { "-99999999999.995", "Cent" },
             std::pair { "99999999999.5", "Ganz" }, std::pair { "99999999999.99995", "Menge" } }) {
        SCOPED_TRACE(std::string(wert) + " " + spalte);
        refused([&] { insert(1, spalte, dec(wert).toVariant()); });
        refused([&] { insert(1, spalte, QString::fromLatin1(wert)); });
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Betraege")).toLongLong(), 0);
    // The largest number kept goes in as it is.
    insert(3, "Menge", dec("99999999999.9999").toVariant());
    EXPECT_EQ(read(3, "Menge").value<Decimal>(), dec("99999999999.9999"));
    insert(4, "Cent", dec("99999999999.994").toVariant());
    EXPECT_EQ(read(4, "Cent").value<Decimal>(), dec("99999999999.99"));
}
