/*
 * Posts a delivery note in one unit of work: the note's status is claimed, its positions are read
 * with their packing slip and order positions, and the rows are gathered into lists that are then
 * written table by table. Contracts are called off row by row while gathering; the quantities on
 * the order positions, the statuses, the stock and the journal follow in that order. The quantity
 * functions take the caller's unit and lock the rows they compare before changing them, so check
 * and update see the same figures. A refusal comes back as a message number from the
 * single-position and contract functions, and as a Lagerfehler from the posting and its bulk
 * update.
 */
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QHash>

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;
namespace vs = services::modVerarbeitungsstatus;
using namespace kette;

// With `auftragsstatusNeu` empty the order's head and delivered positions move to
// LieferscheinGebucht along with the packing slip and the note. With a value the order ends with
// this posting and takes that status instead, while packing slip and note still go to
// LieferscheinGebucht.
Ergebnis kette::buchungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    std::optional<qint32> auftragsstatusNeu)
{
    return schritt(ctx, QStringLiteral("LieferscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Buchen des Lieferscheins: ") + QString::number(lieferscheinNr), [&](db::UnitOfWork& unit) {
            // The status change doubles as the guard against posting twice: it applies only to a
            // head of this site that is still created or printed, and anything but one changed row
            // ends the step. It has to come first, because a second run would otherwise add the
            // delivered quantities and issue the stock again.
            if (vs::StatusSetzen(unit,
                    { QStringLiteral("Lieferscheinkopf"), mandant, lieferscheinNr, lieferscheinJahr, standortID, QVariant(), {} },
                    Status::LieferscheinGebucht,
                    vs::Vorher::einer({ Status::LieferscheinErstellt, Status::LieferscheinGedruckt }))
                != 1)
                return abgelehnt();
            // One row per delivery note position that is still created or printed. The packing
            // slip and order position are inner joins, so a position without them is not read; the
            // storage unit is a left join, so a position whose unit has no row is still posted,
            // with the bin, batch and expiry columns empty.
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT l.Lieferscheinposition, l.PackscheinNr, l.PackscheinJahr, l.Packscheinposition, "
                               "l.BuchungsID, l.ArtikelNr, l.Liefermenge, l.NRArtikelJN, ps.AuftragsNr, ps.AuftragsJahr, "
                               "ps.Auftragsposition, ap.KontraktID, ap.VersandLagerID, b.MengeneinheitID, b.LagerbereichID, "
                               "b.LagerzoneID, b.Stellplatz, b.Charge, b.Verfalldatum, b.AnbruchJN FROM Lieferscheinposition l "
                               "JOIN Packscheinposition ps ON ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND "
                               "ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = l.Packscheinposition JOIN "
                               "Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
                               "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition LEFT JOIN "
                               "Buchungseinheiten b ON b.Mandant = l.Mandant AND b.BuchungsID = l.BuchungsID WHERE l.Mandant = "
                               "? AND l.LieferscheinNr = ? AND l.LieferscheinJahr = ? AND l.Verarbeitungsstatus BETWEEN ? AND ? "
                               "ORDER BY l.Lieferscheinposition"),
                { mandant, lieferscheinNr, lieferscheinJahr, Status::LieferscheinErstellt, Status::LieferscheinGedruckt });
            Ergebnis r;
            // These keep the values of the last row read, which is enough because the rows share
            // one order and one packing slip. With no rows they stay 0, which the status block
            // below tests.
            qint64 auftragsNr = 0;
            qint32 auftragsJahr = 0;
            qint64 packscheinNr = 0;
            qint32 packscheinJahr = 0;
            // The positions of the delivery note, its packing slip and order (one of each): their
            // statuses move with one statement per table.
            QList<qint32> auftragspositionen, packscheinpositionen, lieferscheinpositionen;
            QList<lb::Bewegung> bewegungen;
            QList<lb::Einheitsbuchung> lieferungen;
            QList<qint32> geliefert[2]; // order positions delivered: their own article, the natural-rebate article
            QList<qint64> einheiten;
            for (const db::Row z : liste) {
                auftragsNr = z.integer(QStringLiteral("AuftragsNr"));
                auftragsJahr = qint32(z.integer(QStringLiteral("AuftragsJahr")));
                packscheinNr = z.integer(QStringLiteral("PackscheinNr"));
                packscheinJahr = qint32(z.integer(QStringLiteral("PackscheinJahr")));
                const qint32 auftragsposition = qint32(z.integer(QStringLiteral("Auftragsposition")));
                const qint64 buchungsID = z.integer(QStringLiteral("BuchungsID"));
                const QString artikel = z.text(QStringLiteral("ArtikelNr"));
                const Decimal menge = zahl(z.value(QStringLiteral("Liefermenge")));
                const bool nr = z.boolean(QStringLiteral("NRArtikelJN"));
                // These lists take one entry per row, so an order position delivered from two
                // units stands in `auftragspositionen` twice. They only select rows for the status
                // change; no quantity is derived from how often a number occurs.
                auftragspositionen.append(auftragsposition);
                packscheinpositionen.append(qint32(z.integer(QStringLiteral("Packscheinposition"))));
                lieferscheinpositionen.append(qint32(z.integer(QStringLiteral("Lieferscheinposition"))));

                // The stock issue takes the quantity as a positive figure with the kind Lieferung;
                // the journal row built further down carries the same quantity with a minus sign.
                lieferungen.append({ buchungsID, artikel, menge });
                // Listed once per kind, however many units deliver the position. If position 10 is
                // delivered as 4 and 6 from two units, there are two stock issues and two journal
                // rows, but one entry here, and mengenAddieren sums the 10 itself.
                if (!geliefert[nr ? 1 : 0].contains(auftragsposition))
                    geliefert[nr ? 1 : 0].append(auftragsposition);

                // A call-off the contract refuses refuses the whole posting: nothing of it is kept.
                if (const qint64 kontrakt = z.integer(QStringLiteral("KontraktID")); kontrakt != 0) {
                    // Natural-rebate rows count against the contract as well, since `menge` is
                    // passed whatever `nr` says. The note's status, and perhaps earlier contracts,
                    // are already changed in this unit of work, so a refusal leaves by exception
                    // and not by an ordinary result.
                    if (const qint32 meldung = KontraktKorrektur(unit, mandant, kontrakt, menge, ctx.session.strAnwender);
                        meldung != 0)
                        throw warehouse::Lagerfehler(meldung,
                            QStringLiteral("Contract %1 takes no call-off of %2 (order/position %3/%4); the delivery note "
                                           "%5 was not posted.")
                                .arg(kontrakt)
                                .arg(menge.toString())
                                .arg(auftragsNr)
                                .arg(auftragsposition)
                                .arg(lieferscheinNr));
                }

                lb::Bewegung b;
                b.mandant = mandant;
                b.buchungsartID = lb::Buchungsart::Lieferung;
                b.buchungsID = buchungsID;
                b.artikelNr = artikel;
                // An issue is negative in the journal: a delivery of 5 is written as -5.
                b.menge = -menge;
                b.art = lb::Art::Frei;
                b.mengeneinheitID = qint32(z.integer(QStringLiteral("MengeneinheitID")));
                // The warehouse comes from the order position (VersandLagerID), while area, zone
                // and bin come from the storage unit's row.
                b.ort = { standortID, qint32(z.integer(QStringLiteral("VersandLagerID"))),
                    qint32(z.integer(QStringLiteral("LagerbereichID"))), qint32(z.integer(QStringLiteral("LagerzoneID"))),
                    z.text(QStringLiteral("Stellplatz")) };
                b.charge = z.text(QStringLiteral("Charge"));
                b.verfalldatum = z.date(QStringLiteral("Verfalldatum")).date();
                b.buchungstext = QStringLiteral("Protocol, order/position %1/%2").arg(auftragsNr).arg(auftragsposition);
                b.anbruch = z.boolean(QStringLiteral("AnbruchJN"));
                // The journal refers to the order and its position, not to the delivery note.
                b.belegNr = auftragsNr;
                b.belegPosition = auftragsposition;
                b.belegdatum = QDate::currentDate();
                bewegungen.append(b);
                einheiten.append(buchungsID);
            }
            // The delivered quantities of the order positions in one statement per kind, and the
            // statuses: the step's own document rows before any stock row (modLagerbuchung.h).
            mengenAddieren(unit, mandant, lieferscheinNr, lieferscheinJahr, auftragsNr, auftragsJahr,
                QStringLiteral("Liefermenge"), false, lieferscheinpositionen, geliefert[0]);
            // Natural-rebate quantities have their own column and their own limit, hence the
            // second call. Either call does nothing when the note delivers no position of its
            // kind.
            mengenAddieren(unit, mandant, lieferscheinNr, lieferscheinJahr, auftragsNr, auftragsJahr,
                QStringLiteral("NRLiefermenge"), true, lieferscheinpositionen, geliefert[1]);
            // Without a row read there is no packing slip or order number to address, so no status
            // is moved here.
            if (packscheinNr != 0) {
                // Moves rows of one table to LieferscheinGebucht. Unlike the claim on the note's
                // head at the start, it demands no earlier status and does not look at the count.
                // Without `positionen` it addresses the document as a whole, as the two head
                // tables need.
                const auto setzen = [&](const char* tabelle, qint64 nummer, qint32 jahr,
                                        std::optional<QList<qint32>> positionen = std::nullopt) {
                    vs::StatusSetzen(unit,
                        { QLatin1String(tabelle), mandant, nummer, jahr, std::nullopt, QVariant(), std::move(positionen) },
                        Status::LieferscheinGebucht);
                };
                // Skipped when the order ends here, because auftragsstatus below then sets the
                // positions together with the head.
                if (!auftragsstatusNeu)
                    setzen("Auftragsposition", auftragsNr, auftragsJahr, auftragspositionen);
                setzen("Packscheinposition", packscheinNr, packscheinJahr, packscheinpositionen);
                setzen("Lieferscheinposition", lieferscheinNr, lieferscheinJahr, lieferscheinpositionen);
                setzen("Packscheinkopf", packscheinNr, packscheinJahr);
                // The order's head and positions at 80, or, where the order ends here, all at its final status.
                if (auftragsstatusNeu)
                    auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, *auftragsstatusNeu);
                else
                    setzen("Auftragskopf", auftragsNr, auftragsJahr);
            }
            // The stock issue of all units at once (kind 5, which also releases their
            // reservation): the units, articles, batches and bins that other workstations share
            // are locked from here to the commit only.
            lb::EinheitenAktualisieren(ctx.session, unit, lieferungen, lb::Art::Lieferung);
            // The journal and transport-log rows last, each table with its numbers drawn in one
            // statement, so the ranges shared with other workstations are held only from there
            // to the commit.
            lb::Lagerbewegungen(ctx.session, unit, bewegungen);
            lb::Transportprotokolle(unit, mandant, einheiten);
            r.nummer = lieferscheinNr;
            r.jahr = lieferscheinJahr;
            return r;
        });
}

