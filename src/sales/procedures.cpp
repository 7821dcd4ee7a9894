/*
 * Enters the procedures of the sales areas in one registry by calling the registration function of
 * each listed area in turn. An area with a registration function of its own has to be added to
 * this list, or this call will not register its procedures.
 */
#include "sales/procedures.h"

#include "sales/Verkaufsstatus.h"
#include "sales/angebot/modAngebot.h"
#include "sales/auftrag/procedures.h"
#include "sales/belege/modBelege.h"
#include "sales/kasse/modKasse.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrakte/modKontrakte.h"
#include "sales/reservierung/modReservierung.h"

namespace tarvik::sales {

void registerProcedures(db::ProcedureRegistry& registry)
{
    registerAuftragProcedures(registry);
    modVerkauf::registerKettenProcedures(registry);
    modAngebot::registerProcedures(registry);
    modKontrakte::registerProcedures(registry);
    modKasse::registerProcedures(registry);
    modVerkauf::registerBelegProcedures(registry);
    modReservierung::registerReservierungProcedures(registry);

    registerStatus(registry);
}

} // namespace tarvik::sales
