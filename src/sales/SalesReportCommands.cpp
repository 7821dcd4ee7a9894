// The report commands of the sales documents: invoice and credit note, order confirmation and
// proforma invoice, offer, packing slip, delivery note, dunning letter, commission statement.

#include "sales/SalesReportCommands.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "printing/commands/Common.h"
#include "sales/Verkaufsstatus.h"
#include "sales/belege/modBelege.h"
#include "services/document/Zahlungsziel.h"
#include "warehouse/WarehouseReportCommands.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace tarvik::sales {

using namespace printing::commands;
using namespace warehouse::reportcommands;

namespace {

// Joins the article `art` of position `p` and its texts `fs` in the language bound first.
QString articleJoins(const QString& p)
{
    // The language placeholder stands ahead of those in the WHERE clause, which is why the callers
    // list the language first and the client second. arg() replaces every %1 with the alias. Being
    // left joins, they keep a position whose article or translation is not found; its texts are
    // then null.
    return QStringLiteral(" LEFT JOIN Artikelstamm art ON art.Mandant = %1.Mandant AND art.ArtikelNr = %1.ArtikelNr"
                          " LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = %1.Mandant AND fs.ArtikelNr = %1.ArtikelNr"
                          " AND fs.SpracheID = ?")
        .arg(p);
}

// The positions of a sales invoice: the discount is the order position's, on a natural-rebate
// row as on every row.
DocumentAmounts invoiceAmounts(const db::RowSet& positions)
{
    DocumentAmounts amounts;
    // The entries are added in row order, because vkRechnung later addresses them by the same
    // running index.
    for (const db::Row r : positions)
        amounts.add(position(r, num(r.value(QStringLiteral("Rabatt")))));
    return amounts;
}

const QString kOwner = QStringLiteral("sales");

// ------------------------------------------------------------------ sales invoice and credit note

// The invoice a credit note credits: number, year and date; Null when none is found.
struct Gutgeschrieben {
    QVariant nr;
    QVariant jahr;
    QVariant datum;
};

// The column pair of VKRechnungskopf that keeps, on a credit note, the invoice it credits
// ("…RechnungsNr" and "…RechnungsJahr" beside the head's own number and year), when the schema
// has one; the names come from the catalogue.
std::optional<std::pair<QString, QString>> bezugsspalten(db::Database& db)
{
    // Takes the first column whose name contains RechnungsNr along with something else and for
    // which a matching year column exists. A candidate without such a partner is passed over and
    // the search goes on.
    const QStringList spalten = db.columns(QStringLiteral("VKRechnungskopf"));
    for (const QString& nr : spalten) {
        // The head's own number contains the text as well, so it has to be ruled out by the exact
        // comparison first. Otherwise a credit note would be joined to itself.
        if (nr.compare(QLatin1String("RechnungsNr"), Qt::CaseInsensitive) == 0
            || !nr.contains(QLatin1String("RechnungsNr"), Qt::CaseInsensitive))
            continue;
        QString jahr = nr;
        // A column named XRechnungsNr, for example, leads to XRechnungsJahr. The comparison below
        // ignores case, and the pair returned holds the catalogue's spelling, not the derived one.
        jahr.replace(QLatin1String("RechnungsNr"), QLatin1String("RechnungsJahr"), Qt::CaseInsensitive);
        for (const QString& s : spalten)
            if (s.compare(jahr, Qt::CaseInsensitive) == 0)
                return std::pair { nr, s };
    }
    // Without a pair gutgeschrieben() goes straight to the search through the positions.
    return std::nullopt;
}

// The credited invoice of the credit note `nr`/`jahr` (head row `h`): the one its head names,
// else the one its positions tell, the invoice (no credit note) of the client that bills the
// order positions the credit note credits, that of the credit note's delivery note first, the
// latest made before the credit note.
Gutgeschrieben gutgeschrieben(db::Database& db, qint64 mandant, const QVariant& nr, const QVariant& jahr, const db::Row& h)
{
    // A reference on the head has priority. If the schema has the columns but the join finds no
    // invoice, for instance because they are null on this credit note, control falls through to
    // the second search.
    if (const auto spalten = bezugsspalten(db)) {
        // Column names cannot be bound as parameters, so the pair from the catalogue is put into
        // the text with arg() while the values stay bound. In the self join g is the credit note
        // and b the invoice its head refers to.
        const db::RowSet rs
            = db.query(QStringLiteral("SELECT b.RechnungsNr, b.RechnungsJahr, b.DatumAnlage FROM VKRechnungskopf g "
                                      "JOIN VKRechnungskopf b ON b.Mandant = g.Mandant AND b.RechnungsNr = g.%1 "
                                      "AND b.RechnungsJahr = g.%2 WHERE g.Mandant = ? AND g.RechnungsNr = ? "
                                      "AND g.RechnungsJahr = ?")
                           .arg(spalten->first, spalten->second),
                { mandant, nr, jahr });
        if (!rs.isEmpty()) {
            const db::Row r = rs.first();
            return { r.value(QStringLiteral("RechnungsNr")), r.value(QStringLiteral("RechnungsJahr")),
                dateValue(r.value(QStringLiteral("DatumAnlage"))) };
        }
    }
    // Upper limit for the invoices considered. Without a valid date on the credit note the query
    // uses the last day of the year 9999 instead, so that the comparison still works and
    // practically nothing is excluded by its date.
    const QDateTime angelegt = db::values::date(h.value(QStringLiteral("DatumAnlage")));
    // Pairs each position of the credit note (gp) with the positions that bill the same order line
    // (bp). The credit note's own positions match too and are dropped again by GutschriftJN = 0.
    // Several matching lines return the same invoice repeatedly, which does not matter because
    // only the first row is read. The date limit is inclusive, and a delivery note number that is
    // null never equals another, so such invoices sort into the second group.
    const db::RowSet rs
        = db.query(QStringLiteral("SELECT b.RechnungsNr, b.RechnungsJahr, b.DatumAnlage FROM VKRechnungsposition gp "
                                  "JOIN VKRechnungsposition bp ON bp.Mandant = gp.Mandant AND bp.AuftragsNr = gp.AuftragsNr "
                                  "AND bp.AuftragsJahr = gp.AuftragsJahr AND bp.Auftragsposition = gp.Auftragsposition "
                                  "JOIN VKRechnungskopf b ON b.Mandant = bp.Mandant AND b.RechnungsNr = bp.RechnungsNr "
                                  "AND b.RechnungsJahr = bp.RechnungsJahr "
                                  "WHERE gp.Mandant = ? AND gp.RechnungsNr = ? AND gp.RechnungsJahr = ? AND b.GutschriftJN = 0 "
                                  "AND b.DatumAnlage <= ? "
                                  "ORDER BY CASE WHEN b.LieferscheinNr = ? AND b.LieferscheinJahr = ? THEN 0 ELSE 1 END, "
                                  "b.DatumAnlage DESC, b.RechnungsJahr DESC, b.RechnungsNr DESC"),
            { mandant, nr, jahr, angelegt.isValid() ? QVariant(angelegt) : QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0))),
                h.value(QStringLiteral("LieferscheinNr")), h.value(QStringLiteral("LieferscheinJahr")) });
    if (rs.isEmpty())
        return {};
    // The sort order has already made the choice: an invoice of the same delivery note stands
    // before a newer one of another delivery note, and the date decides only within each group.
    const db::Row r = rs.first();
    return { r.value(QStringLiteral("RechnungsNr")), r.value(QStringLiteral("RechnungsJahr")),
        dateValue(r.value(QStringLiteral("DatumAnlage"))) };
}

