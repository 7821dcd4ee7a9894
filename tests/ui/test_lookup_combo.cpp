/*
 * Exercises a combo box whose list has several columns, together with the flat row container that
 * holds its cells. Most tests load the same five countries, act on the combo from code or through
 * simulated keys and mouse clicks, and then compare row index, shown text and bound value, which
 * have to agree. Tests on data alone use a bare combo; those on typing, focus and the drop-down
 * put it into a window that must be active first. Signal spies separate choices made from code
 * from those a person confirms. Filling by key runs through a fake provider that hands out
 * prepared lists and records each question.
 */
#include "UiTest.h"
#include "ui/LookupCombo.h"
#include "ui/Units.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest-spi.h>

namespace tarvik::ui {
// Has to stand in the namespace of LookupRows, because googletest finds a printer by
// argument-dependent lookup. A failed comparison then lists the cells row by row.
void PrintTo(const LookupRows& rows, std::ostream* os)
{
    for (const QStringList& row : rows.toList())
        ::PrintTo(row, os);
}
} // namespace tarvik::ui

using namespace tarvik;
using tarvik::test::TestWindow;
using tarvik::ui::LookupCombo;

namespace {

// The countries as a filler would set them up: a hidden id column (bound), the name (shown)
// and a code.
void fillCountries(LookupCombo& combo)
{
    // Width 0 keeps the id out of the drop-down, while value() can still read it as the bound
    // cell.
    combo.addColumn(QStringLiteral("ID"), 0);
    combo.addColumn(QStringLiteral("Land"), 2000);
    combo.addColumn(QStringLiteral("Kürzel"), 600);
    // Bound and display column count from 1 in the order of the addColumn calls above: 1 is the
    // id, 2 the name. Inserting a column before them means moving both numbers.
    combo.setBoundColumn(1);
    combo.setDisplayColumn(2);
    combo.setAutoComplete(true);
    // addItem splits its text at the TABs into cells; addRow takes cells that are already apart.
    combo.addItem(QStringLiteral("1\tDeutschland\tDE"));
    combo.addItem(QStringLiteral("2\tDänemark\tDK"));
    combo.addItem(QStringLiteral("3\tÖsterreich\tAT"));
    combo.addRow({ QStringLiteral("10"), QStringLiteral("Schweiz") }); // a row without a code
    // The name begins with the whole of row 0's name and the id 11 begins with row 0's id 1, so
    // matching by prefix where a whole match is due would show up. The tests rely on this row
    // coming after row 0.
    combo.addItem(QStringLiteral("11\tDeutschland-Ost\t"));
}

// Rows by key for the provider tests, recording what it was asked.
class FakeProvider : public ui::LookupProvider {
public:
    QHash<QString, ui::LookupList> lists;
    // Both lists grow by one entry per lookup, so the same index gives the key and the filters of
    // one call.
    QStringList askedKeys;
    QList<QVariantMap> askedFilters;

    ui::LookupList lookup(const QString& key, const QVariantMap& filters) override
    {
        askedKeys.append(key);
        askedFilters.append(filters);
        // QHash::value gives a default-constructed list for a key that was not inserted; that is
        // how the fill test gets its empty result.
        return lists.value(key);
    }
};

} // namespace

// Rows count from 0 but columns from 1, so cell(2, 3) is the third cell of the third row, "AT". An
// index outside either range reads as empty text and must not reach a neighbouring cell.
TEST(LookupCombo, CellsByRowAndColumnCountedFromOne)
{
    LookupCombo combo;
    fillCountries(combo);

    EXPECT_EQ(combo.columnCount(), 3);
    EXPECT_EQ(combo.columnCaption(2), QStringLiteral("Land"));
    EXPECT_EQ(combo.columnWidthTwips(1), 0);
    EXPECT_EQ(combo.rowCount(), 5);

    struct Case {
        int row;
        int column;
        QString cell;
    } cases[] = {
        { 0, 1, QStringLiteral("1") },
        { 0, 2, QStringLiteral("Deutschland") },
        { 2, 3, QStringLiteral("AT") },
        { 3, 3, QString() }, // the row has fewer cells than columns
        { 4, 3, QString() }, // an empty last cell after a TAB
        { 0, 0, QString() }, // columns start at 1
        { 0, 4, QString() },
        { -1, 1, QString() },
        { 5, 1, QString() },
    };
    // The message names row and column because a failure in the loop reports the same source line
    // for each case.
    for (const Case& c : cases)
        EXPECT_EQ(combo.cell(c.row, c.column), c.cell) << "row " << c.row << " column " << c.column;

    // An empty field between two TABs keeps the following fields in their columns.
    combo.addItem(QStringLiteral("12\t\tXX"));
    // The item lands in row 5, after the five filled ones. Splitting has to keep the empty part
    // between the TABs, or "XX" would slip into column 2.
    EXPECT_EQ(combo.cell(5, 2), QString());
    EXPECT_EQ(combo.cell(5, 3), QStringLiteral("XX"));
}

// The flat rows: cells found by their ends, rows of any length, lists joined after each other.
TEST(LookupRows, CellsOfRowsOfEveryLengthAndListsAppended)
{
    // Four rows with 3, 0, 1 and 2 cells. The empty braces are a row without cells, which still
    // counts as a row.
    ui::LookupRows rows { { QStringLiteral("1"), QString(), QStringLiteral("DE") }, {}, { QStringLiteral("2") },
        { QString(), QString() } };
    // A row built in place, cell by cell, after the rows added as lists.
    rows.cellText() += QStringLiteral("3");
    // Closes the cell holding "3". The two pieces added next, "Öster" and "reich", then form one
    // cell, and endRow closes a row of two cells.
    rows.endCell();
    rows.cellText() += QStringLiteral("Öster");
    rows.cellText() += QStringLiteral("reich");
    rows.endCell();
    rows.endRow();

    ui::LookupRows more { { QStringLiteral("4"), QStringLiteral("Schweiz") } };
    more.append(rows); // after a row of its own: every end moves on by what was there
    more.append(QStringList { QStringLiteral("5") });

    // Expected places after joining: row 0 is the list's own, rows 1 to 5 are the five of the
    // appended list in their order, row 6 is the single row added last. Here cells count from 0,
    // unlike the columns of the combo.
    struct Case {
        qsizetype row;
        qsizetype cell;
        QString text;
    } cases[] = {
        { 0, 0, QStringLiteral("4") },
        { 0, 1, QStringLiteral("Schweiz") },
        { 1, 0, QStringLiteral("1") },
        { 1, 1, QString() }, // an empty cell between two others
        { 1, 2, QStringLiteral("DE") },
        { 1, 3, QString() }, // beyond the row's cells
        { 2, 0, QString() }, // a row without cells
        { 3, 0, QStringLiteral("2") },
        { 4, 1, QString() },
        { 5, 0, QStringLiteral("3") },
        { 5, 1, QStringLiteral("Österreich") },
        { 6, 0, QStringLiteral("5") },
        { 7, 0, QString() },
        { -1, 0, QString() },
        { 1, -1, QString() },
    };
    // QString treats null and empty as equal, so a missing cell and an empty one look alike in
    // this table. The cell counts below tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(more.cell(c.row, c.cell).toString(), c.text) << "row " << c.row << " cell " << c.cell;

    // Stops the test on a wrong size, because the loop below indexes the seven expected counts by
    // row number.
    ASSERT_EQ(more.size(), 7);
    const qsizetype counts[] = { 2, 3, 0, 1, 2, 2, 1 };
    for (qsizetype r = 0; r < more.size(); ++r)
        EXPECT_EQ(more.cellCount(r), counts[r]) << "row " << r;
    EXPECT_EQ(more.row(5), (QStringList { QStringLiteral("3"), QStringLiteral("Österreich") }));
    // Skips the list's own first row and the one added last, which leaves the five appended rows.
    EXPECT_EQ(more.toList().mid(1, 5), rows.toList());

    // Rows with the same text but other cells, or an empty cell against none, are not the same.
    EXPECT_NE((ui::LookupRows { { QStringLiteral("ab") } }), (ui::LookupRows { { QStringLiteral("a"), QStringLiteral("b") } }));
    // One row with one empty cell against one row with none; the next line sets a row without
    // cells against no rows at all. Comparing the joined text alone would call both pairs equal.
    EXPECT_NE((ui::LookupRows { { QString() } }), (ui::LookupRows { QStringList() }));
    EXPECT_NE((ui::LookupRows { QStringList() }), ui::LookupRows());
    EXPECT_EQ(ui::LookupRows(rows.toList()), rows);
    ui::LookupRows twice = more;
    // Source and target are the same object, so the append must work from the state before it
    // began. Seven rows become 14, the old ones twice in order.
    twice.append(twice);
    EXPECT_EQ(twice.toList(), more.toList() + more.toList());

    rows.clear();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(rows.cell(0, 0).toString(), QString());
    EXPECT_EQ(more.size(), 7) << "the rows appended stay with the list they were appended to";
}

// Reading the list again for the drop-down puts the new rows in place; the chosen row stays
// chosen at its new place, or is kept after the new rows when they lack it.
TEST(LookupCombo, RowsReadAgainKeepTheChosenRowAndTheText)
{
    const ui::LookupRows moved { { QStringLiteral("10"), QStringLiteral("Schweiz") },
        { QStringLiteral("2"), QStringLiteral("Dänemark") }, { QStringLiteral("3"), QStringLiteral("Österreich") } };
    const ui::LookupRows without { { QStringLiteral("1"), QStringLiteral("Deutschland") } };
    // "chosen" counts in the five old rows, "index" and "rowCount" in the list afterwards.
    // Choosing 3 (Schweiz) ends at index 0, because the new list begins with it. Choosing 1
    // (Dänemark) against the one-row list ends at index 1 of two rows, as the old row is put
    // behind the new one.
    struct Case {
        const char* what;
        int chosen;
        ui::LookupRows rows;
        int index;
        int rowCount;
        QString text;
    } cases[] = {
        { "chosen row at another place", 2, moved, 2, 3, QStringLiteral("Österreich") },
        { "chosen row further down in the old rows, first in the new", 3, moved, 0, 3, QStringLiteral("Schweiz") },
        { "chosen row missing", 1, without, 1, 2, QStringLiteral("Dänemark") },
        { "nothing chosen", -1, without, -1, 1, QString() },
    };
    for (const Case& c : cases) {
        LookupCombo combo;
        fillCountries(combo);
        combo.setListIndex(c.chosen);
        // The spies start after the choice above, so they count only what replaceRows reports.
        QSignalSpy changed(&combo, &LookupCombo::listIndexChanged);
        QSignalSpy clicked(&combo, &LookupCombo::clicked);
        combo.replaceRows(c.rows);
        EXPECT_EQ(combo.listIndex(), c.index) << c.what;
        EXPECT_EQ(combo.rowCount(), c.rowCount) << c.what;
        EXPECT_EQ(combo.text(), c.text) << c.what;
        EXPECT_EQ(combo.currentCell(2), c.text) << c.what;
        EXPECT_EQ(combo.columnCount(), 3) << c.what;
        // Reading the list again is not a new choice: neither signal may come, not even where the
        // index moves from 3 to 0.
        EXPECT_EQ(changed.count() + clicked.count(), 0) << c.what;
    }
    // The chosen row kept with all its cells, also those the new rows do not have.
    LookupCombo combo;
    fillCountries(combo);
    combo.setListIndex(2);
    combo.replaceRows(without);
    // The single new row takes place 0, so the kept row is row 1. Its third cell "AT" survives
    // although the new row has two cells.
    EXPECT_EQ(combo.row(1), (QStringList { QStringLiteral("3"), QStringLiteral("Österreich"), QStringLiteral("AT") }));
    EXPECT_EQ(combo.value(), QStringLiteral("3"));
}

