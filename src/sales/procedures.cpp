#include "sales/procedures.h"

#include "sales/auftrag/procedures.h"

namespace tarvik::sales {

void registerProcedures(db::ProcedureRegistry& registry)
{
    registerAuftragProcedures(registry);
}

} // namespace tarvik::sales
