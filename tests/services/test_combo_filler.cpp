/*
 * Runs the two combo fillers, modComboboxen and modComboFoxen2, against a seeded database and
 * checks what arrives in the combos of a window. A test puts the controls a key reads on the
 * fixture's window, chooses rows in the parent combos, fills a target by key and procedure name,
 * and compares columns, rows and bound values. The order matters: parents must exist and be chosen
 * before the child is filled, and the plain fill appends, so a target is cleared between fills
 * whose results are compared separately. Failures are checked on two paths, as a box plus a
 * log-book row for the main filler and as an exception for the second one. The last test walks the
 * whole key table, so a new key there also needs its entries in the lookup maps near the end.
 */
#include "ServiceTest.h"
#include "db/DbError.h"
#include "lookup_seed.h"
#include "services/lookup/LookupKeys.h"
#include "services/lookup/LookupProcedures.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "services/procedures.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/WorkingWindow.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::services::lookup::Filler;
using tarvik::services::lookup::LookupKey;
using tarvik::ui::LookupCombo;

namespace {

// Shortens the conversion of names and expected texts; the literals are read as UTF-8.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Adds a parent combo's columns named as the key that fills that control names its cells, so
// that the filler finds the cells it reads by name: `captions` for the first columns, the
// further cells hidden.
void addParentColumns(
    const db::Database& db, LookupCombo& combo, const QString& control, const QList<std::pair<QString, int>>& captions)
{
    // The first key whose target is this control supplies the cell names, compared without regard
    // to case. A control that no key fills keeps an empty list and gets just the columns in
    // `captions`.
    QStringList names;
    for (const LookupKey& key : lookup::allKeys(db))
        if (key.target.compare(control, Qt::CaseInsensitive) == 0) {
            names = lookup::cellNames(key);
            break;
        }
    // Runs to the longer of the two lists. With 2 captions and 6 cell names, columns 1 and 2 take
    // their captions and widths and columns 3 to 6 get width 0 with the cell name as caption.
    // names.at(i) is in range there, because i has already passed captions.size(); names.value(i)
    // gives an empty name where the captions are the longer list.
    for (qsizetype i = 0; i < qMax(captions.size(), names.size()); ++i) {
        const auto [caption, width] = i < captions.size() ? captions.at(i) : std::pair<QString, int> { names.at(i), 0 };
        combo.addColumn(caption, width, names.value(i));
    }
}

// Copies the rows out so that a whole list can be compared in one expectation, or kept and
// compared after later fills.
QList<QStringList> rowsOf(const LookupCombo& combo)
{
    QList<QStringList> rows;
    for (int r = 0; r < combo.rowCount(); ++r)
        rows.append(combo.row(r));
    return rows;
}

// Lists the bound cell of every row, chosen or not, in list order. Rows count from 0 but columns
// from 1, so boundColumn() goes to cell() unchanged.
QStringList boundValues(const LookupCombo& combo)
{
    QStringList values;
    for (int r = 0; r < combo.rowCount(); ++r)
        values.append(combo.cell(r, combo.boundColumn()));
    return values;
}

// Takes the list by value, so the caller's copy keeps its order. Used where a test checks which
// rows came and not their sequence.
QStringList sorted(QStringList values)
{
    values.sort();
    return values;
}

// Caption and width in twips of one column. The defaulted comparison lets whole column lists be
// compared with EXPECT_EQ.
struct ColumnSetup {
    QString caption;
    int width;
    bool operator==(const ColumnSetup&) const = default;
};

// The columns a combo really has, read from 1 up to and including columnCount().
QList<ColumnSetup> columnsOf(const LookupCombo& combo)
{
    QList<ColumnSetup> columns;
    for (int c = 1; c <= combo.columnCount(); ++c)
        columns.append({ combo.columnCaption(c), combo.columnWidthTwips(c) });
    return columns;
}

// The columns the key table promises, in the same form as those read from a combo, so that the two
// can be compared directly.
QList<ColumnSetup> columnsOf(const LookupKey& key)
{
    QList<ColumnSetup> columns;
    for (const lookup::Column& c : key.columns)
        columns.append({ c.caption, c.width });
    return columns;
}

// GoogleTest finds this by argument-dependent lookup and prints caption and width on a mismatch
// instead of raw bytes. It has to stay in the namespace of ColumnSetup.
void PrintTo(const ColumnSetup& c, std::ostream* os)
{
    *os << c.caption.toStdString() << " " << c.width;
}

// Each test gets its own registry and window on top of the database, session and dialogs of
// ServiceTest. The helpers create controls by name, because the fillers find their controls by
// name too.
class ComboFillerTest : public tarvik::test::ServiceTest {
protected:
    void SetUp() override
    {
        tarvik::test::registerLookupProcedures(m_registry);
        // the messages and the log book, which report a failed fill
        services::registerProcedures(m_registry);
        // The database keeps a pointer to this registry, so procedures a test adds to m_registry
        // later can be called as well.
        db().setProcedures(&m_registry);
        {
            // The fixture lists its own countries; the shipped base countries would mix into them.
            db::UnitOfWork unit(db());
            // Has to run before the seeding, or it would remove the seeded countries too. The unit
            // of work ends with its block, so the deletion is committed before the seed rows are
            // written.
            unit.exec(QStringLiteral("DELETE FROM Laender"));
            unit.commit();
        }
        tarvik::test::seedLookupData(db());
    }
    // m_registry is destroyed before the base class's members, so the database has to point at its
    // own procedures again by then.
    void TearDown() override { db().setProcedures(&database.procedures()); }

    // The control becomes a child of the window and is deleted with it; tests hold plain pointers
    // and must not delete it themselves.
    LookupCombo* combo(const char* name) { return ui::makeControl<LookupCombo>(&window, s(name)); }

