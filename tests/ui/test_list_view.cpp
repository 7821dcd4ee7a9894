/*
 * Checks the list widget through its public calls, its Qt model and real header clicks: sorting by
 * value, column widths in twips and pixels, rows and their keys, check boxes, row colours and
 * access to cells by column name. Most tests fill a small list, change it and read the rows back
 * in the order displayed. That order changes with sorting, so a row index is valid only until the
 * next sort or insertion, while a key stays with its row. Two small helpers read a whole column
 * and reverse a list of texts.
 */
#include "UiTest.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/Units.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <gtest/gtest-spi.h>

using namespace tarvik;
using tarvik::test::TestWindow;
using tarvik::ui::ListView;

namespace {

// Reads from the top row downwards as currently displayed, so the result shows the effect of the
// last sort.
QStringList column(const ListView& list, int c)
{
    QStringList texts;
    for (int r = 0; r < list.rowCount(); ++r)
        texts.append(list.text(r, c));
    return texts;
}

// Works on its own copy, so the expected values passed in keep their order and can be used again.
QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

} // namespace

// Each column holds one kind of value, given in ascending order; the rows are added shuffled.
TEST(ListView, SortsNumbersDatesAndTextsByTheirValue)
{
    // The values are chosen so that comparing them as plain text would fail: 100 would come before
    // 9, and 15.01.2024 before 31.12.2023. The first member only labels the messages of a failed
    // case.
    struct Case {
        const char* what;
        QStringList ascending;
    } cases[] = {
        { "whole numbers", { QStringLiteral("-2"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100") } },
        { "German amounts",
            { QStringLiteral("-1.000,00"), QStringLiteral("2,50"), QStringLiteral("19,99"), QStringLiteral("1.234,50") } },
        { "plain decimals", { QStringLiteral("0.75"), QStringLiteral("2.5"), QStringLiteral("10.25") } },
        { "amounts with a currency sign", { QStringLiteral("5,00 €"), QStringLiteral("40,00 €"), QStringLiteral("300,00 €") } },
        { "dates",
            { QStringLiteral("31.12.2023"), QStringLiteral("15.01.2024"), QStringLiteral("01.02.2024"),
                QStringLiteral("1.3.2024") } },
        { "dates with times",
            { QStringLiteral("01.02.2024 08:00"), QStringLiteral("01.02.2024 08:00:30"), QStringLiteral("01.02.2024 17:45:00"),
                QStringLiteral("02.02.2024 00:00:00") } },
        { "database dates",
            { QStringLiteral("2023-12-31"), QStringLiteral("2024-01-15 10:00:00"), QStringLiteral("2024-02-01") } },
        { "texts without regard to case",
            { QStringLiteral("apfel"), QStringLiteral("Äpfel"), QStringLiteral("Birne"), QStringLiteral("zitrone") } },
        { "texts with numbers", { QStringLiteral("Lager 2"), QStringLiteral("Lager 10"), QStringLiteral("lager 11") } },
        { "empty cells first", { QString(), QStringLiteral("1"), QStringLiteral("2") } },
    };
    for (const Case& c : cases) {
        // Each case gets a new list, because the direction of the next sort depends on the sorts
        // made before.
        ListView list;
        list.addColumn(QStringLiteral("Wert"));
        QStringList shuffled = c.ascending; // every value once, neither ascending nor descending
        // Moves the first value to the end: -2, 9, 10, 100 becomes 9, 10, 100, -2. The result is
        // the same on every run, unlike a random shuffle.
        std::rotate(shuffled.begin(), shuffled.begin() + 1, shuffled.end());
        for (const QString& value : shuffled)
            list.addItem({ value });
        ASSERT_EQ(list.rowCount(), c.ascending.size()) << c.what;

        // The first sort of a new list runs descending and the second on the same column
        // ascending, so both directions are checked with the same rows.
        list.sortBy(0);
        EXPECT_EQ(list.sortOrder(), Qt::DescendingOrder) << c.what;
        EXPECT_EQ(column(list, 0), reversed(c.ascending)) << c.what;
        list.sortBy(0);
        EXPECT_EQ(list.sortOrder(), Qt::AscendingOrder) << c.what;
        EXPECT_EQ(column(list, 0), c.ascending) << c.what;
    }
}

TEST(ListView, HeaderClicksSortByTheClickedColumnOneWayThenTheOther)
{
    TestWindow w;
    auto* list = w.add(new ListView);
    list->addColumn(QStringLiteral("Nr"), 800);
    list->addColumn(QStringLiteral("Datum"), 1400);
    // The rows get keys that match neither the order of adding nor a row number, so a key left
    // behind by sorting would show.
    list->addItem({ QStringLiteral("2"), QStringLiteral("03.01.2024") }, QStringLiteral("b"));
    list->addItem({ QStringLiteral("10"), QStringLiteral("01.01.2024") }, QStringLiteral("c"));
    list->addItem({ QStringLiteral("1"), QStringLiteral("02.01.2024") }, QStringLiteral("a"));
    ASSERT_TRUE(w.activate());
    QSignalSpy clicks(list, &ListView::columnClicked);

    // Clicks the middle of a column's header. The position is worked out in the header's viewport,
    // which is also the widget that receives the click.
    auto clickHeader = [&](int section) {
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };

    EXPECT_EQ(column(*list, 0), (QStringList { QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1") }))
        << "unsorted: in the order added";
    clickHeader(0);
    EXPECT_EQ(column(*list, 0), (QStringList { QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1") }));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(0);
    EXPECT_EQ(column(*list, 0), (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10") }));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The order turns on every click, whichever column.
    clickHeader(1);
    // This is the third click and the first on this column. The second one left the order
    // ascending, so it now turns to descending and the latest date comes first.
    EXPECT_EQ(column(*list, 1),
        (QStringList { QStringLiteral("03.01.2024"), QStringLiteral("02.01.2024"), QStringLiteral("01.01.2024") }));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 1);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(2).at(0).toInt(), 1);
    // The row with 03.01.2024 was added with the key b and is now at the top.
    EXPECT_EQ(list->key(0), QStringLiteral("b")) << "keys travel with their rows";

    // Rows added while sorted take their place.
    const int row = list->addItem({ QStringLiteral("5"), QStringLiteral("02.01.2024 12:00") });
    // In descending order, noon on 02.01.2024 falls between 03.01.2024 and 02.01.2024 without a
    // time. The row lands at index 1, and addItem returns this sorted place instead of the last
    // row.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list->text(1, 0), QStringLiteral("5"));

    list->setSortOnHeaderClick(false);
    clickHeader(0);
    EXPECT_EQ(list->header()->sortIndicatorSection(), 1) << "with sorting on click off, a click only reports";
    // The fourth click is still reported by the signal, although it no longer sorts.
    EXPECT_EQ(clicks.count(), 4);
}

// A column drawn narrower than its header opens as wide as the header, so that its caption
// is read whole; a hidden column (0 twips) stays hidden and a width set afterwards (dragged,
// stored, from the translation table) stands as it is.
TEST(ListView, AColumnOpensAtLeastAsWideAsItsHeader)
{
    ListView list;
    // Several of these widths are meant to be too small for their caption, such as 900 twips for
    // Zolltarif-Nr, while 1440 for the single letter A is ample.
    const struct {
        const char* kopf;
        int twips;
    } spalten[] = { { "Lager", 500 }, { "Zolltarif-Nr", 900 }, { "Bemerkung", 1500 }, { "NRReserviert", 700 }, { "A", 1440 } };
    for (const auto& s : spalten)
        list.addColumn(QString::fromLatin1(s.kopf), s.twips);
    list.addColumn(QStringLiteral("PEID"), 0);
    // Covers the five visible columns. The hidden one has index 5 and is checked separately.
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(spalten[c].kopf);
        const QString kopf = list.headerItem()->text(c);
        // The caption needs its text width plus at least 8 pixels of room. The next check makes
        // sure that a column asked to be wider is not cut down to its caption.
        EXPECT_GE(list.columnWidth(c), list.header()->fontMetrics().horizontalAdvance(kopf) + 8);
        EXPECT_GE(list.columnWidth(c), ui::twipsToPixels(spalten[c].twips, &list));
    }
    EXPECT_EQ(list.columnWidth(5), 0) << "a column drawn without width stays hidden";
    // The least width applies only when a column is added. At 96 dots per inch, 600 twips are 40
    // pixels, and the column must take exactly the converted width whatever its caption needs.
    list.setColumnWidthTwips(0, 600);
    EXPECT_EQ(list.columnWidth(0), ui::twipsToPixels(600, &list)) << "a width set later stands";
}

TEST(ListView, ColumnWidthsInTwipsAndPixels)
{
    ListView list;
    // An inch has 1440 twips, so a column of 1440 is as wide as the screen's dots per inch and one
    // of 720 half as wide, for example 96 and 48 pixels. Reading the value from the list keeps the
    // test independent of the screen.
    const int dpi = list.logicalDpiX();
    list.addColumn(QStringLiteral("A"), 1440);
    list.addColumn(QStringLiteral("B"), 720);
    list.addColumn(QStringLiteral("C"), 0);
    EXPECT_EQ(list.columnWidth(0), dpi);
    EXPECT_EQ(list.columnWidth(1), dpi / 2);
    EXPECT_EQ(list.columnWidthTwips(0), 1440);
    EXPECT_EQ(list.columnWidthTwips(2), 0);
    EXPECT_EQ(ui::twipsToPixels(1440, &list), dpi);
    EXPECT_DOUBLE_EQ(ui::pixelsToTwips(dpi, &list), 1440.0);

    // A width the person dragged reads back in twips, as the translation table stores it.
    list.setColumnWidth(1, dpi * 3);
    // Three inches are 3 * 1440 = 4320 twips.
    EXPECT_EQ(list.columnWidthTwips(1), 4320);
    list.setColumnWidthTwips(1, 1234.5);
    // At 96 dots per inch 1234.5 twips are 82.3 pixels, which no column can have. Both sides use
    // the same conversion, so they agree on the rounding.
    EXPECT_EQ(list.columnWidth(1), ui::twipsToPixels(1234.5, &list));

    list.setHeaderText(2, QStringLiteral("Neu"));
    EXPECT_EQ(list.headerText(2), QStringLiteral("Neu"));
    // A column that does not exist gives an empty header text.
    EXPECT_EQ(list.headerText(7), QString());
}

TEST(ListView, RowsKeysSelectionAndClearing)
{
    ListView list;
    list.addColumn(QStringLiteral("Nr"));
    list.addColumn(QStringLiteral("Name"));
    list.addItem({ QStringLiteral("1"), QStringLiteral("Meier") }, QStringLiteral("K1"));
    list.addItem({ QStringLiteral("2"), QStringLiteral("Schulz"), QStringLiteral("extra") }, QStringLiteral("K2"));
    EXPECT_EQ(list.columnCount(), 3) << "a longer row brings its column";
    EXPECT_EQ(list.rowTexts(1), (QStringList { QStringLiteral("2"), QStringLiteral("Schulz"), QStringLiteral("extra") }));
    EXPECT_EQ(list.findKey(QStringLiteral("K2")), 1);
    EXPECT_EQ(list.findKey(QStringLiteral("K9")), -1);
    // With rows present but none selected, the answer is -1, since 0 would mean the first row.
    EXPECT_EQ(list.selectedRow(), -1);
    list.setSelectedRow(1);
    EXPECT_EQ(list.selectedRow(), 1);
    // Attached after the rows were added, so it counts only the changes made by setText.
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.setText(0, 1, QStringLiteral("Maier"));
    EXPECT_EQ(list.text(0, 1), QStringLiteral("Maier"));
    EXPECT_EQ(list.model()->data(list.model()->index(0, 1)).toString(), QStringLiteral("Maier")) << "the view sees the change";
    EXPECT_EQ(changed.count(), 1) << "and is told of it";
    list.setText(0, 1, QStringLiteral("Maier"));
    EXPECT_EQ(changed.count(), 1) << "the same text is no change";
    // Reading a row that does not exist gives an empty string.
    EXPECT_EQ(list.text(5, 0), QString());

    // Many rows at once: texts, keys (rows without one have none) and the model agree.
    list.addItems({ { QStringLiteral("3"), QStringLiteral("Lange") }, { QStringLiteral("4"), QStringLiteral("Kurz") } },
        { QStringLiteral("K3") });
    // The row was given two texts, but the list has had three columns since the longer row above,
    // so the last cell reads as empty.
    EXPECT_EQ(list.rowTexts(2), (QStringList { QStringLiteral("3"), QStringLiteral("Lange"), QString() }));
    EXPECT_EQ(list.key(2), QStringLiteral("K3"));
    EXPECT_EQ(list.key(3), QString());
    // At the model a missing key is an invalid value, while key() returns an empty string for it.
    // Only one key was passed for two rows, so the second row has none.
    EXPECT_FALSE(list.model()->data(list.model()->index(3, 0), Qt::UserRole + 1).isValid());
    EXPECT_EQ(list.model()->data(list.model()->index(3, 1)).toString(), QStringLiteral("Kurz"));

    // Clearing the items removes rows and selection but keeps the three columns. clearAll removes
    // the columns too.
    list.clearItems();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.selectedRow(), -1);
    list.clearAll();
    EXPECT_EQ(list.columnCount(), 0);
}

TEST(ListView, CheckBoxes)
{
    ListView list;
    list.addColumn(QStringLiteral("Datei"));
    list.addItem({ QStringLiteral("a.pdf") });
    EXPECT_FALSE(list.checkBoxes());
    // Ticking has no effect while check boxes are off, and the call is not remembered: the row is
    // still unticked after they are switched on.
    list.setChecked(0, true);
    EXPECT_FALSE(list.isChecked(0)) << "no check boxes, nothing to tick";

    list.setCheckBoxes(true);
    // One row was added before the boxes were switched on and one after, so both ways to get a box
    // are covered.
    list.addItem({ QStringLiteral("b.pdf") });
    QSignalSpy checked(&list, &ListView::rowChecked);
    list.setChecked(1, true);
    EXPECT_TRUE(list.isChecked(1));
    EXPECT_FALSE(list.isChecked(0));
    ASSERT_EQ(checked.count(), 1);
    // The signal carries the row and its new state, here 1 and true.
    EXPECT_EQ(checked.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(checked.at(0).at(1).toBool());

    // Row 1 was ticked, yet it must read as unticked once the boxes are switched off.
    list.setCheckBoxes(false);
    EXPECT_FALSE(list.isChecked(1));
    EXPECT_FALSE(list.topLevelItem(1)->data(0, Qt::CheckStateRole).isValid()) << "the boxes are gone";
}

TEST(ListView, RowColours)
{
    ListView list;
    // The first colour becomes the palette's Base and the second its AlternateBase, and the call
    // also turns alternating rows on.
    list.setRowColors(ui::lightGrey(), Qt::white);
    EXPECT_TRUE(list.alternatingRowColors());
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(list.palette().color(QPalette::AlternateBase), QColor(Qt::white));
    // All three parts of this grey are 224, so its number is 224 + 224 * 256 + 224 * 65536 =
    // 14737632.
    EXPECT_EQ(ui::colorNumber(ui::lightGrey()), 14737632);
    // Going back to one colour must also switch the alternation off, or every second row would
    // keep the other colour.
    list.setPlainBackground(Qt::white);
    EXPECT_FALSE(list.alternatingRowColors());
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(Qt::white));
}

// A row's cells by the names of their columns: the name given, else the header; the names stay
// when a header is translated, and an unknown name reads as empty and fails the test.
TEST(ListView, CellsByColumnName)
{
    ui::ListView list;
    // The third argument is the name used for lookup. The next column is given none and is
    // therefore found by its header.
    list.addColumn(QStringLiteral("Auftrags-Nr"), 1200, QStringLiteral("AuftragsNr"));
    list.addColumn(QStringLiteral("Kunde"), 2000);
    list.addColumn(QStringLiteral("Jahr"), 700, QStringLiteral("AuftragsJahr"));
    list.addItem({ QStringLiteral("4711"), QStringLiteral("Kunde A"), QStringLiteral("2024") });
    // Changes only the visible header of the third column. Its cells must still be found as
    // AuftragsJahr, and the new text Year must not work as a name.
    list.setHeaderText(2, QStringLiteral("Year"));

    EXPECT_EQ(list.text(0, u"AuftragsNr"), QStringLiteral("4711"));
    // Found although the header reads Kunde, because names are compared without regard to case.
    EXPECT_EQ(list.text(0, u"kunde"), QStringLiteral("Kunde A"));
    EXPECT_EQ(list.text(0, u"AuftragsJahr"), QStringLiteral("2024"));
    EXPECT_EQ(list.columnNamed(u"AuftragsJahr"), 2);
    EXPECT_EQ(list.columnNamed(u"Auftrags-Nr"), -1) << "a given name replaces the header as the name";

    // Starts with a text that is not empty, so the check below proves that the call really
    // returned an empty string.
    QString gelesen = QStringLiteral("x");
    // Reading an unknown name records a test failure by itself. The macro catches that failure,
    // expects exactly one with this text in its message, and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(gelesen = list.text(0, u"Year"), "no cell named \"Year\"");
    EXPECT_EQ(gelesen, QString());

    list.clearAll();
    list.addColumn(QStringLiteral("Pos"), 600);
    // Numbering starts again at 0 after clearing. The new column was given no name, so its header
    // Pos serves as one.
    EXPECT_EQ(list.columnNamed(u"Pos"), 0);
    EXPECT_EQ(list.columnNamed(u"AuftragsNr"), -1) << "clearing drops the names with the columns";
}
