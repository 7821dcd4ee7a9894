#include "sales/procedures.h"

#include "sales/angebot/modAngebot.h"
#include "sales/auftrag/procedures.h"
#include "sales/belege/modBelege.h"
#include "sales/kasse/modKasse.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrakte/frmKontrakte.h"

namespace tarvik::sales {

void registerProcedures(db::ProcedureRegistry& registry)
{
    registerAuftragProcedures(registry);
    modVerkauf::registerKettenProcedures(registry);
    modAngebot::registerProcedures(registry);
    registerKontraktProcedures(registry);
    modKasse::registerProcedures(registry);
    modVerkauf::registerBelegProcedures(registry);
}

} // namespace tarvik::sales
