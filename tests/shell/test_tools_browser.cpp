/*
 * Drives the database browser window and the functions behind it against a real test database,
 * without showing it to a user. The fixture first adds a view, two small tables and three extra
 * procedures to the test data, then each window test opens frmDatabaseAdmin, clicks tree nodes or
 * runs statements, and reads the result from the window's model, from the scripted dialogs and
 * from the database itself. Window and checks share the connection db(), so objects a test needs
 * in the tree must exist before open() is called. The last two tests go below the window, to the
 * paging of the model and the parsing of calls.
 */
#include "core/Decimal.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "shell/tools/BrowserModel.h"
#include "shell/tools/frmDatabaseAdmin.h"
#include "shell/tools/modDatenbankBrowser.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tarvik;
using shell::frmDatabaseAdmin;
namespace browser = shell::modDatenbankBrowser;

namespace {

// Adds browser objects to the shared tools fixture, and helpers that address tree nodes by text,
// since a node's index depends on how many tables and procedures the database has.
class BrowserTest : public test::ToolsTest {
protected:
    void SetUp() override
    {
        // The base comes first: the lines below already use its connection and its registered
        // procedures.
        ToolsTest::SetUp();
        // A view, a table whose name begins with "sys" and one beginning with "zC".
        db::UnitOfWork unit(db());
        db().execDirect(QStringLiteral("CREATE VIEW vwProbe AS SELECT Mandant, Name1 FROM Mandantenstamm"));
        db().execDirect(QStringLiteral("CREATE TABLE sysProbe (ID INTEGER PRIMARY KEY, Text VARCHAR(20))"));
        db().execDirect(QStringLiteral("CREATE TABLE zCProbe (ID INTEGER PRIMARY KEY)"));
        unit.exec(QStringLiteral("INSERT INTO sysProbe (ID, Text) VALUES (1, 'eins')"));
        unit.commit();
        // The objects above were created by direct statements, so what the connection remembers of
        // the schema is dropped before a window reads it.
        db().forgetSchema();
        // Procedures with none and with two parameters.
        procedures = std::make_unique<db::ProcedureRegistry>();
        // The program's own procedures are copied into a registry of the test, so the probes below
        // are added without touching the one that belongs to the database fixture.
        for (const db::ProcedureInfo* p : database.procedures().list())
            procedures->add(p->owner, p->name, p->params, p->fn);
        procedures->add(QStringLiteral("shell"), QStringLiteral("zrp_ProbeOhne"), {},
            [](db::Database& d, const db::Params&) { return d.query(QStringLiteral("SELECT 7 AS Sieben")); });
        // Returns both arguments in its row, so a test can see that each value reached its own
        // parameter. The SQL takes them in reverse order, Text before Mandant, and they are
        // fetched by name without the "@".
        procedures->add(QStringLiteral("shell"), QStringLiteral("zrp_ProbeZwei"),
            { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@Text"), QMetaType::QString } },
            [](db::Database& d, const db::Params& p) {
                return d.query(QStringLiteral("SELECT Mandant, ? AS Text FROM Mandantenstamm WHERE Mandant = ?"),
                    { p.text(QStringLiteral("Text")), p.integer(QStringLiteral("Mandant")) });
            });
        // Registered like the others but expected to be absent from the tree; its body is never
        // needed for a result.
        procedures->add(QStringLiteral("shell"), QStringLiteral("sp_Versteckt"), {},
            [](db::Database&, const db::Params&) { return db::RowSet(); });
        // Only the raw pointer is handed over; the fixture stays the owner, so the registry must
        // not be replaced while a window still uses it.
        db().setProcedures(procedures.get());
    }

    std::unique_ptr<frmDatabaseAdmin> open()
    {
        auto w = std::make_unique<frmDatabaseAdmin>(session, db(), dialogs);
        w->Aufruf();
        return w;
    }

    // The texts of a top node's children.
    static QStringList children(const frmDatabaseAdmin& w, const QString& key)
    {
        QStringList texts;
        for (const int i : w.tvTable()->nodeChildren(w.tvTable()->nodeIndex(key)))
            texts.append(w.tvTable()->nodeText(i));
        return texts;
    }

    // Index of the child with this text, or 0 if there is none; callers check for a value above 0.
    // Case is ignored because PostgreSQL folds unquoted names to lower case while SQLite keeps
    // them as written.
    static int node(const frmDatabaseAdmin& w, const QString& parentKey, const QString& text)
    {
        for (const int i : w.tvTable()->nodeChildren(w.tvTable()->nodeIndex(parentKey)))
            if (w.tvTable()->nodeText(i).compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return 0;
    }

    // Replaces the whole statement and calls the click handler directly, as a user would by typing
    // and pressing the button.
    void run(frmDatabaseAdmin& w, const QString& sql)
    {
        w.txtSQL()->setText(sql);
        w.cmdRun_Click();
    }

    // Owns the registry that db() points to after SetUp.
    std::unique_ptr<db::ProcedureRegistry> procedures;
};

} // namespace

// The tree: the schema's tables (no engine catalogue, no "zC"), its views, and every registered
// procedure with one node per parameter.
TEST_F(BrowserTest, TreeListsTablesViewsAndProcedures)
{
    auto w = open();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
    const QStringList tables = children(*w, QStringLiteral("Root"));
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_TRUE(tables.contains(QStringLiteral("Mandantenstamm"), Qt::CaseInsensitive));
    EXPECT_TRUE(tables.contains(QStringLiteral("sysProbe"), Qt::CaseInsensitive));
    for (const QString& t : tables) {
        EXPECT_FALSE(t.startsWith(QLatin1String("zC"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.startsWith(QLatin1String("sqlite_"))) << t.toStdString();
        EXPECT_FALSE(t.startsWith(QLatin1String("pg_"))) << t.toStdString();
    }
    EXPECT_FALSE(tables.contains(QStringLiteral("vwProbe"), Qt::CaseInsensitive));
    EXPECT_TRUE(children(*w, QStringLiteral("sView")).contains(QStringLiteral("vwProbe"), Qt::CaseInsensitive));
    // Keys of table nodes are numbered from 1 in the order of the tree, so the first one is
    // ROOT_1.
    EXPECT_EQ(w->tvTable()->nodeKey(w->tvTable()->nodeChildren(w->tvTable()->nodeIndex(QStringLiteral("Root"))).first()),
        QStringLiteral("ROOT_1"));

    const QStringList procs = children(*w, QStringLiteral("pcr"));
    // One less than registered: sp_Versteckt is left out. Any further hidden procedure in the
    // program's registry would change this difference.
    EXPECT_EQ(procs.size(), procedures->list().size() - 1);
    EXPECT_FALSE(procs.contains(QStringLiteral("sp_Versteckt")));
    const int zwei = node(*w, QStringLiteral("pcr"), QStringLiteral("zrp_ProbeZwei"));
    ASSERT_GT(zwei, 0);
    const QList<int> params = w->tvTable()->nodeChildren(zwei);
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(w->tvTable()->nodeText(params[0]), QStringLiteral("@Mandant"));
    // A parameter's key is made of the procedure name, the index of the procedure's node and the
    // position from 1. With the node at index 40, the second parameter has the key
    // zrp_ProbeZwei_40_2.
    EXPECT_EQ(w->tvTable()->nodeKey(params[1]), QStringLiteral("zrp_ProbeZwei_%1_2").arg(zwei));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
}

// A procedure node puts the call with its placeholders into the statement box; "execute" with
// values calls it through the registry and shows its rows; the placeholder left in is refused.
TEST_F(BrowserTest, ProcedurePlaceholderAndExecute)
{
    auto w = open();
    // The texts are compared exactly: a blank follows the last placeholder, but a call without
    // parameters ends with the name.
    const std::pair<const char*, const char*> cases[] = {
        { "zrp_ProbeOhne", "execute zrp_ProbeOhne" },
        { "zrp_ProbeZwei", "execute zrp_ProbeZwei ?, ? " },
    };
    // The order matters: the loop leaves the call with two placeholders in the box, and the click
    // after it runs just that text.
    for (const auto& [name, text] : cases) {
        w->KnotenGeklickt(node(*w, QStringLiteral("pcr"), QString::fromLatin1(name)));
        EXPECT_EQ(w->txtSQL()->text(), QString::fromLatin1(text));
        EXPECT_TRUE(w->cmdRun()->isEnabled());
    }
    w->cmdRun_Click(); // "?" left in: a message, nothing run
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message names the first parameter that still lacks a value.
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("@Mandant")));

    // The comma inside the quotes belongs to the text, so this is two values, 1 and "a, b", and
    // not three.
    run(*w, QStringLiteral("execute zrp_ProbeZwei 1, 'a, b'"));
    ASSERT_EQ(w->model()->rowCount(), 1);
    EXPECT_EQ(w->model()->value(0, 0).toInt(), 1);
    EXPECT_EQ(w->model()->value(0, 1).toString(), QStringLiteral("a, b"));
    // The short form in capitals is accepted too. Its 7 stays in the grid as the mark that the
    // refused call below is checked against.
    run(*w, QStringLiteral("EXEC zrp_ProbeOhne"));
    EXPECT_EQ(w->model()->value(0, 0).toInt(), 7);

    // "eins" is no integer for @Mandant. The count of 2 is this message plus the one for the
    // placeholder, so the two successful calls showed none.
    run(*w, QStringLiteral("execute zrp_ProbeZwei eins"));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("ganze Zahl")));
    EXPECT_EQ(w->model()->value(0, 0).toInt(), 7); // the grid as it was
}

