#pragma once

#include "core/Decimal.h"
#include "warehouse/engine/Lagerfehler.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class RowSet;
class UnitOfWork;
} // namespace tarvik::db

// The stock engine (modLagerbuchung): stock units, the article's stock totals, batch accounts,
// bin loads, the posting scratch list, the commit, the movement journal, the transport log and
// the stock services that sales and purchasing call. No widgets: the windows gather values
// into the structs below and show what the routines return or throw.
//
// Rules that hold for every routine:
// - Quantities and weights are Decimal, rounded half to even to four places before they are
//   stored. A threshold is "zero or below".
// - Every routine that writes takes the caller's unit of work; a posting is one unit of work,
//   so a refusal or failure anywhere leaves nothing of it behind. Rows are read locked before
//   they are changed (the unit's write lock on SQLite, FOR UPDATE on PostgreSQL), so two
//   workstations posting on one unit, article, batch or bin wait for each other instead of
//   overwriting each other.
// - Lock order, the one rule of every routine that locks stock rows: the step's own document
//   and scratch rows, stock units, article totals (ArtikelstammLager), batch accounts, bins,
//   purchase-order rows, and the number ranges (BuEin, LGBW, Trans) last; rows of one kind in
//   one go in the order of their keys (texts by their characters' codes). A routine never takes
//   a row of an earlier kind after one of a later kind, so two postings wait for each other but
//   never close a circle. Stock rows are locked FOR NO KEY UPDATE (their keys never change), so
//   a new row naming one by its foreign key does not wait for them. A caller that chains
//   routines in one unit (a delivery: the unit, then its journal row and transport number)
//   keeps the order by calling them in this order, and runs the unit through
//   db::UnitOfWork::retrying, which runs it again when the server still ends it as a deadlock
//   victim; a deadlock is never turned into a refusal on its way there.
// - A refusal is a Lagerfehler with the message number the window shows.
// - Every row is found with its client company (Mandant); every value is bound.
namespace tarvik::warehouse::modLagerbuchung {

// Posting kinds (Art): which quantity column a posting moves. Stored and passed to the stock
// procedure as a byte.
enum class Art : quint8 {
    Reservierung = 0, // Reserviermenge (negative: release)
    Vormerkung = 1, // Vormerkungen
    Sperrbestand = 2, // receipt into blocked stock: Lagerbestand and Sperrmenge
    Quarantaene = 3, // receipt into quarantine: Lagerbestand and Quarantaenemenge
    Frei = 4, // free stock: Lagerbestand
    Lieferung = 5, // delivery of sales (through EinheitenAktualisieren)
    Sperre = 7, // block (positive) or release (negative): Sperrmenge alone
    QuarantaeneSperre = 8, // quarantine or its release: Quarantaenemenge alone
};
// The byte a kind is stored and passed as.
constexpr quint8 byteOf(Art art)
{
    return static_cast<quint8>(art);
}

// The system posting types every client company has.
namespace Buchungsart {
constexpr qint32 UmbuchungZugang = 1; // transfer in (also the incoming row of merged units)
constexpr qint32 UmbuchungAbgang = 2; // transfer out
constexpr qint32 Lieferung = 3; // delivery of sales
constexpr qint32 Bestellung = 8; // receipt against purchase-order positions
// A stocktaking correction: the difference of a count, journalled beside the unit's receipt
// (the numbers a client set up with them has; see InventurBuchungsart).
constexpr qint32 InventurZugang = 9; // counted more than the unit held
constexpr qint32 InventurAbgang = 10; // counted less
} // namespace Buchungsart

// Rounded as the engine stores quantities and weights.
Decimal gerundet(const Decimal& value);

// A place in the warehouse structure: warehouse, area, zone (0: none) and bin ("": none).
struct Lagerort {
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0;
    qint32 lagerzoneID = 0;
    QString stellplatz;
};

// --- stock totals, batch accounts, bins and units ------------------------------------------

// Adds a signed quantity to the article's totals (ArtikelstammLager of the session's client) by
// kind. Refused with 37 when the article has no stock row. Kinds without a column (5, 6) change
// nothing.
void ArtikelstammLagerBuchen(
    const Session& session, db::UnitOfWork& unit, const QString& artikelNr, const Decimal& menge, Art art);

// Adds a signed quantity to the batch account, creating it at zero (with the expiry date and
// the supplier's batch) when it is missing; a later posting keeps the first expiry date. A block
// or quarantine (kinds 7 and 8) takes at most what the account's stock holds neither blocked nor
// quarantined, so blocked stock never exceeds the batch's stock: one that creates the account
// writes its key alone.
void Chargenkonto(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Decimal& menge, const QString& charge,
    const QDate& verfalldatum, Art art, const QString& chargeLieferant = {});

// Adds a signed weight to the load of a bin. A weight that does not fit the capacity left is
// refused with 40, placing onto a bin under stocktaking with 204; a bin that does not exist is
// left alone. Load and capacity left always add up to the capacity.
void StellplatzAktualisieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht);

