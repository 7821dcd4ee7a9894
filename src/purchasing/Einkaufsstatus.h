#pragma once

#include "services/document/Verarbeitungsstatus.h"

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::purchasing {

// The processing status (`Verarbeitungsstatus`) of the purchasing documents (module "Einkauf").
// The names of the values in the user's language are rows of VerarbeitungsstatusTexte
// (modVerarbeitungsstatus).

// Purchase orders, heads and positions.
enum class Bestellstatus : qint32 {
    Erfasst = 10,
    Geoeffnet = 20, // open in the purchase order window (head only)
    Gedruckt = 30,
    Freigegeben = 40, // head only
    Teilgeliefert = 50,
    Geliefert = 60,
    InLieferantenrechnung = 70, // a position taken into a supplier invoice
    LieferantenrechnungErstellt = 80, // the head, when a supplier invoice is made from it
    Berechnet = 90,
    Abgeschlossen = 110, // closed with its supplier invoice
    Teilbezahlt = 125,
    Bezahlt = 150,
    Storniert = 200, // cancelled in the control list
    Geschlossen = 300, // closed in the control list without a receipt
};

// Supplier invoices (heads 10, 30, 110, 125, 150; positions 10, 80, 90, 110, 125, 150).
enum class Lieferantenrechnungsstatus : qint32 {
    Erfasst = 10,
    Gedruckt = 30, // head
    TeilweiseGebucht = 80, // position booked below the ordered quantity
    Gebucht = 90, // position: the ordered quantity is reached
    Abgeschlossen = 110,
    Teilbezahlt = 125,
    Bezahlt = 150,
};

using services::document::wert;

// The purchase order head as a window opens it: open 20, back to 10.
const services::document::Belegart& Bestellbeleg();

// The tables whose status the status service sets and the heads a window opens, as purchasing
// registers them.
void registerStatus(db::ProcedureRegistry& registry);

} // namespace tarvik::purchasing
