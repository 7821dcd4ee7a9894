#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::articles {

// The procedures of the article windows (not the lookup lists, see lookups.h).
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::articles