// Adds the signed weight change of a stocktaking correction to a bin: the counted goods are on
// the bin, so neither its stocktaking mark nor its capacity refuses them (the capacity left
// stops at 0). A bin that does not exist is left alone.
void StellplatzKorrigieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht);

// Takes an issued quantity and weight (negative values) off a unit of the session's client.
// Refused with 48 when the unit does not hold that much free and unreserved (Menge - Sperrmenge -
// Quarantaenemenge - Reserviermenge: reserved stock leaves only by the delivery) or does not
// exist, with 204 when it is under stocktaking. A unit left with
// stock becomes broken; one left with nothing keeps its row with quantity and weight 0.
void BuchungseinheitAbbuchen(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, const Decimal& gewicht);

// Adds a signed blocked (kind 7) or quarantined (kind 8) quantity to a unit and passes it on to
// the article's totals and the batch account; a release returns at most what is blocked and a
// block takes at most what is free and not reserved (nothing of that: refused with 48). Returns
// the quantity really moved.
Decimal BuchungseinheitSperren(const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, Art art);

// --- journal, transport log and stock services ---------------------------------------------

// One row of the movement journal.
struct Bewegung {
    qint32 mandant = 0;
    qint32 buchungsartID = 0;
    qint64 buchungsID = 0;
    QString artikelNr;
    Decimal menge; // signed; stands in the column of the kind
    Art art = Art::Frei;
    qint32 mengeneinheitID = 0;
    Lagerort ort;
    QString charge;
    QDate verfalldatum; // empty stays empty
    QString buchungstext;
    bool anbruch = false;
    qint64 belegNr = 0;
    qint64 belegPosition = 0;
    QDate belegdatum; // empty: today
};

// Appends one journal row with the next "LGBW" number and returns that number. A row that
// cannot be written is a Lagerfehler 41.
qint64 Lagerbewegung(const Session& session, db::UnitOfWork& unit, const Bewegung& bewegung);
// Journal rows of several movements under consecutive "LGBW" numbers, drawn with the rows at the
// end of a step (NumberRanges::drawInto: the range's row is held only from there to the commit);
// returns the first number, 0 for no movement. Failing, a Lagerfehler 41 (nothing drawn).
qint64 Lagerbewegungen(const Session& session, db::UnitOfWork& unit, const QList<Bewegung>& bewegungen);

// Journals committed units of the session's user and client, `vonBuchungsID` to `bisBuchungsID`,
// from the rows that zrp_mod_LG_LagerbewegungTmpLagerbuchung returns for them: one journal row
// per unit with kind `art`, numbered from `ersteBewegungsID` on in the order of the units (the
// caller has drawn that many "LGBW" numbers). A unit that the procedure does not return, or a
// row that cannot be written, is a Lagerfehler 41 (the caller's unit then writes nothing).
void LagerbewegungenProtokollieren(
    const Session& session, db::UnitOfWork& unit, Art art, qint64 vonBuchungsID, qint64 bisBuchungsID, qint64 ersteBewegungsID);

// Appends one transport-log row; a TransportID of 0 writes nothing. A row that cannot be written
// is a Lagerfehler 78.
void Transportprotokoll(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID);
// One transport-log row per unit under consecutive "Trans" numbers drawn with the rows (as
// Lagerbewegungen); returns the first, 0 for none. Failing, a Lagerfehler 78 (nothing drawn).
qint64 Transportprotokolle(db::UnitOfWork& unit, qint32 mandant, const QList<qint64>& buchungsIDs);

