#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::services {

// The procedures of the lookup combos over the tables of the common form services (the
// processing-state names).
void registerLookupProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::services
