#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::shell {

// The stored procedures of the menu: the menu build's group, item and entry lists, and the
// person's menu rows (list, create, save, reset, next tool-bar position, new person).
void registerMenuProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::shell
