/*
 * Books stock inside the caller's unit of work and keeps units, article totals, batch accounts and
 * bins in step. The routines follow one pattern: read the row, change it in memory, write it back,
 * with quantities rounded to four places. EinheitenAktualisieren does this for a whole list,
 * reading everything first and writing each changed row once at the end. The journal and transport
 * routines add the numbered record of a posting, and the last part sets up the booking types the
 * journal rows refer to. Nothing is committed here; a thrown refusal leaves the rollback to the
 * unit of work.
 */
#include "warehouse/engine/modLagerbuchung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Bestandszeilen.h"

#include <QDateTime>
#include <QSet>
#include <map>
#include <set>
#include <tuple>

namespace tarvik::warehouse::modLagerbuchung {

using namespace bestand;

// Half-even rounding sends a tie to the even digit, so 0.00005 becomes 0 and 0.00015 becomes
// 0.0002. Comparisons in this code are made on values rounded this way, so that an amount and the
// stock it is checked against have the same four places.
Decimal gerundet(const Decimal& value)
{
    return value.rounded(4, Rounding::HalfEven);
}

// --- totals, batches, bins, units ------------------------------------------------------------

void ArtikelstammLagerBuchen(
    const Session& session, db::UnitOfWork& unit, const QString& artikelNr, const Decimal& menge, Art art)
{
    // The read stands outside the try block: a failure here leaves as the plain db::DbError, and
    // only a failed write is told with this routine's log-book row.
    Summen s = artikelLesen(unit, session.lngMandant, artikelNr);
    anwenden(s, menge, art);
    try {
        artikelSchreiben(unit, session.lngMandant, artikelNr, s);
    } catch (const db::DbError& e) {
        Lagerfehler::alsRoutine(e, Lagerfehler::BuchungNichtMoeglich, kFunktionArtikelstammLager, kEintragArtikelstammLager);
    }
}

void Chargenkonto(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Decimal& menge, const QString& charge,
    const QDate& verfalldatum, Art art, const QString& chargeLieferant)
{
    // Stock without a batch has no account, so the callers pass the unit's batch on without
    // testing it first.
    if (charge.isEmpty())
        return;
    Charge c = chargeLesen(unit, mandant, artikelNr, charge);
    c.verfalldatum = verfalldatum;
    c.chargeLieferant = chargeLieferant;
    Decimal m = gerundet(menge);
    if ((art == Art::Sperre || art == Art::QuarantaeneSperre) && m > Decimal()) {
        // A block or quarantine moves stock within the batch's stock, never beyond it: what the
        // account holds neither blocked nor quarantined is the most it takes. An account that
        // is missing holds no stock, so the block creates it with its key alone.
        const Summen& s = c.summen;
        // With a stock of 100, 30 blocked and 20 in quarantine, 50 is left: a block of 80 books
        // 50, one of 40 books 40. When nothing is left the amount becomes 0. A release is negative
        // and does not enter this branch.
        const Decimal frei = gerundet(s.lagerbestand - s.sperrmenge - s.quarantaenemenge);
        if (m > frei)
            m = frei > Decimal() ? frei : Decimal();
    }
    anwenden(c.summen, m, art);
    try {
        chargeSchreiben(unit, mandant, artikelNr, charge, c);
    } catch (const db::DbError& e) {
        Lagerfehler::alsRoutine(e, Lagerfehler::BuchungNichtMoeglich, kFunktionChargenkonto, kEintragChargenkonto + artikelNr);
    }
}

void StellplatzAktualisieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht)
{
    // Read, apply, write: the weight is added to what the bin holds at this moment, so the three
    // steps belong in one unit of work.
    Platz p = platzLesen(unit, mandant, ort);
    platzAnwenden(p, ort, gewicht);
    try {
        platzSchreiben(unit, mandant, ort, p);
    } catch (const db::DbError& e) {
        Lagerfehler::alsRoutine(e, Lagerfehler::BuchungNichtMoeglich, kFunktionStellplatz, kEintragStellplatz + ort.stellplatz);
    }
}

void StellplatzKorrigieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht)
{
    Platz p = platzLesen(unit, mandant, ort);
    // A correction only changes a bin that has a row; for a missing one it ends here and writes
    // nothing.
    if (!p.vorhanden)
        return;
    p.belegt = gerundet(p.belegt + gerundet(gewicht));
    // The occupied weight does not fall below zero: 12.5 kg corrected by -20 kg would give -7.5
    // and is stored as 0.
    if (p.belegt <= Decimal())
        p.belegt = Decimal();
    // There is no handler here, so a database failure reaches the caller as a db::DbError and not
    // as the Lagerfehler that StellplatzAktualisieren makes of it.
    platzSchreiben(unit, mandant, ort, p);
}

void BuchungseinheitAbbuchen(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, const Decimal& gewicht)
{
    const db::RowSet rs = einheitLesen(unit, session.lngMandant, buchungsID);
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(buchungsID));
    const db::Row r = rs.first();
    inventurPruefen(r, buchungsID);
    // A withdrawal arrives with a negative quantity and weight. The sign is turned so that it can
    // be compared with the stock: -5 takes 5, and is refused when only 3 are free and unreserved.
    const Decimal nimmt = -gerundet(menge);
    const Decimal verfuegbar = unreserviert(r);
    if (nimmt > verfuegbar)
        throw Lagerfehler(Lagerfehler::KeineFreieMenge,
            QStringLiteral("Die Buchungseinheit %1 hat nur %2 frei und unreserviert; entnommen werden sollten %3.")
                .arg(QString::number(buchungsID), verfuegbar.toString(), nimmt.toString()));
    // The weight is turned in the same way, so that quantity and weight both go in as positive
    // reductions. This routine touches the unit alone; article, batch and bin are booked by their
    // own routines.
    einheitMindern(unit, session.lngMandant, buchungsID, r, nimmt, -gerundet(gewicht), Decimal());
}

Decimal BuchungseinheitSperren(const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, Art art)
{
    // Any other kind returns zero before the unit is read, so nothing is locked or written for it.
    if (art != Art::Sperre && art != Art::QuarantaeneSperre)
        return {};
    const qint32 mandant = session.lngMandant;
    const db::RowSet rs = einheitLesen(unit, mandant, buchungsID);
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(buchungsID));
    const db::Row r = rs.first();
    inventurPruefen(r, buchungsID);
    // A column name cannot be bound as a parameter, so it is chosen from these two literals and
    // joined into the statement; the values themselves stay bound.
    const QString spalte = art == Art::Sperre ? QStringLiteral("Sperrmenge") : QStringLiteral("Quarantaenemenge");
    const Decimal bisher = zahl(r.value(spalte));
    Decimal m = gerundet(menge);
    if (m > Decimal()) {
        // a block takes at most what is free and not reserved; nothing of that left is a refusal
        const Decimal verfuegbar = unreserviert(r);
        if (verfuegbar <= Decimal())
            throw Lagerfehler(Lagerfehler::KeineFreieMenge,
                QStringLiteral("Die Buchungseinheit %1 hat nichts frei und unreserviert zu sperren.").arg(buchungsID));
        if (m > verfuegbar)
            m = verfuegbar;
    }
    // With 10 blocked, a release of -15 becomes -10 and the column ends at 0. With nothing blocked
    // it becomes 0.
    if (m < Decimal() && -m > bisher)
        m = -bisher; // a release returns at most what is blocked
    unit.exec(
        QStringLiteral("UPDATE Buchungseinheiten SET ") + spalte + QStringLiteral(" = ? WHERE Mandant = ? AND BuchungsID = ?"),
        { wert(bisher + m), mandant, buchungsID });
    const QString artikel = r.text(QStringLiteral("ArtikelNr"));
    // Article and batch are given the limited quantity m and not the one asked for, otherwise
    // their totals would move further than the unit did. The order unit, article, batch is the one
    // EinheitenAktualisieren locks in.
    ArtikelstammLagerBuchen(session, unit, artikel, m, art);
    Chargenkonto(unit, mandant, artikel, m, r.text(QStringLiteral("Charge")), {}, art);
    // The signed quantity really moved: a caller that asked for 80 and gets 50 back can tell that
    // the block was only partly carried out.
    return m;
}

