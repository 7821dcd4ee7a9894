/*
 * Checks what happens to a value between a procedure call and the engine: it is converted to the
 * declared kind, replaced by a default, or refused before the body runs. The fixture registers
 * small procedures that insert their one value and select it back, and call() folds each run into
 * either the stored text or the refusal's message, so that tables of cases can be compared with
 * one expected text. The last two tests call the program's own procedures for number ranges and
 * the log book on a database with its default content. Nothing here branches on the engine except
 * the final look at SQLite's storage class.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

namespace {

// A procedure per declared type that stores its one value in a column of that kind and reads it
// back, so each case shows what reaches the engine.
class ParameterTable : public ::testing::Test {
protected:
    // Runs before each test on a database of its own. The table comes first, then the procedures,
    // because some declarations name a column of it to take that column's limits.
    void SetUp() override
    {
        {
            // The inner braces end this unit before the procedures are registered, so the table is
            // committed by then and each procedure body opens a unit of its own.
            UnitOfWork unit(db());
            db().execDirect(QStringLiteral("CREATE TABLE Probe (ID INTEGER NOT NULL, Ganz BIGINT, Zahl DOUBLE PRECISION, "
                                           "Kurz VARCHAR(10), Lang TEXT, Datum TIMESTAMP, Schalter SMALLINT)"));
            unit.commit();
        }
        // The table was created by direct SQL on an open connection. Anything read about the
        // schema earlier would not list it, and the length and range checks below depend on its
        // columns.
        db().forgetSchema();
        // Int and Short are written to a BIGINT column on purpose. The column would take
        // 2147483648 or 40000 without complaint, so a refusal of these can come only from the
        // declared type.
        registerProbe(QStringLiteral("zrp_Int"), { QStringLiteral("@Wert"), QMetaType::Int }, QStringLiteral("Ganz"));
        registerProbe(QStringLiteral("zrp_Short"), { QStringLiteral("@Wert"), QMetaType::Short }, QStringLiteral("Ganz"));
        registerProbe(QStringLiteral("zrp_LongLong"), { QStringLiteral("@Wert"), QMetaType::LongLong }, QStringLiteral("Ganz"));
        registerProbe(QStringLiteral("zrp_Double"), { QStringLiteral("@Wert"), QMetaType::Double }, QStringLiteral("Zahl"));
        // The third slot of a declaration is the default and is left empty here, which means there
        // is none. The fourth names the column whose limits apply: Probe.Kurz holds ten
        // characters, so a text of eleven is refused.
        registerProbe(QStringLiteral("zrp_Text"),
            { QStringLiteral("@Wert"), QMetaType::QString, {}, QStringLiteral("Probe.Kurz") }, QStringLiteral("Kurz"));
        registerProbe(QStringLiteral("zrp_Date"), { QStringLiteral("@Wert"), QMetaType::QDateTime }, QStringLiteral("Datum"));
        // The flag goes into a SMALLINT column, so true is read back as "1" and false as "0",
        // whichever engine runs.
        registerProbe(QStringLiteral("zrp_Bool"), { QStringLiteral("@Wert"), QMetaType::Bool }, QStringLiteral("Schalter"));
        // Declared wider than the SMALLINT column they name: held to the column's range.
        registerProbe(QStringLiteral("zrp_IntInSmallint"),
            { QStringLiteral("@Wert"), QMetaType::Int, {}, QStringLiteral("Probe.Schalter") }, QStringLiteral("Schalter"));
        // A text parameter bound to a number column has to be a number in range: " 12 " is stored
        // as 12, while "999999" is refused although it is a perfectly good text.
        registerProbe(QStringLiteral("zrp_TextInSmallint"),
            { QStringLiteral("@Wert"), QMetaType::QString, {}, QStringLiteral("Probe.Schalter") }, QStringLiteral("Schalter"));
    }

    Database& db() { return database.db(); }

    // Adds a procedure that stores @Wert in the given column and returns what was stored as a
    // single row. The column name is joined into the SQL, since a placeholder can stand only for a
    // value, so callers must pass a plain column name of Probe.
    void registerProbe(const QString& name, const ParamDecl& decl, const QString& column)
    {
        // The column is captured by copy because the body runs long after this method has returned
        // and its reference parameter is gone.
        database.procedures().add(QStringLiteral("test"), name, { decl }, [column](Database& d, const Params& p) {
            UnitOfWork unit(d);
            // The next ID is the row count plus one: 1 in the empty table, 2 after the first
            // stored value. This gives distinct IDs only as long as no test in the fixture deletes
            // from Probe.
            const qint64 id = unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toLongLong() + 1;
            unit.exec(QStringLiteral("INSERT INTO Probe (ID, ") + column + QStringLiteral(") VALUES (?, ?)"),
                { id, p.value(QStringLiteral("Wert")) });
            // The alias gives every probe the same result column, so that call() can read the
            // value without knowing which column was filled.
            const RowSet rs
                = unit.query(QStringLiteral("SELECT ") + column + QStringLiteral(" AS Wert FROM Probe WHERE ID = ?"), { id });
            unit.commit();
            return rs;
        });
    }

    // What the engine stored, as one text ("Null" for Null), or the refusal's message.
    struct Outcome {
        // Holds a value exactly when the procedure ran; after a refusal it is empty and the
        // message is in the other field.
        std::optional<QString> stored;
        QString refusal;
    };
    // Runs a probe and reports how it ended. Only ParameterError is turned into an outcome: an
    // error of another type, such as one raised by the engine itself, leaves this method and fails
    // the test, so "refused" means refused by the parameter check.
    Outcome call(const QString& procedure, const QVariant& value)
    {
        try {
            const RowSet rs = db().call(procedure, { { QStringLiteral("@Wert"), value } });
            const Row r = rs.first();
            // Null is tested before the typed reads, so that it cannot pass for an empty text or a
            // zero.
            if (r.isNull(QStringLiteral("Wert")))
                return { QStringLiteral("Null"), {} };
            // Dates are written out in one fixed format, which makes the expected texts
            // independent of how an engine renders a timestamp. A date given without a time shows
            // midnight, as in "2024-02-29 00:00:00".
            if (procedure == QLatin1String("zrp_Date"))
                return { r.date(QStringLiteral("Wert")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), {} };
            // Read as a decimal, a floating-point column gives a plain number text: "1e3" comes
            // back as "1000".
            if (procedure == QLatin1String("zrp_Double"))
                return { r.decimal(QStringLiteral("Wert")).toString(), {} };
            return { r.text(QStringLiteral("Wert")), {} };
        } catch (const ParameterError& e) {
            return { std::nullopt, e.description() };
        }
    }

    TestDatabase database { TestDatabase::Content::Empty };
};

} // namespace

// Every case runs on both engines and expects the same: the value as the engine stored it, or a
// refusal that names the parameter. SQLite would otherwise store "abc" as 0 or as text and cut
// 4294967297 to 1, where PostgreSQL fails.
TEST_F(ParameterTable, ValuesAreConvertedToTheDeclaredKindOrRefused)
{
    // An empty expected text is the mark for a refusal, so this table cannot hold a case that
    // expects an empty text to be stored.
    const QString refused; // marks a refusal below
    const QString emoji = QString::fromUtf8("😀").repeated(10);
    struct Case {
        const char* procedure;
        QVariant given;
        QString expected; // empty: refused
    } cases[] = {
        { "zrp_Int", QStringLiteral("42"), QStringLiteral("42") },
        { "zrp_Int", QStringLiteral(" -7 "), QStringLiteral("-7") },
        { "zrp_Int", QStringLiteral("-2147483648"), QStringLiteral("-2147483648") },
        { "zrp_Int", QStringLiteral("2147483648"), refused },
        { "zrp_Int", QStringLiteral("4294967297"), refused },
        { "zrp_Int", QStringLiteral("abc"), refused },
        { "zrp_Int", QStringLiteral("nan"), refused },
        { "zrp_Int", QStringLiteral("1e3"), refused },
        { "zrp_Int", QStringLiteral("1.5"), refused },
        { "zrp_Int", QStringLiteral("0x10"), refused },
        { "zrp_Int", QString(), refused },
        { "zrp_Int", QVariant(3.0), QStringLiteral("3") },
        { "zrp_Int", QVariant(3.5), refused },
        { "zrp_Int", QVariant(qint64(1) << 40), refused },
        { "zrp_Int", QVariant(true), QStringLiteral("1") },
        { "zrp_Int", QVariant(), QStringLiteral("Null") },
        { "zrp_Short", QStringLiteral("32767"), QStringLiteral("32767") },
        { "zrp_Short", QStringLiteral("40000"), refused },
        { "zrp_LongLong", QStringLiteral("9223372036854775807"), QStringLiteral("9223372036854775807") },
        { "zrp_LongLong", QStringLiteral("9223372036854775808"), refused },
        { "zrp_LongLong", QVariant(9.3e18), refused },
        { "zrp_Double", QStringLiteral("1.5"), QStringLiteral("1.5") },
        { "zrp_Double", QStringLiteral("-0.25"), QStringLiteral("-0.25") },
        { "zrp_Double", QStringLiteral("1e3"), QStringLiteral("1000") },
        { "zrp_Double", QVariant(12), QStringLiteral("12") },
        { "zrp_Double", QStringLiteral("nan"), refused },
        { "zrp_Double", QStringLiteral("inf"), refused },
        { "zrp_Double", QStringLiteral("1e999"), refused },
        { "zrp_Double", QStringLiteral("1,5"), refused },
        { "zrp_Double", QVariant(std::numeric_limits<double>::quiet_NaN()), refused },
        { "zrp_Text", QStringLiteral("Schraube"), QStringLiteral("Schraube") },
        { "zrp_Text", QStringLiteral("'; DROP TABLE Probe; --"), refused },
        { "zrp_Text", QStringLiteral("0123456789"), QStringLiteral("0123456789") },
        { "zrp_Text", emoji, emoji }, // ten characters, twenty UTF-16 units
        { "zrp_Text", QVariant(4711), QStringLiteral("4711") },
        { "zrp_Text", QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), refused },
        { "zrp_Text", QVariant(QDate(2024, 1, 2)), refused },
        { "zrp_Date", QStringLiteral("2024-02-29"), QStringLiteral("2024-02-29 00:00:00") },
        { "zrp_Date", QStringLiteral("2024-02-29 13:45:10"), QStringLiteral("2024-02-29 13:45:10") },
        { "zrp_Date", QStringLiteral("31.12.2024"), QStringLiteral("2024-12-31 00:00:00") },
        { "zrp_Date", QVariant(QDateTime(QDate(2023, 5, 1), QTime(8, 0))), QStringLiteral("2023-05-01 08:00:00") },
        { "zrp_Date", QStringLiteral("2023-02-29"), refused },
        { "zrp_Date", QStringLiteral("gestern"), refused },
        { "zrp_Date", QVariant(5), refused },
        { "zrp_Bool", QStringLiteral("1"), QStringLiteral("1") },
        { "zrp_Bool", QStringLiteral("-1"), QStringLiteral("1") },
        { "zrp_Bool", QStringLiteral("false"), QStringLiteral("0") },
        { "zrp_Bool", QVariant(true), QStringLiteral("1") },
        { "zrp_Bool", QStringLiteral("2"), refused },
        { "zrp_Bool", QStringLiteral("ja"), refused },
        { "zrp_IntInSmallint", QStringLiteral("-32768"), QStringLiteral("-32768") },
        { "zrp_IntInSmallint", QStringLiteral("32768"), refused },
        { "zrp_IntInSmallint", QStringLiteral("999999"), refused },
        { "zrp_TextInSmallint", QStringLiteral(" 12 "), QStringLiteral("12") },
        { "zrp_TextInSmallint", QStringLiteral("999999"), refused },
        { "zrp_TextInSmallint", QStringLiteral("abc"), refused },
    };
    for (const Case& c : cases) {
        const QString procedure = QString::fromLatin1(c.procedure);
        // The trace adds the procedure and the quoted value to a failure message; without it a
        // failing row of the table could not be told from the others.
        SCOPED_TRACE(QString(procedure + QStringLiteral(" ") + quotedValue(c.given)).toStdString());
        const Outcome o = call(procedure, c.given);
        if (c.expected.isEmpty()) {
            // An ASSERT leaves the whole test, so the first value wrongly stored hides the results
            // of the cases after it. The message reads the stored text only when the check has
            // failed, which is when there is one.
            ASSERT_FALSE(o.stored.has_value()) << "stored " << o.stored->toStdString();
            // Both names have to appear in the message, since a caller with several parameters
            // could not otherwise tell which value was turned away.
            EXPECT_TRUE(o.refusal.contains(QStringLiteral("@Wert"))) << o.refusal.toStdString();
            EXPECT_TRUE(o.refusal.contains(procedure)) << o.refusal.toStdString();
        } else {
            // This check must come before the comparison, which dereferences the optional.
            ASSERT_TRUE(o.stored.has_value()) << o.refusal.toStdString();
            EXPECT_EQ(*o.stored, c.expected);
        }
    }
    // Eleven characters against the ten of Probe.Kurz: the message has to name the column as well,
    // because the limit comes from there and not from the declared type.
    EXPECT_TRUE(call(QStringLiteral("zrp_Text"), QStringLiteral("01234567890")).refusal.contains(QStringLiteral("Probe.Kurz")))
        << "a text too long for its column names the column";
    // One of the cases carries a DROP TABLE text. It has 23 characters and is refused for its
    // length; the table must still be there after all cases have run.
    EXPECT_TRUE(db().hasTable(QStringLiteral("Probe")));
}

// A name may be given with or without one leading @ and in any case, but nothing else is forgiven:
// no second @, no blanks, no trailing semicolon. "@Wert" and "Wert" are the same parameter, so
// giving both counts as giving it twice, even when the values agree.
TEST_F(ParameterTable, NamesMustBeDeclaredAndGivenOnce)
{
    struct Case {
        Params params;
        bool accepted;
    } cases[] = {
        { { { QStringLiteral("@Wert"), 1 } }, true }, { { { QStringLiteral("wert"), 1 } }, true },
        { { { QStringLiteral("@WERT"), 1 } }, true }, { { { QStringLiteral("@@Wert"), 1 } }, false },
        { { { QStringLiteral(" Wert "), 1 } }, false }, { { { QStringLiteral("@ Wert"), 1 } }, false },
        { { { QStringLiteral("Wert;"), 1 } }, false },
        { { { QStringLiteral("@Wert"), 1 }, { QStringLiteral("Wert"), 2 } }, false },
        { { { QStringLiteral("@Wert"), 1 }, { QStringLiteral("@Wert"), 1 } }, false }, { {}, false }, // left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.names().join(u',').toStdString());
        try {
            db().call(QStringLiteral("zrp_Int"), c.params);
            // Reached only when the call did not throw, so a case that should have been refused
            // fails here, and one refused by mistake fails in the handler.
            EXPECT_TRUE(c.accepted);
        } catch (const ParameterError& e) {
            EXPECT_FALSE(c.accepted) << e.description().toStdString();
        }
    }
}

// A parameter left out takes its default; one without a default is refused, naming it, before
// anything runs (it used to reach the procedure as Null, which the bodies read as 0).
TEST_F(ParameterTable, ALeftOutParameterWithoutDefaultIsRefusedNamingIt)
{
    // The third slot now holds a default: 7 is used when @Wert is left out, while a given 3 wins
    // over it.
    registerProbe(QStringLiteral("zrp_Vorgabe"), { QStringLiteral("@Wert"), QMetaType::Int, 7 }, QStringLiteral("Ganz"));
    // kNullDefault declares that Null is the default. An empty slot, as in zrp_Int, declares that
    // there is no default and so makes the parameter required.
    registerProbe(QStringLiteral("zrp_Frei"), { QStringLiteral("@Wert"), QMetaType::Int, kNullDefault }, QStringLiteral("Ganz"));
    EXPECT_EQ(call(QStringLiteral("zrp_Vorgabe"), 3).stored, QStringLiteral("3"));
    EXPECT_EQ(db().call(QStringLiteral("zrp_Vorgabe")).first().text(QStringLiteral("Wert")), QStringLiteral("7"));
    EXPECT_TRUE(db().call(QStringLiteral("zrp_Frei")).first().isNull(QStringLiteral("Wert")));
    EXPECT_EQ(call(QStringLiteral("zrp_Int"), QVariant()).stored, QStringLiteral("Null")) << "Null given is given";

    // Counted before the refused call and compared after it. The probe body inserts a row whenever
    // it runs, so an equal count shows that the body was not entered.
    const qint64 rows = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toLongLong();
    try {
        db().call(QStringLiteral("zrp_Int"));
        ADD_FAILURE() << "a call without @Wert ran";
    } catch (const ParameterError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Procedure zrp_Int: parameter @Wert is missing."));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toLongLong(), rows) << "nothing ran";

    // A procedure of the program: a message without its number (this database has no message
    // table, so only the refusal can answer).
    EXPECT_THROW(db().call(QStringLiteral("zrp_Meldung")), ParameterError);
}

TEST_F(ParameterTable, ErrorTextsQuoteAtMost200CharactersOfAValue)
{
    const QString huge = QStringLiteral("x").repeated(100000);
    // The empty second name is replaced below by the huge text, so the value is too long in the
    // first round and the parameter name as well in the second. Both ways into the message have to
    // be shortened.
    for (const auto& [procedure, name] : { std::pair { "zrp_Int", "@Wert" }, std::pair { "zrp_Int", "" } }) {
        Params p;
        p.add(*name ? QString::fromLatin1(name) : huge, huge);
        try {
            db().call(QString::fromLatin1(procedure), p);
            ADD_FAILURE() << "accepted";
        } catch (const ParameterError& e) {
            // 400 leaves room for the words of the message around the 200 quoted characters. The
            // full length is given as a number, so the reader still learns that the value was cut.
            EXPECT_LT(e.description().size(), 400);
            EXPECT_TRUE(e.description().contains(QStringLiteral("100000 characters")));
        }
    }
    // Control characters are shown by their code, so the message stays one line.
    const QString shown = quotedValue(QString(QStringLiteral("a\nb") + QChar(0)));
    // Each control character becomes \x and two hexadecimal digits: the line feed, code 10, is
    // shown as \x0a and the zero character as \x00.
    EXPECT_EQ(shown, QStringLiteral("\"a\\x0ab\\x00\""));
}

// The attack that showed the fault: "abc" as the client company drew from client 0's range.
TEST(ProcedureParameters, NumberDrawWithABadClientCompanyIsRefusedAndDrawsNothing)
{
    TestDatabase database;
    // Three texts that a lenient conversion would accept: "abc" could be read as 0, 4294967297 is
    // 2^32 + 1 and becomes 1 when cut to 32 bits, and "1e0" is 1 only if read as a floating-point
    // number.
    for (const QString& mandant : { QStringLiteral("abc"), QStringLiteral("4294967297"), QStringLiteral("1e0") }) {
        SCOPED_TRACE(mandant.toStdString());
        EXPECT_THROW(database.db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                         { { QStringLiteral("@Schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@Mandant"), mandant } }),
            ParameterError);
    }
    // The count is not limited to one client company, so a range begun under 0 or under 1 by a
    // misread value would show up here.
    EXPECT_EQ(database.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nummernkreise WHERE Schluessel = 'auko'")).toInt(), 0);
    // The value and the client company are valid here, so the refusal can be due only to the key
    // of 21 characters.
    EXPECT_THROW(database.db().call(QStringLiteral("zrp_SchreibeNaechsteNummer"),
                     { { QStringLiteral("@Schluessel"), QStringLiteral("x").repeated(21) }, { QStringLiteral("@WertNeu"), 1 },
                         { QStringLiteral("@Mandant"), 1 } }),
        ParameterError)
        << "a key longer than its column";
}

// The log book never loses an entry for its values: texts are shortened to their columns, a
// number that is no number is stored as Null, a number given as text is stored as a number.
TEST(ProcedureParameters, LogBookShortensTextsAndStoresTypedColumnsTyped)
{
    TestDatabase database;
    Database& db = database.db();
    const QString computer = QStringLiteral("c").repeated(100000);
    // Writes one entry in which most fields are out of shape for their columns; only the error
    // number changes from call to call.
    const auto write = [&](const QVariant& nummer) {
        db.call(QStringLiteral("zrp_Logbuch"),
            { { QStringLiteral("@Computer"), computer }, { QStringLiteral("@Datum"), QStringLiteral("kein Datum") },
                { QStringLiteral("@Funktion"), QStringLiteral("f").repeated(5000) },
                { QStringLiteral("@Eintrag"), QStringLiteral("Fehler beim Test") }, { QStringLiteral("@ErrNummer"), nummer },
                { QStringLiteral("@ErrDescription"), QString(QStringLiteral("d") + QChar(0) + QStringLiteral("e")) },
                { QStringLiteral("@Anwender"), QStringLiteral("a").repeated(51) } });
    };
    ASSERT_NO_THROW(write(QStringLiteral("kein Fehlercode")));
    ASSERT_NO_THROW(write(QStringLiteral("-2147217873")));
    // Sorted by LogbuchID, the rows come in the order they were written. The checks on row 0 and
    // row 1 below rely on that.
    const RowSet rows
        = db.query(QStringLiteral("SELECT Computer, Datum, Funktion, ErrNummer, ErrDescription, Anwender FROM Logbuch "
                                  "ORDER BY LogbuchID"));
    ASSERT_EQ(rows.size(), 2);
    for (const Row r : rows) {
        // The expected lengths are the column limits: 100000 characters are cut to 100, 5000 to
        // 1000 and 51 to 50.
        EXPECT_EQ(r.text(QStringLiteral("Computer")), computer.left(100));
        EXPECT_EQ(r.text(QStringLiteral("Funktion")).size(), 1000);
        EXPECT_EQ(r.text(QStringLiteral("Anwender")).size(), 50);
        // The zero character between d and e is dropped and the rest kept, since a PostgreSQL text
        // cannot hold one.
        EXPECT_EQ(r.text(QStringLiteral("ErrDescription")), QStringLiteral("de"));
        EXPECT_TRUE(r.date(QStringLiteral("Datum")).isValid()) << "a date that is none is the moment of writing";
    }
    EXPECT_TRUE(rows.row(0).isNull(QStringLiteral("ErrNummer")));
    EXPECT_EQ(rows.row(1).integer(QStringLiteral("ErrNummer")), -2147217873);
    // An SQLite column can hold a value of another kind than it declares, so reading the number
    // back proves little about how it was stored. typeof shows the kind really kept.
    if (database.engine() == Engine::SQLite) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT typeof(ErrNummer) FROM Logbuch WHERE ErrNummer IS NOT NULL")).toString(),
            QStringLiteral("integer"));
    }
}
