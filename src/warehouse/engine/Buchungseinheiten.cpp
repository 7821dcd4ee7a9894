/*
 * Posts the chosen scratch rows of tmpLagerbuchung as stock units in one unit of work. The public
 * function cleans the list of ids, runs buchen through UnitOfWork::retrying and turns failures
 * into the module's own errors. Inside buchen the data goes from scratch rows to Zeile records,
 * then into ordered maps of article, batch and bin totals that are read once, changed in memory
 * row by row and written back once. New units get consecutive numbers, followed by their transport
 * and journal entries. The scratch rows are deleted in the same unit of work, so new units and
 * emptied scratch table stand or fall together.
 */
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Bestandszeilen.h"
#include "warehouse/engine/Erfassung.h"
#include "warehouse/engine/modEinkauf.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDateTime>
#include <map>
#include <set>
#include <tuple>

namespace tarvik::warehouse::modLagerbuchung {

using namespace bestand;

// --- commit ------------------------------------------------------------------------------------

namespace {

// The placeholders are positional: a column added here also needs its placeholder and a value at
// the same position in the parameter list that buchen passes.
const QString kEinheitEinfuegen = QStringLiteral(
    "INSERT INTO Buchungseinheiten (Mandant, BuchungsID, BuchungsartID, ArtikelNr, StandortID, LagerID, LagerbereichID, "
    "LagerzoneID, Stellplatz, Charge, Verfalldatum, DatumBewegung, PackartID, VerpackungsID, MengeneinheitID, AnzahlPackart, "
    "Menge, Ursprungsmenge, Sperrmenge, Quarantaenemenge, AnbruchJN, AnzahlAnbruch, AnzahlEinheiten, Gewicht, "
    "Packartgewicht, Verpackungsgewicht, LieferantID, KundenID, BelegNr, BelegPosition, Belegdatum, Preis, Preiseinheit, "
    "GesamtPreis, WaehrungsID, ChargeLieferant, Buchungstext, Anwender) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One scratch row as the commit uses it.
struct Zeile {
    // Kept whole because the insert copies many columns from it unchanged; the fields below are
    // those that buchen calculates with or uses as keys.
    db::Row row;
    QString artikelNr;
    QString charge;
    Decimal menge;
    Decimal gewicht;
    // An empty stellplatz in it means the row has no bin, and the bin steps are skipped.
    Lagerort ort;
    QDate verfall;
    qint64 quelle = 0; // the source unit of an issue or a transfer-out
};

using PlatzSchluessel = std::tuple<qint32, qint32, qint32, QString>;

// The commit inside its unit of work, taking its locks in the one order of every stock routine
// (modLagerbuchung.h): scratch rows, units, articles, batches, bins, purchase orders, and the
// number ranges last.
Buchungsergebnis buchen(const Session& session, db::UnitOfWork& unit, const QList<qint64>& ids, const Buchung& buchung,
    const QList<Chargennummer>& chargennummern)
{
    // Expects ids sorted and without duplicates, as Buchungseinheiten prepares them. The result
    // and the totals are local, so a repeated run starts afresh and carries nothing over from an
    // attempt that was rolled back.
    const qint32 mandant = session.lngMandant;
    Buchungsergebnis ergebnis;

    // The scratch rows, locked: a second commit of the same rows waits here and then finds
    // them gone.
    const auto scratch = scratchLesen(session, unit, ids);
    QList<Zeile> zeilen;
    for (const auto& chunk : scratch) {
        for (const db::Row r : chunk.second) {
            Zeile z { r, r.text(QStringLiteral("ArtikelNr")), r.text(QStringLiteral("Charge")),
                zahl(r.value(QStringLiteral("Menge"))), zahl(r.value(QStringLiteral("Gewicht"))), ortAus(r),
                r.date(QStringLiteral("Verfalldatum")).date() };
            const qint64 quelle = r.integer(QStringLiteral("BuchungsID"));
            // The sign decides, not the id alone: the incoming row of a transfer can name the unit
            // it came from too, and treating that as a source would take the quantity out twice.
            if (quelle != 0 && z.menge < Decimal())
                z.quelle = quelle;
            zeilen.append(z);
        }
    }
    // The comparison relies on ids being free of duplicates. With 5 ids and 3 rows found, the
    // whole commit is refused and the message reports 2 of 5 positions missing; nothing is posted
    // in part.
    if (zeilen.size() != ids.size())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("%1 der %2 Positionen gibt es nicht mehr.").arg(ids.size() - zeilen.size()).arg(ids.size()));

    // The posting types the units and journal rows will name, held against their deletion.
    std::set<qint32> buchungsarten;
    for (const Zeile& z : std::as_const(zeilen))
        buchungsarten.insert(qint32(z.row.integer(QStringLiteral("BuchungsartID"))));
    buchungsartenSperren(unit, mandant, buchungsarten);

    // Units, articles, batches and bins, each kind in the order of its keys.
    std::set<qint64> quellen;
    // Ordered containers serve two purposes here: rows that share an article, batch or bin share
    // one entry, and iterating gives the ascending key order in which the locks are taken. A hash
    // container would lose that order and let two commits block each other.
    std::map<QString, Summen> artikel;
    std::map<std::pair<QString, QString>, Charge> chargen;
    std::map<PlatzSchluessel, std::pair<Lagerort, Platz>> plaetze;
    for (const Zeile& z : std::as_const(zeilen)) {
        if (z.quelle != 0)
            quellen.insert(z.quelle);
        artikel.emplace(z.artikelNr, Summen());
        if (!z.charge.isEmpty()) {
            Charge c;
            c.verfalldatum = z.verfall;
            c.chargeLieferant = z.row.text(QStringLiteral("ChargeLieferant"));
            chargen.emplace(std::make_pair(z.artikelNr, z.charge), c); // the first row's expiry counts
        }
        if (!z.ort.stellplatz.isEmpty())
            plaetze.emplace(PlatzSchluessel { z.ort.lagerID, z.ort.lagerbereichID, z.ort.lagerzoneID, z.ort.stellplatz },
                std::make_pair(z.ort, Platz()));
    }
    // The returned unit is not needed yet. The read comes now so that the source units are locked
    // before articles, batches and bins; the quantity is taken off further down.
    for (qint64 quelle : quellen)
        einheitLesen(unit, mandant, quelle);
    for (auto& [nummer, summen] : artikel)
        summen = artikelLesen(unit, mandant, nummer);
    for (auto& [schluessel, charge] : chargen) {
        // The totals come from the database, while expiry date and supplier batch come from the
        // scratch row. Assigning the read result directly would lose the two values collected
        // above.
        Charge gelesen = chargeLesen(unit, mandant, schluessel.first, schluessel.second);
        gelesen.verfalldatum = charge.verfalldatum;
        gelesen.chargeLieferant = charge.chargeLieferant;
        charge = gelesen;
    }
    for (auto& [schluessel, platz] : plaetze)
        platz.second = platzLesen(unit, mandant, platz.first);

    // Row by row: the issue from the source unit, the totals in memory, the bin check and the
    // purchase-order position.
    std::map<std::tuple<qint32, QString, qint64, qint32>, bool> bestellungen;
    // Keyed by order, not by position, so an order delivered in several rows has its status
    // checked once.
    for (const Zeile& z : std::as_const(zeilen)) {
        // The quantity is negative here, since a source is set for negative rows alone. The weight
        // is passed on under the same condition; a row whose weight is not negative takes 0 off
        // the unit's weight.
        if (z.quelle != 0)
            BuchungseinheitAbbuchen(session, unit, z.quelle, z.menge, z.gewicht.isNegative() ? z.gewicht : Decimal());
        // Changes accumulate in memory. Two rows of +5 and -2 for one article starting at 10 give
        // 15 and then 13, and the 13 is what gets written after the loop.
        anwenden(artikel.at(z.artikelNr), z.menge, buchung.art);
        if (!z.charge.isEmpty())
            anwenden(chargen.at({ z.artikelNr, z.charge }).summen, z.menge, buchung.art);
        if (!z.ort.stellplatz.isEmpty())
            platzAnwenden(plaetze.at({ z.ort.lagerID, z.ort.lagerbereichID, z.ort.lagerzoneID, z.ort.stellplatz }).second, z.ort,
                z.gewicht);

        const QString lieferant = z.row.text(QStringLiteral("LieferantID"));
        const qint64 belegNr = z.row.integer(QStringLiteral("BelegNr"));
        const qint64 belegPosition = z.row.integer(QStringLiteral("BelegPosition"));
        // A row counts as a delivery against a purchase order when supplier, document number and
        // position are all present; otherwise the order is left alone and no warning arises.
        if (!lieferant.isEmpty() && belegNr != 0 && belegPosition != 0) {
            qint32 jahr = qint32(z.row.integer(QStringLiteral("Bestelljahr")));
            // The year is part of the order's key. A row without one falls back on the year of its
            // document date.
            if (jahr == 0)
                jahr = z.row.date(QStringLiteral("Belegdatum")).date().year();
            const modEinkauf::Bestellposition position { mandant, z.ort.standortID, lieferant, belegNr, jahr, belegPosition };
            bool geliefert = false;
            try {
                geliefert = modEinkauf::EKBestellpositionLieferung(unit, position, z.menge, z.gewicht);
            } catch (const db::DbError& e) {
                // logged without the detailed box
                Lagerfehler::alsRoutine(e, Lagerfehler::BuchungNichtMoeglich, kFunktionBestellposition,
                    kEintragBestellposition + QString::number(belegNr), false);
            }
            // A position that was not found does not stop the commit. The row is still posted and
            // adds a warning to the result, one for each such row.
            if (geliefert)
                bestellungen[{ z.ort.standortID, lieferant, belegNr, jahr }] = true;
            else
                ergebnis.warnungen.append(Lagerfehler::BestellpositionFehlt);
            // Stands outside the condition above, so it also runs for rows without a
            // purchase-order position, where belegNr can be 0.
            ArtikelLetzteBestellung(
                unit, mandant, belegNr, z.artikelNr, zahl(z.row.value(QStringLiteral("GesamtPreis"))), z.gewicht);
        }
    }

    // Each store written by its routine, whose log-book row a failure there writes.
    constexpr qint32 nicht = Lagerfehler::BuchungNichtMoeglich;
    for (const auto& [nummer, summen] : artikel)
        try {
            artikelSchreiben(unit, mandant, nummer, summen);
        } catch (const db::DbError& e) {
            Lagerfehler::alsRoutine(e, nicht, kFunktionArtikelstammLager, kEintragArtikelstammLager);
        }
    for (const auto& [schluessel, charge] : chargen)
        try {
            chargeSchreiben(unit, mandant, schluessel.first, schluessel.second, charge);
        } catch (const db::DbError& e) {
            Lagerfehler::alsRoutine(e, nicht, kFunktionChargenkonto, kEintragChargenkonto + schluessel.first);
        }
    for (const auto& [schluessel, platz] : plaetze)
        try {
            platzSchreiben(unit, mandant, platz.first, platz.second);
        } catch (const db::DbError& e) {
            Lagerfehler::alsRoutine(e, nicht, kFunktionStellplatz, kEintragStellplatz + platz.first.stellplatz);
        }
    // Runs after the row loop because an order's status depends on its deliveries, and several
    // rows of this commit may deliver to the same order.
    for (const auto& [bestellung, ja] : bestellungen) {
        Q_UNUSED(ja);
        try {
            modEinkauf::BestellStatusUeberpruefen(unit, mandant, std::get<0>(bestellung), std::get<1>(bestellung),
                std::get<2>(bestellung), std::get<3>(bestellung));
        } catch (const db::DbError& e) {
            Lagerfehler::alsRoutine(
                e, nicht, kFunktionBestellstatus, kEintragBestellstatus + QString::number(std::get<2>(bestellung)));
        }
    }

    // The number ranges last, in the order of their keys.
    const qint64 ersteEinheit = nummernZiehen(unit, mandant, QStringLiteral("BuEin"), zeilen.size());
    const qint64 ersteBewegung
        = buchung.protokollierung ? nummernZiehen(unit, mandant, QStringLiteral("LGBW"), zeilen.size()) : 0;
    // One transport number covers the whole commit, so the new units share it; 0 stands for a
    // posting without transport.
    ergebnis.transportID = buchung.transport ? nummernZiehen(unit, mandant, QStringLiteral("Trans"), 1) : 0;

    qint64 nr = 0;
    for (const Zeile& z : std::as_const(zeilen)) {
        const db::Row& r = z.row;
        const qint64 buchungsID = ersteEinheit + nr;
        const bool positiv = z.menge > Decimal();
        // A blocked or quarantined quantity is recorded for incoming rows of the matching kind
        // alone, and then covers the whole quantity. Other rows, including the outgoing side of
        // the same posting, get NULL in both columns.
        const QVariant sperr = positiv && buchung.art == Art::Sperrbestand ? wert(z.menge) : QVariant();
        const QVariant quar = positiv && buchung.art == Art::Quarantaene ? wert(z.menge) : QVariant();
        // The quantity is bound twice, as current and as original quantity, because a new unit
        // starts with both equal.
        unit.exec(kEinheitEinfuegen,
            { mandant, buchungsID, r.value(QStringLiteral("BuchungsartID")), z.artikelNr, r.value(QStringLiteral("StandortID")),
                r.value(QStringLiteral("LagerID")), r.value(QStringLiteral("LagerbereichID")),
                r.value(QStringLiteral("LagerzoneID")), textOderNull(z.ort.stellplatz), textOderNull(z.charge),
                r.value(QStringLiteral("Verfalldatum")), r.value(QStringLiteral("DatumBewegung")),
                r.value(QStringLiteral("PackartID")), r.value(QStringLiteral("VerpackungsID")),
                r.value(QStringLiteral("MengeneinheitID")), r.value(QStringLiteral("AnzahlPackart")), wert(z.menge),
                wert(z.menge), sperr, quar, r.integer(QStringLiteral("AnbruchJN")), r.integer(QStringLiteral("AnzahlAnbruch")),
                r.value(QStringLiteral("AnzahlEinheiten")), wert(z.gewicht), r.value(QStringLiteral("Packartgewicht")),
                r.value(QStringLiteral("Verpackungsgewicht")), textOderNull(r.text(QStringLiteral("LieferantID"))),
                r.value(QStringLiteral("KundenID")), r.value(QStringLiteral("BelegNr")), r.value(QStringLiteral("BelegPosition")),
                r.value(QStringLiteral("Belegdatum")), r.value(QStringLiteral("Preis")), r.value(QStringLiteral("Preiseinheit")),
                r.value(QStringLiteral("GesamtPreis")), r.value(QStringLiteral("WaehrungsID")),
                r.value(QStringLiteral("ChargeLieferant")), r.value(QStringLiteral("Buchungstext")), session.strAnwender });
        // Called with 0 too when the posting has no transport number.
        transportSchreiben(unit, mandant, buchungsID, ergebnis.transportID);
        ergebnis.buchungsIDs.append(buchungsID);
        ++nr;
    }
    // The journal rows of the new units, as the journal procedure gives them.
    if (buchung.protokollierung)
        LagerbewegungenProtokollieren(session, unit, buchung.art, ersteEinheit, ersteEinheit + nr - 1, ersteBewegung);

    // Deletes in blocks of at most 500 to bound the number of parameters in a statement: 1200 ids
    // give blocks of 500, 500 and 200.
    for (qsizetype from = 0; from < ids.size(); from += 500) {
        const QList<qint64> part = ids.mid(from, 500);
        QVariantList params { mandant };
        for (qint64 id : part)
            params.append(id);
        unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID IN (")
                + platzhalter(part.size()) + QStringLiteral(")"),
            params);
    }
    // A posted batch number raises its key's counter, so it is not proposed again.
    for (const Chargennummer& c : chargennummern) {
        // Entries without a batch key, or whose number does not end in usable digits, leave the
        // counters untouched.
        const auto zaehler = c.chargenschluesselID > 0 ? Chargenzaehler(c.charge) : std::nullopt;
        if (zaehler)
            db::NumberRanges::writeBatch(unit, mandant, c.chargenschluesselID, *zaehler);
    }
    return ergebnis;
}

} // namespace

Buchungsergebnis Buchungseinheiten(
    const Session& session, db::Database& db, const Buchung& buchung, const QList<Chargennummer>& chargennummern)
{
    QList<qint64> ids = buchung.tmpBuchungsIDs;
    // Sorting has to come first, because std::unique removes adjacent duplicates only. An id
    // passed twice would otherwise make the row count in buchen fall short and refuse the posting.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.isEmpty())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich, QStringLiteral("Es gibt keine Position zu buchen."));
    try {
        // The lambda may run more than once, so it must not change anything outside the unit of
        // work; it hands its captures to buchen as const references.
        return db::UnitOfWork::retrying(
            db, [&](db::UnitOfWork& unit) { return buchen(session, unit, ids, buchung, chargennummern); });
    } catch (const Lagerfehler& e) {
        // a refusal ends the commit: its log-book row is the commit's (the journal's and the
        // transport log's failures keep theirs)
        throw e.mitFunktion(kFunktionBuchungseinheiten);
    } catch (const db::DbError& e) {
        if (e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // told as every lost connection is
        // Reached by database errors that buchen does not translate itself, such as a failed
        // insert into Buchungseinheiten.
        throw Lagerfehler::Datenbank(Lagerfehler::BuchungNichtMoeglich, kFunktionBuchungseinheiten,
            QStringLiteral("Fehler beim schreiben der Tabelle Buchungseinheiten"), e);
    }
}

} // namespace tarvik::warehouse::modLagerbuchung