// --- journal, transport log, services --------------------------------------------------------

qint64 Lagerbewegung(const Session& session, db::UnitOfWork& unit, const Bewegung& bewegung)
{
    // The booking type is locked before the number is drawn, as in Lagerbewegungen. With the order
    // reversed in one of the two, postings running side by side could wait for each other.
    buchungsartenSperren(unit, bewegung.mandant, { bewegung.buchungsartID });
    qint64 id = 0;
    try {
        id = db::NumberRanges::drawNext(unit, bewegung.mandant, QStringLiteral("LGBW"));
    } catch (const db::DbError& e) {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // a deadlock runs the caller's unit again; a lost connection is told as such
        throw Lagerfehler::Datenbank(
            Lagerfehler::JournalFehlt, kFunktionLagerbewegung, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e);
    }
    // The number drawn above becomes the key of the row and is returned, so that the caller can
    // refer to the movement.
    bewegungSchreiben(session, unit, id, bewegung);
    return id;
}

qint64 Lagerbewegungen(const Session& session, db::UnitOfWork& unit, const QList<Bewegung>& bewegungen)
{
    // Besides saving a draw, this protects the calls of first() below, which need at least one
    // movement.
    if (bewegungen.isEmpty())
        return 0;
    // The set names each booking type once and in ascending order, however many movements share
    // it.
    std::set<qint32> buchungsarten;
    for (const Bewegung& b : bewegungen)
        buchungsarten.insert(b.buchungsartID);
    // The client of the first movement stands for the whole list, for the locks here and for the
    // number range below, so a list must not mix clients.
    buchungsartenSperren(unit, bewegungen.first().mandant, buchungsarten);
    db::NumberRanges::NumberedRows zeilen { kBewegungEinfuegen, 1, true, {} };
    zeilen.rows.reserve(size_t(bewegungen.size()));
    // The 0 only holds the place of the movement number, which is not known until drawInto draws
    // it.
    for (const Bewegung& b : bewegungen)
        zeilen.rows.push_back(bewegungsWerte(session, 0, b));
    try {
        return db::NumberRanges::drawInto(
            unit, bewegungen.first().mandant, QStringLiteral("LGBW"), bewegungen.size(), { zeilen });
    } catch (const db::DbError& e) {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // a deadlock runs the caller's unit again; a lost connection is told as such
        throw Lagerfehler::Datenbank(
            Lagerfehler::JournalFehlt, kFunktionLagerbewegung, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e);
    }
}

void LagerbewegungenProtokollieren(
    const Session& session, db::UnitOfWork& unit, Art art, qint64 vonBuchungsID, qint64 bisBuchungsID, qint64 ersteBewegungsID)
{
    // Both ends belong to the range: 101 to 105 are five units. An end before the start gives zero
    // or less and writes nothing.
    const qint64 anzahl = bisBuchungsID - vonBuchungsID + 1;
    if (anzahl <= 0)
        return;
    // The journal procedure has no handler of its own: its failure ends the commit that called
    // it, with the commit's log-book row.
    const db::RowSet rs = unit.db().call(QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung"),
        { { QStringLiteral("@Anwender"), session.strAnwender }, { QStringLiteral("@BuchungsID"), vonBuchungsID },
            { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@BuchungsIDBis"), bisBuchungsID } });
    // Checked before the first journal row is written, because the numbers are handed out by
    // counting the rows. With five units and three rows the refusal names two missing.
    if (rs.size() != anzahl)
        throw Lagerfehler(Lagerfehler::JournalFehlt,
            QStringLiteral("Für %1 der %2 Buchungseinheiten fehlen die Zeilen der Lagerbewegung.")
                .arg(anzahl - rs.size())
                .arg(anzahl));
    // The booking types are known only from the procedure's rows, so they are locked after the
    // call but still before the first write.
    std::set<qint32> buchungsarten;
    for (const db::Row r : rs)
        buchungsarten.insert(qint32(r.integer(QStringLiteral("BuchungsartID"))));
    buchungsartenSperren(unit, session.lngMandant, buchungsarten);
    // No number is drawn here. The caller must have drawn one for each unit beforehand: five rows
    // from 900 on get 900 to 904, in the order the procedure returns them.
    qint64 nr = 0;
    for (const db::Row r : rs) {
        Bewegung b;
        b.mandant = qint32(r.integer(QStringLiteral("Mandant")));
        b.buchungsartID = qint32(r.integer(QStringLiteral("BuchungsartID")));
        b.buchungsID = r.integer(QStringLiteral("BuchungsID"));
        b.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        b.menge = zahl(r.value(QStringLiteral("Menge")));
        // The kind of booking is the caller's and the same for all rows; the other fields set here
        // come from the row.
        b.art = art;
        b.mengeneinheitID = qint32(r.integer(QStringLiteral("MengeneinheitID")));
        b.ort = ortAus(r);
        b.charge = r.text(QStringLiteral("Charge"));
        b.verfalldatum = r.date(QStringLiteral("Verfalldatum")).date();
        b.buchungstext = r.text(QStringLiteral("Buchungstext"));
        // The row carries a count, the movement only a yes or no: any count other than 0 sets the
        // flag.
        b.anbruch = r.integer(QStringLiteral("AnzahlAnbruch")) != 0;
        b.belegNr = r.integer(QStringLiteral("BelegNr"));
        b.belegPosition = r.integer(QStringLiteral("BelegPosition"));
        b.belegdatum = r.date(QStringLiteral("Belegdatum")).date();
        bewegungSchreiben(session, unit, ersteBewegungsID + nr, b);
        ++nr;
    }
}

void Transportprotokoll(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID)
{
    // The caller brings the transport number here, while Transportprotokolle draws its numbers
    // itself.
    transportSchreiben(unit, mandant, buchungsID, transportID);
}

qint64 Transportprotokolle(db::UnitOfWork& unit, qint32 mandant, const QList<qint64>& buchungsIDs)
{
    // An empty list draws nothing from the range and is answered with 0.
    if (buchungsIDs.isEmpty())
        return 0;
    db::NumberRanges::NumberedRows zeilen { QStringLiteral("INSERT INTO Transportprotokoll (Mandant, TransportID, BuchungsID)"),
        1, true, {} };
    zeilen.rows.reserve(size_t(buchungsIDs.size()));
    // The values follow the column list of the statement above; the 0 stands where the drawn
    // TransportID goes.
    for (const qint64 id : buchungsIDs)
        zeilen.rows.push_back({ mandant, 0, id });
    try {
        return db::NumberRanges::drawInto(unit, mandant, QStringLiteral("Trans"), buchungsIDs.size(), { zeilen });
    } catch (const db::DbError& e) {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // a deadlock runs the caller's unit again; a lost connection is told as such
        throw Lagerfehler::Datenbank(
            Lagerfehler::TransportFehlt, kFunktionTransportprotokoll, QStringLiteral("Fehler beim schreiben des Protokolls"), e);
    }
}

Decimal EinheitenAktualisieren(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const QString& artikelNr, const Decimal& menge, Art art)
{
    // first() always finds a value, because the list version appends exactly one result for each
    // booking or throws.
    return EinheitenAktualisieren(session, unit, { { buchungsID, artikelNr, menge } }, art).first();
}

db::RowSet EinheitenSperren(const Session& session, db::UnitOfWork& unit, const QList<qint64>& buchungsIDs)
{
    // The result can be passed to EinheitenAktualisieren as `gesperrt`, which then does not read
    // the units again. That holds only within the same unit of work, and the rows must cover each
    // unit to be booked, or the booking is refused as unknown.
    return einheitenLesen(unit, session.lngMandant, buchungsIDs);
}

QList<Decimal> EinheitenAktualisieren(
    const Session& session, db::UnitOfWork& unit, const QList<Einheitsbuchung>& buchungen, Art art, const db::RowSet* gesperrt)
{
    // The loop below treats everything that is not a reservation as a delivery, so any other kind
    // has to be stopped here.
    if (art != Art::Reservierung && art != Art::Lieferung)
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Eine Buchungseinheit wird nur reserviert (Art 0) oder geliefert (Art 5), nicht mit Art %1.")
                .arg(byteOf(art)));
    QList<Decimal> bewegt;
    if (buchungen.isEmpty())
        return bewegt;
    const qint32 mandant = session.lngMandant;
    QList<qint64> ids;
    QStringList artikel;
    for (const Einheitsbuchung& b : buchungen) {
        ids.append(b.buchungsID);
        artikel.append(b.artikelNr);
    }
    // The locks in the one order (modLagerbuchung.h): units, article totals, batch accounts and
    // bins, each kind in one go in the order of its keys, before anything is written.
    const db::RowSet einheiten = gesperrt ? *gesperrt : einheitenLesen(unit, mandant, ids);
    // Maps each unit's number to its row, because the rows need not come in the order of the
    // bookings and a unit may be booked more than once.
    QHash<qint64, qsizetype> zeileVon;
    for (qsizetype i = 0; i < einheiten.size(); ++i)
        zeileVon.insert(einheiten.row(i).integer(QStringLiteral("BuchungsID")), i);
    std::set<ChargenSchluessel> chargenSchluessel;
    // The sorted key decides the order in which the bins are read further down; a bin shared by
    // several units appears once.
    std::map<std::tuple<qint32, qint32, qint32, QString>, std::pair<Lagerort, Platz>> plaetze;
    for (const Einheitsbuchung& b : buchungen) {
        const auto it = zeileVon.constFind(b.buchungsID);
        // The unit must exist and must hold the article the booking names. Without the second test
        // the quantity would be booked on the totals of the wrong article.
        if (it == zeileVon.constEnd() || einheiten.row(it.value()).text(QStringLiteral("ArtikelNr")) != b.artikelNr)
            throw Lagerfehler(Lagerfehler::KeineFreieMenge,
                QStringLiteral("Die Buchungseinheit %1 des Artikels %2 gibt es nicht.")
                    .arg(QString::number(b.buchungsID), db::quotedValue(b.artikelNr)));
        const db::Row r = einheiten.row(it.value());
        const QString charge = r.text(QStringLiteral("Charge"));
        if (!charge.isEmpty())
            chargenSchluessel.insert({ b.artikelNr, charge });
        const Lagerort ort = ortAus(r);
        // Only a delivery takes weight out of a bin, so a reservation neither reads nor locks
        // bins. A unit without a bin is left out as well.
        if (art == Art::Lieferung && !ort.stellplatz.isEmpty())
            plaetze.emplace(
                std::make_tuple(ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz), std::make_pair(ort, Platz()));
    }
    const QHash<QString, Summen> gelesen = artikelLesen(unit, mandant, artikel);
    std::map<QString, Summen> summen;
    for (auto it = gelesen.cbegin(); it != gelesen.cend(); ++it)
        summen.emplace(it.key(), it.value());
    std::map<ChargenSchluessel, Charge> chargen = chargenLesen(unit, mandant, chargenSchluessel);
    // Bins are read in the order of their keys, so two deliveries that share bins ask for them in
    // the same sequence.
    for (auto& [schluessel, platz] : plaetze)
        platz.second = platzLesen(unit, mandant, platz.first);

    // The bookings in memory on what was read locked (a unit, article, batch or bin booked twice
    // takes its second booking on the first's result); each row written once at the end.
    std::map<qint64, Einheitsstand> stand;
    // The running state of each unit. If 10 are free and two bookings of the same unit reserve 6
    // each, the second finds only 4 and is refused.
    for (qsizetype i = 0; i < einheiten.size(); ++i)
        stand.emplace(einheiten.row(i).integer(QStringLiteral("BuchungsID")), einheitsstand(einheiten.row(i)));
    // These collect only what really changed; a row that was read but not moved is not written.
    std::map<qint64, Einheitsstand> einheitenBewegt;
    std::map<QString, Summen> artikelBewegt;
    std::map<ChargenSchluessel, Charge> chargenBewegt;
    std::set<std::tuple<qint32, qint32, qint32, QString>> plaetzeBewegt;
    for (const Einheitsbuchung& b : buchungen) {
        const qint64 buchungsID = b.buchungsID;
        const QString& artikelNr = b.artikelNr;
        Einheitsstand& e = stand.at(buchungsID);
        Summen& s = summen.at(artikelNr);
        const Decimal m = gerundet(b.menge);

        if (art == Art::Reservierung) {
            Decimal menge = m;
            if (m > Decimal()) {
                // frei() still contains the reserved quantity, so it is taken off here: 10 free
                // with 4 reserved leave 6 to reserve.
                const Decimal verfuegbar = e.frei() - e.reserviert;
                if (m > verfuegbar)
                    throw Lagerfehler(Lagerfehler::ReservierungZuGross,
                        QStringLiteral("Die Buchungseinheit %1 hat nur %2 verfügbar; reserviert werden sollten %3.")
                            .arg(QString::number(buchungsID), verfuegbar.toString(), m.toString()));
            } else if (-m > e.reserviert) {
                // With 3 reserved, a release of -5 becomes -3.
                menge = -e.reserviert; // a release gives back at most what is reserved
            }
            // Appended before the test for zero, so that the results keep the positions of the
            // bookings even when nothing moves.
            bewegt.append(menge);
            if (menge.isZero())
                continue;
            e.reserviert = gerundet(e.reserviert + menge);
            // A copy taken after the change; a later booking of the same unit replaces it, so the
            // last state is the one written.
            einheitenBewegt[buchungsID] = e;
            anwenden(s, menge, Art::Reservierung);
            artikelBewegt[artikelNr] = s;
            if (!e.charge.isEmpty()) {
                Charge& c = chargen.at({ artikelNr, e.charge });
                anwenden(c.summen, menge, Art::Reservierung);
                chargenBewegt[{ artikelNr, e.charge }] = c;
            }
            continue;
        }

        // Delivery: quantity, reservation and the unit's share of the weight leave unit, article,
        // batch and bin.
        if (e.inventur)
            throw Lagerfehler(
                Lagerfehler::Inventur, QStringLiteral("Die Buchungseinheit %1 befindet sich in der Inventur.").arg(buchungsID));
        // Zero or a negative quantity delivers nothing and reports 0. It is no way to take a
        // delivery back.
        if (m <= Decimal()) {
            bewegt.append(Decimal());
            continue;
        }
        // Unlike a reservation, a delivery may use the reserved quantity too, so it is compared
        // with frei() without taking the reservation off.
        if (m > e.frei())
            throw Lagerfehler(Lagerfehler::KeineFreieMenge,
                QStringLiteral("Die Buchungseinheit %1 hat nur %2 frei; geliefert werden sollten %3.")
                    .arg(QString::number(buchungsID), e.frei().toString(), m.toString()));
        // Part of a unit takes its share of the weight: 4 of 10 pieces weighing 25 kg take 10 kg.
        // The full quantity takes the whole weight, so that no rounding rest stays on an empty
        // unit: after 1 of 3 pieces at 10 kg took 3.3333, the last two take all of the remaining
        // 6.6667.
        const Decimal anteil = m == e.menge ? e.gewicht : (e.gewicht * m).divided(e.menge, 4, Rounding::HalfEven);
        // The delivery uses up the reservation as far as it reaches: delivering 6 with 4 reserved
        // clears 4, delivering 3 clears 3.
        const Decimal reservierung = m < e.reserviert ? m : e.reserviert;
        // Must come after the two lines above, which work with the quantity, weight and
        // reservation from before the delivery.
        mindern(e, m, anteil, reservierung);
        einheitenBewegt[buchungsID] = e;
        // Quantity and reservation leave as two bookings of different kinds. With the first alone,
        // the totals would go on holding a reservation for goods that have left.
        anwenden(s, -m, Art::Frei);
        if (!reservierung.isZero())
            anwenden(s, -reservierung, Art::Reservierung);
        artikelBewegt[artikelNr] = s;
        if (!e.charge.isEmpty()) {
            Charge& c = chargen.at({ artikelNr, e.charge });
            anwenden(c.summen, -m, Art::Frei);
            if (!reservierung.isZero())
                anwenden(c.summen, -reservierung, Art::Reservierung);
            chargenBewegt[{ artikelNr, e.charge }] = c;
        }
        if (!e.ort.stellplatz.isEmpty()) {
            const auto schluessel = std::make_tuple(e.ort.lagerID, e.ort.lagerbereichID, e.ort.lagerzoneID, e.ort.stellplatz);
            // The bin loses the same share of weight as the unit, so both stay in step. The change
            // is kept in memory, and a bin emptied by several units is written once.
            platzAnwenden(plaetze.at(schluessel).second, e.ort, -anteil);
            plaetzeBewegt.insert(schluessel);
        }
        bewegt.append(m);
    }
    // The first write of this routine. Any refusal above is thrown before it, so one bad booking
    // stops the list with no row changed by it.
    einheitenSchreiben(unit, mandant, einheitenBewegt);
    artikelSchreiben(unit, mandant, artikelBewegt);
    chargenSchreiben(unit, mandant, chargenBewegt);
    for (const auto& k : plaetzeBewegt) {
        const auto& [ort, platz] = plaetze.at(k);
        platzSchreiben(unit, mandant, ort, platz);
    }
    return bewegt;
}

Decimal BestandVerfuegbar(db::Database& db, qint32 mandant, const QString& artikelNr, qint32 standortID, qint32 lagerID)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_LG_BestandChargenLager"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@ArtikelNr"), artikelNr },
            { QStringLiteral("@StandortID"), standortID }, { QStringLiteral("@LagerID"), lagerID } });
    Decimal summe;
    // For a row of 100 with 10 blocked, 5 in Vormerkungen, none in quarantine and 20 reserved, 65
    // is added. No rows give 0, and a row whose deductions exceed its quantity lowers the sum,
    // since nothing is cut off at zero.
    for (const db::Row r : rs)
        summe += zahl(r.value(QStringLiteral("Menge"))) - zahl(r.value(QStringLiteral("Sperrmenge")))
            - zahl(r.value(QStringLiteral("Vormerkungen"))) - zahl(r.value(QStringLiteral("Quarantaenemenge")))
            - zahl(r.value(QStringLiteral("Reserviermenge")));
    return summe;
}

// Passes the order's number, value and weight to the procedure; @Rechnungswert goes in as 0
// because this routine is given no invoice amount.
void ArtikelLetzteBestellung(db::UnitOfWork& unit, qint32 mandant, qint64 bestellNr, const QString& artikelNr,
    const Decimal& bestellwert, const Decimal& gewicht)
{
    // inside the caller's unit of work (the procedure's own unit joins it)
    unit.db().call(QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@ArtikelNr"), artikelNr },
            { QStringLiteral("@BestellNr"), bestellNr }, { QStringLiteral("@Bestellwert"), betrag(bestellwert) },
            { QStringLiteral("@Rechnungswert"), 0 }, { QStringLiteral("@Gewicht"), wert(gewicht) } });
}

// --- base data -------------------------------------------------------------------------------

namespace {

// The flags are filled by position in kTypen and bound in this order by typAnlegen, so a new or
// moved flag has to be changed in the struct, in each row of the table and in the statement.
struct Typ {
    qint32 id;
    const char* name;
    const char* beschreibung;
    bool zugang, abgang, umbuchung, anzeigen, sperre, protokoll, transport, ek, vk, ds, system;
};
// The names are more than labels: InventurBuchungsart searches the database by them, so renaming a
// stocktaking type here would make it create a second one for clients that have the old name. Both
// stocktaking numbers must keep a row.
const Typ kTypen[] = {
    { 1, "Umbuchung Zugang", "Eingehende Einheit einer Umbuchung", true, false, false, false, false, true, false, false, false,
        false, true },
    { 2, "Umbuchung Abgang", "Ausgehende Einheit einer Umbuchung", false, true, false, false, false, true, false, false, false,
        false, true },
    { 3, "Lieferung Verkauf", "Auslieferung eines Lieferscheins", false, true, false, false, false, true, true, false, true,
        false, true },
    { 4, "Wareneingang", "Zugang in den freien Bestand", true, false, false, true, false, true, false, true, false, false,
        false },
    { 5, "Wareneingang gesperrt", "Zugang in den gesperrten Bestand", true, false, false, true, true, true, false, true, false,
        false, false },
    { 6, "Umbuchung", "Umlagerung zwischen Lagerorten", true, true, true, true, false, true, true, false, false, false, false },
    { 7, "Entnahme", "Abgang aus dem Bestand", false, true, false, true, false, true, false, false, false, true, false },
    { 8, "Wareneingang aus Bestellung", "Zugang zu einer Bestellposition", true, false, false, true, false, true, false, true,
        false, false, true },
    { 9, "Inventur Zugang", "Mehrmenge einer Inventur", true, false, false, false, false, true, false, false, false, false,
        true },
    { 10, "Inventur Abgang", "Fehlmenge einer Inventur", false, true, false, false, false, true, false, false, false, false,
        true },
};

// The number is passed beside the template because InventurBuchungsart may have to create a type
// under another number than t.id.
void typAnlegen(db::UnitOfWork& unit, qint32 mandant, qint32 id, const Typ& t, const QString& anwender)
{
    unit.exec(
        QStringLiteral("INSERT INTO Buchungsarten (Mandant, BuchungsartID, DatumAnlage, Anwender, Buchungsart, Beschreibung, "
                       "ZugangJN, AbgangJN, UmbuchungJN, AnzeigenJN, WareneingangssperreJN, ProtokollierungJN, "
                       "TransportBestJN, EKPreisJN, VKPreisJN, DSPreisJN, SystemJN) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { mandant, id, QDateTime::currentDateTime(), anwender, QString::fromUtf8(t.name), QString::fromUtf8(t.beschreibung),
            t.zugang, t.abgang, t.umbuchung, t.anzeigen, t.sperre, t.protokoll, t.transport, t.ek, t.vk, t.ds, t.system });
}

} // namespace

void BasisdatenAnlegen(db::UnitOfWork& unit, qint32 mandant, const QString& anwender)
{
    for (const Typ& t : kTypen) {
        // A number already in use keeps its row as it is, so a second run adds only the missing
        // types and leaves changed names or flags alone.
        if (!db::values::isNull(unit.scalar(
                QStringLiteral("SELECT 1 FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = ?"), { mandant, t.id })))
            continue;
        typAnlegen(unit, mandant, t.id, t, anwender);
    }
    // 10 is the highest number in kTypen; a type added beyond it needs this value raised too.
    db::NumberRanges::write(unit, mandant, QStringLiteral("Buch"), 10);
}

qint32 InventurBuchungsart(db::UnitOfWork& unit, qint32 mandant, bool zugang, const QString& anwender)
{
    const qint32 nummer = zugang ? Buchungsart::InventurZugang : Buchungsart::InventurAbgang;
    const Typ* typ = nullptr;
    for (const Typ& t : kTypen)
        if (t.id == nummer)
            typ = &t;
    const QString name = QString::fromUtf8(typ->name);
    // Searched by name and system flag and not by number, since the client may hold the type under
    // another one. MIN picks the lowest of several matches and gives NULL when there is none.
    const QVariant gefunden = unit.scalar(QStringLiteral("SELECT MIN(BuchungsartID) FROM Buchungsarten WHERE Mandant = ? AND "
                                                         "SystemJN = 1 AND Buchungsart = ?"),
        { mandant, name });
    if (!db::values::isNull(gefunden))
        return qint32(gefunden.toLongLong());
    qint32 id = nummer;
    // The usual number is taken only when it is free. If 9 belongs to another type, numbers are
    // drawn until one is unused: with 11 taken and 12 free, the type becomes 12.
    if (!db::values::isNull(unit.scalar(
            QStringLiteral("SELECT 1 FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = ?"), { mandant, nummer }))) {
        do
            id = qint32(db::NumberRanges::drawNext(unit, mandant, QStringLiteral("Buch")));
        while (!db::values::isNull(
            unit.scalar(QStringLiteral("SELECT 1 FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = ?"), { mandant, id })));
    }
    // Created with the table's name and its system flag set, which is what the search above looks
    // for, so the next call finds this row instead of adding another.
    typAnlegen(unit, mandant, id, *typ, anwender);
    return id;
}

} // namespace tarvik::warehouse::modLagerbuchung
