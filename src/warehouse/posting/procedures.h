#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse::posting {

// The lists of the posting, block and release windows: zrp_StellplaetzeLagerbuchung,
// zrp_mod_LG_ArtikelUmbuchen, zrp_mod_LG_ArtikelUmbuchenCharge and zrp_mod_LG_ArtikelFreigabe.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::warehouse::posting
