/*
 * Turns the lines of one delivery note into a sales invoice and carries the new status back to
 * delivery note, packing slip and order. rechnungsSchritt does this in a single unit of work: it
 * reads the lines, claims the delivery note by its status, works out the amounts over all lines
 * together, updates quantities and statuses, and writes the invoice last. VKRechungErstellen wraps
 * that step and, once it has succeeded, prints the invoice and starts the commission run. The
 * order of the writes matters, because the shared number range is to be held as briefly as
 * possible.
 */
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDate>

namespace tarvik::sales::modVerkauf {

namespace betrag = services::document;
namespace vs = services::modVerarbeitungsstatus;
using namespace kette;

// The caller must pass the order the delivery note belongs to: the query finds the order positions
// through the packing slip and does not compare them with `auftragsNr`, yet the invoice rows and
// the order's statuses use it. A given `auftragsstatusNeu` closes the whole order with that
// status.
Ergebnis kette::rechnungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, std::optional<qint32> auftragsstatusNeu)
{
    return schritt(ctx, QStringLiteral("VKRechungErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen der VKRechnung aus LieferscheinNr: ") + QString::number(lieferscheinNr),
        [&](db::UnitOfWork& unit) {
            // This records that printing was asked for; the step itself prints nothing. Delivery
            // note, packing slip and invoice head take this status, while the invoice's positions
            // are written as Berechnet either way.
            const qint32 status = drucken ? Status::RechnungGedruckt : Status::Berechnet;
            // Quantities come from the delivery note, prices, discount and VAT rate from the order
            // position reached through the packing slip. The sort order also decides the numbering
            // of the invoice positions.
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT ps.Auftragsposition, ap.PreisProeinheit, ap.PreisProEinheitID, l.ArtikelNr, "
                               "ap.MengeneinheitID, l.Liefermenge, l.NRArtikelJN, ap.ust, ap.Preis, ap.NaturalPreis, ap.Rabatt, "
                               "l.PackscheinNr, l.PackscheinJahr, l.Lieferscheinposition FROM Lieferscheinposition l JOIN "
                               "Packscheinposition ps ON ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND "
                               "ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = l.Packscheinposition JOIN "
                               "Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
                               "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition WHERE "
                               "l.Mandant = ? AND l.Standort = ? AND l.LieferscheinNr = ? AND l.LieferscheinJahr = ? AND "
                               "l.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY l.Lieferscheinposition"),
                { mandant, standortID, lieferscheinNr, lieferscheinJahr, Status::LieferscheinErstellt,
                    Status::LieferscheinGebucht });
            if (liste.isEmpty()) {
                Ergebnis r;
                r.ausgang = Ausgang::NichtsZuTun;
                return r;
            }
            // This is the gate against invoicing a delivery note twice: the head must move from
            // LieferscheinGebucht, and exactly one row must change. It stands before all other
            // writes, so a refused run has no quantities or invoice rows behind it. A note that is
            // only LieferscheinErstellt passes the query above but is turned away here.
            if (vs::StatusSetzen(unit,
                    { QStringLiteral("Lieferscheinkopf"), mandant, lieferscheinNr, lieferscheinJahr, standortID, QVariant(), {} },
                    status, vs::Vorher::einer({ Status::LieferscheinGebucht }))
                != 1)
                return abgelehnt();

            // Quantities and statuses first, the invoice's rows last, with its number drawn in the
            // same statement, so that the range shared with other workstations is held only from
            // there to the commit.
            const qint32 jahr = QDate::currentDate().year();
            // The 1 is the place of RechnungsNr in the column list, counted from zero; the rows
            // carry a 0 there until the number is drawn. Whoever adds or moves a column must
            // adjust this index and the order of the values pushed below.
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, "
                                                            "RechnungsJahr, Rechnungsposition, AuftragsNr, AuftragsJahr, "
                                                            "Auftragsposition, PreisProeinheit, PreisProEinheitID, "
                                                            "ArtikelNr, MengeneinheitID, Menge, ust, UstBetrag, Preis, "
                                                            "PosBetrag, Verarbeitungsstatus, NRArtikelJN, DatumAnlage, "
                                                            "Anwender)"),
                1, false, {} };
            positionen.rows.reserve(size_t(liste.size()));
            // The amounts as the printed invoice shows them: each position's net amount by the
            // document rule (a natural-rebate row at its rebate price, with the position's
            // discount as every row), the VAT of each rate on the sum of its net amounts, rounded once and
            // shared out over its positions (MwstAnteile). So the rows of the invoice add up to
            // its printed totals, and whoever sums them (turnover, overview, payment, dunning)
            // gets the invoice's figures to the cent.
            QList<betrag::Position> betraege;
            betraege.reserve(liste.size());
            // A pass of its own, because the VAT shares can be worked out only when the net
            // amounts of all lines are known.
            for (const db::Row z : liste) {
                const bool nr = z.boolean(QStringLiteral("NRArtikelJN"));
                // a natural-rebate line: its own price, the position's discount
                betraege.append(betrag::PositionAusZeile(z,
                    { .menge = QStringLiteral("Liefermenge"),
                        .preis = nr ? QStringLiteral("NaturalPreis") : QStringLiteral("Preis"),
                        .rabatt = QStringLiteral("Rabatt"),
                        .gewicht = {} }));
            }
            // Three positions of 0.33 net at 19 % would each round to 0.06 VAT, 0.18 together; on
            // the sum of 0.99 the VAT is 0.19, and the shares add up to that. The result runs
            // parallel to `betraege`, index by index.
            const QList<Decimal> mwst = betrag::MwstAnteile(betraege);
            QList<qint32> auftragspositionen, lieferscheinpositionen;
            QList<qint32> berechnet; // order positions invoiced (natural-rebate rows are not)
            qint32 n = 0;
            qint64 packscheinNr = 0;
            qint32 packscheinJahr = 0;
            for (const db::Row z : liste) {
                const bool nr = z.boolean(QStringLiteral("NRArtikelJN"));
                const qint32 auftragsposition = qint32(z.integer(QStringLiteral("Auftragsposition")));
                const betrag::Position& p = betraege.at(n);
                // `n` is the list index up to here and the invoice position from here on: the
                // first line reads index 0 and is written as position 1. The increment must
                // therefore stay after both reads and before the row is built.
                const Decimal ust = mwst.at(n++);
                // UstBetrag: the position's share of its rate's VAT, on the net after discount;
                // PosBetrag: that net plus the share.
                positionen.rows.push_back({ mandant, 0, jahr, n, auftragsNr, auftragsJahr, auftragsposition,
                    z.value(QStringLiteral("PreisProeinheit")), z.value(QStringLiteral("PreisProEinheitID")),
                    z.text(QStringLiteral("ArtikelNr")), z.value(QStringLiteral("MengeneinheitID")), p.menge, p.ust, ust, p.preis,
                    betrag::Nettobetrag(p) + ust, Status::Berechnet, nr ? 1 : 0, jetzt(), ctx.session.strAnwender });
                auftragspositionen.append(auftragsposition);
                lieferscheinpositionen.append(qint32(z.integer(QStringLiteral("Lieferscheinposition"))));
                if (!nr && !berechnet.contains(auftragsposition))
                    berechnet.append(auftragsposition);
                packscheinNr = z.integer(QStringLiteral("PackscheinNr"));
                packscheinJahr = qint32(z.integer(QStringLiteral("PackscheinJahr")));
            }
            // the invoiced quantities of the order positions in one statement
            mengenAddieren(unit, mandant, lieferscheinNr, lieferscheinJahr, auftragsNr, auftragsJahr,
                QStringLiteral("RechnungsMenge"), false, lieferscheinpositionen, berechnet);
            if (auftragsstatusNeu) {
                // the order ends here: head and every position at once
                auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, *auftragsstatusNeu);
            } else {
                // The order goes on, so only the positions on this delivery note and the head
                // change; the other positions keep their status.
                vs::StatusSetzen(unit,
                    { QStringLiteral("Auftragsposition"), mandant, auftragsNr, auftragsJahr, std::nullopt, QVariant(),
                        auftragspositionen },
                    status);
                vs::StatusSetzen(unit,
                    { QStringLiteral("Auftragskopf"), mandant, auftragsNr, auftragsJahr, std::nullopt, QVariant(), {} }, status);
            }
            packscheinstatus(unit, mandant, packscheinNr, packscheinJahr, status);
            lieferscheinstatus(unit, mandant, lieferscheinNr, lieferscheinJahr, status, false);

            // Here RechnungsNr stands at index 6, again with a 0 in the row as its place.
            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral(
                                                           "INSERT INTO VKRechnungskopf (Mandant, Standort, AuftragsNr, "
                                                           "AuftragsJahr, LieferscheinNr, LieferscheinJahr, RechnungsNr, "
                                                           "RechnungsJahr, Verarbeitungsstatus, FibuUebergabeJN, "
                                                           "DatumAnlage, Anwender)"),
                6, false,
                { { mandant, standortID, auftragsNr, auftragsJahr, lieferscheinNr, lieferscheinJahr, 0, jahr, status, 0, jetzt(),
                    ctx.session.strAnwender } } };
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("VKRG"), std::move(kopfZeile), std::move(positionen));
            Ergebnis r;
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
}

// Printing and commission follow the finished invoice step, as both depend on an invoice that
// exists.
Ergebnis VKRechungErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, bool provision, qint32 kundenID, qint32 aussendienstID)
{
    Ergebnis r
        = rechnungsSchritt(ctx, mandant, standortID, lieferscheinNr, lieferscheinJahr, auftragsNr, auftragsJahr, drucken, {});
    if (!r.erledigt())
        return r;
    if (drucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { mandant, r.nummer, r.jahr }, QStringLiteral("rptVKRechnung"),
            false);
    // An ID of 0 means there is no representative or customer to credit. The commission is worked
    // out on the whole order, not on this invoice, so a second invoice for the same order finds
    // the row in place and adds none.
    if (provision && aussendienstID != 0 && kundenID != 0)
        provisionAnhaengen(r, ProvisonslaufStarten(ctx, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID));
    return r;
}

} // namespace tarvik::sales::modVerkauf
