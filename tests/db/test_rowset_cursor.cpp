/*
 * Tests reading and changing rows at three levels: result sets and row-by-row reading, the
 * TableCursor that walks a table in key order, and the single-row statements of TableRow with the
 * units of work around them. A cursor holds the values of one row and finds its neighbours by key
 * with a new statement, so the tests change rows through a second connection and watch where the
 * next move lands. Writes go through a UnitOfWork that has to be committed, and a save compares
 * the row as it was read with the row as it is. Several tests count statements through an
 * observer, since the number of round trips is part of what they check.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>
#include <vector>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

namespace {

// A small table of its own, so that these tests depend on nothing but the database layer.
class ProbeTable : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each starts from an empty database
    // and cannot see another's rows.
    TestDatabase database { TestDatabase::Content::Empty };
    Database& db() { return database.db(); }

    // Fills the table with five rows: client company 1 has ProbeID 1 to 4 and client company 2 has
    // ProbeID 1. The tests rely on these keys and on row (1, 4) having an empty text but no
    // quantity and no date.
    void SetUp() override
    {
        db().execDirect(QStringLiteral("CREATE TABLE Probe (Mandant INTEGER NOT NULL, ProbeID INTEGER NOT NULL, "
                                       "Bezeichnung VARCHAR(50), Menge NUMERIC(18,4), SperreJN SMALLINT NOT NULL DEFAULT 0, "
                                       "DatumAnlage TIMESTAMP, PRIMARY KEY (Mandant, ProbeID))"));
        // The table is new to this connection, and the cursors look up its columns and key by
        // name, so older schema information has to go first.
        db().forgetSchema();
        UnitOfWork unit(db());
        // The 160 milliseconds are there to show whether fractions of a second survive the way to
        // the engine and back.
        const QDateTime t(QDate(2026, 5, 4), QTime(13, 14, 15, 160));
        // The quantities are 1.5, 3 and 4.5, which the tests below use as expected values.
        for (int i = 1; i <= 3; ++i)
            unit.exec(
                QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung, Menge, DatumAnlage) VALUES (?, ?, ?, ?, ?)"),
                { 1, i, QStringLiteral("Zeile %1").arg(i), 1.5 * i, t });
        // Shares ProbeID 1 with the first client company, so a statement or a cursor that forgets
        // the condition on Mandant picks up a wrong row.
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (2, 1, 'anderer Mandant')"));
        // An empty text is written on purpose while Menge and DatumAnlage stay Null, so that one
        // row shows both sides of the difference.
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (1, 4, '')"));
        unit.commit();
    }
};

// Turns key values into plain integers for comparison, because the two engines may hand them over
// as different integer types.
QList<int> ints(const QVariantList& values)
{
    QList<int> out;
    for (const QVariant& v : values)
        out.append(v.toInt());
    return out;
}

} // namespace

TEST_F(ProbeTable, RowSetFindsColumnsWithoutRegardToCaseAndKeepsNullApartFromEmpty)
{
    const RowSet rs = db().query(QStringLiteral("SELECT ProbeID, Bezeichnung AS BezeichnungKurz, Menge, DatumAnlage FROM Probe "
                                                "WHERE Mandant = ? ORDER BY ProbeID"),
        { 1 });
    ASSERT_EQ(rs.size(), 4);
    // The column was renamed in the statement, so it is the alias that has to be found, in any
    // case.
    for (const QString& name :
        { QStringLiteral("bezeichnungkurz"), QStringLiteral("BEZEICHNUNGKURZ"), QStringLiteral("BezeichnungKurz") })
        EXPECT_EQ(rs.row(0).text(name), QStringLiteral("Zeile 1")) << name.toStdString();
    EXPECT_EQ(rs.row(1).decimal(QStringLiteral("MENGE")), Decimal(3));
    EXPECT_EQ(rs.row(0).date(QStringLiteral("datumanlage")), QDateTime(QDate(2026, 5, 4), QTime(13, 14, 15, 160)));
    EXPECT_TRUE(rs.row(3).isNull(QStringLiteral("Menge")));
    EXPECT_FALSE(rs.row(3).isNull(QStringLiteral("BezeichnungKurz")));
    // The second argument is the answer for Null only. This text is empty but not Null, so the
    // replacement must not appear; for the missing quantity below it does.
    EXPECT_EQ(rs.row(3).text(QStringLiteral("BezeichnungKurz"), QStringLiteral("<null>")), QString());
    EXPECT_EQ(rs.row(3).decimal(QStringLiteral("Menge"), Decimal(-1)), Decimal(-1));
    // An unknown column is an error and not a Null, so a misspelt name cannot pass for missing
    // data.
    EXPECT_THROW(rs.row(0).value(QStringLiteral("GibtEsNicht")), DbError);
    int n = 0;
    for (const Row r : rs)
        n += int(r.integer(QStringLiteral("probeid")));
    EXPECT_EQ(n, 1 + 2 + 3 + 4);
}

TEST(ColumnIndex, FindsEveryColumnOfAWideResultWithoutRegardToCaseAndTheFirstOfTwoEqualNames)
{
    // Enough columns that names share slots of the index; one non-ASCII name, one name twice.
    QStringList columns;
    for (int i = 0; i < 60; ++i)
        columns.append(QStringLiteral("Spalte%1").arg(i));
    // These two take positions 60 and 61. The second repeats the name at position 7 in capitals.
    columns.append(QStringLiteral("Übermenge"));
    columns.append(QStringLiteral("SPALTE7"));
    const ColumnIndex index(columns);
    // Every column is looked up in two spellings, neither of them the original, so a name lost to
    // a shared slot would be noticed whichever it is.
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(index.find(QStringLiteral("spalte%1").arg(i)), i);
        EXPECT_EQ(index.find(QStringLiteral("SPALTE%1").arg(i)), i);
    }
    const struct {
        const char16_t* name;
        int expected;
    } cases[] = {
        { u"übermenge", 60 },
        { u"ÜBERMENGE", 60 },
        { u"Spalte7", 7 }, // the first of the two
        { u"Spalte60", -1 },
        { u"Spalte", -1 },
        { u"", -1 },
        { u" Spalte1", -1 },
    };
    // Names that are only close must give -1: one number too high, a bare prefix, an empty name,
    // and a name with a leading blank.
    for (const auto& c : cases)
        EXPECT_EQ(index.find(QString::fromUtf16(c.name)), c.expected) << QString::fromUtf16(c.name).toStdString();
}

TEST_F(ProbeTable, RowSetsOfOneStatementShareItsColumnsAndTakeEachRunsValues)
{
    // One text is run twice with different values. What is kept for the statement may be shared
    // between the runs, but the values of the first result must not change when the second
    // arrives.
    const QString sql = QStringLiteral("SELECT ProbeID, Bezeichnung FROM Probe WHERE Mandant = ? AND ProbeID IN (?, ?)");
    const RowSet first = db().query(sql, { 1, 1, 2 });
    // Client company 2 has no row with ProbeID 9, so this run gives one row where the first gave
    // two.
    const RowSet second = db().query(sql, { 2, 1, 9 });
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first.row(1).text(QStringLiteral("bezeichnung")), QStringLiteral("Zeile 2"));
    EXPECT_EQ(second.first().text(QStringLiteral("BEZEICHNUNG")), QStringLiteral("anderer Mandant"));
    // A scalar has the same form as a value in a result set: a NUMERIC column gives a Decimal, so
    // 3 is compared with Decimal(3) and not with a double.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Menge FROM Probe WHERE Mandant = ? AND ProbeID = ?"), { 1, 2 }),
        Decimal(3).toVariant());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Menge FROM Probe WHERE Mandant = ? AND ProbeID = ?"), { 1, 4 }).isNull());
}

TEST_F(ProbeTable, ValuesComeBackAsBoundAndMalformedStatementsAreRefusedBeforeTheyRun)
{
    const bool postgres = db().engine() == Engine::PostgreSQL;
    // Binary columns have different type names on the two engines; the rest of the statement is
    // common to both.
    db().execDirect(QStringLiteral("CREATE TABLE ProbeWerte (ID INTEGER PRIMARY KEY, Gross BIGINT, Text1 VARCHAR(50), "
                                   "Daten %1)")
                        .arg(postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    db().forgetSchema();
    // Holds characters of one, two, three and four bytes in UTF-8. The last also needs two UTF-16
    // units in a QString.
    const QString text = QString::fromUtf8("Müller & Søn ✓ 😀");
    // The length is given because the data contains a zero byte; taken as a C string it would end
    // after the first byte.
    const QByteArray bytes("a\0b\xff", 4);
    {
        UnitOfWork unit(db());
        // exec() returns the number of rows concerned, which is 1 for an insert of one row.
        EXPECT_EQ(
            unit.exec(QStringLiteral("INSERT INTO ProbeWerte VALUES (?, ?, ?, ?)"), { 1, Q_INT64_C(5000000000), text, bytes }),
            1);
        // A QString or QByteArray that is null, as opposed to empty, is stored as Null just like
        // an empty QVariant.
        unit.exec(QStringLiteral("INSERT INTO ProbeWerte VALUES (?, ?, ?, ?)"), { 2, QVariant(), QString(), QByteArray() });
        // Both rows count although their text is set to what it was: the rows matched are
        // reported, not the rows that differ.
        EXPECT_EQ(unit.exec(QStringLiteral("UPDATE ProbeWerte SET Text1 = Text1 WHERE ID > ?"), { 0 }), 2);
        unit.commit();
    }
    const RowSet rs = db().query(QStringLiteral("SELECT ID, Gross, Text1, Daten FROM ProbeWerte ORDER BY ID"));
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.row(0).integer(QStringLiteral("Gross")), Q_INT64_C(5000000000));
    EXPECT_EQ(rs.row(0).text(QStringLiteral("Text1")), text);
    EXPECT_EQ(rs.row(0).bytes(QStringLiteral("Daten")), bytes);
    for (const char* column : { "Gross", "Text1", "Daten" })
        EXPECT_TRUE(rs.row(1).isNull(QString::fromLatin1(column))) << column;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Text1 FROM ProbeWerte WHERE ID = ?"), { 1 }).toString(), text);

    // Two statements in one text, and values that do not match the placeholders, are refused;
    // the connection goes on.
    EXPECT_THROW(db().query(QStringLiteral("SELECT 1; SELECT 2")), DbError);
    // Too many values are refused as well as too few. If the surplus were ignored, a mistake in a
    // condition could go unnoticed.
    EXPECT_THROW(db().query(QStringLiteral("SELECT ID FROM ProbeWerte WHERE ID = ?"), { 1, 2 }), DbError);
    EXPECT_THROW(db().query(QStringLiteral("SELECT ID FROM ProbeWerte WHERE ID = ? OR ID = ?"), { 1 }), DbError);
    EXPECT_EQ(db().query(QStringLiteral("SELECT ID FROM ProbeWerte WHERE ID = ?"), { 2 }).size(), 1);
}

TEST_F(ProbeTable, RowsHandedOverOneByOneHoldTheRowSetsValuesAndKeepTheConnectionBusy)
{
    const QString sql = QStringLiteral(
        "SELECT ProbeID, Bezeichnung, Menge, DatumAnlage, SperreJN FROM Probe WHERE Mandant = ? ORDER BY ProbeID");
    // Read first as an ordinary result set, which serves as the reference for the same statement
    // read row by row.
    const RowSet expected = db().query(sql, { 1 });
    ASSERT_EQ(expected.size(), 4);
    qsizetype r = 0;
    // The row object is used only inside the visit; what has to last is compared or copied there.
    db().queryEach(sql, { 1 }, [&](const ResultRow& row) {
        // An ASSERT inside the lambda leaves only this visit. The count after the loop catches a
        // reading that gave too many or too few rows.
        ASSERT_LT(r, expected.size());
        for (int c = 0; c < expected.columnCount(); ++c) {
            // The type is compared apart from the value, since two variants of different types may
            // still count as the same value.
            EXPECT_EQ(row.value(c).typeId(), expected.at(r, c).typeId()) << "row " << r << " column " << c;
            EXPECT_TRUE(values::same(row.value(c), expected.at(r, c))) << "row " << r << " column " << c;
            EXPECT_EQ(row.isNull(c), values::isNull(expected.at(r, c))) << "row " << r << " column " << c;
        }
        EXPECT_EQ(row.columnIndex(QStringLiteral("bezeichnung")), 1);
        EXPECT_EQ(row.wholeNumber(0), expected.row(r).integer(QStringLiteral("ProbeID")));
        // Row 2 has exactly 3 in this column and still gives no whole number: the kind of the
        // column decides, not the value it happens to hold.
        EXPECT_FALSE(row.wholeNumber(2)) << "a number column is read as Decimal";
        // A number is neither Null nor text, so it is reported as Other and has to be read through
        // value().
        EXPECT_EQ(row.text(2).kind, row.isNull(2) ? ResultRow::Text::Kind::Null : ResultRow::Text::Kind::Other);
        const ResultRow::Text name = row.text(1);
        ASSERT_TRUE(name.isText()) << "an empty text is a text";
        const QString text = expected.row(r).text(QStringLiteral("Bezeichnung"));
        EXPECT_EQ(name.isEmpty(), text.isEmpty());
        // Only an upper bound, fit for reserving space: it may exceed the length but must not fall
        // below it.
        EXPECT_GE(name.sizeBound(), text.size());
        // Starts with some text in place to show that appendTo() adds to the string and does not
        // overwrite it.
        QString appended = QStringLiteral("> ");
        name.appendTo(appended);
        EXPECT_EQ(appended, QStringLiteral("> ") + text);
        ++r;
    });
    EXPECT_EQ(r, expected.size());

    for (const QString& text : { QStringLiteral("Probe"), QString::fromUtf8("Müller & Søn ✓ 😀") }) {
        int rows = 0;
        // The cast gives the placeholder a type, without which PostgreSQL could not be relied on
        // to return the column as a VARCHAR.
        db().queryEach(QStringLiteral("SELECT CAST(? AS VARCHAR(50)) AS Text1"), { text }, [&](const ResultRow& row) {
            ++rows;
            ASSERT_TRUE(row.text(0).isText());
            QString read;
            row.text(0).appendTo(read);
            EXPECT_EQ(read, text);
        });
        EXPECT_EQ(rows, 1);
    }
    // SQLite hands over the bytes it was given as text, also where they are no proper UTF-8:
    // read as QString::fromUtf8 reads them (a byte order mark at the start left out), after
    // what was there.
    if (database.engine() == Engine::SQLite) {
        // Besides one proper text these are a leading byte order mark, a sequence cut off at the
        // end, bytes that cannot occur in UTF-8, an encoded surrogate and a code point beyond
        // U+10FFFF.
        for (const QByteArray& bytes : { QByteArray("M\xC3\xBCller \xE2\x9C\x93 \xF0\x9F\x98\x80"),
                 QByteArray("\xEF\xBB\xBF"
                            "BOM"),
                 QByteArray("cut \xC3"), QByteArray("\xFF\xFE x \xC3\x28"), QByteArray("\xED\xA0\x80 surrogate"),
                 QByteArray("\xF4\x90\x80\x80 too large") }) {
            int rows = 0;
            db().queryEach(QStringLiteral("SELECT CAST(? AS TEXT) AS Text1"), { bytes }, [&](const ResultRow& row) {
                ++rows;
                ASSERT_TRUE(row.text(0).isText());
                QString read = QStringLiteral("> ");
                row.text(0).appendTo(read);
                // QString::fromUtf8 is the measure here, so the test does not fix how many
                // replacement characters a broken sequence gives, only that both ways of reading
                // agree.
                EXPECT_EQ(read, QStringLiteral("> ") + QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
            });
            EXPECT_EQ(rows, 1);
        }
    }

    // No other statement runs while the rows are handed over; a visit that fails ends the
    // reading, and the connection and the statement go on.
    EXPECT_THROW(db().queryEach(sql, { 1 }, [&](const ResultRow&) { db().query(QStringLiteral("SELECT 1")); }), DbError);
    // An exception that does not come from the database layer reaches the caller with its own type
    // and is not wrapped in a DbError.
    EXPECT_THROW(db().queryEach(sql, { 1 }, [](const ResultRow&) { throw std::runtime_error("stop"); }), std::runtime_error);
    int rows = 0;
    // The same SQL text is used again after two broken readings. All four rows must come, so
    // neither the statement nor the connection may still be in use.
    db().queryEach(sql, { 1 }, [&](const ResultRow&) { ++rows; });
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(db().query(sql, { 2 }).size(), 1);
}

TEST_F(ProbeTable, StatisticsOfSqliteAreGatheredWhenAConnectionClosesAndAfterABulkFill)
{
    if (database.engine() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps its statistics itself";
    // SQLite creates sqlite_stat1 only when statistics are first gathered, and querying it before
    // that is an error. The schema table is therefore asked first, and a missing table counts as
    // 0.
    const auto statistics = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() == 0
            ? 0
            : db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = 'probe'")).toInt();
    };
    ASSERT_EQ(statistics(), 0);
    {
        // The braces matter: the second connection closes at their end, and closing it is what
        // gathers the statistics checked next.
        const auto second = database.openSecond();
        EXPECT_EQ(second->query(QStringLiteral("SELECT ProbeID FROM Probe WHERE Mandant = ?"), { 1 }).size(), 4);
    }
    EXPECT_EQ(statistics(), 1) << "the closed connection's query searched the key by its first column";

    db().execDirect(QStringLiteral("CREATE INDEX ix_Probe_Bezeichnung ON Probe (Bezeichnung)"));
    db().analyze();
    // One entry for the index of the primary key and one for the index just created.
    EXPECT_EQ(statistics(), 2);
    EXPECT_EQ(db().query(QStringLiteral("SELECT ProbeID FROM Probe WHERE Bezeichnung = ?"), { QStringLiteral("Zeile 2") })
                  .first()
                  .integer(QStringLiteral("ProbeID")),
        2)
        << "statements prepared before still run";
}

// Follows one cursor through a fixed path over the rows 1 to 4 of client company 1. Each check
// depends on where the one before left the cursor, so a step cannot be moved or removed on its
// own.
TEST_F(ProbeTable, CursorNavigatesFindsAndReportsNoCurrentRecord)
{
    TableCursor c(db(), QStringLiteral("probe"), { { QStringLiteral("Mandant"), 1 } });
    EXPECT_EQ(c.table().toLower(), QStringLiteral("probe"));
    ASSERT_TRUE(c.hasCurrent()) << "a cursor opens on the first row";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 1);
    EXPECT_FALSE(c.isEmpty());
    EXPECT_FALSE(c.hasPrevious());
    EXPECT_TRUE(c.hasNext());
    // The key comes with all its columns in the order of the primary key, including the one that
    // the condition already fixes.
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 1, 1 }));
    EXPECT_FALSE(c.hasPrevious());
    // A failed move backwards does change the position: the cursor now stands before the first row
    // and has no values to give.
    EXPECT_FALSE(c.movePrevious());
    EXPECT_TRUE(c.bof());
    try {
        c.value(QStringLiteral("ProbeID"));
        ADD_FAILURE() << "no error before the first row";
    } catch (const DbError& e) {
        // Callers can go by the category or by the older number 3021; both have to be set.
        EXPECT_EQ(e.category(), ErrorCategory::NoCurrentRecord);
        EXPECT_EQ(e.oldNumber(), 3021);
    }
    EXPECT_TRUE(c.moveNext()) << "from before the first row to the first";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 1);
    EXPECT_TRUE(c.moveLast());
    EXPECT_EQ(c.value(QStringLiteral("probeid")).toInt(), 4) << "rows of the other client company stay out";
    EXPECT_TRUE(c.hasPrevious());
    EXPECT_FALSE(c.hasNext());
    EXPECT_FALSE(c.moveNext());
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.movePrevious()) << "from after the last row to the last";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 4);
    // The third argument false starts the search at the first row. Left out, the search starts at
    // the current row, as in the next two checks.
    EXPECT_TRUE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 2"), false));
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 2);
    EXPECT_TRUE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 2"))) << "from the current row on, itself included";
    // Row 1 lies before the current row 2 and is not found. Like a failed move, a failed search
    // gives up the position and leaves the cursor at the end.
    EXPECT_FALSE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 1"))) << "find goes forward from the current row";
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.find(QStringLiteral("Menge"), QVariant(), false)) << "Null is found as Null";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 4);
    EXPECT_TRUE(c.findKey({ 1, 3 }));
    // Row 3 was filled with 1.5 times 3.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Menge")).toDouble(), 4.5);
    // The row (2, 1) exists but belongs to another client company. Unlike find(), a failed
    // findKey() keeps the current row.
    EXPECT_FALSE(c.findKey({ 2, 1 })) << "a row outside the cursor's conditions is not found by its key";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 3) << "and the cursor stays where it was";

    // Because a failed find() loses the position, a caller who wants to stay on the row takes a
    // bookmark first and sets it again afterwards.
    const TableCursor::Bookmark mark = c.bookmark();
    EXPECT_FALSE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("gibt es nicht"), false));
    c.setBookmark(mark);
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 3) << "back where the search started";

    // There is no client company 3. Without rows the cursor is before the first and after the last
    // at once, and each move fails.
    TableCursor none(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 3 } });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.moveLast());
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_FALSE(none.hasNext());

    // Table and column names become part of the SQL text, where no placeholder can stand for them,
    // so anything that is not a plain known name has to be refused.
    EXPECT_THROW(TableCursor(db(), QStringLiteral("Probe; DROP TABLE Probe")), DbError);
    EXPECT_THROW(TableCursor(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant = 1 OR 1"), 1 } }), DbError);
    EXPECT_THROW(TableCursor(db(), QStringLiteral("Probe"), {}, { QStringLiteral("Bezeichnung") }), DbError)
        << "the order is the key's";
    EXPECT_THROW(c.value(QStringLiteral("Menge; --")), DbError);
}

// The navigation buttons ask for rows before and after the row shown: a move answers that
// itself, so showing a row costs one statement.
TEST_F(ProbeTable, AMoveTellsWhetherRowsComeBeforeAndAfterWithoutAskingAgain)
{
    // Opened before the first row, so that the first step is a real move and is counted like the
    // others.
    TableCursor c(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } }, {}, TableCursor::Open::BeforeFirst);
    int statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    struct Step {
        const char* move;
        // Pointers to the move methods let one loop run the whole path and make the same checks
        // after each step.
        bool (TableCursor::*step)();
        int id;
        bool before;
        bool after;
    };
    const Step steps[] = {
        { "first", &TableCursor::moveFirst, 1, false, true },
        { "next", &TableCursor::moveNext, 2, true, true },
        { "next", &TableCursor::moveNext, 3, true, true },
        { "next", &TableCursor::moveNext, 4, true, false },
        { "previous", &TableCursor::movePrevious, 3, true, true },
        { "last", &TableCursor::moveLast, 4, true, false },
        { "previous", &TableCursor::movePrevious, 3, true, true },
        { "previous", &TableCursor::movePrevious, 2, true, true },
        { "previous", &TableCursor::movePrevious, 1, false, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.move) + " to " + std::to_string(step.id));
        // Set back for each step. The values and both neighbour checks that follow must add
        // nothing to the one statement of the move.
        statements = 0;
        ASSERT_TRUE((c.*step.step)());
        EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), step.id);
        EXPECT_EQ(c.hasPrevious(), step.before);
        EXPECT_EQ(c.hasNext(), step.after);
        EXPECT_EQ(statements, 1) << "the move alone";
    }

    // A row found by value or by key was reached by no move: the database is asked.
    ASSERT_TRUE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 3"), false));
    // No count is checked from here on, as these answers may cost further statements; only their
    // truth matters.
    EXPECT_TRUE(c.hasPrevious());
    EXPECT_TRUE(c.hasNext());
    ASSERT_TRUE(c.findKey({ 1, 4 }));
    EXPECT_TRUE(c.hasPrevious());
    EXPECT_FALSE(c.hasNext());
    ASSERT_TRUE(c.findKey({ 1, 1 }));
    EXPECT_FALSE(c.hasPrevious());
    EXPECT_TRUE(c.hasNext());

    // Conditions that fix the whole key: one row at most, nothing before or after it.
    statements = 0;
    // Opening the cursor is the one statement counted below. With both key columns fixed, the
    // neighbour checks can answer no without asking.
    TableCursor one(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), 2 } });
    EXPECT_FALSE(one.hasPrevious());
    EXPECT_FALSE(one.hasNext());
    EXPECT_EQ(statements, 1);
    // The observer refers to a local counter, while the database belongs to the fixture and
    // outlives this function, so it has to be removed before the counter goes.
    db().setStatementObserver({});
}

// A main row's satellites, each fixed to one row by its key, are read with one statement; a
// table without the row stands on none, as a cursor reopened alone would.
TEST_F(ProbeTable, CursorsFixedToOneRowEachAreReopenedWithOneStatement)
{
    const auto key = [](int mandant, int id) {
        return Conditions { { QStringLiteral("Mandant"), mandant }, { QStringLiteral("ProbeID"), id } };
    };
    TableCursor a(db(), QStringLiteral("Probe"), key(1, 1));
    TableCursor b(db(), QStringLiteral("Probe"), key(1, 2));
    QString sql;
    int statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    // The pairs cover a row found by the first cursor only, by the second only, and by both.
    // Client company 9 does not exist.
    for (const auto& [first, second] :
        { std::pair { key(1, 3), key(9, 9) }, std::pair { key(9, 9), key(2, 1) }, std::pair { key(1, 4), key(1, 2) } }) {
        statements = 0;
        ASSERT_TRUE(TableCursor::reopenTogether(db(), { &a, &b }, { first, second }, sql));
        EXPECT_EQ(statements, 1);
        // Opened after the statement count was checked, because each of these cursors costs a
        // statement of its own. They show what the cursors read together must look like.
        TableCursor aloneA(db(), QStringLiteral("Probe"), first);
        TableCursor aloneB(db(), QStringLiteral("Probe"), second);
        for (const auto& [together, alone] : { std::pair { &a, &aloneA }, std::pair { &b, &aloneB } }) {
            ASSERT_EQ(together->hasCurrent(), alone->hasCurrent());
            EXPECT_EQ(together->state(), alone->state());
            EXPECT_FALSE(together->hasNext());
            // With no row on either side there are no values to compare, and asking for one would
            // throw.
            if (!alone->hasCurrent())
                continue;
            for (const QString& column : alone->columns())
                EXPECT_TRUE(values::same(together->value(column), alone->value(column))) << column.toStdString();
        }
    }
    db().setStatementObserver({});
    EXPECT_EQ(a.value(QStringLiteral("Bezeichnung")).toString(), QString()) << "row 4 has an empty text";
    EXPECT_EQ(b.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Zeile 2"));

    // A row read so is written back as any other.
    b.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("geändert"));
    {
        UnitOfWork unit(db());
        // The row reached the cursor through the shared statement. It must carry everything a save
        // needs, above all the values as read for the conflict check.
        b.update(unit);
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bezeichnung FROM Probe WHERE Mandant = ? AND ProbeID = ?"), { 1, 2 }).toString(),
        QStringLiteral("geändert"));

    // Conditions that leave part of the key open, or hold a key column to Null, are refused.
    TableCursor byClient(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } });
    // The second cursor fixes only Mandant and may stand for several rows. The answer is false
    // rather than an exception, so a caller can reopen the cursors one by one instead.
    EXPECT_FALSE(TableCursor::reopenTogether(db(), { &a, &byClient }, { key(1, 1), { { QStringLiteral("Mandant"), 1 } } }, sql));
    EXPECT_FALSE(TableCursor::reopenTogether(
        db(), { &a, &b }, { key(1, 1), { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), QVariant() } } }, sql));
}

TEST_F(ProbeTable, EveryMoveReadsTheCompanionsOfTheRowItStandsOnWithItsOwnStatement)
{
    db().execDirect(QStringLiteral("CREATE TABLE ProbeNotiz (Mandant INTEGER NOT NULL, ProbeID INTEGER NOT NULL, "
                                   "Notiz VARCHAR(20), PRIMARY KEY (Mandant, ProbeID))"));
    db().forgetSchema();
    {
        UnitOfWork unit(db());
        // Only the rows 1 and 3 have a note, so a walk over the rows 1 to 4 meets both a companion
        // row and its absence.
        unit.exec(QStringLiteral("INSERT INTO ProbeNotiz (Mandant, ProbeID, Notiz) VALUES (1, 1, 'eins'), (1, 3, 'drei'), "
                                 "(2, 1, 'anderer')"));
        unit.commit();
    }
    const Conditions noteOf1 { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), 1 } };
    TableCursor notes(db(), QStringLiteral("ProbeNotiz"), noteOf1);
    TableCursor rows(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } });
    const QList<std::pair<QString, QString>> on { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("ProbeID"), QStringLiteral("ProbeID") } };
    // Each companion names its table, the columns to read and the pairs of columns that tie it to
    // the main row, which here have the same names on both sides.
    rows.setCompanions({ { notes.table(), notes.columns(), on } });

    int statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    // Forwards and backwards (the backward moves read in descending order, two rows each).
    const std::vector<std::tuple<const char*, std::function<bool()>, int, QString>> moves {
        { "first", [&] { return rows.moveFirst(); }, 1, QStringLiteral("eins") },
        { "next", [&] { return rows.moveNext(); }, 2, QString() },
        { "next", [&] { return rows.moveNext(); }, 3, QStringLiteral("drei") },
        { "last", [&] { return rows.moveLast(); }, 4, QString() },
        { "previous", [&] { return rows.movePrevious(); }, 3, QStringLiteral("drei") },
        { "previous", [&] { return rows.movePrevious(); }, 2, QString() },
        { "find", [&] { return rows.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 1"), false); }, 1,
            QStringLiteral("eins") },
    };
    for (const auto& [what, move, id, note] : moves) {
        statements = 0;
        ASSERT_TRUE(move()) << what;
        // One statement brings the row and its companion. A second one would mean that the note is
        // fetched separately.
        EXPECT_EQ(statements, 1) << what;
        ASSERT_EQ(rows.value(QStringLiteral("ProbeID")).toInt(), id) << what;
        std::vector<QVector<QVariant>> read;
        ASSERT_TRUE(rows.takeCompanionRows(read)) << what;
        ASSERT_EQ(read.size(), size_t(1));
        // Hands the row to the notes cursor together with the key it belongs to. Where there is no
        // note the cursor ends up without a current row, just as if it had searched and found
        // nothing.
        notes.adopt({ { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), id } }, read[0]);
        EXPECT_EQ(notes.hasCurrent(), !note.isEmpty()) << what << " " << id;
        if (notes.hasCurrent()) {
            EXPECT_EQ(notes.value(QStringLiteral("Notiz")).toString(), note) << what;
        }
        // The rows can be taken once for each move; otherwise an old companion might be shown
        // beside a row read later.
        EXPECT_FALSE(rows.takeCompanionRows(read)) << "handed out once";
    }
    db().setStatementObserver({});

    // A row read another way hands out nothing; a companion row taken over is written as any other.
    ASSERT_TRUE(rows.findKey({ 1, 3 }));
    std::vector<QVector<QVariant>> read;
    EXPECT_FALSE(rows.takeCompanionRows(read));
    // The notes cursor still stands on the note of row 1, adopted after the last search, although
    // the main cursor is now on row 3. This is why the check below looks at ProbeID 1.
    notes.setValue(QStringLiteral("Notiz"), QStringLiteral("neu"));
    {
        UnitOfWork unit(db());
        notes.update(unit);
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notiz FROM ProbeNotiz WHERE Mandant = 1 AND ProbeID = 1")).toString(),
        QStringLiteral("neu"));

    // A companion whose statement fails is dropped outside a unit of work: the moves go on without it.
    rows.setCompanions({ { QStringLiteral("KeineSolcheTabelle"), notes.columns(), on } });
    // The move succeeds although the companion's table does not exist. The cursor gives the
    // companion up and remembers the failure, so that a caller can read such rows in another way.
    ASSERT_TRUE(rows.moveFirst());
    EXPECT_FALSE(rows.hasCompanions());
    EXPECT_TRUE(rows.companionsFailed());
    EXPECT_FALSE(rows.takeCompanionRows(read));
    ASSERT_TRUE(rows.moveNext());
    EXPECT_EQ(rows.value(QStringLiteral("ProbeID")).toInt(), 2);
    // The columns asked for leave out Mandant and ProbeID, on which the companion is tied to its
    // row. This is a mistake in the calling code and is reported as such, not as a database error.
    EXPECT_THROW(rows.setCompanions({ { notes.table(), { QStringLiteral("Notiz") }, on } }), std::invalid_argument);
}

TEST_F(ProbeTable, CursorAddsChangesAndDeletes)
{
    TableCursor c(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } });
    {
        UnitOfWork unit(db());
        // Starts an empty row in memory. Nothing reaches the table before update(), so the key
        // columns have to be set by then.
        c.addNew();
        c.setValue(QStringLiteral("Mandant"), 1);
        c.setValue(QStringLiteral("ProbeID"), 9);
        c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("neu"));
        c.update(unit);
        unit.commit();
    }
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 9);
    // SperreJN was not set and gets its 0 from the table's default. The cursor knows this only
    // because it reads the row again after inserting it.
    EXPECT_EQ(c.value(QStringLiteral("SperreJN")).toInt(), 0) << "defaults are read back after the insert";
    // Key 9 sorts behind 4 with nothing between, so one step back has to land on 4.
    EXPECT_TRUE(c.movePrevious());
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 4) << "the new row stands where its key puts it";
    ASSERT_TRUE(c.moveNext());
    {
        UnitOfWork unit(db());
        c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("geändert"));
        c.update(unit);
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bezeichnung FROM Probe WHERE Mandant = 1 AND ProbeID = 9")).toString(),
        QStringLiteral("geändert"));
    EXPECT_EQ(c.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("geändert"));

    ASSERT_TRUE(c.findKey({ 1, 2 }));
    {
        UnitOfWork unit(db());
        c.remove(unit);
        unit.commit();
    }
    // Rows 1, 3, 4 and 9 are left, and 3 is the next key after the deleted 2.
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 3) << "after a delete the cursor stands on the following row";
    EXPECT_TRUE(db().query(QStringLiteral("SELECT 1 FROM Probe WHERE Mandant = 1 AND ProbeID = 2")).isEmpty());
    ASSERT_TRUE(c.moveLast());
    {
        UnitOfWork unit(db());
        c.remove(unit);
        unit.commit();
    }
    // Row 9 was the last, so nothing follows it and the cursor falls back to the row before.
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 4) << "the last row deleted: the new last one";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe WHERE Mandant = 2")).toInt(), 1)
        << "the other client company keeps its row";

    TableCursor single(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 2 } });
    ASSERT_TRUE(single.moveFirst());
    {
        UnitOfWork unit(db());
        single.remove(unit);
        unit.commit();
    }
    EXPECT_FALSE(single.hasCurrent());
    EXPECT_TRUE(single.bof() && single.eof()) << "the only row deleted: no row left";
}

// Rows that another workstation deletes or adds while a window has its cursor open.
TEST_F(ProbeTable, CursorSkipsRowsDeletedAndMeetsRowsAddedByAnotherConnection)
{
    TableCursor c(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } });
    ASSERT_TRUE(c.moveFirst());
    // A second connection to the same data plays the other workstation. Its changes are committed
    // at once, so the cursor's next statement can see them.
    auto other = database.openSecond();
    const auto write = [&](const QString& sql, const QVariantList& params) {
        UnitOfWork unit(*other);
        unit.exec(sql, params);
        unit.commit();
    };
    const auto id = [&] { return c.value(QStringLiteral("ProbeID")).toInt(); };

    write(QStringLiteral("DELETE FROM Probe WHERE Mandant = ? AND ProbeID = ?"), { 1, 2 });
    // The step goes from key 1 to the next larger key that exists now, which is 3. A list of keys
    // made at opening would still lead to the missing row 2.
    ASSERT_TRUE(c.moveNext()) << "the deleted row is passed over without an error";
    EXPECT_EQ(id(), 3);
    write(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (?, ?, ?)"),
        { 1, 2, QStringLiteral("wieder da") });
    write(
        QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (?, ?, ?)"), { 1, 10, QStringLiteral("dazu") });
    // From 3 backwards the next smaller key is 2 again, and its text is that of the new row, not
    // of the one deleted.
    ASSERT_TRUE(c.movePrevious());
    EXPECT_EQ(id(), 2) << "a row added before the current one";
    EXPECT_EQ(c.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("wieder da"));
    ASSERT_TRUE(c.moveLast());
    EXPECT_EQ(id(), 10) << "a row added at the end";

    // The current row itself deleted: moving on, reading again and searching go on from its key.
    write(QStringLiteral("DELETE FROM Probe WHERE Mandant = ? AND ProbeID IN (?, ?)"), { 1, 10, 4 });
    // The cursor stands on the deleted row 10. Deleting it elsewhere takes nothing from what was
    // already read.
    EXPECT_TRUE(c.hasCurrent()) << "the row shown keeps the values it was read with";
    EXPECT_FALSE(c.hasNext());
    // The key 10 still serves as the starting point although its row is gone; 4 was deleted too,
    // so the next smaller key is 3.
    ASSERT_TRUE(c.movePrevious());
    EXPECT_EQ(id(), 3);
    write(QStringLiteral("DELETE FROM Probe WHERE Mandant = ? AND ProbeID = ?"), { 1, 3 });
    // Row 3 is gone and nothing follows it, so reading again settles on the last row left, which
    // is 2.
    c.requery();
    ASSERT_TRUE(c.hasCurrent());
    EXPECT_EQ(id(), 2) << "read again when gone: the row that followed, else the last";
    EXPECT_FALSE(c.findKey({ 1, 3 }));
    EXPECT_FALSE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 3"), false));
}

// A cursor without conditions orders by the whole key, here (Mandant, ProbeID).
TEST_F(ProbeTable, CursorOverAKeyOfTwoColumnsCrossesFromOneClientToTheNext)
{
    TableCursor c(db(), QStringLiteral("Probe"));
    ASSERT_TRUE(c.moveLast());
    // Client company 2 has only ProbeID 1, yet it comes last, since Mandant is compared before
    // ProbeID.
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 2, 1 }));
    // Stepping back has to compare both columns together. Looking for a smaller ProbeID alone
    // would find nothing below 1 and miss (1, 4).
    ASSERT_TRUE(c.movePrevious());
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 1, 4 }));
    ASSERT_TRUE(c.moveNext());
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 2, 1 }));
    EXPECT_TRUE(c.find(QStringLiteral("ProbeID"), 1, false));
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 1, 1 }));
    ASSERT_TRUE(c.moveNext());
    // The search starts at (1, 2), so the match at (1, 1) lies behind it and the next ProbeID 1
    // belongs to client company 2.
    EXPECT_TRUE(c.find(QStringLiteral("ProbeID"), 1));
    EXPECT_EQ(ints(c.currentKey()), (QList<int> { 2, 1 })) << "forward over the client boundary";
}

TEST_F(ProbeTable, AReopenedCursorReadsAsANewOneWithItsConditions)
{
    TableCursor c(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), 2 } });
    ASSERT_TRUE(c.hasCurrent());
    // Left unsaved on purpose, to see what reopening does with a pending change.
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("nicht gespeichert"));

    // Other values of the same conditions: the other row, the pending change dropped.
    c.reopen({ { QStringLiteral("Mandant"), 2 }, { QStringLiteral("ProbeID"), 1 } });
    ASSERT_TRUE(c.hasCurrent());
    EXPECT_FALSE(c.isDirty());
    EXPECT_EQ(c.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("anderer Mandant"));
    EXPECT_FALSE(c.hasNext()) << "the row key is fixed by both conditions";

    // A key that has no row, then Null (no row shown above it): no row, and nothing to move to.
    c.reopen({ { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), 9 } });
    // A reopened cursor does not keep its old row when the new key has none; otherwise values of a
    // row no longer meant would stay visible.
    EXPECT_FALSE(c.hasCurrent());
    EXPECT_TRUE(c.eof());
    // Null equals nothing in SQL, not even Null, so a key column held to Null can match no row.
    c.reopen({ { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), QVariant() } });
    EXPECT_FALSE(c.hasCurrent());
    EXPECT_TRUE(c.isEmpty());

    // A condition on the client alone: the rows of that client in key order, as a new cursor
    // over them reads them, every move with its own values.
    TableCursor byClient(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 2 } });
    // Client company 2 has a single row. The answer must not survive the reopening below, which
    // puts the cursor on four rows.
    EXPECT_FALSE(byClient.hasNext());
    byClient.reopen({ { QStringLiteral("Mandant"), 1 } });
    QList<int> ids;
    // The usual way to visit all rows: the first is there after opening, and moveNext() returns
    // false behind the last.
    for (bool on = byClient.hasCurrent(); on; on = byClient.moveNext())
        ids.append(byClient.value(QStringLiteral("ProbeID")).toInt());
    EXPECT_EQ(ids, (QList<int> { 1, 2, 3, 4 }));
    byClient.reopen({ { QStringLiteral("Mandant"), 1 } }, TableCursor::Open::AtLast);
    // Opened at the last row, the cursor can be walked backwards from there without a move to the
    // end first.
    EXPECT_EQ(byClient.value(QStringLiteral("ProbeID")).toInt(), 4);
    EXPECT_TRUE(byClient.hasPrevious());
    EXPECT_TRUE(byClient.movePrevious());
    EXPECT_EQ(byClient.value(QStringLiteral("ProbeID")).toInt(), 3);
    // Column names in the conditions are checked on reopening just as they are when a cursor is
    // made.
    EXPECT_THROW(byClient.reopen({ { QStringLiteral("Mandant; --"), 1 } }), DbError);
}

TEST_F(ProbeTable, OptimisticConflictFailsTheSaveAndOverwritesNothing)
{
    TableCursor c(db(), QStringLiteral("Probe"), { { QStringLiteral("Mandant"), 1 } });
    ASSERT_TRUE(c.findKey({ 1, 1 }));

    auto other = database.openSecond(); // a second workstation changes the row meanwhile
    {
        // The cursor has already read the row, so from here on its values are out of date: Menge
        // was 1.5 and is now 7.25.
        UnitOfWork unit(*other);
        unit.exec(QStringLiteral("UPDATE Probe SET Menge = ? WHERE Mandant = 1 AND ProbeID = 1"), { 7.25 });
        unit.commit();
    }
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("meine Änderung"));
    try {
        // The unit lives inside the try block, so when update() throws it ends without a commit
        // before the handler runs, and the connection is free again.
        UnitOfWork unit(db());
        c.update(unit);
        unit.commit();
        ADD_FAILURE() << "the save went through";
    } catch (const DbError& e) {
        // The two users changed different columns, and it is still a conflict: the check compares
        // the columns that were read, not only those to be written.
        EXPECT_EQ(e.category(), ErrorCategory::Conflict);
        EXPECT_TRUE(e.description().contains(QStringLiteral("changed by another user")));
    }
    const RowSet now = db().query(QStringLiteral("SELECT Bezeichnung, Menge FROM Probe WHERE Mandant = 1 AND ProbeID = 1"));
    EXPECT_EQ(now.first().text(QStringLiteral("Bezeichnung")), QStringLiteral("Zeile 1"));
    // The other user's quantity stands and the text is the old one, so nothing of the failed save
    // arrived.
    EXPECT_EQ(now.first().decimal(QStringLiteral("Menge")), Decimal::fromDouble(7.25));

    // After reading again the same change goes through.
    c.requery();
    ASSERT_TRUE(c.findKey({ 1, 1 }));
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("meine Änderung"));
    UnitOfWork unit(db());
    c.update(unit);
    unit.commit();
    // The save sets the text and leaves the other user's quantity alone, which the cursor has read
    // meanwhile.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Menge")).toDouble(), 7.25);

    // A row deleted by the other workstation is a conflict too.
    {
        UnitOfWork del(*other);
        del.exec(QStringLiteral("DELETE FROM Probe WHERE Mandant = 1 AND ProbeID = 1"));
        del.commit();
    }
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("noch einmal"));
    UnitOfWork again(db());
    EXPECT_THROW(c.update(again), DbError);
}

// The single-row statements a save is built from, without a cursor.
TEST_F(ProbeTable, SingleRowStatementsReadInsertChangeWithTheCheckAndDelete)
{
    // Reads the row afresh on each call, so the checks below see what is in the database at that
    // moment and not a copy held earlier.
    const auto read = [&](int id) { return TableRow::read(db(), QStringLiteral("PROBE"), { 1, id }); };
    ASSERT_TRUE(read(1).has_value());
    EXPECT_EQ(read(1)->value(QStringLiteral("bezeichnung")).toString(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(read(1)->columns(), db().columns(QStringLiteral("Probe"))) << "every column, in the table's order";
    EXPECT_FALSE(read(99).has_value());
    EXPECT_THROW(read(1)->value(QStringLiteral("Fehlt")), DbError);
    // One value for a key of two columns could match several rows, so it is refused instead of
    // taking one of them.
    EXPECT_THROW(TableRow::read(db(), QStringLiteral("Probe"), { 1 }), DbError) << "the whole key is needed";

    {
        UnitOfWork unit(db());
        TableRow::insert(unit, QStringLiteral("Probe"),
            { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ProbeID"), 20 },
                { QStringLiteral("Bezeichnung"), QStringLiteral("neu") } });
        // Read through the unit that inserted it, the row is visible before the commit, with the
        // defaults filled in by the engine.
        const std::optional<TableRow> locked = TableRow::read(unit, QStringLiteral("Probe"), { 1, 20 }, true);
        ASSERT_TRUE(locked.has_value());
        EXPECT_EQ(locked->value(QStringLiteral("SperreJN")).toInt(), 0);
        unit.commit();
    }

    // The check compares the columns the caller read: here key and name only.
    TableRow asRead({ QStringLiteral("Mandant"), QStringLiteral("ProbeID"), QStringLiteral("Bezeichnung") },
        { 1, 20, QStringLiteral("neu") });
    auto other = database.openSecond();
    {
        UnitOfWork unit(*other);
        TableRow::update(unit, QStringLiteral("Probe"), *TableRow::read(unit, QStringLiteral("Probe"), { 1, 20 }),
            { { QStringLiteral("Menge"), 2.5 } });
        unit.commit();
    }
    {
        UnitOfWork unit(db());
        // Succeeds although the other connection has just written Menge: key and text are still as
        // stated in asRead.
        TableRow::update(
            unit, QStringLiteral("Probe"), asRead, { { QStringLiteral("Bezeichnung"), QStringLiteral("geändert") } });
        unit.commit();
    }
    EXPECT_EQ(read(20)->value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("geändert"))
        << "a change to a column not read is no conflict";
    EXPECT_DOUBLE_EQ(read(20)->value(QStringLiteral("Menge")).toDouble(), 2.5);

    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    // The cases run in this order on the same row: the first changes it, and the second deletes it
    // for good.
    const Case cases[] = {
        { "changed",
            [&] {
                UnitOfWork unit(*other);
                unit.exec(QStringLiteral("UPDATE Probe SET Bezeichnung = 'fremd' WHERE Mandant = 1 AND ProbeID = 20"));
                unit.commit();
            } },
        { "deleted",
            [&] {
                UnitOfWork unit(*other);
                // The return value tells whether there was a row to delete: true the first time,
                // false when it is already gone.
                EXPECT_TRUE(TableRow::remove(unit, QStringLiteral("Probe"), { 1, 20 }));
                EXPECT_FALSE(TableRow::remove(unit, QStringLiteral("Probe"), { 1, 20 }));
                unit.commit();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be read before the other connection acts, as it is the state that the save will
        // be checked against.
        const TableRow before = *read(20);
        c.meanwhile();
        // Opened only after the other connection has committed, and ended without a commit after
        // each case, so the two writers do not meet.
        UnitOfWork unit(db());
        try {
            TableRow::update(unit, QStringLiteral("Probe"), before, { { QStringLiteral("Menge"), 9.0 } });
            ADD_FAILURE() << "no conflict";
        } catch (const DbError& e) {
            EXPECT_EQ(e.category(), ErrorCategory::Conflict);
        }
    }
    EXPECT_FALSE(read(20).has_value());
    // Neither refused save left a quantity of 9, not even in another row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe WHERE Menge = 9")).toInt(), 0) << "nothing written";
    UnitOfWork unit(db());
    EXPECT_THROW(
        TableRow::insert(unit, QStringLiteral("Probe"), { { QStringLiteral("Mandant; DROP TABLE Probe"), 1 } }), DbError);
}

TEST_F(ProbeTable, UnitOfWorkThatThrowsLeavesNoRowBehind)
{
    auto countRows = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(); };
    const int before = countRows();
    try {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 50)"));
        {
            // The inner commit does not make anything permanent: both rows disappear when the
            // outer unit ends without its own commit.
            UnitOfWork inner(db()); // joins the outer unit
            unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 51)"));
            inner.commit();
        }
        throw std::runtime_error("the step fails after its first rows");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(countRows(), before);

    // An inner unit that ends without commit dooms the outer one.
    UnitOfWork outer(db());
    outer.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 52)"));
    {
        // Ends at once without a commit and so counts as failed, although it wrote nothing. The
        // outer unit must not save half of a step.
        UnitOfWork inner(db());
    }
    // The failure is reported by commit(), so a caller who ignores the inner unit's end still
    // learns that nothing was saved.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(countRows(), before);

    // And a committed unit keeps its rows; the connection is free for the next one.
    UnitOfWork ok(db());
    ok.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 53)"));
    ok.commit();
    EXPECT_EQ(countRows(), before + 1);
}

TEST_F(ProbeTable, IntegrityRefusalsArriveAsTheIntegrityCategory)
{
    // The foreign key covers both columns, so a child has to refer to a row of its own client
    // company.
    db().execDirect(
        QStringLiteral("CREATE TABLE ProbeKind (Mandant INTEGER NOT NULL, KindID INTEGER NOT NULL, ProbeID INTEGER NOT NULL, "
                       "PRIMARY KEY (Mandant, KindID), FOREIGN KEY (Mandant, ProbeID) REFERENCES Probe (Mandant, ProbeID))"));
    db().forgetSchema();
    {
        UnitOfWork unit(db());
        // This child makes the later attempt to delete row (1, 1) fail; without it the delete
        // would go through.
        unit.exec(QStringLiteral("INSERT INTO ProbeKind VALUES (1, 1, 1)"));
        unit.commit();
    }
    // One statement for each kind of rule: unique key, existing parent, parent still in use, and a
    // required column.
    const QString statements[] = {
        QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 1)"), // duplicate key
        QStringLiteral("INSERT INTO ProbeKind (Mandant, KindID, ProbeID) VALUES (1, 2, 99)"), // unknown parent
        QStringLiteral("DELETE FROM Probe WHERE Mandant = 1 AND ProbeID = 1"), // referenced row
        QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, SperreJN) VALUES (1, 77, NULL)"), // not null
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        try {
            // A unit for each statement, since PostgreSQL refuses further statements in a
            // transaction after one has failed.
            UnitOfWork unit(db());
            unit.exec(sql);
            unit.commit();
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.category(), ErrorCategory::Integrity)
                << e.description().toStdString() << " [" << e.nativeCode().toStdString() << "]";
            // The number is kept as a signed 32-bit value: 0x80040E2F is -2147217873. All four
            // refusals share it, so only the message and the native code tell them apart.
            EXPECT_EQ(e.oldNumber(), qint32(0x80040E2F));
        }
    }
}
