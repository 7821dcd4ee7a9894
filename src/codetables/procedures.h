#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::codetables {

// The procedures of the code tables.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::codetables
