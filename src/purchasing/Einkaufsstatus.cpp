#include "purchasing/Einkaufsstatus.h"

#include "services/modVerarbeitungsstatus.h"

namespace tarvik::purchasing {

const services::document::Belegart& Bestellbeleg()
{
    static const services::document::Belegart art { QStringLiteral("Bestellkopf"), QStringLiteral("BestellNr"),
        QStringLiteral("Bestelljahr"), QStringLiteral("StandortID"), QStringLiteral("LieferantID"),
        wert(Bestellstatus::Geoeffnet), wert(Bestellstatus::Erfasst), QStringLiteral("Einkauf"), wert(Bestellstatus::Erfasst) };
    return art;
}

void registerStatus(db::ProcedureRegistry& registry)
{
    services::document::registerBelegart(registry, Bestellbeleg());

    // The documents whose processing status the status service sets.
    using services::modVerarbeitungsstatus::statusTable;
    services::modVerarbeitungsstatus::registerStatusTables(registry,
        { statusTable("Bestellkopf", "BestellNr", "Bestelljahr", "", "StandortID", "LieferantID"),
            statusTable("Bestellposition", "BestellNr", "Bestelljahr", "Bestellposition", "StandortID", "LieferantID"),
            statusTable("EKRechnungskopf", "RechnungsNr", "RechnungsJahr", "", "StandortID", "LieferantID"),
            statusTable(
                "EKRechnungsposition", "RechnungsNr", "RechnungsJahr", "Rechnungsposition", "StandortID", "LieferantID") });
}

} // namespace tarvik::purchasing
