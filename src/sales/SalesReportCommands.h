#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::sales {

// The report commands of the sales documents: invoice and credit note, order confirmation and
// proforma invoice, offer, packing slip, delivery note, dunning letter, commission statement
// ("zrp_rpt_VK_Rechnung", ...).
void registerReportCommands(db::ProcedureRegistry& registry);

} // namespace tarvik::sales