// A syntax error shows the database's message and changes nothing; an UPDATE changes rows.
TEST_F(BrowserTest, StatementsRunOnTheConnection)
{
    auto w = open();
    run(*w, QStringLiteral("SELECT Mandant, Name1 FROM Mandantenstamm ORDER BY Mandant"));
    ASSERT_EQ(w->model()->rowCount(), 2);
    // The dangling AND at the end makes the syntax error; the part before it would match a row, so
    // a change would show up in the name read below.
    run(*w, QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Neu' WHERE Mandant = 2 AND Name1 = 'Zweite Handel AG' AND"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(dialogs.lastText().isEmpty());
    EXPECT_EQ(w->model()->rowCount(), 2); // the grid as it was
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 2")).toString(),
        QStringLiteral("Zweite Handel AG"));

    // A closing semicolon is allowed. The message count stays at 1, as success is reported in the
    // status label, which starts with the number of changed rows.
    run(*w, QStringLiteral("UPDATE Mandantenstamm SET Name1 = 'Neu' WHERE Mandant = 2;"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 2")).toString(), QStringLiteral("Neu"));
    EXPECT_TRUE(w->lblStatus()->text().startsWith(QStringLiteral("1 ")));

    // The tree has to show the new table in the same window, without opening it again.
    run(*w, QStringLiteral("CREATE TABLE Neutabelle (ID INTEGER PRIMARY KEY)"));
    EXPECT_TRUE(children(*w, QStringLiteral("Root")).contains(QStringLiteral("Neutabelle"), Qt::CaseInsensitive));
}

// Tables open editable (a changed cell is written at once), "sys..." tables and views read-only;
// a click on a top node changes nothing.
TEST_F(BrowserTest, TablesEditableSysTablesReadOnly)
{
    auto w = open();
    w->KnotenGeklickt(node(*w, QStringLiteral("Root"), QStringLiteral("Mandantenstamm")));
    ASSERT_TRUE(w->model()->isEditable()) << dialogs.lastText().toStdString() << " " << w->model()->table().toStdString() << " "
                                          << w->model()->rowCount();
    // Unlike a procedure node, a table node leaves nothing to run, so the button is off.
    EXPECT_FALSE(w->cmdRun()->isEnabled());
    // The column is searched by name, as its position follows the table definition and its case
    // follows the engine.
    int name = -1;
    for (int i = 0; i < w->model()->columns().size(); ++i)
        if (w->model()->columns().at(i).compare(QStringLiteral("Name1"), Qt::CaseInsensitive) == 0)
            name = i;
    ASSERT_GE(name, 0);
    // Row 1 is the second row, expected to be Mandant 2; the query below checks that the edit
    // reached that row.
    const QModelIndex cell = w->model()->index(1, name);
    EXPECT_TRUE(w->model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_TRUE(w->model()->setData(cell, QStringLiteral("Geändert AG")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 2")).toString(),
        QStringLiteral("Geändert AG"));

    // Takes the name as the tree spells it. If the table were missing, value(0) would give an
    // empty string and the row count below would fail the test.
    const QString sys = children(*w, QStringLiteral("Root")).filter(QStringLiteral("sysprobe"), Qt::CaseInsensitive).value(0);
    w->KnotenGeklickt(node(*w, QStringLiteral("Root"), sys));
    ASSERT_EQ(w->model()->rowCount(), 1);
    EXPECT_FALSE(w->model()->isEditable());
    EXPECT_FALSE(w->model()->flags(w->model()->index(0, 1)) & Qt::ItemIsEditable);
    // Editing is blocked twice: the grid starts no editor, and the model refuses setData even when
    // it is called directly. The refusal shows no dialog, as the last check of this test confirms.
    EXPECT_EQ(w->dgtable()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(w->model()->setData(w->model()->index(0, 1), QStringLiteral("zwei")));

    const QString view = children(*w, QStringLiteral("sView")).filter(QStringLiteral("vwprobe"), Qt::CaseInsensitive).value(0);
    w->KnotenGeklickt(node(*w, QStringLiteral("sView"), view));
    EXPECT_FALSE(w->model()->isEditable());
    // The view selects from Mandantenstamm without a condition, so it has that table's two rows.
    EXPECT_EQ(w->model()->rowCount(), 2);

    const QString before = w->txtSQL()->text();
    w->KnotenGeklickt(w->tvTable()->nodeIndex(QStringLiteral("Root")));
    EXPECT_EQ(w->txtSQL()->text(), before);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
}

// A number cell takes a number in German or C spelling and stores a number, so that the engine
// compares and sums it as one; text that is no number is refused and stays in the cell as typed.
TEST_F(BrowserTest, NumberCellsStoreNumbersAndRefuseText)
{
    // Created before open(), so that the tree built there already contains it.
    browser::AnweisungAusfuehren(db(),
        QStringLiteral(
            "CREATE TABLE zahlProbe (ID INTEGER PRIMARY KEY, Betrag NUMERIC(18,4), Anzahl INTEGER, Text VARCHAR(20))"));
    browser::AnweisungAusfuehren(
        db(), QStringLiteral("INSERT INTO zahlProbe (ID, Betrag, Anzahl, Text) VALUES (1, 200, 1, 'a')"));
    auto w = open();
    w->KnotenGeklickt(node(*w, QStringLiteral("Root"), QStringLiteral("zahlProbe")));
    ASSERT_TRUE(w->model()->isEditable());
    // Cell of the named column in row 0, the only row; an invalid index if the column does not
    // exist, which setData is then expected to turn down.
    const auto spalte = [&](const char* name) {
        const QStringList spalten = w->model()->columns();
        for (int i = 0; i < spalten.size(); ++i)
            if (spalten.at(i).compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0)
                return w->model()->index(0, i);
        return QModelIndex();
    };
    // A result that is no number becomes -1, a value none of the checks expects, so it fails the
    // comparison instead of passing as zero.
    const auto zahl
        = [&](const char* sql) { return Decimal::fromVariant(db().scalar(QString::fromLatin1(sql))).value_or(Decimal(-1)); };
    struct Fall {
        const char* spalte;
        const char* eingabe;
        bool angenommen;
    };
    // With a comma present the dot groups thousands, so "1.234,5" is 1234.5, while "2.5" alone is
    // 2.5. "1,2,3" has too many commas, "2,5" does not fit an integer column, and the text column
    // keeps "1,5" as typed. The cases build on each other: refused ones follow an accepted value
    // that must survive them.
    for (const Fall& f : { Fall { "Betrag", "1,5", true }, Fall { "Betrag", "1.234,5", true }, Fall { "Betrag", "2.5", true },
             Fall { "Betrag", "zwölf", false }, Fall { "Betrag", "1,2,3", false }, Fall { "Anzahl", "2,5", false },
             Fall { "Anzahl", "7", true }, Fall { "Text", "1,5", true } }) {
        SCOPED_TRACE(std::string(f.spalte) + " " + f.eingabe);
        dialogs.clear();
        EXPECT_EQ(w->model()->setData(spalte(f.spalte), QString::fromUtf8(f.eingabe)), f.angenommen);
        EXPECT_EQ(dialogs.messages().size(), f.angenommen ? 0 : 1);
        if (!f.angenommen) {
            EXPECT_EQ(w->model()->data(spalte(f.spalte), Qt::EditRole).toString(), QString::fromUtf8(f.eingabe))
                << "the typed text stays to be corrected";
        }
        if (std::string(f.eingabe) == "1,5" && std::string(f.spalte) == "Betrag") {
            // SQLite ranks text above every number, so a stored "1,5" would count as greater than
            // 100. As the number 1.5 it does not, and its doubled sum is 3.
            EXPECT_EQ(zahl("SELECT COUNT(*) FROM zahlProbe WHERE Betrag > 100"), Decimal());
            EXPECT_EQ(zahl("SELECT SUM(Betrag) * 2 FROM zahlProbe"), Decimal(3));
        }
    }
    // 2.5 was the last accepted amount; the two refused inputs after it must not have reached the
    // database.
    EXPECT_EQ(zahl("SELECT Betrag FROM zahlProbe"), *Decimal::parseC(u"2.5"));
    EXPECT_EQ(zahl("SELECT Anzahl FROM zahlProbe"), Decimal(7));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Text FROM zahlProbe")).toString(), QStringLiteral("1,5"));
}

// Rows come page by page as the grid asks for them.
TEST_F(BrowserTest, RowsAreReadOnDemand)
{
    {
        // One unit of work for all rows, so the 600 inserts are committed together.
        db::UnitOfWork unit(db());
        db().execDirect(QStringLiteral("CREATE TABLE Viele (ID INTEGER PRIMARY KEY, Wert VARCHAR(20))"));
        for (int i = 1; i <= 600; ++i)
            unit.exec(QStringLiteral("INSERT INTO Viele (ID, Wert) VALUES (?, ?)"), { i, QStringLiteral("w%1").arg(i) });
        unit.commit();
        db().forgetSchema();
    }
    shell::BrowserModel m(db());
    m.loadTable(QStringLiteral("Viele"));
    // Loading reads just the first page. The checks below need a page size under 600 and of at
    // least 200, since two more pages must reach the end.
    EXPECT_EQ(m.rowCount(), shell::BrowserModel::kPageSize);
    EXPECT_TRUE(m.canFetchMore());
    m.fetchMore();
    m.fetchMore();
    EXPECT_EQ(m.rowCount(), 600);
    EXPECT_FALSE(m.canFetchMore());
    // Rows count from 0, so the last one is 599 and holds ID 600: the pages join without gaps or
    // repeats in the order of the key.
    EXPECT_EQ(m.value(599, 0).toInt(), 600);
}

TEST(BrowserCalls, ValuesOfAnExecuteInParameterOrder)
{
    // Outside quotes every comma separates, so "2,5" gives the two values 2 and 5 and the total is
    // five. A doubled quote inside a text stands for one, and blanks around a value are dropped.
    const auto a = browser::AufrufLesen(QStringLiteral("  execute dbo.zrp_X 1, 'it''s, here' ,NULL, 2,5 ;"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->prozedur, QStringLiteral("dbo.zrp_X"));
    ASSERT_EQ(a->werte.size(), 5);
    EXPECT_EQ(*a->werte[0], QStringLiteral("1"));
    EXPECT_EQ(*a->werte[1], QStringLiteral("it's, here"));
    // A bare NULL is a value without content, distinct from an empty text.
    EXPECT_FALSE(a->werte[2].has_value());
    EXPECT_EQ(*a->werte[3], QStringLiteral("2"));
    EXPECT_FALSE(browser::AufrufLesen(QStringLiteral("SELECT 1")).has_value());
    // A quote inside a name is doubled and the whole name quoted, so it stays one identifier
    // within a statement.
    EXPECT_EQ(browser::Bezeichner(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // The "sys" prefix is matched without regard to case.
    EXPECT_TRUE(browser::NurLesen(QStringLiteral("SysTabelle")));
    EXPECT_FALSE(browser::NurLesen(QStringLiteral("Mandantenstamm")));
}
