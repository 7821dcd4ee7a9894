/*
 * Fills one procedure registry by handing it to the subsystems in turn, from the number ranges
 * through the services, code tables and business areas to the shell's own procedures, report
 * commands and print layouts. The function keeps no state and returns nothing; what it leaves
 * behind is the filled registry and the set-up steps added along the way. A new subsystem joins by
 * gaining its own call here.
 */
#include "shell/AllProcedures.h"

#include "articles/lookups.h"
#include "articles/modChargenschluessel.h"
#include "articles/partnerprocedures.h"
#include "articles/procedures.h"
#include "articles/stueckliste/procedures.h"
#include "codetables/lookups.h"
#include "codetables/procedures.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "evaluations/procedures.h"
#include "partners/lookups.h"
#include "partners/procedures.h"
#include "printing/layout/ReportLayout.h"
#include "purchasing/PurchasingReportCommands.h"
#include "purchasing/lookups.h"
#include "purchasing/procedures.h"
#include "sales/SalesReportCommands.h"
#include "sales/kasse/modKasse.h"
#include "sales/lookups.h"
#include "sales/procedures.h"
#include "services/lookup/lookups.h"
#include "services/modUebersetzung.h"
#include "services/procedures.h"
#include "services/search/SearchProcedures.h"
#include "shell/documents/modDokumentenManagement.h"
#include "shell/login/procedures.h"
#include "shell/lookups.h"
#include "shell/menu/procedures.h"
#include "warehouse/WarehouseReportCommands.h"
#include "warehouse/lookups.h"
#include "warehouse/procedures.h"

namespace tarvik::shell {

void registerAllProcedures(db::ProcedureRegistry& registry)
{
    db::NumberRanges::registerProcedures(registry);
    services::registerProcedures(registry);
    services::registerLookupProcedures(registry);
    // This call passes a name beside the registry, which the other registrations here do not.
    services::modSprache::registerProcedures(registry, QStringLiteral("services"));
    services::registerSearchProcedures(registry);
    codetables::registerProcedures(registry);
    codetables::registerLookupProcedures(registry);
    partners::registerLookupProcedures(registry);
    partners::registerProcedures(registry);
    articles::registerLookupProcedures(registry);
    articles::registerProcedures(registry);
    articles::registerPartnerArticleProcedures(registry);
    articles::registerStuecklistenProcedures(registry);
    articles::modChargenschluessel::registerProcedures(registry);
    warehouse::registerLookupProcedures(registry);
    warehouse::registerProcedures(registry);
    // Takes no registry: the set-up steps go somewhere other than the object passed in, so a
    // second registry would not keep them apart.
    warehouse::registerSetupSteps();
    purchasing::registerLookupProcedures(registry);
    purchasing::registerProcedures(registry);
    sales::registerLookupProcedures(registry);
    sales::registerProcedures(registry);
    // The till adds set-up steps too, again without the registry.
    sales::modKasse::registerSetupSteps();
    evaluations::registerProcedures(registry);
    shell::registerLookupProcedures(registry);
    shell::registerMenuProcedures(registry);
    shell::registerLoginProcedures(registry);
    shell::modDokumentenManagement::registerProcedures(registry);
    // The report commands, in the subsystems whose tables they read; printing keeps their list.
    sales::registerReportCommands(registry);
    // Purchasing and warehouse are called a second time here, because their report commands are
    // registered apart from their ordinary procedures.
    purchasing::registerReportCommands(registry);
    warehouse::registerReportCommands(registry);
    printing::layout::registerLayoutProcedures(registry);
}

} // namespace tarvik::shell
