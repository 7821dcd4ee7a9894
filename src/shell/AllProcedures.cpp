#include "shell/AllProcedures.h"

#include "db/NumberRanges.h"
#include "db/Procedures.h"

namespace tarvik::shell {

void registerAllProcedures(db::ProcedureRegistry& registry)
{
    db::NumberRanges::registerProcedures(registry);
}

} // namespace tarvik::shell
