/*
 * Reserves stock units by hand for one order position, deletes such reservations, and builds the
 * stock tree from which a unit is picked. Reservieren and Loeschen each check the order's head and
 * mark first, then change the rows in AuftragsReservierungen and book the same quantity on the
 * stock unit through the stock engine, so rows and units must change in one unit of work. The
 * overloads taking a Database open that unit of work themselves. Bestandsbaum descends from
 * warehouse to area, zone or bin and unit with small query functions, and the registered
 * procedures run these same functions.
 */
#include "sales/reservierung/modReservierung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "sales/modVerkauf.h"
#include "services/document/Verarbeitungsstatus.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::sales::modReservierung {

namespace lb = warehouse::modLagerbuchung;

namespace {

// What a unit holds free for a reservation.
const QString kFrei = QStringLiteral("(b.Menge - COALESCE(b.Reserviermenge, 0) - COALESCE(b.Sperrmenge, 0) - "
                                     "COALESCE(b.Quarantaenemenge, 0) - COALESCE(b.Vormerkungen, 0))");

// The units of an article at a site and warehouse with stock; further conditions follow.
QString einheitenSql(const QString& bedingung, bool stellplatz)
{
    // The column called Menge is the free quantity, while the condition b.Menge > 0 tests the
    // stored one. A unit of 10 with 10 reserved is therefore still listed, with 0 free. Units with
    // the earliest expiry date come first, those without a date last, and BuchungsID settles ties
    // so that the order is stable. The extra condition lands behind the four fixed ones, so its
    // values must follow theirs.
    return QStringLiteral("SELECT b.BuchungsID, ") + kFrei
        + QStringLiteral(" AS Menge, m.Mengeneinheit, b.Charge, b.Sperrmenge, b.Quarantaenemenge, b.Vormerkungen, "
                         "b.Reserviermenge, b.Verfalldatum")
        + (stellplatz ? QStringLiteral(", b.Stellplatz") : QString())
        + QStringLiteral(" FROM Buchungseinheiten b LEFT JOIN Mengeneinheiten m ON m.Mandant = b.Mandant AND "
                         "m.MengeneinheitID = b.MengeneinheitID WHERE b.Mandant = ? AND b.ArtikelNr = ? AND b.StandortID = ? "
                         "AND b.LagerID = ? AND b.Menge > 0")
        + bedingung
        + QStringLiteral(" ORDER BY CASE WHEN b.Verfalldatum IS NULL THEN 1 ELSE 0 END, b.Verfalldatum, b.BuchungsID");
}

// Where a unit list stands: the warehouse, and below it an area, a zone and a bin.
struct Ort {
    // The order of the fields matters: Bestandsbaum and ortAus fill this struct by position, not
    // by name.
    qint32 mandant = 0;
    QString artikelNr;
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 bereich = 0; // 0: the whole warehouse
    qint32 zone = 0; // 0: the whole area
    QString stellplatz; // with a zone: "" for its units without a bin
};

// Gives the raw sums of each quantity, so Menge here still includes what is reserved or blocked;
// the caller subtracts. Areas and zones, by contrast, return Menge as the free quantity. The inner
// join on Lager drops units whose warehouse has no row there, so an empty result does not prove
// that there is no stock.
db::RowSet lagerbestand(db::Database& db, const Ort& o)
{
    return db.query(
        QStringLiteral("SELECT b.StandortID, b.LagerID, l.Lager, SUM(b.Menge) AS Menge, SUM(COALESCE(b.Reserviermenge, 0)) AS "
                       "Reserviermenge, SUM(COALESCE(b.Vormerkungen, 0)) AS Vormerkungen, SUM(COALESCE(b.Quarantaenemenge, 0)) "
                       "AS Quarantaenemenge, SUM(COALESCE(b.Sperrmenge, 0)) AS Sperrmenge FROM Buchungseinheiten b JOIN Lager l "
                       "ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID WHERE b.Mandant = ? AND b.ArtikelNr = ? AND "
                       "b.StandortID = ? AND b.LagerID = ? AND b.Menge > 0 GROUP BY b.StandortID, b.LagerID, l.Lager"),
        { o.mandant, o.artikelNr, o.standortID, o.lagerID });
}

// Only units whose area exists in Lagerbereiche are counted, because of the inner join. An empty
// result makes Bestandsbaum list the units directly under the warehouse.
db::RowSet bereiche(db::Database& db, const Ort& o)
{
    return db.query(QStringLiteral("SELECT b.LagerbereichID, a.Lagerbereich, SUM(") + kFrei
            + QStringLiteral(") AS Menge FROM Buchungseinheiten b JOIN Lagerbereiche a ON a.Mandant = b.Mandant AND a.LagerID = "
                             "b.LagerID AND a.LagerbereichID = b.LagerbereichID WHERE b.Mandant = ? AND b.ArtikelNr = ? AND "
                             "b.StandortID = ? AND b.LagerID = ? AND b.Menge > 0 GROUP BY b.LagerbereichID, a.Lagerbereich "
                             "ORDER BY b.LagerbereichID"),
        { o.mandant, o.artikelNr, o.standortID, o.lagerID });
}

// Groups by zone and bin together: a zone with bins A1 and A2 gives two rows with the same
// LagerzoneID, and Bestandsbaum makes a node of each. Rows without a bin sort ahead of the named
// bins of their zone.
db::RowSet zonen(db::Database& db, const Ort& o)
{
    return db.query(QStringLiteral("SELECT b.LagerzoneID, z.Lagerzone, b.Stellplatz, SUM(") + kFrei
            + QStringLiteral(") AS Menge FROM Buchungseinheiten b JOIN Lagerzonen z ON z.Mandant = b.Mandant AND z.LagerID = "
                             "b.LagerID AND z.LagerbereichID = b.LagerbereichID AND z.LagerzoneID = b.LagerzoneID WHERE "
                             "b.Mandant = ? AND b.ArtikelNr = ? AND b.StandortID = ? AND b.LagerID = ? AND b.LagerbereichID = ? "
                             "AND b.Menge > 0 GROUP BY b.LagerzoneID, z.Lagerzone, b.Stellplatz ORDER BY b.LagerzoneID, "
                             "COALESCE(b.Stellplatz, '')"),
        { o.mandant, o.artikelNr, o.standortID, o.lagerID, o.bereich });
}

// How narrowly a unit list is cut: W the whole warehouse, A one area, Z one zone but only its
// units without a bin, S one bin. It also decides the text and picture of the unit nodes.
enum class Liste { W, A, Z, S };

// Runs the unit query for one level. The values are appended in the order of the question marks:
// client, article, site and warehouse first, then area, zone and bin as far as the level needs
// them.
db::RowSet einheiten(db::Database& db, const Ort& o, Liste liste)
{
    QVariantList p { o.mandant, o.artikelNr, o.standortID, o.lagerID };
    switch (liste) {
    case Liste::W:
        return db.query(einheitenSql({}, false), p);
    case Liste::A:
        p << o.bereich;
        return db.query(einheitenSql(QStringLiteral(" AND b.LagerbereichID = ?"), false), p);
    case Liste::Z:
        p << o.bereich << o.zone;
        // A missing bin may be stored as NULL or as an empty string; both count as no bin.
        return db.query(einheitenSql(QStringLiteral(" AND b.LagerbereichID = ? AND b.LagerzoneID = ? AND (b.Stellplatz IS NULL "
                                                    "OR b.Stellplatz = '')"),
                            false),
            p);
    case Liste::S:
        p << o.bereich << o.zone << o.stellplatz;
        return db.query(
            einheitenSql(QStringLiteral(" AND b.LagerbereichID = ? AND b.LagerzoneID = ? AND b.Stellplatz = ?"), true), p);
    }
    // Not reached for the four values of Liste, each of which returns above; it gives the function
    // a result on every path.
    return {};
}

QString zahl(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString menge(const db::Row& r, const char* spalte)
{
    return zahl(r.decimal(QString::fromLatin1(spalte)));
}

// The unit nodes of one list under `unter`.
void einheitenAnhaengen(db::Database& db, const Ort& o, Liste liste, const Bezeichnung& bez, QList<Knoten>& unter)
{
    for (const db::Row r : einheiten(db, o, liste)) {
        Knoten e;
        e.einheit = true;
        e.buchungsID = r.integer(QStringLiteral("BuchungsID"));
        // The free quantity under the alias Menge, not the stored one. It is kept unrounded on the
        // node, while the text shows it with two decimals.
        e.frei = r.decimal(QStringLiteral("Menge"));
        const QString charge = r.text(QStringLiteral("Charge"));
        // The substitute text goes into the node's caption only; charge itself stays empty, so the
        // test further down can still leave out the batch row.
        const QString charge_ = charge.isEmpty() ? QStringLiteral("No Charge") : charge;
        const QString mengeText
            = QStringLiteral(" ( ") + zahl(e.frei) + u' ' + r.text(QStringLiteral("Mengeneinheit")) + QStringLiteral(" )");
        if (liste == Liste::S) {
            e.text = r.text(QStringLiteral("Stellplatz")) + mengeText;
            e.bild = QStringLiteral("Stellplatz");
        } else if (liste == Liste::Z) {
            e.text = bez(7) + QStringLiteral(": ") + charge_ + mengeText;
            e.bild = QStringLiteral("Lagerzone");
        } else {
            e.text = charge_ + mengeText;
            e.bild = QStringLiteral("Lagerzone");
        }
        // Adds one line below the unit. With waehlt set, the line carries the unit's BuchungsID
        // and free quantity, so it stands for the unit just as the unit node does. The lines for
        // expiry date and batch are plain information and carry neither.
        const auto detail = [&](int id, const QString& wert, const QString& bild, bool waehlt) {
            Knoten d;
            d.text = bez(id) + QStringLiteral(": ") + wert;
            d.bild = bild;
            d.einheit = waehlt;
            if (waehlt) {
                d.buchungsID = e.buchungsID;
                d.frei = e.frei;
            }
            e.kinder.append(d);
        };
        // The first argument is the id of the label, the same ids that
        // BestandsUebersetzungAbfragen looks up. They are not in numeric order here: 5
        // (Vormerkungen) is shown before 4 (Reserviermenge).
        detail(0, QString::number(e.buchungsID), QStringLiteral("BuchungsID"), true);
        detail(1, zahl(e.frei), QStringLiteral("amount"), true);
        detail(2, menge(r, "Sperrmenge"), QStringLiteral("amount"), true);
        detail(3, menge(r, "Quarantaenemenge"), QStringLiteral("amount"), true);
        detail(5, menge(r, "Vormerkungen"), QStringLiteral("amount"), true);
        detail(4, menge(r, "Reserviermenge"), QStringLiteral("amount"), true);
        const QDateTime verfall = r.date(QStringLiteral("Verfalldatum"));
        if (verfall.isValid())
            detail(6, verfall.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("amount"), false);
        // In a zone's list the node text already names the batch with label 7, so the extra line
        // is left out there.
        if (!charge.isEmpty() && liste != Liste::Z)
            detail(7, charge, QStringLiteral("Charge"), false);
        unter.append(e);
    }
}

// The order's mark, read with its head held (ReservierungAenderbar holds it): made under an
// order window's mark, the head must still carry it; made without one, no workstation may hold
// the order. Else OhneMarke with the holder.
void MarkePruefen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 jahr, const QString& kennung)
{
    // Returns quietly in two cases: kennung is empty and the order carries no mark or one with an
    // empty kennung, or kennung is given and equals that of the stored mark. A mark that has
    // vanished thus fails a caller who names one, and the exception's text is then empty.
    services::frame::DocumentKey key;
    key.mandant = mandant;
    key.nummer = auftragsNr;
    key.jahr = jahr;
    const std::optional<services::document::Marke> marke = services::document::Bearbeitungsmarke(unit, Auftragsbeleg(), key);
    if (kennung.isEmpty() ? !marke || marke->kennung.isEmpty() : marke && marke->kennung == kennung)
        return;
    throw OhneMarke(marke ? marke->text() : QString());
}

} // namespace

// Reads the reservations of a position and adds up the quantities in the same pass, separately for
// the article and the natural-rebate article. Rows of 4 and 3 for the article and 2 for the rebate
// give reserviert 7 and nrReserviert 2.
Stand ReservierungenLesen(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position)
{
    Stand s;
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_VK_ReservierungAnzeigen"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@AuftragsNr"), auftragsNr },
            { QStringLiteral("@Auftragsjahr"), jahr }, { QStringLiteral("@AuftragsPosition"), position } });
    for (const db::Row r : rs) {
        Reservierung z;
        z.reservierposition = qint32(r.integer(QStringLiteral("Reservierposition")));
        z.loeschen = r.boolean(QStringLiteral("LoeschenJN"));
        z.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        z.artikelBez = r.text(QStringLiteral("ArtikelBez"));
        z.buchungsID = r.integer(QStringLiteral("BuchungsID"));
        z.charge = r.text(QStringLiteral("Charge"));
        z.menge = r.decimal(QStringLiteral("Menge"));
        z.naturalrabatt = r.boolean(QStringLiteral("NRArtikelJN"));
        z.datumAnlage = r.date(QStringLiteral("DatumAnlage"));
        z.anwender = r.text(QStringLiteral("Anwender"));
        z.art = r.text(QStringLiteral("ReservierArt"));
        (z.naturalrabatt ? s.nrReserviert : s.reserviert) += z.menge;
        // Overwritten by each row, so the last row read decides: this is the highest number plus
        // one only as long as the procedure returns the rows in ascending order. Without rows the
        // initial value of Stand remains.
        s.naechste = z.reservierposition + 1;
        s.zeilen.append(z);
    }
    return s;
}

// Works inside the caller's unit of work and does not commit. Ordinary refusals come back in
// meldung, and all of them return before the INSERT; a mark that does not fit is thrown as
// OhneMarke instead. The tests run in a fixed order, so when several apply the caller hears only
// the first.
Ergebnis Reservieren(const Session& session, db::UnitOfWork& unit, const Position& pos, bool naturalrabatt, qint64 buchungsID,
    const Decimal& menge)
{
    Ergebnis r;
    // The order's rows first, held (the one lock order: document rows before stock rows): the
    // head, which must not have a packing slip yet, and the position, whose stored article and
    // quantity are what is reserved for, whatever the caller was shown.
    const bool aenderbar = modVerkauf::ReservierungAenderbar(unit, pos.mandant, pos.auftragsNr, pos.jahr);
    // Must follow ReservierungAenderbar, which holds the head that the mark is read from. It comes
    // before the result of that call is looked at, so a wrong mark is reported ahead of a packing
    // slip.
    MarkePruefen(unit, pos.mandant, pos.auftragsNr, pos.jahr, pos.kennung);
    if (!aenderbar) {
        r.meldung = Meldung::NichtMehr;
        return r;
    }
    const db::RowSet gespeichert
        = unit.query(QStringLiteral("SELECT ArtikelNr, Menge, NaturalArtikelNr, Naturalmenge FROM Auftragsposition WHERE Mandant "
                                    "= ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?")
                + unit.db().dialect().forUpdate(),
            { pos.mandant, pos.auftragsNr, pos.jahr, pos.position });
    // The position is gone since the caller last saw it; the answer is the same as for an order
    // that can no longer be changed.
    if (gespeichert.isEmpty()) {
        r.meldung = Meldung::NichtMehr;
        return r;
    }
    const db::Row p = gespeichert.first();
    const QString artikel = p.text(naturalrabatt ? QStringLiteral("NaturalArtikelNr") : QStringLiteral("ArtikelNr"));
    // A quantity of NULL counts as zero ordered, so any positive quantity is later refused as more
    // than is open.
    const Decimal bestellt = p.isNull(naturalrabatt ? QStringLiteral("Naturalmenge") : QStringLiteral("Menge"))
        ? Decimal()
        : p.decimal(naturalrabatt ? QStringLiteral("Naturalmenge") : QStringLiteral("Menge"));
    // The unit is read with a lock clause, so that the free quantity tested below is still the one
    // that the booking further down meets.
    const db::RowSet einheit = unit.query(QStringLiteral("SELECT b.ArtikelNr, b.StandortID, ") + kFrei
            + QStringLiteral(" AS Frei FROM Buchungseinheiten b WHERE b.Mandant = ? AND b.BuchungsID = ?")
            + unit.db().dialect().forNoKeyUpdate(),
        { pos.mandant, buchungsID });
    // Four cases share this answer: the unit does not exist, the position has no article of the
    // requested kind, the unit holds another article, or it stands at another site. The article
    // compared is the stored one, not the one in pos.
    if (einheit.isEmpty() || artikel.isEmpty() || einheit.first().text(QStringLiteral("ArtikelNr")) != artikel
        || einheit.first().integer(QStringLiteral("StandortID")) != pos.standortID) {
        r.meldung = Meldung::KeineMenge;
        return r;
    }
    const Decimal frei = einheit.first().decimal(QStringLiteral("Frei"));
    // Tested before the open quantity is worked out, so offen is not yet filled in when this
    // refusal returns.
    if (frei <= Decimal()) {
        r.meldung = Meldung::KeineMenge;
        return r;
    }
    // Only rows of the same kind are summed: the article and the natural-rebate article are each
    // measured against their own ordered quantity.
    const db::RowSet zeilen = unit.query(
        QStringLiteral("SELECT COALESCE(SUM(Menge), 0) AS Summe, COALESCE(MAX(Reservierposition), 0) AS Letzte FROM "
                       "AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition "
                       "= ? AND NRArtikelJN = ?"),
        { pos.mandant, pos.auftragsNr, pos.jahr, pos.position, naturalrabatt ? 1 : 0 });
    const Decimal gebucht = zeilen.isEmpty() ? Decimal() : zeilen.first().decimal(QStringLiteral("Summe"));
    // What may still be reserved. With 10 ordered and 4 reserved, 6 are open: a request for 7 is
    // refused and offen tells the caller 6, while a request for 6 passes this test and leaves 0
    // open at the end.
    r.offen = bestellt - gebucht;
    if (menge > r.offen) {
        r.meldung = Meldung::UeberOffen;
        return r;
    }
    if (frei < menge) {
        r.meldung = Meldung::EinheitZuKlein;
        return r;
    }
    // Reached by a zero or negative quantity that passed the two comparisons above, for example 0
    // with 6 open and 8 free. If more is reserved than ordered, offen is negative and a request
    // for 0 is already refused as over the open quantity.
    if (menge <= Decimal()) {
        r.meldung = Meldung::Pflichtfeld;
        return r;
    }
    // The next number over both kinds of rows of the position.
    r.reservierposition = qint32(db::values::integer(unit.scalar(
                              QStringLiteral("SELECT COALESCE(MAX(Reservierposition), 0) FROM AuftragsReservierungen WHERE "
                                             "Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
                              { pos.mandant, pos.auftragsNr, pos.jahr, pos.position })))
        + 1;
    // The article number comes from the stored position, its description from the caller's pos. An
    // invalid delivery date is written as NULL. The values must stay in the order of the column
    // list; ReservierArt is the one fixed in the text.
    unit.exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, StandortID, AuftragsNr, AuftragsJahr, "
                             "Auftragsposition, Reservierposition, Liefertermin, ArtikelNr, ArtikelBez, Menge, BuchungsID, "
                             "ReservierArt, NRArtikelJN, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "'Manuell', ?, ?, ?)"),
        { pos.mandant, pos.standortID, pos.auftragsNr, pos.jahr, pos.position, r.reservierposition,
            pos.liefertermin.isValid() ? QVariant(pos.liefertermin) : QVariant(), artikel,
            naturalrabatt ? pos.nrArtikelBez : pos.artikelBez, menge, buchungsID, naturalrabatt ? 1 : 0,
            QDateTime::currentDateTime(), session.strAnwender });
    // The counterpart of the row just written: the unit takes up the same quantity as reserved.
    // Leaving out either half would make the unit's Reserviermenge disagree with the reservation
    // rows.
    lb::EinheitenAktualisieren(session, unit, buchungsID, artikel, menge, lb::Art::Reservierung);
    r.offen -= menge;
    r.artikelNr = artikel;
    // Reads the unit's batch, measure and warehouse for the caller's result. The left joins keep
    // the batch available even when the measure or the warehouse has no row of its own.
    const db::RowSet wo = unit.query(
        QStringLiteral("SELECT b.Charge, m.Mengeneinheit, l.Lager FROM Buchungseinheiten b LEFT JOIN Mengeneinheiten m ON "
                       "m.Mandant = b.Mandant AND m.MengeneinheitID = b.MengeneinheitID LEFT JOIN Lager l ON l.Mandant = "
                       "b.Mandant AND l.LagerID = b.LagerID WHERE b.Mandant = ? AND b.BuchungsID = ?"),
        { pos.mandant, buchungsID });
    if (!wo.isEmpty()) {
        r.charge = wo.first().text(QStringLiteral("Charge"));
        r.mengeneinheit = wo.first().text(QStringLiteral("Mengeneinheit"));
        r.lager = wo.first().text(QStringLiteral("Lager"));
    }
    return r;
}

// Deletes the given reservations and returns the numbers for which no row was found; those do not
// stop the others. A packing slip is thrown as Lagerfehler here, where Reservieren returns it as a
// result. The remaining rows are numbered anew at the end, so numbers the caller read earlier no
// longer fit afterwards.
QList<qint32> Loeschen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 jahr,
    qint32 position, const QList<qint32>& reservierpositionen, const QString& kennung)
{
    const bool aenderbar = modVerkauf::ReservierungAenderbar(unit, mandant, auftragsNr, jahr);
    MarkePruefen(unit, mandant, auftragsNr, jahr, kennung);
    // Once the order has a packing slip, its reservations are the packed stock: they stay.
    if (!aenderbar)
        throw warehouse::Lagerfehler(Meldung::NichtMehr,
            QStringLiteral("Der Auftrag %1/%2 hat einen Packschein; seine Reservierungen bleiben.").arg(auftragsNr).arg(jahr));
    QList<qint32> fehlten;
    const QString wo = QStringLiteral(
        " WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? AND Reservierposition = ?");
    // The order's rows first, then what they give back to the units in one call of the stock
    // engine, which locks the units, articles and batches in the one order of every stock routine.
    QList<lb::Einheitsbuchung> freigaben;
    // Only the keys of rows really found are kept, so the DELETE below touches exactly the rows
    // whose quantity has been given back.
    QList<QVariantList> schluessel;
    for (const qint32 nr : reservierpositionen) {
        const QVariantList key { mandant, auftragsNr, jahr, position, nr };
        const db::RowSet rs = unit.query(QStringLiteral("SELECT BuchungsID, ArtikelNr, Menge FROM AuftragsReservierungen") + wo
                + unit.db().dialect().forUpdate(),
            key);
        if (rs.isEmpty()) {
            fehlten.append(nr);
            continue;
        }
        const db::Row r = rs.first();
        // The quantity is negated because the engine adds it to the reserved amount: a reservation
        // of 5 is booked as -5 and so undoes what Reservieren booked.
        freigaben.append({ r.integer(QStringLiteral("BuchungsID")), r.text(QStringLiteral("ArtikelNr")),
            -r.decimal(QStringLiteral("Menge")) });
        schluessel.append(key);
    }
    lb::EinheitenAktualisieren(session, unit, freigaben, lb::Art::Reservierung);
    for (const QVariantList& key : std::as_const(schluessel))
        unit.exec(QStringLiteral("DELETE FROM AuftragsReservierungen") + wo, key);
    // Must come after the DELETE statements, whose keys still hold the old numbers.
    Nummerieren(unit, mandant, auftragsNr, jahr, position);
    return fehlten;
}

// Closes the gaps in a position's numbers while keeping their order. After 2 is deleted from 1, 2,
// 3, 4, the rows 1, 3, 4 first become 0, -1, -2 and then 1, 2, 3. It relies on the existing
// numbers being positive, since zero and the negative numbers serve as the interim range.
void Nummerieren(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position)
{
    const QVariantList pos { mandant, auftragsNr, jahr, position };
    const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?");
    QList<qint32> nummern;
    for (const db::Row r : unit.query(QStringLiteral("SELECT Reservierposition FROM AuftragsReservierungen") + wo
                 + QStringLiteral(" ORDER BY Reservierposition"),
             pos))
        nummern.append(qint32(r.integer(QStringLiteral("Reservierposition"))));
    // The values go in as new number, the four key values of the position, old number.
    const QString setze = QStringLiteral("UPDATE AuftragsReservierungen SET Reservierposition = ?") + wo
        + QStringLiteral(" AND Reservierposition = ?");
    // first to 0, -1, -2 ..., then to 1, 2, 3 ...: no step meets a number still in use
    for (qsizetype i = 0; i < nummern.size(); ++i)
        unit.exec(setze, QVariantList { qint32(-i) } + pos + QVariantList { nummern[i] });
    for (qsizetype i = 0; i < nummern.size(); ++i)
        unit.exec(setze, QVariantList { qint32(i + 1) } + pos + QVariantList { qint32(-i) });
}

// Builds the tree for one warehouse and adds its totals to summen. The totals are added to
// whatever summen already holds, so the caller passes it in cleared for a fresh count.
QList<Knoten> Bestandsbaum(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr,
    const Bezeichnung& bez, Bestandssummen& summen)
{
    QList<Knoten> baum;
    Ort o { mandant, artikelNr, standortID, lagerID, 0, 0, {} };
    const db::RowSet lager = lagerbestand(db, o);
    // Happens without stock, but also when the warehouse has no row in Lager. The unit list does
    // not join that table, so units found in the second case still appear below this node. The
    // totals stay as they were.
    if (lager.isEmpty()) {
        Knoten nichts;
        nichts.text = QStringLiteral("Nichts gefunden ...");
        nichts.bild = QStringLiteral("Standort");
        einheitenAnhaengen(db, o, Liste::W, bez, nichts.kinder);
        baum.append(nichts);
        return baum;
    }
    for (const db::Row l : lager) {
        const Decimal m = l.decimal(QStringLiteral("Menge"));
        const Decimal res = l.decimal(QStringLiteral("Reserviermenge"));
        const Decimal vor = l.decimal(QStringLiteral("Vormerkungen"));
        const Decimal qua = l.decimal(QStringLiteral("Quarantaenemenge"));
        const Decimal spe = l.decimal(QStringLiteral("Sperrmenge"));
        summen.menge += m;
        summen.reserviert += res;
        summen.vormerkungen += vor;
        summen.quarantaene += qua;
        summen.sperre += spe;
        // The same subtraction as kFrei, on the sums: 100 in stock with 20 reserved, 5 in
        // quarantine, 10 blocked and 15 in Vormerkungen leave 50.
        summen.verfuegbar += m - res - qua - spe - vor;
        Knoten w;
        w.text = l.text(QStringLiteral("Lager")) + QStringLiteral(" ( ") + artikelNr + QStringLiteral(" )");
        w.bild = QStringLiteral("Lager");
        o.lagerID = qint32(l.integer(QStringLiteral("LagerID")));
        const db::RowSet bs = bereiche(db, o);
        // Units hang directly below the warehouse only when no area was found; otherwise they are
        // listed through their areas. The zones below follow the same pattern.
        if (bs.isEmpty())
            einheitenAnhaengen(db, o, Liste::W, bez, w.kinder);
        for (const db::Row b : bs) {
            Knoten a;
            a.text = b.text(QStringLiteral("Lagerbereich"));
            a.bild = QStringLiteral("Lagerbereich");
            // Each level narrows its own copy, so the area, zone and bin of one branch do not leak
            // into the next.
            Ort ob = o;
            ob.bereich = qint32(b.integer(QStringLiteral("LagerbereichID")));
            const db::RowSet zs = zonen(db, ob);
            if (zs.isEmpty())
                einheitenAnhaengen(db, ob, Liste::A, bez, a.kinder);
            for (const db::Row z : zs) {
                Knoten zn;
                zn.text = z.text(QStringLiteral("Lagerzone"));
                zn.bild = QStringLiteral("Lagerzone");
                Ort oz = ob;
                oz.zone = qint32(z.integer(QStringLiteral("LagerzoneID")));
                oz.stellplatz = z.text(QStringLiteral("Stellplatz"));
                // An empty bin selects the zone's units without a bin, any other value the units
                // of that very bin.
                einheitenAnhaengen(db, oz, oz.stellplatz.isEmpty() ? Liste::Z : Liste::S, bez, zn.kinder);
                a.kinder.append(zn);
            }
            w.kinder.append(a);
        }
        baum.append(w);
    }
    return baum;
}

// The result has one column per language, and the session's language is used as the column name.
// An unknown id and a language without a column both give the fixed text instead of an error.
QString BestandsUebersetzungAbfragen(const Session& session, db::Database& db, qint32 id)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_BestandsUebersetzungAbfragen"), { { QStringLiteral("@ID"), id } });
    if (rs.isEmpty() || !rs.first().has(session.strSprache))
        return QStringLiteral("Not Entry in Database");
    return rs.first().text(session.strSprache);
}

namespace {

const QString kOwner = QStringLiteral("sales");
// A deletion that finds nothing to delete.
constexpr qint32 kMeldungNichtsZuLoeschen = 1498;

// Declares a parameter without further details, as a 32-bit integer unless told otherwise; order
// numbers are passed as LongLong because they are 64-bit throughout.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}
db::ParamDecl artikelParam()
{
    return { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") };
}
// The four parameters common to all procedures of the stock tree; the narrower lists append area,
// zone and bin to them. Names are declared with @ and read without it.
QList<db::ParamDecl> ortParams()
{
    return { ganz("@Mandant"), artikelParam(), ganz("@StandortID"), ganz("@LagerID") };
}
// Also asks for area, zone and bin where a procedure does not declare them. That has no effect on
// the result, because the queries behind those procedures do not use these fields.
Ort ortAus(const db::Params& p)
{
    return { p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")), p.int32(QStringLiteral("StandortID")),
        p.int32(QStringLiteral("LagerID")), p.int32(QStringLiteral("LagerbereichID")), p.int32(QStringLiteral("LagerzoneID")),
        p.text(QStringLiteral("Stellplatz")) };
}

} // namespace

// Makes the queries of this module callable by procedure name. The tree procedures call the same
// functions as Bestandsbaum, so a change to one of those queries changes both.
void registerReservierungProcedures(db::ProcedureRegistry& registry)
{
    // The reservation rows a cancellation gives back: every row of the client's order, whatever
    // its site (rows written without one included); @StandortID is kept for the callers.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragStorno"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr") },
        [](db::Database& db, const db::Params& p) {
            return db.query(modVerkauf::kStornoReservierungen,
                { p.int32(QStringLiteral("Mandant")), p.integer(QStringLiteral("AuftragsNr")),
                    p.int32(QStringLiteral("AuftragsJahr")) });
        });
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE"),
        { ganz("@Mandant"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr") },
        [](db::Database& db, const db::Params& p) {
            // The stock engine books for the client whose reservations are released.
            Session s;
            s.lngMandant = p.int32(QStringLiteral("Mandant"));
            const qint64 nr = p.integer(QStringLiteral("AuftragsNr"));
            const qint32 jahr = p.int32(QStringLiteral("AuftragsJahr"));
            db::UnitOfWork unit(db);
            // Counted before the release below, because afterwards the rows could no longer tell
            // whether there had been any.
            const qint64 zeilen = db::values::integer(
                unit.scalar(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? "
                                           "AND AuftragsJahr = ?"),
                    { s.lngMandant, nr, jahr }));
            // Its answer is looked at before the count, so a missing order or a packing slip is
            // reported in preference to an order without reservations. Both refusals leave by
            // exception, ahead of the commit.
            const qint32 meldung = modVerkauf::AuftragReservierungLoeschen(s, unit, s.lngMandant, nr, jahr);
            if (meldung != 0)
                throw db::Refusal(meldung,
                    QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE: order %1/%2 %3; its reservations stay.")
                        .arg(nr)
                        .arg(jahr)
                        .arg(meldung == modVerkauf::kAuftragFehlt ? QStringLiteral("does not exist")
                                                                  : QStringLiteral("has a packing slip")));
            // Releasing the reservations of an order that has none deletes nothing: refused.
            if (zeilen == 0)
                throw db::Refusal(kMeldungNichtsZuLoeschen,
                    QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE: order %1/%2 has no reservations.").arg(nr).arg(jahr));
            unit.commit();
            return db::RowSet();
        });

    // The stock tree of the manual reservation: the warehouse's totals, its areas, the zones of
    // an area (one row per bin), and the units of a warehouse, an area, a zone (without bin)
    // and a bin; a unit's Menge is what it holds free.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBestandReservierung"), ortParams(),
        [](db::Database& db, const db::Params& p) { return lagerbestand(db, ortAus(p)); });
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_BestandLagerbereichRES"), ortParams(),
        [](db::Database& db, const db::Params& p) { return bereiche(db, ortAus(p)); });
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_BestandLagerzonenRES"), ortParams() << ganz("@LagerbereichID"),
        [](db::Database& db, const db::Params& p) { return zonen(db, ortAus(p)); });
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBestandEinheiten"), ortParams(),
        [](db::Database& db, const db::Params& p) { return einheiten(db, ortAus(p), Liste::W); });
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBestandEinheitenLB"), ortParams() << ganz("@LagerbereichID"),
        [](db::Database& db, const db::Params& p) { return einheiten(db, ortAus(p), Liste::A); });
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBestandEinheitenLZ"),
        ortParams() << ganz("@LagerbereichID") << ganz("@LagerzoneID"),
        [](db::Database& db, const db::Params& p) { return einheiten(db, ortAus(p), Liste::Z); });
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBestandEinheitenST"),
        ortParams() << ganz("@LagerbereichID") << ganz("@LagerzoneID")
                    << db::ParamDecl { QStringLiteral("@Stellplatz"), QMetaType::QString, {},
                           QStringLiteral("Buchungseinheiten.Stellplatz") },
        [](db::Database& db, const db::Params& p) { return einheiten(db, ortAus(p), Liste::S); });
}

// The same reservation as a unit of work of its own. Only a successful result is committed; a
// refusal is handed back to the caller with nothing to keep.
Ergebnis Reservieren(const Session& session, db::Database& db, const Position& position, bool naturalrabatt, qint64 buchungsID,
    const Decimal& menge)
{
    db::UnitOfWork unit(db);
    Ergebnis r = Reservieren(session, unit, position, naturalrabatt, buchungsID, menge);
    if (r.reserviert())
        unit.commit();
    return r;
}

QList<qint32> Loeschen(const Session& session, db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 jahr, qint32 position,
    const QList<qint32>& reservierpositionen, const QString& kennung)
{
    // The whole deletion is one step that can be run again from the start: the list of missing
    // numbers is built inside Loeschen, so nothing from an earlier attempt is carried over.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        return Loeschen(session, unit, mandant, auftragsNr, jahr, position, reservierpositionen, kennung);
    });
}

} // namespace tarvik::sales::modReservierung
