/*
 * Reserves stock for a released order and writes the packing slip for it, all in one unit of work.
 * The step claims the order by moving its status, works out what each position still has open, and
 * then takes either the reservation rows the order already has or new ones from reservieren. Both
 * sources fill the same list, which feeds the report of what is missing and the slip's positions.
 * Locks are taken in a fixed order: the order's rows, then stock, then the number range.
 */
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDate>
#include <QHash>

namespace tarvik::sales::modVerkauf::kette {

// The order type and the representative are left joined, so an order lacking either still yields
// its row. The site is bound before the customer here, the other way round than in
// kAuftragsPositionen.
const QString kPackscheinKopf = QStringLiteral(
    "SELECT k.Mandant, k.AuftragsNr, k.AuftragsJahr, k.Verarbeitungsstatus, t.AbDruckenJN, t.PsDruckenJN, t.PsFreigabeJN, "
    "t.LsFreigabeJN, t.LsDruckenJN, t.RgDruckenJN, k.AussendienstID, a.Provisionslauf FROM Auftragskopf k LEFT JOIN "
    "Auftragsarten t ON t.Mandant = k.Mandant AND t.AuftragsartID = k.AuftragsartID LEFT JOIN Aussendienst a ON a.Mandant = "
    "k.Mandant AND a.AussendienstID = k.AussendienstID WHERE k.Mandant = ? AND k.StandortID = ? AND k.KundenID = ? AND "
    "k.AuftragsNr = ? AND k.AuftragsJahr = ?");

// The head is joined only to check customer and site. Article, warehouse and unit are left joined,
// so a position is not lost when one of them has no row. The sort order matters beyond display:
// positions are offered to reservieren in this order, and the earlier ones take scarce stock
// first.
const QString kAuftragsPositionen = QStringLiteral(
    "SELECT p.Auftragsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Liefermenge, p.RechnungsMenge, p.NaturalArtikelNr, "
    "p.Naturalmenge, p.NRLiefermenge, p.VersandLagerID, p.Liefertermin, p.ReserviertJN, p.NRReserviertJN, p.Preis, "
    "p.PreisProeinheit, p.Positionswert, p.ust, p.Rabatt, p.ZolltarifNr, l.Lager, m.Mengeneinheit, p.Verarbeitungsstatus, "
    "p.DatumAnlage, p.Anwender, p.DatumAenderung, p.AenderungsAnwender, p.Bemerkung FROM Auftragsposition p JOIN "
    "Auftragskopf k ON k.Mandant = p.Mandant AND k.AuftragsNr = p.AuftragsNr AND k.AuftragsJahr = p.AuftragsJahr LEFT JOIN "
    "Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr LEFT JOIN Lager l ON l.Mandant = p.Mandant AND "
    "l.LagerID = p.VersandLagerID LEFT JOIN Mengeneinheiten m ON m.Mandant = p.Mandant AND m.MengeneinheitID = "
    "p.MengeneinheitID WHERE p.Mandant = ? AND k.KundenID = ? AND k.StandortID = ? AND p.AuftragsNr = ? AND p.AuftragsJahr "
    "= ? ORDER BY p.Auftragsposition");

namespace {

// Reads the columns by name, so the row must come from kPackscheinKopf or a query with the same
// column names.
Auftragsart artAus(const db::Row& r)
{
    Auftragsart a;
    a.abDrucken = r.boolean(QStringLiteral("AbDruckenJN"));
    a.psDrucken = r.boolean(QStringLiteral("PsDruckenJN"));
    a.psFreigabe = r.boolean(QStringLiteral("PsFreigabeJN"));
    a.lsFreigabe = r.boolean(QStringLiteral("LsFreigabeJN"));
    a.lsDrucken = r.boolean(QStringLiteral("LsDruckenJN"));
    a.rgDrucken = r.boolean(QStringLiteral("RgDruckenJN"));
    a.aussendienstID = qint32(r.integer(QStringLiteral("AussendienstID")));
    a.provisionslauf = qint32(r.integer(QStringLiteral("Provisionslauf")));
    return a;
}

} // namespace

Ergebnis packscheinSchritt(Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, Auftragsart& art, const std::function<qint32(const Auftragsart&)>& auftragsstatusFuer)
{
    // Which routine of the step was running when it failed: the reservation's failure is logged
    // as the reservation's, the rest as the packing slip's; the step's unit of work goes back
    // whole either way.
    bool reservierungLaeuft = false;
    Ergebnis e = schritt(ctx, QStringLiteral("PackscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen des Packscheinkopfes aus Auftrag: ") + QString::number(auftragsNr),
        [&](db::UnitOfWork& unit) {
            // An attempt run again begins before the reservation. Without this reset, a flag left
            // set by an earlier deadlocked attempt would have a later failure in another part
            // logged as the reservation's.
            reservierungLaeuft = false;
            const db::RowSet kopf = unit.query(kPackscheinKopf, { mandant, standortID, kundenID, auftragsNr, auftragsJahr });
            if (kopf.isEmpty())
                return abgelehnt();
            // Goes to the caller before the checks that follow, so it is filled even when the
            // order is then refused. The target status is derived from it below.
            art = artAus(kopf.first());
            // Tested ahead of the status range, whose refusal could only say "not released" or
            // "already processed".
            if (kopf.first().integer(QStringLiteral("Verarbeitungsstatus")) == Status::Geoeffnet)
                return abgelehnt(Meldung::ImFensterGeoeffnet);
            const qint32 status = auftragsstatusFuer(art);
            // Only an order released and not yet processed: the status moves on here, before
            // any stock is reserved, so a second workstation finds it taken.
            namespace vs = services::modVerarbeitungsstatus;
            if (vs::StatusSetzen(unit,
                    { QStringLiteral("Auftragskopf"), mandant, auftragsNr, auftragsJahr, std::nullopt, QVariant(), {} }, status,
                    vs::Vorher::zwischen(Status::FreigegebenVon, Status::FreigegebenBis))
                != 1) {
                // Refused with the reason the status gives now: not released yet, or processed.
                const QVariant jetzt = unit.scalar(
                    QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND "
                                   "AuftragsJahr = ?"),
                    { mandant, auftragsNr, auftragsJahr });
                // With a release range of 15 to 35, a status of 10 reads as not released and 40 as
                // processed. A head that is no longer found gives Null and counts as processed.
                const bool unfrei = !db::values::isNull(jetzt) && jetzt.toLongLong() < Status::FreigegebenVon;
                return abgelehnt(unfrei ? Meldung::NichtFreigegeben : Meldung::SchonVerarbeitet);
            }

            // The order's own rows before any stock row (the one lock order, modLagerbuchung.h).
            auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, status, false);
            Ergebnis r;
            const QVariantList auftrag { mandant, auftragsNr, auftragsJahr, 0, 0 };
            // What each position (and its natural-rebate part) has open: what the packing slip
            // should take.
            QList<Bedarf> bedarf;
            // Keyed by position and natural-rebate flag, because one position can need two
            // articles at once, each with its own open quantity.
            QHash<std::pair<qint32, bool>, std::pair<QString, QString>> namen; // article's name, unit
            // Sums over all articles, so it only serves to tell whether the reservation fell short
            // at all; which position lacks what is worked out later, row by row.
            Decimal benoetigt;
            const db::RowSet auftragspositionen
                = unit.query(kAuftragsPositionen, { mandant, kundenID, standortID, auftragsNr, auftragsJahr });
            // An order without positions has nothing to pack: that is the reason, not the stock.
            if (auftragspositionen.isEmpty()) {
                // The order's status has already moved in this unit, and a plain return would let
                // that be committed. The earlier refusals need no rollback, as nothing had been
                // changed by then.
                unit.rollback();
                return abgelehnt(Meldung::KeinePositionen);
            }
            for (const db::Row p : auftragspositionen) {
                const qint32 pos = qint32(p.integer(QStringLiteral("Auftragsposition")));
                const qint32 lager = qint32(p.integer(QStringLiteral("VersandLagerID")));
                const QVariant termin = p.value(QStringLiteral("Liefertermin"));
                const QString einheit = p.text(QStringLiteral("Mengeneinheit"));
                // Menge 10 with 4 delivered leaves 6 to pack. A position delivered in full or
                // beyond gives 0 or less and asks for nothing.
                const Decimal offen = zahl(p.value(QStringLiteral("Menge"))) - zahl(p.value(QStringLiteral("Liefermenge")));
                if (offen > Decimal()) {
                    bedarf.append({ pos, lager, false, p.text(QStringLiteral("ArtikelNr")), offen, termin });
                    namen.insert({ pos, false }, { p.text(QStringLiteral("ArtikelbezKurz")), einheit });
                    benoetigt += offen;
                }
                const QString nr = p.text(QStringLiteral("NaturalArtikelNr"));
                const Decimal nrOffen
                    = zahl(p.value(QStringLiteral("Naturalmenge"))) - zahl(p.value(QStringLiteral("NRLiefermenge")));
                // The natural-rebate part is judged apart from the position's own article, so a
                // position delivered in full can still need its rebate goods, provided it names an
                // article for them.
                if (!nr.isEmpty() && nrOffen > Decimal()) {
                    bedarf.append({ pos, lager, true, nr, nrOffen, termin });
                    // The name stays empty because the query joins only the position's own
                    // article; the unit is the position's too.
                    namen.insert({ pos, true }, { QString(), einheit });
                    benoetigt += nrOffen;
                }
            }

            // The packing slip's positions: the reservation rows written now, else those the order has.
            QList<Reservierungszeile> zeilen;
            // Must be read before reservieren writes rows of its own. A single existing row is
            // enough: the order's reservations are then taken as they stand and nothing is added,
            // even where they cover only part of the need.
            const bool vonHand = !unit.query(kReservierungen, auftrag).isEmpty();
            if (!vonHand) {
                // Numbering can begin at 1, since this branch runs only when the order has no
                // reservation rows.
                qint32 reservierposition = 1;
                // Set only around the call: when reservieren throws, the reset after it is skipped
                // and the flag is still true at the check behind the step.
                reservierungLaeuft = true;
                const Decimal reserviert = reservieren(
                    ctx.session, unit, mandant, standortID, auftragsNr, auftragsJahr, bedarf, reservierposition, &zeilen);
                reservierungLaeuft = false;
                if (reserviert.isZero()) {
                    // Takes back the order's new status, so the order stays released and can be
                    // tried again once there is stock.
                    unit.rollback();
                    r.ausgang = Ausgang::NichtsZuTun;
                    r.meldungen.append(Meldung::NichtsReserviert);
                    return r;
                }
                // With 12 needed, 12 reserved passes silently and 7 adds this message, yet the
                // slip is written for the 7. Existing reservations never bring this message; their
                // gaps show only in `offen`.
                if (reserviert < benoetigt)
                    r.meldungen.append(Meldung::TeilweiseReserviert);
            } else {
                for (const db::Row z : unit.query(kReservierungen, auftrag))
                    zeilen.append(
                        { qint32(z.integer(QStringLiteral("Auftragsposition"))), z.boolean(QStringLiteral("NRArtikelJN")),
                            z.text(QStringLiteral("ArtikelNr")), z.value(QStringLiteral("Liefertermin")),
                            zahl(z.value(QStringLiteral("Menge"))), z.integer(QStringLiteral("BuchungsID")) });
            }
            // What the rows leave of each position's open quantity: named with the packing slip.
            QHash<std::pair<qint32, bool>, Decimal> gepackt;
            // Several rows can serve one position, each from another unit, so they are added up
            // under the same key as the need.
            for (const Reservierungszeile& z : std::as_const(zeilen))
                gepackt[{ z.auftragsposition, z.naturalrabatt }] += z.menge;
            for (const Bedarf& b : std::as_const(bedarf)) {
                // A need of 10 met by rows of 4 and 3 leaves 3 to report. A position without rows
                // reads as 0 packed and is reported whole; one with more reserved than open gives
                // a negative rest and is left out.
                const Decimal rest = b.menge - gepackt.value({ b.auftragsposition, b.naturalrabatt });
                if (rest > Decimal()) {
                    const auto name = namen.value({ b.auftragsposition, b.naturalrabatt });
                    r.offen.append({ b.auftragsposition, b.artikelNr, name.first, name.second, b.naturalrabatt, rest, vonHand });
                }
            }

            // Read once, so head, positions and result carry the same year.
            const qint32 jahr = QDate::currentDate().year();
            // Head and positions start in the same status, which follows from the order type.
            const qint32 psStatus = Packscheinstatus(art);
            // The number last, drawn with the rows that carry it, so that the range shared with
            // other workstations is held only from there to the commit.
            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral("INSERT INTO Packscheinkopf (Mandant, StandortID, "
                                                                      "AuftragsNr, AuftragsJahr, PackscheinNr, PackscheinJahr, "
                                                                      "Verarbeitungsstatus, DatumAnlage, Anwender)"),
                4, false,
                { { mandant, standortID, auftragsNr, auftragsJahr, 0, jahr, psStatus, jetzt(), ctx.session.strAnwender } } };
            // The 5 is the zero-based place of PackscheinNr in this list (4 in the head's), where
            // the rows hold 0 until the number is drawn. Columns, values and index have to change
            // together.
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO Packscheinposition (Mandant, StandortID, "
                                                            "AuftragsNr, AuftragsJahr, Auftragsposition, PackscheinNr, "
                                                            "PackscheinJahr, Packscheinposition, ArtikelNr, Liefertermin, "
                                                            "Auftragsmenge, Packmenge, BuchungsID, Verarbeitungsstatus, "
                                                            "NRArtikelJN, DatumAnlage, Anwender)"),
                5, false, {} };
            // One slip position per reservation row, not per order position: order position 1
            // served by units with 4 and 3 becomes slip positions 1 and 2, each with its own
            // BuchungsID. Auftragsmenge and Packmenge both receive the row's quantity, not what
            // was ordered.
            qint32 n = 0;
            for (const Reservierungszeile& z : std::as_const(zeilen))
                positionen.rows.push_back({ mandant, standortID, auftragsNr, auftragsJahr, z.auftragsposition, 0, jahr, ++n,
                    z.artikelNr, z.liefertermin, z.menge, z.menge, z.buchungsID, psStatus, z.naturalrabatt ? 1 : 0, jetzt(),
                    ctx.session.strAnwender });
            // The rows are moved into the call, so neither set may be used after it.
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("PS"), std::move(kopfZeile), std::move(positionen));
            // `r` may already carry the partial-reservation message and the open quantities; they
            // travel with the number of a slip that was written.
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
    // Only the function and the entry text are replaced; the error text, its number and the count
    // of repeats stay as schritt set them. This also covers a deadlock inside the reservation that
    // outlasted all attempts.
    if (e.ausgang == Ausgang::Fehlgeschlagen && reservierungLaeuft) {
        e.funktion = QStringLiteral("ReservierungErstellen aus Modul modVerkauf");
        e.eintrag = QStringLiteral("Fehler beim Anlegen der Reservierungspositionen aus Auftrag: ") + QString::number(auftragsNr);
    }
    return e;
}

} // namespace tarvik::sales::modVerkauf::kette
