#include "shell/AllProcedures.h"

#include "codetables/procedures.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "services/procedures.h"

namespace tarvik::shell {

void registerAllProcedures(db::ProcedureRegistry& registry)
{
    db::NumberRanges::registerProcedures(registry);
    services::registerProcedures(registry);
    codetables::registerProcedures(registry);
}

} // namespace tarvik::shell
