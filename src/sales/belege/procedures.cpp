// The list procedures of the sales documents (packing slips, delivery notes, invoices, dunning
// notices) and the payment posting.
#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "sales/belege/modBelege.h"
#include "services/document/Amounts.h"

#include <QDateTime>
#include <QHash>

namespace tarvik::sales::modVerkauf {

namespace {

// Every procedure registered at the end of the file goes to the registry under this owner.
const QString kOwner = QStringLiteral("sales");

// Builds one parameter declaration. The type is Int unless the call widens it to LongLong for
// document numbers or narrows it to Short for status bounds. Without a third argument the default
// stays an invalid QVariant.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int, QVariant vorgabe = {})
{
    return { QString::fromLatin1(name), type, vorgabe };
}
// Date parameters are declared as date and time and carry no default. The time part does not
// matter to the lists, because ab() and bis() cut it off before it reaches a query.
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime };
}
// Declarations carry a leading "@", the reads do not: "@Mandant" is declared and "Mandant" is
// read. A handler's names must match its declaration in this way.
qint32 i32(const db::Params& p, const char* name)
{
    return p.int32(QString::fromLatin1(name));
}
// The 64-bit read for invoice and packing slip numbers, which are declared as LongLong. Years,
// sites and status values go through i32().
qint64 i64(const db::Params& p, const char* name)
{
    return p.integer(QString::fromLatin1(name));
}
// A day from, and the day after a day to, for "column >= from AND column < to".
QVariant ab(const db::Params& p, const char* name)
{
    // Only the calendar day counts: 5 March 14:30 becomes 5 March 00:00, so rows from the morning
    // of the first day are still in the period.
    return QDateTime(p.date(QString::fromLatin1(name)).date(), QTime(0, 0));
}
QVariant bis(const db::Params& p, const char* name)
{
    // One day is added because the queries compare with "<". A period to 5 March gives 6 March
    // 00:00, which takes in a row stamped 5 March 23:59:59 and leaves out the next midnight. With
    // "<=" a row at exactly that midnight would slip in.
    return QDateTime(p.date(QString::fromLatin1(name)).date().addDays(1), QTime(0, 0));
}

// A value that does not convert becomes zero, so the caller cannot tell it from a real zero. Where
// that difference counts, as for the price unit, the caller tests isNull() before it calls this.
Decimal zahl(const QVariant& v)
{
    return Decimal::fromVariant(v).value_or(Decimal());
}

// The stock unit's place and packing, for the position lists.
const QString kEinheit = QStringLiteral(
    " LEFT JOIN Buchungseinheiten b ON b.Mandant = x.Mandant AND b.BuchungsID = x.BuchungsID LEFT JOIN Lager lg ON lg.Mandant "
    "= b.Mandant AND lg.LagerID = b.LagerID LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID "
    "AND lb.LagerbereichID = b.LagerbereichID LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID "
    "AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID LEFT JOIN Packmittel pm ON pm.Mandant = "
    "b.Mandant AND pm.PackmittelID = b.PackartID LEFT JOIN Verpackungsarten va ON va.Mandant = b.Mandant AND "
    "va.VerpackungsartID = b.VerpackungsID LEFT JOIN Artikelstamm art ON art.Mandant = x.Mandant AND art.ArtikelNr = "
    "x.ArtikelNr");
// These columns use the aliases b, lg, lb, lz, pm, va and art, which kEinheit joins, so a query
// needs both strings together. All of those joins are LEFT JOINs: a position without a stock unit
// stays in the list with these columns NULL.
const QString kEinheitSpalten
    = QStringLiteral("b.Charge, b.Verfalldatum, lg.Lager, lb.Lagerbereich, lz.Lagerzone, b.Stellplatz, b.Gewicht, pm.Packmittel, "
                     "va.Verpackungsart, art.ArtikelbezKurz");

// The order, customer, order type and shipping of a document head `x` that names its order.
const QString kAuftrag = QStringLiteral(
    " JOIN Auftragskopf k ON k.Mandant = x.Mandant AND k.AuftragsNr = x.AuftragsNr AND k.AuftragsJahr = x.AuftragsJahr JOIN "
    "Kunden c ON c.Mandant = k.Mandant AND c.KundenID = k.KundenID LEFT JOIN Auftragsarten t ON t.Mandant = k.Mandant AND "
    "t.AuftragsartID = k.AuftragsartID LEFT JOIN Versandarten v ON v.Mandant = k.Mandant AND v.VersandartID = k.VersandartID "
    "LEFT JOIN Aussendienst d ON d.Mandant = k.Mandant AND d.AussendienstID = k.AussendienstID");

// The columns depend on the aliases k, c, t, v and d from kAuftrag. Order and customer are inner
// joins there, so a document without them drops out of the list, while a missing order type,
// shipping method or representative just leaves its columns NULL.
const QString kKopfSpalten
    = QStringLiteral("k.AuftragsNr, k.AuftragsJahr, k.KundenID, c.Name1, c.Strasse, k.Liefertermin, t.Auftragsart, v.Versandart, "
                     "k.BestellNrKunde, k.AussendienstID, d.Provisionslauf");

// The shared parameter list of the packing slip and delivery note lists. Each caller names its own
// two date parameters and the default status range, for example 40 to 55; the handler must read
// the dates under the same names without the "@".
QList<db::ParamDecl> listenParams(const char* von, const char* bisName, int vaVon, int vaBis)
{
    return { ganz("@Mandant"), ganz("@StandortID"), datum(von), datum(bisName), ganz("@VAVon", QMetaType::Short, vaVon),
        ganz("@VABis", QMetaType::Short, vaBis) };
}

