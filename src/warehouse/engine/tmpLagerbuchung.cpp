/*
 * Collects the rows of a posting in the scratch table tmpLagerbuchung before the commit turns them
 * into stock units. A receipt is split into full and partial units, while a transfer or issue
 * copies its article, place and batch from an existing unit; both draw a "tmpLB" number per row
 * and share one INSERT. Rows can then be placed, weighed against a bin, deleted, or listed for the
 * commit. The sign of Menge carries the direction: outgoing rows are negative and the placing
 * routines pass over them. Rows belong to a client and user, and the routines that handle a whole
 * list also narrow by LoginNr.
 */
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Bestandszeilen.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::warehouse::modLagerbuchung {

using namespace bestand;

// --- scratch list ----------------------------------------------------------------------------

namespace {

// Shared by tmpLagerbuchung and tmpLagerumbuchung, which bind their values by position. A column
// added, dropped or moved here has to change in the placeholders and in both value lists, or later
// values land in the wrong columns.
const QString kScratchInsert = QStringLiteral(
    "INSERT INTO tmpLagerbuchung (Mandant, tmpBuchungsID, Anwender, LoginNr, BuchungsID, BuchungsartID, ArtikelNr, StandortID, "
    "LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, DatumBewegung, PackartID, VerpackungsID, "
    "MengeneinheitID, Menge, AnzahlPackart, AnzahlAnbruch, AnbruchJN, AnzahlEinheiten, Gewicht, Packartgewicht, "
    "Verpackungsgewicht, LieferantID, KundenID, BelegNr, BelegPosition, Bestelljahr, Belegdatum, Preis, Preiseinheit, "
    "GesamtPreis, WaehrungsID, ChargeLieferant, Buchungstext) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

// Full units are written first, because the partial unit is worked out from what they took.
// Example: menge 110, gesamtgewicht 112, mengeProPack 25 and factors of 1, with four full units
// and one partial, give four rows of 25 weighing 25 and one row of 110 - 100 = 10 weighing 112 -
// 100 = 12. Without full units, a single partial takes the whole quantity and weight. With both
// counts at 0 nothing is written and the list comes back empty.
QList<qint64> tmpLagerbuchung(const Session& session, db::UnitOfWork& unit, const Zugang& z, int anzahlVoll, int anzahlAnbruch)
{
    // a receipt from a purchase order is booked on its position: without one it would be posted
    // as an ordinary receipt and the order would never learn of it
    if (z.buchungsartID == Buchungsart::Bestellung && (z.lieferantID.isEmpty() || z.belegNr == 0 || z.belegPosition == 0))
        throw Lagerfehler(Lagerfehler::BestellpositionNoetig,
            QStringLiteral("Ein Wareneingang aus Bestellung braucht Lieferant, Bestellnummer und Bestellposition."));
    // Stands ahead of the first "tmpLB" draw, as it does in tmpLagerumbuchung, so both routines go
    // to posting type and number range in the same order.
    buchungsartenSperren(unit, session.lngMandant, { z.buchungsartID });
    // A density of 0 means none was entered. Multiplied in as it stands, it would make every full
    // unit weigh 0 and push the whole weight onto the partial one.
    const Decimal dichte = z.dichte.isZero() ? Decimal(1) : z.dichte;
    Decimal summeVoll;
    Decimal letztesGewicht;
    QList<qint64> ids;
    for (int i = 1; i <= anzahlVoll + anzahlAnbruch; ++i) {
        const bool voll = i <= anzahlVoll;
        Decimal menge;
        Decimal gewicht;
        if (voll) {
            menge = gerundet(z.mengeProPack);
            // The product is rounded once, at the end, from the unrounded pack quantity. With
            // faktorKG 1, density 0.8, einzelgewicht 1 and 25 per pack, a full unit weighs 20.
            gewicht = gerundet(z.faktorKG * dichte * z.einzelgewicht * z.mengeProPack);
            // Sums the rounded quantities as stored, not the raw pack quantity, so that rounding
            // differences end up in the partial unit: 10 in three packs of 3.3333 leaves 0.0001.
            summeVoll += menge;
            letztesGewicht = gewicht;
        } else {
            menge = gerundet(z.menge - summeVoll);
            // The rest weighs what the full units leave of the whole weight (already kilograms).
            gewicht = gerundet(z.gesamtgewicht - Decimal::fromInteger(anzahlVoll) * letztesGewicht);
        }
        // Drawn outside the try block, so a database error of the draw itself does not pass
        // through the handler below.
        const qint64 id = db::NumberRanges::drawNext(unit, session.lngMandant, QStringLiteral("tmpLB"));
        // Without a price unit the total and the price unit are stored as 0 and the currency as
        // NULL; the price itself is still written.
        const QVariant gesamt = z.mitPreiseinheit ? betrag(menge * z.preis) : QVariant(0);
        try {
            // BuchungsID stays NULL because a receipt has no source unit. The expiry date is
            // dropped when there is no batch, and a partial unit counts as 0.5 in AnzahlEinheiten.
            unit.exec(kScratchInsert,
                { session.lngMandant, id, session.strAnwender, session.lngLoginNr, QVariant(), idOderNull(z.buchungsartID),
                    z.artikelNr, idOderNull(z.ort.standortID), idOderNull(z.ort.lagerID), idOderNull(z.ort.lagerbereichID),
                    idOderNull(z.ort.lagerzoneID), textOderNull(z.ort.stellplatz), textOderNull(z.charge),
                    z.charge.isEmpty() ? QVariant() : datumOderNull(z.verfalldatum), datumOderNull(z.datumBewegung),
                    idOderNull(z.packartID), idOderNull(z.verpackungsID), idOderNull(z.mengeneinheitID), wert(menge),
                    wert(z.mengeProPack), voll ? 0 : 1, voll ? 0 : 1, voll ? QStringLiteral("1") : QStringLiteral("0.5"),
                    wert(gewicht), wert(z.packartgewicht), wert(z.verpackungsgewicht), textOderNull(z.lieferantID), QVariant(),
                    z.belegNr, z.belegPosition, idOderNull(z.bestelljahr), datumOderNull(z.belegdatum), wert(z.preis),
                    z.mitPreiseinheit ? wert(z.preiseinheit) : QVariant(0), gesamt,
                    z.mitPreiseinheit ? idOderNull(z.waehrungsID) : QVariant(), textOderNull(z.chargeLieferant),
                    textOderNull(z.buchungstext) });
        } catch (const db::DbError& e) {
            // told by the writer's own log-book row and its detailed box, no message after it
            Lagerfehler::alsRoutine(e, Lagerfehler::KeineMeldung, kFunktionTmpLagerbuchung, kEintragTmpLagerbuchung);
        }
        ids.append(id);
    }
    return ids;
}

// Only the existence of the source unit is checked here, not whether it holds the quantity; that
// refusal comes when stock is taken off in BuchungseinheitAbbuchen. The movement date is today.
qint64 tmpLagerumbuchung(const Session& session, db::UnitOfWork& unit, const Entnahme& e)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ArtikelNr, StandortID, LagerID, LagerbereichID, LagerzoneID, "
                                                    "Stellplatz, Charge, Verfalldatum, MengeneinheitID, ChargeLieferant "
                                                    "FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?"),
        { session.lngMandant, e.buchungsID });
    if (rs.isEmpty())
        throw Lagerfehler(
            Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(e.buchungsID));
    buchungsartenSperren(unit, session.lngMandant, { e.buchungsartID });
    const db::Row r = rs.first();
    const QString charge = r.text(QStringLiteral("Charge"));
    // Quantity and weight are expected positive and get their sign here: a take of 5 weighing 6 is
    // stored as -5 and -6 with `abgang`, otherwise as 5 and 6. The prices keep the sign they came
    // with.
    const Decimal vorzeichen = e.abgang ? Decimal(-1) : Decimal(1);
    const qint64 id = db::NumberRanges::drawNext(unit, session.lngMandant, QStringLiteral("tmpLB"));
    try {
        unit.exec(kScratchInsert,
            { session.lngMandant, id, session.strAnwender, session.lngLoginNr, e.buchungsID, idOderNull(e.buchungsartID),
                r.value(QStringLiteral("ArtikelNr")), r.value(QStringLiteral("StandortID")), r.value(QStringLiteral("LagerID")),
                r.value(QStringLiteral("LagerbereichID")), r.value(QStringLiteral("LagerzoneID")),
                r.value(QStringLiteral("Stellplatz")), textOderNull(charge),
                charge.isEmpty() ? QVariant() : r.value(QStringLiteral("Verfalldatum")), QDate::currentDate(), QVariant(),
                QVariant(), r.value(QStringLiteral("MengeneinheitID")), wert(vorzeichen * gerundet(e.menge)), QVariant(),
                e.anbruch ? 1 : 0, e.anbruch ? 1 : 0, QStringLiteral("1"), wert(vorzeichen * gerundet(e.gewicht)),
                QStringLiteral("0"), QStringLiteral("0"), QVariant(), QVariant(), e.belegNr, e.belegPosition, QVariant(),
                QVariant(), wert(e.preis), QStringLiteral("0"), betrag(e.gesamtPreis), QVariant(),
                r.value(QStringLiteral("ChargeLieferant")), textOderNull(e.buchungstext) });
    } catch (const db::DbError& f) {
        Lagerfehler::alsRoutine(f, Lagerfehler::KeineMeldung, kFunktionTmpLagerumbuchung, kEintragTmpLagerbuchung);
    }
    return id;
}

