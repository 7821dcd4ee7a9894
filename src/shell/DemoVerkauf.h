#pragma once

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::shell::DemoVerkauf {

// The demo client company's sales so far: one delivered order of the third customer ("30 Tage
// netto"), invoiced six weeks ago and not paid, so that its invoice is due and can be dunned.
// The order is written by the order window's writer and run through the sales chain's own
// steps (packing slip, delivery note, posting, invoice, commission); only the documents' dates
// are set back to the day the order was delivered. Needs the demo's partners, articles and
// stock, inside the caller's unit of work.
void anlegen(Session& session, db::Database& db);

} // namespace tarvik::shell::DemoVerkauf
