/*
 * Makes four supplier-invoice procedures callable by name: each is registered with its parameter
 * declarations and a lambda that gets the database and the bound parameters and returns a row set.
 * The first two pass a single query's rows straight on. The invoice overview reads heads and
 * positions separately, joins them in memory and has modEKRechnung::Berechnen work out the
 * amounts. The payment procedure is the one that writes; it hands the work to
 * modEKRechnung::RechnungBuchen and turns a refusal into an exception. The lambdas capture
 * nothing, so no state passes from one call to the next.
 */
#include "purchasing/rechnung/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/rechnung/Rechnungsbetraege.h"
#include "purchasing/rechnung/modEKRechnung.h"

#include <QDateTime>
#include <QHash>

namespace tarvik::purchasing {

namespace {

// The same owner goes with each procedure registered below.
const QString kOwner = QStringLiteral("purchasing");

// Declares a whole-number parameter, Int unless the caller names a wider or narrower type
// (LongLong for invoice numbers, Short for @VA). Declared names carry the "@", while the lambdas
// read the same parameter without it: "@Mandant" here, "Mandant" there.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}
// Besides name and type this sets the fourth member to the column the ID belongs to and leaves the
// third empty, as @BuchungsAnwender does further down with its own column.
db::ParamDecl lieferant()
{
    return { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") };
}
// Declared as a date with time, but the lambdas take just the date part, so a time of day in the
// argument has no effect.
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime };
}

} // namespace