TEST(LookupCombo, ListIndexShowsTheDisplayColumnAndValueReadsTheBoundColumn)
{
    LookupCombo combo;
    fillCountries(combo);
    QSignalSpy changed(&combo, &LookupCombo::listIndexChanged);
    QSignalSpy clicked(&combo, &LookupCombo::clicked);

    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.value(), QString());

    combo.setListIndex(2);
    EXPECT_EQ(combo.text(), QStringLiteral("Österreich"));
    EXPECT_EQ(combo.value(), QStringLiteral("3"));
    EXPECT_EQ(combo.currentCell(3), QStringLiteral("AT"));

    // Changing the display or bound column reads another cell of the same row; the choice itself
    // stays.
    combo.setDisplayColumn(3);
    EXPECT_EQ(combo.text(), QStringLiteral("AT")) << "the shown cell follows the display column";
    combo.setBoundColumn(2);
    EXPECT_EQ(combo.value(), QStringLiteral("Österreich"));
    combo.setBoundColumn(1);
    combo.setDisplayColumn(2);

    combo.setListIndex(7); // outside the rows
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(combo.value(), QString());

    // Two changes: from -1 to 2 and from 2 back to -1. The four column changes in between leave
    // the index alone and may not report one.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(clicked.count(), 0) << "choosing from code is not the person's click";
}

// Callers may pass numbers while the cells hold text, so 11.0 has to find the cell "11" and "1.0"
// the cell "1". The whole cell must match, and empty or null values choose nothing.
TEST(LookupCombo, SetValueChoosesTheRowWhoseBoundCellHoldsIt)
{
    struct Case {
        const char* what;
        QVariant value;
        int index;
        QString text;
    } cases[] = {
        { "text", QStringLiteral("3"), 2, QStringLiteral("Österreich") },
        { "integer", QVariant(10), 3, QStringLiteral("Schweiz") },
        { "64-bit integer", QVariant(qint64(2)), 1, QStringLiteral("Dänemark") },
        { "double of a whole number", QVariant(11.0), 4, QStringLiteral("Deutschland-Ost") },
        { "number as text with decimals", QStringLiteral("1.0"), 0, QStringLiteral("Deutschland") },
        { "no such value", QStringLiteral("99"), -1, QString() },
        { "blanks around a number", QStringLiteral(" 1 "), 0, QStringLiteral("Deutschland") },
        { "11 is not 1", QStringLiteral("11"), 4, QStringLiteral("Deutschland-Ost") },
        { "empty text", QString(), -1, QString() },
        { "null", QVariant(), -1, QString() },
    };
    for (const Case& c : cases) {
        LookupCombo combo;
        fillCountries(combo);
        // Without an earlier choice the -1 cases would pass even if setValue did nothing. With
        // one, they prove that a value not found drops the old row and its text.
        combo.setListIndex(1); // something chosen before
        combo.setValue(c.value);
        EXPECT_EQ(combo.listIndex(), c.index) << c.what;
        EXPECT_EQ(combo.text(), c.text) << c.what;
        // value() reads the cell of the chosen row and not what was passed in: after
        // setValue("1.0") it gives "1".
        EXPECT_EQ(combo.value(), c.index >= 0 ? combo.cell(c.index, 1) : QString()) << c.what;
    }
}

// The text is looked up in the display column, and the bound value follows from the row found.
TEST(LookupCombo, SetTextChoosesTheRowShowingThatText)
{
    LookupCombo combo;
    fillCountries(combo);
    combo.setText(QStringLiteral("Schweiz"));
    EXPECT_EQ(combo.listIndex(), 3);
    EXPECT_EQ(combo.value(), QStringLiteral("10"));
    // Here setText differs from setValue: a text without a row drops the choice but stays in the
    // box, while an unknown value empties the text.
    combo.setText(QStringLiteral("Atlantis"));
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QStringLiteral("Atlantis"));
    // Chooses a row again so that clearValue has both an index and a text to remove.
    combo.setListIndex(0);
    combo.clearValue();
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
}

