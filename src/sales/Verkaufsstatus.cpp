#include "sales/Verkaufsstatus.h"

#include "sales/angebot/modAngebot.h"
#include "sales/belege/modBelege.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrolle/modAuftragskontrolle.h"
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

    // The steps of the status procedure: those of the offer and order controls that are nothing
    // but the status, by their own gates (printing, cancelling an offer; releasing, printing an
    // order — its cancellation gives reservations back and is the control's), and those of the
    // invoice and commission overviews (an invoice printed with the documents behind it, a
    // commission settled). Otherwise packing slips, delivery notes, invoices and commissions move
    // only with the steps that write their rows.
    const services::modVerarbeitungsstatus::Statusschritt angebot = [](qint32 von, qint32 nach) {
        namespace A = modAngebot;
        for (const A::Schritt s : { A::Schritt::Drucken, A::Schritt::Stornieren }) {
            const A::Gate g = A::Pruefen(s, von);
            if ((g.art == A::Gate::Art::Weiter || g.art == A::Gate::Art::Fragen) && g.ziel == nach)
                return true;
        }
        return false;
    };
    const services::modVerarbeitungsstatus::Statusschritt auftrag = [](qint32 von, qint32 nach) {
        namespace K = modAuftragskontrolle;
        for (const K::Schritt s : { K::Schritt::Freigeben, K::Schritt::Drucken })
            if (!K::Sperrmeldung(s, von) && K::Zielstatus(s, von) == nach)
                return true;
        return false;
    };
    for (const char* tabelle : { "Angebotskopf", "Angebotsposition" })
        services::modVerarbeitungsstatus::registerStatusSteps(registry, QLatin1String(tabelle), angebot);
    for (const char* tabelle : { "Auftragskopf", "Auftragsposition" })
        services::modVerarbeitungsstatus::registerStatusSteps(registry, QLatin1String(tabelle), auftrag);
    for (const char* tabelle : { "VKRechnungskopf", "VKRechnungsposition", "Lieferscheinkopf", "Lieferscheinposition",
             "Packscheinkopf", "Packscheinposition", "Auftragskopf", "Auftragsposition" })
        services::modVerarbeitungsstatus::registerStatusSteps(registry, QLatin1String(tabelle), modVerkauf::Druckschritt);
    services::modVerarbeitungsstatus::registerStatusSteps(
        registry, QStringLiteral("AussendienstProvisionen"), modVerkauf::Abrechnungsschritt);
}

} // namespace tarvik::sales
