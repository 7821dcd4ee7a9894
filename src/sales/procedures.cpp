#include "sales/procedures.h"

#include "sales/auftrag/procedures.h"
#include "sales/kette/Verkaufskette.h"

namespace tarvik::sales {

void registerProcedures(db::ProcedureRegistry& registry)
{
    registerAuftragProcedures(registry);
    modVerkauf::registerKettenProcedures(registry);
}

} // namespace tarvik::sales