// The day an invoice is due: the one booked on its head; else its date plus the net days of its
// payment terms, as the invoice overview and the payment dialog show it, or plus the 30 days after
// which a debtor is late by law (BGB § 286 (3)) where it has no terms. Null without an invoice date.
QVariant faelligkeit(db::Database& db, qint64 mandant, const db::Row& h)
{
    // A booked date ends the search at once, even where the payment terms would give a different
    // day.
    if (const QVariant gebucht = dateValue(h.value(QStringLiteral("DatumFaelligkeit"))); !db::values::isNull(gebucht))
        return gebucht;
    const QDateTime datum = db::values::date(h.value(QStringLiteral("DatumAnlage")));
    // Both remaining ways count from the invoice date, so without one there is nothing to
    // calculate.
    if (!datum.isValid())
        return {};
    // This name is the alias that vkRechnung gives to the order's ZahlungsbedingungID. The row
    // passed in must therefore come from a query that selects it under that name, together with
    // DatumFaelligkeit and DatumAnlage.
    const QVariant bedingung = h.value(QStringLiteral("RZahlungsbedingungID"));
    // An empty row set stands for two cases: the order has no terms, or the terms are not found
    // for this client. Both get the 30 days below.
    const db::RowSet z = db::values::isNull(bedingung)
        ? db::RowSet()
        : db.query(QStringLiteral("SELECT Nettotage, Skontotage FROM Zahlungsbedingungen WHERE Mandant = ? AND "
                                  "ZahlungsbedingungID = ?"),
            { mandant, bedingung });
    // Without terms an invoice of 10 March falls due on 9 April. With terms both the net days and
    // the discount days are handed over, and Faelligkeit() derives the day from them.
    const QDate faellig = z.isEmpty()
        ? datum.date().addDays(30)
        : services::document::Faelligkeit(
            datum.date(), z.first().value(QStringLiteral("Nettotage")), z.first().value(QStringLiteral("Skontotage")));
    // Only the day counts, so the time is set to midnight whatever time the invoice date carried.
    return QDateTime(faellig, QTime(0, 0));
}

