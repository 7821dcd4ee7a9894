#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::partners::organisation {

// The procedures of the organisation: the set-up of a new client company and the lists of the
// client-company window (sites, own delivery addresses of a site).
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::partners::organisation
