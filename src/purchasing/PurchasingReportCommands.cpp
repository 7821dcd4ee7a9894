// The report commands of the purchasing documents: purchase order, supplier invoice and credit
// note.

#include "purchasing/PurchasingReportCommands.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "printing/commands/Common.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/rechnung/Rechnungsbetraege.h"

namespace tarvik::purchasing {

using namespace printing::commands;

namespace {

const QString kOwner = QStringLiteral("purchasing");

// ------------------------------------------------------------------ purchase orders

db::RowSet bestellung(db::Database& db, const db::Params& p)
{
    // The order is found by client, number and year; supplier and site narrow the search further.
    // The head row is read first, then its positions, and the result holds one row per position
    // with the head's values repeated in it.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        columns({ "BestellNr", "Bestelljahr", "StandortID", "LieferantID", "DatumAnlage", "Kopftext", "Fusstext", "Waehrung",
            "AnzahlBestellung", "LAnrede", "LName1", "LNamenszusatz", "LStrasse", "LPLZ", "LOrt", "MLName1", "MLNamenszusatz",
            "MLStrasse", "MLPlz", "MLOrt", "Bestellposition", "ArtikelNr", "ArtikelbezKurz", "ArtikelNrLieferant", "ZolltarifNr",
            "ChargeEigene", "ChargeLieferant", "Lager", "Lieferdatum", "Bemerkungen" })
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The alias o has to match the one in from, the joins and the narrowing calls below. The alias
    // l, used in the select and the joins without a join of its own here, is the supplier, which
    // HeadQuery brings in for Partner::Supplier.
    HeadQuery q(Partner::Supplier, QStringLiteral("o"), Terms::All, QStringLiteral("o"));
    q.select = QStringLiteral(
        "o.BestellNr, o.Bestelljahr, o.StandortID, o.LieferantID, o.DatumAnlage, o.Kopftext, "
        "o.Fusstext, o.Lieferdatum AS KopfLieferdatum, l.Namenszusatz AS LNamenszusatz, "
        "l.AnzahlBestellung, lan.Anrede AS LAnrede, "
        "la.Name1 AS LaName1, la.Namenszusatz AS LaNamenszusatz, la.Strasse AS LaStrasse, la.PLZ AS LaPLZ, la.ORT AS LaORT, "
        "st.Name1 AS StName1, st.Strasse AS StStrasse, st.PLZ AS StPLZ, st.ORT AS StORT");
    q.from = QStringLiteral("Bestellkopf o");
    // Left joins keep an order that has no salutation, delivery address or site. The joined
    // columns are then NULL, and a NULL in LaName1 is what sends the choice below to the site.
    q.joins = QStringLiteral(" LEFT JOIN Anreden lan ON lan.Mandant = l.Mandant AND lan.AnredeID = l.AnredeID"
                             " LEFT JOIN Lieferadressen la ON la.Mandant = o.Mandant AND la.LieferadressID = o.LieferadresseID"
                             " LEFT JOIN Standorte st ON st.Mandant = o.Mandant AND st.StandortID = o.StandortID");
    q.document(QStringLiteral("o"), QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"), mandant,
        p.value(QStringLiteral("BestellNr")), p.value(QStringLiteral("Bestelljahr")));
    q.narrowText(QStringLiteral("o.LieferantID"), p.value(QStringLiteral("LieferantID")));
    q.narrow(QStringLiteral("o.StandortID"), p.value(QStringLiteral("StandortID")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    // v is the template for the rows: it is filled once from the head and copied for each
    // position, so nothing that differs between positions belongs in it.
    Values v = q.values(db, mandant, QStringLiteral("rptBestellung"), h);
    copyValues(v, h, { "BestellNr", "Bestelljahr", "StandortID" });
    copyTexts(v, h, { "Kopftext", "Fusstext", "LAnrede", "LNamenszusatz" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("AnzahlBestellung")] = copies(h, "AnzahlBestellung");
    // The goods go to the order's own delivery address, or to its site when it names none.
    const bool own = !h.isNull(QStringLiteral("LaName1"));
    // One flag decides for the name and the whole address, so lines of the delivery address and of
    // the site do not mix. A delivery address whose Name1 is NULL counts as none: its street and
    // town are then passed over in favour of the site's.
    v[QStringLiteral("MLName1")] = textOrNull(h.value(own ? QStringLiteral("LaName1") : QStringLiteral("StName1")));
    // the delivery address's second name line names where the goods are taken in ("Wareneingang
    // Halle 1"); a site has none
    v[QStringLiteral("MLNamenszusatz")] = own ? textOrNull(h.value(QStringLiteral("LaNamenszusatz"))) : QVariant();
    v[QStringLiteral("MLStrasse")] = textOrNull(h.value(own ? QStringLiteral("LaStrasse") : QStringLiteral("StStrasse")));
    v[QStringLiteral("MLPlz")] = textOrNull(h.value(own ? QStringLiteral("LaPLZ") : QStringLiteral("StPLZ")));
    v[QStringLiteral("MLOrt")] = textOrNull(h.value(own ? QStringLiteral("LaORT") : QStringLiteral("StORT")));

    // The status test leaves out positions at or above Storniert, and those with a NULL status as
    // well, because a comparison with NULL is not true in SQL. Article, unit and warehouse are
    // left joined, so a position without one of them still prints.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Bestellposition, p.ArtikelNr, p.ArtikelNrLieferant, p.Menge, p.Preis, p.PreisProeinheit, "
                       "p.ust, p.Rabatt, p.ZolltarifNr, p.ChargeEigene, p.ChargeLieferant, p.Lieferdatum, p.Bemerkungen, "
                       "art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, me.Mengeneinheit, lg.Lager "
                       "FROM Bestellposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "LEFT JOIN Lager lg ON lg.Mandant = p.Mandant AND lg.LagerID = p.LagerID "
                       "WHERE p.Mandant = ? AND p.BestellNr = ? AND p.Bestelljahr = ? AND p.Verarbeitungsstatus < ? "
                       "ORDER BY p.Bestellposition"),
        { mandant, h.value(QStringLiteral("BestellNr")), h.value(QStringLiteral("Bestelljahr")),
            wert(Bestellstatus::Storniert) });
    const Decimal skonto = num(h.value(QStringLiteral("Skonto1")));
    DocumentAmounts amounts;
    // First of two passes: every position is added before a row is written, so that write can draw
    // on the whole document even for the first row.
    for (const db::Row r : positions)
        amounts.add(position(r, num(r.value(QStringLiteral("Rabatt")))));
    // i counts in step with the rows. The second pass must visit the positions in the order of the
    // first, with none skipped, or a row gets the amounts of another position.
    qsizetype i = 0;
    for (const db::Row r : positions) {
        // A row starts as a copy of the head's values and takes the position's on top. An order
        // whose positions are all cancelled therefore gives no rows, not one row with the head
        // alone.
        Values row = v;
        copyValues(row, r, { "Bestellposition", "ArtikelNr" });
        copyTexts(row, r, { "ArtikelbezKurz", "ArtikelNrLieferant", "ChargeEigene", "ChargeLieferant", "Lager", "Bemerkungen" });
        row[QStringLiteral("ZolltarifNr")] = tariff(r);
        // A position's own delivery date wins over the head's: with the head on the 10th, a
        // position without a date prints the 10th and one dated the 12th prints the 12th.
        const QVariant date = r.isNull(QStringLiteral("Lieferdatum")) ? h.value(QStringLiteral("KopfLieferdatum"))
                                                                      : r.value(QStringLiteral("Lieferdatum"));
        row[QStringLiteral("Lieferdatum")] = dateValue(date);
        amounts.write(row, i++, skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ supplier invoices and credit notes

db::RowSet ekRechnung(db::Database& db, const db::Params& p, bool credit)
{
    // Serves both invoices and credit notes. The argument credit decides only the report name
    // handed to q.values; the GutschriftJN in the result is read from the stored head, not taken
    // from this argument.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(columns({ "RechnungsNr", "RechnungsJahr", "StandortID", "LieferantID", "RechnungsNrLieferant", "GutschriftJN",
                   "DatumAnlage", "DatumBuchung", "DatumFaelligkeit", "Waehrung", "LName1", "LStrasse", "LPLZ", "LOrt", "RGNr",
                   "BNr", "Rechnungsposition", "BestellNr", "Bestelljahr", "Bestellposition", "ArtikelNr", "ArtikelbezKurz",
                   "RechnungsMenge", "BestellPreis", "Bemerkungen" })
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The invoice names its payment terms only.
    HeadQuery q(Partner::Supplier, QStringLiteral("r"), Terms::Payment, QStringLiteral("r"));
    q.select = QStringLiteral("r.RechnungsNr, r.RechnungsJahr, r.StandortID, r.LieferantID, r.RechnungsNrLieferant, "
                              "r.GutschriftJN, r.DatumAnlage, r.DatumBuchung, r.DatumFaelligkeit");
    q.from = QStringLiteral("EKRechnungskopf r");
    // The column is RechnungsJahr, the parameter Rechnungsjahr: the names differ in case, and the
    // parameter has to stay as the registration below writes it.
    q.document(QStringLiteral("r"), QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), mandant,
        p.value(QStringLiteral("RechnungsNr")), p.value(QStringLiteral("Rechnungsjahr")));
    q.narrowText(QStringLiteral("r.LieferantID"), p.value(QStringLiteral("LieferantID")));
    q.narrow(QStringLiteral("r.StandortID"), p.value(QStringLiteral("StandortID")));
    const auto head = q.run(db);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = q.values(db, mandant, credit ? QStringLiteral("rptEKGutschrift") : QStringLiteral("rptEKRechnung"), h);
    copyValues(v, h, { "RechnungsNr", "RechnungsJahr", "StandortID" });
    copyTexts(v, h, { "RechnungsNrLieferant" });
    v[QStringLiteral("GutschriftJN")] = h.boolean(QStringLiteral("GutschriftJN"));
    // The invoice date is the day of its booking; a head not yet booked shows its creation.
    const QVariant booked = h.value(QStringLiteral("DatumBuchung"));
    v[QStringLiteral("DatumAnlage")] = dateValue(db::values::isNull(booked) ? h.value(QStringLiteral("DatumAnlage")) : booked);
    v[QStringLiteral("DatumBuchung")] = dateValue(booked);
    v[QStringLiteral("DatumFaelligkeit")] = dateValue(h.value(QStringLiteral("DatumFaelligkeit")));

    // No status is tested here, so every position stored for the invoice is printed. The unit
    // comes by way of the article: a position without a matching article has neither a short name
    // nor a unit.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Rechnungsposition, p.BestellNr, p.Bestelljahr, p.Bestellposition, p.ArtikelNr, p.BestellPreis, "
                       "p.RechnungsPreis, p.Liefermenge, p.PreisProeinheit, p.ust, p.Rabatt, p.Bemerkungen, "
                       "art.ArtikelbezKurz, me.Mengeneinheit FROM EKRechnungsposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                       "WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ? ORDER BY p.Rechnungsposition"),
        { mandant, h.value(QStringLiteral("RechnungsNr")), h.value(QStringLiteral("RechnungsJahr")) });
    const Decimal skonto = num(h.value(QStringLiteral("Skonto1")));
    // Each position as the overview and the payment read it: the quantity its bookings added
    // (the position's delivered quantity, which starts at 0 on every invoice) at the booked
    // invoice price, 0 included. The invoice prints what is booked, never the order's price.
    DocumentAmounts amounts;
    for (const db::Row r : positions)
        amounts.add(modEKRechnung::Rechnungsposition(r));
    qsizetype i = 0;
    for (const db::Row r : positions) {
        Values row = v;
        copyValues(row, r, { "Rechnungsposition", "BestellNr", "Bestelljahr", "Bestellposition", "ArtikelNr" });
        copyTexts(row, r, { "ArtikelbezKurz", "Bemerkungen" });
        // Position 3 ends in " / 3" after the text yearNumber builds. The outer QString makes a
        // real string of the sum, because + gives a temporary builder object instead where Qt's
        // string builder is switched on.
        row[QStringLiteral("RGNr")]
            = QString(yearNumber(h.value(QStringLiteral("RechnungsJahr")), h.value(QStringLiteral("RechnungsNr")))
                + QStringLiteral(" / ") + QString::number(r.integer(QStringLiteral("Rechnungsposition"))));
        // For position 2 of order 1234 from 2024 the text reads "1234 / 2 ( 2024 )".
        row[QStringLiteral("BNr")] = QString(QString::number(r.integer(QStringLiteral("BestellNr"))) + QStringLiteral(" / ")
            + QString::number(r.integer(QStringLiteral("Bestellposition"))) + QStringLiteral(" ( ")
            + QString::number(r.integer(QStringLiteral("Bestelljahr"))) + QStringLiteral(" )"));
        // Taken before write, whose call moves i on to the next position; afterwards the same
        // index would name the following one.
        const services::document::Position& pos = amounts.position(i);
        amounts.write(row, i++, skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        // The design's price box reads the column BestellPreis: it shows the booked price.
        row[QStringLiteral("RechnungsMenge")] = pos.menge;
        row[QStringLiteral("BestellPreis")] = pos.preis;
        out.add(row);
    }
    return out.take();
}

} // namespace

// The two invoice commands differ only in their name and in the flag their lambdas pass to
// ekRechnung, so a parameter added to one belongs in the other too. LieferantID and StandortID are
// marked as narrowing; client, number and year identify the document.
void registerReportCommands(db::ProcedureRegistry& registry)
{
    using param::integer;
    using param::narrowing;
    using param::text;
    registry.add(kOwner, QStringLiteral("zrp_rpt_Bestellung"),
        { integer("MandantID"), narrowing(text("LieferantID", "Lieferanten.LieferantID")), narrowing(integer("StandortID")),
            integer("BestellNr"), integer("Bestelljahr") },
        bestellung);
    registry.add(kOwner, QStringLiteral("zrp_rpt_EK_Rechnung"),
        { integer("@MandantID"), narrowing(text("@LieferantID", "Lieferanten.LieferantID")), narrowing(integer("@StandortID")),
            integer("@RechnungsNr"), integer("@Rechnungsjahr") },
        [](db::Database& db, const db::Params& p) { return ekRechnung(db, p, false); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_EK_Gutschrift"),
        { integer("@MandantID"), narrowing(text("@LieferantID", "Lieferanten.LieferantID")), narrowing(integer("@StandortID")),
            integer("@RechnungsNr"), integer("@Rechnungsjahr") },
        [](db::Database& db, const db::Params& p) { return ekRechnung(db, p, true); });
}

} // namespace tarvik::purchasing