// The posting for an order that goes on after delivery, so no final order status is handed over.
Ergebnis LieferscheinPositionenVerarbeiten(
    Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr)
{
    return buchungsSchritt(ctx, mandant, standortID, lieferscheinNr, lieferscheinJahr, std::nullopt);
}

// Adds what the given delivery note positions deliver to the column `spalte` of the order
// positions, after checking every position against its limit. The check runs over all positions
// before the single UPDATE, so one position that is over its limit stops the others too.
// `naturalrabatt` selects the note's rows by NRArtikelJN. `spalte` becomes part of the SQL text
// and must therefore be a column name fixed in code, not input.
void kette::mengenAddieren(db::UnitOfWork& unit, qint32 mandant, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, const QString& spalte, bool naturalrabatt,
    const QList<qint32>& lieferscheinpositionen, const QList<qint32>& auftragspositionen)
{
    if (auftragspositionen.isEmpty())
        return;
    // Never more delivered than ordered nor more invoiced than delivered: the positions held,
    // what the delivery note adds to each compared with what it has still open.
    const bool rechnung = spalte.compare(QStringLiteral("RechnungsMenge"), Qt::CaseInsensitive) == 0;
    // The invoiced quantity is tested first, so its limit is Liefermenge whatever `naturalrabatt`
    // says. Otherwise natural-rebate goods are measured against Naturalmenge and the rest against
    // Menge.
    const QString grenze = rechnung ? QStringLiteral("Liefermenge")
        : naturalrabatt             ? QStringLiteral("Naturalmenge")
                                    : QStringLiteral("Menge");
    // inListe adds the position numbers behind these three key values, in the order of the
    // placeholders. The rows are read for update, so the figures compared below cannot change
    // before the UPDATE.
    QVariantList lp { mandant, auftragsNr, auftragsJahr };
    const db::RowSet stand = unit.query(QStringLiteral("SELECT Auftragsposition, ") + spalte + QStringLiteral(" AS Bisher, ")
            + grenze
            + QStringLiteral(" AS Grenze FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND ")
            + inListe(QStringLiteral("Auftragsposition"), auftragspositionen, lp) + unit.db().dialect().forUpdate(),
        lp);
    QVariantList zp { mandant, lieferscheinNr, lieferscheinJahr, naturalrabatt ? 1 : 0 };
    const db::RowSet zeilen = unit.query(
        QStringLiteral("SELECT ps.Auftragsposition, l.Liefermenge FROM Lieferscheinposition l JOIN Packscheinposition ps ON "
                       "ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND ps.PackscheinJahr = l.PackscheinJahr AND "
                       "ps.Packscheinposition = l.Packscheinposition WHERE l.Mandant = ? AND l.LieferscheinNr = ? AND "
                       "l.LieferscheinJahr = ? AND l.NRArtikelJN = ? AND ")
            + inListe(QStringLiteral("l.Lieferscheinposition"), lieferscheinpositionen, zp),
        zp);
    // Several note positions can belong to one order position, so their quantities are summed
    // before comparing. With 10 ordered and 1 delivered, rows of 4 and 6 would each fit the open
    // 9, but their sum of 10 does not and is refused.
    QHash<qint32, Decimal> dazu;
    for (const db::Row z : zeilen)
        dazu[qint32(z.integer(QStringLiteral("Auftragsposition")))] += zahl(z.value(QStringLiteral("Liefermenge")));
    // A quantity equal to the open one passes. An order position for which the note has no
    // matching row counts as 0.
    for (const db::Row a : stand) {
        const qint32 position = qint32(a.integer(QStringLiteral("Auftragsposition")));
        const Decimal offen = zahl(a.value(QStringLiteral("Grenze"))) - zahl(a.value(QStringLiteral("Bisher")));
        if (dazu.value(position) > offen)
            throw warehouse::Lagerfehler(Meldung::UeberOffen,
                QStringLiteral("Auftrag %1/%2, Position %3: %4 %5 übersteigt die offene Menge %6.")
                    .arg(auftragsNr)
                    .arg(auftragsJahr)
                    .arg(position)
                    .arg(spalte, dazu.value(position).toString(), offen.toString()));
    }
    // The values must be appended in the order the placeholders appear in the statement: the
    // subquery's four keys, the note positions added by inListe, then the order's key and the
    // order positions. Moving a part of the SQL means moving its values as well.
    QVariantList p { mandant, lieferscheinNr, lieferscheinJahr, naturalrabatt ? 1 : 0 };
    // The subquery repeats the filter of the check above and is tied to the row being updated by
    // Auftragsposition, so each order position gets exactly the sum that was compared. COALESCE
    // keeps the column from becoming NULL when no row matches.
    QString sql = QStringLiteral("UPDATE Auftragsposition SET ") + spalte + QStringLiteral(" = ") + spalte
        + QStringLiteral(" + (SELECT COALESCE(SUM(l.Liefermenge), 0) FROM Lieferscheinposition l JOIN Packscheinposition ps "
                         "ON ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND ps.PackscheinJahr = "
                         "l.PackscheinJahr AND ps.Packscheinposition = l.Packscheinposition WHERE l.Mandant = ? AND "
                         "l.LieferscheinNr = ? AND l.LieferscheinJahr = ? AND l.NRArtikelJN = ? AND ")
        + inListe(QStringLiteral("l.Lieferscheinposition"), lieferscheinpositionen, p)
        + QStringLiteral(" AND ps.Auftragsposition = Auftragsposition.Auftragsposition) WHERE Mandant = ? AND AuftragsNr = ? AND "
                         "AuftragsJahr = ? AND ");
    p << mandant << auftragsNr << auftragsJahr;
    sql += inListe(QStringLiteral("Auftragsposition"), auftragspositionen, p);
    unit.exec(sql, p);
}

