#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::codetables {

// Every code-table window, by its system name, for the menu's window registry.
QList<services::frame::WindowEntry> windows();

// The windows of each group of code tables (Windows*.cpp).
QList<services::frame::WindowEntry> windowsGeneral();  // general, partner, organisation tables, order types, document texts
QList<services::frame::WindowEntry> windowsTrade();    // sales, purchasing, payment, currency, tax, account tables, countries, postcodes, banks
QList<services::frame::WindowEntry> windowsGoods();    // units, languages, delivery terms, goods/warehouse groups, article tables, dangerous goods, packing

} // namespace tarvik::codetables
