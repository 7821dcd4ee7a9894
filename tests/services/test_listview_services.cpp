#include "services/modListviewColor.h"
#include "ui/Colors.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;

namespace {

ui::ListView* filled(ui::ListView& list)
{
    list.setSortOnHeaderClick(false);
    list.addColumn(QStringLiteral("Nr"));
    list.addColumn(QStringLiteral("Menge"));
    list.addItem({ QStringLiteral("B"), QStringLiteral("9") });
    list.addItem({ QStringLiteral("C"), QStringLiteral("100") });
    list.addItem({ QStringLiteral("A"), QStringLiteral("10") });
    return &list;
}

QStringList column(const ui::ListView& list, int c)
{
    QStringList cells;
    for (int r = 0; r < list.rowCount(); ++r)
        cells.append(list.text(r, c));
    return cells;
}

} // namespace

// Every call turns the order around: a fresh list counts as ascending, so the first click sorts
// descending, the second ascending, also when the column changes in between.
TEST(ListviewServices, SortingTogglesTheOrder)
{
    ui::ListView list;
    filled(list);
    modListviewColor::ListviewSortieren(list, 1);
    EXPECT_TRUE(list.isSorted());
    EXPECT_EQ(list.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(list, 1), (QStringList { "100", "10", "9" })) << "numbers by value";
    modListviewColor::ListviewSortieren(list, 1);
    EXPECT_EQ(list.sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(list, 1), (QStringList { "9", "10", "100" }));
    modListviewColor::ListviewSortieren(list, 0);
    EXPECT_EQ(column(list, 0), (QStringList { "C", "B", "A" }));

    // A column the list does not have changes nothing.
    modListviewColor::ListviewSortieren(list, 5);
    modListviewColor::ListviewSortieren(list, -1);
    EXPECT_EQ(list.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(list, 0), (QStringList { "C", "B", "A" }));
}

// The list gets a plain white background, also after striped colours.
TEST(ListviewServices, ColouringGivesAWhiteBackground)
{
    ui::ListView list;
    filled(list);
    list.setRowColors(ui::lightGrey(), QColor(200, 200, 255));
    modListviewColor::ListviewFaerben(list);
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_FALSE(list.alternatingRowColors());
}
