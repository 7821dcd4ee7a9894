#pragma once

#include "services/frame/DocumentKey.h"

#include <QString>
#include <optional>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::services::document {

// The processing status (`Verarbeitungsstatus`) of documents, by module. The names of the values
// in the user's language are rows of VerarbeitungsstatusTexte (modVerarbeitungsstatus).

// Module "Verkauf": sales orders, packing slips, delivery notes, sales invoices.
enum class Verkaufsstatus : qint32 {
    Erfasst = 10,
    Freigegeben = 15,
    AuftragsbestaetigungGedruckt = 20,
    Geoeffnet = 35, // open in the order window (head only)
    PackscheinErstellt = 40,
    PackscheinGedruckt = 50,
    PackscheinFreigegeben = 55,
    LieferscheinErstellt = 60,
    LieferscheinGedruckt = 70,
    LieferscheinGebucht = 80,
    Berechnet = 90,
    RechnungGedruckt = 100,
    Teilbezahlt = 125,
    Bezahlt = 150,
    Storniert = 200,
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

// Module "Einkauf": purchase orders, heads and positions.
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
    Abgeschlossen = 110,
    Teilbezahlt = 125,
    Bezahlt = 150,
    Storniert = 200,
    Geschlossen = 300,
};

// Module "Einkauf": supplier invoices (heads 10, 30, 110, 125, 150; positions 10, 80, 90, 110,
// 125, 150).
enum class Lieferantenrechnungsstatus : qint32 {
    Erfasst = 10,
    Gedruckt = 30, // head
    TeilweiseGebucht = 80, // position booked below the ordered quantity
    Gebucht = 90, // position: the ordered quantity is reached
    Abgeschlossen = 110,
    Teilbezahlt = 125,
    Bezahlt = 150,
};

// The stored value of a status.
template <typename Status> constexpr qint32 wert(Status status)
{
    return static_cast<qint32>(status);
}

// A kind of document whose head a window opens for editing: the head table and the columns of
// its key, and the status that marks it open in its window.
struct Belegart {
    QString kopf; // "Auftragskopf"
    QString nummer; // "AuftragsNr"
    QString jahr; // "AuftragsJahr"
    QString standort; // "StandortID"
    QString partner; // "KundenID"; empty: the key has no partner
    qint32 geoeffnet = 0; // the status while a window has it open
    // The status a closing window puts back; none: the status read when it was opened.
    std::optional<qint32> nachSchliessen;
    QString modul; // "Verkauf", the module that names its statuses
};

const Belegart& Auftrag(); // Auftragskopf, open 35, back to the status read
const Belegart& Angebot(); // Angebotskopf, open 35, back to the status read
const Belegart& Bestellung(); // Bestellkopf, open 20, back to 10

// The message shown when a document opens read-only because another workstation has it open.
inline constexpr int kMeldungBelegGesperrt = 1810;

// How opening a document for editing ended.
struct Oeffnung {
    enum class Ergebnis {
        Geoeffnet, // the head now carries the open status; this window must close it
        Gesperrt, // another workstation has it open (or changed it meanwhile): read only
        Fehlt, // there is no such document
    };
    Ergebnis ergebnis = Ergebnis::Fehlt;
    qint32 vorher = 0; // the head's status as read before opening
    bool geoeffnet() const { return ergebnis == Ergebnis::Geoeffnet; }
    bool schreibgeschuetzt() const { return ergebnis != Ergebnis::Geoeffnet; }
};

// Opens the document for editing inside `unit`: reads the head's status and puts the open status
// in, but only where the head still reads the status that was read (compare and set). A head that
// already reads the open status, or that another workstation changed between the read and the
// change, is held elsewhere: nothing is written and the window shows it read-only with message
// kMeldungBelegGesperrt. The caller commits the unit.
Oeffnung BelegOeffnen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key);

// Closes a document this window opened: puts the status back (the one read at opening, or the
// kind's fixed value) only where the head still reads the open status. True when it was put back;
// false when the window did not open it or another step has moved the head on meanwhile (it is
// then left as it is).
bool BelegSchliessen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Oeffnung& oeffnung);

// The head's status, none when there is no such document.
std::optional<qint32> Belegstatus(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key);

} // namespace tarvik::services::document
