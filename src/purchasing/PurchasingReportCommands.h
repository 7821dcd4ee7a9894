#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::purchasing {

// The report commands of the purchasing documents: purchase order, supplier invoice and credit
// note ("zrp_rpt_Bestellung", "zrp_rpt_EK_Rechnung", "zrp_rpt_EK_Gutschrift").
void registerReportCommands(db::ProcedureRegistry& registry);

} // namespace tarvik::purchasing