// Sets the pattern for the document reports that follow: declare the columns, read one head,
// collect its values in v, then give out one row per position with the head values repeated in
// each. A document that is not found yields a result without rows, and so does one that has a head
// but no positions.
db::RowSet vkRechnung(db::Database& db, const db::Params& p)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    const QVariant nr = p.value(QStringLiteral("RechnungsNr"));
    const QVariant jahr = p.value(QStringLiteral("RechnungsJahr"));
    // Lists the columns of the result for invoices and credit notes alike. The columns that belong
    // to the other kind of document are not filled in below, so a report has to expect them empty.
    Result out(columns({ "RechnungsNr", "RechnungsJahr", "AuftragsNr", "AuftragsJahr", "LieferscheinNr", "LieferscheinJahr",
                   "DatumAnlage", "GutschriftJN", "Rechnungkopftext", "RechnungFusstext", "Liefertermin", "Waehrung",
                   "AnzahlRechnung", "Rechnungsposition", "ArtikelNr", "ArtikelbezKurz", "NRArtikelJN", "BezugRechnungsNr",
                   "BezugRechnungsJahr", "BezugRechnungsDatum", "LieferscheinDatum", "Faelligkeit" })
        + kAmountColumns + kCustomerColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());

    HeadQuery q(Partner::Customer, QStringLiteral("a"), Terms::All, QStringLiteral("a"));
    // Besides the printed fields this selects the inputs of faelligkeit(): the order's payment
    // terms under the name RZahlungsbedingungID and the booked due date. The delivery note's date
    // needs an alias, since r.DatumAnlage already uses the plain name.
    q.select = QStringLiteral("r.RechnungsNr, r.RechnungsJahr, r.AuftragsNr, r.AuftragsJahr, r.LieferscheinNr, "
                              "r.LieferscheinJahr, r.DatumAnlage, r.GutschriftJN, a.Rechnungkopftext, a.RechnungFusstext, "
                              "a.Liefertermin, a.ZahlungsbedingungID AS RZahlungsbedingungID, r.DatumFaelligkeit, "
                              "lsk.DatumAnlage AS LieferscheinDatum");
    // The order supplies the texts, the delivery date and the payment terms. As a left join it
    // does not itself drop an invoice whose order is not found; those fields are then null. The
    // alias a must be kept, because the HeadQuery above was given it by name.
    q.from = QStringLiteral("VKRechnungskopf r LEFT JOIN Auftragskopf a ON a.Mandant = r.Mandant "
                            "AND a.AuftragsNr = r.AuftragsNr AND a.AuftragsJahr = r.AuftragsJahr");
    // Joined for the date of the delivery note only; its number and year are on the invoice
    // itself.
    q.joins
        = QStringLiteral(" LEFT JOIN Lieferscheinkopf lsk ON lsk.Mandant = r.Mandant AND lsk.LieferscheinNr = r.LieferscheinNr"
                         " AND lsk.LieferscheinJahr = r.LieferscheinJahr");
    q.document(QStringLiteral("r"), QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), mandant, nr, jahr);
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    // This flag decides the report name, which of the two groups of fields is filled in below and
    // whether a cash discount is applied.
    const bool credit = h.boolean(QStringLiteral("GutschriftJN"));
    Values v = q.values(db, mandant, credit ? QStringLiteral("rptVKGutschrift") : QStringLiteral("rptVKRechnung"), h);
    copyValues(v, h, { "RechnungsNr", "RechnungsJahr", "AuftragsNr", "AuftragsJahr", "LieferscheinNr", "LieferscheinJahr" });
    v[QStringLiteral("GutschriftJN")] = credit;
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // Handed over as text here, whereas vkAuftrag and the delivery papers pass the delivery date
    // of each position as a date.
    v[QStringLiteral("Liefertermin")] = dateText(h.value(QStringLiteral("Liefertermin")));
    v[QStringLiteral("AnzahlRechnung")] = copies(h, "AnzahlRechnung");
    if (credit) {
        // A credit note names the invoice it credits; the order's invoice texts and its payment
        // terms' cash discount do not apply to it.
        const Gutgeschrieben b = gutgeschrieben(db, mandant, nr, jahr, h);
        // All three stay null when no credited invoice was found; the credit note is still given
        // out.
        v[QStringLiteral("BezugRechnungsNr")] = b.nr;
        v[QStringLiteral("BezugRechnungsJahr")] = b.jahr;
        v[QStringLiteral("BezugRechnungsDatum")] = b.datum;
    } else {
        copyTexts(v, h, { "Rechnungkopftext", "RechnungFusstext" });
        // What an invoice must state beside its positions: the delivery note with its date, and
        // when the amount is due.
        v[QStringLiteral("LieferscheinDatum")] = dateValue(h.value(QStringLiteral("LieferscheinDatum")));
        // Calculated from the same head row and so equal on every position row of the invoice.
        v[QStringLiteral("Faelligkeit")] = faelligkeit(db, mandant, h);
    }

    // Quantity, price and tax are read from the invoice position; the order position is joined
    // only for its discount. The parameters follow the placeholders in the text: the language
    // inside articleJoins() first, then client, number and year.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Rechnungsposition, p.ArtikelNr, p.NRArtikelJN, p.Menge, p.Preis, p.PreisProeinheit, p.ust, "
                       "ap.Rabatt, art.ArtikelbezKurz, fs.FremdBezKurz, me.Mengeneinheit "
                       "FROM VKRechnungsposition p "
                       "LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr "
                       "AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition")
            + articleJoins(QStringLiteral("p"))
            + QStringLiteral(" LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID"
                             " WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ? ORDER BY p.Rechnungsposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, nr, jahr });
    const Decimal skonto = credit ? Decimal() : num(h.value(QStringLiteral("Skonto1")));
    // The positions are run through twice. All of them must be in amounts before the first row is
    // written, because write() is called on the complete collection.
    const DocumentAmounts amounts = invoiceAmounts(positions);
    // Index into amounts, in step with the row loop. A position skipped in one loop but not in the
    // other would give every later row the amounts of its neighbour.
    qsizetype i = 0;
    for (const db::Row r : positions) {
        // Starts from a fresh copy of the head values, so nothing set for one position carries
        // over to the next.
        Values row = v;
        copyValues(row, r, { "Rechnungsposition", "ArtikelNr" });
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = r.boolean(QStringLiteral("NRArtikelJN"));
        amounts.write(row, i++, skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ sales orders and proforma invoices

const QStringList kStaffColumns = columns({ "PVorname", "PName1", "ANName1", "ANNamenszusatz" });

// Serves both the order confirmation and the proforma invoice. The two share selection, columns
// and calculation; only the report name passed to q.values() differs.
db::RowSet vkAuftrag(db::Database& db, const db::Params& p, const QString& report)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        columns({ "AuftragsNr", "AuftragsJahr", "StandortID", "DatumAnlage", "BestellNrKunde", "Auftragskopftext",
            "AuftragsFusstext", "Waehrung", "AnzahlAuftragsbestaetigung", "Auftragsposition", "ArtikelNr", "ArtikelbezKurz",
            "ZolltarifNr", "Liefertermin", "Gebinde", "NaturalArtikelNr", "Naturalmenge", "Naturalpreis", "Bemerkung" })
        + kAmountColumns + kCustomerColumns + kStaffColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    HeadQuery q(Partner::Customer, QStringLiteral("a"), Terms::All, QStringLiteral("a"));
    q.select = QStringLiteral("a.AuftragsNr, a.AuftragsJahr, a.StandortID, a.DatumAnlage, a.BestellNrKunde, "
                              "a.Auftragskopftext, a.AuftragsFusstext, p.Vorname AS PVorname, p.Name1 AS PName1, "
                              "ap.Name1 AS ANName1, ap.Namenszusatz AS ANNamenszusatz");
    q.from = QStringLiteral("Auftragskopf a");
    // Two different people: p is the member of staff handling the order, ap the customer's
    // contact. Both are optional, and the left joins keep the order when either is not set. In the
    // position query further down p is the order position instead.
    q.joins = QStringLiteral(" LEFT JOIN Personalstamm p ON p.Mandant = a.Mandant AND p.PersonalID = a.SachbearbeiterMandantID"
                             " LEFT JOIN AnsprechpartnerKunde ap ON ap.Mandant = a.Mandant"
                             " AND ap.AnsprechpartnerID = a.SachbearbeiterKundeID");
    // The parameter is spelled Auftragsjahr, as it is registered below, while the column is
    // AuftragsJahr. The two spellings are separate names and have to be kept apart.
    q.document(QStringLiteral("a"), QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"), mandant,
        p.value(QStringLiteral("AuftragsNr")), p.value(QStringLiteral("Auftragsjahr")));
    // Customer and site narrow the selection when they are given, as the order windows pass them.
    q.narrow(QStringLiteral("a.KundenID"), p.value(QStringLiteral("KundenID")));
    q.narrow(QStringLiteral("a.StandortID"), p.value(QStringLiteral("StandortID")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, report, h);
    copyValues(v, h, { "AuftragsNr", "AuftragsJahr", "StandortID" });
    copyTexts(
        v, h, { "BestellNrKunde", "Auftragskopftext", "AuftragsFusstext", "PVorname", "PName1", "ANName1", "ANNamenszusatz" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("AnzahlAuftragsbestaetigung")] = copies(h, "AnzahlAuftragsbestaetigung");

    // Positions with the status Storniert or a higher one are left out, and so are those whose
    // status is null, since SQL does not count that comparison as true. If none remains, the
    // result has no rows although the head was found. Both tariff numbers are selected for
    // tariff(), the article's under an alias of its own so that the two do not collide.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Auftragsposition, p.ArtikelNr, p.Menge, p.Preis, p.PreisProeinheit, p.Rabatt, p.ust, "
                       "p.ZolltarifNr, p.Liefertermin, p.NaturalArtikelNr, p.Naturalmenge, p.NaturalPreis, p.Bemerkung, "
                       "art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, fs.FremdBezKurz, me.Mengeneinheit, "
                       "g.Gebinde FROM Auftragsposition p")
            + articleJoins(QStringLiteral("p"))
            + QStringLiteral(" LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID"
                             " LEFT JOIN Gebinde g ON g.Mandant = p.Mandant AND g.GebindeID = p.GebindeID"
                             " WHERE p.Mandant = ? AND p.AuftragsNr = ? AND p.AuftragsJahr = ? AND p.Verarbeitungsstatus < ?"
                             " ORDER BY p.Auftragsposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("AuftragsNr")),
            h.value(QStringLiteral("AuftragsJahr")), wert(Verkaufsstatus::Storniert) });
    const Decimal skonto = num(h.value(QStringLiteral("Skonto1")));
    DocumentAmounts amounts;
    // Here the discount stands on the position itself, so no join is needed for it as there is on
    // an invoice.
    for (const db::Row r : positions)
        amounts.add(position(r, num(r.value(QStringLiteral("Rabatt")))));
    qsizetype i = 0;
    for (const db::Row r : positions) {
        Values row = v;
        copyValues(row, r, { "Auftragsposition", "ArtikelNr" });
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("ZolltarifNr")] = tariff(r);
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        copyTexts(row, r, { "Gebinde", "NaturalArtikelNr", "Bemerkung" });
        // A missing quantity stays null instead of becoming 0, so the report can tell a position
        // without a natural rebate from one with a quantity of zero. The price below is treated
        // alike.
        row[QStringLiteral("Naturalmenge")]
            = r.isNull(QStringLiteral("Naturalmenge")) ? QVariant() : QVariant(num(r.value(QStringLiteral("Naturalmenge"))));
        // The source column is NaturalPreis, the result column Naturalpreis; the null test and the
        // value must both use the source spelling.
        row[QStringLiteral("Naturalpreis")]
            = r.isNull(QStringLiteral("NaturalPreis")) ? QVariant() : QVariant(num(r.value(QStringLiteral("NaturalPreis"))));
        // i must advance exactly once per row, in the order in which the positions were added
        // above.
        amounts.write(row, i++, skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ offers

db::RowSet vkAngebot(db::Database& db, const db::Params& p)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(columns({ "AngebotsNr", "AngebotsJahr", "StandortID", "DatumAnlage", "Liefertermin", "Angebotskopftext",
                   "AngebotsFusstext", "Waehrung", "InteressentenID", "IAnrede", "IName1", "INamenszusatz", "IStrasse", "IPlz",
                   "IOrt", "PVorname", "PName1", "Angebotsposition", "ArtikelNr", "ArtikelbezKurz", "Bemerkung" })
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The offer goes to a prospect, selected here with its language and currency.
    HeadQuery q(Partner::Own, QString(), Terms::All, QStringLiteral("o"));
    // Language, currency and filing code are taken from the prospect i under their plain names.
    // Kopfstatus is the offer's own status, needed further down to choose the limit for its
    // positions.
    q.select = QStringLiteral("o.AngebotsNr, o.AngebotsJahr, o.StandortID, o.DatumAnlage, o.Liefertermin, "
                              "o.Angebotskopftext, o.AngebotsFusstext, i.InteressentenID, ian.Anrede AS IAnrede, "
                              "i.Name1 AS IName1, i.Namenszusatz AS INamenszusatz, i.Strasse AS IStrasse, i.PLZ AS IPlz, "
                              "i.ORT AS IOrt, i.SpracheID, i.WaehrungsID, i.DokumentenCode, "
                              "p.Vorname AS PVorname, p.Name1 AS PName1, o.Verarbeitungsstatus AS Kopfstatus");
    // All three joins are left joins, so they keep an offer whose prospect, salutation or clerk is
    // not found.
    q.from = QStringLiteral("Angebotskopf o"
                            " LEFT JOIN Interessenten i ON i.Mandant = o.Mandant AND i.InteressentenID = o.InteressentenID"
                            " LEFT JOIN Anreden ian ON ian.Mandant = i.Mandant AND ian.AnredeID = i.AnredeID"
                            " LEFT JOIN Personalstamm p ON p.Mandant = o.Mandant AND p.PersonalID = o.SachbearbeiterMandantID");
    q.document(QStringLiteral("o"), QStringLiteral("AngebotsNr"), QStringLiteral("AngebotsJahr"), mandant,
        p.value(QStringLiteral("AngebotsNr")), p.value(QStringLiteral("Angebotsjahr")));
    // Narrows by prospect where the order reports narrow by customer.
    q.narrow(QStringLiteral("o.InteressentenID"), p.value(QStringLiteral("InteressentenID")));
    q.narrow(QStringLiteral("o.StandortID"), p.value(QStringLiteral("StandortID")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, QStringLiteral("rptAngebot"), h);
    copyValues(v, h, { "AngebotsNr", "AngebotsJahr", "StandortID", "InteressentenID" });
    copyTexts(v, h,
        { "Angebotskopftext", "AngebotsFusstext", "IAnrede", "IName1", "INamenszusatz", "IStrasse", "IPlz", "IOrt", "PVorname",
            "PName1" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Liefertermin")] = dateValue(h.value(QStringLiteral("Liefertermin")));
    // The offer is filed under the prospect, so number and code are handed over explicitly here.
    // This has to follow q.values(), which creates v.
    filingCode(v, h.value(QStringLiteral("InteressentenID")), h.value(QStringLiteral("DokumentenCode")));

    // A cancelled position is left out; a cancelled offer, whose positions were cancelled with
    // it, prints again as it stood.
    const qint64 storniert = 200;
    // For an offer with status 100 the limit is 200, so a position with status 200 is dropped. For
    // an offer with status 200 or more the limit is 201, and the positions with status 200 are
    // printed again. Positions above 200 are left out in both cases.
    const qint64 grenze = db::values::integer(h.value(QStringLiteral("Kopfstatus"))) >= storniert ? storniert + 1 : storniert;
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Angebotsposition, p.ArtikelNr, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.Bemerkung, "
                       "art.ArtikelbezKurz, fs.FremdBezKurz, me.Mengeneinheit FROM Angebotsposition p")
            + articleJoins(QStringLiteral("p"))
            + QStringLiteral(" LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID"
                             " WHERE p.Mandant = ? AND p.AngebotsNr = ? AND p.AngebotsJahr = ? AND p.Verarbeitungsstatus < ?"
                             " ORDER BY p.Angebotsposition"),
        { h.value(QStringLiteral("SpracheID")), mandant, h.value(QStringLiteral("AngebotsNr")),
            h.value(QStringLiteral("AngebotsJahr")), grenze });
    const Decimal skonto = num(h.value(QStringLiteral("Skonto1")));
    DocumentAmounts amounts;
    // Offer positions are selected without a discount, hence the zero. The cash discount of the
    // payment terms is a separate matter and goes into write() below.
    for (const db::Row r : positions)
        amounts.add(position(r, Decimal()));
    qsizetype i = 0;
    for (const db::Row r : positions) {
        Values row = v;
        copyValues(row, r, { "Angebotsposition", "ArtikelNr" });
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        copyTexts(row, r, { "Bemerkung" });
        amounts.write(row, i++, skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ packing slips and delivery notes

db::RowSet vkPackschein(db::Database& db, const db::Params& p)
{
    // A packing slip carries quantities and weights but no prices, so there is no DocumentAmounts
    // here and a single pass over the positions is enough.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(columns({ "PackscheinNr", "PackscheinJahr", "AuftragsNr", "AuftragsJahr", "StandortID", "DatumAnlage",
                   "Packscheinkopftext", "PackscheinFusstext", "AnzahlPackschein", "Waehrung", "Packscheinposition", "ArtikelNr",
                   "ArtikelbezKurz", "Auftragsmenge", "Packmenge", "Mengeneinheit", "ZolltarifNr", "Liefertermin", "Gebinde",
                   "Einzelgewicht", "Gewicht", "Bemerkung", "NRArtikelJN", "BuchungsID" })
        + kStockPlaceColumns + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    // Asks for the customer as delivery recipient and for no payment terms, which is why
    // kTermColumns and kAmountColumns are absent from the columns above.
    HeadQuery q(Partner::CustomerDeliveredTo, QStringLiteral("a"), Terms::None, QString());
    q.select = QStringLiteral("s.PackscheinNr, s.PackscheinJahr, s.AuftragsNr, s.AuftragsJahr, s.StandortID, "
                              "s.DatumAnlage, a.Packscheinkopftext, a.PackscheinFusstext");
    // The order is joined with an inner join, unlike on the invoice: a packing slip whose order is
    // not found gives an empty result.
    q.from = QStringLiteral("Packscheinkopf s JOIN Auftragskopf a ON a.Mandant = s.Mandant AND a.AuftragsNr = s.AuftragsNr"
                            " AND a.AuftragsJahr = s.AuftragsJahr");
    q.document(QStringLiteral("s"), QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr"), mandant,
        p.value(QStringLiteral("PackscheinNr")), p.value(QStringLiteral("Packscheinjahr")));
    // The customer is known only through the order, whereas the site is the packing slip's own;
    // hence the two different aliases.
    q.narrow(QStringLiteral("a.KundenID"), p.value(QStringLiteral("KundenID")));
    q.narrow(QStringLiteral("s.StandortID"), p.value(QStringLiteral("StandortID")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, QStringLiteral("rptPackschein"), h);
    copyValues(v, h, { "PackscheinNr", "PackscheinJahr", "AuftragsNr", "AuftragsJahr", "StandortID" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    copyTexts(v, h, { "Packscheinkopftext", "PackscheinFusstext" });
    v[QStringLiteral("AnzahlPackschein")] = copies(h, "AnzahlPackschein");

    // The quantity unit is that of the article, not of the order position, so a position whose
    // article is not found has none. The order position supplies tariff number, remark and
    // container. unitSelect() and unitJoins() belong together: the first names columns of tables
    // that the second joins. The joins that refer to art or ap must stay behind those that
    // introduce these aliases.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Packscheinposition, p.ArtikelNr, p.NRArtikelJN, p.Liefertermin, p.Auftragsmenge, p.Packmenge, "
                       "p.BuchungsID, ap.ZolltarifNr, ap.Bemerkung, art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, "
                       "art.Gewicht AS ArtikelGewicht, fs.FremdBezKurz, me.Mengeneinheit, g.Gebinde, ")
            + unitSelect()
            + QStringLiteral(" FROM Packscheinposition p"
                             " LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr"
                             " AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition")
            + articleJoins(QStringLiteral("p"))
            + QStringLiteral(
                " LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID"
                " LEFT JOIN Gebinde g ON g.Mandant = ap.Mandant AND g.GebindeID = ap.GebindeID")
            + unitJoins(QStringLiteral("p"))
            + QStringLiteral(
                " WHERE p.Mandant = ? AND p.PackscheinNr = ? AND p.PackscheinJahr = ? ORDER BY p.Packscheinposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("PackscheinNr")),
            h.value(QStringLiteral("PackscheinJahr")) });
    for (const db::Row r : positions) {
        Values row = v;
        copyValues(row, r, { "Packscheinposition", "ArtikelNr" });
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = r.boolean(QStringLiteral("NRArtikelJN"));
        copyValues(row, r, { "BuchungsID" });
        const Decimal packed = num(r.value(QStringLiteral("Packmenge")));
        // Weight per unit from the article master; the packing slip does not store a weight of its
        // own.
        const Decimal single = num(r.value(QStringLiteral("ArtikelGewicht")));
        row[QStringLiteral("Auftragsmenge")] = num(r.value(QStringLiteral("Auftragsmenge")));
        row[QStringLiteral("Packmenge")] = packed;
        row[QStringLiteral("ZolltarifNr")] = tariff(r);
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        copyTexts(row, r, { "Mengeneinheit", "Gebinde", "Bemerkung" });
        row[QStringLiteral("Einzelgewicht")] = single;
        // 12 packed units of 2.5 each give 30. The packaging of the stock unit is not included
        // here, in contrast to the delivery note.
        row[QStringLiteral("Gewicht")] = packed * single;
        // Reads the columns that unitSelect() added to the query, so it works only on rows of a
        // query built with it.
        copyUnit(row, r);
        out.add(row);
    }
    return out.take();
}

// What one unit of a delivery-note position holds, in kilograms: the net quantity of the
// container the article is sold in (its sales data), else its quantity unit's factor to
// kilograms (a "Sack" of 25 kg), else, with neither, the article's weight per unit.
Decimal nettoJeEinheit(const db::Row& r, const Decimal& weightPerUnit)
{
    // Quantity and factor come from two joins in the query of vkLieferschein: the container from
    // the article's sales data, and the unit in which its net content is measured.
    const QVariant container = r.value(QStringLiteral("GebindeMengeNetto"));
    const QVariant containerFactor = r.value(QStringLiteral("GebindeFaktorKG"));
    // A container holding 500 of a unit with the factor 0.001 gives 0.5 kg. Quantity and factor
    // must both be present and the quantity above zero; otherwise the container counts as not
    // maintained and the article's own unit decides.
    if (!db::values::isNull(container) && !db::values::isNull(containerFactor) && num(container) > Decimal())
        return num(container) * num(containerFactor);
    // Only a null factor falls back to the weight per unit. A factor of 0 is used as it stands and
    // makes the net weight 0.
    const QVariant factor = r.value(QStringLiteral("UmrechnungsfaktorKG"));
    return db::values::isNull(factor) ? weightPerUnit : num(factor);
}

db::RowSet vkLieferschein(db::Database& db, const db::Params& p)
{
    // Follows the packing slip in its structure but adds gross and net weights, for which the
    // position query has to join considerably more tables.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(columns({ "LieferscheinNr", "LieferscheinJahr", "PackscheinNr", "PackscheinJahr", "AuftragsNr", "AuftragsJahr",
                   "Standort", "DatumAnlage", "Lieferscheinkopftext", "LieferscheinFusstext", "AnzahlLieferschein", "Waehrung",
                   "Lieferscheinposition", "ArtikelNr", "ArtikelbezKurz", "Liefermenge", "Mengeneinheit", "ZolltarifNr",
                   "Liefertermin", "Einzelgewicht", "Verpackungsgewicht", "Gewicht", "GesamtgewichtPackmittel", "GwichtOhneME",
                   "GesamtgewichtPackmittelOhneME", "Satzbau", "NRArtikelJN", "BuchungsID" })
        + kStockPlaceColumns + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    HeadQuery q(Partner::CustomerDeliveredTo, QStringLiteral("a"), Terms::None, QString());
    q.select = QStringLiteral("d.LieferscheinNr, d.LieferscheinJahr, d.PackscheinNr, d.PackscheinJahr, d.Standort, "
                              "d.DatumAnlage, s.AuftragsNr, s.AuftragsJahr, a.Lieferscheinkopftext, a.LieferscheinFusstext");
    // The path to the order leads through the packing slip, since the order number is taken from
    // there. Both joins are inner joins, so a delivery note lacking either document gives an empty
    // result.
    q.from = QStringLiteral("Lieferscheinkopf d JOIN Packscheinkopf s ON s.Mandant = d.Mandant"
                            " AND s.PackscheinNr = d.PackscheinNr AND s.PackscheinJahr = d.PackscheinJahr"
                            " JOIN Auftragskopf a ON a.Mandant = s.Mandant AND a.AuftragsNr = s.AuftragsNr"
                            " AND a.AuftragsJahr = s.AuftragsJahr");
    // The year parameter is registered as Lieferscheinjahr, with a small j, unlike the column.
    // There is no narrowing by customer or site in this report.
    q.document(QStringLiteral("d"), QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr"), mandant,
        p.value(QStringLiteral("LieferscheinNr")), p.value(QStringLiteral("Lieferscheinjahr")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, QStringLiteral("rptLieferschein"), h);
    copyValues(v, h,
        { "LieferscheinNr", "LieferscheinJahr", "PackscheinNr", "PackscheinJahr", "AuftragsNr", "AuftragsJahr", "Standort" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    copyTexts(v, h, { "Lieferscheinkopftext", "LieferscheinFusstext" });
    v[QStringLiteral("AnzahlLieferschein")] = copies(h, "AnzahlLieferschein");

    // From the delivery position the joins lead over the packing position to the order position,
    // which supplies only the tariff number. Mengeneinheiten is joined twice: me is the article's
    // unit, gme the unit of the container's net content. Their factors have the same column name,
    // so the second one is selected as GebindeFaktorKG for nettoJeEinheit(). Left joins keep a
    // position for which part of this data is missing.
    const db::RowSet positions = db.query(
        QStringLiteral(
            "SELECT p.Lieferscheinposition, p.ArtikelNr, p.NRArtikelJN, p.Liefertermin, p.Liefermenge, p.BuchungsID, "
            "ap.ZolltarifNr, art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, art.Gewicht AS ArtikelGewicht, "
            "fs.FremdBezKurz, me.Mengeneinheit, me.UmrechnungsfaktorKG, si.Satzbau, gb.GebindeMengeNetto, "
            "gme.UmrechnungsfaktorKG AS GebindeFaktorKG, ")
            + unitSelect()
            + QStringLiteral(" FROM Lieferscheinposition p"
                             " LEFT JOIN Packscheinposition sp ON sp.Mandant = p.Mandant AND sp.PackscheinNr = p.PackscheinNr"
                             " AND sp.PackscheinJahr = p.PackscheinJahr AND sp.Packscheinposition = p.Packscheinposition"
                             " LEFT JOIN Auftragsposition ap ON ap.Mandant = sp.Mandant AND ap.AuftragsNr = sp.AuftragsNr"
                             " AND ap.AuftragsJahr = sp.AuftragsJahr AND ap.Auftragsposition = sp.Auftragsposition")
            + articleJoins(QStringLiteral("p"))
            + QStringLiteral(
                " LEFT JOIN ArtikelstammSicherheit si ON si.Mandant = p.Mandant AND si.ArtikelNr = p.ArtikelNr"
                " LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID"
                " LEFT JOIN ArtikelstammVerkauf av ON av.Mandant = p.Mandant AND av.ArtikelNr = p.ArtikelNr"
                " LEFT JOIN Gebinde gb ON gb.Mandant = av.Mandant AND gb.GebindeID = av.GebindeID"
                " LEFT JOIN Mengeneinheiten gme ON gme.Mandant = gb.Mandant AND gme.MengeneinheitID = gb.MengeneinheitNettoID")
            + unitJoins(QStringLiteral("p"))
            + QStringLiteral(" WHERE p.Mandant = ? AND p.LieferscheinNr = ? AND p.LieferscheinJahr = ?"
                             " ORDER BY p.Lieferscheinposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("LieferscheinNr")),
            h.value(QStringLiteral("LieferscheinJahr")) });
    for (const db::Row r : positions) {
        Values row = v;
        copyValues(row, r, { "Lieferscheinposition", "ArtikelNr" });
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = r.boolean(QStringLiteral("NRArtikelJN"));
        copyValues(row, r, { "BuchungsID" });
        // Quantity delivered, the multiplier for both the gross and the net weight.
        const Decimal qty = num(r.value(QStringLiteral("Liefermenge")));
        const Decimal single = num(r.value(QStringLiteral("ArtikelGewicht")));
        // This column is not in the list written out above; it comes from unitSelect(). It is the
        // packaging of the whole stock unit and is therefore added once, not per unit.
        const Decimal packaging = num(r.value(QStringLiteral("Verpackungsgewicht")));
        // Gross: the article's weight per unit (one unit with its container) and the packaging
        // of the stock unit. Net: the goods without their containers (nettoJeEinheit).
        const Decimal net = qty * nettoJeEinheit(r, single);
        // With 4 units weighing 26 each, 25 net per unit and a packaging of 10, net is 100, gross
        // is 114 and the packaging weight given out is 14. If nettoJeEinheit() falls back to the
        // article's weight, net is 104 and only the 10 remain as packaging.
        const Decimal gross = qty * single + packaging;
        row[QStringLiteral("Liefermenge")] = qty;
        row[QStringLiteral("ZolltarifNr")] = tariff(r);
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        row[QStringLiteral("Einzelgewicht")] = single;
        // what the containers and the unit's packaging weigh: gross less net
        row[QStringLiteral("Verpackungsgewicht")] = gross - net;
        // Go by the assignments, not by the names: Gewicht carries the gross weight and
        // GesamtgewichtPackmittel the net weight, both as text. The two columns ending in OhneME
        // carry the same two weights as numbers.
        row[QStringLiteral("Gewicht")] = weightText(gross);
        row[QStringLiteral("GesamtgewichtPackmittel")] = weightText(net);
        row[QStringLiteral("GwichtOhneME")] = gross;
        row[QStringLiteral("GesamtgewichtPackmittelOhneME")] = net;
        copyTexts(row, r, { "Mengeneinheit", "Satzbau" });
        copyUnit(row, r);
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ dunning letters

db::RowSet vkMahnungen(db::Database& db, const db::Params& p)
{
    // This procedure's client parameter is called Mandant, not MandantID as in the other reports.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(columns({ "RechnungsNr", "RechnungsJahr", "RechnungsJahrNr", "AuftragsNr", "AuftragsJahr", "Standort",
                   "MahnstufeID", "Mahnstufe", "Mahngebuehr", "DatumAnlage", "ZahlbarBis", "RechnungsDatum", "Rechnungsbetrag",
                   "Gutschriften", "Buchungsbetrag", "OffenerBetrag", "Waehrung", "Beschreibung" })
        + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    HeadQuery q(Partner::Customer, QStringLiteral("a"), Terms::None, QString());
    q.select = QStringLiteral("n.Standort, n.MahnstufeID, n.RechnungsNr, n.RechnungsJahr, n.DatumAnlage, "
                              "ms.Mahnstufe, ms.Beschreibung, ms.Nachfrist, ms.Mahngebuehr, r.DatumAnlage AS RechnungsDatum, "
                              "r.AuftragsNr, r.AuftragsJahr");
    // The invoice is required, while the dunning level and the order are optional. The customer is
    // reached through the order a, which the invoice names.
    q.from = QStringLiteral("Mahnungen n JOIN VKRechnungskopf r ON r.Mandant = n.Mandant AND r.RechnungsNr = n.RechnungsNr"
                            " AND r.RechnungsJahr = n.RechnungsJahr"
                            " LEFT JOIN Mahnstufen ms ON ms.Mandant = n.Mandant AND ms.MahnstufeID = n.MahnstufeID"
                            " LEFT JOIN Auftragskopf a ON a.Mandant = r.Mandant AND a.AuftragsNr = r.AuftragsNr"
                            " AND a.AuftragsJahr = r.AuftragsJahr");
    // A dunning letter is identified by five values and not just by number and year, so the
    // condition is written out here instead of being set by q.document().
    q.where = QStringLiteral("n.Mandant = ? AND n.Standort = ? AND n.RechnungsNr = ? AND n.RechnungsJahr = ?"
                             " AND n.MahnstufeID = ?");
    // The order must match the question marks in q.where: client, site, invoice number, invoice
    // year, dunning level.
    q.params = { mandant, p.value(QStringLiteral("Standort")), p.value(QStringLiteral("RechnungsNr")),
        p.value(QStringLiteral("RechnungsJahr")), p.value(QStringLiteral("MahnstufeID")) };
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, QStringLiteral("rptVKMahnung"), h);
    copyValues(v, h, { "RechnungsNr", "RechnungsJahr", "AuftragsNr", "AuftragsJahr", "Standort", "MahnstufeID" });
    copyTexts(v, h, { "Mahnstufe" });
    // The fee has a column of its own; this function does not add it to the open amount below.
    v[QStringLiteral("Mahngebuehr")] = num(h.value(QStringLiteral("Mahngebuehr")));
    const QDateTime dunned = db::values::date(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // The period of grace counts from the day of the dunning letter, not of the invoice: a letter
    // of 3 May with 10 days is payable by 13 May. Without a valid date the field stays null.
    v[QStringLiteral("ZahlbarBis")]
        = dunned.isValid() ? QVariant(dunned.addDays(db::values::integer(h.value(QStringLiteral("Nachfrist"))))) : QVariant();
    v[QStringLiteral("RechnungsDatum")] = dateValue(h.value(QStringLiteral("RechnungsDatum")));
    v[QStringLiteral("RechnungsJahrNr")]
        = yearNumber(h.value(QStringLiteral("RechnungsJahr")), h.value(QStringLiteral("RechnungsNr")));
    // The invoice's gross total, what its credit notes took off it and what has been posted on
    // it, as the invoice list and the payment have them, and what is open.
    const modVerkauf::Rechnungsbetraege b
        = modVerkauf::Betraege(db, qint32(mandant), db::values::integer(h.value(QStringLiteral("RechnungsNr"))),
            qint32(db::values::integer(h.value(QStringLiteral("RechnungsJahr")))));
    // The four amounts come from one calculation, so the open amount agrees with the three values
    // printed beside it.
    v[QStringLiteral("Rechnungsbetrag")] = b.brutto;
    v[QStringLiteral("Gutschriften")] = b.gutgeschrieben;
    v[QStringLiteral("Buchungsbetrag")] = b.gebucht;
    v[QStringLiteral("OffenerBetrag")] = b.offen();
    // The letter text of the dunning level, one row per paragraph.
    const QStringList paragraphs = text(h.value(QStringLiteral("Beschreibung"))).split(QLatin1Char('\n'));
    // Remembers whether the text gave at least one row, since blank lines are skipped and the
    // number of parts says nothing about that.
    bool any = false;
    for (const QString& paragraph : paragraphs) {
        // Trimming also removes the carriage return that stays behind when text with Windows line
        // ends is split at the line feed. Two paragraphs with a blank line between them therefore
        // give two rows, not three.
        const QString t = paragraph.trimmed();
        if (t.isEmpty())
            continue;
        Values row = v;
        row[QStringLiteral("Beschreibung")] = t;
        out.add(row);
        any = true;
    }
    // Without this row a level that has no text would yield an empty result, and the amounts and
    // the address, which are carried on the rows, would be lost with it.
    if (!any) {
        Values row = v;
        row[QStringLiteral("Beschreibung")] = QString();
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ commission statements

db::RowSet vkProvision(db::Database& db, const db::Params& p)
{
    // Works without a HeadQuery: one query returns all commission rows, and the values for the
    // head are taken from the first of them.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(columns({ "AussendienstID", "AName1", "AVorname", "AStrasse", "APlz", "AOrt", "AuftragsNr", "AuftragsJahr",
                   "AuftragsJahrNr", "KundenID", "DatumAnlage", "AuftragsBetrag", "BruttoJN", "NettoJN", "Provisionssatz",
                   "Provisionsbetrag", "Waehrung" })
        + kFilingColumns + kClientColumns + settingsColumns());
    QDateTime from = p.date(QStringLiteral("AuftragsDatumVon"));
    QDateTime to = p.date(QStringLiteral("AuftragsDatumBis"));
    // Either date may be omitted. A missing start becomes 1 January 1900 and a missing end 1
    // January 9999, so the query always has two limits to compare with.
    if (!from.isValid())
        from = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // The end date counts as a whole day.
    to = to.isValid() ? QDateTime(to.date().addDays(1), QTime(0, 0)) : QDateTime(QDate(9999, 1, 1), QTime(0, 0));
    // The period is checked against the order's date, while the DatumAnlage given out is that of
    // the commission row. The upper limit is exclusive: for an end date of 31 March it is midnight
    // of 1 April, so an order entered at 23:59 on the 31st still counts. The order and the
    // representative are required by inner joins; the customer may be missing.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT ap.AussendienstID, ap.KundenID, ap.AuftragsNr, ap.AuftragsJahr, ap.Auftragsbetrag, "
                       "ap.ProvisionsSatz, ap.Provisionsbetrag, ap.BruttoJN, ap.NettoJN, ap.DatumAnlage, "
                       "ad.Name1, ad.Vorname, ad.Strasse, ad.PLZ, ad.ORT, ad.SpracheID, k.WaehrungsID, k.DokumentenCode "
                       "FROM AussendienstProvisionen ap "
                       "JOIN Auftragskopf a ON a.Mandant = ap.Mandant AND a.AuftragsNr = ap.AuftragsNr "
                       "AND a.AuftragsJahr = ap.AuftragsJahr "
                       "JOIN Aussendienst ad ON ad.Mandant = ap.Mandant AND ad.AussendienstID = ap.AussendienstID "
                       "LEFT JOIN Kunden k ON k.Mandant = ap.Mandant AND k.KundenID = ap.KundenID "
                       "WHERE ap.Mandant = ? AND ap.AussendienstID = ? AND a.DatumAnlage >= ? AND a.DatumAnlage < ? "
                       "ORDER BY ap.AuftragsJahr, ap.AuftragsNr, ap.KundenID"),
        { mandant, p.value(QStringLiteral("AussendienstID")), from, to });
    // With no commission in the period there is no row to take the head from, so not even the
    // representative's name is given out.
    if (rows.isEmpty())
        return out.take();
    // The query is limited to one representative, so the name, address and language in the first
    // row hold for the whole statement.
    const db::Row first = rows.first();
    // The statement is written in the representative's language, not in that of the customers
    // listed on it.
    Values v = documentHead(db, mandant, QStringLiteral("rptVKProvision"), first.value(QStringLiteral("SpracheID")), QVariant());
    copyValues(v, first, { "AussendienstID" });
    // The address fields are assigned one by one because their names in the result differ from the
    // source columns, as AName1 does from Name1.
    v[QStringLiteral("AName1")] = textOrNull(first.value(QStringLiteral("Name1")));
    v[QStringLiteral("AVorname")] = textOrNull(first.value(QStringLiteral("Vorname")));
    v[QStringLiteral("AStrasse")] = textOrNull(first.value(QStringLiteral("Strasse")));
    v[QStringLiteral("APlz")] = textOrNull(first.value(QStringLiteral("PLZ")));
    v[QStringLiteral("AOrt")] = textOrNull(first.value(QStringLiteral("ORT")));
    // The statement is filed under the representative, not a customer.
    filingCode(v, first.value(QStringLiteral("AussendienstID")), QVariant());
    for (const db::Row r : rows) {
        Values row = v;
        copyValues(row, r, { "AuftragsNr", "AuftragsJahr", "KundenID" });
        // Year and number are also joined into one display value; the separate columns remain
        // available beside it.
        row[QStringLiteral("AuftragsJahrNr")]
            = yearNumber(r.value(QStringLiteral("AuftragsJahr")), r.value(QStringLiteral("AuftragsNr")));
        row[QStringLiteral("DatumAnlage")] = dateValue(r.value(QStringLiteral("DatumAnlage")));
        row[QStringLiteral("AuftragsBetrag")] = num(r.value(QStringLiteral("Auftragsbetrag")));
        // The two flags are handed over as an X or an empty text, ready to print, and not as
        // booleans like the flags of the other reports.
        row[QStringLiteral("BruttoJN")] = r.boolean(QStringLiteral("BruttoJN")) ? QStringLiteral("X") : QString();
        row[QStringLiteral("NettoJN")] = r.boolean(QStringLiteral("NettoJN")) ? QStringLiteral("X") : QString();
        row[QStringLiteral("Provisionssatz")] = num(r.value(QStringLiteral("ProvisionsSatz")));
        // Only the commission goes through cents(); the order amount and the rate are passed on
        // without it.
        row[QStringLiteral("Provisionsbetrag")] = cents(num(r.value(QStringLiteral("Provisionsbetrag"))));
        out.add(row);
    }
    return out.take();
}

} // namespace

// Connects the procedure names with the functions above. Parameters are declared with a leading @
// and read without it, so @MandantID is what p.integer() finds as MandantID, and both spellings
// must change together. The parameters wrapped in narrowing() are those the functions hand to
// q.narrow(), which restrict the selection but do not identify the document.
void registerReportCommands(db::ProcedureRegistry& registry)
{
    using param::date;
    using param::integer;
    using param::narrowing;
    // vkAuftrag takes the report name as a third argument, so it needs a lambda to fit the
    // two-argument form in which the other functions are registered.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Auftrag"),
        { integer("@MandantID"), narrowing(integer("@KundenID")), narrowing(integer("@StandortID")), integer("@AuftragsNr"),
            integer("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) { return vkAuftrag(db, p, QStringLiteral("rptAuftrag")); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Packschein"),
        { integer("@MandantID"), narrowing(integer("@KundenID")), narrowing(integer("@StandortID")), integer("@PackscheinNr"),
            integer("@Packscheinjahr") },
        vkPackschein);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Lieferschein"),
        { integer("@MandantID"), integer("@LieferscheinNr"), integer("@Lieferscheinjahr") }, vkLieferschein);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Rechnung"),
        { integer("@MandantID"), integer("@RechnungsNr"), integer("@RechnungsJahr") }, vkRechnung);
    // Same parameters and same function as the order confirmation, with only the report name
    // changed. A change to vkAuftrag therefore affects both documents.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Proforma"),
        { integer("@MandantID"), narrowing(integer("@KundenID")), narrowing(integer("@StandortID")), integer("@AuftragsNr"),
            integer("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) { return vkAuftrag(db, p, QStringLiteral("rptProforma")); });
    // All five parameters together form the key of one letter, so none of them is a narrowing one.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Mahnungen"),
        { integer("@Mandant"), integer("@Standort"), integer("@RechnungsNr"), integer("@RechnungsJahr"),
            integer("@MahnstufeID") },
        vkMahnungen);
    // The two dates limit the period by order date; vkProvision replaces a missing one with a
    // limit far in the past or future.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_ProvisionsAbrechnung"),
        { integer("@MandantID"), integer("@AussendienstID"), date("@AuftragsDatumVon"), date("@AuftragsDatumBis") }, vkProvision);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Angebot"),
        { integer("@MandantID"), narrowing(integer("@InteressentenID")), narrowing(integer("@StandortID")),
            integer("@AngebotsNr"), integer("@Angebotsjahr") },
        vkAngebot);
}

} // namespace tarvik::sales
