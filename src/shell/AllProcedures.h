#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::shell {

// Registers the procedures of every subsystem, and the steps subsystems add to the set-up of a
// new client company. The shell is the one place that knows them all; the program, tabrix and
// the tests call this before anything else touches the database.
void registerAllProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::shell
