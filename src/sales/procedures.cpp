#include "sales/procedures.h"

#include "sales/angebot/modAngebot.h"
#include "sales/auftrag/procedures.h"
#include "sales/belege/modBelege.h"
#include "sales/kasse/modKasse.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrakte/modKontrakte.h"
#include "sales/reservierung/modReservierung.h"
#include "services/modVerarbeitungsstatus.h"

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

    // The documents whose processing status the status service sets; commissions are settled
    // per order (every row of the order).
    const auto beleg = [](const char* tabelle, const char* nummer, const char* jahr, const char* position = "") {
        return services::modVerarbeitungsstatus::StatusTable { QString::fromLatin1(tabelle), QString::fromLatin1(nummer),
            QString::fromLatin1(jahr), QString::fromLatin1(position) };
    };
    services::modVerarbeitungsstatus::registerStatusTables(registry,
        { beleg("Angebotskopf", "AngebotsNr", "AngebotsJahr"),
            beleg("Angebotsposition", "AngebotsNr", "AngebotsJahr", "Angebotsposition"),
            beleg("Auftragskopf", "AuftragsNr", "AuftragsJahr"),
            beleg("Auftragsposition", "AuftragsNr", "AuftragsJahr", "Auftragsposition"),
            beleg("Packscheinkopf", "PackscheinNr", "PackscheinJahr"),
            beleg("Packscheinposition", "PackscheinNr", "PackscheinJahr", "Packscheinposition"),
            beleg("Lieferscheinkopf", "LieferscheinNr", "LieferscheinJahr"),
            beleg("Lieferscheinposition", "LieferscheinNr", "LieferscheinJahr", "Lieferscheinposition"),
            beleg("VKRechnungskopf", "RechnungsNr", "RechnungsJahr"),
            beleg("VKRechnungsposition", "RechnungsNr", "RechnungsJahr", "Rechnungsposition"),
            beleg("AussendienstProvisionen", "AuftragsNr", "AuftragsJahr") });
}

} // namespace tarvik::sales
