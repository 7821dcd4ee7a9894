#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles {

// The procedures of the bill-of-materials window: its position list zrp_Stuecklistenpositionen
// and its work-step list zrp_StuecklistenArbeitsplaene (@Mandant, @StuecklistenNr, @Version,
// @Variante).
void registerStuecklistenProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles
