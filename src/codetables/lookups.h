#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::codetables {

// The procedures that fill the lookup combos from the code tables (countries, postcodes, bank
// codes, units, currencies, VAT rates, classifications, terms, dangerous-goods marks, ...).
void registerLookupProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::codetables