// Reservation and delivery of sales on one unit (zrp_mod_LG_EínheitenAktualisieren):
// kind 0 reserves (negative: releases) on the unit, the article and the batch, a reservation
// only while the unit's free quantity less what is reserved covers it (else 59), a release at
// most what is reserved; kind 5 delivers: quantity and reservation of unit, article and batch
// fall, the bin by the unit's weight share (more than the unit holds free: 48). Returns the
// quantity really moved.
Decimal EinheitenAktualisieren(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const QString& artikelNr, const Decimal& menge, Art art);
// The same for several units in turn, as a step reserves or delivers its positions: the units,
// their articles' totals, batch accounts and (delivering) bins are read under lock once each, in
// that order and each kind in the order of its keys, before anything is written (a unit booked
// twice is read again for its second booking), and each article, batch and bin is written once
// at the end. Returns the quantities moved, in the order given.
struct Einheitsbuchung {
    qint64 buchungsID = 0;
    QString artikelNr;
    Decimal menge;
};
// `gesperrt`: the units as EinheitenSperren locked and read them, which are then not read again.
QList<Decimal> EinheitenAktualisieren(const Session& session, db::UnitOfWork& unit, const QList<Einheitsbuchung>& buchungen,
    Art art, const db::RowSet* gesperrt = nullptr);
// Locks units of the session's client in the order of their numbers, as every stock routine
// locks them, and returns their rows (with BuchungsID, quantity columns, Vormerkungen and
// InventurJN) for a caller that chooses what to book from what they hold now.
db::RowSet EinheitenSperren(const Session& session, db::UnitOfWork& unit, const QList<qint64>& buchungsIDs);

// The available quantity of an article in a warehouse: over its units with stock, Menge less
// Sperrmenge, Vormerkungen, Quarantaenemenge and Reserviermenge (zrp_mod_LG_BestandChargenLager).
Decimal BestandVerfuegbar(db::Database& db, qint32 mandant, const QString& artikelNr, qint32 standortID, qint32 lagerID);

// Stores the article's last purchase (order number, value, weight) in its purchase data, through
// zrp_ArtikelstammEinkaufLetzteBestellung inside `unit`.
void ArtikelLetzteBestellung(db::UnitOfWork& unit, qint32 mandant, qint64 bestellNr, const QString& artikelNr,
    const Decimal& bestellwert, const Decimal& gewicht);

// --- posting scratch list ------------------------------------------------------------------

// A receipt as the posting window has it: the article, where it goes, packing, the quantity and
// weight entries, and the document (a purchase-order position: supplier, number, position and
// the order year of the chosen position).
struct Zugang {
    qint32 buchungsartID = 0;
    QString artikelNr;
    Lagerort ort;
    QString charge;
    QDate verfalldatum; // kept only with a batch
    QDate datumBewegung;
    qint32 packartID = 0;
    qint32 verpackungsID = 0;
    qint32 mengeneinheitID = 0;
    Decimal faktorKG = 1; // kilograms per quantity unit
    Decimal einzelgewicht = 1; // weight of one unit of quantity
    Decimal dichte; // 0: 1
    Decimal mengeProPack; // quantity of a full unit
    Decimal menge; // the whole quantity received
    Decimal gesamtgewicht; // the whole weight
    Decimal packartgewicht;
    Decimal verpackungsgewicht;
    QString lieferantID;
    qint64 belegNr = 0;
    qint64 belegPosition = 0;
    qint32 bestelljahr = 0; // the order year of the chosen purchase-order position
    QDate belegdatum;
    Decimal preis;
    bool mitPreiseinheit = false; // a price unit is chosen
    Decimal preiseinheit; // its value (the number of units a price refers to)
    qint32 waehrungsID = 0;
    QString chargeLieferant;
    QString buchungstext;
};

// Writes the scratch rows of a receipt: `anzahlVoll` full units of `mengeProPack`, then
// `anzahlAnbruch` partial units with the rest. Returns their numbers ("tmpLB"). A receipt of
// posting type 8 without supplier, order number and position is refused (207).
QList<qint64> tmpLagerbuchung(
    const Session& session, db::UnitOfWork& unit, const Zugang& zugang, int anzahlVoll, int anzahlAnbruch);

