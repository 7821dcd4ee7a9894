#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::sales {

// The zrp_ procedures of the sales subsystem (lookups and report commands register apart).
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales
