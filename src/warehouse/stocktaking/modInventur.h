#pragma once

#include "core/Decimal.h"
#include "db/DbError.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// Stocktaking without widgets (modInventur): listing the stock of the chosen part of a warehouse,
// starting a stocktaking with its head, positions and marks, carrying out the correction of the
// counts, clearing the marks and the stocktaking's status. The windows frmInventur and
// frmInventurKontrolle gather values and show what these routines return or throw.
//
// - The mark (InventurJN, DatumInventur) freezes what it covers: the stock engine refuses to
//   take quantity off a marked unit or to place onto a marked bin (message 204). So the count
//   less the quantity at the start is the true difference.
// - A stocktaking marks exactly its own rows: each position's unit; the bin of a position on a
//   bin; for a position without a bin the structure row of the unit's own level (its zone, else
//   its area, else its warehouse). Clearing takes the same rows from the stored positions, so it
//   clears them whatever their quantity is by then, and a bin or structure row stays marked while
//   a unit below it still belongs to another running stocktaking.
// - Starting, the correction, closing and final closing are one unit of work each: all or
//   nothing. A refusal is a Lagerfehler with the message the window shows.
// - Every row is found with the client company (Mandant); every value is bound.
namespace tarvik::warehouse::modInventur {

// The statuses of InventurKopf (texts of the module "Inventur").
namespace Status {
constexpr qint32 Begonnen = 10;
constexpr qint32 Zaehlliste = 20; // count list printed
constexpr qint32 Korrekturliste = 30; // correction list printed
constexpr qint32 Bewertungsliste = 40; // valuation list printed
constexpr qint32 Abgeschlossen = 50;
} // namespace Status

// The part of a warehouse to count: 0 for no area or zone.
struct Auswahl {
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0;
    qint32 lagerzoneID = 0;
};

// A write of the start or of the closing that the database refused, with the step it belongs to:
// "InventurKopf" (the head), "BuchungsEinheitInventur" (the mark of a unit), "StellplatzInventur"
// (of a bin), "InventurSperreKennzeichnen" (of a zone, an area or a warehouse); `zeile` names the
// row ("BuchungsID:17", "Stellplatz:01-01-01"; empty for the head and a level). The database's
// error as it was, so that whoever tells it as a database's error keeps its number and text.
class Schrittfehler : public db::DbError {
public:
    Schrittfehler(QString schritt, QString zeile, const db::DbError& e)
        : db::DbError(e)
        , m_schritt(std::move(schritt))
        , m_zeile(std::move(zeile))
    {
    }
    const QString& schritt() const { return m_schritt; }
    const QString& zeile() const { return m_zeile; }

private:
    QString m_schritt;
    QString m_zeile;
};

// A stock unit that can be counted (a row of zrp_mod_LG_InventurBestandErfassen).
struct Einheit {
    QString stellplatz; // "" without a bin
    QString lagerbereich;
    qint32 lagerbereichID = 0;
    QString lagerzone;
    qint32 lagerzoneID = 0;
    QString artikelNr;
    QString artikelbez;
    Decimal menge;
    QString mengeneinheit;
    qint32 mengeneinheitID = 0;
    qint64 buchungsID = 0;
};

// The units of the selection that hold stock and are not under stocktaking already.
QList<Einheit> BestandErfassen(const Session& session, db::Database& db, const Auswahl& auswahl);

// The number the next stocktaking will probably get (the range "Inve" plus one). Only a
// proposal: the number is drawn when the stocktaking is started.
qint64 NummerVorschlag(const Session& session, db::Database& db);

// Starts a stocktaking of the units `buchungsIDs` (positions 1..n in this order): draws its
// number from "Inve", writes the head (status 10) and a position per unit with the unit's
// quantity, and sets the marks. A unit that holds no stock any more or is under stocktaking
// already is refused (204), as is a head that cannot be written; then nothing is written.
// Returns the stocktaking's number.
qint64 Starten(
    const Session& session, db::Database& db, const Auswahl& auswahl, const QString& bemerkung, const QList<qint64>& buchungsIDs);

// A counted quantity of one position.
struct Zaehlung {
    qint64 position = 0;
    Decimal menge;
};

// Stores counts as they are entered (Zaehlmenge of the positions), before any correction, so a
// stocktaking left open keeps them and is continued with them. Only while the stocktaking is
// not closed (else 1434); a negative count is refused with 22, a position that is not there
// with 37; then nothing is stored.
void ZaehlungenSpeichern(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen);

// A stocktaking that was started and is not closed yet (status below 50), to be continued.
struct Offen {
    qint64 inventurID = 0;
    QDate datumAnlage;
    QString bemerkung;
    QString anwender;
    qint32 status = 0;
};
// The open stocktakings of a site that have positions, newest first.
QList<Offen> OffeneInventuren(const Session& session, db::Database& db, qint32 standortID);

// A stocktaking as the wizard continues it: its head and its positions in their order, each with
// the count entered so far (else the quantity it stands at) and the quantity at the start.
struct Position {
    qint64 position = 0;
    Einheit einheit; // menge: the count so far
    Decimal lagerMenge; // the unit's quantity at the start
};
struct Inventur {
    Offen kopf;
    Auswahl auswahl; // site and warehouse of its positions (area and zone 0)
    QList<Position> positionen;
};
// The stocktaking `inventurID`; refused with 1434 when it is closed, with 37 when it is not there.
Inventur Laden(const Session& session, db::Database& db, qint64 inventurID);

// A position whose count leaves its unit with less than the orders have reserved on it.
struct Reservierungskonflikt {
    qint64 position = 0;
    qint64 buchungsID = 0;
    QString artikelNr;
    Decimal menge; // what the unit will hold after the correction
    Decimal reserviert; // what is reserved on it
};

// The message that asks before such a correction (the positions follow it), and the refusal of
// a correction that would leave a unit with more reserved than it holds.
constexpr qint32 kMeldungReservierungKuerzen = 208;
constexpr qint32 kMeldungUnterReservierung = 209;

// The positions of `zaehlungen` whose correction would leave their unit holding less than is
// reserved on it (read only; nothing is changed).
QList<Reservierungskonflikt> ReservierungenUnterZaehlung(
    const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen);

// A position the correction changed: its unit's quantity before and after.
struct Korrigiert {
    qint64 position = 0;
    qint64 buchungsID = 0;
    QString artikelNr;
    Decimal vorher;
    Decimal nachher;
};

// Carries out the correction: for every position whose count differs from the quantity it
// stands at (KorrekturMenge, at the start the unit's quantity), the unit is corrected in place
// by the difference (its weight follows at its weight per unit of quantity), the difference is
// posted to the batch account and the article's stock, the bin gets the change of weight, the
// difference is journalled as a row of its own (posting type 9 for more, 10 for less, the
// stocktaking and position as its document; the unit's receipt row stays as it was booked), and
// the position stores the count in KorrekturMenge. The positions corrected go to `erledigt`. A unit left with less than is
// reserved on it (a count below the reservation) is refused with 209 unless `reservierungenKuerzen`: then the reservation follows
// the count, so a unit never holds more reserved than it holds: the orders' reservation rows on it are cut by the excess
// (zrp_mod_VK_ReservierungKuerzen: the latest due first; their positions then show that they
// miss goods) and the unit, the article and the batch give the excess back. A negative count is
// refused with 22, a position that is not there with 37; then nothing is changed. Returns the
// number of positions corrected.
int Korrigieren(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen,
    bool reservierungenKuerzen = false, QList<Korrigiert>* erledigt = nullptr);
// The reservations cannot follow a count below what the packing slips not yet posted and the
// delivery notes made of them hold on the unit: their postings take that off it. Such a
// correction is refused whole (sales' message 1400, the Lagerfehler naming the documents in its
// zusatz, which are to be cancelled first); the orders' rows of positions not yet packed are the
// only ones cut, and a delivered order's rows are never touched.
//
// The correction with the reservations following, tried and undone: throws what Korrigieren
// would throw (the refusal above among it), so the window can name the documents before it asks
// whether the reservations are to follow. Nothing is kept.
void KorrekturPruefen(const Session& session, db::Database& db, qint64 inventurID, const QList<Zaehlung>& zaehlungen);

// Clears the marks of the stocktaking (in the caller's unit of work).
void MarkierungenAufheben(db::UnitOfWork& unit, qint32 mandant, qint64 inventurID);
// Closes the stocktaking, in the wizard and for good in the control window: status 50
// ("Abgeschlossen") from any status up to 40 and its marks cleared, in one unit of work. False,
// with nothing changed, when it is closed already (another workstation closed it since it was
// read) or does not exist.
bool Abschliessen(const Session& session, db::Database& db, qint64 inventurID);

// The refusal of a step on a stocktaking that is closed already.
constexpr qint32 kMeldungAbgeschlossen = 1434;

// Moves the status from `von` to `nach` only if it still is `von` in the database; false when
// it is not (someone else moved it, or the stocktaking does not exist).
bool StatusWeiter(const Session& session, db::Database& db, qint64 inventurID, qint32 von, qint32 nach);

} // namespace tarvik::warehouse::modInventur
