#pragma once

namespace tarvik::ui {
class ListView;
}

namespace tarvik::services {

// Sorting and colouring of the list views.
namespace modListviewColor {

// Sorts the list by `column` (counted from 0), turning the order around on every call.
void ListviewSortieren(ui::ListView& list, int column);

// Colours the list's rows alternately in the program's two list colours.
void ListviewFaerben(ui::ListView& list);

} // namespace modListviewColor
} // namespace tarvik::services
