#pragma once

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::shell::DemoArtikel {

// The goods of the demo client company, for a day's work in every window: article groups,
// units with their kilogram factors, batch keys, dangerous-goods classifications, work plans,
// containers, articles of every kind (stocked, batch-kept, dangerous goods, raw materials and a
// finished good with its bill of materials) with their purchase, sales, stock and safety data,
// price lists with quantity scales assigned to the customers, supplier articles with their
// scales, every customer's articles, and stock on the bins of the demo warehouse, received and committed by the stock
// engine. Every row is written by the routine the window writing it uses (the frame's save
// with the window's settings, the article tabs' save, the line routines, the stock engine),
// inside the caller's unit of work. Needs the demo client company with its site, warehouse
// and partners (customers 1 to 3, suppliers "70001" and "70002").
void anlegen(Session& session, db::Database& db);

} // namespace tarvik::shell::DemoArtikel
