#pragma once

#include "core/Decimal.h"
#include "db/Procedures.h"
#include "sales/kette/Verkaufskette.h"
#include "services/document/Amounts.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

// The steps of the sales documents after the chain has written them: status changes of packing
// slips, delivery notes and invoices, the correction of a packed quantity, payments and credit
// notes. No widgets: the work lists and dialogs call these and show what they return.
//
// Every step is one unit of work and starts only from the status its gate allows, changed by
// compare and set: a list row that another workstation has moved on meanwhile is refused
// (Ausgang::Abgelehnt) and nothing is written.
namespace tarvik::db {
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::sales::modVerkauf {

// The documents of one sales chain as the lists carry them (0 where a list names none).
struct Belegkette {
    qint32 mandant = 0;
    qint32 standortID = 0;
    qint64 auftragsNr = 0;
    qint32 auftragsJahr = 0;
    qint64 packscheinNr = 0;
    qint32 packscheinJahr = 0;
    qint64 lieferscheinNr = 0;
    qint32 lieferscheinJahr = 0;
    qint64 rechnungsNr = 0;
    qint32 rechnungsJahr = 0;
};

// Message numbers of the document steps.
namespace Meldung {
constexpr qint32 PackmengeZuGross = 60;
constexpr qint32 LieferscheinGebucht = 66;
constexpr qint32 LieferscheinStorniert = 68;
constexpr qint32 RechnungNurGebucht = 69;
constexpr qint32 RechnungVorhanden = 70;
constexpr qint32 GutschriftNicht = 77;
constexpr qint32 Bezahlt = 82;
constexpr qint32 StornoNicht = 83;
constexpr qint32 ZahlungNicht = 87;
constexpr qint32 GutschriftVerrechnet = 88;
constexpr qint32 RechnungFehlt = 1418; // a payment on an invoice that does not exist
} // namespace Meldung

// The status of a document head (table "Packscheinkopf", "Lieferscheinkopf" or
// "VKRechnungskopf"); nothing when there is none.
std::optional<qint32> Kopfstatus(db::Database& db, const QString& tabelle, qint32 mandant, qint64 nummer, qint32 jahr);

// Packing slip: the packing-slip head moves from one of `von` to `packschein`, and with it its
// positions; the order head and positions get `auftrag`. Abgelehnt when the head reads another
// status.
Ergebnis PackscheinStatusSetzen(
    db::Database& db, const Belegkette& kette, const QList<qint32>& von, qint32 packschein, qint32 auftrag);

// Delivery note: the delivery-note head moves from one of `von` to `lieferschein`, and with it
// its positions; order and packing slip (heads and positions) get `davor`.
Ergebnis LieferscheinStatusSetzen(
    db::Database& db, const Belegkette& kette, const QList<qint32>& von, qint32 lieferschein, qint32 davor);

// Raises the invoice of `kette` and the order, packing slip and delivery note behind it to
// `status` in the caller's unit of work: every head and position only where its status is lower,
// so nothing is ever set back. A credit note moves only itself (head and positions).
// Returns whether the invoice head moved.
bool RechnungsstatusSetzen(db::UnitOfWork& unit, const Belegkette& kette, qint32 status);
// The same in a unit of work of its own.
bool RechnungsstatusSetzen(db::Database& db, const Belegkette& kette, qint32 status);
// Printing from the invoice overview marks an invoice or credit note that is not printed yet:
// it and the documents behind it go from invoiced (90) to printed (100).
constexpr bool Druckschritt(qint32 von, qint32 nach)
{
    return von == Status::Berechnet && nach == Status::RechnungGedruckt;
}

// The amounts of an invoice or credit note by the one amount rule: net, VAT and gross of its
// positions, the gross of the credit notes written against it, the settling amount (Zahlbetrag,
// with the cash discount that counts today) and what was posted so far.
struct Rechnungsbetraege {
    Decimal netto;
    Decimal mwst;
    Decimal brutto;
    Decimal gutgeschrieben;
    Decimal skontobetrag;
    Decimal gebucht;

    // what the customer still owes: gross less its credit notes and the payments
    Decimal offen() const { return brutto - gutgeschrieben - gebucht; }
};
Rechnungsbetraege Betraege(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr);

// A credit note written against an invoice (BezugsRechnungsNr) is offset against it: the invoice
// asks its gross less the gross of its credit notes, the cash discount is taken from what it
// asks, and the credit note is not paid out (its payment is refused; the payment that settles
// the invoice settles its credit notes too). The gross of the credit notes, each by the amount
// rule, by the invoice they name (number, year), for the invoices `wo` selects: a condition on
// the invoice head `r` ("WHERE r.Mandant = ? …") with its values. Cancelled ones do not count.
QHash<QPair<qint64, qint32>, Decimal> Gutschriften(db::Database& db, const QString& wo, const QVariantList& werte);
// The credit notes offset against one invoice, as its payment shows them: their numbers
// ("2026-5") and the gross they take off the invoice together, cancelled ones left out.
struct Gutschriftsabzug {
    QStringList nummern;
    Decimal brutto;
};
Gutschriftsabzug GutschriftenDerRechnung(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr);
// Whether a payment can be posted on the invoice or credit note: 0, or the message that says
// why not (already paid, not in a status open for payment, a credit note offset against its
// invoice). The payment checks the same again when it posts.
qint32 ZahlungMoeglich(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr);
// The cash discount (percent) a payment on `stichtag` may take: the payment terms' `skonto` up
// to the last day of the discount (the invoice date plus `skontotage`), none after it and none on
// a credit note.
Decimal GeltenderSkonto(
    const Decimal& skonto, bool gutschrift, const QDate& rechnungsdatum, const QVariant& skontotage, const QDate& stichtag);
// What settles an invoice of gross `brutto` whose credit notes took `gutgeschrieben`: the rest
// (never below 0) less the cash discount of `skonto` percent on it, rounded to the cent.
Decimal Zahlbetrag(const Decimal& brutto, const Decimal& gutgeschrieben, const Decimal& skonto);

// --- packing-slip position ----------------------------------------------------------------

// One packing-slip position of the client, all its columns with the change reason's text
// (`Aenderungsgrund`); empty when there is none.
db::RowSet Packscheinposition(db::Database& db, qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr, qint32 position);

// Corrects one packing-slip position of a packing slip at most 55 (the key includes the
// client). With `entfernen` the whole packed quantity is released and the position removed;
// else `neu` (0 ≤ neu ≤ the packed quantity) becomes the packed quantity. The released
// quantity leaves the stock unit's reservation and the order's reservation rows of that unit
// together, so that a unit's reserved quantity stays the sum of its reservation rows. The change
// reason is written when not 0. Abgelehnt (message 60) for an entry outside the range, (51)
// for a position a delivery note was made from meanwhile.
Ergebnis PackscheinpositionAendern(Kontext& ctx, qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr,
    qint32 packscheinposition, const Decimal& neu, bool entfernen, qint32 aenderungsgrundID);

// --- payment ----------------------------------------------------------------------------------

struct Zahlungsergebnis {
    Ergebnis ergebnis;
    qint32 status = 0; // 125 or 150 after a posting
    bool provision = false; // the commission run wrote its row
};

// Posts a payment on an invoice or credit note at 90 to 125, in one unit of work: the amount is
// added to the posted total kept on the head, a posting row is written, and the status follows
// from the stored total: 150 once it reaches the settling amount, else 125, on the invoice and
// the documents behind it (RechnungsstatusSetzen). When 150 is reached and the order's
// representative has Provisionslauf 3, the commission row is written in the same unit.
// Abgelehnt with 82 (paid) or 87 (other status) when the head is no longer open for payment, with
// 114 for a posting date that is no date and 15 for a negative amount.
Zahlungsergebnis VKRechnungBuchen(Kontext& ctx, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr, const Decimal& betrag,
    const QDate& faelligkeit, const QDate& buchungsdatum);

// --- credit note --------------------------------------------------------------------------------

// A position of an invoice as the credit-note window lists it: its stored values, exact (a price
// may have four places), and its amounts by the amount rule, the VAT being the position's share
// of its rate's VAT, so that the positions add up to the invoice's total.
struct Rechnungsposition {
    qint32 position = 0;
    QString artikelNr;
    QString bezeichnung;
    QString waehrung;
    bool naturalrabatt = false;
    services::document::Position werte; // Menge, Preis, PreisProeinheit, Rabatt, ust as stored
    Decimal netto;
    Decimal mwst;
    Decimal brutto;
};
struct Rechnungspositionen {
    QList<Rechnungsposition> positionen;
    Decimal brutto; // the invoice's gross total
};
// The positions of an invoice (zrp_mod_VK_RechnungsPositionUebersicht).
Rechnungspositionen RechnungspositionenLesen(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr);

// What crediting `menge` of invoice position `p` amounts to: the net amount at the stored price,
// its VAT and the gross amount; 0 for a natural-rebate position, which is credited without price.
struct Gutschriftsbetrag {
    Decimal netto;
    Decimal mwst;
    Decimal brutto;
};
Gutschriftsbetrag GutschriftsbetragBerechnen(const Rechnungsposition& p, const Decimal& menge);

// A ticked row of the credit-note list: its place in the list (counting unticked rows), the
// invoice position it copies and the quantity to credit.
struct Gutschriftszeile {
    qint32 platz = 0;
    qint32 rechnungsposition = 0;
    Decimal menge;
};

// Writes a credit note for an invoice at 90 or 100 from the rows given, head, positions and the
// number ("VKRG") in one unit of work. The head names the invoice it credits
// (BezugsRechnungsNr, BezugsRechnungsJahr); a position takes the invoice position's stored
// values with the quantity to credit and its amounts as GutschriftsbetragBerechnen gives them
// (natural-rebate rows 0). No row, a price unit of 0 or a quantity outside 0 < q ≤ the invoiced
// quantity less what earlier credit notes of the invoice credited of that position (read while
// the invoice head is held, so two credit notes written at once cannot both take the rest):
// Abgelehnt with message 77, nothing written and no number used.
// What the credit notes of an invoice credited so far, by the invoice's position number.
QHash<qint32, Decimal> Gutgeschrieben(db::UnitOfWork& unit, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr);

Ergebnis GutschriftAusRechnung(
    Kontext& ctx, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr, const QList<Gutschriftszeile>& zeilen);

// The procedures of the document lists and the payment.
void registerBelegProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modVerkauf
