/*
 * Registers the article windows' procedures by handing the registry on to the registration of
 * artikelstamm.
 */
#include "articles/procedures.h"

#include "articles/artikelstamm/procedures.h"
#include "db/Procedures.h"

namespace tarvik::articles {

void registerProcedures(db::ProcedureRegistry& registry)
{
    artikelstamm::registerProcedures(registry);
}

} // namespace tarvik::articles
