#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::partners {

// The procedures of the partner windows: the lists of a partner's contacts and bank accounts,
// the bank look-up, the customer's price-list assignment and the representatives' scales.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::partners
