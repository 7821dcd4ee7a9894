#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::services {

// The procedures of the common form services: messages, log book, function boxes and the
// processing status.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::services