// The row is found by number and user, without LoginNr. The stocktaking check runs before the
// update and is skipped when no bin is given, so a row can be placed in a zone alone.
void TmpEinheitStellplatzSetzen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID, const Lagerort& ort)
{
    if (!ort.stellplatz.isEmpty() && platzLesen(unit, session.lngMandant, ort).inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    // An outgoing row (a withdrawal or the taking side of a transfer) keeps the place of its unit:
    // the commit takes its weight off that bin.
    const qint64 gesetzt
        = unit.exec(QStringLiteral("UPDATE tmpLagerbuchung SET StandortID = ?, LagerID = ?, LagerbereichID = ?, LagerzoneID = ?, "
                                   "Stellplatz = ? WHERE Mandant = ? AND tmpBuchungsID = ? AND Anwender = ? AND Menge > 0"),
            { idOderNull(ort.standortID), idOderNull(ort.lagerID), idOderNull(ort.lagerbereichID), idOderNull(ort.lagerzoneID),
                textOderNull(ort.stellplatz), session.lngMandant, tmpBuchungsID, session.strAnwender });
    // No updated row has two possible causes, and this query tells them apart. A row of the user
    // with a quantity of 0 or below is refused; a number that does not exist or belongs to another
    // user is passed over silently.
    if (gesetzt == 0
        && !db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID = ? "
                                                          "AND Anwender = ? AND Menge <= 0"),
            { session.lngMandant, tmpBuchungsID, session.strAnwender })))
        throw Lagerfehler(Lagerfehler::AbgangBleibt,
            QStringLiteral("Die Position %1 ist ein Abgang und bleibt am Platz ihrer Buchungseinheit.").arg(tmpBuchungsID));
}