// Sums what delivery notes hold for an order position while their positions are still created or
// printed; 0 when there are none. Posted ones are left out because mengenAddieren has already put
// their quantity into the order position, and counting them here would take it off twice.
Decimal ungebuchteLiefermenge(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt)
{
    return zahl(unit.scalar(
        QStringLiteral(
            "SELECT COALESCE(SUM(l.Liefermenge), 0) FROM Lieferscheinposition l JOIN Packscheinposition ps ON "
            "ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND ps.PackscheinJahr = l.PackscheinJahr "
            "AND ps.Packscheinposition = l.Packscheinposition WHERE ps.Mandant = ? AND ps.AuftragsNr = ? AND "
            "ps.AuftragsJahr = ? AND ps.Auftragsposition = ? AND l.NRArtikelJN = ? AND l.Verarbeitungsstatus IN (?, ?)"),
        { mandant, auftragsNr, auftragsJahr, auftragsposition, naturalrabatt ? 1 : 0, Status::LieferscheinErstellt,
            Status::LieferscheinGedruckt }));
}

// Adds `menge` to the delivered and `rechnungsMenge` to the invoiced quantity of one order
// position; both are increments, not new totals. Returns 0 when written, otherwise a message
// number with nothing written. `offen` is optional and is filled only when a quantity is too
// large, with what would still have been possible. The position's status is checked but not
// changed.
qint32 AuftragsPositionLiefermengeSetzen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr,
    qint32 auftragsposition, const Decimal& menge, bool naturalrabatt, const Decimal& rechnungsMenge, Decimal* offen)
{
    constexpr qint32 kNegativ = 22;
    constexpr qint32 kNichtMoeglich = Meldung::SchonVerarbeitet;
    constexpr qint32 kZuViel = 54;
    // Since both values are added, a negative one would lower the stored quantity; this function
    // cannot be used to take a delivery back.
    if (menge < Decimal() || rechnungsMenge < Decimal())
        return kNegativ;
    const QVariantList key { mandant, auftragsNr, auftragsJahr, auftragsposition };
    const db::RowSet rs = unit.query(
        QStringLiteral("SELECT Verarbeitungsstatus, Menge, Naturalmenge, Liefermenge, NRLiefermenge, RechnungsMenge FROM "
                       "Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?")
            + unit.db().dialect().forUpdate(),
        key);
    if (rs.isEmpty())
        return Meldung::AuftragFehlt;
    const db::Row r = rs.first();
    const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
    const auto zwischen = [status](qint32 von, qint32 bis) { return status >= von && status <= bis; };
    // A zero quantity is not tied to a status, so a caller can change one of the two quantities
    // while the order's status rules out the other. Both can be non-zero together only at
    // LieferscheinGebucht, if the status values ascend along the chain.
    if (!menge.isZero() && !zwischen(Status::LieferscheinErstellt, Status::LieferscheinGebucht))
        return kNichtMoeglich;
    if (!rechnungsMenge.isZero() && !zwischen(Status::LieferscheinGebucht, Status::RechnungGedruckt))
        return kNichtMoeglich;
    // Compared as differences, which stay in range whatever was passed. What the delivery notes
    // not yet posted hold is delivered already as far as the order goes: their posting adds it.
    const Decimal bestellt = zahl(r.value(naturalrabatt ? QStringLiteral("Naturalmenge") : QStringLiteral("Menge")));
    const Decimal geliefert = zahl(r.value(naturalrabatt ? QStringLiteral("NRLiefermenge") : QStringLiteral("Liefermenge")));
    const auto zuViel = [&](const Decimal& frei) {
        if (offen)
            *offen = frei;
        return kZuViel;
    };
    if (!menge.isZero()) {
        // With 10 ordered, 4 delivered and 3 on notes not yet posted, 3 are free: a request for 3
        // passes, a request for 4 returns 54 and sets `offen` to 3.
        const Decimal frei = bestellt - geliefert
            - ungebuchteLiefermenge(unit, mandant, auftragsNr, auftragsJahr, auftragsposition, naturalrabatt);
        if (menge > frei)
            return zuViel(frei);
    }
    // What this call delivers may be invoiced in the same call: 4 delivered before, 3 now and 2
    // invoiced leave 5 to invoice. A natural-rebate quantity goes into NRLiefermenge and so does
    // not raise what can be invoiced.
    const Decimal lieferungGesamt = zahl(r.value(QStringLiteral("Liefermenge"))) + (naturalrabatt ? Decimal() : menge);
    if (const Decimal frei = lieferungGesamt - zahl(r.value(QStringLiteral("RechnungsMenge"))); rechnungsMenge > frei)
        return zuViel(frei);
    // Both columns change in one statement, relative to the row locked above. The two quantities
    // come before the key values, as the placeholders do.
    unit.exec(naturalrabatt
            ? QStringLiteral("UPDATE Auftragsposition SET NRLiefermenge = NRLiefermenge + ?, RechnungsMenge = RechnungsMenge + ? "
                             "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?")
            : QStringLiteral("UPDATE Auftragsposition SET Liefermenge = Liefermenge + ?, RechnungsMenge = RechnungsMenge + ? "
                             "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
        QVariantList { menge, rechnungsMenge } + key);
    return 0;
}

// Changes the called-off quantity of a contract by `menge`, which may be negative to give a
// call-off back. Returns 0 or the message number of the check, in which case nothing is written;
// buchungsSchritt turns that number into an exception.
qint32 KontraktKorrektur(db::UnitOfWork& unit, qint32 mandant, qint64 kontraktID, const Decimal& menge, const QString& anwender)
{
    if (const qint32 meldung = KontraktKorrekturPruefen(unit, mandant, kontraktID, menge); meldung != 0)
        return meldung;
    // The addition relies on the row lock taken by the check in the same unit of work, so the
    // value checked is the value added to.
    unit.exec(QStringLiteral("UPDATE Kontrakte SET AbgerufeneMenge = AbgerufeneMenge + ?, DatumAenderung = ?, "
                             "AenderungsAnwender = ? WHERE Mandant = ? AND KontraktID = ?"),
        { menge, jetzt(), anwender, mandant, kontraktID });
    return 0;
}

// Tests whether the called-off quantity can change by `menge` without writing anything, though it
// leaves the contract row locked until the unit of work ends. It looks at AbgerufeneMenge alone:
// the new figure must be one that can be held and must not fall below zero. With 10 called off,
// -10 passes and -11 returns Meldung::Negativ.
qint32 KontraktKorrekturPruefen(db::UnitOfWork& unit, qint32 mandant, qint64 kontraktID, const Decimal& menge)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT AbgerufeneMenge FROM Kontrakte WHERE Mandant = ? AND KontraktID = ?")
            + unit.db().dialect().forUpdate(),
        { mandant, kontraktID });
    if (rs.isEmpty())
        return Meldung::KontraktFehlt;
    const Decimal abgerufen = zahl(rs.first().value(QStringLiteral("AbgerufeneMenge")));
    // Checked before any arithmetic on the two figures, so a sum too large to hold is reported as
    // a message and does not reach the UPDATE.
    if (!services::modTextfeldFormatierung::BetragHaltbar(abgerufen, menge))
        return services::modTextfeldFormatierung::kMeldungZuGross;
    // Compared as a difference, which stays in range whatever was passed.
    if (menge < -abgerufen)
        return Meldung::Negativ;
    return 0;
}

} // namespace tarvik::sales::modVerkauf
