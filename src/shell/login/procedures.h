#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::shell {

// The procedures of the log-in: zrp_PersonalAnmeldung (the log-in and log-out records).
void registerLoginProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::shell
