#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::purchasing {

// The procedures of the supplier invoices: the candidates of an invoice, its positions, the
// overview with the amounts, and the payment posting.
void registerRechnungProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::purchasing