// A take from an existing unit for a transfer or an issue.
struct Entnahme {
    qint64 buchungsID = 0; // the source unit
    qint32 buchungsartID = 0;
    Decimal menge;
    Decimal gewicht;
    bool anbruch = false;
    bool abgang = false; // the outgoing row: quantity and weight negative
    Decimal preis;
    Decimal gesamtPreis;
    qint64 belegNr = 0;
    qint64 belegPosition = 0;
    QString buchungstext;
};

// Writes one transfer or issue scratch row from a unit of the session's client (its article,
// place, batch, expiry and unit come from the unit). Refused with 48 when the unit does not
// exist. Returns the row's number.
qint64 tmpLagerumbuchung(const Session& session, db::UnitOfWork& unit, const Entnahme& entnahme);

// Places one scratch row of the session's user at a place; placing onto a bin under
// stocktaking is refused (204).
void TmpEinheitStellplatzSetzen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID, const Lagerort& ort);
// Places every positive scratch row of the session's user; `ohneStellplatz`: only those that lie
// on no bin (the rows placed on a bin keep it).
void TmpLagerortSetzen(const Session& session, db::UnitOfWork& unit, const Lagerort& ort, bool ohneStellplatz = false);
// The weight already planned on a bin by the session's client's scratch rows, plus `gewicht`.
Decimal StellplatzGewichtGeplant(const Session& session, db::Database& db, const Lagerort& ort, const Decimal& gewicht);
// Whether the zone has a bin.
bool LagerzoneHatStellplaetze(db::Database& db, qint32 mandant, const Lagerort& ort);
// Deletes the scratch rows of the session's user, or one of them.
void TmpLagerbuchungLoeschen(const Session& session, db::UnitOfWork& unit);
void TmpLagerbuchungEinheitLoeschen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID);
// The numbers of the session's user's scratch rows, in the order they were written.
QList<qint64> TmpZeilen(const Session& session, db::Database& db);

// --- commit ---------------------------------------------------------------------------------

// What to commit: the scratch rows (of the session's user and client), the kind applied to
// every row, and the journal and transport-log flags of the posting type.
struct Chargennummer {
    qint32 chargenschluesselID = 0;
    QString charge;
};
struct Buchung {
    QList<qint64> tmpBuchungsIDs;
    Art art = Art::Frei;
    bool protokollierung = false;
    bool transport = false;
};

struct Buchungsergebnis {
    QList<qint64> buchungsIDs; // the new units, in the order of the rows
    qint64 transportID = 0; // 0 without transport log
    // Warnings after a commit that went through: 42 when a purchase-order position was not
    // found, once per such row.
    QList<qint32> warnungen;
};

// Commits the rows in one unit of work of its own on `db` (run again by UnitOfWork::retrying
// when the server ends it as a deadlock victim): per row a stock unit ("BuEin"), the
// issue from the source unit, the article totals, the batch account, the bin load, the
// purchase-order position and its head, the article's last purchase, the journal row ("LGBW")
// and the transport-log row (one "Trans" number for the commit); then the committed scratch rows
// are deleted. Anything refused or failed rolls all of it back and keeps the scratch rows; the
// Lagerfehler says why (37 when a row is missing or an article has no stock row, or when the
// database failed: then with the database's text for the log book).
// `chargennummern`: batch numbers of the receipt taken from their keys; in the same unit of work
// each key's counter is raised to the number's counter (never lowered).
Buchungsergebnis Buchungseinheiten(
    const Session& session, db::Database& db, const Buchung& buchung, const QList<Chargennummer>& chargennummern = {});

// --- base data ------------------------------------------------------------------------------

// The posting types a client company needs ("Buch" range raised past them): the system types
// 1, 2, 3 and 8 and the ordinary receipt, blocked receipt, transfer and issue types. Types that
// exist are left as they are. Called by the new-client set-up and the demo data.
void BasisdatenAnlegen(db::UnitOfWork& unit, qint32 mandant, const QString& anwender);

// The system posting type a stocktaking difference is journalled under ("Inventur Zugang" for a
// count above the unit's quantity, "Inventur Abgang" below it). A client set up before these
// types existed may hold a posting type of its own under 9 or 10: the type is found by its name
// among the system types, and where it is missing it is added, under 9 or 10 where that number
// is free, else under a number drawn from the posting types' range.
qint32 InventurBuchungsart(db::UnitOfWork& unit, qint32 mandant, bool zugang, const QString& anwender);

} // namespace tarvik::warehouse::modLagerbuchung
