#pragma once

#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Verkaufskette.h"
#include "warehouse/engine/Lagerfehler.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The steps of the sales chain and what they share: each step's unit of work, the outcome of a
// step, the status moves of the documents and the listings more than one step reads. Inside
// the chain only.
namespace tarvik::sales::modVerkauf::kette {

// --- values and outcomes -------------------------------------------------------------------------

// A quantity or amount read (0 for Null).
Decimal zahl(const QVariant& v);
// The time a row is written with.
QVariant jetzt();

// `spalte` IN (?, ...) over the values given, each bound.
QString inListe(const QString& spalte, const QList<qint32>& werte, QVariantList& params);

// A document's head and positions under the number drawn with them, at the end of its step: the
// number range, which every workstation locks, is held from that one statement to the commit.
qint64 belegSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& bereich, db::NumberRanges::NumberedRows kopf,
    db::NumberRanges::NumberedRows positionen);

// Runs a step in a unit of work of its own through db::UnitOfWork::retrying: when the server
// ends it as a deadlock victim or for a serialization failure, nothing of that attempt stays
// and the step runs again from the start, at most db::UnitOfWork::kAttempts times; anything
// else it throws, and the last such failure, ends it as failed after its unit of work has
// rolled back. The step commits nothing itself and does nothing outside its unit (its numbers
// are drawn inside it, its prints run after it), so an attempt run again repeats nothing a
// person or another workstation could see. `wiederholungen` counts the attempts run again.
template <typename Fn> Ergebnis schritt(Kontext& ctx, const QString& funktion, const QString& eintrag, Fn&& fn)
{
    qint32 versuche = 0;
    const auto fehlgeschlagen = [&](const QString& fehler, qint32 nummer, std::optional<qint32> meldung) {
        Ergebnis r;
        r.ausgang = Ausgang::Fehlgeschlagen;
        if (meldung)
            r.meldungen.append(*meldung);
        r.funktion = funktion;
        r.eintrag = eintrag;
        r.fehler = fehler;
        r.fehlernummer = nummer;
        r.wiederholungen = versuche > 1 ? versuche - 1 : 0;
        return r;
    };
    try {
        Ergebnis r = db::UnitOfWork::retrying(ctx.db, [&](db::UnitOfWork& unit) {
            ++versuche;
            return fn(unit);
        });
        r.wiederholungen = versuche - 1;
        return r;
    } catch (const warehouse::Lagerfehler& e) {
        // a failure of the database the engine met: its text and number; a refusal: its reason
        if (e.fehlernummer() != 0)
            return fehlgeschlagen(e.protokoll(), e.fehlernummer(), e.meldung());
        return fehlgeschlagen(e.text(), e.meldung(), e.meldung());
    } catch (const db::DbError& e) {
        // a lost connection too: its number tells it (message 55)
        return fehlgeschlagen(e.description(), e.oldNumber(), std::nullopt);
    }
}

// A step refused: the document is not in the status it starts from.
Ergebnis abgelehnt(qint32 meldung = 0);

// Adds a step's messages to the run's and takes its outcome when it did not go through.
void anhaengen(Ergebnis& gesamt, const Ergebnis& teil);
// Adds the commission run's result to the run of the documents it follows, which keep their
// outcome: its "nothing to do" (a representative without a scale for the customer, a row that
// exists) says nothing; its failure goes to `protokoll` (its log-book row with the detailed box,
// no message), as the caller is not told.
void provisionAnhaengen(Ergebnis& gesamt, const Ergebnis& provision);

// Runs a print after a commit (nothing without a print callback).
void drucke(Kontext& ctx, const QString& befehl, const QVariantList& p, const QString& bericht, bool vorschau);

// --- statuses ------------------------------------------------------------------------------------

// The order head and all its positions get `status`; without `mitKopf` the positions only (the
// step's compare and set has moved the head already).
void auftragsstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf = true);
// The packing slip's head and all its positions get `status` (alike).
void packscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf = true);
// The delivery note's head and all its positions get `status` (alike).
void lieferscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf = true);

// Adds to `spalte` of each order position given (Liefermenge, NRLiefermenge, RechnungsMenge) the
// quantities of its rows among the delivery-note positions given, the natural-rebate rows or the
// others, in one statement. The positions are read held first: what is added must fit what each
// has open (delivered: Menge or Naturalmenge less what it has delivered; invoiced: Liefermenge
// less RechnungsMenge), else warehouse::Lagerfehler with message 54 and nothing is added.
void mengenAddieren(db::UnitOfWork& unit, qint32 mandant, qint64 lieferscheinNr, qint32 lieferscheinJahr, qint64 auftragsNr,
    qint32 auftragsJahr, const QString& spalte, bool naturalrabatt, const QList<qint32>& lieferscheinpositionen,
    const QList<qint32>& auftragspositionen);

// --- listings ------------------------------------------------------------------------------------

// The order type and representative of an order, as the packing slip reads them.
extern const QString kPackscheinKopf;
// The positions of an order with their open quantities.
extern const QString kAuftragsPositionen;
// The reservation rows of an order (the last two values: a position, or 0 twice for all).
extern const QString kReservierungen;

// --- reservation -----------------------------------------------------------------------------------

// What one order position needs reserved of one article (its own or, `naturalrabatt`, the
// natural-rebate article) from the units in its dispatch warehouse.
struct Bedarf {
    qint32 auftragsposition = 0;
    qint32 lagerID = 0;
    bool naturalrabatt = false;
    QString artikelNr;
    Decimal menge;
    QVariant liefertermin; // the position's, copied into its reservation rows
};
// Reserves what the positions need in the caller's unit of work, set by set: the units of all
// of them chosen from one unlocked read in the order of use, the chosen ones locked in the order
// of their numbers and the choice checked against what they hold then (chosen again when it no
// longer stands), then the reservation rows in one statement, the units' reservations through
// the stock engine (kind 0) and the position marks. Positions take units in the order given,
// each row the smaller of what is still needed and what the unit has left free;
// `reservierposition` is the running number, raised per row. Returns the quantity reserved;
// `geschrieben` receives the rows written, in the order of their numbers.
struct Reservierungszeile {
    qint32 auftragsposition = 0;
    bool naturalrabatt = false;
    QString artikelNr;
    QVariant liefertermin;
    Decimal menge;
    qint64 buchungsID = 0;
};
Decimal reservieren(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, const QList<Bedarf>& bedarf, qint32& reservierposition,
    QList<Reservierungszeile>* geschrieben = nullptr);

// --- the steps, each one unit of work --------------------------------------------------------------

// Reservation and packing slip of an order in status 15 to 35; `art` receives the order type,
// `auftragsstatusFuer` gives the status the order gets with this step.
Ergebnis packscheinSchritt(Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, Auftragsart& art, const std::function<qint32(const Auftragsart&)>& auftragsstatusFuer);

// The delivery note of a packing slip below 60 without a live delivery note; the order gets
// `auftragsstatusNeu`.
Ergebnis lieferscheinSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsstatusNeu);

// The posting of a delivery note at 60 or 70; with `auftragsstatusNeu` the order ends there.
Ergebnis buchungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    std::optional<qint32> auftragsstatusNeu);

// The invoice of a delivery note at 80; with `auftragsstatusNeu` the order ends there.
Ergebnis rechnungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, std::optional<qint32> auftragsstatusNeu);

// Delivery note, posting and invoice from a packing slip, as the status and the flags say;
// `ende` is the status the order gets with the last step that runs.
Ergebnis lieferkette(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken, std::optional<qint32> ende);

} // namespace tarvik::sales::modVerkauf::kette
