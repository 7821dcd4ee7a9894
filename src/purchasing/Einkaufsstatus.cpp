#include "purchasing/Einkaufsstatus.h"

#include "purchasing/bestellung/modBestellung.h"
#include "purchasing/rechnung/modEKRechnung.h"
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

    // The steps of the status procedure: those of the order control, by its gates (the release
    // moves the head alone), and those of the supplier invoice overview, by its gates: an invoice
    // marked printed, an invoice closed with its positions and what it reaches of its orders.
    // Otherwise supplier invoices move only with the steps that write their rows (the booking,
    // the payment).
    namespace B = modBestellung;
    const auto schritte = [](std::initializer_list<B::Schritt> erlaubt) {
        return [liste = QList<B::Schritt>(erlaubt)](qint32 von, qint32 nach) {
            for (const B::Schritt s : liste)
                if (!B::Sperrmeldung(s, von) && B::Zielstatus(s, von) == nach)
                    return true;
            return false;
        };
    };
    services::modVerarbeitungsstatus::registerStatusSteps(registry, QStringLiteral("Bestellkopf"),
        schritte({ B::Schritt::Freigeben, B::Schritt::Drucken, B::Schritt::Stornieren, B::Schritt::Schliessen }));
    services::modVerarbeitungsstatus::registerStatusSteps(registry, QStringLiteral("Bestellposition"),
        schritte({ B::Schritt::Drucken, B::Schritt::Stornieren, B::Schritt::Schliessen }));

    namespace R = modEKRechnung;
    const auto rechnung = [](std::initializer_list<R::Schritt> erlaubt) {
        return [liste = QList<R::Schritt>(erlaubt)](qint32 von, qint32 nach) {
            for (const R::Schritt s : liste)
                if (R::Zielstatus(s, von) == nach)
                    return true;
            return false;
        };
    };
    services::modVerarbeitungsstatus::registerStatusSteps(
        registry, QStringLiteral("EKRechnungskopf"), rechnung({ R::Schritt::Drucken, R::Schritt::Abschliessen }));
    services::modVerarbeitungsstatus::registerStatusSteps(
        registry, QStringLiteral("EKRechnungsposition"), rechnung({ R::Schritt::Abschliessen }));
    services::modVerarbeitungsstatus::registerStatusSteps(registry, QStringLiteral("Bestellkopf"), R::BestellkopfSchliessen);
    services::modVerarbeitungsstatus::registerStatusSteps(
        registry, QStringLiteral("Bestellposition"), R::BestellpositionSchliessen);
    for (const QString& tabelle : { QStringLiteral("Bestellkopf"), QStringLiteral("Bestellposition") }) {
        services::modVerarbeitungsstatus::registerStatusKept(registry, tabelle, R::BestellungBleibt);
        services::modVerarbeitungsstatus::registerStatusCondition(registry, tabelle, R::BestellungMitRechnung);
    }
}

} // namespace tarvik::purchasing
