/*
 * Entry point that hands a registry the stocktaking's two listings and its status rules.
 */
#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse::stocktaking {

// zrp_mod_LG_InventurBestandErfassen and zrp_mod_LG_InventurKontrolle.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::warehouse::stocktaking
