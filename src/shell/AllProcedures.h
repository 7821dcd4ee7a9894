#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::shell {

// Registers the procedures of every subsystem. The shell is the one place that knows them all.
void registerAllProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::shell
