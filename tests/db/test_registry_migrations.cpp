/*
 * Tests the procedure registry and the two steps that build a database: Migrations applies
 * numbered SQL files, and BaseData then loads rows from tab-separated files into the tables. Most
 * tests write small files into a temporary folder, run both steps and run them again, because a
 * repeated run must leave the user's data as it is. Schema files have to be applied before base
 * rows are loaded, as the rows need their tables. The last tests run the program's own files from
 * an empty database and check that the resulting columns refuse overlong texts.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

TEST(ProcedureRegistry, NamesAndParametersMatchWithoutRegardToCase)
{
    // The procedure below never touches the database; it is passed along because a call requires
    // one.
    TestDatabase database(TestDatabase::Content::Empty);
    // A registry of its own rather than the database's, so that the list at the end holds just
    // what this test added.
    ProcedureRegistry reg;
    reg.add(QStringLiteral("test"), QStringLiteral("zrp_Echo"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@Text"), QMetaType::QString, QStringLiteral("vorgabe") } },
        [](Database&, const Params& p) {
            // The values are looked up in another case than they were declared in, once without
            // the @ and once with it, so the result shows that the lookup inside a body is as
            // lenient as the call.
            RowSet rs({ QStringLiteral("Mandant"), QStringLiteral("Text") });
            rs.appendRow({ p.value(QStringLiteral("mandant")), p.value(QStringLiteral("@TEXT")) });
            return rs;
        });
    // The name differs from the first only in case and counts as the same. The body is null
    // because the registration is refused before a body could matter.
    EXPECT_THROW(reg.add(QStringLiteral("test"), QStringLiteral("ZRP_ECHO"), {}, nullptr), DbError) << "registered twice";

    // A leading "dbo." and blanks around the name are dropped, and case is ignored, so all three
    // spellings reach the one procedure.
    for (const QString& name : { QStringLiteral("zrp_Echo"), QStringLiteral("dbo.ZRP_ECHO"), QStringLiteral(" zrp_echo ") }) {
        const RowSet rs = reg.call(database.db(), name, { { QStringLiteral("mandant"), 3 } });
        EXPECT_EQ(rs.first().integer(QStringLiteral("MANDANT")), 3);
        EXPECT_EQ(rs.first().text(QStringLiteral("text")), QStringLiteral("vorgabe")) << "a parameter left out takes its default";
    }
    EXPECT_THROW(reg.call(database.db(), QStringLiteral("zrp_Echo"), { { QStringLiteral("@Fremd"), 1 } }), DbError);
    // Still one entry: the refused second registration left nothing behind and did not replace the
    // first.
    ASSERT_EQ(reg.list().size(), 1);
    EXPECT_EQ(reg.list().first()->params.size(), 2);
}

namespace {

// Writes a text file as UTF-8, creating the folders above it. An existing file is replaced, which
// the tests use to play a later version of the program. A failed ASSERT leaves only this helper,
// not the test that called it.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

// Walks one database through several versions of its files. The steps build on each other: each
// load or apply sees what the earlier ones left in the database, so they cannot be reordered.
TEST(Migrations, ChainIsAppliedOnceInNumberOrderAndOnlyNewFilesLater)
{
    TestDatabase database(TestDatabase::Content::Empty);
    QTemporaryDir root;
    // The later number lives in an earlier folder: order is by number, not by folder.
    writeFile(root.filePath(QStringLiteral("a/schema/0002_kind.sql")),
        QStringLiteral("-- child; it needs the parent\nCREATE TABLE Kind (ID INTEGER PRIMARY KEY, ElternID INTEGER "
                       "REFERENCES Eltern (ID), Bild BLOB);\nCREATE INDEX ix_Kind_ElternID ON Kind (ElternID);\n"));
    writeFile(root.filePath(QStringLiteral("b/schema/0001_eltern.sql")),
        QStringLiteral("CREATE TABLE Eltern (ID INTEGER PRIMARY KEY, Name VARCHAR(20) DEFAULT 'a;b');\n"));
    writeFile(root.filePath(QStringLiteral("b/data/Eltern.tsv")), QStringLiteral("ID\tName\n1\tEins\n2\t\\N\n"));

    Migrations m(root.path());
    ASSERT_EQ(m.files().size(), 2);
    EXPECT_EQ(m.files().first().name, QStringLiteral("0001_eltern.sql"));
    EXPECT_TRUE(m.isEmpty(database.db()));
    // Taken folder by folder, 0002_kind.sql would run first and refer to a table Eltern that does
    // not exist yet. The number decides, so 0001_eltern.sql goes first.
    EXPECT_EQ(m.apply(database.db()).size(), 2);
    EXPECT_TRUE(m.apply(database.db()).isEmpty()) << "an up-to-date database changes nothing";

    // Created with the same root as the migrations but used only after them, since the rows of
    // Eltern.tsv need the table Eltern.
    BaseData base(root.path());
    EXPECT_EQ(base.load(database.db()).inserted, 2);
    {
        // Plays the user's work between two versions: one base row is changed and the other
        // deleted.
        UnitOfWork unit(database.db());
        unit.exec(QStringLiteral("UPDATE Eltern SET Name = 'vom Anwender' WHERE ID = 1"));
        unit.exec(QStringLiteral("DELETE FROM Eltern WHERE ID = 2"));
        unit.commit();
    }
    // The next version brings a third base row: only that one is added; the deleted row stays
    // deleted and the changed one changed.
    writeFile(root.filePath(QStringLiteral("b/data/Eltern.tsv")), QStringLiteral("ID\tName\n1\tEins\n2\t\\N\n3\tDrei\n"));
    // Row 2 is counted as kept although it is no longer in the table. Looking into the table alone
    // would show it as missing and bring it back, so the load has to know which base rows it has
    // delivered before.
    const BaseData::Result again = base.load(database.db());
    EXPECT_EQ(again.inserted, 1);
    EXPECT_EQ(again.kept, 2);
    EXPECT_EQ(
        database.db().scalar(QStringLiteral("SELECT Name FROM Eltern WHERE ID = 1")).toString(), QStringLiteral("vom Anwender"));
    EXPECT_TRUE(database.db().query(QStringLiteral("SELECT Name FROM Eltern WHERE ID = 2")).isEmpty());
    EXPECT_EQ(database.db().scalar(QStringLiteral("SELECT Name FROM Eltern WHERE ID = 3")).toString(), QStringLiteral("Drei"));
    EXPECT_EQ(base.load(database.db()).inserted, 0) << "a load without new base rows adds nothing";

    // A new file is applied alone; an edited applied file is reported, not applied again.
    writeFile(root.filePath(QStringLiteral("a/schema/0003_mehr.sql")),
        QStringLiteral("ALTER TABLE Kind ADD COLUMN Menge NUMERIC(18,4);"));
    writeFile(root.filePath(QStringLiteral("b/schema/0001_eltern.sql")),
        QStringLiteral("CREATE TABLE Eltern (ID INTEGER PRIMARY KEY, Name VARCHAR(30));\n"));
    // Two files differ from the last run, but only number 3 is new. Applying 0001 again would try
    // to create a table that exists.
    const auto applied = m.apply(database.db());
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.first().number, 3);
    EXPECT_EQ(m.changedSinceApplied(database.db()), QStringList { QStringLiteral("0001_eltern.sql") });
    EXPECT_TRUE(database.db().columns(QStringLiteral("kind")).contains(QStringLiteral("menge"), Qt::CaseInsensitive));

    writeFile(root.filePath(QStringLiteral("c/schema/0003_doppelt.sql")), QStringLiteral("SELECT 1;"));
    // Numbers must be unique over all folders, since they alone give the order. The object was
    // made before this file was written, so files() has to look at the folders when it is called.
    EXPECT_THROW(m.files(), DbError) << "two files with one number";
}

TEST(Migrations, BaseNumberRangesRaiseExistingCountersButNeverLowerThem)
{
    // An older database: its counters stand where its own rows end. An upgrade that adds base
    // rows up to 4 must move a counter at 2 to 4, and leave one at 9 alone.
    TestDatabase database;
    {
        // Clears client company 7 first, so that the ranges under test are exactly the two
        // inserted next.
        UnitOfWork unit(database.db());
        unit.exec(QStringLiteral("DELETE FROM Nummernkreise WHERE Mandant = 7"));
        unit.exec(
            QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (7, 'anred', 2), (7, 'sprac', 9)"));
        unit.commit();
    }
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("db/data/Nummernkreise.tsv")),
        QStringLiteral("Mandant\tSchluessel\tWertVon\n7\tanred\t4\n7\tsprac\t7\n7\tliefb\t11\n"));
    const BaseData::Result r = BaseData(root.path()).load(database.db());
    // Only the range that was missing counts as inserted; raising a counter is not reported as an
    // insert.
    EXPECT_EQ(r.inserted, 1);
    const auto wert = [&](const char* key) {
        return database.db()
            .scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 7 AND Schluessel = ?"),
                { QString::fromLatin1(key) })
            .toLongLong();
    };
    // For each range the larger value wins: 2 against 4 gives 4, and 9 against 7 stays 9. A
    // lowered counter would hand out numbers that are already in use.
    EXPECT_EQ(wert("anred"), 4) << "raised to the base rows";
    EXPECT_EQ(wert("sprac"), 9) << "never lowered";
    EXPECT_EQ(wert("liefb"), 11) << "a missing range is inserted";
}

TEST(Migrations, StatementsSplitOutsideQuotesAndComments)
{
    // Five semicolons, of which only two end a statement: one stands in a comment and two in
    // quoted texts. The doubled quote in it''s does not end its text, so the semicolon after it is
    // still inside.
    const QStringList s = Migrations::statements(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n\nINSERT INTO a VALUES ('it''s; ok');"));
    ASSERT_EQ(s.size(), 2);
    // The comment before the statement is left out of the result, and so is the semicolon that
    // ends a statement.
    EXPECT_TRUE(s.at(0).startsWith(QStringLiteral("CREATE TABLE a")));
    EXPECT_EQ(s.at(1), QStringLiteral("INSERT INTO a VALUES ('it''s; ok')"));
}

TEST(Migrations, TheWholeSchemaIsCreatedFromNothing)
{
    TestDatabase database(TestDatabase::Content::Empty);
    // Without a path the program's own schema files are used, so this test covers whichever files
    // are there at the time.
    Migrations m;
    const auto applied = m.apply(database.db());
    // Each file must be reported as applied; one that was skipped would make the counts differ.
    EXPECT_EQ(applied.size(), m.files().size());
    EXPECT_TRUE(database.db().hasTable(QStringLiteral("Nummernkreise")));
    BaseData().load(database.db());
    EXPECT_TRUE(m.pending(database.db()).isEmpty());
    EXPECT_TRUE(m.apply(database.db()).isEmpty());
    EXPECT_EQ(BaseData().load(database.db()).inserted, 0) << "loading base rows again adds nothing";
}

TEST(Migrations, TextLongerThanItsColumnIsRefusedOnBothEngines)
{
    TestDatabase database(TestDatabase::Content::Full);
    Database& db = database.db();
    // Each write has a unit of its own. When the statement throws, the unit ends without a commit
    // and takes nothing along into the next case.
    const auto write = [&db](const QString& sql, const QVariantList& values) {
        UnitOfWork unit(db);
        unit.exec(sql, values);
        unit.commit();
    };
    const QString insert = QStringLiteral("INSERT INTO Abteilungen (Mandant, AbteilungID, Abteilung, Anwender, Beschreibung) "
                                          "VALUES (1, ?, ?, ?, ?)");
    // Fifty times ä are fifty characters but a hundred bytes in UTF-8, so a limit counted in bytes
    // would refuse this row. The 5000 characters in the last column must be accepted too.
    write(insert, { 901, QString(50, QChar(u'ä')), QStringLiteral("mueller"), QString(5000, QChar(u'b')) });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Abteilung FROM Abteilungen WHERE AbteilungID = 901")).toString().size(), 50)
        << "a text of exactly the column's length (counted in characters) is kept";

    struct Case {
        const char* what;
        QString sql;
        QVariantList values;
    };
    // An insert and an update are both covered, as is a text column that is not the first: 51
    // characters are one more than either column takes.
    const QList<Case> cases {
        { "insert, 300 characters", insert, { 902, QString(300, QChar(u'x')), QStringLiteral("mueller"), QVariant() } },
        { "insert, second text column", insert, { 903, QStringLiteral("Einkauf"), QString(51, QChar(u'y')), QVariant() } },
        { "update", QStringLiteral("UPDATE Abteilungen SET Abteilung = ? WHERE AbteilungID = 901"),
            { QString(51, QChar(u'z')) } },
    };
    for (const Case& c : cases) {
        try {
            write(c.sql, c.values);
            ADD_FAILURE() << c.what << ": stored";
        } catch (const DbError& e) {
            // An overlong text is reported as Other and not as an integrity error, so callers that
            // handle duplicate keys or missing parents do not mistake it for one.
            EXPECT_EQ(e.category(), ErrorCategory::Other) << c.what << ": " << e.description().toStdString();
        }
    }
    // Only row 901 was stored; 902 and 903 would have raised the count.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Abteilungen WHERE Mandant = 1 AND AbteilungID >= 901")).toLongLong(), 1);
    // The refused update left the old text whole and did not store a shortened one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Abteilung FROM Abteilungen WHERE AbteilungID = 901")).toString(),
        QString(50, QChar(u'ä')));
}
