#pragma once

#include "core/Decimal.h"
#include "db/Procedures.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Amounts.h"
#include "services/document/Verarbeitungsstatus.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The sales chain (modVerkauf): a released order is reserved on stock units and gets its
// packing slip, then, as far as its order type says, its delivery note, the stock issue and the
// invoice; commission rows are computed at the representative's stage. No widgets: the windows
// show what the routines return.
//
// Rules that hold for every step:
// - Each step is one unit of work of its own: reservation and packing slip; delivery note;
//   posting; invoice; commission row. A step that fails leaves nothing of itself behind (no row,
//   no number drawn, no reservation) and stops the run; the steps committed before it stay, and
//   the order carries the status of the last step that committed.
// - A step starts only from the status it expects, changed by compare and set inside its own
//   unit of work: a second workstation running the same step at the same moment finds the
//   status moved on and is refused without writing anything.
// - Numbers are drawn inside the step, after its reads and checks; prints run after the commit.
// - A step whose unit of work the server ends as a deadlock victim or for a serialization
//   failure runs again from the start (db::UnitOfWork::retrying); only when its attempts are
//   spent does it end as failed. Stock rows are locked in the stock engine's one order
//   (modLagerbuchung.h): the reservation chooses its units unlocked in the order of use and
//   locks them by number.
namespace tarvik::sales::modVerkauf {

// How a step ended.
enum class Ausgang {
    Erledigt, // written and committed
    NichtsZuTun, // nothing to write (nothing reservable, no open position, a row that exists)
    Abgelehnt, // the document is not in the status the step starts from: nothing written
    Fehlgeschlagen, // the step failed and was rolled back
};

// Processing statuses of module "Verkauf" that the chain tests and writes (the typed statuses
// of the documents).
namespace Status {
using sales::Verkaufsstatus;
using services::document::wert;
// The range an order is processed from: released up to the status of older orders; an order open
// in an order window (35) waits until it is closed there, so nothing is packed that the window
// may still change.
constexpr qint32 FreigegebenVon = wert(Verkaufsstatus::Freigegeben);
constexpr qint32 FreigegebenBis = wert(Verkaufsstatus::Zwischenstatus);
constexpr qint32 Geoeffnet = wert(Verkaufsstatus::Geoeffnet);
constexpr qint32 PackscheinErstellt = wert(Verkaufsstatus::PackscheinErstellt);
constexpr qint32 PackscheinGedruckt = wert(Verkaufsstatus::PackscheinGedruckt);
constexpr qint32 PackscheinFreigegeben = wert(Verkaufsstatus::PackscheinFreigegeben);
constexpr qint32 LieferscheinErstellt = wert(Verkaufsstatus::LieferscheinErstellt);
constexpr qint32 LieferscheinGedruckt = wert(Verkaufsstatus::LieferscheinGedruckt);
constexpr qint32 LieferscheinGebucht = wert(Verkaufsstatus::LieferscheinGebucht);
constexpr qint32 Berechnet = wert(Verkaufsstatus::Berechnet);
constexpr qint32 RechnungGedruckt = wert(Verkaufsstatus::RechnungGedruckt);
constexpr qint32 LieferscheinStorniert = wert(Verkaufsstatus::LieferscheinStorniert);
// commission rows
constexpr qint32 ProvisionBerechnet = 10;
constexpr qint32 ProvisionAbgerechnet = 20;
} // namespace Status

// Message numbers the chain reports.
namespace Meldung {
constexpr qint32 Fehler = 3; // a step failed (shown when its log-book row cannot be written)
constexpr qint32 JournalFehlt = 41;
constexpr qint32 SchonVerarbeitet = 51; // the order has a packing slip already
constexpr qint32 ImFensterGeoeffnet = 1383; // the order is open for editing in an order window
constexpr qint32 NichtFreigegeben = 1476; // the order is entered but not released (below 15)
constexpr qint32 KeinePositionen = 1477; // the order has no position to pack
constexpr qint32 UeberOffen = 54; // more delivered than ordered, or more invoiced than delivered
constexpr qint32 TeilweiseReserviert = 63;
constexpr qint32 NichtsReserviert = 64;
constexpr qint32 TransportFehlt = 78;
constexpr qint32 Negativ = 22;
constexpr qint32 KontraktFehlt = 1412; // the contract a quantity is called off does not exist
constexpr qint32 KeineReservierung = 1413; // a position without reservation rows is not marked reserved
constexpr qint32 AuftragFehlt = 1497; // the order (or its position) does not exist for the client company
} // namespace Meldung

// An order position (or its natural-rebate part) that the packing slip left out or took only in
// part: the quantity it leaves open and why. `nichtReserviert`: the order held reservation rows
// (reserved by hand) and none of them, or not enough, for this position; else the reservation
// found no free stock for it.
struct OffenePosition {
    qint32 auftragsposition = 0;
    QString artikelNr;
    QString bezeichnung; // the article's short name; empty for the natural-rebate article
    QString mengeneinheit;
    bool naturalrabatt = false;
    Decimal menge; // left open
    bool nichtReserviert = false;
};

// A document a run wrote.
enum class Belegart { Packschein, Lieferschein, Rechnung };
struct GeschriebenerBeleg {
    Belegart art = Belegart::Packschein;
    qint32 jahr = 0;
    qint64 nummer = 0;
};

// What a step (or the whole run) did.
struct Ergebnis {
    Ausgang ausgang = Ausgang::Erledigt;
    // Messages to show after the step, in order (63 after a partial reservation, 64, 41, 78 ...).
    QList<qint32> meldungen;
    // A failure: the log book's function text and entry; `fehler` is the database's or engine's
    // own text, which goes to the log book only, `fehlernummer` the database's error number
    // (db::DbError::oldNumber; a lost connection's is told with message 55), the message number
    // of an engine's refusal.
    QString funktion;
    QString eintrag;
    QString fehler;
    qint32 fehlernummer = 0;
    // Failures that were logged without ending the step (the commission's existence test, which
    // then answers "none", so the run goes on): each its log-book row with the detailed box,
    // before anything else the step reports.
    struct Protokollzeile {
        QString funktion;
        QString eintrag;
        QString fehler;
        qint32 fehlernummer = 0;
    };
    QList<Protokollzeile> protokoll;
    qint64 nummer = 0; // the document written (packing slip, delivery note, invoice)
    qint32 jahr = 0;
    // Attempts run again because the server ended a step's unit of work as a deadlock victim
    // or for a serialization failure (for the whole run: over all its steps).
    qint32 wiederholungen = 0;
    // The documents the run wrote, in order (packing slip, delivery note, invoice), also when a
    // later step failed; and what the packing slip left of the order.
    QList<GeschriebenerBeleg> belege;
    QList<OffenePosition> offen;

    bool erledigt() const { return ausgang == Ausgang::Erledigt; }
};

// A print that a step asks for after its commit: the report command with its parameters, the
// report it feeds and whether it goes to the preview.
struct Druck {
    QString befehl; // "dbo_zrp_rpt_VK_Packschein"
    QVariantList werte; // its parameters in order
    QString bericht; // "rptPackschein"
    bool vorschau = false;
};

// What the chain works with. `drucken` runs a print (the windows pass the report command and
// modDrucken; without it nothing is printed).
struct Kontext {
    const Session& session;
    db::Database& db;
    std::function<void(const Druck&)> drucken;
};

// The order type's flags as the packing slip reads them, with the order's representative.
struct Auftragsart {
    bool abDrucken = false;
    bool psDrucken = false;
    bool psFreigabe = false;
    bool lsFreigabe = false;
    bool lsDrucken = false;
    bool rgDrucken = false;
    qint32 aussendienstID = 0; // 0: no representative
    qint32 provisionslauf = 0;
};

// The status the flags lead to (40, 50, 55, 60, 80 or 90), by the rules in this order, each rule
// that holds replacing the one above: none of Ps printing and Ps release 40; Ps printing 50; Ps
// release 55; Ps and Ls release 60; Ls printing without invoice printing 80; with it 90.
qint32 Statusregel(const Auftragsart& art);
// The status of the packing-slip stage alone (rules 1 to 3: 40, 50 or 55).
qint32 Packscheinstatus(const Auftragsart& art);

// --- reservation ------------------------------------------------------------------------------

// Whether the order holds a reservation row.
bool ReservierungVorhanden(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr);

// A stock unit that a position's article can be reserved on, in the order of use: expiry date
// (none last), receipt date, unit number.
struct Einheit {
    qint64 buchungsID = 0;
    Decimal moeglich; // free: Menge less reserved, blocked, quarantined and earmarked
};
// The units at the order's site in `lagerID`, not under stocktaking, with something free.
QList<Einheit> Einheiten(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr);

// Reserves up to `benoetigt` of an article for one order position in the caller's unit of work:
// unit by unit, each row takes the smaller of what is still needed and what the unit holds free
// as read under lock, raises the unit's reservation (stock engine, kind 0) and marks the
// position. `reservierposition` is the running number of the pass, raised per row. Returns the
// quantity reserved.
Decimal ReservierungErstellen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, qint32 auftragsposition, qint32 lagerID, bool naturalrabatt, const QString& artikelNr,
    const Decimal& benoetigt, qint32& reservierposition);

// Marks an order position (or its natural-rebate part) as reserved, only while reservation rows
// of it (of that part) exist: 0 when marked, else 1413 (1497 for a position that does not exist) and
// nothing is written.
qint32 ReservierungKennzeichnen(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt);

// --- the steps ----------------------------------------------------------------------------------

// The head of the chain: from an order in status 15 to 35, reservation (unless the order holds
// reservation rows) and packing slip in one unit of work, then delivery note, posting and
// invoice as far as the order type says, each a step of its own, the commission run for a
// representative with Provisionslauf 1, and the order's final status (the status rule) with
// the last step. The result is that of the first step that did not go through, else of the
// last one; `meldungen` gathers the messages of every step, `belege` the documents written and
// `offen` what the packing slip left of the order's open quantities.
Ergebnis PackscheinErstellen(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr, qint32 auftragsJahr);

