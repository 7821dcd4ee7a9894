#pragma once

#include "core/Decimal.h"
#include "sales/auftrag/modAuftrag.h"
#include "services/document/Amounts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class ProcedureRegistry;
class UnitOfWork;
} // namespace tarvik::db

// The counter sale (cash desk) without widgets: an order of the client's cash customer, written
// through the order's rows (modAuftrag) with the cash desk's values, and its positions list with
// the totals by the document amount rule (services/document/Amounts): the total the window shows
// is the one the invoice of the sale carries and its payment settles.
namespace tarvik::sales::modKasse {

// The cash customer of every client company that sells over the counter.
inline constexpr qint32 kKassenkunde = 999999999;

// Message numbers of the cash desk.
namespace Meldung {
inline constexpr qint32 PreisFehlt = 85;
inline constexpr qint32 KeinBestand = 86;
inline constexpr qint32 KeinKassenkunde = 1370;
inline constexpr qint32 KeinePosition = 1371;
inline constexpr qint32 NurPackschein = 1372;
inline constexpr qint32 NurLieferschein = 1373;
inline constexpr qint32 NurVerfuegbar = 1460; // followed by the quantity that is free
inline constexpr qint32 VerfuegbareUebernehmen = 1461;
inline constexpr qint32 UeberBestand = 1462;
inline constexpr qint32 TeilReserviert = 1374; // followed by the short positions, one a line
inline constexpr qint32 ReserviertesVerkaufen = 1375;
inline constexpr qint32 PositionEntfaellt = 1377; // after a short position that nothing was reserved for
inline constexpr qint32 AbschlussAbgebrochen = 1376;
inline constexpr qint32 NichtsReserviert = 64;
} // namespace Meldung

// What a counter sale is, as the cash customer holds it for a new client company: the base data's
// code rows of cash payment ("Bar"), pick-up ("Selbstabholung"), ex works ("EXW – Ab Werk"),
// immediate payment ("sofort netto") and the order type of the cash sale ("Barverkauf"), which
// runs a completed sale through to its printed invoice. The head of a counter sale takes them
// from the customer's row, like every default, so a client company may change them there.
namespace Kassenvorgabe {
inline constexpr qint32 ZahlungsartID = 3;
inline constexpr qint32 VersandartID = 3;
inline constexpr qint32 LieferbedingungID = 1;
inline constexpr qint32 ZahlungsbedingungID = 1;
inline constexpr qint32 AuftragsartID = 4;
} // namespace Kassenvorgabe

// The set-up of a new client company (partners::modOrganisation::MandantEinrichten) writes its
// cash customer "Barverkauf" inside the set-up's unit of work, with the defaults above (a code
// row the client company lacks stays empty), the base data's German language, euro and revenue
// account 1; a client company that has it keeps its own.
void KassenkundeAnlegen(db::UnitOfWork& unit, qint32 mandant, const QString& anwender);
void registerSetupSteps();

// Whether the client company has its cash customer.
bool KassenkundeVorhanden(db::Database& db, qint32 mandant);

// The calendar week of a day as the cash desk writes it into LieferKW: weeks start on Sunday,
// week 1 is the week of 1 January.
int LieferKW(const QDate& tag);

// The sale of one window: client, site, customer and, once its head is written, its number and
// year (0 before).
struct Verkauf {
    qint32 mandant = 0;
    qint32 standortID = 0;
    qint32 kundenID = kKassenkunde;
    // the customer's defaults, read from its lookup row (Null when the row has none)
    QVariant versandartID, tourSpeditionID, auftragsartID, lieferbedingungID, zahlungsartID, zahlungsbedingungID;
    qint64 nummer = 0;
    qint32 jahr = 0;

    bool kopfAngelegt() const { return nummer != 0; }
    modAuftrag::Auftrag auftrag() const { return { mandant, nummer, jahr }; }
};

// The head the cash desk writes for `v`: status 15, price basis 3, the customer's defaults, today
// as the delivery, order and dispatch date, LieferKW of today, no texts.
modAuftrag::Kopf Kopf(const Verkauf& v, const QDate& heute);

// What the reservation of the sales chain can take of an article from a warehouse of the site:
// what its units there hold free as the chain chooses them (modVerkauf::Einheiten: units under
// stocktaking not at all, the others less reserved, blocked, quarantined and earmarked).
Decimal Reservierbar(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr);

// What of an article the sale can still sell from a warehouse: what the reservation can take
// there (Reservierbar) less what the sale's other positions of the article from that warehouse
// ask; the position `position` of the article itself is left out (its save replaces it).
// Nothing of the sale is reserved before it is completed, so without this the screen's total
// would count goods the invoice cannot bill. The cash desk's "Bestand" shows this figure.
Decimal FreieMenge(db::Database& db, const Verkauf& v, const QString& artikelNr, qint32 lagerID, qint32 position);

// The step of a position's save that a failure came from: the sale's head (written with its
// first position) or the position itself. Each has its own log-book row and message.
enum class Schritt { Kopf, Position };

// A sale that is no longer the cash desk's: an order window has it open for editing (its mark,
// taken from the order control), or the processing has made its packing slip. Its positions are
// neither saved nor deleted here (message 1384), and `halter` names who holds it ("schulz,
// PC-LAGER-2, 14.03.2025 08:15"; empty when nobody does).
class VerkaufVergeben : public modAuftrag::Auftragsfehler {
public:
    static constexpr qint32 kMeldung = 1384;
    explicit VerkaufVergeben(QString halter)
        : Auftragsfehler(kMeldung, QStringLiteral("The sale is open in an order window or processed further."))
        , m_halter(std::move(halter))
    {
    }
    const QString& halter() const { return m_halter; }

private:
    QString m_halter;
};

// Writes one position of the sale inside `unit` as the order's rows write it: when the sale has
// no head yet, the head first (modAuftrag::KopfAnlegen, its number drawn then) and the position
// under it in the same unit, so a failed head writes no position and a failed position leaves
// no head and uses no number; else under the held head of the sale (modAuftrag::PositionSpeichern:
// the same article under the shown number changes it; another article takes the first free number
// from there on), status 15. A quantity above FreieMenge is refused with Auftragsfehler 1462 and
// nothing is written; a sale that is no longer the cash desk's with VerkaufVergeben. `v` takes
// the head's number only when the caller commits; it is returned in `neu`. `schritt` names the
// step that ran last, the one a failure came from.
modAuftrag::Positionsergebnis PositionSchreiben(const Session& session, db::UnitOfWork& unit, const Verkauf& v, qint32 position,
    const modAuftrag::Position& pos, Verkauf& neu, Schritt* schritt = nullptr);
// The same as a unit of work of its own, committed.
modAuftrag::Positionsergebnis PositionSchreiben(const Session& session, db::Database& db, const Verkauf& v, qint32 position,
    const modAuftrag::Position& pos, Verkauf& neu, Schritt* schritt = nullptr);

// Deletes the position `position` of article `artikelNr` of the sale (modAuftrag::PositionLoeschen)
// in a unit of work of its own, with the head held: refused with VerkaufVergeben as a save is.
// False when there is no such position.
bool PositionLoeschen(db::Database& db, const Verkauf& v, qint32 position, const QString& artikelNr);

// One line of the positions list.
struct Zeile {
    qint32 position = 0;
    QString artikelNr;
    QString bezeichnung;
    Decimal menge;
    QString einheit;
    Decimal ust;
    bool ustLeer = false;
    Decimal preis;
    Decimal preisProEinheit;
    Decimal rabatt;
    Decimal netto; // the position's net amount (Nettobetrag)
    Decimal mwst; // its share of its rate's VAT (MwstAnteile)
    Decimal brutto; // netto + mwst: the lines add up to the sale's gross total
};
struct Liste {
    QList<Zeile> zeilen;
    services::document::Summen summen; // Belegsummen of the positions
    Decimal gesamt; // the gross total, summen.brutto
};
// The positions of the sale (zrp_mod_VK_AuftragKasseAnzeigen) with their amounts and the sale's
// totals by the document amount rule: VAT per rate on the sum of that rate's net amounts.
Liste Positionen(db::Database& db, const Verkauf& v);

// A position of the sale whose reservation rows hold less than it asks (ordered less
// delivered): selling what is reserved cuts it to `reserviert`, and drops it at 0.
struct Fehlmenge {
    qint32 position = 0;
    QString artikelNr;
    QString bezeichnung; // the article's short name
    QString einheit; // the position's quantity unit
    Decimal verkauft;
    Decimal reserviert;
};

// What the completion's reservation came to: what the positions ask (ordered less delivered)
// and what their reservation rows hold, in all and for each position that is short.
struct Reservierungsstand {
    Decimal verkauft;
    Decimal reserviert;
    QList<Fehlmenge> knapp; // in position order
    bool vollstaendig() const { return knapp.isEmpty(); }
};

// The first step of completing a sale, one unit of work: reserves for each position what its
// reservation rows do not hold yet, by the sales chain's own reservation
// (modVerkauf::ReservierungErstellen), while the order may still be reserved for
// (modVerkauf::ReservierungAenderbar, head held; else Auftragsfehler 57 and nothing is written).
// When nothing at all can be reserved nothing is written. What another workstation sold
// meanwhile is missing here, before anything is printed; the packing slip then takes these rows.
Reservierungsstand Reservieren(const Session& session, db::Database& db, const Verkauf& v);

// "Sell what is reserved", one unit of work with the head held while it may still be reserved
// for (else Auftragsfehler 57): each position's quantity goes down to what it has delivered and
// reserved (its value with it), a position without a reservation row goes.
void AufReserviertesKuerzen(const Session& session, db::Database& db, const Verkauf& v);

// "Cancel the completion", one unit of work: every reservation of the sale is given back to its
// unit and its rows deleted (modVerkauf::AuftragReservierungLoeschen), the positions no longer
// marked reserved; the sale stays released with its positions. Auftragsfehler 57 once the order
// has a packing slip.
void ReservierungAufheben(const Session& session, db::Database& db, const Verkauf& v);

// What a completed sale stopped short of the invoice with, by the order's status after the chain:
// the packing slip (1372) or the delivery note (1373), as the customer's order type says; none
// when it was invoiced (or the order is not found).
std::optional<qint32> Haltemeldung(db::Database& db, const Verkauf& v);

// zrp_mod_VK_AuftragKasseAnzeigen.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modKasse