TEST(LookupCombo, ClearRemovesRowsColumnsAndChoice)
{
    LookupCombo combo;
    fillCountries(combo);
    combo.setListIndex(0);
    combo.clear();
    EXPECT_EQ(combo.rowCount(), 0);
    EXPECT_EQ(combo.columnCount(), 0);
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(combo.value(), QString());
    // A refill after clearing numbers its columns from 1 again.
    EXPECT_EQ(combo.addColumn(QStringLiteral("PLZ"), 800), 1);
    EXPECT_EQ(combo.addItem(QStringLiteral("10115")), 0);
}

TEST(LookupCombo, FillFromProviderAddsColumnsAndRowsAndLeavesComboAloneOnEmptyResult)
{
    FakeProvider provider;
    ui::LookupList plz;
    plz.columns = { { QStringLiteral("PLZ"), 800 }, { QStringLiteral("Ort"), 2000 } };
    // Value and shown text are the same cell in this list, so the town can be reached only through
    // currentCell(2).
    plz.boundColumn = 1;
    plz.displayColumn = 1;
    plz.rows = { { QStringLiteral("10115"), QStringLiteral("Berlin") }, { QStringLiteral("80331"), QStringLiteral("München") } };
    provider.lists.insert(QStringLiteral("PLZ"), plz);

    LookupCombo combo;
    const QVariantMap filters { { QStringLiteral("@LaenderID"), 1 } };
    EXPECT_TRUE(combo.fill(provider, QStringLiteral("PLZ"), filters));
    EXPECT_EQ(provider.askedKeys, QStringList { QStringLiteral("PLZ") });
    EXPECT_EQ(provider.askedFilters.value(0), filters);
    EXPECT_EQ(combo.columnCount(), 2);
    EXPECT_EQ(combo.displayColumn(), 1);
    // Nothing in this test switches completion on, neither the list nor the combo.
    EXPECT_TRUE(combo.autoComplete());
    // An integer finds the text cell "80331" in row 1. That choice is still checked after the
    // empty fill below.
    combo.setValue(80331);
    EXPECT_EQ(combo.text(), QStringLiteral("80331"));
    EXPECT_EQ(combo.currentCell(2), QStringLiteral("München"));

    // An unknown key or an empty result: nothing changes, not even bound and display column.
    combo.setDisplayColumn(2);
    // The display column was just moved from the list's 1 to 2, so a fill that took over settings
    // before seeing that there are no rows would be noticed.
    EXPECT_FALSE(combo.fill(provider, QStringLiteral("Unbekannt")));
    EXPECT_EQ(combo.rowCount(), 2);
    EXPECT_EQ(combo.columnCount(), 2);
    EXPECT_EQ(combo.displayColumn(), 2);
    EXPECT_EQ(combo.listIndex(), 1);

    // Filling again without clearing adds columns and rows a second time, as the fillers did.
    EXPECT_TRUE(combo.fill(provider, QStringLiteral("PLZ")));
    // Two columns and two rows on top of the two of each already there. A caller who wants a fresh
    // list has to call clear() first.
    EXPECT_EQ(combo.columnCount(), 4);
    EXPECT_EQ(combo.rowCount(), 4);
}