// The lambdas fetch parameters by name, so the order of a declaration list does not matter to
// them. The "?" marks in the SQL are filled by position, so each value list has to follow the
// order of the marks in its WHERE clause.
void registerRechnungProcedures(db::ProcedureRegistry& registry)
{
    // The supplier's purchase-order positions of a site that goods have come in for and whose
    // status is below @VA, by order and position: the candidates of a supplier invoice.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_BestellungFuerRechnung"),
        { ganz("@Mandant"), lieferant(), ganz("@StandortID"), ganz("@VA", QMetaType::Short) },
        [](db::Database& db, const db::Params& p) {
            // The status limit is exclusive: with @VA = 90 a position at 80 is listed and one at
            // 90 is not. Delivered and invoiced quantities are not compared, so it is the status
            // that takes a fully invoiced position off the list. The LEFT JOIN keeps a position
            // whose article row is missing, with an empty short name.
            return db.query(
                QStringLiteral("SELECT p.BestellNr, p.Bestelljahr, p.Bestellposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, "
                               "p.Liefermenge, p.RechnungsMenge, p.Preis, p.PreisProeinheit, p.Rabatt, p.Verarbeitungsstatus, "
                               "p.Bemerkungen, p.ust FROM Bestellposition p LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant "
                               "AND a.ArtikelNr = p.ArtikelNr WHERE p.Mandant = ? AND p.LieferantID = ? AND p.StandortID = ? "
                               "AND p.Liefermenge > 0 AND p.Verarbeitungsstatus < ? ORDER BY p.Bestelljahr, p.BestellNr, "
                               "p.Bestellposition"),
                { p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("LieferantID")),
                    p.int32(QStringLiteral("StandortID")), p.int32(QStringLiteral("VA")) });
        });

    // The positions of one supplier invoice with the article's short name, and what has been
    // delivered of each one's order position (the invoice position counts its delivered quantity
    // only as it is booked).
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_RechnungspositionAnzeigen"),
        { ganz("@Mandant"), lieferant(), ganz("@StandortID"), ganz("@RechnungsNr", QMetaType::LongLong), ganz("@Rechnungsjahr") },
        [](db::Database& db, const db::Params& p) {
            // COALESCE prefers the order position's delivered quantity: with 0 on the invoice
            // position and 12 on the order position the row shows 12. If the order position is
            // gone, the LEFT JOIN yields NULL and the invoice position's own quantity is shown.
            // The values are bound in the order of the WHERE clause, which differs from the
            // declaration: number and year come before supplier and site.
            return db.query(
                QStringLiteral("SELECT r.Rechnungsposition, r.ArtikelNr, a.ArtikelbezKurz, r.BestellNr, r.Bestelljahr, "
                               "r.Bestellposition, r.Bestellmenge, COALESCE(b.Liefermenge, r.Liefermenge) AS Liefermenge, "
                               "r.RechnungsMenge, r.BestellPreis, "
                               "r.RechnungsPreis, r.PreisProeinheit, r.Rabatt, r.Verarbeitungsstatus, r.Bemerkungen, r.ust FROM "
                               "EKRechnungsposition r LEFT JOIN Artikelstamm a ON a.Mandant = r.Mandant AND a.ArtikelNr = "
                               "r.ArtikelNr LEFT JOIN Bestellposition b ON b.Mandant = r.Mandant AND b.BestellNr = r.BestellNr "
                               "AND b.Bestelljahr = r.Bestelljahr AND b.Bestellposition = r.Bestellposition "
                               "WHERE r.Mandant = ? AND r.RechnungsNr = ? AND r.RechnungsJahr = ? AND "
                               "r.LieferantID = ? AND r.StandortID = ? ORDER BY r.Rechnungsposition"),
                { p.int32(QStringLiteral("Mandant")), p.integer(QStringLiteral("RechnungsNr")),
                    p.int32(QStringLiteral("Rechnungsjahr")), p.text(QStringLiteral("LieferantID")),
                    p.int32(QStringLiteral("StandortID")) });
        });

    // The supplier invoices (or credit notes) of a site whose due date lies in a range of days:
    // one row per invoice with its supplier, its first purchase order, its amounts by the one
    // amount rule and what has been posted on it.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_RechnungsUebersicht"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@RechnungsdatumVon"), datum("@RechnungsdatumBis"),
            { QStringLiteral("@GutschriftJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            // One value list serves both queries below, in the order of the marks in `wo`. The
            // upper bound is midnight after the last day, so 1 to 31 March becomes >= 1 March
            // 00:00 and < 1 April 00:00, and a due date stored as 31 March 15:30 still counts. An
            // invoice without a due date matches no range.
            const QVariantList filter { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("StandortID")),
                p.boolean(QStringLiteral("GutschriftJN")),
                QDateTime(p.date(QStringLiteral("RechnungsdatumVon")).date(), QTime(0, 0)),
                QDateTime(p.date(QStringLiteral("RechnungsdatumBis")).date().addDays(1), QTime(0, 0)) };
            // Refers to the alias k alone, so both queries must call EKRechnungskopf k. Sharing
            // the text keeps the positions read to the same invoices as the heads.
            const QString wo = QStringLiteral(" WHERE k.Mandant = ? AND k.StandortID = ? AND k.GutschriftJN = ? AND "
                                              "k.DatumFaelligkeit >= ? AND k.DatumFaelligkeit < ?");
            // The LEFT JOINs keep an invoice whose supplier or payment term is not found. The
            // result has the order of this query, because its rows are appended in this sequence.
            const db::RowSet koepfe = db.query(
                QStringLiteral("SELECT k.RechnungsNr, k.RechnungsNrLieferant, k.LieferantID, l.Name1, l.Strasse, "
                               "k.DatumFaelligkeit, k.DatumAnlage, z.Skontotage, z.Skonto1, k.Verarbeitungsstatus, k.Anwender, "
                               "k.Bemerkungen, k.RechnungsJahr, k.Buchungsbetrag, z.Zahlungsbedingung FROM EKRechnungskopf k "
                               "LEFT JOIN Lieferanten l ON l.Mandant = k.Mandant AND l.LieferantID = k.LieferantID LEFT JOIN "
                               "Zahlungsbedingungen z ON z.Mandant = k.Mandant AND z.ZahlungsbedingungID = "
                               "k.ZahlungsbedingungID")
                    + wo + QStringLiteral(" ORDER BY k.DatumFaelligkeit, k.RechnungsJahr, k.RechnungsNr"),
                filter);
            // The positions of all listed invoices in one read, in position order: the first
            // position names the invoice's purchase order.
            const db::RowSet positionen = db.query(
                QStringLiteral("SELECT r.RechnungsNr, r.RechnungsJahr, r.Rechnungsposition, r.BestellNr, r.Bestelljahr, "
                               "r.Liefermenge, r.RechnungsPreis, r.PreisProeinheit, r.Rabatt, r.ust FROM EKRechnungsposition r "
                               "JOIN EKRechnungskopf k ON k.Mandant = r.Mandant AND k.RechnungsNr = r.RechnungsNr AND "
                               "k.RechnungsJahr = r.RechnungsJahr")
                    + wo + QStringLiteral(" ORDER BY r.RechnungsJahr, r.RechnungsNr, r.Rechnungsposition"),
                filter);
            // What is gathered for one invoice before its amounts can be worked out.
            struct Teil {
                QList<services::document::Position> positionen;
                // Left as invalid variants for an invoice without positions, so its order columns
                // come out empty instead of 0.
                QVariant bestellNr, bestelljahr;
            };
            // Keyed by year and number, e.g. "2024-17", so that equal numbers of two years stay
            // apart. The client is not needed in the key, as the filter fixes it.
            QHash<QString, Teil> teile;
            for (const db::Row r : positionen) {
                Teil& t = teile[r.text(QStringLiteral("RechnungsJahr")) + u'-' + r.text(QStringLiteral("RechnungsNr"))];
                // Has to be tested before the append below: an empty list marks the invoice's
                // first row, which is its lowest position thanks to the ORDER BY. Later positions
                // may name other orders without changing these two values.
                if (t.positionen.isEmpty()) {
                    t.bestellNr = r.value(QStringLiteral("BestellNr"));
                    t.bestelljahr = r.value(QStringLiteral("Bestelljahr"));
                }
                t.positionen.append(modEKRechnung::Rechnungsposition(r));
            }
            // The rows appended below are matched to these names by position, so both lists must
            // be changed together. Gross stands before VAT here, unlike in the Betraege struct.
            db::RowSet rs(QStringList { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsNrLieferant"),
                QStringLiteral("LieferantID"), QStringLiteral("Name1"), QStringLiteral("Strasse"),
                QStringLiteral("DatumFaelligkeit"), QStringLiteral("DatumAnlage"), QStringLiteral("Skontotage"),
                QStringLiteral("Verarbeitungsstatus"), QStringLiteral("Anwender"), QStringLiteral("Bemerkungen"),
                QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"), QStringLiteral("RechnungsJahr"),
                QStringLiteral("Nettopreis"), QStringLiteral("Bruttopreis"), QStringLiteral("Mehrwersteuer"),
                QStringLiteral("Skontobetrag"), QStringLiteral("Buchungsbetrag"), QStringLiteral("Zahlungsbedingung") });
            for (const db::Row k : koepfe) {
                // value() gives an empty Teil when the key is missing, so an invoice without
                // positions still gets its row. The key must be built exactly as in the loop
                // above.
                const Teil t
                    = teile.value(k.text(QStringLiteral("RechnungsJahr")) + u'-' + k.text(QStringLiteral("RechnungsNr")));
                // The cash discount rate comes from the payment term and the posted total from the
                // head; the remaining amounts derive from the positions.
                const modEKRechnung::Betraege b = modEKRechnung::Berechnen(
                    t.positionen, k.decimal(QStringLiteral("Skonto1")), k.decimal(QStringLiteral("Buchungsbetrag")));
                rs.appendRow({ k.value(QStringLiteral("RechnungsNr")), k.value(QStringLiteral("RechnungsNrLieferant")),
                    k.value(QStringLiteral("LieferantID")), k.value(QStringLiteral("Name1")), k.value(QStringLiteral("Strasse")),
                    k.value(QStringLiteral("DatumFaelligkeit")), k.value(QStringLiteral("DatumAnlage")),
                    k.value(QStringLiteral("Skontotage")), k.value(QStringLiteral("Verarbeitungsstatus")),
                    k.value(QStringLiteral("Anwender")), k.value(QStringLiteral("Bemerkungen")), t.bestellNr, t.bestelljahr,
                    k.value(QStringLiteral("RechnungsJahr")), b.netto.toVariant(), b.brutto.toVariant(), b.mwst.toVariant(),
                    b.skontobetrag.toVariant(), b.gebucht.toVariant(), k.value(QStringLiteral("Zahlungsbedingung")) });
            }
            return rs;
        });

    // Posts a payment on a supplier invoice (modEKRechnung::RechnungBuchen) in a unit of work of
    // its own: the amount is added to the posted total, and the status follows from that total
    // (@VA, the status the caller expects, does not decide it). One row of the status and the
    // total reached; a posting the routine refuses is a db::Refusal with its message.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_RechnungBuchen"),
        { ganz("@Mandant"), ganz("@RechnungsNr", QMetaType::LongLong), ganz("@RechnungsJahr"),
            { QStringLiteral("@Betrag"), QMetaType::Double }, ganz("@VA", QMetaType::Short), datum("@DatumFaelligkeit"),
            datum("@DatumBuchung"),
            { QStringLiteral("@BuchungsAnwender"), QMetaType::QString, {}, QStringLiteral("EKRechnungskopf.BuchungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            // offeneBestellungSchliessen is not set here and keeps its default of true, so a
            // payment posted this way also closes order positions that still expect goods.
            modEKRechnung::Zahlung z;
            z.mandant = p.int32(QStringLiteral("Mandant"));
            z.rechnungsNr = p.integer(QStringLiteral("RechnungsNr"));
            z.jahr = p.int32(QStringLiteral("RechnungsJahr"));
            z.betrag = p.decimal(QStringLiteral("Betrag"));
            z.faelligkeit = p.date(QStringLiteral("DatumFaelligkeit")).date();
            // An invalid date stays invalid here, and RechnungBuchen refuses it with message 114.
            z.buchungsdatum = p.date(QStringLiteral("DatumBuchung")).date();
            z.anwender = p.text(QStringLiteral("BuchungsAnwender"));
            // The lambda may run again after a deadlock, so it holds nothing but the posting, and
            // `z` is not changed by it. A refusal comes back as a result, not as an exception, and
            // is thrown after the unit of work has ended.
            const modEKRechnung::Zahlungsergebnis e
                = db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return modEKRechnung::RechnungBuchen(unit, z); });
            // The routine's own message goes to the caller, e.g. 1418 for an invoice that does not
            // exist; a refusal that carries no number (0) is reported as 82.
            if (!e.gebucht)
                throw db::Refusal(e.meldung != 0 ? e.meldung : modEKRechnung::Meldung::Bezahlt,
                    QStringLiteral("zrp_mod_EK_RechnungBuchen: invoice %1/%2, amount %3: the payment is refused, nothing was "
                                   "posted.")
                        .arg(z.rechnungsNr)
                        .arg(z.jahr)
                        .arg(z.betrag.toString()));
            // Both values are those after this payment. With a settling amount of 100 and 40
            // posted before, a payment of 60 returns 150 and 100, one of 50 returns 125 and 90.
            db::RowSet rs(QStringList { QStringLiteral("Verarbeitungsstatus"), QStringLiteral("Buchungsbetrag") });
            rs.appendRow({ e.status, e.gebuchtGesamt.toVariant() });
            return rs;
        });
}

} // namespace tarvik::purchasing
