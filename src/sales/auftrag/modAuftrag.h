#pragma once

#include "core/Decimal.h"
#include "db/TableRow.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <stdexcept>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db
namespace tarvik::services::frame {
struct LineRequest;
}

namespace tarvik::sales::modAuftrag {

// The routines of sales orders: the order head (Auftragskopf) and its positions
// (Auftragsposition) are written through the rows the order window declares on the document
// frame (frmAuftrag::Einstellungen(): RecordRows and its LineRows), so that the order window,
// the cash desk and every other writer of orders hold the head, draw the order number from
// "AuKo" and number the positions in one way. The window's save runs the hooks below; the
// routines without a window (the cash desk, the demo) fill the value structs and call
// KopfAnlegen and PositionSpeichern inside their own unit of work, so that a head, its first
// position and the article's last-sale figures are written together or not at all.

// An order: client company, number and year.
struct Auftrag {
    qint32 mandant = 0;
    qint64 nummer = 0;
    qint32 jahr = 0;
};

// A refusal by rule: the message the window shows. Whatever the unit of work had written is
// rolled back with it before the caller sees this.
class Auftragsfehler : public std::runtime_error {
public:
    Auftragsfehler(qint32 meldung, const QString& text)
        : std::runtime_error(text.toStdString())
        , m_meldung(meldung)
    {
    }
    qint32 meldung() const { return m_meldung; }

    static constexpr qint32 Reserviert = 50; // a reserved position is not deleted
    static constexpr qint32 PreisFehlt = 85; // a position needs a price above 0
    // a position with reservations keeps its article, quantity and warehouse, and its
    // natural-rebate article and quantity
    static constexpr qint32 ReservierungBindet = 1390;
    // why the order window locks them (the boxes' tool tip)
    static constexpr qint32 ReservierteFelder = 1391;
    // a discount lies from 0 to 100 per cent
    static constexpr qint32 RabattUngueltig = 1392;

private:
    qint32 m_meldung;
};

// The eight document texts in the order of the window's boxes txtDaten(24) to txtDaten(31).
constexpr int kAnzahlTexte = 8;
// The head column of a text (0 Auftragskopftext ... 7 RechnungFusstext).
QString Textspalte(int index);

// The values of a head. Ids are Null (an invalid QVariant) when nothing is chosen.
struct Kopf {
    qint32 mandant = 0;
    qint32 standortID = 0;
    qint32 kundenID = 0;
    QVariant auftragsartID;
    QVariant sachbearbeiterMandantID;
    QVariant sachbearbeiterKundeID;
    QVariant tourSpeditionID;
    QVariant liefertermintextID;
    QVariant lieferadresseKundeID;
    QVariant zahlungsbedingungID;
    QVariant zahlungsartID;
    QVariant lieferbedingungID;
    QVariant versandartID;
    QVariant aussendienstID;
    QString lieferKW; // calendar week of the delivery date, as shown
    QDate bestelldatum;
    QDate liefertermin;
    QDate versanddatum;
    QString bestellNrKunde;
    bool proformarechnung = false;
    bool musterauftrag = false;
    bool frachtkosten = false;
    int preisfindungID = 0; // 0 .. 6, the price basis
    std::array<QString, kAnzahlTexte> texte; // empty: Null
    // The status of a new head and its new positions: 0 takes it from the order type (15 when
    // it releases orders at once, AbFreigabeJN, else 10).
    qint32 status = 0;
};

// Inserts a head as the order window's first save does: the number is drawn from the client's
// range "AuKo" inside `unit`, the year is the current one, the status is 10 or 15
// (Kopf::status), DatumAnlage is now and Anwender the session's user. A save the database
// refuses throws its DbError.
Auftrag KopfAnlegen(const Session& session, db::UnitOfWork& unit, const Kopf& kopf);

// The status a new head and its positions get under `kopf` (read from its order type in `unit`
// when Kopf::status is 0).
qint32 Anlagestatus(db::UnitOfWork& unit, const Kopf& kopf);

// What the order's rows add to a position before the frame writes it, inside the save's unit
// of work with the head held (the hook of the line's save).
struct Positionsangaben {
    Decimal preisProeinheit = Decimal(1); // units the price refers to
    bool reserviert = false;
    bool nrReserviert = false;
    // The status of a new position: 0 takes it from the order type `auftragsartID` (Anlagestatus).
    qint32 status = 0;
    QVariant auftragsartID;
    qint32 standortID = 0; // the site of a new position
};

// Article numbers as texts (the frame has found the position's place: LineTable::articleColumn);
// the price unit, the reservation flags and the position value (Positionswert); a new
// position's status and site. `kopf` is the head's key
// (client company, order number, year). A discount below 0 or above 100 per cent is refused with
// frame::SaveRefusal(Auftragsfehler::RabattUngueltig). A stored position that holds reservation
// rows (AuftragsReservierungen, of either kind) keeps its article, quantity, dispatch warehouse,
// natural-rebate article and natural-rebate quantity until they are deleted: a change of one of
// them is refused with frame::SaveRefusal(Auftragsfehler::ReservierungBindet), so no window or
// routine leaves the position ordering less (or another article) than is reserved (and then
// packed and delivered) for it, or reserved in another warehouse. The position is read held, so
// a reservation made meanwhile waits or is seen.
void PositionVorbereiten(
    db::UnitOfWork& unit, const QVariantList& kopf, services::frame::LineRequest& line, const Positionsangaben& angaben);

// Inside the save of an order position of the head `kopf` (client company, order number, year):
// the article keeps this order as its last sale, with the position's value and its weight (the
// quantity times the article's gross weight of one unit).
void PositionGeschrieben(
    db::UnitOfWork& unit, const QVariantList& kopf, const QString& artikelNr, const Decimal& wert, const Decimal& menge);

// The values of a position.
struct Position {
    QString artikelNr;
    Decimal menge;
    Decimal preis;
    QVariant preisProEinheitID;
    Decimal preisProeinheit = Decimal(1); // units the price refers to
    QVariant mengeneinheitID;
    Decimal rabatt; // percent
    QVariant versandLagerID;
    QString naturalArtikelNr; // empty: Null
    QVariant naturalmenge; // Decimal or Null
    QVariant naturalPreis; // Decimal or Null
    QString zolltarifNr; // empty: Null
    QDate liefertermin;
    QVariant kontraktID;
    QString bemerkung; // empty: Null
    QVariant gebindeID;
    Decimal ust; // VAT rate as a fraction
    bool reserviert = false;
    bool nrReserviert = false;
    Decimal gewicht; // gross weight of one unit, for the article's last-sale figures
};

// The value of a position (Positionswert): price x quantity / price unit, less the discount
// from 0.0001 %, unrounded.
Decimal Positionswert(const Position& p);

struct Positionsergebnis {
    qint32 position = 0; // the number the position has now
    bool neu = false; // inserted (else changed)
    Decimal positionswert;
};

// Saves a position of a stored head as a line of the order's rows, inside `unit` with the head
// held, so a second workstation adding a position to the same order waits instead of taking
// the same number. The position shown under `position` with the same article is changed;
// otherwise a new position is inserted with the first number from `position` on (at least 1)
// that the order does not use yet (LineRequest::onlyShown). A new position starts with
// the status of `status`; its delivered, natural-rebate-delivered and invoiced quantities are
// 0. Positionswert by the amount rule. Then the article's last-sale figures
// (modVerkauf::ArtikelLetzterAuftrag: the position value and quantity times unit weight).
// Refused with message 85 for a price not above 0, with message 1392 (RabattUngueltig) for a
// discount outside 0 to 100 per cent, with message 1390 (ReservierungBindet) for a changed
// article, quantity, warehouse or natural rebate of a position with reservations (PositionVorbereiten);
// DbError(NoCurrentRecord) when the head is gone, and the DbError of a save the database refuses.
Positionsergebnis PositionSpeichern(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, qint32 standortID,
    qint32 position, const Position& pos, qint32 status);

// Deletes the position `position` with article `artikelNr`: refused with message 50 when it or
// its natural rebate is reserved (as stored, or as the window knows it) or it holds reservation
// rows, also a part reserved; false when there is no such position.
bool PositionLoeschen(
    db::UnitOfWork& unit, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert = false);
// The same as a unit of work of its own, committed.
bool PositionLoeschen(
    db::Database& db, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert = false);

// Lowers the quantity of position `position` to what it has delivered and reserved (a sale that
// can deliver only that), with its Positionswert by the amount rule. The position is read under
// lock; it is never raised, nor lowered below what is delivered and reserved: false when there
// is nothing to lower or no such position.
bool MengeAufReserviertesKuerzen(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, qint32 position);

// A reservation of an order position cut down because its stock unit holds less than was
// reserved on it (a count below the reservation).
struct Reservierungskuerzung {
    qint64 auftragsNr = 0;
    qint32 auftragsJahr = 0;
    qint32 auftragsposition = 0;
    QString artikelNr;
    Decimal menge; // taken off
};

// The refusal of a count below what packing slips and delivery notes hold on a unit; the
// documents follow it, one line each ("unit: packing slip / delivery note  quantity", year-number).
constexpr qint32 kMeldungBelegeUeberZaehlung = 1400;

// Takes `menge` off the reservation rows (AuftragsReservierungen) held on the unit `buchungsID`
// whose quantity has fallen below what is reserved on it (a stocktaking correction writes the
// count first, in `unit`). What the packing slips not yet posted hold on the unit, with the
// delivery notes made of them, is taken off it by their postings and must stay there: a unit
// that holds less than that is refused with a warehouse::Lagerfehler 1400 that names those
// documents (they are to be cancelled first), and nothing is cut. Otherwise only the rows of
// positions not yet on a packing slip are cut, those of the latest delivery date first (then the
// highest order and position), so the orders due first keep their goods; a row cut to nothing is
// deleted. The rows of an order on a packing slip, delivered or beyond (a delivered order's rows
// are its history) are never touched. The positions whose rows were cut are marked as no longer
// (fully) reserved (ReserviertJN or NRReserviertJN 0), so the order shows what it misses and the
// chain reserves or delivers no more than the rows hold. The unit's reserved quantity is left to
// the caller (the stock engine's release). Returns the cuts; they add up to less than `menge`
// when the rows hold less.
QList<Reservierungskuerzung> ReservierungenKuerzen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const Decimal& menge);

} // namespace tarvik::sales::modAuftrag
