#pragma once

namespace tarvik::ui {
class ListView;
}

namespace tarvik::services {

// Sorting and colouring of the list views.
namespace modListviewColor {

// Sorts the list by `column` (0 the first column, 1 the second, ...), switches sorting on and
// turns the order around: ascending becomes descending, anything else ascending, so that two
// calls for the same column sort one way and then the other. A list view sorts itself on a
// header click already; a window that sorts through this service from `columnClicked` switches
// that off (`setSortOnHeaderClick(false)`). A column the list does not have changes nothing.
void ListviewSortieren(ui::ListView& list, int column);

// Gives the list its plain white background (no stripes).
void ListviewFaerben(ui::ListView& list);

} // namespace modListviewColor
} // namespace tarvik::services
