#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles::artikelstamm {

// The article master's procedures, the loaders called with @Mandant and @ArtikelNr:
// zrp_Artikelsprache (the foreign-language rows), zrp_Artikeleinkauf, zrp_Artikelverkauf,
// zrp_Artikellager, zrp_Artikelpackmittel, zrp_Artikelsicherheit (at most one row each, with the
// columns the article window shows) and zrp_ArtikelstammPreislisten (the price-list positions
// naming the article); zrp_ArtikelstammLieferant (@Mandant, @LieferantID: the articles a
// supplier delivers) and zrp_ArtikelstammEinkaufLetzteBestellung (@Mandant, @ArtikelNr,
// @BestellNr, @Bestellwert, @Rechnungswert, @Gewicht: stores the last purchase order).
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles::artikelstamm
