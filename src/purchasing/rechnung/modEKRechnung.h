#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"
#include "db/TableRow.h"
#include "services/document/Positionszeile.h"
#include "services/frame/DocumentKey.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::purchasing::modEKRechnung {

using services::frame::DocumentKey;

// Supplier invoices and credit notes without widgets: the take-over of delivered purchase-order
// positions into a new invoice, the booking of invoiced quantities, the steps of the overview
// (printed, closed) and the payment posting. Every routine works inside the caller's unit of
// work, addresses every row by its full key with bound values, and changes statuses by compare
// and set where a list showed them.

// The head of a new invoice as the entry window's head tab holds it.
struct Kopf {
    qint32 mandant = 0;
    qint32 standort = 0;
    QString lieferantID;
    qint32 jahr = 0; // 0: the current year
    QString rechnungsNrLieferant;
    std::optional<qint32> zahlungsbedingungID;
    QDate faelligkeit; // invalid: none
    bool gutschrift = false;
    QString bemerkungen;
    QString anwender;
};

// A purchase-order position as the candidate list names it.
struct Bestellposition {
    qint64 bestellNr = 0;
    qint32 bestelljahr = 0;
    qint32 position = 0;
};

// The candidates of a take-over: the supplier's purchase-order positions at the site that are
// open for an invoice, with their order quantity, price, discount, VAT rate and what is
// delivered and invoiced of them.
db::RowSet Bestellpositionen(db::Database& db, qint32 mandant, qint32 standort, const QString& lieferantID);
// The amounts of a candidate: its order quantity and price, without a VAT rate or weight.
inline const services::document::Positionsspalten kKandidatenwert { .ust = {}, .gewicht = {} };

// Takes the order positions, in the order given, into a new invoice: the head with the next
// "EKRG" number and status 10, then for each order position (read by client, site, supplier,
// number, year and position) an invoice position numbered from 1 whose invoiced quantity is
// what earlier invoices have invoiced of it and whose booked quantity is 0; the order position
// gets 70 and its order head 80. An order position that is not there (or not the supplier's)
// refuses the whole take-over with DbError; the caller rolls back, and no number is used.
// `kopfGeschrieben`, when given, tells after a failure whether the head was written before it
// (false: the head's write failed, true: a position's).
DocumentKey Uebernehmen(db::UnitOfWork& unit, const Kopf& kopf, const QList<Bestellposition>& positionen, const QDateTime& jetzt,
    bool* kopfGeschrieben = nullptr);
// The same as a unit of work of its own, committed (a deadlock's victim runs again).
DocumentKey Uebernehmen(db::Database& db, const Kopf& kopf, const QList<Bestellposition>& positionen, const QDateTime& jetzt,
    bool* kopfGeschrieben = nullptr);

// The quantity, price, discount and remark booked on one invoice position.
struct Buchung {
    Decimal menge;
    Decimal preis;
    Decimal rabatt;
    QString bemerkung;
};

// How a booking ended.
enum class Buchungsergebnis {
    TeilweiseGebucht, // the order position is still below its ordered quantity: position 80
    Gebucht, // the ordered quantity is reached: position 90, order position 90, and the order head 90
             // once every position of the order is
    Fehlt, // no such invoice position
    Abgeschlossen, // the position is at 90 or above: it is not booked again
    OhneMenge, // the quantity is 0: nothing is booked, the position keeps its status
};

// The amounts of an invoice position by the one amount rule: at the order's quantity and price
// (its order value) and at the quantity invoiced and the invoice price (its invoice value).
inline services::document::Positionsspalten Betragsspalten(const QString& menge, const QString& preis)
{
    services::document::Positionsspalten s;
    s.menge = menge;
    s.preis = preis;
    return s;
}
inline const services::document::Positionsspalten kBestellwert
    = Betragsspalten(QStringLiteral("Bestellmenge"), QStringLiteral("BestellPreis"));
inline const services::document::Positionsspalten kRechnungswert
    = Betragsspalten(QStringLiteral("RechnungsMenge"), QStringLiteral("RechnungsPreis"));

// The names a booking's values go by, as the positions tab's line editor hands them over: the
// quantity booked now, the invoice price, the discount and the remark.
namespace Buchungsspalte {
inline const QString Menge = QStringLiteral("Menge");
inline const QString Preis = QStringLiteral("RechnungsPreis");
inline const QString Rabatt = QStringLiteral("Rabatt");
inline const QString Bemerkung = QStringLiteral("Bemerkungen");
} // namespace Buchungsspalte

// Books `buchung` on position `position` of the invoice `rechnung` (client, site, number, year,
// supplier): adds the quantity to the position's invoiced and booked quantities and to the
// order position's invoiced quantity (so two invoices on one order position add up), sets
// discount, price and remark, and derives the statuses from the order position's stored total.
Buchungsergebnis PositionBuchen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 position, const Buchung& buchung,
    const QDateTime& jetzt, const QString& anwender);
// The booking as the line editor hands it (values by Buchungsspalte), inside the caller's unit:
// a position that is gone or booked in full already refuses it with DbError Conflict, a
// quantity of 0 with the save refusal Meldung::OhneMenge.
void PositionBuchen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 position, const db::ColumnValues& werte,
    const QDateTime& jetzt, const QString& anwender);
// The same as a unit of work of its own, committed.
Buchungsergebnis PositionBuchen(db::Database& db, const DocumentKey& rechnung, qint32 position, const Buchung& buchung,
    const QDateTime& jetzt, const QString& anwender);

// The amounts of an invoice: the positions' booked quantity at the invoice price, VAT per rate,
// gross, the amount that settles it (gross less the first cash discount of its payment term)
// and what has been posted so far.
struct Betraege {
    Decimal netto;
    Decimal mwst;
    Decimal brutto;
    Decimal skontobetrag;
    Decimal gebucht;
};
Betraege Rechnungsbetraege(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 jahr);

// What the positions tab proposes for a position: what the order position has delivered less what
// every invoice has invoiced of it so far (never below 0), the order price, the discount and
// remark as stored, and the position's status.
struct Vorschlag {
    Decimal offen;
    Decimal preis;
    Decimal rabatt;
    QString bemerkung;
    qint32 status = 0;
};
std::optional<Vorschlag> Positionsvorschlag(db::Database& db, const DocumentKey& rechnung, qint32 position);
// The proposal as the positions tab shows it for booking: the open quantity (Buchungsspalte::
// Menge) and the order price (Buchungsspalte::Preis); empty when the position is gone.
db::ColumnValues Buchungsvorschlag(db::Database& db, const DocumentKey& rechnung, qint32 position);

// The overview's steps that are nothing but the status, by the status its list shows.
enum class Schritt {
    Drucken, // "2": an invoice at 30 or below is marked printed (30)
    Abschliessen, // "3": one below 110 is closed (110), and with it what it reaches of its orders
};
// The message that refuses `schritt` for an invoice at `status` (closing from 110 on: 75); none
// when it is allowed.
std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status);
// The status `schritt` sets on an invoice at `status`; none when it sets none there.
std::optional<qint32> Zielstatus(Schritt schritt, qint32 status);
// What closing an invoice sets on the orders it references: the order head and every position
// of such an order below 110 go to closed (110); a head or position beyond it (paid, cancelled,
// closed without receipt) keeps its status (BestellungBleibt). Only an order a supplier invoice
// names is closed so (BestellungMitRechnung).
bool BestellpositionSchliessen(qint32 von, qint32 nach);
bool BestellkopfSchliessen(qint32 von, qint32 nach);
bool BestellungBleibt(qint32 von, qint32 nach);
bool BestellungMitRechnung(db::UnitOfWork& unit, const services::modVerarbeitungsstatus::Belegzeilen& zeilen, qint32 nach);

// How a status step of the overview ended.
enum class Ergebnis {
    Geaendert,
    Unveraendert, // the step leaves this status as it is (printing at 110)
    Gesperrt, // refused at this status (closing from 110: message 75; paying above 125: 82)
    Veraltet, // the invoice no longer reads the status the list showed: nothing changed
};

