#pragma once

#include "core/Decimal.h"
#include "db/Procedures.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// Reservation by hand: one order position's stock reserved unit by unit on the units a person
// picks in the stock tree, and reservations deleted again. A reservation is a row of
// AuftragsReservierungen ("Manuell") plus the same quantity reserved on the stock unit; both are
// written, or deleted and given back, in one unit of work. No widgets.
namespace tarvik::sales::modReservierung {

// Message numbers of the manual reservation.
namespace Meldung {
inline constexpr qint32 KeineAuswahl = 49; // no unit of that article's tree chosen
inline constexpr qint32 KeineMenge = 48; // the unit has nothing free
inline constexpr qint32 EinheitZuKlein = 59; // the unit holds less free than entered
inline constexpr qint32 UeberOffen = 54; // more than the open quantity (followed by it)
inline constexpr qint32 Pflichtfeld = 11;
inline constexpr qint32 NichtMehr = 57; // the order has a packing slip (or is gone): reservations stay
} // namespace Meldung

// The order position reserved for: its key, site and warehouse, the article and natural-rebate
// article with their ordered quantities, and the delivery date new rows carry.
struct Position {
    qint32 mandant = 0;
    qint64 auftragsNr = 0;
    qint32 jahr = 0;
    qint32 position = 0;
    qint32 standortID = 0;
    qint32 lagerID = 0;
    QString artikelNr;
    QString artikelBez;
    Decimal menge;
    QString nrArtikelNr; // empty: the position has no natural rebate
    QString nrArtikelBez;
    Decimal nrMenge;
    QDateTime liefertermin;
    // The token of the order window's mark the reservation is made from (the window that
    // holds the order for editing); empty: no order window holds a mark for it.
    QString kennung {};
};

// A reservation of an order whose mark is not (or no longer) the one it is made under: another
// workstation holds the order, or the order window that opened the reservation lost its mark
// (released, taken over, moved on by another step). Nothing is written (message 1384);
// `halter` names who holds the order ("schulz, PC-LAGER-2, 14.03.2025 08:15"; empty when nobody
// does).
class OhneMarke : public std::runtime_error {
public:
    static constexpr qint32 kMeldung = 1384;
    explicit OhneMarke(QString halter)
        : std::runtime_error("The order is no longer held by the window the reservation is made from.")
        , m_halter(std::move(halter))
    {
    }
    const QString& halter() const { return m_halter; }

private:
    QString m_halter;
};

// One reservation row as the lists show it (zrp_mod_VK_ReservierungAnzeigen).
struct Reservierung {
    qint32 reservierposition = 0;
    bool loeschen = false;
    QString artikelNr;
    QString artikelBez;
    qint64 buchungsID = 0;
    QString charge;
    Decimal menge;
    bool naturalrabatt = false;
    QDateTime datumAnlage;
    QString anwender;
    QString art; // "System" or "Manuell"
};

// The reservations of a position and what they add up to.
struct Stand {
    QList<Reservierung> zeilen; // by reservation number
    Decimal reserviert; // article rows
    Decimal nrReserviert; // natural-rebate rows
    qint32 naechste = 1; // the number a new row gets: the last one + 1
};
Stand ReservierungenLesen(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position);

// How a reservation ended: reserved (with the new row's number), or refused by its message
// (54 carries the open quantity).
struct Ergebnis {
    qint32 meldung = 0;
    Decimal offen; // the open quantity as read in the unit of work
    qint32 reservierposition = 0;
    // What was reserved, as the confirmation names it: the article (the stored position's), the
    // unit's quantity unit and batch, and the warehouse's name.
    QString artikelNr;
    QString mengeneinheit;
    QString charge;
    QString lager;
    bool reserviert() const { return meldung == 0; }
};

// Reserves `menge` of the position's article (`naturalrabatt`: of its natural-rebate article) on
// the unit `buchungsID` in the caller's unit of work. Only while the order has no packing slip
// (modVerkauf::ReservierungAenderbar; else, and for a position that is not stored, 57). The
// article and the ordered quantity are the stored position's (Auftragsposition, held), not
// those in `position`, which may be what a window showed before the position changed; the open
// quantity (stored quantity less what the rows hold) and the unit's free quantity (Menge less
// reserved, blocked, quarantined and earmarked) are read there, the unit under lock, as
// decimals; a unit that is not the article's, is not at the position's site or holds nothing
// free is 48, less free than `menge` 59, more than open 54. Then the row ("Manuell", with the
// site, the next number) and the unit's reservation (stock engine, kind 0) are written. The
// caller commits; a failure throws. Made under an order window's mark (`kennung`), only while the
// head still carries that mark; without one, only while no workstation holds the order: else
// OhneMarke, nothing written.
Ergebnis Reservieren(const Session& session, db::UnitOfWork& unit, const Position& position, bool naturalrabatt,
    qint64 buchungsID, const Decimal& menge);
// The same as a unit of work of its own, committed when the quantity was reserved.
Ergebnis Reservieren(const Session& session, db::Database& db, const Position& position, bool naturalrabatt, qint64 buchungsID,
    const Decimal& menge);

// Deletes the reservations `reservierpositionen` of a position in the caller's unit of work:
// each gives its quantity back to its unit and goes; then the rows left are numbered 1 to n in
// their former order. Numbers whose row is gone already are returned (skipped). Once the order
// has a packing slip (modVerkauf::ReservierungAenderbar) nothing is deleted: a
// warehouse::Lagerfehler with message 57. The mark is met as in Reservieren (`kennung`).
QList<qint32> Loeschen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 jahr,
    qint32 position, const QList<qint32>& reservierpositionen, const QString& kennung = {});
// The same as a unit of work of its own, committed.
QList<qint32> Loeschen(const Session& session, db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position,
    const QList<qint32>& reservierpositionen, const QString& kennung = {});

// Numbers the reservation rows of a position 1 to n in their order, passing through 0 and
// negative numbers so that no number meets one still in use.
void Nummerieren(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position);

// --- the stock tree ------------------------------------------------------------------------

// A node of the stock tree. A unit node and its quantity nodes carry the unit and its free
// quantity (`einheit` true): a click on them chooses that unit; structure, batch and expiry
// nodes choose nothing.
struct Knoten {
    QString text;
    QString bild; // "Lager", "Lagerbereich", "Lagerzone", "Stellplatz", "BuchungsID", "amount", "Charge", "Standort"
    bool einheit = false;
    qint64 buchungsID = 0;
    Decimal frei;
    QList<Knoten> kinder;
};

// The stock totals of an article at the site (the six boxes).
struct Bestandssummen {
    Decimal menge, reserviert, vormerkungen, quarantaene, sperre, verfuegbar;
};

// The label of a quantity kind (0 unit number, 1 quantity, 2 blocked, 3 quarantine,
// 4 reserved, 5 earmarked, 6 expiry date, 7 batch) in the user's language.
using Bezeichnung = std::function<QString(int id)>;

// The tree of an article's stock in the position's warehouse, from the stock procedures:
// warehouse, areas (none: the units under the warehouse), zones per bin (none: the units
// under the area), units with their quantity nodes. Without stock at the site a single node
// "Nichts gefunden ..." with the units of the warehouse. `summen` gets the totals added.
QList<Knoten> Bestandsbaum(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr,
    const Bezeichnung& bezeichnung, Bestandssummen& summen);

// The label of a quantity kind from zrp_BestandsUebersetzungAbfragen in the session's language,
// "Not Entry in Database" when there is none.
QString BestandsUebersetzungAbfragen(const Session& session, db::Database& db, qint32 id);

// The procedures of the manual reservation and the cancellation.
void registerReservierungProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modReservierung
