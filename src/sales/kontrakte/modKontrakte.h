#pragma once

namespace tarvik::db {
class ProcedureRegistry;
} // namespace tarvik::db

// The contracts' rules that need no window.
namespace tarvik::sales::modKontrakte {

// zrp_mod_VK_Kontrakte: a partner's contracts of one kind with their called-off quantities.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modKontrakte
