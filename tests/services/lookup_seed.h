#pragma once

#include "db/Procedures.h"

namespace tarvik::db {
class Database;
}

namespace tarvik::test {

// A registry with every procedure behind the lookup combos, as the program registers them.
void registerLookupProcedures(db::ProcedureRegistry& registry);

// Rows for the lookup procedures: for most lists one active row (id 9011) and one locked row
// (9012) of client company 1 and one row (9021) of client company 2; further rows of client 1
// for the cascades (site 9013, country 9013, class 9013, customer 9013, supplier "L-C", ...).
// Articles are "A-1" (active), "A-L" (locked), "A-2" (client 2) and "A-3"; suppliers "L-A",
// "L-L" (locked), "L-B" (client 2) and "L-C".
void seedLookupData(db::Database& db);

} // namespace tarvik::test
