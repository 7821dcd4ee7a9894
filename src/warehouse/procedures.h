#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse {

// The stock procedures: the unit procedure of sales (zrp_mod_LG_EínheitenAktualisieren), the
// stock of an article per batch, the receivable purchase-order positions, the bins of a zone,
// a posting type's flags and the scratch-list deletions.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::warehouse
