#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::sales {

// The procedures of the order window: the positions of an order, the customer's sales data,
// price finding, the natural rebate and the article's last sale.
void registerAuftragProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales
