/*
 * Moves sales documents through their statuses, works out what an invoice still asks, posts
 * payments and writes credit notes. Writing functions run inside a db::UnitOfWork and return an
 * Ergebnis; a refusal or an exception leaves before the commit, and versuchen turns known
 * exceptions into a failed result. Amounts are computed from the stored positions through
 * betraegeAus and Zahlbetrag, so Betraege and the posting in buchen follow one rule. A payment
 * goes from VKRechnungBuchen to buchen, which raises the statuses through RechnungsstatusSetzen;
 * credit notes written by GutschriftAusRechnung later lower the amount their invoice asks.
 */
#include "sales/belege/modBelege.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/document/Zahlungsziel.h"
#include "services/modDatenFelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDateTime>
#include <QHash>

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;
namespace betrag = services::document;
namespace vs = services::modVerarbeitungsstatus;
using sales::Verkaufsstatus;
using services::document::wert;

namespace {

// A value that cannot be read as a number counts as zero, so an invoice without a stored posting
// total or discount simply starts from 0.
Decimal zahl(const QVariant& v)
{
    return Decimal::fromVariant(v).value_or(Decimal());
}

// Taken from the clock of the machine running the program, not from the database server.
QVariant jetzt()
{
    return QDateTime::currentDateTime();
}

// A refusal is an ordinary result, not an exception. Returned from inside a unit of work it skips
// the commit, so callers refuse before or instead of storing anything. With 0 the result carries
// no message number, only the outcome.
Ergebnis abgelehnt(qint32 meldung = 0)
{
    Ergebnis r;
    r.ausgang = Ausgang::Abgelehnt;
    if (meldung)
        r.meldungen.append(meldung);
    return r;
}

// Carries what a log entry needs: function, entry text, error text and number. It adds no user
// message; versuchen does that for warehouse errors.
Ergebnis fehlgeschlagen(const QString& funktion, const QString& eintrag, const QString& fehler, qint32 nummer)
{
    Ergebnis r;
    r.ausgang = Ausgang::Fehlgeschlagen;
    r.funktion = funktion;
    r.eintrag = eintrag;
    r.fehler = fehler;
    r.fehlernummer = nummer;
    return r;
}

// Sets `status` on every row of `tabelle` of one document; with `nurHoeher` only where lower.
qint64 setzen(
    db::UnitOfWork& unit, const char* tabelle, qint32 mandant, qint64 nr, qint32 j, qint32 status, bool nurHoeher = false)
{
    // Returns the number of rows changed, which RechnungsstatusSetzen uses to tell whether a head
    // moved. With nurHoeher, setting 100 moves a row at 90 but leaves one at 150 alone; without it
    // the status is written whatever it was, downwards too.
    return vs::StatusSetzen(unit, { QLatin1String(tabelle), mandant, nr, j, std::nullopt, QVariant(), {} }, status,
        nurHoeher ? vs::Vorher::unter(status) : vs::Vorher {});
}

// Head and positions always move together here, under the same condition.
void auftrag(db::UnitOfWork& unit, const Belegkette& k, qint32 status, bool nurHoeher = false)
{
    for (const char* t : { "Auftragskopf", "Auftragsposition" })
        setzen(unit, t, k.mandant, k.auftragsNr, k.auftragsJahr, status, nurHoeher);
}

// With kopf = false only the positions are written. PackscheinStatusSetzen needs this, because it
// has already changed the head under its own stricter condition.
void packschein(db::UnitOfWork& unit, const Belegkette& k, qint32 status, bool nurHoeher = false, bool kopf = true)
{
    if (kopf)
        setzen(unit, "Packscheinkopf", k.mandant, k.packscheinNr, k.packscheinJahr, status, nurHoeher);
    setzen(unit, "Packscheinposition", k.mandant, k.packscheinNr, k.packscheinJahr, status, nurHoeher);
}

// Split like packschein: LieferscheinStatusSetzen changes the head itself and comes here for the
// positions only.
void lieferschein(db::UnitOfWork& unit, const Belegkette& k, qint32 status, bool nurHoeher = false, bool kopf = true)
{
    if (kopf)
        setzen(unit, "Lieferscheinkopf", k.mandant, k.lieferscheinNr, k.lieferscheinJahr, status, nurHoeher);
    setzen(unit, "Lieferscheinposition", k.mandant, k.lieferscheinNr, k.lieferscheinJahr, status, nurHoeher);
}

// Runs fn and converts the three known exception types into a failed Ergebnis; other types pass
// through to the caller. A unit of work created inside fn is already destroyed by stack unwinding
// when a handler runs, so an uncommitted unit is over before the result is built.
template <typename Fn> Ergebnis versuchen(const QString& funktion, const QString& eintrag, Fn&& fn)
{
    try {
        return fn();
    } catch (const warehouse::Lagerfehler& e) {
        // a failure of the database the engine met: its text and number; a refusal: its reason
        Ergebnis r = e.fehlernummer() != 0 ? fehlgeschlagen(funktion, eintrag, e.protokoll(), e.fehlernummer())
                                           : fehlgeschlagen(funktion, eintrag, e.text(), e.meldung());
        r.meldungen.append(e.meldung());
        return r;
    } catch (const db::DbError& e) {
        // a lost connection too: its number tells it (message 55)
        return fehlgeschlagen(funktion, eintrag, e.description(), e.oldNumber());
    } catch (const DecimalError& e) {
        // An amount beyond the program's numbers: nothing was written (the unit rolled back).
        return fehlgeschlagen(funktion, eintrag, QString::fromStdString(e.what()), db::DbError::OtherNumber);
    }
}

// The positions of an invoice as the amount rule reads them: the price unit and the discount
// of the order position (a natural-rebate row's too); a natural-rebate row carries its own
// (natural) price.
const QString kRechnungspositionen = QStringLiteral(
    "SELECT p.RechnungsNr, p.RechnungsJahr, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.NRArtikelJN, ap.Rabatt FROM "
    "VKRechnungsposition p LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr AND "
    "ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition");

// The positions of the credit notes `g` that name an invoice (not cancelled), with the invoice
// they name (BezugsRechnungsNr, BezugsRechnungsJahr); the first value bound is the status
// "cancelled".
const QString kGutschriftspositionen = QStringLiteral(
    "SELECT p.RechnungsNr, p.RechnungsJahr, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.NRArtikelJN, ap.Rabatt, "
    "g.BezugsRechnungsNr, g.BezugsRechnungsJahr FROM VKRechnungsposition p JOIN VKRechnungskopf g ON g.Mandant = p.Mandant "
    "AND g.RechnungsNr = p.RechnungsNr AND g.RechnungsJahr = p.RechnungsJahr AND g.GutschriftJN = 1 AND "
    "g.Verarbeitungsstatus < ? LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr AND "
    "ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition");

// Rows passed in must carry a column Rabatt beside quantity, price, price unit and VAT rate. The
// queries in this module take it from the joined order position, since the invoice position has no
// discount selected of its own.
betrag::Position positionAus(const db::Row& r)
{
    // the order position's discount, on a natural-rebate row as on every row
    return betrag::PositionAusZeile(r, { .rabatt = QStringLiteral("Rabatt"), .gewicht = {} });
}

// The field skontobetrag receives the amount to pay after credit notes and cash discount, not the
// discount itself. The posted total is only carried along and not subtracted, so buchen can
// compare the two.
Rechnungsbetraege betraegeAus(
    const QList<betrag::Position>& positionen, const Decimal& skonto, const Decimal& gebucht, const Decimal& gutgeschrieben)
{
    const betrag::Summen s = betrag::Belegsummen(positionen);
    Rechnungsbetraege b;
    b.netto = s.netto;
    b.mwst = s.mwst;
    b.brutto = s.brutto;
    b.gutgeschrieben = gutgeschrieben;
    b.skontobetrag = Zahlbetrag(s.brutto, gutgeschrieben, skonto);
    b.gebucht = gebucht;
    return b;
}

// Works on a Database or on a UnitOfWork, so buchen reads inside its own transaction while
// Betraege reads without one. The result maps invoice number and year to the gross sum of its
// credit notes. The key has no client, so `wo` has to restrict the query to one. An invoice
// without credit notes is absent, and callers get zero through value().
template <class Q> QHash<QPair<qint64, qint32>, Decimal> gutschriften(Q& q, const QString& wo, const QVariantList& werte)
{
    // The status "cancelled" is bound first because its placeholder stands in the join, ahead of
    // those in `wo`.
    QVariantList alle { wert(Verkaufsstatus::Storniert) };
    alle << werte;
    // each credit note by the amount rule, its VAT per rate over its own positions
    QHash<QPair<qint64, qint32>, std::pair<QPair<qint64, qint32>, QList<betrag::Position>>> je;
    for (const db::Row r : q.query(kGutschriftspositionen
                 + QStringLiteral(" JOIN VKRechnungskopf r ON r.Mandant = g.Mandant AND r.RechnungsNr = g.BezugsRechnungsNr AND "
                                  "r.RechnungsJahr = g.BezugsRechnungsJahr ")
                 + wo,
             alle)) {
        // Grouped by credit note first, remembering the invoice each one names; positions of
        // different credit notes are never pooled.
        auto& g = je[{ r.integer(QStringLiteral("RechnungsNr")), qint32(r.integer(QStringLiteral("RechnungsJahr"))) }];
        g.first = { r.integer(QStringLiteral("BezugsRechnungsNr")), qint32(r.integer(QStringLiteral("BezugsRechnungsJahr"))) };
        g.second.append(positionAus(r));
    }
    // Second step, from credit notes to invoices: two credit notes of 10.00 and 5.00 on one
    // invoice add up to 15.00.
    QHash<QPair<qint64, qint32>, Decimal> out;
    for (const auto& [rechnung, positionen] : std::as_const(je))
        out[rechnung] += betrag::Belegsummen(positionen).brutto;
    return out;
}

// Uses the alias r of the invoice head in gutschriften; the values are bound in the order client,
// number, year.
const QString kEineRechnung = QStringLiteral("WHERE r.Mandant = ? AND r.RechnungsNr = ? AND r.RechnungsJahr = ?");

// The head of an invoice with what the payment and the status changes need.
const QString kRechnungskopf = QStringLiteral(
    "SELECT r.Mandant, r.Standort, r.RechnungsNr, r.RechnungsJahr, r.AuftragsNr, r.AuftragsJahr, r.LieferscheinNr, "
    "r.LieferscheinJahr, r.Verarbeitungsstatus, r.GutschriftJN, r.BezugsRechnungsNr, r.Buchungsbetrag, l.PackscheinNr, "
    "l.PackscheinJahr, "
    "a.KundenID, a.AussendienstID, d.Provisionslauf, z.Skonto1, z.Skontotage, r.DatumAnlage FROM VKRechnungskopf r LEFT JOIN "
    "Lieferscheinkopf l ON "
    "l.Mandant = r.Mandant AND l.LieferscheinNr = r.LieferscheinNr AND l.LieferscheinJahr = r.LieferscheinJahr LEFT JOIN "
    "Auftragskopf a ON a.Mandant = r.Mandant AND a.AuftragsNr = r.AuftragsNr AND a.AuftragsJahr = r.AuftragsJahr LEFT JOIN "
    "Aussendienst d ON d.Mandant = a.Mandant AND d.AussendienstID = a.AussendienstID LEFT JOIN Zahlungsbedingungen z ON "
    "z.Mandant = a.Mandant AND z.ZahlungsbedingungID = a.ZahlungsbedingungID WHERE r.Mandant = ? AND r.RechnungsNr = ? AND "
    "r.RechnungsJahr = ?");

// The cash discount (a percentage) that counts for a payment of `h` on `stichtag`.
Decimal skontoAm(const db::Row& h, const QDate& stichtag)
{
    // The day decides the discount: buchen passes the posting date, Betraege passes today. The
    // same invoice can therefore ask different amounts on different days.
    return GeltenderSkonto(zahl(h.value(QStringLiteral("Skonto1"))), h.boolean(QStringLiteral("GutschriftJN")),
        db::values::date(h.value(QStringLiteral("DatumAnlage"))).date(), h.value(QStringLiteral("Skontotage")), stichtag);
}

// Expects a row of kRechnungskopf. The packing slip is not named by the invoice head; its number
// and year come from the joined delivery note.
Belegkette ketteAus(const db::Row& r)
{
    Belegkette k;
    k.mandant = qint32(r.integer(QStringLiteral("Mandant")));
    k.standortID = qint32(r.integer(QStringLiteral("Standort")));
    k.auftragsNr = r.integer(QStringLiteral("AuftragsNr"));
    k.auftragsJahr = qint32(r.integer(QStringLiteral("AuftragsJahr")));
    k.packscheinNr = r.integer(QStringLiteral("PackscheinNr"));
    k.packscheinJahr = qint32(r.integer(QStringLiteral("PackscheinJahr")));
    k.lieferscheinNr = r.integer(QStringLiteral("LieferscheinNr"));
    k.lieferscheinJahr = qint32(r.integer(QStringLiteral("LieferscheinJahr")));
    k.rechnungsNr = r.integer(QStringLiteral("RechnungsNr"));
    k.rechnungsJahr = qint32(r.integer(QStringLiteral("RechnungsJahr")));
    return k;
}

constexpr qint32 kMeldungDatum = 114; // not a valid date
constexpr qint32 kMeldungVerweis = 28; // the database refuses the deletion: other rows refer to the row
constexpr qint32 kMeldungZahl = 15; // not a valid number
constexpr qint32 kBezahlt = wert(Verkaufsstatus::Bezahlt);
constexpr qint32 kTeilbezahlt = wert(Verkaufsstatus::Teilbezahlt);

// The payment inside `unit`: the head is read under lock, so two payments on one invoice
// follow each other and the second adds to the total the first stored.
struct Buchung {
    // Stays 0 when the payment is refused; after a posting it is kBezahlt or kTeilbezahlt.
    qint32 status = 0;
    qint32 meldung = 0; // refused: 82 or 87
    Belegkette kette;
    qint32 kundenID = 0;
    qint32 aussendienstID = 0;
    qint32 provisionslauf = 0;
};

// Why a payment cannot be posted on the invoice of head `h`: 0 when it can.
qint32 zahlungGesperrt(const db::Row& h)
{
    // Payable are the statuses from Berechnet to Teilbezahlt. The check for Bezahlt comes first so
    // that a settled document gets its own message instead of the general one. A credit note that
    // names no invoice passes and can be posted like an invoice.
    const qint32 vorher = qint32(h.integer(QStringLiteral("Verarbeitungsstatus")));
    if (vorher >= kBezahlt)
        return Meldung::Bezahlt;
    if (vorher < wert(Verkaufsstatus::Berechnet) || vorher > kTeilbezahlt)
        return Meldung::ZahlungNicht;
    // A credit note written against an invoice lowers what that invoice asks; it is not paid out.
    if (h.boolean(QStringLiteral("GutschriftJN")) && !h.isNull(QStringLiteral("BezugsRechnungsNr")))
        return Meldung::GutschriftVerrechnet;
    return 0;
}

// Locks the head, checks it, compares the new total with the amount owed, then writes the head,
// the posting row and the statuses. It does not commit; the caller does. When meldung is not 0
// nothing has been written.
Buchung buchen(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, const Decimal& betragNeu, const QDate& faellig,
    const QDate& gebuchtAm, const QString& anwender)
{
    Buchung b;
    // The head alone under lock (an outer join cannot be locked), then with what it names.
    unit.query(QStringLiteral("SELECT Verarbeitungsstatus FROM VKRechnungskopf WHERE Mandant = ? AND RechnungsNr = ? AND "
                              "RechnungsJahr = ?")
            + unit.db().dialect().forUpdate(),
        { mandant, nr, jahr });
    const db::RowSet kopf = unit.query(kRechnungskopf, { mandant, nr, jahr });
    if (kopf.isEmpty()) {
        b.meldung = Meldung::RechnungFehlt;
        return b;
    }
    const db::Row h = kopf.first();
    // Checked again although the window asked ZahlungMoeglich before: only the status read under
    // the lock is still valid when the payment is written.
    b.meldung = zahlungGesperrt(h);
    if (b.meldung != 0)
        return b;
    QList<betrag::Position> positionen;
    for (const db::Row r :
        unit.query(kRechnungspositionen + QStringLiteral(" WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ?"),
            { mandant, nr, jahr }))
        positionen.append(positionAus(r));
    const Decimal bisher = zahl(h.value(QStringLiteral("Buchungsbetrag")));
    // The new total is tested before it is formed and before the first write, so an amount too
    // large ends as a refusal and not as an error halfway through.
    if (!services::modTextfeldFormatierung::BetragHaltbar(bisher, betragNeu)) {
        b.meldung = services::modTextfeldFormatierung::kMeldungZuGross;
        return b;
    }
    const Decimal gesamt = bisher + betragNeu;
    // The discount of the posting date and the credit notes not cancelled go into the amount owed.
    // A gross of 119.00 with 2 percent inside the deadline asks 116.62. With 100.00 already
    // posted, a payment of 16.62 gives Bezahlt and 16.61 gives Teilbezahlt; after the deadline the
    // full 119.00 is needed.
    const Rechnungsbetraege soll = betraegeAus(
        positionen, skontoAm(h, gebuchtAm), gesamt, gutschriften(unit, kEineRechnung, { mandant, nr, jahr }).value({ nr, jahr }));
    // The comparison includes equality, so an invoice fully covered by credit notes owes 0 and is
    // settled even by a payment of 0.
    b.status = gesamt >= soll.skontobetrag ? kBezahlt : kTeilbezahlt;
    // The head keeps the running total and the latest dates and user; an invalid due date is
    // stored as NULL.
    unit.exec(QStringLiteral("UPDATE VKRechnungskopf SET Buchungsbetrag = ?, DatumFaelligkeit = ?, DatumZahlung = ?, "
                             "BuchungsAnwender = ? WHERE Mandant = ? AND RechnungsNr = ? AND RechnungsJahr = ?"),
        { gesamt, faellig.isValid() ? QVariant(QDateTime(faellig, QTime(0, 0))) : QVariant(), QDateTime(gebuchtAm, QTime(0, 0)),
            anwender, mandant, nr, jahr });
    // One row per payment with its own amount. After 100.00 and 16.62 the head shows 116.62, while
    // the rows show 100.00 and 16.62.
    unit.exec(
        QStringLiteral("INSERT INTO VKRechnungBuchungen (Mandant, RechnungsNr, RechnungsJahr, Betrag, "
                       "Verarbeitungsstatus, DatumFaelligkeit, DatumBuchung, BuchungsAnwender, DatumAnlage) VALUES (?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)"),
        { mandant, nr, jahr, betragNeu, b.status, faellig.isValid() ? QVariant(QDateTime(faellig, QTime(0, 0))) : QVariant(),
            QDateTime(gebuchtAm, QTime(0, 0)), anwender, jetzt() });
    b.kette = ketteAus(h);
    // Statuses are only raised here, so a second partial payment adds to the total but leaves the
    // chain at Teilbezahlt.
    RechnungsstatusSetzen(unit, b.kette, b.status);
    // Settled, the invoice has taken its credit notes with it: they were offset, not paid out.
    if (b.status == kBezahlt)
        for (const db::Row g : unit.query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = "
                                                         "? AND BezugsRechnungsNr = ? AND BezugsRechnungsJahr = ? AND "
                                                         "GutschriftJN = 1 AND Verarbeitungsstatus < ?"),
                 { mandant, nr, jahr, kBezahlt })) {
            // Only the keys of the credit note are filled in. RechnungsstatusSetzen stops after
            // head and positions of a credit note, so the order and delivery numbers are not
            // needed.
            Belegkette gutschrift;
            gutschrift.mandant = mandant;
            gutschrift.rechnungsNr = g.integer(QStringLiteral("RechnungsNr"));
            gutschrift.rechnungsJahr = qint32(g.integer(QStringLiteral("RechnungsJahr")));
            RechnungsstatusSetzen(unit, gutschrift, kBezahlt);
        }
    // Handed back for the commission step, which VKRechnungBuchen runs after the posting and
    // before the commit.
    b.kundenID = qint32(h.integer(QStringLiteral("KundenID")));
    b.aussendienstID = qint32(h.integer(QStringLiteral("AussendienstID")));
    b.provisionslauf = qint32(h.integer(QStringLiteral("Provisionslauf")));
    return b;
}

} // namespace

std::optional<qint32> Kopfstatus(db::Database& db, const QString& tabelle, qint32 mandant, qint64 nummer, qint32 jahr)
{
    // Table and column names cannot be bound as values and are put into the SQL text, so only the
    // four heads listed here are accepted. A new document type needs an entry with its number and
    // year column.
    static const QHash<QString, std::pair<QString, QString>> spalten {
        { QStringLiteral("Packscheinkopf"), { QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr") } },
        { QStringLiteral("Lieferscheinkopf"), { QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr") } },
        { QStringLiteral("VKRechnungskopf"), { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr") } },
        { QStringLiteral("Auftragskopf"), { QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr") } },
    };
    const auto it = spalten.constFind(tabelle);
    // An unknown table and a missing document look the same to the caller: no value.
    if (it == spalten.constEnd())
        return std::nullopt;
    const db::RowSet rs = db.query(QStringLiteral("SELECT Verarbeitungsstatus FROM %1 WHERE Mandant = ? AND %2 = ? AND %3 = ?")
                                       .arg(it.key(), it->first, it->second),
        { mandant, nummer, jahr });
    if (rs.isEmpty())
        return std::nullopt;
    return qint32(rs.first().value(0).toLongLong());
}

// Moves a packing slip from one of the statuses in `von` to a new one and brings its positions and
// the order along, the order with a status of its own. These writes are not limited to raising, so
// a step back works through the same function.
Ergebnis PackscheinStatusSetzen(
    db::Database& db, const Belegkette& kette, const QList<qint32>& von, qint32 packscheinStatus, qint32 auftragStatus)
{
    return versuchen(QStringLiteral("PackscheinVerarbeiten"),
        QStringLiteral("Fehler beim Setzen des Status von PackscheinNr: ") + QString::number(kette.packscheinNr), [&] {
            db::UnitOfWork unit(db);
            // Test and change are one statement: the head is updated only at this site and in one
            // of the allowed statuses. Unless exactly one row changes, for example because another
            // workstation was faster, the step is refused without a message and nothing else is
            // written.
            if (vs::StatusSetzen(unit,
                    { QStringLiteral("Packscheinkopf"), kette.mandant, kette.packscheinNr, kette.packscheinJahr, kette.standortID,
                        QVariant(), {} },
                    packscheinStatus, vs::Vorher::einer(von))
                != 1)
                return abgelehnt();
            // The head is done, hence kopf = false; the positions follow unconditionally.
            packschein(unit, kette, packscheinStatus, false, false);
            auftrag(unit, kette, auftragStatus);
            unit.commit();
            return Ergebnis();
        });
}

// The delivery note takes its new status, while the order and the packing slip before it both take
// `davor`.
Ergebnis LieferscheinStatusSetzen(
    db::Database& db, const Belegkette& kette, const QList<qint32>& von, qint32 lieferscheinStatus, qint32 davor)
{
    return versuchen(QStringLiteral("LieferscheinVerarbeiten"),
        QStringLiteral("Fehler beim Setzen des Status von LieferscheinNr: ") + QString::number(kette.lieferscheinNr), [&] {
            db::UnitOfWork unit(db);
            // The same guard as for the packing slip: exactly one head at the site in an allowed
            // status has to change, or the step ends as a refusal.
            if (vs::StatusSetzen(unit,
                    { QStringLiteral("Lieferscheinkopf"), kette.mandant, kette.lieferscheinNr, kette.lieferscheinJahr,
                        kette.standortID, QVariant(), {} },
                    lieferscheinStatus, vs::Vorher::einer(von))
                != 1)
                return abgelehnt();
            lieferschein(unit, kette, lieferscheinStatus, false, false);
            auftrag(unit, kette, davor);
            packschein(unit, kette, davor);
            unit.commit();
            return Ergebnis();
        });
}

// Raises the invoice and, unless it is a credit note, the documents behind it. A row already at or
// above the target stays as it is, so repeated or late calls do no harm to a later status. The
// result tells only whether the invoice head itself moved, not whether other rows did.
bool RechnungsstatusSetzen(db::UnitOfWork& unit, const Belegkette& k, qint32 status)
{
    const bool kopf = setzen(unit, "VKRechnungskopf", k.mandant, k.rechnungsNr, k.rechnungsJahr, status, true) == 1;
    setzen(unit, "VKRechnungsposition", k.mandant, k.rechnungsNr, k.rechnungsJahr, status, true);
    // A credit note's status is its own: the order, packing slip and delivery note behind it
    // follow their invoice, not the credit note printed or paid.
    if (zahl(unit.scalar(QStringLiteral("SELECT GutschriftJN FROM VKRechnungskopf WHERE Mandant = ? AND RechnungsNr = ? AND "
                                        "RechnungsJahr = ?"),
            { k.mandant, k.rechnungsNr, k.rechnungsJahr }))
        != Decimal())
        return kopf;
    // Number 0 means the chain has no such document; the guards keep the update from being sent
    // for a number that names nothing.
    if (k.lieferscheinNr != 0)
        lieferschein(unit, k, status, true);
    if (k.packscheinNr != 0)
        packschein(unit, k, status, true);
    if (k.auftragsNr != 0)
        auftrag(unit, k, status, true);
    return kopf;
}

// For callers without a unit of their own. The lambda may be run again after a deadlock, so it
// must do nothing outside the unit. Code already in a unit, such as buchen, calls the other
// overload to keep everything in one transaction.
bool RechnungsstatusSetzen(db::Database& db, const Belegkette& kette, qint32 status)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return RechnungsstatusSetzen(unit, kette, status); });
}

// Amounts as of today: once the discount deadline has passed, the amount to pay rises without any
// change in the data. An invoice that does not exist yields default amounts, not an error.
Rechnungsbetraege Betraege(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr)
{
    const db::RowSet kopf = db.query(kRechnungskopf, { mandant, rechnungsNr, rechnungsJahr });
    if (kopf.isEmpty())
        return {};
    QList<betrag::Position> positionen;
    for (const db::Row r :
        db.query(kRechnungspositionen + QStringLiteral(" WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ?"),
            { mandant, rechnungsNr, rechnungsJahr }))
        positionen.append(positionAus(r));
    return betraegeAus(positionen, skontoAm(kopf.first(), QDate::currentDate()),
        zahl(kopf.first().value(QStringLiteral("Buchungsbetrag"))),
        gutschriften(db, kEineRechnung, { mandant, rechnungsNr, rechnungsJahr }).value({ rechnungsNr, rechnungsJahr }));
}

// Reads without a lock and is therefore only advance notice for the user; buchen decides. A
// missing invoice is answered with ZahlungNicht here, whereas buchen reports RechnungFehlt.
qint32 ZahlungMoeglich(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr)
{
    const db::RowSet kopf = db.query(kRechnungskopf, { mandant, rechnungsNr, rechnungsJahr });
    return kopf.isEmpty() ? Meldung::ZahlungNicht : zahlungGesperrt(kopf.first());
}

// `wo` is appended after the last join, so it brings its own keyword such as WHERE and can address
// the invoice head as r. `werte` fill its placeholders in order.
QHash<QPair<qint64, qint32>, Decimal> Gutschriften(db::Database& db, const QString& wo, const QVariantList& werte)
{
    return gutschriften(db, wo, werte);
}

// Lists the credit notes of one invoice that are not cancelled, as year and number, for example
// "2024-17", ordered by year and then number. The gross sum comes from the same routine the
// payment uses, and is queried only when there is at least one.
Gutschriftsabzug GutschriftenDerRechnung(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr)
{
    Gutschriftsabzug g;
    for (const db::Row r : db.query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = ? AND "
                                                   "GutschriftJN = 1 AND Verarbeitungsstatus < ? AND BezugsRechnungsNr = ? AND "
                                                   "BezugsRechnungsJahr = ? ORDER BY RechnungsJahr, RechnungsNr"),
             { mandant, wert(Verkaufsstatus::Storniert), rechnungsNr, rechnungsJahr }))
        g.nummern.append(QString::number(r.integer(QStringLiteral("RechnungsJahr"))) + u'-'
            + QString::number(r.integer(QStringLiteral("RechnungsNr"))));
    if (!g.nummern.isEmpty())
        g.brutto = gutschriften(db, kEineRechnung, { mandant, rechnungsNr, rechnungsJahr }).value({ rechnungsNr, rechnungsJahr });
    return g;
}

// The deadline day itself still counts: with a deadline of 11 March, a payment on 11 March keeps
// its 2 percent and one on 12 March gets 0. Credit notes and invoices without a valid date never
// carry a discount.
Decimal GeltenderSkonto(
    const Decimal& skonto, bool gutschrift, const QDate& rechnungsdatum, const QVariant& skontotage, const QDate& stichtag)
{
    if (gutschrift || !rechnungsdatum.isValid() || stichtag > betrag::Skontofrist(rechnungsdatum, skontotage))
        return Decimal();
    return skonto;
}

Decimal Zahlbetrag(const Decimal& brutto, const Decimal& gutgeschrieben, const Decimal& skonto)
{
    const Decimal rest = brutto > gutgeschrieben ? brutto - gutgeschrieben : Decimal();
    return rest - betrag::Skontoabzug(rest, skonto);
}

// --- packing-slip position --------------------------------------------------------------------

db::RowSet Packscheinposition(db::Database& db, qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr, qint32 position)
{
    // The left join keeps positions that have no reason for a change; their Aenderungsgrund is
    // then NULL.
    return db.query(QStringLiteral("SELECT p.*, g.Aenderungsgrund FROM Packscheinposition p LEFT JOIN Aenderungsgruende g ON "
                                   "g.Mandant = p.Mandant AND g.AenderungsgrundID = p.AenderungsgrundID WHERE p.Mandant = ? AND "
                                   "p.PackscheinNr = ? AND p.PackscheinJahr = ? AND p.Packscheinposition = ?"),
        { mandant, packscheinNr, packscheinJahr, position });
}

// Lowers the packed quantity of a position or removes it, and gives the difference back to the
// order's reservations and the stock unit. With `entfernen` the value of `neu` is ignored and the
// whole packed quantity is released.
Ergebnis PackscheinpositionAendern(Kontext& ctx, qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr,
    qint32 packscheinposition, const Decimal& neu, bool entfernen, qint32 aenderungsgrundID)
{
    // Removing the position is deleting it: a failure is told as the deletion service tells one
    // (its log-book row; a refusal by the database's rules with message 28 alone).
    const QString funktion = entfernen ? services::modDatenFelder::LoeschfehlerFunktion()
                                       : QStringLiteral("DatenAnlegenBearbeiten aus: frmPackscheinPositionBearbeiten");
    const QString eintrag = entfernen ? services::modDatenFelder::LoeschfehlerEintrag()
                                      : QStringLiteral("Fehler beim Speichern der Packscheinposition");
    return versuchen(funktion, eintrag, [&] {
        try {
            // Run again when the server ends it as a deadlock victim (db::UnitOfWork::retrying);
            // the order's and the packing slip's rows before the unit (the one lock order).
            return db::UnitOfWork::retrying(ctx.db, [&](db::UnitOfWork& unit) {
                // Locked for the rest of the unit, so the packed quantity and status checked below
                // are still the ones in place when the position is written.
                const db::RowSet rs = unit.query(
                    QStringLiteral(
                        "SELECT AuftragsNr, AuftragsJahr, Auftragsposition, ArtikelNr, NRArtikelJN, Packmenge, "
                        "BuchungsID, Verarbeitungsstatus FROM Packscheinposition WHERE Mandant = ? AND PackscheinNr = ? "
                        "AND PackscheinJahr = ? AND Packscheinposition = ?")
                        + unit.db().dialect().forUpdate(),
                    { mandant, packscheinNr, packscheinJahr, packscheinposition });
                // A position that is gone and one that has moved beyond PackscheinFreigegeben get
                // the same message. All refusals in this lambda come before its first write.
                if (rs.isEmpty())
                    return abgelehnt(Meldung::SchonVerarbeitet);
                const db::Row z = rs.first();
                if (z.integer(QStringLiteral("Verarbeitungsstatus")) > wert(Verkaufsstatus::PackscheinFreigegeben))
                    return abgelehnt(Meldung::SchonVerarbeitet);
                const Decimal gepackt = zahl(z.value(QStringLiteral("Packmenge")));
                // The new quantity may only go down: with 10 packed, 0 to 10 is accepted. Leaving
                // it at 10 releases nothing and only records user, time and reason.
                if (!entfernen && (neu < Decimal() || neu > gepackt))
                    return abgelehnt(Meldung::PackmengeZuGross);
                const Decimal frei = entfernen ? gepackt : gepackt - neu;
                const qint64 buchungsID = z.integer(QStringLiteral("BuchungsID"));
                const QString artikel = z.text(QStringLiteral("ArtikelNr"));
                // The order of these six values matches the placeholders of the reservation query,
                // and entries 1 to 3 are reused as part of the key for each reservation row.
                const QVariantList position { mandant, z.integer(QStringLiteral("AuftragsNr")),
                    z.integer(QStringLiteral("AuftragsJahr")), z.integer(QStringLiteral("Auftragsposition")), buchungsID,
                    z.boolean(QStringLiteral("NRArtikelJN")) ? 1 : 0 };
                if (frei > Decimal()) {
                    // The order's reservation rows of this unit give back the quantity, then the unit.
                    Decimal offen = frei;
                    // The highest Reservierposition comes first, so the quantity is taken back
                    // from the end of the list.
                    const db::RowSet reserviert = unit.query(
                        QStringLiteral(
                            "SELECT Reservierposition, Menge FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr "
                            "= ? AND AuftragsJahr = ? AND Auftragsposition = ? AND BuchungsID = ? AND NRArtikelJN = ? "
                            "ORDER BY Reservierposition DESC"),
                        position);
                    for (const db::Row r : reserviert) {
                        if (offen <= Decimal())
                            break;
                        const Decimal menge = zahl(r.value(QStringLiteral("Menge")));
                        // Takes the whole row or just what is still open. Releasing 5 from rows of
                        // 3 and 4 takes all 3 of the first and 2 of the second, which keeps 2.
                        const Decimal weg = menge < offen ? menge : offen;
                        const QVariantList schluessel { mandant, position.at(1), position.at(2), position.at(3),
                            r.integer(QStringLiteral("Reservierposition")) };
                        // An emptied row is deleted only when the position itself is removed;
                        // after a mere reduction it stays with quantity 0.
                        if (entfernen && weg == menge)
                            unit.exec(
                                QStringLiteral("DELETE FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? AND "
                                               "AuftragsJahr = ? AND Auftragsposition = ? AND Reservierposition = ?"),
                                schluessel);
                        else
                            unit.exec(
                                QStringLiteral("UPDATE AuftragsReservierungen SET Menge = ? WHERE Mandant = ? AND AuftragsNr = "
                                               "? AND AuftragsJahr = ? AND Auftragsposition = ? AND Reservierposition = ?"),
                                QVariantList { menge - weg } + schluessel);
                        offen -= weg;
                    }
                }
                const QVariantList schluessel { mandant, packscheinNr, packscheinJahr, packscheinposition };
                // The position is changed after its reservations and before the stock unit. On a
                // change, a reason of 0 is stored as NULL, meaning none was given.
                if (entfernen)
                    unit.exec(
                        QStringLiteral("DELETE FROM Packscheinposition WHERE Mandant = ? AND PackscheinNr = ? AND PackscheinJahr "
                                       "= ? AND Packscheinposition = ?"),
                        schluessel);
                else
                    unit.exec(
                        QStringLiteral("UPDATE Packscheinposition SET Packmenge = ?, DatumAenderung = ?, AenderungsAnwender = ?, "
                                       "AenderungsgrundID = ? WHERE Mandant = ? AND PackscheinNr = ? AND PackscheinJahr = ? "
                                       "AND Packscheinposition = ?"),
                        QVariantList { neu, jetzt(), ctx.session.strAnwender,
                            aenderungsgrundID != 0 ? QVariant(aenderungsgrundID) : QVariant() }
                            + schluessel);
                // Negative because reserved quantity is given back: going from 10 to 7 books -3.
                // It comes last to keep the lock order named above.
                if (frei > Decimal())
                    lb::EinheitenAktualisieren(ctx.session, unit, buchungsID, artikel, -frei, lb::Art::Reservierung);
                return Ergebnis();
            });
        } catch (const db::DbError& e) {
            // Only a deletion refused by the database's integrity rules becomes a plain refusal.
            // Other database errors go on to the surrounding versuchen, which reports them as
            // failures.
            if (entfernen && e.category() == db::ErrorCategory::Integrity)
                return abgelehnt(kMeldungVerweis);
            throw;
        }
    });
}

// --- payment ----------------------------------------------------------------------------------

Zahlungsergebnis VKRechnungBuchen(Kontext& ctx, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr,
    const Decimal& betragNeu, const QDate& faelligkeit, const QDate& buchungsdatum)
{
    Zahlungsergebnis out;
    const QString funktion = QStringLiteral("VKRechnungBuchen aus Modul modVerkauf");
    const QString eintrag = QStringLiteral("Fehler beim buchen der Rechnung: %1-%2").arg(rechnungsNr).arg(rechnungsJahr);
    // Date and amount are checked before a unit is opened, so wrong input costs no lock. An amount
    // of 0 is allowed.
    if (!buchungsdatum.isValid()) {
        out.ergebnis = abgelehnt(kMeldungDatum);
        return out;
    }
    // A payment adds to the total; a negative one would lower it below a status already reached.
    if (betragNeu < Decimal()) {
        out.ergebnis = abgelehnt(kMeldungZahl);
        return out;
    }
    out.ergebnis = versuchen(funktion, eintrag, [&] {
        db::UnitOfWork unit(ctx.db);
        // A refusal from buchen returns before the commit and carries its message number on to the
        // caller.
        const Buchung b
            = buchen(unit, mandant, rechnungsNr, rechnungsJahr, betragNeu, faelligkeit, buchungsdatum, ctx.session.strAnwender);
        if (b.meldung != 0)
            return abgelehnt(b.meldung);
        out.status = b.status;
        Ergebnis r;
        // Commission runs only when this payment settles the invoice, the representative's
        // Provisionslauf is 3, and both customer and representative are known.
        if (b.status == kBezahlt && b.provisionslauf == 3 && b.aussendienstID != 0 && b.kundenID != 0) {
            // In this unit of work: the commission row comes with the payment or not at all.
            const Ergebnis p
                = ProvisonslaufStarten(ctx, mandant, b.kundenID, b.kette.auftragsNr, b.kette.auftragsJahr, b.aussendienstID);
            // Only a failure stops the payment, by returning before the commit. A commission that
            // was merely refused leaves the payment valid, and out.provision stays false.
            if (p.ausgang == Ausgang::Fehlgeschlagen)
                return p;
            out.provision = p.erledigt();
            r.protokoll = p.protokoll;
        }
        unit.commit();
        return r;
    });
    // Status and commission flag are set inside the lambda before the commit. If that commit fails
    // they would report a payment that was not stored, so they are cleared here.
    if (!out.ergebnis.erledigt()) {
        out.status = 0;
        out.provision = false;
    }
    return out;
}

// --- credit note --------------------------------------------------------------------------------

Rechnungspositionen RechnungspositionenLesen(db::Database& db, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr)
{
    // Net, VAT and gross of each position come from the stored procedure and are summed for the
    // total. `werte` keeps the price data beside them, so that GutschriftsbetragBerechnen can work
    // out a different quantity later without another query.
    Rechnungspositionen out;
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_VK_RechnungsPositionUebersicht"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@RechnungsNr"), rechnungsNr },
            { QStringLiteral("@RechnungsJahr"), rechnungsJahr } });
    for (const db::Row r : rs) {
        Rechnungsposition p;
        p.position = qint32(r.integer(QStringLiteral("Rechnungsposition")));
        p.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        p.bezeichnung = r.text(QStringLiteral("ArtikelbezKurz"));
        p.waehrung = r.text(QStringLiteral("Waehrung"));
        p.naturalrabatt = r.boolean(QStringLiteral("NRArtikelJN"));
        p.werte = positionAus(r);
        p.netto = r.decimal(QStringLiteral("Nettopreis"));
        p.mwst = r.decimal(QStringLiteral("Mehrwertsteuer"));
        p.brutto = r.decimal(QStringLiteral("Bruttopreis"));
        out.brutto += p.brutto;
        out.positionen.append(p);
    }
    return out;
}

// Prices a chosen quantity of an invoice position: 4 pieces at 5.00 each without discount and with
// 19 percent VAT give 20.00 net, 3.80 VAT and 23.80 gross. Natural-rebate rows give zero. VAT is
// figured on this line alone, whereas GutschriftAusRechnung shares it out over the whole credit
// note, so the stored figure may differ slightly.
Gutschriftsbetrag GutschriftsbetragBerechnen(const Rechnungsposition& p, const Decimal& menge)
{
    Gutschriftsbetrag g;
    if (p.naturalrabatt)
        return g;
    betrag::Position w = p.werte;
    w.menge = menge;
    g.netto = betrag::Nettobetrag(w);
    g.mwst = betrag::Mehrwertsteuer(g.netto, w.ust);
    g.brutto = g.netto + g.mwst;
    return g;
}

// Quantities already credited, per position number of the invoice. The joins drop positions that
// were never credited, so these are missing from the result and value() gives zero for them.
QHash<qint32, Decimal> Gutgeschrieben(db::UnitOfWork& unit, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr)
{
    // A credit note's position names the invoice's order position, article and natural-rebate
    // flag, its head the invoice.
    const db::RowSet rs = unit.query(
        QStringLiteral("SELECT p.Rechnungsposition, SUM(g.Menge) AS Menge FROM VKRechnungsposition p JOIN VKRechnungskopf gk ON "
                       "gk.Mandant = p.Mandant AND gk.BezugsRechnungsNr = p.RechnungsNr AND gk.BezugsRechnungsJahr = "
                       "p.RechnungsJahr AND gk.GutschriftJN = 1 JOIN VKRechnungsposition g ON g.Mandant = gk.Mandant AND "
                       "g.RechnungsNr = gk.RechnungsNr AND g.RechnungsJahr = gk.RechnungsJahr AND g.AuftragsNr = p.AuftragsNr "
                       "AND g.AuftragsJahr = p.AuftragsJahr AND g.Auftragsposition = p.Auftragsposition AND g.ArtikelNr = "
                       "p.ArtikelNr AND g.NRArtikelJN = p.NRArtikelJN WHERE p.Mandant = ? AND p.RechnungsNr = ? AND "
                       "p.RechnungsJahr = ? GROUP BY p.Rechnungsposition"),
        { mandant, rechnungsNr, rechnungsJahr });
    QHash<qint32, Decimal> menge;
    for (const db::Row r : rs)
        menge.insert(qint32(r.integer(QStringLiteral("Rechnungsposition"))), zahl(r.value(QStringLiteral("Menge"))));
    return menge;
}

// Writes a credit note for selected quantities of an invoice. It checks the invoice, holds it,
// checks every line, then draws a number and writes head and positions. A single line that fails
// refuses the whole request.
Ergebnis GutschriftAusRechnung(
    Kontext& ctx, qint32 mandant, qint64 rechnungsNr, qint32 rechnungsJahr, const QList<Gutschriftszeile>& zeilen)
{
    if (zeilen.isEmpty())
        return abgelehnt(Meldung::GutschriftNicht);
    return versuchen(QStringLiteral("GutschriftAusRechnung aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen der Gutschrift aus Rechnung: ") + QString::number(rechnungsNr), [&] {
            db::UnitOfWork unit(ctx.db);
            const db::RowSet kopf = unit.query(
                QStringLiteral(
                    "SELECT Standort, AuftragsNr, AuftragsJahr, LieferscheinNr, LieferscheinJahr, Verarbeitungsstatus, "
                    "GutschriftJN FROM VKRechnungskopf WHERE Mandant = ? AND RechnungsNr = ? AND RechnungsJahr = ?"),
                { mandant, rechnungsNr, rechnungsJahr });
            if (kopf.isEmpty())
                return abgelehnt(Meldung::GutschriftNicht);
            const db::Row h = kopf.first();
            const qint64 status = h.integer(QStringLiteral("Verarbeitungsstatus"));
            // Creditable are invoices from Berechnet to RechnungGedruckt. Once a payment has
            // raised the status, or when the document is itself a credit note, the request is
            // refused.
            if (h.boolean(QStringLiteral("GutschriftJN")) || status < wert(Verkaufsstatus::Berechnet)
                || status > wert(Verkaufsstatus::RechnungGedruckt))
                return abgelehnt(Meldung::GutschriftNicht);
            // The invoice is held until this credit note is written, so that what earlier credit
            // notes took, read below, stays as read (a second workstation waits).
            unit.exec(QStringLiteral("UPDATE VKRechnungskopf SET Verarbeitungsstatus = Verarbeitungsstatus WHERE Mandant = ? AND "
                                     "RechnungsNr = ? AND RechnungsJahr = ?"),
                { mandant, rechnungsNr, rechnungsJahr });
            const QHash<qint32, Decimal> gutgeschrieben = Gutgeschrieben(unit, mandant, rechnungsNr, rechnungsJahr);
            // Maps the position number to its row index in `positionen`, so the checks and both
            // later loops find their invoice row without another query.
            QHash<qint32, qsizetype> rechnung;
            const db::RowSet positionen = unit.query(
                QStringLiteral(
                    "SELECT p.Rechnungsposition, p.AuftragsNr, p.AuftragsJahr, p.Auftragsposition, p.PreisProEinheitID, "
                    "p.ArtikelNr, p.MengeneinheitID, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.NRArtikelJN, "
                    "ap.Rabatt FROM VKRechnungsposition p LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND "
                    "ap.AuftragsNr = p.AuftragsNr AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = "
                    "p.Auftragsposition WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ?"),
                { mandant, rechnungsNr, rechnungsJahr });
            for (qsizetype i = 0; i < positionen.size(); ++i)
                rechnung.insert(qint32(positionen.row(i).integer(QStringLiteral("Rechnungsposition"))), i);
            // Every row is checked before anything is written.
            for (const Gutschriftszeile& z : zeilen) {
                // A position number that the invoice does not have refuses the request, which also
                // makes the later lookups by the same number certain to hit.
                const auto it = rechnung.constFind(z.rechnungsposition);
                if (it == rechnung.constEnd())
                    return abgelehnt(Meldung::GutschriftNicht);
                // With 10 invoiced and 4 credited earlier, a line of 6 passes and one of 7 is
                // refused, as are quantities of 0 or less and rows whose price unit is zero.
                const db::Row r = positionen.row(*it);
                // never more than was invoiced less what earlier credit notes took
                if (zahl(r.value(QStringLiteral("PreisProeinheit"))).isZero() || z.menge <= Decimal()
                    || z.menge > zahl(r.value(QStringLiteral("Menge"))) - gutgeschrieben.value(z.rechnungsposition))
                    return abgelehnt(Meldung::GutschriftNicht);
            }
            // The credit note belongs to the current year, which may differ from the year of the
            // invoice it names.
            const qint32 jahr = QDate::currentDate().year();
            // Drawn only after all checks have passed, so a refused request takes no number.
            const qint64 nummer = db::NumberRanges::drawNext(unit, mandant, QStringLiteral("VKRG"));
            // The head names the invoice it credits.
            unit.exec(QStringLiteral("INSERT INTO VKRechnungskopf (Mandant, Standort, AuftragsNr, AuftragsJahr, LieferscheinNr, "
                                     "LieferscheinJahr, RechnungsNr, RechnungsJahr, Verarbeitungsstatus, FibuUebergabeJN, "
                                     "GutschriftJN, BezugsRechnungsNr, BezugsRechnungsJahr, DatumAnlage, Anwender) VALUES (?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?)"),
                { mandant, h.value(QStringLiteral("Standort")), h.value(QStringLiteral("AuftragsNr")),
                    h.value(QStringLiteral("AuftragsJahr")), h.value(QStringLiteral("LieferscheinNr")),
                    h.value(QStringLiteral("LieferscheinJahr")), nummer, jahr, wert(Verkaufsstatus::Berechnet), rechnungsNr,
                    rechnungsJahr, jetzt(), ctx.session.strAnwender });
            // The credited positions at the prices the invoice stored, not as the list shows them;
            // each position's VAT is its share of its rate's VAT over the credit note, so that its
            // rows add up to the totals it prints and settles.
            QList<betrag::Position> gutschrift;
            for (const Gutschriftszeile& z : zeilen) {
                const db::Row r = positionen.row(rechnung.value(z.rechnungsposition));
                betrag::Position w = positionAus(r);
                w.menge = z.menge;
                // A natural-rebate row becomes an empty position instead of being left out. The
                // list must stay in step with `zeilen`, because the loop below reads both, and the
                // VAT shares, by the same index.
                if (r.boolean(QStringLiteral("NRArtikelJN")))
                    w = {};
                gutschrift.append(w);
            }
            // Needs the complete list at once, since a share depends on the other positions with
            // the same rate.
            const QList<Decimal> anteile = betrag::MwstAnteile(gutschrift);
            for (qsizetype i = 0; i < zeilen.size(); ++i) {
                const Gutschriftszeile& z = zeilen.at(i);
                const db::Row r = positionen.row(rechnung.value(z.rechnungsposition));
                Gutschriftsbetrag g;
                g.netto = betrag::Nettobetrag(gutschrift.at(i));
                g.mwst = anteile.at(i);
                g.brutto = g.netto + g.mwst;
                const bool nr = r.boolean(QStringLiteral("NRArtikelJN"));
                // Natural-rebate rows are stored with price and VAT rate 0 but with their real
                // quantity, so Gutgeschrieben counts them against later credit notes.
                const Decimal preis = nr ? Decimal() : gutschrift.at(i).preis;
                const Decimal ustSatz = nr ? Decimal() : gutschrift.at(i).ust;
                // Order position, article and natural-rebate flag are copied from the invoice row,
                // because Gutgeschrieben finds credited quantities by exactly these columns. The
                // row's own number is z.platz, and PosBetrag takes the gross amount.
                unit.exec(
                    QStringLiteral("INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, "
                                   "AuftragsNr, AuftragsJahr, Auftragsposition, PreisProeinheit, PreisProEinheitID, ArtikelNr, "
                                   "MengeneinheitID, Menge, ust, UstBetrag, Preis, PosBetrag, Verarbeitungsstatus, NRArtikelJN, "
                                   "DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    { mandant, nummer, jahr, z.platz, r.value(QStringLiteral("AuftragsNr")),
                        r.value(QStringLiteral("AuftragsJahr")), r.value(QStringLiteral("Auftragsposition")),
                        r.value(QStringLiteral("PreisProeinheit")), r.value(QStringLiteral("PreisProEinheitID")),
                        r.text(QStringLiteral("ArtikelNr")), r.value(QStringLiteral("MengeneinheitID")), z.menge, ustSatz, g.mwst,
                        preis, g.brutto, wert(Verkaufsstatus::Berechnet), nr ? 1 : 0, jetzt(), ctx.session.strAnwender });
            }
            unit.commit();
            Ergebnis e;
            // Number and year reach the caller only once the commit has gone through.
            e.nummer = nummer;
            e.jahr = jahr;
            return e;
        });
}

} // namespace tarvik::sales::modVerkauf
