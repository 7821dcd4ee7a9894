/*
 * Takes a supplier invoice through its stages in the database: order positions become a new
 * invoice, quantities and prices are booked on it, it is marked printed, payments are posted to it
 * and it is closed. Each step changes the invoice's rows and carries the status on to the order
 * positions and order heads behind them, so statements that belong together share one
 * db::UnitOfWork. Printing and closing start from the status the caller read earlier and report
 * the invoice as outdated when the row no longer holds it. Booking and payment test the current
 * rows themselves. The overloads at the end that take a db::Database run the same steps in a unit
 * of their own.
 */
#include "purchasing/rechnung/modEKRechnung.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/rechnung/Rechnungsbetraege.h"
#include "services/document/Positionszeile.h"
#include "services/document/Statustor.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/RecordRows.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modVerarbeitungsstatus.h"

namespace tarvik::purchasing::modEKRechnung {

using purchasing::Bestellstatus;
using purchasing::Lieferantenrechnungsstatus;
using services::document::wert;
namespace vs = services::modVerarbeitungsstatus;

namespace {

// Uebernehmen passes this key with the client to db::NumberRanges to draw an invoice number.
const QString kBereich = QStringLiteral("EKRG");

// Stores an empty text as NULL instead of an empty string. Uebernehmen uses it for the head's
// remark; the positions' remarks are written as text.
QVariant textOderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The invoice head by its full key: client, number, year, and site and supplier where given.
QString kopfBedingung(const DocumentKey& k, QVariantList& params)
{
    // The values go into `params` in the order of their placeholders. A caller with placeholders
    // before this text must put their values in front, and one that adds conditions behind it must
    // append theirs, as PositionBuchen does with the position number. The text also fits
    // EKRechnungsposition, which has the same key columns.
    QString sql = QStringLiteral(" WHERE Mandant = ? AND RechnungsNr = ? AND RechnungsJahr = ?");
    params << k.mandant << k.nummer << k.jahr;
    // Site 0 stands for "not given", as does an invalid or null partner below. The condition is
    // then left out, so the invoice is found by client, number and year.
    if (k.standort != 0) {
        sql += QStringLiteral(" AND StandortID = ?");
        params << k.standort;
    }
    if (k.partner.isValid() && !k.partner.isNull()) {
        sql += QStringLiteral(" AND LieferantID = ?");
        params << k.partner.toString();
    }
    return sql;
}

// The rows of the invoice `k` in `tabelle` (its head or positions), the supplier as a text.
vs::Belegzeilen rechnungszeilen(const char* tabelle, const DocumentKey& k)
{
    // Turning the supplier into text matches kopfBedingung, which binds it as a string too, so
    // reads and status changes of one invoice compare the same kind of value.
    vs::Belegzeilen z = vs::Belegzeilen::aus(QLatin1String(tabelle), k);
    if (z.partner.isValid())
        z.partner = z.partner.toString();
    return z;
}

// An order head takes `status` once none of its positions is below it: a head follows all its
// positions, not the one just invoiced, closed or paid.
void KopfNachPositionen(db::UnitOfWork& unit, qint32 mandant, qint64 bestellNr, qint32 bestelljahr, qint32 status)
{
    // `status` is bound three times: as the new value, to skip a head that has it already, and as
    // the limit for the positions. Take `status` 60 as an example: positions at 40 and 60 leave
    // the head alone, because the one at 40 is found by the subquery; once both are at 60 or
    // above, the head is set. The positions must therefore be updated before this is called.
    unit.exec(QStringLiteral("UPDATE Bestellkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND BestellNr = ? AND "
                             "Bestelljahr = ? AND Verarbeitungsstatus <> ? AND NOT EXISTS (SELECT 1 FROM Bestellposition p "
                             "WHERE p.Mandant = Bestellkopf.Mandant AND p.BestellNr = Bestellkopf.BestellNr AND "
                             "p.Bestelljahr = Bestellkopf.Bestelljahr AND p.Verarbeitungsstatus < ?)"),
        { status, mandant, bestellNr, bestelljahr, status, status });
}

// Sets `status` on the invoice's positions, on the order positions they reference and on those
// orders' heads, each row by its key. Without `offeneSchliessen` an order position that still
// expects goods (ordered above delivered, below 110) keeps its status, and so does its head.
void Folgestatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool offeneSchliessen = true)
{
    // The rows are addressed by client, number and year, with no site, supplier or position list,
    // so the invoice's positions move together.
    vs::StatusSetzen(unit, { QStringLiteral("EKRechnungsposition"), mandant, nr, jahr, std::nullopt, QVariant(), {} }, status);
    if (status == wert(Bestellstatus::Abgeschlossen)) {
        // Closed: every order the invoice references, head and all its positions, by the steps of
        // the status procedure (a position beyond 110 keeps its status).
        const db::RowSet bestellungen
            = unit.query(QStringLiteral("SELECT DISTINCT BestellNr, Bestelljahr FROM EKRechnungsposition WHERE Mandant = ? AND "
                                        "RechnungsNr = ? AND RechnungsJahr = ? ORDER BY BestellNr, Bestelljahr"),
                { mandant, nr, jahr });
        // DISTINCT gives an order once even if the invoice holds several of its positions. The
        // ORDER BY makes two units that close the same orders go through them in the same
        // sequence.
        for (const db::Row r : bestellungen) {
            const qint64 bestellNr = r.integer(QStringLiteral("BestellNr"));
            const qint32 bestelljahr = qint32(r.integer(QStringLiteral("Bestelljahr")));
            for (const char* tabelle : { "Bestellkopf", "Bestellposition" })
                vs::SchrittSetzen(unit,
                    { QLatin1String(tabelle), mandant, bestellNr, bestelljahr, std::nullopt, QVariant(), std::nullopt }, status);
        }
        // Closing ends here and does not look at `offeneSchliessen`: goods still outstanding do
        // not keep an order open in this branch, and order positions the invoice does not mention
        // are closed as well. OffeneMengen lists what is outstanding in these orders before that
        // happens.
        return;
    }
    QVariantList params { mandant, nr, jahr };
    QString offene;
    // An order position is filtered out while it waits for goods. Ordered 10 and delivered 6 below
    // 110 is left out and keeps its status; ordered 10 and delivered 10 passes and takes the new
    // one.
    if (!offeneSchliessen) {
        offene = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Bestellposition b WHERE b.Mandant = r.Mandant AND b.BestellNr = "
                                "r.BestellNr AND b.Bestelljahr = r.Bestelljahr AND b.Bestellposition = r.Bestellposition AND "
                                "b.Menge > b.Liefermenge AND b.Verarbeitungsstatus < ?)");
        // The extra placeholder stands at the end of the statement, so its value has to follow the
        // three key values.
        params << wert(Bestellstatus::Abgeschlossen);
    }
    const db::RowSet bezug = unit.query(QStringLiteral("SELECT DISTINCT r.BestellNr, r.Bestelljahr, r.Bestellposition FROM "
                                                       "EKRechnungsposition r WHERE r.Mandant = ? AND r.RechnungsNr = ? AND "
                                                       "r.RechnungsJahr = ?")
            + offene + QStringLiteral(" ORDER BY r.BestellNr, r.Bestelljahr, r.Bestellposition"),
        params);
    // Collects each order once while its positions are updated. An order whose referenced
    // positions were all filtered out does not get in, so its head is not touched.
    QList<std::pair<qint64, qint32>> koepfe;
    for (const db::Row r : bezug) {
        const qint64 bestellNr = r.integer(QStringLiteral("BestellNr"));
        const qint32 bestelljahr = qint32(r.integer(QStringLiteral("Bestelljahr")));
        vs::StatusSetzen(unit,
            { QStringLiteral("Bestellposition"), mandant, bestellNr, bestelljahr, std::nullopt, QVariant(),
                QList<qint32> { qint32(r.integer(QStringLiteral("Bestellposition"))) } },
            status);
        if (!koepfe.contains(std::pair { bestellNr, bestelljahr }))
            koepfe.append({ bestellNr, bestelljahr });
    }
    // The heads come after the whole position loop, because KopfNachPositionen looks at the
    // positions' present statuses. Called inside the loop, it could still find a position below
    // `status` that a later pass is about to raise.
    for (const auto& [bestellNr, bestelljahr] : std::as_const(koepfe))
        KopfNachPositionen(unit, mandant, bestellNr, bestelljahr, status);
}

// The gates of the overview's status steps.
using Tor = services::document::Statustor<Schritt>;
// Sperrmeldung and Zielstatus both read this table, so a step's range, message and target are
// changed in one place. Gedruckt and Abschliessen act on those two results and compare no status
// limits of their own.
constexpr Tor kTore[] = {
    { Schritt::Drucken, Tor::kUnten, wert(Lieferantenrechnungsstatus::Gedruckt), 0, wert(Lieferantenrechnungsstatus::Gedruckt),
        true },
    { Schritt::Abschliessen, Tor::kUnten, Tor::vor(wert(Lieferantenrechnungsstatus::Abgeschlossen)), Meldung::Abgeschlossen,
        wert(Lieferantenrechnungsstatus::Abgeschlossen) },
};

// The values of Positionsvorschlag's conditions, in their order.
QVariantList vorschlagParameter(const DocumentKey& k, qint32 position)
{
    // The tests for site and partner are repeated in the SQL text of Positionsvorschlag. Change
    // both together, or the number of values no longer fits the placeholders. The position number
    // comes before site and supplier here, unlike in PositionBuchen, where it follows them.
    QVariantList p { k.mandant, k.nummer, k.jahr, position };
    if (k.standort != 0)
        p << k.standort;
    if (k.partner.isValid() && !k.partner.isNull())
        p << k.partner.toString();
    return p;
}

} // namespace

db::RowSet Bestellpositionen(db::Database& db, qint32 mandant, qint32 standort, const QString& lieferantID)
{
    // The rule for which positions are offered lies in the stored procedure. A row listed here is
    // not reserved: Uebernehmen tests each position again inside its own unit, and it does so
    // against Berechnet, not against the Bezahlt passed here.
    return db.call(QStringLiteral("zrp_mod_EK_BestellungFuerRechnung"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@LieferantID"), lieferantID },
            { QStringLiteral("@StandortID"), standort }, { QStringLiteral("@VA"), wert(Bestellstatus::Bezahlt) } });
}

DocumentKey Uebernehmen(db::UnitOfWork& unit, const Kopf& kopf, const QList<Bestellposition>& positionen, const QDateTime& jetzt,
    bool* kopfGeschrieben)
{
    // Cleared at the start of each run, because UnitOfWork::retrying can call this function again
    // and an earlier run may have set it. A true value says that the head's insert went through in
    // this run, not that the take-over is finished: a later position can still throw.
    if (kopfGeschrieben)
        *kopfGeschrieben = false;
    // Tested before the number is drawn, so an empty list neither uses up an invoice number nor
    // leaves a head without positions.
    if (positionen.isEmpty())
        throw std::invalid_argument("A take-over needs at least one order position.");
    // A year of 0 means the year of `jetzt`: with `jetzt` on 3 March 2024 the key gets 2024. The
    // number stays 0 until the next statement draws it.
    DocumentKey key { kopf.mandant, kopf.standort, 0, kopf.jahr != 0 ? kopf.jahr : jetzt.date().year(), kopf.lieferantID };
    key.nummer = db::NumberRanges::drawNext(unit, kopf.mandant, kBereich);
    // Posting date and due date are stored at midnight, while DatumAnlage keeps its time of day. A
    // missing due date or payment term is written as NULL.
    db::TableRow::insert(unit, QStringLiteral("EKRechnungskopf"),
        { { QStringLiteral("Mandant"), key.mandant }, { QStringLiteral("RechnungsNr"), key.nummer },
            { QStringLiteral("RechnungsJahr"), key.jahr }, { QStringLiteral("StandortID"), key.standort },
            { QStringLiteral("LieferantID"), kopf.lieferantID },
            { QStringLiteral("RechnungsNrLieferant"), kopf.rechnungsNrLieferant },
            { QStringLiteral("Verarbeitungsstatus"), wert(Lieferantenrechnungsstatus::Erfasst) },
            { QStringLiteral("GutschriftJN"), kopf.gutschrift },
            { QStringLiteral("ZahlungsbedingungID"),
                kopf.zahlungsbedingungID ? QVariant(*kopf.zahlungsbedingungID) : QVariant() },
            { QStringLiteral("DatumBuchung"), QDateTime(jetzt.date(), QTime(0, 0)) },
            { QStringLiteral("DatumFaelligkeit"),
                kopf.faelligkeit.isValid() ? QVariant(QDateTime(kopf.faelligkeit, QTime(0, 0))) : QVariant() },
            { QStringLiteral("Bemerkungen"), textOderNull(kopf.bemerkungen) }, { QStringLiteral("DatumAnlage"), jetzt },
            { QStringLiteral("Anwender"), kopf.anwender } });
    if (kopfGeschrieben)
        *kopfGeschrieben = true;

    // Invoice positions are numbered from 1 in the order of the list, independent of the order's
    // own numbering: order positions 30 and 10, handed over in that sequence, become invoice
    // positions 1 and 2.
    qint32 nummer = 0;
    for (const Bestellposition& b : positionen) {
        // This read is also the check. The position must belong to the head's client, site and
        // supplier, must have something delivered and must still be below Berechnet; otherwise no
        // row comes back.
        const db::RowSet rs = unit.query(
            QStringLiteral("SELECT ArtikelNr, Menge, Preis, PreisProeinheit, Rabatt, ust, RechnungsMenge, Bemerkungen FROM "
                           "Bestellposition WHERE Mandant = ? AND StandortID = ? AND LieferantID = ? AND BestellNr = ? AND "
                           "Bestelljahr = ? AND Bestellposition = ? AND Liefermenge > 0 AND Verarbeitungsstatus < ?"),
            { key.mandant, key.standort, kopf.lieferantID, b.bestellNr, b.bestelljahr, b.position,
                wert(Bestellstatus::Berechnet) });
        // One position that fails the check ends the whole take-over with an exception, because
        // head and earlier positions are already written in this unit and the caller must not
        // receive a key for an incomplete invoice.
        if (rs.isEmpty())
            throw db::DbError(db::ErrorCategory::NoCurrentRecord,
                QStringLiteral("The purchase order position %1-%2/%3 cannot be invoiced.")
                    .arg(b.bestelljahr)
                    .arg(b.bestellNr)
                    .arg(b.position));
        const db::Row r = rs.first();
        // RechnungsMenge starts with what has already been invoiced of the order position, while
        // Liefermenge and RechnungsPreis start at zero. If 4 of 10 are invoiced already, the new
        // row starts at 4; booking 6 through PositionBuchen then brings RechnungsMenge to 10,
        // level with the order position, while Liefermenge shows the 6 of this invoice.
        db::TableRow::insert(unit, QStringLiteral("EKRechnungsposition"),
            { { QStringLiteral("Mandant"), key.mandant }, { QStringLiteral("RechnungsNr"), key.nummer },
                { QStringLiteral("RechnungsJahr"), key.jahr }, { QStringLiteral("Rechnungsposition"), ++nummer },
                { QStringLiteral("StandortID"), key.standort }, { QStringLiteral("LieferantID"), kopf.lieferantID },
                { QStringLiteral("BestellNr"), b.bestellNr }, { QStringLiteral("Bestelljahr"), b.bestelljahr },
                { QStringLiteral("Bestellposition"), b.position },
                { QStringLiteral("Verarbeitungsstatus"), wert(Lieferantenrechnungsstatus::Erfasst) },
                { QStringLiteral("ArtikelNr"), r.value(QStringLiteral("ArtikelNr")) },
                { QStringLiteral("Bestellmenge"), r.value(QStringLiteral("Menge")) },
                { QStringLiteral("BestellPreis"), r.value(QStringLiteral("Preis")) },
                { QStringLiteral("PreisProeinheit"), r.value(QStringLiteral("PreisProeinheit")) },
                { QStringLiteral("ust"), r.value(QStringLiteral("ust")) },
                { QStringLiteral("RechnungsMenge"), r.decimal(QStringLiteral("RechnungsMenge")).toVariant() },
                { QStringLiteral("Liefermenge"), Decimal().toVariant() },
                { QStringLiteral("RechnungsPreis"), Decimal().toVariant() },
                { QStringLiteral("Rabatt"), r.decimal(QStringLiteral("Rabatt")).toVariant() },
                { QStringLiteral("Bemerkungen"), r.text(QStringLiteral("Bemerkungen")) },
                { QStringLiteral("DatumAnlage"), jetzt }, { QStringLiteral("Anwender"), kopf.anwender } });
        // Vorher::unter limits this update and the one on the order head to rows below the new
        // status, so an order that is already further on is not set back by another invoice.
        vs::StatusSetzen(unit,
            { QStringLiteral("Bestellposition"), key.mandant, b.bestellNr, b.bestelljahr, std::nullopt, QVariant(),
                QList<qint32> { b.position } },
            wert(Bestellstatus::InLieferantenrechnung), vs::Vorher::unter(wert(Bestellstatus::InLieferantenrechnung)));
        vs::StatusSetzen(unit,
            { QStringLiteral("Bestellkopf"), key.mandant, b.bestellNr, b.bestelljahr, std::nullopt, QVariant(), {} },
            wert(Bestellstatus::LieferantenrechnungErstellt),
            vs::Vorher::unter(wert(Bestellstatus::LieferantenrechnungErstellt)));
    }
    return key;
}

// Whether a position is fully booked is decided by the order position's total over its invoices,
// not by this invoice's quantity. Fehlt, OhneMenge and Abgeschlossen are returned before anything
// has been changed; once the invoice position is written, a failure is thrown.
Buchungsergebnis PositionBuchen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 position, const Buchung& buchung,
    const QDateTime& jetzt, const QString& anwender)
{
    QVariantList params;
    // The same condition and values serve the read and the later UPDATE, so both address the same
    // row.
    const QString wo = kopfBedingung(rechnung, params) + QStringLiteral(" AND Rechnungsposition = ?");
    params << position;
    const db::RowSet rs
        = unit.query(QStringLiteral("SELECT BestellNr, Bestelljahr, Bestellposition, ArtikelNr, StandortID, LieferantID, "
                                    "Verarbeitungsstatus FROM EKRechnungsposition")
                + wo,
            params);
    if (rs.isEmpty())
        return Buchungsergebnis::Fehlt;
    const db::Row r = rs.first();
    if (r.integer(QStringLiteral("Verarbeitungsstatus")) >= wert(Lieferantenrechnungsstatus::Gebucht))
        return Buchungsergebnis::Abgeschlossen;
    // a booking of nothing would only move the statuses
    if (buchung.menge.isZero())
        return Buchungsergebnis::OhneMenge;

    // The invoice position first, and only while it is still open.
    QVariantList werte { buchung.menge.toVariant(), buchung.menge.toVariant(), buchung.rabatt.toVariant(),
        buchung.preis.toVariant(), buchung.bemerkung, jetzt, anwender };
    // The values for SET come first, then those of the condition, then the status limit, in the
    // order of the placeholders in the statement below.
    werte << params << wert(Lieferantenrechnungsstatus::Gebucht);
    // The status is tested again because another workstation may have booked the position since it
    // was read; no row hit then means it is closed. Quantities add up, but discount, price and
    // remark are replaced: from zero, 4 at 2.00 and then 6 at 2.10 leave quantity 10 and price
    // 2.10.
    if (unit.exec(QStringLiteral("UPDATE EKRechnungsposition SET RechnungsMenge = RechnungsMenge + ?, Liefermenge = "
                                 "COALESCE(Liefermenge, 0) + ?, Rabatt = ?, RechnungsPreis = ?, Bemerkungen = ?, DatumAenderung "
                                 "= ?, AenderungsAnwender = ?")
                + wo + QStringLiteral(" AND Verarbeitungsstatus < ?"),
            werte)
        == 0)
        return Buchungsergebnis::Abgeschlossen;

    // The order position adds this booking to what every invoice has invoiced of it.
    const QVariantList bestellposition { rechnung.mandant, r.integer(QStringLiteral("StandortID")),
        r.text(QStringLiteral("LieferantID")), r.integer(QStringLiteral("BestellNr")), r.integer(QStringLiteral("Bestelljahr")),
        r.integer(QStringLiteral("Bestellposition")), r.text(QStringLiteral("ArtikelNr")) };
    // Article, site and supplier are part of the condition, so the booking reaches the order
    // position only while these still agree with the invoice position.
    const QString bpWo = QStringLiteral(" WHERE Mandant = ? AND StandortID = ? AND LieferantID = ? AND BestellNr = ? AND "
                                        "Bestelljahr = ? AND Bestellposition = ? AND ArtikelNr = ?");
    QVariantList plus { buchung.menge.toVariant() };
    plus << bestellposition;
    // An exception and not a result value, because the invoice position has been changed already:
    // a normal return would let the unit keep that half of the booking.
    if (unit.exec(QStringLiteral("UPDATE Bestellposition SET RechnungsMenge = RechnungsMenge + ?") + bpWo, plus) == 0)
        throw db::DbError(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("The purchase order position of invoice position %1 is gone.").arg(position));
    // Read back after the update and in the same unit, so the total contains this booking. With 10
    // ordered and 4 invoiced before, booking 6 gives 10 and reaches the quantity; booking 5 gives
    // 9 and does not. A row is certain here, since the update has just hit it with the same
    // condition.
    const db::RowSet stand
        = unit.query(QStringLiteral("SELECT Menge, RechnungsMenge FROM Bestellposition") + bpWo, bestellposition);
    const db::Row bp = stand.first();
    const bool erreicht = bp.decimal(QStringLiteral("RechnungsMenge")) >= bp.decimal(QStringLiteral("Menge"));

    vs::Belegzeilen rechnungsposition = rechnungszeilen("EKRechnungsposition", rechnung);
    rechnungsposition.positionen = QList<qint32> { position };
    vs::StatusSetzen(unit, rechnungsposition,
        wert(erreicht ? Lieferantenrechnungsstatus::Gebucht : Lieferantenrechnungsstatus::TeilweiseGebucht));
    // On a partial booking the order position has its new quantity but keeps its status, and the
    // order head is not looked at.
    if (!erreicht)
        return Buchungsergebnis::TeilweiseGebucht;
    vs::StatusSetzen(unit,
        { QStringLiteral("Bestellposition"), rechnung.mandant, r.integer(QStringLiteral("BestellNr")),
            qint32(r.integer(QStringLiteral("Bestelljahr"))), qint32(r.integer(QStringLiteral("StandortID"))),
            r.text(QStringLiteral("LieferantID")), QList<qint32> { qint32(r.integer(QStringLiteral("Bestellposition"))) } },
        wert(Bestellstatus::Berechnet), vs::Vorher::unter(wert(Bestellstatus::Berechnet)));
    // The order is invoiced once every one of its positions is.
    KopfNachPositionen(unit, rechnung.mandant, r.integer(QStringLiteral("BestellNr")),
        qint32(r.integer(QStringLiteral("Bestelljahr"))), wert(Bestellstatus::Berechnet));
    return Buchungsergebnis::Gebucht;
}

Betraege Rechnungsbetraege(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 jahr)
{
    // The query is passed in as a function, so the same summing works on the database here and on
    // a unit in RechnungBuchen, where it has to see that unit's own changes. An invoice without
    // sums gives default amounts, not an error.
    const QList<Rechnungssummen> summen = rechnungssummen(
        [&db](const QString& sql, const QVariantList& p) { return db.query(sql, p); }, mandant, rechnungsNr, jahr);
    return summen.isEmpty() ? Betraege {} : summen.first().betraege;
}

std::optional<Vorschlag> Positionsvorschlag(db::Database& db, const DocumentKey& rechnung, qint32 position)
{
    // what has been delivered and not yet invoiced, over every invoice of the order position
    const db::RowSet rs = db.query(
        QStringLiteral("SELECT r.BestellPreis, r.Rabatt, r.Bemerkungen, r.Verarbeitungsstatus, b.Liefermenge, "
                       "b.RechnungsMenge FROM EKRechnungsposition r JOIN Bestellposition b ON b.Mandant = r.Mandant AND "
                       "b.BestellNr = r.BestellNr AND b.Bestelljahr = r.Bestelljahr AND b.Bestellposition = r.Bestellposition "
                       "WHERE r.Mandant = ? AND r.RechnungsNr = ? AND r.RechnungsJahr = ? AND r.Rechnungsposition = ?")
            + QString(rechnung.standort != 0 ? QStringLiteral(" AND r.StandortID = ?") : QString())
            + QString(
                rechnung.partner.isValid() && !rechnung.partner.isNull() ? QStringLiteral(" AND r.LieferantID = ?") : QString()),
        vorschlagParameter(rechnung, position));
    // Because of the inner join, the result is also empty when the invoice position exists but its
    // order position does not.
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    const Decimal offen = r.decimal(QStringLiteral("Liefermenge")) - r.decimal(QStringLiteral("RechnungsMenge"));
    // Delivered 8 and invoiced 5 proposes 3. Delivered 8 and invoiced 9 would give -1, so zero is
    // proposed instead. The price offered is the order price, not one booked earlier on the
    // invoice.
    return Vorschlag { offen > Decimal() ? offen : Decimal(), r.decimal(QStringLiteral("BestellPreis")),
        r.decimal(QStringLiteral("Rabatt")), r.text(QStringLiteral("Bemerkungen")),
        qint32(r.integer(QStringLiteral("Verarbeitungsstatus"))) };
}

db::ColumnValues Buchungsvorschlag(db::Database& db, const DocumentKey& rechnung, qint32 position)
{
    const std::optional<Vorschlag> v = Positionsvorschlag(db, rechnung, position);
    if (!v)
        return {};
    // Only quantity and price are proposed; discount and remark are left to the caller. A position
    // that is not found gives an empty list.
    return { { Buchungsspalte::Menge, v->offen.toVariant() }, { Buchungsspalte::Preis, v->preis.toVariant() } };
}

void PositionBuchen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 position, const db::ColumnValues& werte,
    const QDateTime& jetzt, const QString& anwender)
{
    // Hides the status function wert within this overload. Column names match regardless of case,
    // the first match counts, and a column that was not supplied yields an invalid QVariant.
    const auto wert = [&werte](const QString& spalte) {
        for (const auto& [c, v] : werte)
            if (c.compare(spalte, Qt::CaseInsensitive) == 0)
                return v;
        return QVariant();
    };
    const Buchung buchung { db::values::decimal(wert(Buchungsspalte::Menge)), db::values::decimal(wert(Buchungsspalte::Preis)),
        db::values::decimal(wert(Buchungsspalte::Rabatt)), db::values::text(wert(Buchungsspalte::Bemerkung)) };
    const Buchungsergebnis ergebnis = PositionBuchen(unit, rechnung, position, buchung, jetzt, anwender);
    // This overload returns nothing, so a refused booking has to stop the caller by an exception:
    // a missing quantity as a refusal with its message number, a vanished or closed position as a
    // conflict. A full and a partial booking both return normally.
    if (ergebnis == Buchungsergebnis::OhneMenge)
        throw services::frame::SaveRefusal(Meldung::OhneMenge);
    if (ergebnis == Buchungsergebnis::Fehlt || ergebnis == Buchungsergebnis::Abgeschlossen)
        throw db::DbError(db::ErrorCategory::Conflict,
            QStringLiteral("Invoice position %1 is gone or booked in full already; nothing was booked.").arg(position));
}

std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status)
{
    // An empty result means that the step is not blocked; Abschliessen tests for exactly that.
    return services::document::Sperrmeldung<Schritt>(kTore, schritt, status);
}

std::optional<qint32> Zielstatus(Schritt schritt, qint32 status)
{
    // An empty result means that the step leaves the status as it is, which Gedruckt uses to tell
    // a plain reprint from a first print.
    return services::document::Zielstatus<Schritt>(kTore, schritt, status);
}

bool BestellpositionSchliessen(qint32 von, qint32 nach)
{
    // The start is included and the end is not: a position at Erfasst can be closed, one already
    // at 110 cannot be closed again.
    return von >= wert(Bestellstatus::Erfasst) && von < wert(Bestellstatus::Abgeschlossen)
        && nach == wert(Bestellstatus::Abgeschlossen);
}

bool BestellkopfSchliessen(qint32 von, qint32 nach)
{
    return BestellpositionSchliessen(von, nach);
}

bool BestellungBleibt(qint32 von, qint32 nach)
{
    // Covers the statuses beyond closing. For a change to 110, a row at 120 stays as it is, while
    // a row at exactly 110 meets neither this rule nor BestellpositionSchliessen.
    return nach == wert(Bestellstatus::Abgeschlossen) && von > wert(Bestellstatus::Abgeschlossen);
}

bool BestellungMitRechnung(db::UnitOfWork& unit, const vs::Belegzeilen& zeilen, qint32 nach)
{
    // Only closing needs an invoice; other target statuses pass without a query. For closing, one
    // invoice position that references the order is enough, whatever its status. Without a year,
    // an invoice for the same order number in another year counts too.
    if (nach != wert(Bestellstatus::Abgeschlossen))
        return true;
    QString sql = QStringLiteral("SELECT 1 FROM EKRechnungsposition WHERE Mandant = ? AND BestellNr = ?");
    QVariantList p { zeilen.mandant, zeilen.nummer };
    if (zeilen.jahr) {
        sql += QStringLiteral(" AND Bestelljahr = ?");
        p << *zeilen.jahr;
    }
    return !db::values::isNull(unit.scalar(sql, p));
}

Ergebnis Gedruckt(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 gelesen)
{
    const std::optional<qint32> ziel = Zielstatus(Schritt::Drucken, gelesen);
    if (!ziel) {
        // nothing to mark, but a list row that no longer holds is still reported
        QVariantList p;
        const QVariant status
            = unit.scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf") + kopfBedingung(rechnung, p), p);
        // A NULL status means that the head is gone, which counts as outdated just like a status
        // that differs from the one the list showed.
        return status.isNull() || status.toInt() != gelesen ? Ergebnis::Veraltet : Ergebnis::Unveraendert;
    }
    // The status read by the caller is the condition for the change. If another workstation has
    // moved the invoice since, nothing is changed and the caller learns that its list is old.
    return vs::StatusWechseln(unit, rechnungszeilen("EKRechnungskopf", rechnung), { gelesen }, *ziel) ? Ergebnis::Geaendert
                                                                                                      : Ergebnis::Veraltet;
}

Ergebnis Abschliessen(db::UnitOfWork& unit, const DocumentKey& rechnung, qint32 gelesen)
{
    if (Sperrmeldung(Schritt::Abschliessen, gelesen))
        return Ergebnis::Gesperrt;
    const qint32 ziel = Zielstatus(Schritt::Abschliessen, gelesen).value_or(wert(Lieferantenrechnungsstatus::Abgeschlossen));
    // The head is switched first and only from the status the caller read. Of two workstations
    // closing the same invoice, the one that comes too late stops here and does not touch the
    // orders.
    if (!vs::StatusWechseln(unit, rechnungszeilen("EKRechnungskopf", rechnung), { gelesen }, ziel))
        return Ergebnis::Veraltet;
    // Invoice and order statuses are separate enums, but both use 110 for closed. Folgestatus
    // compares with the order's value, so its closing branch depends on the two numbers staying
    // equal.
    Folgestatus(unit, rechnung.mandant, rechnung.nummer, rechnung.jahr, ziel);
    return Ergebnis::Geaendert;
}

QList<Offen> OffeneMengen(db::Database& db, const DocumentKey& rechnung)
{
    // Looks at the whole orders behind the invoice, including positions it does not reference,
    // since closing affects those too. The left joins keep a position in the list when its article
    // or unit has no master row.
    const db::RowSet rs = db.query(
        QStringLiteral(
            "SELECT bp.ArtikelNr, a.ArtikelbezKurz, bp.Menge, bp.Liefermenge, me.Mengeneinheit FROM Bestellposition bp "
            "LEFT JOIN Artikelstamm a ON a.Mandant = bp.Mandant AND a.ArtikelNr = bp.ArtikelNr "
            "LEFT JOIN Mengeneinheiten me ON me.Mandant = bp.Mandant AND me.MengeneinheitID = bp.MengeneinheitID "
            "WHERE bp.Mandant = ? AND bp.Menge > bp.Liefermenge AND bp.Verarbeitungsstatus < ? AND EXISTS "
            "(SELECT 1 FROM EKRechnungsposition rp WHERE rp.Mandant = bp.Mandant AND rp.BestellNr = bp.BestellNr "
            "AND rp.Bestelljahr = bp.Bestelljahr AND rp.RechnungsNr = ? AND rp.RechnungsJahr = ?) "
            "ORDER BY bp.Bestelljahr, bp.BestellNr, bp.Bestellposition"),
        { rechnung.mandant, wert(Bestellstatus::Abgeschlossen), rechnung.nummer, rechnung.jahr });
    QList<Offen> offen;
    // The quantity is what is still to come: ordered 10 and delivered 7 gives 3. The query's
    // condition keeps it above zero.
    for (const db::Row r : rs)
        offen.append(
            { db::values::text(r.value(QStringLiteral("ArtikelNr"))), db::values::text(r.value(QStringLiteral("ArtikelbezKurz"))),
                r.decimal(QStringLiteral("Menge")) - r.decimal(QStringLiteral("Liefermenge")),
                db::values::text(r.value(QStringLiteral("Mengeneinheit"))) });
    return offen;
}

// 0 means no objection, as in ZahlungPruefen. An amount of zero passes: RechnungBuchen then leaves
// the total unchanged but still sets the status and writes a posting row.
qint32 BetragPruefen(const Decimal& betrag)
{
    // A payment adds to the total; a negative one would lower it below a status already reached.
    return betrag < Decimal() ? Meldung::Negativ : 0;
}

qint32 ZahlungPruefen(db::UnitOfWork& unit, const Zahlung& z)
{
    const QList<Rechnungssummen> summen = rechnungssummen(
        [&unit](const QString& sql, const QVariantList& p) { return unit.query(sql, p); }, z.mandant, z.rechnungsNr, z.jahr);
    // RechnungBuchen finds the new status by comparing the posted total with the invoice's
    // amounts. While nothing is booked on the positions there is no amount to compare with, so the
    // payment is refused.
    if (summen.isEmpty() || summen.first().betraege.brutto.isZero())
        return Meldung::NichtsGebucht;
    return 0;
}

Zahlungsergebnis RechnungBuchen(db::UnitOfWork& unit, const Zahlung& z)
{
    Zahlungsergebnis e;
    // Refusals are reported through `meldung` and leave before the first UPDATE, so a refused
    // payment changes no row.
    if (const qint32 meldung = BetragPruefen(z.betrag); meldung != 0) {
        e.meldung = meldung;
        return e;
    }
    if (!z.buchungsdatum.isValid()) {
        e.meldung = Meldung::KeinDatum;
        return e;
    }
    const QVariantList key { z.mandant, z.rechnungsNr, z.jahr };
    // The head under lock first: a second workstation's posting waits and adds to this one's
    // total. The new total must be a number the posted-total column keeps.
    const db::RowSet offen = unit.query(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = ? AND "
                                                       "RechnungsNr = ? AND RechnungsJahr = ? AND Verarbeitungsstatus <= ?")
            + unit.db().dialect().forUpdate(),
        key + QVariantList { wert(Lieferantenrechnungsstatus::Teilbezahlt) });
    // No row has two possible causes: the invoice does not exist, or its status is already beyond
    // Teilbezahlt. The second query drops the status condition to tell them apart.
    if (offen.isEmpty()) {
        e.meldung = db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM EKRechnungskopf WHERE Mandant = ? AND "
                                                                  "RechnungsNr = ? AND RechnungsJahr = ?"),
                        key))
            ? Meldung::Fehlt
            : Meldung::Bezahlt;
        return e;
    }
    // Must follow the locked read, since it tests the current total together with the new amount:
    // with 500 posted and 200 to post, 700 has to fit.
    if (!services::modTextfeldFormatierung::BetragHaltbar(offen.first().decimal(QStringLiteral("Buchungsbetrag")), z.betrag)) {
        e.meldung = Meldung::ZuGross;
        return e;
    }
    if (const qint32 meldung = ZahlungPruefen(unit, z); meldung != 0) {
        e.meldung = meldung;
        return e;
    }
    QVariantList plus { z.betrag.toVariant() };
    plus << key;
    // The amount is added within the statement, and the sums are read afterwards through the same
    // unit, so the posted total used for the status below includes this payment.
    unit.exec(QStringLiteral("UPDATE EKRechnungskopf SET Buchungsbetrag = Buchungsbetrag + ? WHERE Mandant = ? AND "
                             "RechnungsNr = ? AND RechnungsJahr = ?"),
        plus);
    const QList<Rechnungssummen> summen = rechnungssummen(
        [&unit](const QString& sql, const QVariantList& p) { return unit.query(sql, p); }, z.mandant, z.rechnungsNr, z.jahr);
    if (summen.isEmpty())
        return e;
    const Betraege& b = summen.first().betraege;
    e.gebucht = true;
    e.gebuchtGesamt = b.gebucht;
    // Reaching the amount exactly is enough. With a `skontobetrag` of 98, a first payment of 60
    // gives Teilbezahlt; another 38 brings the total to 98 and gives Bezahlt.
    e.status = wert(b.gebucht >= b.skontobetrag ? Lieferantenrechnungsstatus::Bezahlt : Lieferantenrechnungsstatus::Teilbezahlt);
    const QDateTime buchung(z.buchungsdatum, QTime(0, 0));
    // Without a valid due date, NULL goes into both the posting row and the head and replaces the
    // date stored there. A caller that wants to keep the head's date has to pass it in.
    const QVariant faellig = z.faelligkeit.isValid() ? QVariant(QDateTime(z.faelligkeit, QTime(0, 0))) : QVariant();
    QVariantList kopf { e.status, faellig, buchung, z.anwender };
    kopf << key;
    unit.exec(QStringLiteral("UPDATE EKRechnungskopf SET Verarbeitungsstatus = ?, DatumFaelligkeit = ?, DatumZahlung = ?, "
                             "BuchungsAnwender = ? WHERE Mandant = ? AND RechnungsNr = ? AND RechnungsJahr = ?"),
        kopf);
    // Each payment gets its own row with its own amount and the status reached by it, while the
    // head carries the running total: payments of 60 and 38 give two rows here and 98 in the head.
    db::TableRow::insert(unit, QStringLiteral("EKRechnungBuchungen"),
        { { QStringLiteral("Mandant"), z.mandant }, { QStringLiteral("RechnungsNr"), z.rechnungsNr },
            { QStringLiteral("RechnungsJahr"), z.jahr }, { QStringLiteral("Betrag"), z.betrag.toVariant() },
            { QStringLiteral("Verarbeitungsstatus"), e.status }, { QStringLiteral("DatumFaelligkeit"), faellig },
            { QStringLiteral("DatumBuchung"), buchung }, { QStringLiteral("BuchungsAnwender"), z.anwender },
            { QStringLiteral("DatumAnlage"), QDateTime::currentDateTime() } });
    // A part payment is passed on as well, not just the final one. The invoice's status number is
    // written unchanged to the order rows, so the numbers must fit both enums. When
    // `offeneBestellungSchliessen` is false, order positions still waiting for goods keep their
    // status.
    Folgestatus(unit, z.mandant, z.rechnungsNr, z.jahr, e.status, z.offeneBestellungSchliessen);
    return e;
}

Ergebnis Gedruckt(db::Database& db, const DocumentKey& rechnung, qint32 gelesen)
{
    // Runs the step in a unit of its own and may call the lambda more than once, so the lambda
    // must not rely on state left by an earlier run. Code that already holds a unit should call
    // the UnitOfWork overload, so that its writes stay together with this step.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return Gedruckt(unit, rechnung, gelesen); });
}

Ergebnis Abschliessen(db::Database& db, const DocumentKey& rechnung, qint32 gelesen)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return Abschliessen(unit, rechnung, gelesen); });
}

DocumentKey Uebernehmen(
    db::Database& db, const Kopf& kopf, const QList<Bestellposition>& positionen, const QDateTime& jetzt, bool* kopfGeschrieben)
{
    // A repeated run draws the invoice number again and resets `kopfGeschrieben`, so the returned
    // key and the flag both belong to the last run.
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return Uebernehmen(unit, kopf, positionen, jetzt, kopfGeschrieben); });
}

Buchungsergebnis PositionBuchen(db::Database& db, const DocumentKey& rechnung, qint32 position, const Buchung& buchung,
    const QDateTime& jetzt, const QString& anwender)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return PositionBuchen(unit, rechnung, position, buchung, jetzt, anwender); });
}

Zahlungsergebnis RechnungBuchen(db::Database& db, const Zahlung& zahlung)
{
    // A repeated run reads the posted total again under lock, so the status is worked out from the
    // total as it stands then.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return RechnungBuchen(unit, zahlung); });
}
} // namespace tarvik::purchasing::modEKRechnung
