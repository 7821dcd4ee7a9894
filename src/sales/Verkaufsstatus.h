#pragma once

#include "services/document/Verarbeitungsstatus.h"

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::sales {

// The processing status (`Verarbeitungsstatus`) of the sales documents. The names of the values
// in the user's language are rows of VerarbeitungsstatusTexte (modVerarbeitungsstatus).

// Module "Verkauf": sales orders, packing slips, delivery notes, sales invoices.
enum class Verkaufsstatus : qint32 {
    Erfasst = 10,
    Freigegeben = 15,
    AuftragsbestaetigungGedruckt = 20,
    // A status of orders from before that has no name of its own: the order control asks before
    // editing such an order and still releases it.
    Zwischenstatus = 30,
    Geoeffnet = 35, // open in the order window (head only)
    PackscheinErstellt = 40, // the order is on a packing slip
    PackscheinGedruckt = 50,
    PackscheinFreigegeben = 55,
    LieferscheinErstellt = 60, // a delivery note is made from the packing slip
    LieferscheinGedruckt = 70,
    LieferscheinGebucht = 80,
    Berechnet = 90, // the invoice is written
    RechnungGedruckt = 100,
    Teilbezahlt = 125, // payments below the invoice's amount
    Bezahlt = 150,
    Storniert = 200, // the order cancelled
    PackscheinStorniert = 300,
    LieferscheinStorniert = 400,
};

// Module "VerkaufAngebot": offers.
enum class Angebotsstatus : qint32 {
    Erfasst = 10,
    Geoeffnet = 35, // open in the offer window (head only)
    Gedruckt = 39,
    Storniert = 200,
};

using services::document::wert;

// The order head as a window opens it: open 35, back to the status read.
const services::document::Belegart& Auftragsbeleg();
// The offer head as a window opens it: open 35, back to the status read.
const services::document::Belegart& Angebotsbeleg();

// The tables whose status the status service sets and the heads a window opens, as sales
// registers them.
void registerStatus(db::ProcedureRegistry& registry);

} // namespace tarvik::sales