TEST(LookupCombo, AutoCompletionOnTheDisplayColumn)
{
    // Case is ignored and the first row that begins with the typed text wins: "d" fits rows 0, 1
    // and 4 and chooses 0. With "dä" the first key completes to "Deutschland", the second
    // overwrites the selected "eutschland", and "dä" then leads to "Dänemark". The box takes over
    // the row's spelling, so "ÖST" becomes "Österreich" with "erreich" selected.
    struct Case {
        QString typed;
        QString text;
        int index;
        QString selected; // the completed part, selected so that typing goes on over it
    } cases[] = {
        { QStringLiteral("d"), QStringLiteral("Deutschland"), 0, QStringLiteral("eutschland") },
        { QStringLiteral("dä"), QStringLiteral("Dänemark"), 1, QStringLiteral("nemark") },
        { QStringLiteral("ÖST"), QStringLiteral("Österreich"), 2, QStringLiteral("erreich") },
        { QStringLiteral("Deutschland-"), QStringLiteral("Deutschland-Ost"), 4, QStringLiteral("Ost") },
        { QStringLiteral("deutschland"), QStringLiteral("Deutschland"), 0, QString() }, // the row's spelling
        { QStringLiteral("x"), QStringLiteral("x"), -1, QString() },
    };
    for (const Case& c : cases) {
        // A new window for each case, since text, selection and choice would otherwise carry over
        // into the next one.
        TestWindow w;
        auto* combo = w.add(new LookupCombo);
        fillCountries(*combo);
        ASSERT_TRUE(w.activate());
        tarvik::test::focus(combo);
        tarvik::test::type(combo->lineEdit(), c.typed);
        EXPECT_EQ(combo->text(), c.text) << c.typed.toStdString();
        EXPECT_EQ(combo->listIndex(), c.index) << c.typed.toStdString();
        EXPECT_EQ(combo->lineEdit()->selectedText(), c.selected) << c.typed.toStdString();
    }

    // A row that matches exactly wins over an earlier row that only begins with the text.
    {
        TestWindow w;
        auto* combo = w.add(new LookupCombo);
        // No columns are added and no bound column is set: cells can be read by number all the
        // same, and value() takes the first cell by default.
        combo->addItem(QStringLiteral("1\tBerg-Ost"));
        combo->addItem(QStringLiteral("2\tBerg"));
        combo->setDisplayColumn(2);
        combo->setAutoComplete(true);
        ASSERT_TRUE(w.activate());
        tarvik::test::focus(combo);
        tarvik::test::type(combo->lineEdit(), QStringLiteral("Ber"));
        EXPECT_EQ(combo->text(), QStringLiteral("Berg-Ost"));
        // "Ber" was completed to "Berg-Ost" with "g-Ost" selected, so this key leaves "Berg". Row
        // 0 still begins with that, but row 1 equals it and must be chosen.
        tarvik::test::type(combo->lineEdit(), QStringLiteral("g"));
        EXPECT_EQ(combo->text(), QStringLiteral("Berg"));
        EXPECT_EQ(combo->value(), QStringLiteral("2"));
    }

    // Off: typed text stays as typed, an exact match still chooses its row.
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    fillCountries(*combo);
    combo->setAutoComplete(false);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(combo);
    tarvik::test::type(combo->lineEdit(), QStringLiteral("Sch"));
    EXPECT_EQ(combo->text(), QStringLiteral("Sch"));
    EXPECT_EQ(combo->listIndex(), -1);
    // With completion off nothing is selected after "Sch", so the keys are added to it and the
    // full "Schweiz" matches row 3.
    tarvik::test::type(combo->lineEdit(), QStringLiteral("weiz"));
    EXPECT_EQ(combo->listIndex(), 3);
}

TEST(LookupCombo, BackspaceRemovesTheCompletionAndTheChoice)
{
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    fillCountries(*combo);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(combo);
    tarvik::test::type(combo->lineEdit(), QStringLiteral("De"));
    ASSERT_EQ(combo->text(), QStringLiteral("Deutschland"));
    // After "De" the rest "utschland" is selected, and Backspace deletes just that. The box must
    // not complete again after a deletion, or the person could never get rid of the added part.
    // The row goes too, since "De" is no full match.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), QStringLiteral("De"));
    EXPECT_EQ(combo->listIndex(), -1);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), QStringLiteral("D"));
    EXPECT_EQ(combo->listIndex(), -1);
    // Typing again completes again.
    tarvik::test::type(combo->lineEdit(), QStringLiteral("ä"));
    EXPECT_EQ(combo->text(), QStringLiteral("Dänemark"));
    EXPECT_EQ(combo->listIndex(), 1);
}

