#pragma once

#include "services/lookup/LookupProcedures.h"

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles {

// The procedures that fill the lookup combos from the tables of this subsystem.
void registerLookupProcedures(db::ProcedureRegistry& registry);

// The stockable articles with their stock settings and default place, by article number: the
// article list of the stock posting window; callers may narrow it with further conditions.
services::lookup::LookupQuery stockArticles(const db::Params& params);

} // namespace tarvik::articles