void TmpLagerortSetzen(const Session& session, db::UnitOfWork& unit, const Lagerort& ort, bool ohneStellplatz)
{
    if (!ort.stellplatz.isEmpty() && platzLesen(unit, session.lngMandant, ort).inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    // Outgoing rows stay where their unit lies. The optional condition accepts NULL as well as an
    // empty text as "no bin". Finding no row to place is not an error.
    unit.exec(QStringLiteral("UPDATE tmpLagerbuchung SET StandortID = ?, LagerID = ?, LagerbereichID = ?, LagerzoneID = ?, "
                             "Stellplatz = ? WHERE Mandant = ? AND Anwender = ? AND LoginNr = ? AND Menge > 0")
            + (ohneStellplatz ? QStringLiteral(" AND (Stellplatz IS NULL OR Stellplatz = '')") : QString()),
        { idOderNull(ort.standortID), idOderNull(ort.lagerID), idOderNull(ort.lagerbereichID), idOderNull(ort.lagerzoneID),
            textOderNull(ort.stellplatz), session.lngMandant, session.strAnwender, session.lngLoginNr });
}

// Counts the rows of all users of the client, since they compete for the same bin. Outgoing rows
// have negative weights and lower the sum: rows of 120 and -20 with `gewicht` 50 give 150.
Decimal StellplatzGewichtGeplant(const Session& session, db::Database& db, const Lagerort& ort, const Decimal& gewicht)
{
    const QVariant summe = db.scalar(QStringLiteral("SELECT SUM(Gewicht) FROM tmpLagerbuchung WHERE Mandant = ? AND LagerID = ? "
                                                    "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
        { session.lngMandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz });
    return gerundet(zahl(summe) + gewicht);
}

// Asks only whether a bin row exists, not whether it has room or is under stocktaking.
bool LagerzoneHatStellplaetze(db::Database& db, qint32 mandant, const Lagerort& ort)
{
    return !db::values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM Stellplaetze WHERE Mandant = ? AND LagerID = ? "
                                                        "AND LagerbereichID = ? AND LagerzoneID = ? LIMIT 1"),
        { mandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID }));
}

// LoginNr keeps the deletion to this login; rows the same user wrote under another login number
// stay.
void TmpLagerbuchungLoeschen(const Session& session, db::UnitOfWork& unit)
{
    unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ? AND LoginNr = ?"),
        { session.lngMandant, session.strAnwender, session.lngLoginNr });
}

// Takes incoming and outgoing rows alike; a number that is not there deletes nothing and raises
// nothing.
void TmpLagerbuchungEinheitLoeschen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID)
{
    unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID = ? AND Anwender = ?"),
        { session.lngMandant, tmpBuchungsID, session.strAnwender });
}

// Numbers are drawn as the rows are written, so sorting by them gives the order of writing. The
// commit returns its new units in the order of the list it is given, so this order carries through
// when the list is passed on.
QList<qint64> TmpZeilen(const Session& session, db::Database& db)
{
    QList<qint64> ids;
    for (const db::Row r : db.query(QStringLiteral("SELECT tmpBuchungsID FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ? "
                                                   "AND LoginNr = ? ORDER BY tmpBuchungsID"),
             { session.lngMandant, session.strAnwender, session.lngLoginNr }))
        ids.append(r.integer(QStringLiteral("tmpBuchungsID")));
    return ids;
}

} // namespace tarvik::warehouse::modLagerbuchung
