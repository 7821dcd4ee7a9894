#include "sales/Verkaufsstatus.h"

#include "services/modVerarbeitungsstatus.h"

namespace tarvik::sales {

const services::document::Belegart& Auftragsbeleg()
{
    static const services::document::Belegart art { QStringLiteral("Auftragskopf"), QStringLiteral("AuftragsNr"),
        QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID"), wert(Verkaufsstatus::Geoeffnet),
        std::nullopt, QStringLiteral("Verkauf"), wert(Verkaufsstatus::Erfasst) };
    return art;
}

const services::document::Belegart& Angebotsbeleg()
{
    static const services::document::Belegart art { QStringLiteral("Angebotskopf"), QStringLiteral("AngebotsNr"),
        QStringLiteral("AngebotsJahr"), QStringLiteral("StandortID"), QStringLiteral("InteressentenID"),
        wert(Angebotsstatus::Geoeffnet), std::nullopt, QStringLiteral("VerkaufAngebot"), wert(Angebotsstatus::Erfasst) };
    return art;
}

void registerStatus(db::ProcedureRegistry& registry)
{
    services::document::registerBelegart(registry, Auftragsbeleg());
    services::document::registerBelegart(registry, Angebotsbeleg());

    // The documents whose processing status the status service sets; commissions are settled
    // per order (every row of the order).
    using services::modVerarbeitungsstatus::statusTable;
    services::modVerarbeitungsstatus::registerStatusTables(registry,
        { statusTable("Angebotskopf", "AngebotsNr", "AngebotsJahr", "", "StandortID", "InteressentenID"),
            statusTable("Angebotsposition", "AngebotsNr", "AngebotsJahr", "Angebotsposition"),
            statusTable("Auftragskopf", "AuftragsNr", "AuftragsJahr", "", "StandortID", "KundenID"),
            statusTable("Auftragsposition", "AuftragsNr", "AuftragsJahr", "Auftragsposition"),
            statusTable("Packscheinkopf", "PackscheinNr", "PackscheinJahr", "", "StandortID"),
            statusTable("Packscheinposition", "PackscheinNr", "PackscheinJahr", "Packscheinposition"),
            statusTable("Lieferscheinkopf", "LieferscheinNr", "LieferscheinJahr", "", "Standort"),
            statusTable("Lieferscheinposition", "LieferscheinNr", "LieferscheinJahr", "Lieferscheinposition"),
            statusTable("VKRechnungskopf", "RechnungsNr", "RechnungsJahr"),
            statusTable("VKRechnungsposition", "RechnungsNr", "RechnungsJahr", "Rechnungsposition"),
            statusTable("AussendienstProvisionen", "AuftragsNr", "AuftragsJahr", "", "", "AussendienstID") });
}

} // namespace tarvik::sales
