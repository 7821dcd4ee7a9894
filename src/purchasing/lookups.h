#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::purchasing {

// The procedures that fill the lookup combos from the tables of this subsystem.
void registerLookupProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::purchasing
