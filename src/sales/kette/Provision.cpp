/*
 * Works out the commission a representative earns on an order, stores it as a row of
 * AussendienstProvisionen and later marks such rows as settled. ProvisonslaufStarten first asks
 * ProvisionVorhanden for an existing row, then has laufen calculate and insert inside schritt.
 * ProvisionBerechnen takes the order's totals from Auftragssummen and the rate from the scale kept
 * per representative and customer. The table's key is what prevents a second row; the question
 * beforehand only saves the work.
 */
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"
#include "services/document/Positionszeile.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDate>
#include <QDateTime>

namespace tarvik::sales::modVerkauf {

using namespace kette;

// False means "no row found" or "could not be asked": a DbError ends here and goes into `fehler`,
// if the caller passes one. Whoever has to tell the two apart must pass it.
bool ProvisionVorhanden(db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr,
    qint32 aussendienstID, Ergebnis::Protokollzeile* fehler)
{
    try {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen WHERE Mandant = ? AND KundenID = ? AND "
                                        "AuftragsNr = ? AND AuftragsJahr = ? AND AussendienstID = ?"),
                     { mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID })
                   .toLongLong()
            != 0;
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = { QStringLiteral("ProvisionVorhanden aus Modul modVerkauf"),
                QStringLiteral("Fehler beim Ermitteln des Provisionslauf für den AuftragsNr: %1AuftragsJahr = %2")
                    .arg(auftragsNr)
                    .arg(auftragsJahr),
                e.description(), e.oldNumber() };
        return false;
    }
}

// Adds up all positions of the order by the document rule instead of in SQL, so that the
// commission rests on totals rounded as on a document.
services::document::Summen Auftragssummen(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    QList<services::document::Position> positionen;
    for (const db::Row r : db.query(QStringLiteral("SELECT Menge, Preis, PreisProeinheit, Rabatt, ust FROM Auftragsposition "
                                                   "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
             { mandant, auftragsNr, auftragsJahr })) {
        positionen.append(services::document::PositionAusZeile(r));
    }
    return services::document::Belegsummen(positionen);
}

std::optional<Provision> ProvisionBerechnen(
    db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID)
{
    const db::RowSet staffel = db.query(
        QStringLiteral("SELECT AbUmsatz, ProvisionsSatz, BruttoJN FROM Aussendienststaffel WHERE Mandant = ? AND AussendienstID "
                       "= ? AND KundenID = ? ORDER BY AbUmsatz"),
        { mandant, aussendienstID, kundenID });
    // Without a scale for this representative and customer there is no commission at all, which
    // laufen reports as NichtsZuTun without writing a row.
    if (staffel.isEmpty())
        return std::nullopt;
    const services::document::Summen summen = Auftragssummen(db, mandant, auftragsNr, auftragsJahr);
    Provision out;
    // The rows come in ascending order of AbUmsatz, so the last threshold reached wins; without
    // the ORDER BY a lower rate could overwrite a higher step. With steps 0 at 2 %, 1000 at 3 %
    // and 5000 at 4 %, a total of 1200 takes 2, then 3, and leaves the third step alone. If no
    // threshold is reached, amount and rate keep their initial values and a result is still
    // returned.
    for (const db::Row s : staffel) {
        const bool b = s.boolean(QStringLiteral("BruttoJN"));
        const Decimal basis = b ? summen.brutto : summen.netto;
        out.brutto = b;
        if (zahl(s.value(QStringLiteral("AbUmsatz"))) <= basis) {
            out.auftragsbetrag = basis;
            out.satz = zahl(s.value(QStringLiteral("ProvisionsSatz")));
        }
    }
    // Multiplied first and rounded to cents only at the end, a half cent going away from zero:
    // 50.00 at 2.25 % gives 1.125 and so 1.13.
    out.betrag = (out.auftragsbetrag * out.satz).divided(Decimal(100), 2, Rounding::HalfAwayFromZero);
    return out;
}

namespace {

// The commission row written in a unit of work of its own (the key keeps a second row out).
Ergebnis laufen(Kontext& ctx, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID,
    const QString& funktion, const QString& eintrag)
{
    return schritt(ctx, funktion, eintrag, [&](db::UnitOfWork& unit) {
        const std::optional<Provision> p
            = ProvisionBerechnen(ctx.db, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID);
        Ergebnis e;
        if (!p) {
            e.ausgang = Ausgang::NichtsZuTun;
            return e;
        }
        try {
            // The key (client, representative, customer, order) keeps a second row out, also
            // one that another workstation writes at the same moment.
            unit.exec(
                QStringLiteral("INSERT INTO AussendienstProvisionen (Mandant, AussendienstID, AuftragsJahr, KundenID, "
                               "AuftragsNr, Auftragsbetrag, ProvisionsSatz, Provisionsbetrag, BruttoJN, NettoJN, "
                               "Verarbeitungsstatus, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { mandant, aussendienstID, auftragsJahr, kundenID, auftragsNr, p->auftragsbetrag, p->satz, p->betrag,
                    p->brutto ? 1 : 0, p->brutto ? 0 : 1, Status::ProvisionBerechnet,
                    QDateTime(QDate::currentDate(), QTime(0, 0)), ctx.session.strAnwender });
        } catch (const db::DbError& err) {
            // Only a breach of a database rule can mean that the row exists already; other errors
            // leave the step as failures.
            if (err.category() != db::ErrorCategory::Integrity)
                throw;
            unit.rollback(); // nothing of this step to keep
            // The key keeps out a row that is there; a refusal by the rules while no row is
            // there is a failure of its own, not a row written.
            if (!ProvisionVorhanden(ctx.db, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID))
                throw;
            e.ausgang = Ausgang::NichtsZuTun;
        }
        return e;
    });
}

} // namespace

Ergebnis ProvisonslaufStarten(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID)
{
    const QString funktion = QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf");
    const QString eintrag = QStringLiteral("Fehler beim Anlegen des Provisionslauf für den AuftragsNr: %1 AuftragsJahr = %2")
                                .arg(auftragsNr)
                                .arg(auftragsJahr);
    // A failed existence test is logged and answers "none": the run goes on.
    Ergebnis::Protokollzeile testfehler;
    // Another workstation may still insert the row after this answer; laufen then meets the key
    // and comes to NichtsZuTun as well.
    const bool vorhanden = ProvisionVorhanden(ctx.db, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID, &testfehler);
    if (vorhanden) {
        Ergebnis r;
        r.ausgang = Ausgang::NichtsZuTun;
        return r;
    }
    Ergebnis r = laufen(ctx, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID, funktion, eintrag);
    // The function name doubles as the sign of a failed test, since ProvisionVorhanden fills the
    // entry only when it catches an error. It goes in front because the test ran before the step.
    if (!testfehler.funktion.isEmpty())
        r.protokoll.prepend(testfehler);
    return r;
}

qint64 ProvisionenAbrechnen(db::Database& db, qint32 mandant, qint32 aussendienstID, const QList<AuftragsSchluessel>& auftraege)
{
    // One unit of work spans all the orders and is committed after the last, so an error on the
    // way leaves before the commit. The result is the sum of what StatusSetzen returns for each
    // order; an empty list gives 0.
    db::UnitOfWork unit(db);
    qint64 n = 0;
    for (const AuftragsSchluessel& a : auftraege)
        n += services::modVerarbeitungsstatus::StatusSetzen(unit,
            { QStringLiteral("AussendienstProvisionen"), mandant, a.nummer, a.jahr, std::nullopt, aussendienstID, {} },
            Status::ProvisionAbgerechnet);
    unit.commit();
    return n;
}

} // namespace tarvik::sales::modVerkauf