// The invoices (or credit notes) of a site by creation date and status, with their amounts by
// the invoice rule; an invoice's settling amount ("Skontobetrag") is what it asks after its credit
// notes, less the cash discount while its discount days last.
db::RowSet rechnungsUebersicht(db::Database& db, const db::Params& p)
{
    // This one condition, with its values below, filters the positions, the heads and the credit
    // notes, so that all three cover the same invoices. It refers to the invoice head as r, and a
    // query that appends it must use that alias. BETWEEN includes both status bounds.
    const QString where = QStringLiteral(
        " WHERE r.Mandant = ? AND r.Standort = ? AND r.DatumAnlage >= ? AND r.DatumAnlage < ? AND r.GutschriftJN = ? AND "
        "r.Verarbeitungsstatus BETWEEN ? AND ?");
    // The values are bound by position and must keep the order of the seven question marks above:
    // client, site, day from, day after the day to, credit note flag, lowest and highest status.
    // The flag is passed as 1 or 0.
    const QVariantList werte { i32(p, "Mandant"), i32(p, "StandortID"), ab(p, "RechnungsdatumVon"), bis(p, "RechnungsdatumBis"),
        p.boolean(QStringLiteral("GutschriftJN")) ? 1 : 0, i32(p, "VAVon"), i32(p, "VABis") };
    // Positions are collected for all invoices by one query and grouped here, instead of one query
    // for each invoice. The key holds number and year together, as the joins do.
    QHash<QPair<qint64, qint32>, QList<services::document::Position>> positionen;
    // The join to the head is there for the shared filter, which tests columns of r. The discount
    // comes from the order position, by a LEFT JOIN, so an invoice position without one still
    // counts towards the totals.
    for (const db::Row r :
        db.query(
            QStringLiteral("SELECT p.RechnungsNr, p.RechnungsJahr, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.NRArtikelJN, "
                           "ap.Rabatt FROM VKRechnungsposition p JOIN VKRechnungskopf r ON r.Mandant = p.Mandant AND "
                           "r.RechnungsNr = p.RechnungsNr AND r.RechnungsJahr = p.RechnungsJahr LEFT JOIN Auftragsposition ap ON "
                           "ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr AND ap.AuftragsJahr = p.AuftragsJahr AND "
                           "ap.Auftragsposition = p.Auftragsposition")
                + where,
            werte)) {
        services::document::Position pos;
        pos.menge = zahl(r.value(QStringLiteral("Menge")));
        pos.preis = zahl(r.value(QStringLiteral("Preis")));
        // A NULL price unit is taken as 1. Passing it straight to zahl() could turn it into zero,
        // which is no usable unit for a price.
        pos.preisProEinheit
            = r.isNull(QStringLiteral("PreisProeinheit")) ? Decimal(1) : zahl(r.value(QStringLiteral("PreisProeinheit")));
        pos.rabatt = zahl(r.value(QStringLiteral("Rabatt")));
        pos.ust = zahl(r.value(QStringLiteral("ust")));
        // operator[] creates an empty list when an invoice's first position arrives; later
        // positions of the same number and year are appended to it.
        positionen[{ r.integer(QStringLiteral("RechnungsNr")), qint32(r.integer(QStringLiteral("RechnungsJahr"))) }].append(pos);
    }
    // Everything beyond the invoice head is a LEFT JOIN, so an invoice stays listed even if its
    // delivery note, order or customer is not found. Customer, payment terms and shipping are
    // reached through the order and are NULL without it.
    const db::RowSet kopf = db.query(
        QStringLiteral(
            "SELECT r.RechnungsNr, r.RechnungsJahr, k.KundenID, c.Name1, c.Strasse, c.PLZ, c.ORT, r.DatumAnlage, z.Skontotage, "
            "z.Nettotage, z.Skonto1, r.Verarbeitungsstatus, t.Auftragsart, za.Zahlungsart, z.Zahlungsbedingung, v.Versandart, "
            "ts.Name1 AS "
            "TName1, ts.Strasse AS TStrasse, ts.PLZ AS TPLZ, ts.ORT AS TOrt, r.Anwender, r.AuftragsNr, r.AuftragsJahr, "
            "l.PackscheinNr, l.PackscheinJahr, r.LieferscheinNr, r.LieferscheinJahr, r.Buchungsbetrag, k.AussendienstID, "
            "d.Provisionslauf FROM VKRechnungskopf r LEFT JOIN Lieferscheinkopf l ON l.Mandant = r.Mandant AND l.LieferscheinNr "
            "= r.LieferscheinNr AND l.LieferscheinJahr = r.LieferscheinJahr LEFT JOIN Auftragskopf k ON k.Mandant = r.Mandant "
            "AND k.AuftragsNr = r.AuftragsNr AND k.AuftragsJahr = r.AuftragsJahr LEFT JOIN Kunden c ON c.Mandant = k.Mandant AND "
            "c.KundenID = k.KundenID LEFT JOIN Auftragsarten t ON t.Mandant = k.Mandant AND t.AuftragsartID = k.AuftragsartID "
            "LEFT JOIN Zahlungsarten za ON za.Mandant = k.Mandant AND za.ZahlungsartID = k.ZahlungsartID LEFT JOIN "
            "Zahlungsbedingungen z ON z.Mandant = k.Mandant AND z.ZahlungsbedingungID = k.ZahlungsbedingungID LEFT JOIN "
            "Versandarten v ON v.Mandant = k.Mandant AND v.VersandartID = k.VersandartID LEFT JOIN TourSpeditionen ts ON "
            "ts.TourSpeditionID = k.TourSpeditionID LEFT JOIN Aussendienst d ON d.Mandant = k.Mandant AND d.AussendienstID = "
            "k.AussendienstID")
            + where + QStringLiteral(" ORDER BY r.RechnungsJahr, r.RechnungsNr"),
        werte);
    QStringList spalten = kopf.columns();
    // The four computed columns follow the queried ones. Their order here must be the order in
    // which the values are appended to each row below, since cells and headings are matched by
    // position.
    for (const char* s : { "Nettopreis", "Bruttopreis", "Mehrwersteuer", "Skontobetrag" })
        spalten.append(QString::fromLatin1(s));
    // what the invoices' credit notes took off them
    const QHash<QPair<qint64, qint32>, Decimal> gutgeschrieben = Gutschriften(db, where, werte);
    db::RowSet out(spalten);
    for (const db::Row r : kopf) {
        const QPair<qint64, qint32> rechnung { r.integer(QStringLiteral("RechnungsNr")),
            qint32(r.integer(QStringLiteral("RechnungsJahr"))) };
        // value() returns an empty list for an invoice that has no positions and, unlike
        // operator[], adds nothing to the hash. Such an invoice still gets its row, with the
        // totals of an empty list.
        const services::document::Summen s = services::document::Belegsummen(positionen.value(rechnung));
        QVariantList zeile;
        for (int i = 0; i < kopf.columns().size(); ++i)
            zeile.append(r.value(i));
        // Net, gross, VAT and the settling amount, in the order of the headings. An invoice
        // without credit notes is missing from the hash and gets a default Decimal. The discount
        // is worked out for the current date, so the same invoice can show another settling amount
        // on a later day.
        zeile << QVariant::fromValue(s.netto) << QVariant::fromValue(s.brutto) << QVariant::fromValue(s.mwst)
              << QVariant::fromValue(Zahlbetrag(s.brutto, gutgeschrieben.value(rechnung),
                     GeltenderSkonto(zahl(r.value(QStringLiteral("Skonto1"))), p.boolean(QStringLiteral("GutschriftJN")),
                         r.date(QStringLiteral("DatumAnlage")).date(), r.value(QStringLiteral("Skontotage")),
                         QDate::currentDate())));
        out.appendRow(zeile);
    }
    return out;
}

} // namespace

