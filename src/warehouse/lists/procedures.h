#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse::lists {

// The procedures of the stock lists: zrp_LagerUebersicht, zrp_StellplatzUebersicht,
// zrp_Lagerbewegungen, zrp_LagerTransportprotokoll and the four disposition lists
// zrp_mod_LG_Dispoliste, ...EK, ...VK and ...Gesamt.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::warehouse::lists