// Printing: a head at 30 or below that still reads `gelesen` becomes 30.
Ergebnis Gedruckt(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 gelesen);
Ergebnis Gedruckt(db::Database& db, const DocumentKey& rechnung, qint32 gelesen); // in a unit of its own, committed
// Closing: a head below 110 that still reads `gelesen` becomes 110, and with it its positions,
// the orders they reference and all those orders' positions, through the status procedure's
// steps (a position beyond 110 keeps its status).
Ergebnis Abschliessen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 gelesen);
Ergebnis Abschliessen(db::Database& db, const DocumentKey& rechnung, qint32 gelesen); // in a unit of its own, committed
// What closing gives up: the positions of the orders the invoice references that still expect goods
// (ordered above delivered, below 110), with the quantity still to come, in order of the order
// and its positions. Closed, they are no longer expected by the stock's disposition.
struct Offen {
    QString artikelNr;
    QString bezeichnung;
    Decimal menge; // ordered less delivered
    QString einheit;
};
QList<Offen> OffeneMengen(db::Database& db, const DocumentKey& rechnung);

// A payment on an invoice.
struct Zahlung {
    qint32 mandant = 0;
    qint64 rechnungsNr = 0;
    qint32 jahr = 0;
    Decimal betrag;
    QDate faelligkeit;
    QDate buchungsdatum;
    QString anwender;
    // false: the order positions the invoice references that still expect goods (ordered above
    // delivered) keep their status, so that their order stays open for the rest
    bool offeneBestellungSchliessen = true;
};
// What a posting left.
struct Zahlungsergebnis {
    bool gebucht = false; // false: refused (the invoice is gone: 1418, or above 125: message 82)
    qint32 meldung = 0; // why it was refused: 82, 1418, 22 (negative amount), 114 (no posting date), 130 (too
                        // large), 1417 (nothing booked)
    qint32 status = 0; // 125 part-paid or 150 paid
    Decimal gebuchtGesamt; // posted so far, this payment included
};
// Posts the payment: adds it to the invoice's posted total (under the head's row lock, so two
// workstations add up), keeps a row of it, and derives the status from the stored total: 150
// once it reaches the settling amount, else 125; sets it on the invoice, its positions, the
// order positions they reference and those orders' heads (once no position is below), with the
// due date, the posting date and the user on the head; order positions that still expect goods
// only when `offeneBestellungSchliessen` says so (OffeneMengen names them before). A negative amount (22), a posting date
// that is no date (114) and an amount whose total the posted-total column cannot keep (130) are
// refused before anything is written; so is a payment on an
// invoice whose gross amount is 0 (nothing booked on it: ZahlungPruefen).
Zahlungsergebnis RechnungBuchen(db::UnitOfWork& unit, const Zahlung& zahlung);
// The amount of a payment as the posting takes it: 0 when it may be posted, else the message
// that refuses it (22: a negative amount, which would lower the posted total).
qint32 BetragPruefen(const Decimal& betrag);
// What a payment needs besides its amount and date: an invoice with something booked on it, a
// gross that is not 0 (1417). 0 when it may be posted.
qint32 ZahlungPruefen(db::UnitOfWork& unit, const Zahlung& zahlung);
Zahlungsergebnis RechnungBuchen(db::Database& db, const Zahlung& zahlung); // in a unit of its own, committed

// Message numbers of the supplier invoices.
namespace Meldung {
inline constexpr qint32 Pflichtfelder = 11;
inline constexpr qint32 KeinAenderungsgrund = 12;
inline constexpr qint32 KeineZahl = 15;
inline constexpr qint32 Negativ = 22;
inline constexpr qint32 FrageAbschliessen = 45;
inline constexpr qint32 Abgeschlossen = 75;
inline constexpr qint32 FrageBuchen = 80;
inline constexpr qint32 Gebucht = 81;
inline constexpr qint32 Bezahlt = 82;
inline constexpr qint32 OhneMenge = 1456;
inline constexpr qint32 KeinDatum = 114;
inline constexpr qint32 ZuGross = 130;
inline constexpr qint32 NichtsGebucht = 1417; // an invoice without a booked amount (gross 0)
inline constexpr qint32 Fehlt = 1418; // the invoice does not exist
inline constexpr qint32 FrageAbschliessenOffen = 1440; // closing gives up quantities still to come (a list follows)
inline constexpr qint32 FrageZahlungOffen = 1447; // a payment would close an order that still expects goods (a list follows)
} // namespace Meldung

} // namespace tarvik::purchasing::modEKRechnung