// Binds each procedure name to its parameter declarations and the function that answers it. The
// handlers capture nothing: they work from the database and the parameters they are given, so no
// state passes from one call to the next.
void registerBelegProcedures(db::ProcedureRegistry& registry)
{
    // Packing slips of a site whose order's delivery date lies in the period.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_PackscheinVerarbeiten"),
        listenParams("@LieferterminVon", "@LieferterminBis", 40, 55), [](db::Database& db, const db::Params& p) {
            // The statement is glued together from fragments, and blanks and commas at their edges
            // belong to the syntax: the first part ends in ", " before the head columns, and
            // kAuftrag begins with a blank. Site and status are tested on the slip, the period on
            // its order.
            return db.query(
                QStringLiteral("SELECT x.PackscheinNr, x.PackscheinJahr, x.Verarbeitungsstatus, x.Anwender, x.DatumAnlage, ")
                    + kKopfSpalten + QStringLiteral(" FROM Packscheinkopf x") + kAuftrag
                    + QStringLiteral(" WHERE x.Mandant = ? AND x.StandortID = ? AND k.Liefertermin >= ? AND k.Liefertermin < ? "
                                     "AND x.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY x.PackscheinJahr, x.PackscheinNr"),
                { i32(p, "Mandant"), i32(p, "StandortID"), ab(p, "LieferterminVon"), bis(p, "LieferterminBis"), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // The positions of one packing slip. The status range has the same defaults as the list of
    // slips, 40 to 55, but is tested on the position's own status, so a listed slip can show fewer
    // positions than it holds.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_PackscheinVerarbeitenPositionen"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@PackscheinNr", QMetaType::LongLong), ganz("@PackscheinJahr"),
            ganz("@VAVon", QMetaType::Short, 40), ganz("@VABis", QMetaType::Short, 55) },
        [](db::Database& db, const db::Params& p) {
            // A packing slip position has its unit of measure looked up through the order
            // position, joined here as ap. Both joins are LEFT JOINs, so a position without an
            // order position is still listed, with an empty unit.
            return db.query(
                QStringLiteral("SELECT x.Packscheinposition, x.ArtikelNr, x.Auftragsmenge, x.Packmenge, me.Mengeneinheit, "
                               "x.NRArtikelJN, x.Verarbeitungsstatus, x.BuchungsID, x.Liefertermin, ")
                    + kEinheitSpalten + QStringLiteral(" FROM Packscheinposition x") + kEinheit
                    + QStringLiteral(" LEFT JOIN Auftragsposition ap ON ap.Mandant = x.Mandant AND ap.AuftragsNr = x.AuftragsNr "
                                     "AND ap.AuftragsJahr = x.AuftragsJahr AND ap.Auftragsposition = x.Auftragsposition LEFT "
                                     "JOIN Mengeneinheiten me ON me.Mandant = ap.Mandant AND me.MengeneinheitID = "
                                     "ap.MengeneinheitID WHERE x.Mandant = ? AND x.StandortID = ? AND x.PackscheinNr = ? AND "
                                     "x.PackscheinJahr = ? AND x.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY "
                                     "x.Packscheinposition"),
                { i32(p, "Mandant"), i32(p, "StandortID"), i64(p, "PackscheinNr"), i32(p, "PackscheinJahr"), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // Delivery notes of a site whose order's delivery date lies in the period, with the
    // packing slip and the representative.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LieferscheinVerarbeiten"),
        listenParams("@LieferterminVon", "@LieferterminBis", 60, 70), [](db::Database& db, const db::Params& p) {
            // kAuftrag expects the order's key on alias x, so here x is the packing slip and the
            // delivery note itself is l. The slip is an inner join: a delivery note without one
            // does not appear. Site, status and sorting are taken from the note.
            return db.query(
                QStringLiteral(
                    "SELECT l.LieferscheinNr, l.LieferscheinJahr, l.PackscheinNr, l.PackscheinJahr, l.Verarbeitungsstatus, "
                    "l.Anwender, l.DatumAnlage, ")
                    + kKopfSpalten
                    + QStringLiteral(
                        " FROM Lieferscheinkopf l JOIN Packscheinkopf x ON x.Mandant = l.Mandant AND x.PackscheinNr = "
                        "l.PackscheinNr AND x.PackscheinJahr = l.PackscheinJahr")
                    + kAuftrag
                    + QStringLiteral(" WHERE l.Mandant = ? AND l.Standort = ? AND k.Liefertermin >= ? AND k.Liefertermin < ? AND "
                                     "l.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY l.LieferscheinJahr, l.LieferscheinNr"),
                { i32(p, "Mandant"), i32(p, "StandortID"), ab(p, "LieferterminVon"), bis(p, "LieferterminBis"), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // Without further arguments the list shows invoices, not credit notes, with a status from 90
    // to 150. The flag selects one kind or the other; a single call does not return both.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_RechnungsUebersicht"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@RechnungsdatumVon"), datum("@RechnungsdatumBis"),
            { QStringLiteral("@GutschriftJN"), QMetaType::Bool, false }, ganz("@VAVon", QMetaType::Short, 90),
            ganz("@VABis", QMetaType::Short, 150) },
        rechnungsUebersicht);

    // The positions of an invoice with their amounts by the amount rule (net, the VAT as the
    // position's share of its rate's VAT, gross) and the currency.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_RechnungsPositionUebersicht"),
        { ganz("@Mandant"), ganz("@RechnungsNr", QMetaType::LongLong), ganz("@RechnungsJahr") },
        [](db::Database& db, const db::Params& p) {
            // The currency is reached in a chain from invoice head to order, customer and
            // currency, all by LEFT JOIN, so a gap in the chain leaves the currency NULL and keeps
            // the position. The discount comes from the order position.
            const db::RowSet rs = db.query(
                QStringLiteral("SELECT x.Rechnungsposition, x.ArtikelNr, art.ArtikelbezKurz, x.Menge, x.Preis, x.ust, ap.Rabatt, "
                               "x.PreisProeinheit, w.Waehrung, x.NRArtikelJN, x.AuftragsNr, x.AuftragsJahr, x.Auftragsposition "
                               "FROM VKRechnungsposition x JOIN VKRechnungskopf r ON r.Mandant = x.Mandant AND r.RechnungsNr = "
                               "x.RechnungsNr AND r.RechnungsJahr = x.RechnungsJahr LEFT JOIN Auftragsposition ap ON ap.Mandant "
                               "= x.Mandant AND ap.AuftragsNr = x.AuftragsNr AND ap.AuftragsJahr = x.AuftragsJahr AND "
                               "ap.Auftragsposition = x.Auftragsposition LEFT JOIN Artikelstamm art ON art.Mandant = x.Mandant "
                               "AND art.ArtikelNr = x.ArtikelNr LEFT JOIN Auftragskopf k ON k.Mandant = r.Mandant AND "
                               "k.AuftragsNr = r.AuftragsNr AND k.AuftragsJahr = r.AuftragsJahr LEFT JOIN Kunden c ON c.Mandant "
                               "= k.Mandant AND c.KundenID = k.KundenID LEFT JOIN Waehrungen w ON w.Mandant = c.Mandant AND "
                               "w.WaehrungsID = c.WaehrungsID WHERE x.Mandant = ? AND x.RechnungsNr = ? AND x.RechnungsJahr = ? "
                               "ORDER BY x.Rechnungsposition"),
                { i32(p, "Mandant"), i64(p, "RechnungsNr"), i32(p, "RechnungsJahr") });
            QStringList spalten = rs.columns();
            // Gross stands before net here, unlike in the invoice list. The values appended to
            // each row further down follow this same order.
            for (const char* s : { "Bruttopreis", "Nettopreis", "Mehrwertsteuer" })
                spalten.append(QString::fromLatin1(s));
            QList<services::document::Position> positionen;
            // One entry is appended for each row and none is skipped, so the index i means the
            // same position in the rows, in this list and in the VAT shares. Leaving out a row
            // here would shift the amounts onto the wrong positions.
            for (const db::Row r : rs) {
                services::document::Position pos;
                pos.menge = zahl(r.value(QStringLiteral("Menge")));
                pos.preis = zahl(r.value(QStringLiteral("Preis")));
                pos.preisProEinheit
                    = r.isNull(QStringLiteral("PreisProeinheit")) ? Decimal(1) : zahl(r.value(QStringLiteral("PreisProeinheit")));
                pos.rabatt = zahl(r.value(QStringLiteral("Rabatt")));
                pos.ust = zahl(r.value(QStringLiteral("ust")));
                positionen.append(pos);
            }
            // Each position's VAT is its share of its rate's VAT: the positions add up to the
            // invoice's totals.
            const QList<Decimal> anteile = services::document::MwstAnteile(positionen);
            db::RowSet out(spalten);
            for (qsizetype i = 0; i < positionen.size(); ++i) {
                const db::Row r = rs.row(i);
                const Decimal netto = services::document::Nettobetrag(positionen.at(i));
                QVariantList zeile;
                for (int c = 0; c < rs.columns().size(); ++c)
                    zeile.append(r.value(c));
                // Gross is net plus the VAT share, not a second calculation from the rate, so the
                // three columns agree in each row: net 10.00 with a share of 1.90 gives the cells
                // 11.90, 10.00 and 1.90.
                zeile << QVariant::fromValue(netto + anteile.at(i)) << QVariant::fromValue(netto)
                      << QVariant::fromValue(anteile.at(i));
                out.appendRow(zeile);
            }
            return out;
        });

    // A payment: added to the invoice's posted total; the status follows from the stored total.
    // Returns the status reached; a payment the routine refuses is a db::Refusal with its message
    // (15 negative, 114 no posting date, 130 too large, 87 not open for payment, 82, 88).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_RechnungBuchen"),
        { ganz("@Mandant"), ganz("@RechnungsNr", QMetaType::LongLong), ganz("@RechnungsJahr"),
            { QStringLiteral("@Betrag"), QMetaType::Double }, datum("@DatumFaelligkeit"), datum("@DatumBuchung"),
            { QStringLiteral("@BuchungsAnwender"), QMetaType::QString, {}, QStringLiteral("VKRechnungskopf.BuchungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            // The posting runs with a session of its own, in which just the client and the posting
            // user are set from the parameters. The context's third member, the print callback,
            // stays empty.
            Session s;
            s.lngMandant = i32(p, "Mandant");
            s.strAnwender = p.text(QStringLiteral("BuchungsAnwender"));
            Kontext ctx { s, db, {} };
            const Zahlungsergebnis z = VKRechnungBuchen(ctx, s.lngMandant, i64(p, "RechnungsNr"), i32(p, "RechnungsJahr"),
                p.decimal(QStringLiteral("Betrag")), p.date(QStringLiteral("DatumFaelligkeit")).date(),
                p.date(QStringLiteral("DatumBuchung")).date());
            const QString was = QStringLiteral("zrp_mod_VK_RechnungBuchen: invoice %1/%2, amount %3")
                                    .arg(i64(p, "RechnungsNr"))
                                    .arg(i32(p, "RechnungsJahr"))
                                    .arg(p.decimal(QStringLiteral("Betrag")).toString());
            // Tested before the refusal below, so that a technical failure leaves as a DbError
            // with its error text and is not reported as a payment turned down by a rule.
            if (z.ergebnis.ausgang == Ausgang::Fehlgeschlagen)
                throw db::DbError(db::ErrorCategory::Other,
                    was + QStringLiteral(": the payment could not be posted (") + z.ergebnis.fehler + u')');
            // What is neither failed nor done counts as refused. The first message of the result
            // goes into the refusal; if the result brings none, value() falls back to
            // ZahlungNicht.
            if (!z.ergebnis.erledigt())
                throw db::Refusal(z.ergebnis.meldungen.value(0, Meldung::ZahlungNicht),
                    was + QStringLiteral(": the payment is refused, nothing was posted."));
            // On success the answer is one row with one column, the status the invoice has after
            // the payment.
            db::RowSet out({ QStringLiteral("Verarbeitungsstatus") });
            out.appendRow({ z.status });
            return out;
        });

    // Dunning notices of a site by dunning date.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_Mahnungen"),
        { ganz("@Mandant"), ganz("@Standort"), datum("@DatumVon"), datum("@DatumBis") },
        [](db::Database& db, const db::Params& p) {
            // The site parameter is called "Standort" here, not "StandortID". Dunning level and
            // invoice must exist for a notice to be listed; order, customer and currency may be
            // missing. Settled notices are not filtered out but marked by ErledigtJN, and the
            // notices of one invoice stand together in the order of their levels.
            return db.query(
                QStringLiteral("SELECT n.MahnstufeID, ms.Mahnstufe, ms.Mahntage, ms.Nachfrist, ms.Mahngebuehr, w.Waehrung, "
                               "n.RechnungsNr, n.RechnungsJahr, n.ErledigtJN, k.KundenID, c.Name1, c.Strasse, c.PLZ, c.ORT, "
                               "n.DatumAnlage FROM Mahnungen n JOIN Mahnstufen ms ON ms.Mandant = n.Mandant AND ms.MahnstufeID "
                               "= n.MahnstufeID JOIN VKRechnungskopf r ON r.Mandant = n.Mandant AND r.RechnungsNr = "
                               "n.RechnungsNr AND r.RechnungsJahr = n.RechnungsJahr LEFT JOIN Auftragskopf k ON k.Mandant = "
                               "r.Mandant AND k.AuftragsNr = r.AuftragsNr AND k.AuftragsJahr = r.AuftragsJahr LEFT JOIN Kunden c "
                               "ON c.Mandant = k.Mandant AND c.KundenID = k.KundenID LEFT JOIN Waehrungen w ON w.Mandant = "
                               "c.Mandant AND w.WaehrungsID = c.WaehrungsID WHERE n.Mandant = ? AND n.Standort = ? AND "
                               "n.DatumAnlage >= ? AND n.DatumAnlage < ? ORDER BY n.RechnungsJahr, n.RechnungsNr, "
                               "n.MahnstufeID"),
                { i32(p, "Mandant"), i32(p, "Standort"), ab(p, "DatumVon"), bis(p, "DatumBis") });
        });
}

} // namespace tarvik::sales::modVerkauf