// A delivery note from a packing slip below 60 without a live delivery note; then, by
// `status` (above 79: posting, 90: invoice) and the flags, posting and invoice. The packing-slip
// window passes 60 and no flags.
Ergebnis LieferscheinErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken);

// Posts a delivery note at 60 or 70: per position the statuses 80, the stock issue from the
// reserved unit (kind 5, which also releases the reservation), the delivered quantity on the
// order position, a journal row with the exact quantity, a transport-log row with a "Trans"
// number of its own and the contract call-off. Heads go to 80. A delivery note that delivers
// more of an order position than it has open (ordered less delivered, the article's or the
// natural rebate's) is refused with message 54 (Fehlgeschlagen) and nothing is posted.
Ergebnis LieferscheinPositionenVerarbeiten(
    Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr);

// The invoice of a delivery note at 80: positions are listed first (none: nothing written,
// NichtsZuTun); head ("VKRG"), one position per delivery-note position with its amounts, status
// 90 (100 when printed at once) on invoice head, order, packing slip and delivery note, the
// invoiced quantity on the order positions (never more than delivered: else message 54,
// Fehlgeschlagen, nothing written). With `provision`, a representative and a customer,
// the commission run follows.
Ergebnis VKRechungErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, bool provision, qint32 kundenID, qint32 aussendienstID);

// Adds a delivered quantity (to Liefermenge, or NRLiefermenge for the natural-rebate part) and an
// invoiced quantity (to RechnungsMenge) to an order position, with the rules the chain keeps
// when it posts and invoices: no negative quantity (message 22); a delivered quantity only
// while a delivery note of the position is made or posted (status 60 to 80), an invoiced one
// only once it is posted and until it is invoiced (80 to 100), else 51 (1497 for an order or
// position that the client company does not have); never more delivered
// than ordered (the article's or the natural rebate's quantity, counting what the delivery notes
// not yet posted hold, which their posting adds) nor more invoiced than delivered (54). The
// position is read under lock; a refusal writes nothing and returns its message, 0 when the
// quantities were added. With 54, `offen` (if given) is the open quantity the message names.
qint32 AuftragsPositionLiefermengeSetzen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr,
    qint32 auftragsposition, const Decimal& menge, bool naturalrabatt, const Decimal& rechnungsMenge, Decimal* offen = nullptr);
// What the delivery notes not yet posted (60, 70) hold of an order position (its natural-rebate
// part with `naturalrabatt`).
Decimal ungebuchteLiefermenge(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt);

// Adds a delivered quantity to the called-off quantity of a contract (a negative one takes it
// back). Returns 0 when it was added, else the message of KontraktKorrekturPruefen and nothing
// is written.
qint32 KontraktKorrektur(db::UnitOfWork& unit, qint32 mandant, qint64 kontraktID, const Decimal& menge, const QString& anwender);
// Whether the quantity can be added to the contract, read under lock: 0, or the contract does
// not exist (1412), the called-off quantity would go below 0 (22) or beyond what its column
// keeps (130).
qint32 KontraktKorrekturPruefen(db::UnitOfWork& unit, qint32 mandant, qint64 kontraktID, const Decimal& menge);

// --- commission -----------------------------------------------------------------------------

// Whether the order has its commission row for the representative. A test that fails answers
// false, its failure (log-book row "ProvisionVorhanden ...") in `fehler` if given: the run then
// goes on, and the row's key keeps a second row out.
bool ProvisionVorhanden(db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr,
    qint32 aussendienstID, Ergebnis::Protokollzeile* fehler = nullptr);

// The order's totals by the document rule over its positions (quantity, price, price unit,
// discount, VAT rate): net amounts rounded per position, VAT rounded once per rate, gross = net
// + VAT, as the order window and the invoice show them. The commission's bases.
services::document::Summen Auftragssummen(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr);

// The commission of an order by the representative's scale for the customer (ascending by
// threshold, the highest threshold the base reaches wins; the base is the order's gross or net
// amount (Auftragssummen) by the row's BruttoJN). Nothing when the scale has no row.
struct Provision {
    Decimal auftragsbetrag;
    Decimal satz;
    Decimal betrag;
    bool brutto = false;
};
std::optional<Provision> ProvisionBerechnen(
    db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID);

// Writes the commission row of an order (status 10) in a unit of work of its own; a row that
// exists (also one a second workstation writes at the same moment) is NichtsZuTun.
Ergebnis ProvisonslaufStarten(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID);

// Marks a representative's commission rows of the orders given as settled (20), in one unit of
// work; rows already settled stay settled. Returns the rows marked.
struct AuftragsSchluessel {
    qint64 nummer = 0;
    qint32 jahr = 0;
};
qint64 ProvisionenAbrechnen(db::Database& db, qint32 mandant, qint32 aussendienstID, const QList<AuftragsSchluessel>& auftraege);
// The settlement as a step of a commission row: computed (10) to settled (20).
constexpr bool Abrechnungsschritt(qint32 von, qint32 nach)
{
    return von == Status::ProvisionBerechnet && nach == Status::ProvisionAbgerechnet;
}

// The zrp_mod_VK_ procedures of the chain.
void registerKettenProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modVerkauf
