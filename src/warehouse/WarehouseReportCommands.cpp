// The report commands of the warehouse lists: stocktaking lists, transport log, disposition
// lists, article label and bill of materials; and the stock-unit columns the sales documents
// print.

#include "warehouse/WarehouseReportCommands.h"

#include "db/Database.h"
#include "db/Procedures.h"

#include <QDate>
#include <QDateTime>

namespace tarvik::warehouse {

using namespace printing::commands;

namespace {

// The owner name handed to the registry with the registrations at the end of the file.
const QString kOwner = QStringLiteral("warehouse");

// ------------------------------------------------------------------ stocktaking lists

enum class Inventur { Count, Correction, Valuation };

// Builds the rows of the stocktaking reports: the head's values are repeated on one row per
// position. The kind changes just the filter, where Count and Valuation behave alike, and detail
// changes just the sort order. The valuation columns are filled for the three kinds, so a count
// list carries prices in its rows too.
db::RowSet inventur(db::Database& db, const db::Params& p, Inventur kind, bool detail, const QString& report)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        columns({ "InventurID", "DatumAnlage", "Bemerkung", "InventurPosition", "BuchungsID", "ArtikelNr", "ArtikelbezKurz",
            "ArtikelbezLang", "Charge", "Verfalldatum", "Lager", "Lagerbereich", "Lagerzone", "Stellplatz", "Mengeneinheit",
            "LagerMenge", "KorrekturMenge", "Menge", "Bewertungspreis", "Bewertungswert", "Waehrung" })
        + kClientColumns + settingsColumns());
    // The client is part of the condition, so an InventurID that belongs to another client finds
    // no head. The result then goes back with its columns and no rows, before the larger position
    // query is run.
    const auto head = firstRow(db,
        QStringLiteral("SELECT InventurID, DatumAnlage, Bemerkung FROM InventurKopf "
                       "WHERE Mandant = ? AND InventurID = ?"),
        { mandant, p.value(QStringLiteral("InventurID")) });
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, report, QVariant(), QVariant());
    // The shared head values hold the client's currency under the same name the rows use for the
    // position's currency. It is set aside as the fallback for positions whose stock unit names
    // none, and removed from the values copied into the rows.
    const QString clientCurrency = text(v.value(QStringLiteral("Waehrung")));
    v.remove(QStringLiteral("Waehrung"));
    v[QStringLiteral("InventurID")] = h.value(QStringLiteral("InventurID"));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Bemerkung")] = textOrNull(h.value(QStringLiteral("Bemerkung")));
    // The correction lists show the positions whose count differs from the stock.
    const QString corrected = kind == Inventur::Correction
        ? QStringLiteral(" AND COALESCE(ip.KorrekturMenge, ip.LagerMenge, 0) <> COALESCE(ip.LagerMenge, 0)")
        : QString();
    // The lookups are left joins so that a counted position stays on the list even when its
    // article, stock unit or storage place has no row. The correction filter brings no placeholder
    // of its own, so the two parameters fit with or without it. The plain lists are sorted by
    // storage place, the detail lists by position number; InventurPosition comes last in the place
    // order to settle ties.
    const db::RowSet positions = db.query(
        QStringLiteral(
            "SELECT ip.InventurPosition, ip.BuchungsID, ip.ArtikelNr, ip.LagerMenge, ip.KorrekturMenge, ip.Stellplatz, "
            "art.ArtikelbezKurz, art.ArtikelbezLang, me.Mengeneinheit, b.Charge, b.Verfalldatum, b.Preis, "
            "b.Preiseinheit, w.Waehrung, l.Lager, lb.Lagerbereich, lz.Lagerzone FROM Inventurpositionen ip "
            "LEFT JOIN Artikelstamm art ON art.Mandant = ip.Mandant AND art.ArtikelNr = ip.ArtikelNr "
            "LEFT JOIN Mengeneinheiten me ON me.Mandant = ip.Mandant AND me.MengeneinheitID = ip.MengeneinheitID "
            "LEFT JOIN Buchungseinheiten b ON b.Mandant = ip.Mandant AND b.BuchungsID = ip.BuchungsID "
            "LEFT JOIN Waehrungen w ON w.Mandant = b.Mandant AND w.WaehrungsID = b.WaehrungsID "
            "LEFT JOIN Lager l ON l.Mandant = ip.Mandant AND l.LagerID = ip.LagerID "
            "LEFT JOIN Lagerbereiche lb ON lb.Mandant = ip.Mandant AND lb.LagerID = ip.LagerID "
            "AND lb.LagerbereichID = ip.LagerbereichID "
            "LEFT JOIN Lagerzonen lz ON lz.Mandant = ip.Mandant AND lz.LagerID = ip.LagerID "
            "AND lz.LagerbereichID = ip.LagerbereichID AND lz.LagerzoneID = ip.LagerzoneID "
            "WHERE ip.Mandant = ? AND ip.InventurID = ?")
            + corrected
            + (detail ? QStringLiteral(" ORDER BY ip.InventurPosition")
                      : QStringLiteral(" ORDER BY l.Lager, lb.Lagerbereich, lz.Lagerzone, ip.Stellplatz, ip.ArtikelNr, "
                                       "b.Charge, ip.InventurPosition")),
        { mandant, h.value(QStringLiteral("InventurID")) });
    for (const db::Row r : positions) {
        // A fresh copy of the head values for the position, so that nothing set for one position
        // carries over to the next.
        Values row = v;
        copyValues(row, r, { "InventurPosition", "BuchungsID" });
        copyTexts(row, r,
            { "ArtikelNr", "ArtikelbezKurz", "ArtikelbezLang", "Charge", "Lager", "Lagerbereich", "Lagerzone", "Stellplatz",
                "Mengeneinheit" });
        // An article without a long name prints its short name in that column. This has to follow
        // copyTexts, which puts both names into the row.
        if (text(row.value(QStringLiteral("ArtikelbezLang"))).isEmpty())
            row[QStringLiteral("ArtikelbezLang")] = row.value(QStringLiteral("ArtikelbezKurz"));
        row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
        const Decimal stock = num(r.value(QStringLiteral("LagerMenge")));
        // The stock quantity is the fallback for a position without a count, which matches the
        // COALESCE in the correction filter: with 40 in stock and no KorrekturMenge the count is
        // 40, so the position shows no difference and stays off a correction list. A count of 0 is
        // a real count and differs from 40.
        const Decimal counted = num(r.value(QStringLiteral("KorrekturMenge")), stock);
        row[QStringLiteral("LagerMenge")] = stock;
        row[QStringLiteral("KorrekturMenge")] = counted;
        row[QStringLiteral("Menge")] = counted;
        // The valuation price of one unit of the quantity: the stock unit's price over its price unit.
        // The value is the quantity at that price, divided once and rounded to the cent.
        const Decimal preis = num(r.value(QStringLiteral("Preis")));
        // A price unit that is missing, zero or negative is taken as 1. The price then counts for
        // a single unit, and the two divisions below have a divisor above zero.
        const Decimal einheit = num(r.value(QStringLiteral("Preiseinheit")), Decimal(1)) > Decimal()
            ? num(r.value(QStringLiteral("Preiseinheit")), Decimal(1))
            : Decimal(1);
        row[QStringLiteral("Bewertungspreis")] = preis.divided(einheit, Rounding::HalfEven);
        // Worked from the undivided price, not from Bewertungspreis, so that a rounded unit price
        // is not multiplied up. A price of 10 per 3 units and a count of 3 gives 30 / 3 = 10.00;
        // 12.50 per 100 units and a count of 250 gives 3125 / 100 = 31.25.
        row[QStringLiteral("Bewertungswert")] = (preis * counted).divided(einheit, 2, Rounding::HalfAwayFromZero);
        const QString cur = text(r.value(QStringLiteral("Waehrung")));
        row[QStringLiteral("Waehrung")] = cur.isEmpty() ? clientCurrency : cur;
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ transport log

db::RowSet transportprotokoll(db::Database& db, const db::Params& p)
{
    // The columns are declared before the query so that a transport without rows still gives a
    // result with the full set of columns.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        columns({ "TransportID", "BuchungsID", "Anwender", "Buchungsart", "Name1", "ArtikelNr", "ArtikelBezKurz", "Charge",
            "Verfalldatum", "Menge", "Mengeneinheit", "Lager", "Lagerbereich", "Lagerzone", "Stellplatz", "DatumBewegung" })
        + kClientColumns + settingsColumns());
    // The window passes 1 for area and zone when the log's rows have them, 0 when the warehouse
    // is kept without; the names are then left out.
    const bool areas = p.integer(QStringLiteral("LagerbereichID"), 1) != 0;
    // As with the area, 1 is the fallback when the parameter is not passed, so a caller has to
    // send 0 to blank the names.
    const bool zones = p.integer(QStringLiteral("LagerzoneID"), 1) != 0;
    // The log supplies just its TransportID; quantity, user and storage place come from the stock
    // unit as it stands when the report is run. The stock unit is joined strictly, so a log row
    // whose unit has no row is dropped, while a missing lookup such as the site or the article
    // leaves its column null and keeps the row.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT t.TransportID, b.BuchungsID, b.Anwender, b.ArtikelNr, b.Charge, b.Verfalldatum, b.Menge, "
                       "b.Stellplatz, b.DatumBewegung, ba.Buchungsart, st.Name1, art.ArtikelbezKurz, me.Mengeneinheit, "
                       "l.Lager, lb.Lagerbereich, lz.Lagerzone FROM Transportprotokoll t "
                       "JOIN Buchungseinheiten b ON b.Mandant = t.Mandant AND b.BuchungsID = t.BuchungsID "
                       "LEFT JOIN Buchungsarten ba ON ba.Mandant = b.Mandant AND ba.BuchungsartID = b.BuchungsartID "
                       "LEFT JOIN Standorte st ON st.Mandant = b.Mandant AND st.StandortID = b.StandortID "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = b.Mandant AND art.ArtikelNr = b.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = b.Mandant AND me.MengeneinheitID = b.MengeneinheitID "
                       "LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID "
                       "LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID "
                       "AND lb.LagerbereichID = b.LagerbereichID "
                       "LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID "
                       "AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID "
                       "WHERE t.Mandant = ? AND t.TransportID = ? ORDER BY b.BuchungsID"),
        { mandant, p.value(QStringLiteral("TransportID")) });
    if (rows.isEmpty())
        return out.take();
    // The head values are gathered after the empty check, so a transport without rows costs one
    // query here and no head lookup.
    Values v = listHead(db, mandant, QStringLiteral("rptLGTransportprotokoll"));
    // One user stands for the whole transport: the one of the first row, which is the unit with
    // the lowest BuchungsID because of the sort order.
    v[QStringLiteral("Anwender")] = text(rows.first().value(QStringLiteral("Anwender")));
    for (const db::Row r : rows) {
        Values row = v;
        copyValues(row, r, { "TransportID", "BuchungsID" });
        copyTexts(row, r, { "Buchungsart", "Name1", "ArtikelNr", "Charge", "Mengeneinheit", "Lager", "Stellplatz" });
        // Set on its own because the report spells the column ArtikelBezKurz while the query
        // delivers ArtikelbezKurz; the copy helpers above take one name for both sides.
        row[QStringLiteral("ArtikelBezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        // When areas or zones are switched off the column gets an empty text, whatever name the
        // query found. The QVariant around the empty string gives both branches of the choice one
        // type.
        row[QStringLiteral("Lagerbereich")] = areas ? textOrNull(r.value(QStringLiteral("Lagerbereich"))) : QVariant(QString());
        row[QStringLiteral("Lagerzone")] = zones ? textOrNull(r.value(QStringLiteral("Lagerzone"))) : QVariant(QString());
        row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
        row[QStringLiteral("DatumBewegung")] = dateValue(r.value(QStringLiteral("DatumBewegung")));
        row[QStringLiteral("Menge")] = num(r.value(QStringLiteral("Menge")));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ disposition lists

struct Period {
    QDateTime from; // first moment
    QDateTime to; // first moment after the last day
};

// Turns the two optional dates into a half-open range, to be compared with >= from and < to. The
// time of day is dropped at both ends: a last day of the 31st becomes the 1st of the next month at
// 00:00, so a delivery at 17:30 on the 31st is still inside. A missing end is replaced by a far
// date, which keeps the SQL and its number of parameters the same in each case.
Period period(const db::Params& p)
{
    const QDateTime from = p.date(QStringLiteral("LieferterminVon"));
    const QDateTime to = p.date(QStringLiteral("LieferterminBis"));
    return { from.isValid() ? QDateTime(from.date(), QTime(0, 0)) : QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        to.isValid() ? QDateTime(to.date().addDays(1), QTime(0, 0)) : QDateTime(QDate(9999, 1, 1), QTime(0, 0)) };
}

// The date as the person entered it, for the head of the list. A missing date prints as empty text
// and not as the far bound that period() puts in its place.
QString periodText(const db::Params& p, const char* name)
{
    const QDateTime d = p.date(QLatin1String(name));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Tells whether an optional id was filled in. Null, empty text and 0 mean that no choice was made,
// so a window may send 0 for "all sites". It does not suit values for which 0 is a real entry.
bool given(const QVariant& v)
{
    return !db::values::isNull(v) && !text(v).isEmpty() && text(v) != QLatin1String("0");
}

// Stock figures of an article: over the stock units of a site when one is given, else the
// article's totals.
struct Stock {
    // The zeros matter: they are what an article without a stock row shows, and gesamtliste relies
    // on them when it looks up an article that is not in its hash.
    Decimal lagerbestand = 0, reserviert = 0, gesperrt = 0, vorgemerkt = 0, quarantaene = 0;
};

// Reads the figures for a single article; dispoliste calls it when the article number changes.
// Both queries deliver the same five column names, so one block below reads either result.
// gesamtliste gets the same figures with one grouped query over the articles instead.
Stock stockOf(db::Database& db, qint64 mandant, const QString& artikel, const QVariant& standort)
{
    Stock s;
    // With a site the figures are summed over its stock units that still hold something; without
    // one the stored totals of the article are read. The nullable quantities are wrapped in
    // COALESCE inside the sums. A sum without GROUP BY returns one row even when no unit matches,
    // with nulls in it, whereas the totals query may return no row.
    db::RowSet rows = given(standort)
        ? db.query(QStringLiteral("SELECT SUM(Menge) AS Lagerbestand, SUM(COALESCE(Reserviermenge, 0)) AS Reserviermenge, "
                                  "SUM(COALESCE(Sperrmenge, 0)) AS Sperrmenge, SUM(COALESCE(Vormerkungen, 0)) AS Vormerkungen, "
                                  "SUM(COALESCE(Quarantaenemenge, 0)) AS Quarantaenemenge FROM Buchungseinheiten "
                                  "WHERE Mandant = ? AND ArtikelNr = ? AND StandortID = ? AND Menge > 0"),
            { mandant, artikel, standort })
        : db.query(QStringLiteral("SELECT Lagerbestand, Reserviermenge, Sperrmenge, Vormerkungen, Quarantaenemenge "
                                  "FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr = ?"),
            { mandant, artikel });
    if (!rows.isEmpty()) {
        const db::Row r = rows.first();
        s.lagerbestand = num(r.value(QStringLiteral("Lagerbestand")));
        s.reserviert = num(r.value(QStringLiteral("Reserviermenge")));
        s.gesperrt = num(r.value(QStringLiteral("Sperrmenge")));
        s.vorgemerkt = num(r.value(QStringLiteral("Vormerkungen")));
        s.quarantaene = num(r.value(QStringLiteral("Quarantaenemenge")));
    }
    return s;
}

QString siteName(db::Database& db, qint64 mandant, const QVariant& standort)
{
    // Without a site the name stays empty and no query is sent.
    if (!given(standort))
        return {};
    return text(
        db.scalar(QStringLiteral("SELECT Name1 FROM Standorte WHERE Mandant = ? AND StandortID = ?"), { mandant, standort }));
}

// Lists the open order positions due in the period, one row per position with the article's stock
// beside it. With purchase set it reads purchase orders and suppliers, otherwise sales orders and
// customers. The two queries give their differing columns common aliases (Jahr, Nr, Datum, PName1,
// PZusatz), so that the filters and the loop below serve both.
db::RowSet dispoliste(db::Database& db, const db::Params& p, bool purchase)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        columns({ "LieferterminVon", "LieferterminBis", "StandortID", "Name1", "ArtikelNr", "ArtikelbezKurz", "Mengeneinheit",
            "Meldebestand", "Lagerbestand", "Reserviermenge", "Sperrmenge", "Vormerkungen", "Verfügbarkeit", "AuftragsNr",
            "BestellNr", "KNamenszusatz", "LNamenszusatz", "Menge", "LieferMenge", "Liefertermin", "Lieferdatum", "OffeneMenge" })
        + kClientColumns + settingsColumns());
    const Period range = period(p);
    const QVariant standort = p.value(QStringLiteral("StandortID"));
    // The aliases p for the position and o for the order head are fixed: the open conditions in
    // reportcommands are written against them. Datum takes the position's own date and falls back
    // to the head's, the same expression the period filter uses.
    QString sql = purchase
        ? QStringLiteral(
            "SELECT p.ArtikelNr, o.Bestelljahr AS Jahr, o.BestellNr AS Nr, p.Menge, p.Liefermenge, "
            "COALESCE(p.Lieferdatum, o.Lieferdatum) AS Datum, pa.Name1 AS PName1, pa.Namenszusatz AS PZusatz, "
            "art.ArtikelbezKurz, me.Mengeneinheit, al.Meldebestand FROM Bestellposition p "
            "JOIN Bestellkopf o ON o.Mandant = p.Mandant AND o.BestellNr = p.BestellNr AND o.Bestelljahr = p.Bestelljahr "
            "LEFT JOIN Lieferanten pa ON pa.Mandant = o.Mandant AND pa.LieferantID = o.LieferantID ")
        : QStringLiteral(
            "SELECT p.ArtikelNr, o.AuftragsJahr AS Jahr, o.AuftragsNr AS Nr, p.Menge, p.Liefermenge, "
            "COALESCE(p.Liefertermin, o.Liefertermin) AS Datum, pa.Name1 AS PName1, pa.Namenszusatz AS PZusatz, "
            "art.ArtikelbezKurz, me.Mengeneinheit, al.Meldebestand FROM Auftragsposition p "
            "JOIN Auftragskopf o ON o.Mandant = p.Mandant AND o.AuftragsNr = p.AuftragsNr AND o.AuftragsJahr = p.AuftragsJahr "
            "LEFT JOIN Kunden pa ON pa.Mandant = o.Mandant AND pa.KundenID = o.KundenID ");
    const QString h = QStringLiteral("o");
    const QString dateColumn = purchase ? QStringLiteral("COALESCE(p.Lieferdatum, o.Lieferdatum)")
                                        : QStringLiteral("COALESCE(p.Liefertermin, o.Liefertermin)");
    // The arg call applies to this piece of SQL alone and fills %1 with the open condition and
    // both %2 with the date expression. A position with no date on itself or its head drops out
    // even when no period was asked for, because a comparison with null is not true in SQL.
    sql += QStringLiteral("JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN ArtikelstammLager al ON al.Mandant = p.Mandant AND al.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                          "WHERE p.Mandant = ? AND %1 AND %2 >= ? AND %2 < ?")
               .arg(purchase ? reportcommands::kEinkaufOffen : reportcommands::kVerkaufOffen, dateColumn);
    // The values stand in the order of the placeholders: client, first moment, end. Each optional
    // filter below adds its condition and its value together; moving one without the other would
    // shift the values that follow.
    QVariantList params = { mandant, range.from, range.to };
    if (given(standort)) {
        sql += QStringLiteral(" AND %1.StandortID = ?").arg(h);
        params << standort;
    }
    // The filter looks at a left-joined table, so once it is set, articles without a row in
    // ArtikelstammLager are no longer listed.
    if (given(p.value(QStringLiteral("DispositionsschluesselID")))) {
        sql += QStringLiteral(" AND al.DispositionsschluesselID = ?");
        params << p.value(QStringLiteral("DispositionsschluesselID"));
    }
    // Tested for empty text and not with given(), because an article may be numbered 0.
    if (!text(p.value(QStringLiteral("ArtikelNr"))).isEmpty()) {
        sql += QStringLiteral(" AND p.ArtikelNr = ?");
        params << text(p.value(QStringLiteral("ArtikelNr")));
    }
    // ArtikelNr has to stay the first sort column: the loop below reads the stock when the article
    // number changes and counts on the rows of one article standing together. Date, year and
    // number order the positions within the article.
    sql += QStringLiteral(" ORDER BY p.ArtikelNr, Datum, Jahr, Nr");
    const db::RowSet rows = db.query(sql, params);
    if (rows.isEmpty())
        return out.take();
    Values v = listHead(db, mandant, purchase ? QStringLiteral("rptLGDispolisteEK") : QStringLiteral("rptLGDispolisteVK"));
    v[QStringLiteral("LieferterminVon")] = periodText(p, "LieferterminVon");
    v[QStringLiteral("LieferterminBis")] = periodText(p, "LieferterminBis");
    v[QStringLiteral("StandortID")] = standort;
    v[QStringLiteral("Name1")] = siteName(db, mandant, standort);
    // The article the loop is at and its stock, carried from row to row. Three rows for articles
    // A, A, B cost two stock lookups; unsorted rows would cost more but show the same figures.
    QString article;
    Stock stock;
    for (const db::Row r : rows) {
        Values row = v;
        const QString nr = text(r.value(QStringLiteral("ArtikelNr")));
        if (nr != article) {
            article = nr;
            stock = stockOf(db, mandant, nr, standort);
        }
        row[QStringLiteral("ArtikelNr")] = nr;
        row[QStringLiteral("ArtikelbezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Mengeneinheit")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("Meldebestand")] = num(r.value(QStringLiteral("Meldebestand")));
        // These are figures of the whole article and are repeated on each of its rows, so adding
        // them up over the rows would count them several times. With 500 in stock, 120 reserved,
        // 30 blocked and 50 earmarked the availability below is 300; it goes below zero when more
        // is committed than is there.
        row[QStringLiteral("Lagerbestand")] = stock.lagerbestand;
        row[QStringLiteral("Reserviermenge")] = stock.reserviert;
        row[QStringLiteral("Sperrmenge")] = stock.gesperrt;
        row[QStringLiteral("Vormerkungen")] = stock.vorgemerkt;
        // Available now: stock less reserved, blocked and earmarked quantities.
        row[QStringLiteral("Verfügbarkeit")] = stock.lagerbestand - stock.reserviert - stock.gesperrt - stock.vorgemerkt;
        const QString number = yearNumber(r.value(QStringLiteral("Jahr")), r.value(QStringLiteral("Nr")));
        const QString partner
            = joined({ text(r.value(QStringLiteral("PName1"))), text(r.value(QStringLiteral("PZusatz"))) }, QStringLiteral(" "));
        const Decimal menge = num(r.value(QStringLiteral("Menge")));
        const Decimal delivered = num(r.value(QStringLiteral("Liefermenge")));
        // Number, partner and date go into the columns of the side being listed. The columns of
        // the other side are left unset: a purchase row has no AuftragsNr, KNamenszusatz or
        // Liefertermin.
        row[purchase ? QStringLiteral("BestellNr") : QStringLiteral("AuftragsNr")] = number;
        row[purchase ? QStringLiteral("LNamenszusatz") : QStringLiteral("KNamenszusatz")] = partner;
        row[QStringLiteral("Menge")] = menge;
        row[QStringLiteral("LieferMenge")] = delivered;
        row[purchase ? QStringLiteral("Lieferdatum") : QStringLiteral("Liefertermin")]
            = dateValue(r.value(QStringLiteral("Datum")));
        // Above zero for the listed positions, because the open condition asks for Menge >
        // Liefermenge: 100 ordered with 40 delivered leaves 60.
        row[QStringLiteral("OffeneMenge")] = menge - delivered;
        out.add(row);
    }
    return out.take();
}

// Gives a planning overview per article: full and broken packs, weights, stock, and the open
// purchase and sales quantities of the period. The figures are first loaded into hashes by article
// number, then the loop over the articles puts them together and leaves out articles with nothing
// to plan.
db::RowSet gesamtliste(db::Database& db, const db::Params& p)
{
    // The client comes in as Mandant here and not as MandantID as in dispoliste; the name has to
    // agree with the parameter declared at the registration.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(
        columns({ "LieferterminVon", "LieferterminBis", "StandortID", "Name1", "ArtikelNr", "ArtikelBezKurz", "Mengeneinheit",
            "Verpackung", "MengeProPackmittel", "GewichtProPaletteBrutto", "GewichtProPaletteNetto", "AnzahlPaletten",
            "NettoEinzelGewicht", "AnzahlAnbruch", "NettoGewichtAnbruch", "Lagerbestand", "Sperrmenge", "Reserviermenge",
            "Vormerkungen", "Quarantaenemenge", "Bestellmenge", "Liefermenge", "Auftragsmenge", "ALiefermenge" })
        + kClientColumns + settingsColumns());
    const Period range = period(p);
    const QVariant standort = p.value(QStringLiteral("StandortID"));
    // ArtikelstammLager leads the query, so an article without a row there does not appear even if
    // it has stock units or orders. An article with several rows in ArtikelstammPackmittel comes
    // back once for each, and each of them is worked out with its own pack size.
    QString sql
        = QStringLiteral("SELECT art.ArtikelNr, art.ArtikelbezKurz, art.Gewicht, me.Mengeneinheit, me.UmrechnungsfaktorKG, "
                         "va.Verpackungsart, pm.MengeProPackmittel, pm.GesamtgewichtPackmittel "
                         "FROM ArtikelstammLager al "
                         "JOIN Artikelstamm art ON art.Mandant = al.Mandant AND art.ArtikelNr = al.ArtikelNr "
                         "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                         "LEFT JOIN ArtikelstammPackmittel pm ON pm.Mandant = al.Mandant AND pm.ArtikelNr = al.ArtikelNr "
                         "LEFT JOIN Verpackungsarten va ON va.Mandant = pm.Mandant AND va.VerpackungsartID = pm.VerpackungsID "
                         "WHERE al.Mandant = ?");
    QVariantList params = { mandant };
    if (given(p.value(QStringLiteral("DispositionsschluesselID")))) {
        sql += QStringLiteral(" AND al.DispositionsschluesselID = ?");
        params << p.value(QStringLiteral("DispositionsschluesselID"));
    }
    sql += QStringLiteral(" ORDER BY art.ArtikelNr");
    const db::RowSet articles = db.query(sql, params);

    // The stock units, the stock and the open orders of every article, one grouped query each,
    // so that the list costs the same few queries however many articles it has.
    const QString siteFilter = given(standort) ? QStringLiteral(" AND StandortID = ?") : QString();
    // Used by the query for the stock units and by both forms of the stock query. The site is
    // added under the same test that adds the StandortID condition, so values and placeholders
    // stay in step.
    QVariantList siteParams = { mandant };
    if (given(standort))
        siteParams << standort;
    // The stock units of every article; which of them are full packs and which broken ones is
    // decided by the article's quantity per pack below.
    struct Unit {
        Decimal menge;
        bool anbruch = false;
    };
    // Filled and read with the key made by db::values::text. The other hashes use the same
    // conversion; a key made another way could miss its entry and the article would show zeros.
    QHash<QString, QList<Unit>> units;
    const db::RowSet unitRows = db.query(
        QStringLiteral("SELECT ArtikelNr, Menge, AnbruchJN FROM Buchungseinheiten WHERE Mandant = ? AND Menge > 0") + siteFilter,
        siteParams);
    for (const db::Row u : unitRows)
        units[db::values::text(u.value(QStringLiteral("ArtikelNr")))].append(
            { num(u.value(QStringLiteral("Menge"))), u.boolean(QStringLiteral("AnbruchJN")) });
    // Stock per article, summed over the units of the site or taken from the stored totals, by the
    // same rule as in stockOf. Grouping means that an article without units at the site has no row
    // here, and the lookup in the loop then yields a Stock of zeros.
    QHash<QString, Stock> stocks;
    const db::RowSet stockRows = given(standort)
        ? db.query(
            QStringLiteral("SELECT ArtikelNr, SUM(Menge) AS Lagerbestand, SUM(COALESCE(Reserviermenge, 0)) AS Reserviermenge, "
                           "SUM(COALESCE(Sperrmenge, 0)) AS Sperrmenge, SUM(COALESCE(Vormerkungen, 0)) AS Vormerkungen, "
                           "SUM(COALESCE(Quarantaenemenge, 0)) AS Quarantaenemenge FROM Buchungseinheiten "
                           "WHERE Mandant = ? AND StandortID = ? AND Menge > 0 GROUP BY ArtikelNr"),
            siteParams)
        : db.query(QStringLiteral("SELECT ArtikelNr, Lagerbestand, Reserviermenge, Sperrmenge, Vormerkungen, Quarantaenemenge "
                                  "FROM ArtikelstammLager WHERE Mandant = ?"),
            siteParams);
    for (const db::Row r : stockRows) {
        Stock& s = stocks[db::values::text(r.value(QStringLiteral("ArtikelNr")))];
        s.lagerbestand = num(r.value(QStringLiteral("Lagerbestand")));
        s.reserviert = num(r.value(QStringLiteral("Reserviermenge")));
        s.gesperrt = num(r.value(QStringLiteral("Sperrmenge")));
        s.vorgemerkt = num(r.value(QStringLiteral("Vormerkungen")));
        s.quarantaene = num(r.value(QStringLiteral("Quarantaenemenge")));
    }
    // Ordered and received, sold and delivered within the period.
    struct Open {
        // Quantity ordered and quantity already delivered, summed over the open positions of an
        // article.
        Decimal menge = 0, geliefert = 0;
    };
    // Runs a query that yields ArtikelNr, Menge and Liefermenge and files the sums by article. The
    // query must group by article: insert replaces an earlier entry, so with several rows for one
    // article just the last would count.
    const auto openByArticle = [&db](const QString& query, const QVariantList& values) {
        QHash<QString, Open> open;
        const db::RowSet rows = db.query(query, values);
        for (const db::Row r : rows)
            open.insert(db::values::text(r.value(QStringLiteral("ArtikelNr"))),
                { num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Liefermenge"))) });
        return open;
    };
    // Shared by the purchase and the sales query, whose placeholders therefore stand in the same
    // order: client, start, end, then the site if there is one. The open conditions between them
    // contain no placeholder.
    QVariantList openParams = { mandant, range.from, range.to };
    if (given(standort))
        openParams << standort;
    // Limited to open positions, so the received quantity covers partial deliveries of orders
    // still running and not what came in with completed ones.
    const QHash<QString, Open> bought = openByArticle(
        QStringLiteral(
            "SELECT p.ArtikelNr, SUM(p.Menge) AS Menge, SUM(p.Liefermenge) AS Liefermenge FROM Bestellposition p "
            "JOIN Bestellkopf o ON o.Mandant = p.Mandant AND o.BestellNr = p.BestellNr AND o.Bestelljahr = p.Bestelljahr "
            "WHERE p.Mandant = ? AND ")
            + reportcommands::kEinkaufOffen
            + QStringLiteral(" AND COALESCE(p.Lieferdatum, o.Lieferdatum) >= ? AND COALESCE(p.Lieferdatum, o.Lieferdatum) < ?")
            + (given(standort) ? QStringLiteral(" AND o.StandortID = ?") : QString()) + QStringLiteral(" GROUP BY p.ArtikelNr"),
        openParams);
    // The order head is called a in this query, while the shared condition names it o, so
    // "o.Verarbeitungsstatus" is turned into "a.Verarbeitungsstatus" in a copy of the text. The
    // replacement hits each "o." it finds; a condition extended by a column or alias ending in o
    // before a dot would be changed there as well.
    const QHash<QString, Open> sold = openByArticle(
        QStringLiteral("SELECT p.ArtikelNr, SUM(p.Menge) AS Menge, SUM(p.Liefermenge) AS Liefermenge FROM Auftragsposition p "
                       "JOIN Auftragskopf a ON a.Mandant = p.Mandant AND a.AuftragsNr = p.AuftragsNr AND a.AuftragsJahr = "
                       "p.AuftragsJahr "
                       "WHERE p.Mandant = ? AND ")
            + QString(reportcommands::kVerkaufOffen).replace(QStringLiteral("o."), QStringLiteral("a."))
            + QStringLiteral(
                " AND COALESCE(p.Liefertermin, a.Liefertermin) >= ? AND COALESCE(p.Liefertermin, a.Liefertermin) < ?")
            + (given(standort) ? QStringLiteral(" AND a.StandortID = ?") : QString()) + QStringLiteral(" GROUP BY p.ArtikelNr"),
        openParams);

    Values v;
    // The head values are fetched when the first article is really listed. A list that ends up
    // empty therefore needs neither the head nor the site name.
    bool headDone = false;
    for (const db::Row a : articles) {
        // The key is for looking up the hashes, nr is the text printed in the row; they come from
        // two different conversions and should not be swapped.
        const QString key = db::values::text(a.value(QStringLiteral("ArtikelNr")));
        const QString nr = text(a.value(QStringLiteral("ArtikelNr")));
        // The weight of one quantity unit: the unit's conversion factor, or the article's own
        // weight when the unit has none. The test is for null, so a stored factor of 0 is used as
        // it is and gives weights of 0.
        const Decimal factor = a.isNull(QStringLiteral("UmrechnungsfaktorKG"))
            ? num(a.value(QStringLiteral("Gewicht")))
            : num(a.value(QStringLiteral("UmrechnungsfaktorKG")));
        const Decimal perPallet = num(a.value(QStringLiteral("MengeProPackmittel")));
        // A unit is broken when it holds less than a full pack of the article, whether it came
        // so or something was taken from it; without a pack size its own mark says.
        struct Packs {
            // Counts are numbers of stock units, quantities are what they hold together. Declared
            // inside the loop, so they start from zero for each article.
            Decimal fullCount = 0, fullQty = 0, brokenCount = 0, brokenQty = 0;
        } pack;
        for (const Unit& u : units.value(key)) {
            // With a pack size of 40, units holding 40, 40 and 25 give 2 full packs with 80 and 1
            // broken pack with 25. A unit with 60 counts as one full pack, not as one and a half.
            // Without a pack size the comparison would say nothing, so the unit's AnbruchJN
            // decides.
            if (perPallet > Decimal() ? u.menge < perPallet : u.anbruch) {
                pack.brokenCount += Decimal(1);
                pack.brokenQty += u.menge;
            } else {
                pack.fullCount += Decimal(1);
                pack.fullQty += u.menge;
            }
        }
        // An article missing from a hash gives a default value, that is zeros, so no check for
        // presence is needed here or for the orders below.
        const Stock stock = stocks.value(key);
        const Decimal ordered = bought.value(key).menge;
        const Decimal received = bought.value(key).geliefert;
        const Decimal sales = sold.value(key).menge;
        const Decimal delivered = sold.value(key).geliefert;
        // Reserved, blocked and earmarked quantities do not keep an article on the list by
        // themselves. The delivered sums need no test either, as they come from the same open
        // positions as the ordered ones.
        if (stock.lagerbestand == 0 && pack.fullCount + pack.brokenCount == 0 && ordered == 0 && sales == 0)
            continue; // nothing to plan for this article
        if (!headDone) {
            v = listHead(db, mandant, QStringLiteral("rptLGDispolisteGesamt"));
            v[QStringLiteral("LieferterminVon")] = periodText(p, "LieferterminVon");
            v[QStringLiteral("LieferterminBis")] = periodText(p, "LieferterminBis");
            v[QStringLiteral("StandortID")] = standort;
            v[QStringLiteral("Name1")] = siteName(db, mandant, standort);
            headDone = true;
        }
        Values row = v;
        row[QStringLiteral("ArtikelNr")] = nr;
        row[QStringLiteral("ArtikelBezKurz")] = textOrNull(a.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Mengeneinheit")] = textOrNull(a.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("Verpackung")] = textOrNull(a.value(QStringLiteral("Verpackungsart")));
        row[QStringLiteral("MengeProPackmittel")] = perPallet;
        row[QStringLiteral("GewichtProPaletteBrutto")] = num(a.value(QStringLiteral("GesamtgewichtPackmittel")));
        // Net weight of a full pack: with 200 units per pack at 0.5 each it is 100. It comes out
        // as 0 for an article without a pack size. The gross weight above is a stored figure and
        // is not derived from it.
        row[QStringLiteral("GewichtProPaletteNetto")] = perPallet * factor;
        row[QStringLiteral("AnzahlPaletten")] = pack.fullCount;
        // The weight of the full packs together, worked from the quantity they really hold and not
        // from their number times the pack size, so a unit above the pack size counts with its
        // true content.
        row[QStringLiteral("NettoEinzelGewicht")] = pack.fullQty * factor;
        row[QStringLiteral("AnzahlAnbruch")] = pack.brokenCount;
        row[QStringLiteral("NettoGewichtAnbruch")] = pack.brokenQty * factor;
        row[QStringLiteral("Lagerbestand")] = stock.lagerbestand;
        row[QStringLiteral("Sperrmenge")] = stock.gesperrt;
        row[QStringLiteral("Reserviermenge")] = stock.reserviert;
        row[QStringLiteral("Vormerkungen")] = stock.vorgemerkt;
        row[QStringLiteral("Quarantaenemenge")] = stock.quarantaene;
        // The purchase side fills Bestellmenge and Liefermenge, the sales side Auftragsmenge and
        // ALiefermenge; the A keeps the two delivered quantities apart.
        row[QStringLiteral("Bestellmenge")] = ordered;
        row[QStringLiteral("Liefermenge")] = received;
        row[QStringLiteral("Auftragsmenge")] = sales;
        row[QStringLiteral("ALiefermenge")] = delivered;
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ article label and bill of materials

db::RowSet artikelEtikett(db::Database& db, const db::Params& p)
{
    // An article label is a single row, so the article's values are written straight into the head
    // values and no copy per row is made.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(columns({ "ArtikelNr", "ArtikelNr2", "ArtikelBezKurz", "ArtikelBezLang", "VKPreis1", "VKPreis2", "VKPreis3",
                   "VKPreis4", "EANCode", "Mengeneinheit" })
        + kClientColumns + settingsColumns());
    // The sales prices and the unit are left joins, so an article without a price row still gets
    // its label. If several price rows matched, the first one returned would be printed.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT art.ArtikelNr, art.ArtikelNr2, art.ArtikelbezKurz, art.ArtikelbezLang, art.EANCode, "
                       "v.VKPreis1, v.VKPreis2, v.VKPreis3, v.VKPreis4, me.Mengeneinheit FROM Artikelstamm art "
                       "LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = art.Mandant AND v.ArtikelNr = art.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                       "WHERE art.Mandant = ? AND art.ArtikelNr = ?"),
        { mandant, text(p.value(QStringLiteral("ArtikelNr"))) });
    if (rows.isEmpty())
        return out.take();
    Values v = listHead(db, mandant, QStringLiteral("rptArtikelEtikett"));
    const db::Row r = rows.first();
    copyTexts(v, r, { "ArtikelNr", "ArtikelNr2", "EANCode", "Mengeneinheit" });
    // The short and long names are set singly because the report writes ArtikelBez with a capital
    // B and the query does not.
    v[QStringLiteral("ArtikelBezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
    v[QStringLiteral("ArtikelBezLang")] = textOrNull(r.value(QStringLiteral("ArtikelbezLang")));
    copyNumbers(v, r, { "VKPreis1", "VKPreis2", "VKPreis3", "VKPreis4" });
    out.add(v);
    return out.take();
}

// Builds the rows of a bill of materials: one head is chosen by number, version and variant, and
// its values are repeated on a row for each position. The position's unit and remark go into MEPos
// and BemerkungenPos, since the head already uses Mengeneinheit and Bemerkungen.
db::RowSet stueckliste(db::Database& db, const db::Params& p)
{
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(columns({ "StuecklistenNr", "Version", "Variante", "StuecklistenBezKurz", "StuecklistenBezLang", "StuecklistenArt",
                   "Mengeneinheit", "Gebinde", "Standardpreis", "Produktionskosten", "MinFertigungsMenge", "MaxFertigungsMenge",
                   "Bezugsmenge", "Ruestmenge", "Bemerkungen", "Dateiname", "Bild", "DatumAnlage", "StuecklistenPosition",
                   "RohstoffNr", "RohstoffBez", "Menge", "MEPos", "BemerkungenPos" })
        + kClientColumns + settingsColumns());
    // A bill is printed in one version and variant: the one asked for, else the first.
    QString sql = QStringLiteral(
        "SELECT s.StuecklistenNr, s.Version, s.Variante, s.StuecklistenBezKurz, s.StuecklistenBezLang, "
        "s.Bezugsmenge, s.Ruestmenge, s.Standardpreis, s.Produktionskosten, s.MinFertigungsMenge, "
        "s.MaxFertigungsMenge, s.Bemerkungen, s.Dateiname, s.Blob, s.DatumAnlage, sa.StuecklistenArt, "
        "me.Mengeneinheit, g.Gebinde FROM Stuecklistenkopf s "
        "LEFT JOIN Stuecklistenarten sa ON sa.Mandant = s.Mandant AND sa.StuecklistenArtID = s.StuecklistenArtID "
        "LEFT JOIN Mengeneinheiten me ON me.Mandant = s.Mandant AND me.MengeneinheitID = s.MengeneinheitID "
        "LEFT JOIN Gebinde g ON g.Mandant = s.Mandant AND g.GebindeID = s.GebindeID "
        "WHERE s.Mandant = ? AND s.StuecklistenNr = ?");
    QVariantList params = { mandant, text(p.value(QStringLiteral("StuecklistenNr"))) };
    // Tested for null alone, so version 0 can be asked for; given() would treat it as no choice.
    if (!db::values::isNull(p.value(QStringLiteral("Version")))) {
        sql += QStringLiteral(" AND s.Version = ?");
        params << p.value(QStringLiteral("Version"));
    }
    // An empty variant means that no variant was named, not that the bill with an empty variant is
    // wanted. Which one is printed is then settled by the sort order below.
    if (!text(p.value(QStringLiteral("Variante"))).isEmpty()) {
        sql += QStringLiteral(" AND s.Variante = ?");
        params << text(p.value(QStringLiteral("Variante")));
    }
    // This order decides which bill firstRow picks when version or variant is left open: with
    // versions 1 and 2 on file, version 1 and its lowest variant.
    sql += QStringLiteral(" ORDER BY s.Version, s.Variante");
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = listHead(db, mandant, QStringLiteral("rptStueckliste"));
    copyTexts(v, h,
        { "StuecklistenNr", "Variante", "StuecklistenBezKurz", "StuecklistenBezLang", "StuecklistenArt", "Mengeneinheit",
            "Gebinde", "Bemerkungen", "Dateiname" });
    copyValues(v, h, { "Version" });
    copyNumbers(
        v, h, { "Standardpreis", "Produktionskosten", "MinFertigungsMenge", "MaxFertigungsMenge", "Bezugsmenge", "Ruestmenge" });
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // The stored picture, for a workstation that lacks the file named in Dateiname.
    v[QStringLiteral("Bild")] = h.value(QStringLiteral("Blob"));
    // The positions are looked up with the version and variant of the head that was found, not
    // with the parameters, which may be missing. Otherwise the raw materials of several versions
    // could be mixed under one head.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT sp.StuecklistenPosition, sp.RohstoffNr, sp.Menge, sp.Bemerkungen, art.ArtikelbezKurz, "
                       "me.Mengeneinheit FROM StuecklistenPosition sp "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = sp.Mandant AND art.ArtikelNr = sp.RohstoffNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = sp.Mandant AND me.MengeneinheitID = sp.MengeneinheitID "
                       "WHERE sp.Mandant = ? AND sp.StuecklistenNr = ? AND sp.Version = ? AND sp.Variante = ? "
                       "ORDER BY sp.StuecklistenPosition"),
        { mandant, h.value(QStringLiteral("StuecklistenNr")), h.value(QStringLiteral("Version")),
            h.value(QStringLiteral("Variante")) });
    for (const db::Row r : positions) {
        Values row = v;
        // From here on the row gets the position's own values; the head values copied into it stay
        // as they are.
        row[QStringLiteral("StuecklistenPosition")] = r.value(QStringLiteral("StuecklistenPosition"));
        row[QStringLiteral("RohstoffNr")] = textOrNull(r.value(QStringLiteral("RohstoffNr")));
        row[QStringLiteral("RohstoffBez")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Menge")] = num(r.value(QStringLiteral("Menge")));
        row[QStringLiteral("MEPos")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("BemerkungenPos")] = textOrNull(r.value(QStringLiteral("Bemerkungen")));
        out.add(row);
    }
    // A bill without positions still prints its head.
    if (positions.isEmpty())
        out.add(v);
    return out.take();
}

} // namespace

// ------------------------------------------------------------------ stock units of positions

namespace reportcommands {

// The condition for a purchase position that is still open, to be placed in a WHERE clause whose
// query names the position p and the order head o. Both the position and its head must be below
// the status limit, and a position delivered in full or beyond is out: 100 of 100 does not pass
// Menge > Liefermenge.
const QString kEinkaufOffen
    = QStringLiteral("p.Menge > p.Liefermenge AND p.Verarbeitungsstatus < 110 AND o.Verarbeitungsstatus < 110");
// The sales counterpart with its own status limit and the same aliases. gesamtliste rewrites the
// alias of the head, so that code depends on how this text is written.
const QString kVerkaufOffen
    = QStringLiteral("p.Menge > p.Liefermenge AND p.Verarbeitungsstatus < 200 AND o.Verarbeitungsstatus < 200");

// Makes the overall list callable from outside, since gesamtliste itself is local to this file.
// The parameters are passed through under the names gesamtliste reads, with the client as Mandant.
db::RowSet dispolisteGesamt(db::Database& db, const db::Params& p)
{
    return gesamtliste(db, p);
}

// The columns that copyUnit fills. A report that prints the stock unit declares these, so a name
// changed or added here has to be changed there too.
const QStringList kStockPlaceColumns
    = columns({ "Charge", "Verfalldatum", "Lager", "Lagerbereich", "Lagerzone", "Stellplatz", "AnbruchJN" });

// A select list without a comma at either end, to be used together with unitJoins, which defines
// the aliases b, l, lb and lz. Verpackungsgewicht is selected as well but not copied by copyUnit;
// a caller that needs it reads it from the query row.
QString unitSelect()
{
    return QStringLiteral("b.Charge, b.Verfalldatum, b.Stellplatz, b.AnbruchJN, b.Verpackungsgewicht, l.Lager, "
                          "lb.Lagerbereich, lz.Lagerzone");
}

// The argument is the alias of the caller's table that has Mandant and BuchungsID: "p" gives
// "b.Mandant = p.Mandant AND b.BuchungsID = p.BuchungsID". The text starts with a blank so it can
// follow the FROM clause directly. With left joins a position without a stock unit is kept and its
// unit columns are null. The caller's query must not use b, l, lb or lz for tables of its own.
QString unitJoins(const QString& p)
{
    return QStringLiteral(" LEFT JOIN Buchungseinheiten b ON b.Mandant = %1.Mandant AND b.BuchungsID = %1.BuchungsID"
                          " LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID"
                          " LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID"
                          " AND lb.LagerbereichID = b.LagerbereichID"
                          " LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID"
                          " AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID")
        .arg(p);
}

// Copies the stock unit's columns from a query built with unitSelect and unitJoins into a report
// row. The row's other values are left alone, so it can be called before or after they are set.
void copyUnit(Values& row, const db::Row& r)
{
    copyTexts(row, r, { "Charge", "Lager", "Lagerbereich", "Lagerzone", "Stellplatz" });
    row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
    // "X" marks a broken pack to be used first, as the footer note explains.
    row[QStringLiteral("AnbruchJN")] = r.boolean(QStringLiteral("AnbruchJN")) ? QStringLiteral("X") : QString();
}

} // namespace reportcommands

// ------------------------------------------------------------------ registration

void registerReportCommands(db::ProcedureRegistry& registry)
{
    using param::date;
    using param::integer;
    using param::text;
    // One stocktaking procedure: its registered name and what inventur needs to know to build it.
    struct Stocktaking {
        const char* procedure;
        Inventur kind;
        bool detail;
        const char* report;
    };
    // The three kinds are each listed as a plain and a detail report, six procedures in all that
    // share one function. The kind and the flag must fit the report named beside them, as nothing
    // checks the three against each other.
    for (const Stocktaking& s : { Stocktaking { "zrp_rpt_LG_Inventur", Inventur::Count, false, "rptLGInventurZaehlliste" },
             Stocktaking { "zrp_rpt_LG_InventurDetail", Inventur::Count, true, "rptLGInventurZaehllisteDetail" },
             Stocktaking { "zrp_rpt_LG_InventurBewertung", Inventur::Valuation, false, "rptLGInventurBewertung" },
             Stocktaking { "zrp_rpt_LG_InventurBewertungDetail", Inventur::Valuation, true, "rptLGInventurBewertungDetail" },
             Stocktaking { "zrp_rpt_LG_InventurKorrektur", Inventur::Correction, false, "rptLGInventurKorrektur" },
             Stocktaking { "zrp_rpt_LG_InventurKorrekturDetail", Inventur::Correction, true, "rptLGInventurKorrekturDetail" } }) {
        const QString report = QLatin1String(s.report);
        // The entry s is captured by value because the list it comes from is gone when the loop
        // ends, long before the command is run. Its text pointers stay good, as they point to
        // string literals.
        registry.add(kOwner, QLatin1String(s.procedure), { integer("@MandantID"), integer("@InventurID") },
            [s, report](db::Database& db, const db::Params& p) { return inventur(db, p, s.kind, s.detail, report); });
    }
    // The parameter names are declared with an @ here and read without it by the function.
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_LagerTransportprotokoll"),
        { integer("@MandantID"), integer("@TransportID"), integer("@LagerbereichID"), integer("@LagerzoneID") },
        transportprotokoll);
    // Shared by the purchase and the sales list, which read the same parameters. The second
    // argument of the article number names a table column. A filter added to dispoliste needs its
    // parameter here as well.
    const QList<db::ParamDecl> dispo = { integer("@MandantID"), date("@LieferterminVon"), date("@LieferterminBis"),
        integer("@DispositionsschluesselID"), integer("@StandortID"), text("@ArtikelNr", "Artikelstamm.ArtikelNr") };
    // The lambda is there to fix the purchase flag, since the registry calls its commands with the
    // database and the parameters alone.
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteEK"), dispo,
        [](db::Database& db, const db::Params& p) { return dispoliste(db, p, true); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteVK"), dispo,
        [](db::Database& db, const db::Params& p) { return dispoliste(db, p, false); });
    // Declares Mandant instead of MandantID and no article number, which is just what gesamtliste
    // reads; the shared list above would not fit.
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteGesamt"),
        { integer("@Mandant"), integer("@StandortID"), integer("@DispositionsschluesselID"), date("@LieferterminVon"),
            date("@LieferterminBis") },
        gesamtliste);
    // The parameters are declared without the @ used further up, and artikelEtikett reads them
    // under these same names.
    registry.add(kOwner, QStringLiteral("zrp_rpt_ArtikelEtikett"),
        { integer("Mandant"), text("ArtikelNr", "Artikelstamm.ArtikelNr") }, artikelEtikett);
    // Version and variant pick one of the bill's versions; without them the first is printed.
    registry.add(kOwner, QStringLiteral("zrp_rpt_Stueckliste"),
        { integer("Mandant"), text("StuecklistenNr", "Stuecklistenkopf.StuecklistenNr"), param::narrowing(integer("Version")),
            param::narrowing(text("Variante", "Stuecklistenkopf.Variante")) },
        stueckliste);
}

} // namespace tarvik::warehouse
