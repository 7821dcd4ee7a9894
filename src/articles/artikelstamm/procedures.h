#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles::artikelstamm {

// The loaders of the article master window's tabs, each called with @Mandant and @ArtikelNr:
// zrp_Artikelsprache (the foreign-language rows), zrp_Artikeleinkauf, zrp_Artikelverkauf,
// zrp_Artikellager, zrp_Artikelpackmittel, zrp_Artikelsicherheit (at most one row each) and
// zrp_ArtikelstammPreislisten (the price-list positions naming the article).
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles::artikelstamm