TEST(LookupCombo, ChoosingByTypingReportsClickWhenConfirmed)
{
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    auto* other = w.add(new QLineEdit);
    fillCountries(*combo);
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(combo, &LookupCombo::clicked);

    tarvik::test::focus(combo);
    tarvik::test::type(combo->lineEdit(), QStringLiteral("ös"));
    EXPECT_EQ(clicked.count(), 0) << "no click while the person is still typing";
    // Losing the focus is what confirms a typed choice; the second widget exists to take it.
    tarvik::test::focus(other);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(combo->value(), QStringLiteral("3"));
    EXPECT_EQ(combo->text(), QStringLiteral("Österreich"));

    // Leaving again without a change reports nothing; Enter confirms a new choice.
    tarvik::test::focus(combo);
    tarvik::test::focus(other);
    EXPECT_EQ(clicked.count(), 1);
    tarvik::test::focus(combo);
    // "sch" has to replace the "Österreich" still in the box, so the result depends on the text
    // being selected when the focus arrives.
    tarvik::test::type(combo->lineEdit(), QStringLiteral("sch"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(combo->value(), QStringLiteral("10"));

    // Free text matching no row: no click, no value.
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    tarvik::test::type(combo->lineEdit(), QStringLiteral("Xanadu"));
    tarvik::test::focus(other);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(combo->value(), QString());
    EXPECT_EQ(combo->text(), QStringLiteral("Xanadu"));
}

TEST(LookupCombo, ArrowKeysStepThroughTheRows)
{
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    fillCountries(*combo);
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(combo, &LookupCombo::clicked);
    tarvik::test::focus(combo);

    // With nothing chosen, the first Down goes to row 0.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(combo->listIndex(), 0);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Dänemark"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Up);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Up); // stays on the first row
    EXPECT_EQ(combo->listIndex(), 0);
    // Each step to another row reports a click at once, unlike typing. Down, Down and Up make
    // three; the second Up finds row 0 already chosen and reports nothing.
    EXPECT_EQ(clicked.count(), 3);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(combo->listIndex(), 4) << "stays on the last row";
}

TEST(LookupCombo, DropDownShowsVisibleColumnsWithCaptionsAndChoosesTheClickedRow)
{
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    fillCountries(*combo);
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(combo, &LookupCombo::clicked);

    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    ASSERT_TRUE(combo->isPopupVisible());
    QTreeWidget* list = combo->popupList();
    EXPECT_EQ(list->topLevelItemCount(), 5);
    // The tree counts its columns from 0, the combo from 1: tree column 0 is the id, tree column 1
    // is combo column 2, "Land". Hidden columns stay in the tree, so the numbers differ by exactly
    // one.
    EXPECT_TRUE(list->isColumnHidden(0)) << "a column of width 0 takes no room";
    EXPECT_FALSE(list->isColumnHidden(1));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Land"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Kürzel"));
    // The expected width goes through the same twips conversion, so no pixel number is fixed here.
    EXPECT_EQ(list->columnWidth(1), ui::twipsToPixels(2000, combo));
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("AT"));

    QTreeWidgetItem* row = list->topLevelItem(3);
    // Item rectangles are in coordinates of the viewport, so the click has to go there and not to
    // the tree itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    EXPECT_FALSE(combo->isPopupVisible());
    EXPECT_EQ(combo->listIndex(), 3);
    EXPECT_EQ(combo->text(), QStringLiteral("Schweiz"));
    EXPECT_EQ(clicked.count(), 1);

    // Opened again, the chosen row is the current one; Escape closes without a choice.
    combo->showPopup();
    // Uses the list pointer taken before the popup closed, so the list has to outlive closing and
    // be shown again.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(combo->isPopupVisible());
    EXPECT_EQ(clicked.count(), 1);

    combo->setFont(QFont(QStringLiteral("DejaVu Sans"), 15));
    EXPECT_EQ(list->font().pointSize(), 15) << "the drop-down follows the installation's font";
}

