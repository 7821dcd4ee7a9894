/*
 * Sorts a list view by a column, ignoring an index outside its columns, and gives it a white
 * background.
 */
#include "services/modListviewColor.h"

#include "ui/ListView.h"

namespace tarvik::services::modListviewColor {

void ListviewSortieren(ui::ListView& list, int column)
{
    if (column < 0 || column >= list.columnCount())
        return;
    list.sortBy(column);
}

void ListviewFaerben(ui::ListView& list)
{
    list.setPlainBackground(QColor(255, 255, 255));
}

} // namespace tarvik::services::modListviewColor