    // A parent combo with one row, chosen (or not).
    LookupCombo* parent(const char* name, const QStringList& row, bool chosen = true)
    {
        // Column 1 is the bound id and column 2 the text shown; cells from the third on get hidden
        // columns named by the key table. With `chosen` false the row is in the list but not
        // selected, which is how the tests reach a filter's fallback value.
        LookupCombo* c = combo(name);
        addParentColumns(db(), *c, s(name), { { QStringLiteral("ID"), 0 }, { QStringLiteral("Text"), 1500 } });
        c->setBoundColumn(1);
        c->setDisplayColumn(2);
        c->addRow(row);
        if (chosen)
            c->setListIndex(0);
        return c;
    }

    // Calls the main filler. By default the lock flag is set and the client is 1, so locked rows
    // such as 9012 are missing unless a test passes false.
    void fill(const char* key, const char* procedure, bool bolSperreJN = true, const QString& mandant = QStringLiteral("1"))
    {
        modComboboxen::ComboboxFuellen(session, db(), window, s(key), s(procedure), mandant, bolSperreJN);
    }
    // Calls the cascading variant, which empties the target and the combos depending on it before
    // filling. The client is fixed to 1.
    void refill(const char* key, const char* procedure, bool bolSperreJN = true)
    {
        modComboboxen::ComboboxNeuFuellen(session, db(), window, s(key), s(procedure), QStringLiteral("1"), bolSperreJN);
    }
    // Calls the second filler, which also takes a module and a language. Note the differing
    // parameter order and default: here the lock flag comes last and is false.
    void fill2(const char* key, const char* procedure, const QString& modul = {}, const QString& sprache = QStringLiteral("DE"),
        bool bolSperreJN = false)
    {
        modComboFoxen2::ComboboxFuellen(
            session, db(), window, s(key), s(procedure), QStringLiteral("1"), bolSperreJN, modul, sprache);
    }

    // Runs one statement in its own unit of work and commits it, so that the procedures called
    // afterwards see the row.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        db::UnitOfWork unit(db());
        unit.exec(sql, values);
        unit.commit();
    }

    // Declared before the window, so it is destroyed after the window and its controls.
    db::ProcedureRegistry m_registry;
    ui::WorkingWindow window { QStringLiteral("frmTest"), session, dialogs };
};

} // namespace

TEST_F(ComboFillerTest, FillsTheTargetWithColumnsBoundAndDisplayColumnAndOneRowPerResultRow)
{
    dialogs.forbidMessages();
    LookupCombo* laender = combo("cmbLaender");
    LookupCombo* plz = combo("cmbPLZ");

    fill("Laender", "zrp_Laender");
    EXPECT_EQ(columnsOf(*laender), (QList<ColumnSetup> { { "ID", 0 }, { "Beschreibung", 1500 }, { "Land", 0 } }));
    EXPECT_EQ(laender->boundColumn(), 1);
    EXPECT_EQ(laender->displayColumn(), 2);
    EXPECT_TRUE(laender->autoComplete());
    // Row 9012 is locked and therefore absent, since fill() sets the lock flag by default.
    EXPECT_EQ(rowsOf(*laender), (QList<QStringList> { { "9011", "Aland", "AA" }, { "9013", "Cland", "CC" } }));

    // The postcodes of the country chosen on the window, the postcode itself shown.
    laender->setValue(9011);
    // zrp_PLZ takes its country from cmbLaender, so the choice has to be made before this call.
    fill("PLZ", "zrp_PLZ");
    EXPECT_EQ(columnsOf(*plz), (QList<ColumnSetup> { { "ID", 1060 }, { "Ort", 1500 } }));
    EXPECT_EQ(plz->boundColumn(), 1);
    // Bound and display column are the same here, so the text equals the value, while the town can
    // be read only as cell 2 of the chosen row.
    EXPECT_EQ(plz->displayColumn(), 1);
    EXPECT_EQ(rowsOf(*plz), (QList<QStringList> { { "90111", "Aort" }, { "90113", "Bort" } }));
    plz->setValue(QStringLiteral("90113"));
    EXPECT_EQ(plz->text(), QStringLiteral("90113"));
    EXPECT_EQ(plz->currentCell(2), QStringLiteral("Bort"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone after the fill";
}

// The lock flag reaches the procedure: with it the locked rows are left out (a record being
// created), without it they are listed (an existing record may still refer to them).
TEST_F(ComboFillerTest, LockFlagLeavesOutLockedRowsOnlyWhenSet)
{
    dialogs.forbidMessages();
    struct Case {
        const char* key;
        const char* procedure;
        const char* target;
        // Bound value of the locked row that must come and go with the flag; suppliers are bound
        // by a text number, the other lists by a numeric id.
        const char* locked;
    } cases[] = {
        { "Laender", "zrp_Laender", "cmbLaender", "9012" },
        { "Mengeneinheit", "zrp_Mengeneinheit", "cmbMengeneinheit", "9012" },
        { "Lieferanten", "zrp_Lieferanten", "cmbLieferanten", "L-L" },
        { "Lager", "zrp_Lager", "cmbLager", "9012" },
    };
    // The site for the warehouse case. It is made once ahead of the loop, since no case has the
    // site combo as its target.
    parent("cmbStandorte", { "9011", "Standort 9011" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LookupCombo* target = combo(c.target);
        for (const bool lock : { true, false }) {
            // Needed because a fill appends: rows left from the previous pass would blur which
            // flag value brought the locked row.
            target->clear();
            fill(c.key, c.procedure, lock);
            EXPECT_EQ(boundValues(*target).contains(s(c.locked)), !lock) << "lock " << lock;
            // Without this check an empty list would pass the case with the lock flag set, where
            // the locked row must be absent.
            EXPECT_GT(target->rowCount(), 0);
        }
    }
}

// Filters come from the window's controls, by name without regard to case; a parent without a
// chosen row gives the key's fallback.
TEST_F(ComboFillerTest, FiltersAreReadFromTheParentControlsWithTheirFallbacks)
{
    dialogs.forbidMessages();
    // Country 1 and main group 1 exist only for the fallbacks.
    exec(QStringLiteral("INSERT INTO Laender (LandID, Land, Beschreibung) VALUES (1, 'EE', 'Einsland')"));
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (1, '10001', 'Einsort')"));
    exec(QStringLiteral("INSERT INTO Lagerhauptgruppen (Mandant, LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID) "
                        "VALUES (1, 1, 'Main 1', 9011)"));
    // Sub group 1 belongs to class 9011, yet the case that falls back to class 0 expects it. Class
    // 0 therefore must not narrow the list, while main group 1 still does.
    exec(QStringLiteral("INSERT INTO Lageruntergruppen (Mandant, LageruntergruppeID, Lageruntergruppe, LagerhauptgruppeID, "
                        "LagerklasseID) VALUES (1, 1, 'Sub 1', 1, 9011)"));

    // A parent control to create before the fill: its name, its one row, and whether that row is
    // chosen.
    struct Parent {
        const char* name;
        QStringList row;
        bool chosen;
    };
    struct Case {
        const char* what;
        const char* key;
        const char* procedure;
        const char* target;
        QList<Parent> parents;
        // Bound values the fill must add, in list order; an empty list means that the procedure
        // returns no row.
        QStringList expected;
    };
    // Cases come in pairs where possible: the same parent row once chosen and once not. Country
    // 9013 chosen gives postcode 90131; the same row left unchosen gives country 1 and thus 10001.
    // The bank codes work alike: with postcode 90111 chosen only its town's code comes, and
    // without a chosen postcode both codes of country 9011 are listed.
    const Case cases[] = {
        { "chosen country", "PLZ", "zrp_PLZ", "cmbPLZ", { { "cmbLaender", { "9013", "Cland" }, true } }, { "90131" } },
        { "no country chosen: country 1", "PLZ", "zrp_PLZ", "cmbPLZ", { { "cmbLaender", { "9013", "Cland" }, false } },
            { "10001" } },
        { "control named in other letter case", "PLZ", "zrp_PLZ", "cmbPLZ", { { "CMBlaender", { "9013", "Cland" }, true } },
            { "90131" } },
        { "town of the chosen postcode", "BLZ", "zrp_BLZ", "cmbBLZ",
            { { "cmbLaender", { "9011", "Aland" }, true }, { "cmbPLZ", { "90111", "Aort" }, true } }, { "11111111" } },
        { "no postcode chosen: empty town", "BLZ", "zrp_BLZ", "cmbBLZ",
            { { "cmbLaender", { "9011", "Aland" }, true }, { "cmbPLZ", { "90111", "Aort" }, false } },
            { "11111111", "11111113" } },
        { "sub group of the chosen main group and class (window spelling)", "Lageruntergruppe", "zrp_Lageruntergruppen",
            "cmbLageruntergruppe",
            { { "cmbLagerhauptgruppe", { "9014", "Main 9014" }, true }, { "cmbLagerklasse", { "9013", "C class" }, true } },
            { "9014" } },
        { "neither main group nor class chosen: main group 1, class 0", "Lageruntergruppe", "zrp_Lageruntergruppen",
            "cmbLageruntergruppe",
            { { "cmbLagerhauptgruppe", { "9014", "Main 9014" }, false }, { "cmbLagerklasse", { "9013", "C class" }, false } },
            { "1" } },
        { "warehouse areas of site and warehouse", "Lagerbereiche", "zrp_Lagerbereiche", "cmbLagerbereiche",
            { { "cmbStandorte", { "9013", "Standort 9013" }, true }, { "cmbLager", { "9013", "Lager 9013" }, true } },
            { "9014" } },
        { "customer chosen but its id empty: customer 1", "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel",
            "cmbKundenArtikel", { { "cmbKunden", { "", "Kunde ohne Nummer" }, true } }, {} },
        { "articles of the chosen customer", "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", "cmbKundenArtikel",
            { { "cmbKunden", { "9013", "Kunde 9013" }, true } }, { "A-3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's controls, since a leftover parent of the same name could be
        // found instead of the new one. Direct children only: deeper widgets are deleted by their
        // own parents, and listing them here as well would delete them twice.
        qDeleteAll(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        for (const Parent& p : c.parents)
            parent(p.name, p.row, p.chosen);
        LookupCombo* target = combo(c.target);
        // This row shows whether the filler adds to the list or replaces it.
        target->addRow({ QStringLiteral("before") });
        fill(c.key, c.procedure);
        // An empty result leaves the combo as it was.
        QStringList expected = c.expected.isEmpty() ? QStringList { QStringLiteral("before") } : c.expected;
        // For example, an expected 90131 becomes "before", 90131, because the fill adds its rows
        // after the existing one.
        if (!c.expected.isEmpty())
            expected.prepend(QStringLiteral("before"));
        EXPECT_EQ(boundValues(*target), expected);
    }
}

TEST_F(ComboFillerTest, EmptyResultLeavesTheTargetAsItWasAndASecondFillAddsEverythingAgain)
{
    dialogs.forbidMessages();
    LookupCombo* laender = parent("cmbLaender", { "9012", "Lockland" }); // a country without postcodes
    LookupCombo* plz = combo("cmbPLZ");
    // A column, a row and a selection that do not come from the key, so that a change to any of
    // them by the empty result would show.
    plz->addColumn(QStringLiteral("Alt"), 700);
    plz->setBoundColumn(1);
    plz->setDisplayColumn(1);
    plz->addRow({ QStringLiteral("99999") });
    plz->setListIndex(0);

    fill("PLZ", "zrp_PLZ");
    // With no rows the key's columns are not added either, and the value chosen before remains.
    EXPECT_EQ(columnsOf(*plz), (QList<ColumnSetup> { { "Alt", 700 } }));
    EXPECT_EQ(rowsOf(*plz), (QList<QStringList> { { "99999" } }));
    EXPECT_EQ(plz->value(), QStringLiteral("99999"));

    // The plain filler never clears: a second fill appends columns and rows once more.
    plz->clear();
    // clear() removes the columns along with the rows, so the id column has to be added again
    // before country 9013 can be chosen.
    laender->clear();
    laender->addColumn(QStringLiteral("ID"), 0);
    laender->addRow({ QStringLiteral("9013") });
    laender->setListIndex(0);
    fill("PLZ", "zrp_PLZ");
    fill("PLZ", "zrp_PLZ");
    // Two fills of a two-column key on an emptied combo make 4 columns, and the single postcode of
    // country 9013 is listed twice.
    EXPECT_EQ(plz->columnCount(), 4);
    EXPECT_EQ(boundValues(*plz), (QStringList { "90131", "90131" }));
}

// A refilled parent empties its children (and theirs) before it is filled again, so a child
// never keeps the rows of the parent chosen before.
TEST_F(ComboFillerTest, CascadeRefillEmptiesTheChildrenBeforeRefilling)
{
    dialogs.forbidMessages();
    LookupCombo* laender = combo("cmbLaender");
    LookupCombo* plz = combo("cmbPLZ");
    LookupCombo* blz = combo("cmbBLZ");
    LookupCombo* einheit = combo("cmbMengeneinheit");
    // Serves as the control: this list does not depend on the country and is compared with its
    // saved rows at the end.
    fill("Mengeneinheit", "zrp_Mengeneinheit");
    const QList<QStringList> einheiten = rowsOf(*einheit);
    ASSERT_FALSE(einheiten.isEmpty());

    // The lock flag is off because the locked country 9012 is chosen further down and has to be in
    // the list.
    refill("Laender", "zrp_Laender", false);
    laender->setValue(9011);
    refill("PLZ", "zrp_PLZ");
    EXPECT_EQ(boundValues(*plz), (QStringList { "90111", "90113" }));
    plz->setValue(QStringLiteral("90111"));
    refill("BLZ", "zrp_BLZ");
    EXPECT_EQ(boundValues(*blz), (QStringList { "11111111" }));
    // A bank code is chosen so that emptying the list is a change of the selection and not only of
    // the rows.
    blz->setListIndex(0);

    // Another country: its postcodes alone, with the key's two columns, and no bank codes of the
    // town chosen before.
    QSignalSpy blzChanged(blz, &LookupCombo::listIndexChanged);
    laender->setValue(9013);
    // Names only the postcode key. The bank codes depend on the postcode combo, so they are
    // emptied with it but not filled again.
    refill("PLZ", "zrp_PLZ");
    EXPECT_EQ(boundValues(*plz), (QStringList { "90131" }));
    // Two columns and not four: the refill drops the old columns before the key's columns are
    // added.
    EXPECT_EQ(plz->columnCount(), 2);
    EXPECT_EQ(plz->listIndex(), -1);
    EXPECT_EQ(blz->rowCount(), 0);
    EXPECT_EQ(blz->columnCount(), 0);
    EXPECT_EQ(blz->text(), QString());
    EXPECT_EQ(blzChanged.count(), 1) << "the window hears that the bank code is gone";

    // A country without postcodes leaves the postcode list empty.
    laender->setValue(9012);
    // The plain fill would leave the old rows on an empty result. The list ends up empty only
    // because the refill cleared it first.
    refill("PLZ", "zrp_PLZ");
    EXPECT_EQ(plz->rowCount(), 0);

    // Combos that do not hang on the country keep their rows.
    EXPECT_EQ(rowsOf(*einheit), einheiten);
}

// Which combos hang on a parent follows the key they were last filled by, not their name alone:
// the customer articles of an order hang on the customer, those of the turnover window on the site.
TEST_F(ComboFillerTest, CascadeFollowsTheKeyTheChildWasFilledBy)
{
    dialogs.forbidMessages();
    LookupCombo* standorte = combo("cmbStandorte");
    // Fills the site by its real key, since it is refilled and chosen anew below; the other
    // parents are simple one-row combos.
    fill("Standorte", "zrp_Standorte");
    standorte->setValue(9011);
    parent("cmbKunden", { "9011", "Kunde A" });
    parent("cmbKunden1", { "9011", "Kunde A" });
    parent("cmbJahr", { "2024", "2024" });
    LookupCombo* artikel = combo("cmbKundenArtikel");
    LookupCombo* lager = combo("cmbLager");
    LookupCombo* bereiche = combo("cmbLagerbereiche");
    // This key fills cmbLager. Its row 9011 must then be chosen, because the areas are read for
    // both site and warehouse.
    fill("LagerArtikelstamm", "zrp_LagerArtikelstamm");
    lager->setValue(9011);
    fill("Lagerbereiche", "zrp_Lagerbereiche");
    ASSERT_GT(bereiche->rowCount(), 0);

    fill("zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel");
    ASSERT_EQ(boundValues(*artikel), (QStringList { "A-1" }));
    // The result includes indirect dependents, the areas among them, but not the customer
    // articles, whose last key reads the customer.
    EXPECT_EQ(modComboboxen::AbhaengigeComboboxen(window, *standorte), (QList<LookupCombo*> { lager, bereiche }));
    refill("Standorte", "zrp_Standorte");
    EXPECT_EQ(boundValues(*artikel), (QStringList { "A-1" })) << "the order's customer articles do not depend on the site";
    EXPECT_EQ(lager->rowCount(), 0);
    EXPECT_EQ(bereiche->rowCount(), 0) << "areas hang on the site through the warehouse";

    // The refill has dropped the selection of the site, so it is chosen again before the next
    // child is filled for it.
    standorte->setValue(9011);
    artikel->clear();
    // Same control, other key. From this fill on, the article combo counts as a dependent of the
    // site, and the next refill of the site empties it.
    fill2("cmbKundenArtikel", "zrp_mod_ST_Artikel", {}, QStringLiteral("DE"));
    ASSERT_EQ(boundValues(*artikel), (QStringList { "A-1", "A-L" })) << "the second filler lists the locked article too";
    refill("Standorte", "zrp_Standorte");
    EXPECT_EQ(artikel->rowCount(), 0) << "the turnover window's articles are those of the site";
}

// A failure of the main filler ends the fill with the system's report in the window's dialogs:
// the log-book row naming the key and the procedure, and the log writer's detailed box (error
// icon) with the error number and description; never the description alone in a box.
TEST_F(ComboFillerTest, MainFillerReportsEveryFailureInOneBoxAndLeavesTheTarget)
{
    // Returns the postcode without the town the key also reads, so this failure can show only
    // after the query has succeeded. The parameters match zrp_PLZ's filter on the country, so that
    // the call itself is accepted.
    m_registry.add(QStringLiteral("test"), QStringLiteral("zrp_PLZOhneOrt"),
        lookup::lookupParams({ { "@LandID", QMetaType::Int } }), [](db::Database& d, const db::Params&) {
            return d.query(QStringLiteral("SELECT PLZ FROM Postleitzahlen WHERE LandID = 9011"));
        });
    // One way to make the postcode fill fail. `number` is the error number expected in both the
    // box and the log book: 438 for a missing control, 13 for a text that is no number,
    // OtherNumber for failures on the database side. `inDescription` is the part of the
    // description that names the cause.
    struct Case {
        const char* what;
        bool withParent;
        bool withTarget;
        const char* mandant;
        const char* procedure;
        qint32 number;
        const char* inDescription;
    } cases[] = {
        { "the parent control is missing", false, true, "1", "zrp_PLZ", 438, "cmbLaender" },
        { "the target control is missing", true, false, "1", "zrp_PLZ", 438, "cmbPLZ" },
        { "the client text is not a number", true, true, "1x", "zrp_PLZ", 13, "1x" },
        { "the procedure does not exist", true, true, "1", "zrp_GibtEsNicht", db::DbError::OtherNumber, "zrp_GibtEsNicht" },
        { "the result lacks a column the key reads", true, true, "1", "zrp_PLZOhneOrt", db::DbError::OtherNumber, "ORT" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qDeleteAll(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        // Drops the boxes of the previous case, so that the count of one below belongs to this
        // fill alone.
        dialogs.clear();
        if (c.withParent)
            parent("cmbLaender", { "9011", "Aland" });
        LookupCombo* target = c.withTarget ? combo("cmbPLZ") : nullptr;
        // The row is added without a column, so columnCount() must still be 0 after the failure;
        // any other value would mean that the fill had begun to change the target.
        if (target)
            target->addRow({ QStringLiteral("kept") });

        modComboboxen::ComboboxFuellen(session, db(), window, QStringLiteral("PLZ"), s(c.procedure), s(c.mandant), true);

        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        EXPECT_EQ(box.title, ui::kTitle);
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        // The box text has a fixed layout of 8 lines, with the error number at index 5 and the
        // description at index 6. The assertion stops the test before those accesses if the layout
        // differs.
        ASSERT_EQ(lines.size(), 8) << box.text.toStdString();
        EXPECT_EQ(lines.at(5), QStringLiteral("Error Number: ") + QString::number(c.number));
        EXPECT_TRUE(lines.at(6).contains(s(c.inDescription))) << lines.at(6).toStdString();
        // Newest entry first, so the rows logged by the earlier cases do not matter.
        const db::RowSet rows = db().query(QStringLiteral("SELECT Eintrag, ErrNummer FROM Logbuch ORDER BY LogbuchID DESC"));
        ASSERT_FALSE(rows.isEmpty());
        const db::Row row = rows.first();
        // For the first case the entry has to end in " BOX:PLZ PROC:zrp_PLZ", which lets a reader
        // of the log book find the key and the procedure.
        EXPECT_TRUE(row.text(QStringLiteral("Eintrag")).endsWith(QStringLiteral(" BOX:PLZ PROC:") + s(c.procedure)));
        EXPECT_EQ(row.integer(QStringLiteral("ErrNummer")), c.number);
        if (target) {
            EXPECT_EQ(target->columnCount(), 0);
            EXPECT_EQ(boundValues(*target), (QStringList { "kept" }));
        }
        // The wait cursor has to be restored on the failure paths as well, or it would stay for
        // the whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Without a working window around the combo the box still goes through the dialogs service
// handed in.
TEST_F(ComboFillerTest, MainFillerWithExplicitDialogsForAPlainWidget)
{
    // A plain QWidget carries no dialogs service of its own, hence the overload that takes one.
    // The postcode key needs cmbLaender, which is not created here, so the fill ends with error
    // 438.
    QWidget plain;
    plain.setObjectName(QStringLiteral("frmPlain"));
    ui::makeControl<LookupCombo>(&plain, QStringLiteral("cmbPLZ"));
    modComboboxen::ComboboxFuellen(
        session, db(), dialogs, plain, QStringLiteral("PLZ"), QStringLiteral("zrp_PLZ"), QStringLiteral("1"), true);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("frmPlain")));
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Error Number: 438")));
}

// The second filler shows nothing: the failure reaches the window's own error handling, with
// the numbers the log book records.
TEST_F(ComboFillerTest, SecondFillerPassesFailuresToTheCaller)
{
    dialogs.forbidMessages();
    combo("cmbArtikel");
    try {
        fill2("cmbArtikel", "zrp_mod_ST_Artikel");
        // FAIL() leaves the test by returning and not by throwing, so the handler below cannot
        // swallow it.
        FAIL() << "a missing cmbStandorte must fail";
    } catch (const modComboboxen::SteuerelementFehlt& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("cmbStandorte")));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // From here on both parents exist with usable rows, so the client text is the only thing that
    // can fail next.
    parent("cmbStandorte", { "9011", "Standort" });
    LookupCombo* jahr = parent("cmbJahr", { "2024", "2024" });
    try {
        // Called directly because fill2() fixes the client to 1.
        modComboFoxen2::ComboboxFuellen(session, db(), window, QStringLiteral("cmbArtikel"), QStringLiteral("zrp_mod_ST_Artikel"),
            QStringLiteral("eins"), false, {}, QStringLiteral("DE"));
        FAIL() << "a client text that is no number must fail";
    } catch (const std::exception& e) {
        // The exception is turned into the number the log book would record; 13 is the same number
        // the main filler reports for such a client text.
        EXPECT_EQ(modLogbuch::Fehler::aus(e).nummer, 13);
    }
    // A year that is no number.
    jahr->clear();
    // The row is replaced and chosen again, since a year that is not selected would not be read
    // from the combo.
    jahr->addRow({ QStringLiteral("zweitausend") });
    jahr->setListIndex(0);
    try {
        fill2("cmbArtikel", "zrp_mod_ST_Artikel");
        FAIL() << "a year that is no number must fail";
    } catch (const std::exception& e) {
        EXPECT_EQ(modLogbuch::Fehler::aus(e).nummer, 13);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("zweitausend")));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ComboFillerTest, UnknownKeyRunsTheProcedureAndFillsNothing)
{
    dialogs.forbidMessages();
    // Records the parameters of each call. The lambda holds a reference to this local list and
    // stays in m_registry beyond the test body, so the procedure must not be called after the test
    // has returned.
    QList<db::Params> calls;
    m_registry.add(QStringLiteral("test"), QStringLiteral("zrp_Protokoll"), lookup::lookupParams(),
        [&calls](db::Database& d, const db::Params& p) {
            calls.append(p);
            // Returns a row on purpose: the targets then stay empty because the key is unknown,
            // not because the result is empty.
            return d.query(QStringLiteral("SELECT 1 AS Eins"));
        });
    // The targets the keys have in the other filler stay untouched.
    LookupCombo* kontrakte = combo("cmbKontrakte");
    LookupCombo* laender = combo("cmbLaender");
    fill("Protokoll", "zrp_Protokoll", true, QString());
    // A key of the second filler is unknown to the main filler, and the other way round.
    fill("cmbKontrakte", "zrp_Protokoll", false, QStringLiteral("2"));
    // Passes the lock flag as true, so that the False expected in the third call can only come
    // from the second filler itself.
    fill2("Laender", "zrp_Protokoll", {}, QStringLiteral("DE"), true);
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(0).integer(QStringLiteral("Mandant")), 1) << "an empty client text is client 1";
    EXPECT_TRUE(calls.at(0).boolean(QStringLiteral("bolSperreJN")));
    EXPECT_EQ(calls.at(1).integer(QStringLiteral("Mandant")), 2);
    EXPECT_FALSE(calls.at(1).boolean(QStringLiteral("bolSperreJN")));
    EXPECT_EQ(calls.at(2).integer(QStringLiteral("Mandant")), 1);
    EXPECT_FALSE(calls.at(2).boolean(QStringLiteral("bolSperreJN"))) << "the second filler passes False";
    for (const LookupCombo* target : { kontrakte, laender }) {
        EXPECT_EQ(target->rowCount(), 0);
        EXPECT_EQ(target->columnCount(), 0);
    }
}

// The contract list is the one list the filler replaces itself, and only when new contracts come.
TEST_F(ComboFillerTest, ContractsReplaceThePreviousOnesOnlyWhenThereAreNewOnes)
{
    // The contracts are read for customer, article and date. The first two stay fixed through the
    // test, so the differing lists come from the date alone.
    parent("cmbKunden", { "9011", "Kunde A" });
    parent("cmbKundenArtikel", { "A-1", "Artikel A-1" });
    // Created with index 3, whereas the test over all keys makes its text boxes without one; the
    // filler has to find the box by name in both cases.
    auto* datum = ui::makeControl<ui::TextBox>(&window, QStringLiteral("txtDatum"), 3);
    LookupCombo* kontrakte = combo("cmbKontrakte");

    datum->setText(QStringLiteral("15.06.2024"));
    fill2("cmbKontrakte", "zrp_mod_VK_KontraktArtikel");
    EXPECT_EQ(columnsOf(*kontrakte),
        (QList<ColumnSetup> { { "KontraktID", 350 }, { "ArtikelNr", 650 }, { "Menge", 500 }, { "Preis", 500 },
            { "Mengeneinheit", 0 }, { "Preiseinheit", 0 } }));
    EXPECT_EQ(kontrakte->displayColumn(), 1);
    EXPECT_EQ(sorted(boundValues(*kontrakte)), (QStringList { "9011", "9012" })) << "the locked one listed, as always here";

    datum->setText(QStringLiteral("15.06.2023"));
    fill2("cmbKontrakte", "zrp_mod_VK_KontraktArtikel");
    // Six columns and not twelve, and three rows below: appending would have given the 2 earlier
    // rows plus 3 new ones.
    EXPECT_EQ(kontrakte->columnCount(), 6);
    EXPECT_EQ(sorted(boundValues(*kontrakte)), (QStringList { "9011", "9012", "9013" }));

    datum->setText(QStringLiteral("01.02.2025"));
    fill2("cmbKontrakte", "zrp_mod_VK_KontraktArtikel");
    // The date lies outside the seeded contracts, so the result is empty and nothing is removed. A
    // list for a new date can therefore still show the contracts of an earlier one.
    EXPECT_EQ(sorted(boundValues(*kontrakte)), (QStringList { "9011", "9012", "9013" })) << "no contracts: the earlier ones stay";
}

TEST_F(ComboFillerTest, SecondFillerReadsOptionButtonsModuleLanguageAndThePersonsLanguage)
{
    // Batch tracing: the first option button set gives the direction; none set: both.
    parent("cmbStandorte", { "9011", "Standort 9011" });
    // Three buttons of one name told apart by index 0 to 2, none of them set at first.
    QList<ui::OptionButton*> options;
    for (int i = 0; i < 3; ++i)
        options.append(ui::makeControl<ui::OptionButton>(&window, QStringLiteral("optAuswahl"), i));
    LookupCombo* charge = combo("cmbArtikelCharge");
    fill2("cmbArtikelCharge", "zrp_mod_ST_ArtikelChargeVerfolgung");
    EXPECT_EQ(sorted(boundValues(*charge)), (QStringList { "A-1", "A-3", "A-L" }));
    // With button 1 set the list narrows from three articles to two: A-3 drops out.
    options.at(1)->setValue(true);
    charge->clear();
    fill2("cmbArtikelCharge", "zrp_mod_ST_ArtikelChargeVerfolgung");
    EXPECT_EQ(sorted(boundValues(*charge)), (QStringList { "A-1", "A-L" }));

    // Processing states of the module in the language asked for, the name shown.
    LookupCombo* va = combo("cmbVA");
    fill2("zrp_VerarbeitungsstatusAnzeigen", "zrp_VerarbeitungsstatusAnzeigen", QStringLiteral("Einkauf"), QStringLiteral("GB"));
    // The expected texts are read from the table itself, in the order the list must have, because
    // the rows below are compared position by position.
    const db::RowSet texts
        = db().query(QStringLiteral("SELECT VAVon, GB FROM VerarbeitungsstatusTexte WHERE Modul = ? ORDER BY VAVon, VABis"),
            { QStringLiteral("Einkauf") });
    // Guards the loop below, which would check nothing if the module had no texts.
    ASSERT_FALSE(texts.isEmpty());
    ASSERT_EQ(va->rowCount(), texts.size());
    EXPECT_EQ(va->displayColumn(), 3);
    for (int r = 0; r < va->rowCount(); ++r) {
        EXPECT_EQ(va->cell(r, 1), texts.row(r).text(QStringLiteral("VAVon")));
        EXPECT_EQ(va->cell(r, 3), texts.row(r).text(QStringLiteral("GB")));
    }

    // Menu groups: the current language in column 2, the chosen person's (column 6 of the
    // person combo) in column 3.
    exec(QStringLiteral("INSERT INTO MenueStruktur (keyID, keyStruktur, Reihenfolge, DE, GB) VALUES (?, ?, ?, ?, ?)"),
        { 9011, QStringLiteral("keyTestGruppe"), 9011, QStringLiteral("&Stammdaten"), QStringLiteral("&Master data") });
    // Six cells, because the language is read from the sixth; parent() adds the hidden columns
    // that make the further cells reachable by name.
    LookupCombo* person = parent("cmbPersonalMenue", { "9011", "Max Muster", "mmuster", "", "Wahr", "DE" });
    LookupCombo* gruppen = combo("cmbMenueHauptgruppen");
    // Looks the group up by its id, so other groups in the menu table do not matter. If it is
    // missing, the empty list makes the comparison fail without reading a row that is not there.
    auto groupRow = [gruppen]() -> QStringList {
        for (int r = 0; r < gruppen->rowCount(); ++r)
            if (gruppen->cell(r, 1) == QLatin1String("9011"))
                return gruppen->row(r);
        return {};
    };
    fill2("cmbMenueHauptgruppen", "zrp_HauptmenueAnzeigen", QStringLiteral("Stammdaten"), QStringLiteral("GB"));
    EXPECT_EQ(groupRow(), (QStringList { "9011", "Master data", "Stammdaten" }));
    // With no person chosen there is no second language to read, and column 3 must hold "No
    // Entry".
    person->setListIndex(-1);
    gruppen->clear();
    fill2("cmbMenueHauptgruppen", "zrp_HauptmenueAnzeigen", QStringLiteral("Stammdaten"), QStringLiteral("GB"));
    EXPECT_EQ(groupRow(), (QStringList { "9011", "Master data", "No Entry" }));
}

// The second filler lists locked rows too: the procedure gets @bolSperreJN False whatever its
// caller passes (the log-in passes true).
TEST_F(ComboFillerTest, SecondFillerListsLockedRowsWhateverTheFlag)
{
    LookupCombo* anreden = combo("cmbAnreden");
    for (const bool lock : { false, true }) {
        // Without this the rows of the first pass would still be there and satisfy the second one.
        anreden->clear();
        fill2("cmbAnreden", "zrp_Anreden", {}, QStringLiteral("DE"), lock);
        EXPECT_TRUE(boundValues(*anreden).contains(QStringLiteral("9011")));
        EXPECT_TRUE(boundValues(*anreden).contains(QStringLiteral("9012"))) << "lock " << lock;
    }
}

namespace {

// What the parent controls of the key table hold in the all-keys test: the seeded rows of
// client company 1 that every child list has a row for.
const std::map<QString, QStringList>& parentRows()
{
    static const std::map<QString, QStringList> rows = {
        { "cmbstandorte", { "9011", "Standort 9011" } },
        { "cmblaender", { "9011", "Aland" } },
        { "cmbplz", { "90111", "Aort" } },
        { "cmblagerklasse", { "9011", "A Lagerklassen" } },
        { "cmblagerhauptgruppe", { "9011", "Main 9011" } },
        { "cmbwarenklasse", { "9011", "A Warenklassen" } },
        { "cmbwarenhauptgruppe", { "9011", "Main 9011" } },
        { "cmblager", { "9011", "Lager 9011" } },
        { "cmblagerbereiche", { "9011", "Bereich 9011" } },
        { "cmbkunden", { "9011", "Kunde A" } },
        { "cmbkunden1", { "9011", "Kunde A" } },
        { "cmblieferanten", { "L-A", "Lieferant L-A" } },
        { "cmblieferanten1", { "L-A", "Lieferant L-A" } },
        { "cmbjahr", { "2024" } },
        { "cmbkundenartikel", { "A-1", "Artikel A-1" } },
        { "cmbpersonalmenue", { "9011", "Max Muster", "mmuster", "", "Wahr", "DE" } },
    };
    return rows;
}

// The bound value of the seeded active row of client company 1 that each list must show.
QString activeRow(const QString& key)
{
    static const std::map<QString, QString> special = {
        { "Mandanten", "1" },
        { "PLZ", "90111" },
        { "BLZ", "11111111" },
        { "cmbJahr", "2024" },
        { "zrpAnwender", "mmuster" },
        { "Lieferanten", "L-A" },
        { "mod_EK_BestellungLieferanten", "L-A" },
        { "Lieferanten1", "L-A" },
        { "zrp_VerarbeitungsstatusAnzeigen", "" },
        { "cmbMenueHauptgruppen", "" },
    };
    static const QStringList articleKeys = { "NaturalrabattArtikel", "EinkaufsArtikel", "VerkaufsArtikel",
        "zrp_mod_LG_ArtikelLagerung", "zrp_mod_LG_ArtikelLagerung1", "zrp_mod_LG_ArtikelLagerungAusBestellung", "cmbArtikelKasse",
        "cmbStuecklistenArtikel", "cmbRohstoffNr", "zrp_mod_VK_KundenArtikel", "mod_EK_LieferantenArtikel", "cmbArtikel",
        "cmbKundenArtikel", "cmbLieferantenArtikel", "cmbArtikelCharge", "cmbLagerArtikelstamm" };
    if (articleKeys.contains(key))
        return QStringLiteral("A-1");
    const auto it = special.find(key);
    return it != special.end() ? it->second : QStringLiteral("9011");
}

// Three controls are named differently on their windows than in the key table.
QString windowSpelling(const QString& name)
{
    // Applied to targets and parents alike, so the fill succeeds only if the filler ignores letter
    // case when it looks for its controls. Names that are not listed pass through unchanged.
    static const std::map<QString, QString> spelling = { { "cmbLagerHauptgruppe", "cmbLagerhauptgruppe" },
        { "cmbLiefertermintexte", "cmbLieferterminTexte" }, { "cmbEinkaufsartikel", "cmbEinkaufsArtikel" } };
    const auto it = spelling.find(name);
    return it != spelling.end() ? it->second : name;
}

} // namespace

// Every key of both fillers, with every procedure windows pass with it, fills its target on a
// window that has the controls the key reads: the key's columns with their widths, bound and
// display column, auto-completion, and rows with the key's cells including the seeded row.
TEST_F(ComboFillerTest, EveryKeyFillsItsTargetOnAWindowWithItsControls)
{
    dialogs.forbidMessages();
    for (const LookupKey& key : lookup::allKeys(db())) {
        for (const QString& procedure : key.procedures) {
            SCOPED_TRACE(QString(key.key + u' ' + procedure).toStdString());
            // A new window for each procedure, so neither the target nor the parents carry rows or
            // columns over from the fill before.
            ui::WorkingWindow w(QStringLiteral("frmAlleSchluessel"), session, dialogs);
            auto* target = ui::makeControl<LookupCombo>(&w, windowSpelling(key.target));
            QStringList parents;
            for (const lookup::FilterInput& f : key.filters) {
                // A fixed value, or a filter without a control, needs nothing on the window.
                if (f.control.isEmpty() || f.source == lookup::Source::Fixed)
                    continue;
                if (f.source == lookup::Source::OptionIndex) {
                    // As many buttons as the key expects, with the first one set so that the
                    // choice is unambiguous.
                    for (int i = 0; i < f.optionCount; ++i)
                        ui::makeControl<ui::OptionButton>(&w, f.control, i)->setValue(i == 0);
                } else if (f.source == lookup::Source::BoxText) {
                    // The same date as in the contract test, where it yields contracts; another
                    // one could leave that list empty.
                    ui::makeControl<ui::TextBox>(&w, f.control)->setText(QStringLiteral("15.06.2024"));
                } else {
                    parents.append(f.control);
                }
            }
            // The person combo is read for its language and is not necessarily among the filters,
            // so it is added separately.
            if (!key.personLanguage.control.isEmpty())
                parents.append(key.personLanguage.control);
            for (const QString& name : parents) {
                const auto row = parentRows().find(name.toLower());
                ASSERT_NE(row, parentRows().end()) << "no row for the parent " << name.toStdString();
                auto* c = ui::makeControl<LookupCombo>(&w, windowSpelling(name));
                // Takes the key table's own spelling; the match inside ignores letter case. The
                // remaining cells get their names from the key that fills this parent.
                addParentColumns(db(), *c, name, { { QStringLiteral("ID"), 0 } });
                c->addRow(row->second);
                c->setListIndex(0);
            }

            // The two fillers fail differently: the main one through a box, which forbidMessages()
            // covers, the second one by throwing, hence the assertion in the other branch.
            if (key.filler == Filler::Main) {
                modComboboxen::ComboboxFuellen(session, db(), w, key.key, procedure, QStringLiteral("1"), true);
            } else {
                ASSERT_NO_THROW(modComboFoxen2::ComboboxFuellen(session, db(), w, key.key, procedure, QStringLiteral("1"), false,
                    QStringLiteral("Verkauf"), QStringLiteral("DE")));
            }

            EXPECT_EQ(columnsOf(*target), columnsOf(key));
            EXPECT_EQ(target->boundColumn(), key.boundColumn);
            EXPECT_EQ(target->displayColumn(), key.displayColumn);
            EXPECT_TRUE(target->autoComplete());
            // Stops here when no row came, since the row loop below would then pass without
            // checking anything.
            ASSERT_GT(target->rowCount(), 0);
            for (int r = 0; r < target->rowCount(); ++r)
                EXPECT_EQ(target->row(r).size(), key.cells.size()) << "row " << r;
            // Finding the seeded row shows that the filters reached the procedure with usable
            // values, beyond the fact that some rows came back.
            const QString active = activeRow(key.key);
            if (!active.isEmpty()) {
                EXPECT_TRUE(boundValues(*target).contains(active)) << active.toStdString();
            }
        }
    }
}