// Typing, an arrow key and opening the drop-down are tried in turn; the row chosen before locking
// must survive all three.
TEST(LookupCombo, LockedComboCannotBeChanged)
{
    TestWindow w;
    auto* combo = w.add(new LookupCombo);
    fillCountries(*combo);
    combo->setListIndex(0);
    combo->setLocked(true);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(combo);
    tarvik::test::type(combo->lineEdit(), QStringLiteral("Sch"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    combo->showPopup();
    EXPECT_FALSE(combo->isPopupVisible());
    EXPECT_EQ(combo->listIndex(), 0);
    EXPECT_EQ(combo->text(), QStringLiteral("Deutschland"));
    EXPECT_FALSE(combo->dropButton()->isEnabled());
}

// Cells are read by the names the list gives them, also cells beyond the columns; a name the
// filled combo lacks reads as empty and fails the test that reads it, never another cell.
TEST(LookupCombo, CellsByNameReadTheNamedCellAndAnUnknownNameFailsLoudly)
{
    LookupCombo combo;
    EXPECT_EQ(combo.currentCell(u"Land"), QString()) << "a combo never filled has no cells to name";

    ui::LookupList list;
    list.columns = { { QStringLiteral("ID"), 0 }, { QStringLiteral("Land"), 2000 } };
    // Three names for two columns: the third cell has a name but no column to show it. "Land" is
    // both this cell's name and the caption of column 2, which makes a mix-up of the two visible.
    list.names = { QStringLiteral("LandID"), QStringLiteral("Beschreibung"), QStringLiteral("Land") };
    list.rows.append(QStringList { QStringLiteral("1"), QStringLiteral("Deutschland"), QStringLiteral("DE") });
    list.rows.append(QStringList { QStringLiteral("3"), QStringLiteral("Österreich"), QStringLiteral("AT") });
    ASSERT_TRUE(combo.apply(list));
    combo.setListIndex(1);

    struct Case {
        const char16_t* name;
        int number;
        QString cell;
    } cases[] = {
        { u"LandID", 1, QStringLiteral("3") }, { u"beschreibung", 2, QStringLiteral("Österreich") }, // without regard to case
        { u"Land", 3, QStringLiteral("AT") }, // the name of the cell, not the caption of column 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combo.cellNumber(c.name), c.number);
        EXPECT_EQ(combo.currentCell(c.name), c.cell);
        // Compared in row 0 while row 1 is chosen, so that reading by name also works away from
        // the chosen row.
        EXPECT_EQ(combo.cell(0, c.name), combo.cell(0, c.number));
    }

    // Starts with a text so that the empty result below proves the assignment took place.
    QString gelesen = QStringLiteral("x");
    // The macro catches the failure raised by the read and passes only if exactly one non-fatal
    // failure with this text occurs. The test thus succeeds because the wrong name was reported.
    EXPECT_NONFATAL_FAILURE(gelesen = combo.currentCell(u"Waehrung"), "no cell named \"Waehrung\"");
    EXPECT_EQ(gelesen, QString());
    // 0 can stand for "not found" because real cells count from 1. Asking for the number alone
    // raises no failure, unlike reading the cell.
    EXPECT_EQ(combo.cellNumber(u"Waehrung"), 0);

    // Columns added by hand are named by their captions or by the name given.
    LookupCombo hand;
    // Without a name of its own this column answers to its caption; the next one is given the name
    // "Verfall" and is read by that.
    hand.addColumn(QStringLiteral("Charge"), 1500);
    hand.addColumn(QStringLiteral("Verfalldatum"), 1500, QStringLiteral("Verfall"));
    hand.addRow({ QStringLiteral("C-1"), QStringLiteral("01.01.2030") });
    hand.setListIndex(0);
    EXPECT_EQ(hand.currentCell(u"Charge"), QStringLiteral("C-1"));
    EXPECT_EQ(hand.currentCell(u"Verfall"), QStringLiteral("01.01.2030"));
    hand.clear();
    EXPECT_TRUE(hand.cellNames().isEmpty()) << "clearing drops the names with the columns";
}
