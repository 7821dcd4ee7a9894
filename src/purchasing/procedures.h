#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::purchasing {

// The procedures of the purchase order windows: price finding, the positions of an order, the
// order control list and the supplier and article lists.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::purchasing
