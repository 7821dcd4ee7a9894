#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles {

// The procedures of supplier articles, customer articles, price lists and containers:
// zrp_ArtikelstammLieferantStaffel, zrp_ArtikelstammKunde, zrp_Preislistenposition,
// zrp_PreislistenpositionDELETE, zrp_GebindeFremdsprache.
void registerPartnerArticleProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles
