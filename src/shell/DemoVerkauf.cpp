/*
 * Writes one complete past sale into the demo company's data: an order, its packing slip, delivery
 * note and invoice. anlegen first reads the customer and article master data and throws
 * db::DbError if either is missing, before it writes anything. It then commits the order in a unit
 * of work of its own, because the sales chain is given only the order's number and year. The
 * chain's steps run in document order, each checked by pruefen, and a last unit of work sets the
 * creation dates of all the documents back.
 */
#include "shell/DemoVerkauf.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/kette/Verkaufskette.h"

#include <QDateTime>

namespace tarvik::shell::DemoVerkauf {

namespace {

constexpr qint32 kKunde = 3; // Alpen Labor KG, "30 Tage netto"
constexpr qint32 kSofortauftrag = 3; // released through to the posted delivery note
// With 30 days net, an invoice 42 days old is 12 days past due. A value of 30 or less would leave
// nothing to dun.
constexpr int kTageZurueck = 42; // delivered and invoiced six weeks ago

// Turns a chain step's result into an exception, so that anlegen stops at the first step that is
// not done and never runs the next one on missing documents. The two-argument arg fills both
// markers in one pass, so a %1 inside the error text stays as it is.
void pruefen(const sales::modVerkauf::Ergebnis& r, const char* schritt)
{
    if (!r.erledigt())
        throw db::DbError(db::ErrorCategory::Other,
            QStringLiteral("The demo sale stopped at the %1: %2").arg(QLatin1String(schritt), r.fehler));
}

} // namespace

void anlegen(Session& session, db::Database& db)
{
    namespace A = sales::modAuftrag;
    namespace V = sales::modVerkauf;
    const qint32 m = session.lngMandant;
    // Taken once and used for the order date, the delivery dates and the later back-dating, so
    // that they all name the same day.
    const QDate damals = QDate::currentDate().addDays(-kTageZurueck);
    // The order by ID makes the choice repeatable: with several delivery addresses, first() is the
    // one with the lowest ID.
    const db::RowSet kunde = db.query(QStringLiteral("SELECT LieferadressID FROM KundenLieferadressen WHERE Mandant = ? AND "
                                                     "KundenID = ? ORDER BY LieferadressID"),
        { m, kKunde });
    const db::RowSet k = db.query(QStringLiteral("SELECT TourSpeditionID, ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, "
                                                 "VersandartID, AussendienstID FROM Kunden WHERE Mandant = ? AND KundenID = ?"),
        { m, kKunde });
    if (kunde.isEmpty() || k.isEmpty())
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The demo sale needs the demo's third customer."));

    // The order as the order window writes it: four cans of the alkaline cleaner at the
    // article's price and VAT rate, shipped from the demo warehouse.
    A::Kopf kopf;
    kopf.mandant = m;
    kopf.standortID = session.lngStandort;
    kopf.kundenID = kKunde;
    kopf.auftragsartID = kSofortauftrag;
    kopf.lieferadresseKundeID = kunde.first().value(QStringLiteral("LieferadressID"));
    // The terms and the representative are copied from the customer's row, so the order follows
    // the demo's master data and not constants kept here.
    kopf.tourSpeditionID = k.first().value(QStringLiteral("TourSpeditionID"));
    kopf.zahlungsbedingungID = k.first().value(QStringLiteral("ZahlungsbedingungID"));
    kopf.zahlungsartID = k.first().value(QStringLiteral("ZahlungsartID"));
    kopf.lieferbedingungID = k.first().value(QStringLiteral("LieferbedingungID"));
    kopf.versandartID = k.first().value(QStringLiteral("VersandartID"));
    kopf.aussendienstID = k.first().value(QStringLiteral("AussendienstID"));
    kopf.bestelldatum = damals;
    kopf.liefertermin = damals;
    kopf.bestellNrKunde = QStringLiteral("AL-2026-017");
    const QString artikel = QStringLiteral("30010");
    // The LEFT JOIN keeps the article's row even when no UST row matches, so an empty result means
    // that the article itself is missing.
    const db::RowSet a = db.query(
        QStringLiteral("SELECT a.MengeneinheitID, a.Standardpreis, u.ust FROM Artikelstamm a LEFT JOIN UST u ON u.Mandant = "
                       "a.Mandant AND u.USTID = a.USTID WHERE a.Mandant = ? AND a.ArtikelNr = ?"),
        { m, artikel });
    if (a.isEmpty())
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The demo sale needs the demo article 30010."));
    // Declared outside the block because the number and year are needed for the chain and the
    // back-dating, after the unit of work has ended.
    A::Auftrag auftrag;
    {
        db::UnitOfWork unit(db);
        auftrag = A::KopfAnlegen(session, unit, kopf);
        A::Position p;
        p.artikelNr = artikel;
        p.menge = Decimal(4);
        p.preis = a.first().decimal(QStringLiteral("Standardpreis"));
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(1);
        p.mengeneinheitID = a.first().value(QStringLiteral("MengeneinheitID"));
        p.versandLagerID = 1;
        // The table holds the rate in percent and the position takes a fraction: 19 becomes 0.19,
        // rounded to six places.
        p.ust = a.first().decimal(QStringLiteral("ust")).divided(Decimal(100), 6, Rounding::HalfEven);
        p.liefertermin = damals;
        A::PositionSpeichern(session, unit, auftrag, session.lngStandort, 1, p, A::Anlagestatus(unit, kopf));
        unit.commit();
    }

    // The chain: packing slip, delivery note and posting at once (the order type's flags, its
    // prints going nowhere), then the invoice with the representative's commission.
    V::Kontext ctx { session, db, [](const V::Druck&) {} };
    pruefen(V::PackscheinErstellen(ctx, m, kKunde, session.lngStandort, auftrag.nummer, auftrag.jahr), "packing slip");
    // The delivery note's number is looked up from the order through the packing slip, since the
    // step's result is used here only for success or failure.
    const db::RowSet ls = db.query(QStringLiteral("SELECT l.LieferscheinNr, l.LieferscheinJahr FROM Lieferscheinkopf l JOIN "
                                                  "Packscheinkopf p ON p.Mandant = l.Mandant AND p.PackscheinNr = l.PackscheinNr "
                                                  "AND p.PackscheinJahr = l.PackscheinJahr WHERE p.Mandant = ? AND "
                                                  "p.AuftragsNr = ? AND p.AuftragsJahr = ?"),
        { m, auftrag.nummer, auftrag.jahr });
    // None and several are both refused: the invoice below is made for exactly one delivery note.
    if (ls.size() != 1)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The demo sale has no delivery note."));
    const qint64 lsNr = ls.first().integer(QStringLiteral("LieferscheinNr"));
    const qint32 lsJahr = qint32(ls.first().integer(QStringLiteral("LieferscheinJahr")));
    pruefen(V::VKRechungErstellen(ctx, m, session.lngStandort, lsNr, lsJahr, auftrag.nummer, auftrag.jahr, false, true, kKunde,
                k.first().value(QStringLiteral("AussendienstID")).toInt()),
        "invoice");

    // Delivered and invoiced back then.
    const QDateTime dann(damals, QTime(10, 0));
    // The dates are changed only after the invoice step, once every row to be changed exists.
    db::UnitOfWork unit(db);
    // These six tables are addressed by the order's number and year, the two delivery note tables
    // below by their own. Table names cannot be bound as SQL parameters, so they are put into the
    // text from these fixed lists.
    for (const char* tabelle :
        { "Auftragskopf", "Auftragsposition", "Packscheinkopf", "Packscheinposition", "VKRechnungskopf", "VKRechnungsposition" })
        unit.exec(QStringLiteral("UPDATE %1 SET DatumAnlage = ? WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?")
                      .arg(QLatin1String(tabelle)),
            { dann, m, auftrag.nummer, auftrag.jahr });
    for (const char* tabelle : { "Lieferscheinkopf", "Lieferscheinposition" })
        unit.exec(
            QStringLiteral("UPDATE %1 SET DatumAnlage = ? WHERE Mandant = ? AND LieferscheinNr = ? AND LieferscheinJahr = ?")
                .arg(QLatin1String(tabelle)),
            { dann, m, lsNr, lsJahr });
    unit.commit();
}

} // namespace tarvik::shell::DemoVerkauf
