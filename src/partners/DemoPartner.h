#pragma once

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::partners::DemoPartner {

// A few partners of each kind for the session's client company: customers (numbered from their
// range, 1 up on a new client company) with a contact, a delivery address and a bank account
// each, suppliers "70001" and "70002" with contacts, tours, prospects and a field
// representative with a commission scale. Every row is saved as its window saves it (the
// frame's save with the window's settings, the scale by modAussendienst), so the number ranges
// follow the rows; inside the caller's unit of work, which a failure dooms.
void anlegen(Session& session, db::Database& db);

} // namespace tarvik::partners::DemoPartner
