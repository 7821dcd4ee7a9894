// The procedures the stock lists read. They only read; every value is bound.
//
// Stock is what the stock units hold: a unit with a quantity above zero. A unit an issue or a
// transfer emptied keeps its row with quantity 0, and every issue or transfer-out is itself a
// unit with a negative quantity; neither is stock, so the lists leave both out.

#include "warehouse/lists/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "warehouse/WarehouseReportCommands.h"

#include <QDateTime>

namespace tarvik::warehouse::lists {

namespace {

// Passed as the owner with each registration in this file. It is built during static
// initialisation, so a static initialiser elsewhere that called registerProcedures could meet it
// before it is ready.
const QString kOwner = QStringLiteral("warehouse");

// An integer parameter. A default is given below only for filters that may be left out; the
// client, site, warehouse and key ids get none, since their queries bind them unconditionally.
db::ParamDecl ganz(const char* name, QVariant vorgabe = {})
{
    return { QString::fromLatin1(name), QMetaType::Int, std::move(vorgabe) };
}

// A text parameter that also carries the table column it is compared with. The default has to fit
// the test in the query: an empty text where the body asks isEmpty, null for the Von/Bis pairs,
// and "0" for the disposition lists.
db::ParamDecl text(const char* name, const char* spalte, QVariant vorgabe = {})
{
    return { QString::fromLatin1(name), QMetaType::QString, std::move(vorgabe), QString::fromLatin1(spalte) };
}

// A day of a period; left out, that side of the period stays open.
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime, db::kNullDefault };
}

// The first moment of the first day and the first moment after the last day, so that both days
// count in full. A missing end leaves that side open.
std::pair<QDateTime, QDateTime> zeitraum(const db::Params& p, const char* von, const char* bis)
{
    // Parameters are declared with a leading "@" but read without it, here and in the queries
    // below.
    const QDateTime a = p.date(QLatin1String(von));
    const QDateTime b = p.date(QLatin1String(bis));
    // Any time of day in the input is dropped. The days 01.03.2026 to 31.03.2026 give 2026-03-01
    // 00:00 and 2026-04-01 00:00, so a posting at 23:59 on the 31st still counts. The callers must
    // therefore compare with >= for the first value and < for the second. Even with both sides
    // open, a row whose date is null fails the comparison and is left out.
    return { a.isValid() ? QDateTime(a.date(), QTime(0, 0)) : QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        b.isValid() ? QDateTime(b.date().addDays(1), QTime(0, 0)) : QDateTime(QDate(9999, 1, 1), QTime(0, 0)) };
}

// Joins the names of warehouse, area, zone, article and unit to a stock unit, which the query must
// call b; l, lb, lz, a and me are then taken. They are LEFT joins, so a unit whose area or article
// has no master row stays in the list with empty names. The text ends with a space because the
// callers append WHERE or a further JOIN directly.
const QString kStruktur = QStringLiteral(
    "LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID "
    "LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID AND lb.LagerbereichID = b.LagerbereichID "
    "LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID AND lz.LagerbereichID = b.LagerbereichID "
    "AND lz.LagerzoneID = b.LagerzoneID "
    "LEFT JOIN Artikelstamm a ON a.Mandant = b.Mandant AND a.ArtikelNr = b.ArtikelNr "
    "LEFT JOIN Mengeneinheiten me ON me.Mandant = b.Mandant AND me.MengeneinheitID = b.MengeneinheitID ");

// Lists the articles from ArtikelstammLager and adds the stock from a subquery already summed per
// article. Units of 10, 5, 0 and -5 give a stock of 15, as only quantities above zero are summed,
// and the blocked, reserved and quarantine sums count the same units. An article without stock
// finds no sum and shows 0 through COALESCE.
db::RowSet dispoliste(db::Database& db, const db::Params& p)
{
    // The values follow the question marks in the text: client and site for the subquery, which
    // comes first, then client and key for the outer condition. That is why the client is bound
    // twice.
    return db.query(
        QStringLiteral("SELECT al.ArtikelNr, a.ArtikelbezKurz, COALESCE(s.Lagerbestand, 0) AS Lagerbestand, "
                       "COALESCE(s.Sperrmenge, 0) AS Sperrmenge, COALESCE(s.Vormerkungen, 0) AS Vormerkungen, "
                       "COALESCE(s.Reserviermenge, 0) AS Reserviermenge, COALESCE(s.Quarantaenemenge, 0) AS Quarantaenemenge, "
                       "me.Mengeneinheit, al.Mindestbestand, al.Maximalbestand, al.Meldebestand FROM ArtikelstammLager al "
                       "JOIN Artikelstamm a ON a.Mandant = al.Mandant AND a.ArtikelNr = al.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = a.Mandant AND me.MengeneinheitID = a.MengeneinheitID "
                       "LEFT JOIN (SELECT ArtikelNr, SUM(Menge) AS Lagerbestand, SUM(COALESCE(Sperrmenge, 0)) AS Sperrmenge, "
                       "SUM(COALESCE(Vormerkungen, 0)) AS Vormerkungen, SUM(COALESCE(Reserviermenge, 0)) AS Reserviermenge, "
                       "SUM(COALESCE(Quarantaenemenge, 0)) AS Quarantaenemenge FROM Buchungseinheiten "
                       "WHERE Mandant = ? AND StandortID = ? AND Menge > 0 GROUP BY ArtikelNr) s ON s.ArtikelNr = al.ArtikelNr "
                       "WHERE al.Mandant = ? AND al.DispositionsschluesselID = ? ORDER BY al.ArtikelNr"),
        { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")), p.integer(QStringLiteral("Mandant")),
            p.integer(QStringLiteral("DispositionsschluesselID")) });
}

// The open purchase (or sales) positions of the key's articles at the site, due within the
// period; one article, or all of the key for "0".
db::RowSet dispoAuftraege(db::Database& db, const db::Params& p, bool einkauf)
{
    // Both bounds are always valid, so the date condition can stand in the text whether or not the
    // caller gave a period.
    const auto [von, bis] = zeitraum(p, "LieferterminVon", "LieferterminBis");
    // Both branches call the position p and its header o, so the joins, conditions and sorting
    // appended below serve either. The header is joined on the year as well as the number, so that
    // a number used again in another year does not bring in a second header.
    QString sql = einkauf
        ? QStringLiteral("SELECT p.BestellNr, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Liefermenge, me.Mengeneinheit, "
                         "COALESCE(p.Lieferdatum, o.Lieferdatum) AS Lieferdatum FROM Bestellposition p "
                         "JOIN Bestellkopf o ON o.Mandant = p.Mandant AND o.BestellNr = p.BestellNr "
                         "AND o.Bestelljahr = p.Bestelljahr ")
        : QStringLiteral("SELECT p.AuftragsNr, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Liefermenge, me.Mengeneinheit, "
                         "COALESCE(p.Liefertermin, o.Liefertermin) AS Liefertermin FROM Auftragsposition p "
                         "JOIN Auftragskopf o ON o.Mandant = p.Mandant AND o.AuftragsNr = p.AuftragsNr "
                         "AND o.AuftragsJahr = p.AuftragsJahr ");
    // The date of the position goes before that of the header: a position without one under a
    // header due on 15.03. counts as due on 15.03. The expression is kept as text because a WHERE
    // condition cannot refer to the alias of a selected column.
    const QString termin = einkauf ? QStringLiteral("COALESCE(p.Lieferdatum, o.Lieferdatum)")
                                   : QStringLiteral("COALESCE(p.Liefertermin, o.Liefertermin)");
    // The join to ArtikelstammLager is what limits the positions to the articles of the key. The
    // condition for an open position comes from reportcommands; it has to fit the aliases used
    // here and bring no question marks of its own, since the value list counts only those written
    // below. The arg call applies to the last literal alone and puts the date expression in both
    // places.
    sql += QStringLiteral("JOIN ArtikelstammLager al ON al.Mandant = p.Mandant AND al.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                          "WHERE p.Mandant = ? AND al.DispositionsschluesselID = ? AND o.StandortID = ? AND ")
        + (einkauf ? reportcommands::kEinkaufOffen : reportcommands::kVerkaufOffen)
        + QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(termin);
    // In the order of the question marks: client, key, site, start and end. The article, if there
    // is one, must come after them as the sixth value.
    QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("DispositionsschluesselID")),
        p.integer(QStringLiteral("StandortID")), von, bis };
    const QString artikel = p.text(QStringLiteral("ArtikelNr")).trimmed();
    // Both an empty article and "0", the declared default, mean all articles of the key; "10010"
    // adds the condition and its value together, which keeps text and values in step.
    if (!artikel.isEmpty() && artikel != QLatin1String("0")) {
        sql += QStringLiteral(" AND p.ArtikelNr = ?");
        werte << artikel;
    }
    // Comes after the optional article condition, because nothing may be added to WHERE once ORDER
    // BY is in the text. Rows are sorted by the date in effect, so positions that take it from the
    // header fall in the right place.
    sql += QStringLiteral(" ORDER BY %1, p.ArtikelNr, %2")
               .arg(termin, einkauf ? QStringLiteral("p.BestellNr") : QStringLiteral("p.AuftragsNr"));
    return db.query(sql, werte);
}

} // namespace

// Each entry ties a name to its parameter declarations and to the function that runs it. The
// functions capture nothing and get the database and the parameters with each call, so registering
// runs no query.
void registerProcedures(db::ProcedureRegistry& registry)
{
    // The stock units of a warehouse (one article or all), by area and zone.
    registry.add(kOwner, QStringLiteral("zrp_LagerUebersicht"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@LagerID"), text("@ArtikelNr", "Buchungseinheiten.ArtikelNr", QString()) },
        [](db::Database& db, const db::Params& p) {
            // The shared joins go between FROM and WHERE, and b is the alias they rely on.
            QString sql = QStringLiteral(
                              "SELECT lb.Lagerbereich, lz.Lagerzone, b.ArtikelNr, a.ArtikelbezKurz, b.Charge, b.Menge, "
                              "me.Mengeneinheit, b.Gewicht, b.Verfalldatum, b.Reserviermenge, b.Sperrmenge, b.Quarantaenemenge, "
                              "b.Vormerkungen, b.InventurJN, b.DatumInventur, b.BuchungsID FROM Buchungseinheiten b ")
                + kStruktur + QStringLiteral("WHERE b.Mandant = ? AND b.StandortID = ? AND b.LagerID = ? AND b.Menge > 0");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
                p.integer(QStringLiteral("LagerID")) };
            // Left out, the article is an empty text and the list covers the whole warehouse. Here
            // "0" has no special meaning, unlike in the disposition lists: it would look for an
            // article of that number.
            if (!p.text(QStringLiteral("ArtikelNr")).isEmpty()) {
                sql += QStringLiteral(" AND b.ArtikelNr = ?");
                werte << p.text(QStringLiteral("ArtikelNr"));
            }
            // The unit's id comes last so that units alike in place, article and batch keep a
            // fixed order from one call to the next.
            sql += QStringLiteral(" ORDER BY lb.Lagerbereich, lz.Lagerzone, b.ArtikelNr, b.Charge, b.BuchungsID");
            return db.query(sql, werte);
        });

    // The stock units on the bins of a warehouse, with the bin's weights and lock.
    registry.add(kOwner, QStringLiteral("zrp_StellplatzUebersicht"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@LagerID"), text("@ArtikelNr", "Buchungseinheiten.ArtikelNr", QString()) },
        [](db::Database& db, const db::Params& p) {
            // The bin is joined with an inner join on its full key, so a unit without a matching
            // bin is missing here although zrp_LagerUebersicht lists it. Weights and lock belong
            // to the bin and repeat on each of its units: three units on a bin with 300 occupied
            // show 300 three times, so the column must not be added up.
            QString sql = QStringLiteral("SELECT b.Stellplatz, lb.Lagerbereich, lz.Lagerzone, b.ArtikelNr, a.ArtikelbezKurz, "
                                         "b.Charge, b.Menge, me.Mengeneinheit, b.Verfalldatum, s.GewichtBelegt, s.GewichtFrei, "
                                         "s.GewichtMax, b.Reserviermenge, b.Sperrmenge, b.Quarantaenemenge, b.Vormerkungen, "
                                         "s.SperreJN, b.InventurJN, b.DatumInventur, b.BuchungsID FROM Buchungseinheiten b ")
                + kStruktur
                + QStringLiteral("JOIN Stellplaetze s ON s.Mandant = b.Mandant AND s.LagerID = b.LagerID "
                                 "AND s.LagerbereichID = b.LagerbereichID AND s.LagerzoneID = b.LagerzoneID "
                                 "AND s.Stellplatz = b.Stellplatz "
                                 "WHERE b.Mandant = ? AND b.StandortID = ? AND b.LagerID = ? AND b.Menge > 0");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
                p.integer(QStringLiteral("LagerID")) };
            if (!p.text(QStringLiteral("ArtikelNr")).isEmpty()) {
                sql += QStringLiteral(" AND b.ArtikelNr = ?");
                werte << p.text(QStringLiteral("ArtikelNr"));
            }
            // Sorting by bin first keeps the units that share a bin, and so its repeated weights,
            // together.
            sql += QStringLiteral(" ORDER BY b.Stellplatz, b.ArtikelNr, b.Charge, b.BuchungsID");
            return db.query(sql, werte);
        });

    // The movement journal of a site and period. Each further filter is a Von/Bis pair that is
    // applied only when given; the posting type is the pair @BuchungsIDVon/Bis, the user the
    // pair @AnwenderVon/Bis (the log-in name the journal keeps).
    registry.add(kOwner, QStringLiteral("zrp_Lagerbewegungen"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@DatumBuchungVon"), datum("@DatumBuchungBis"),
            ganz("@LagerIDVon", db::kNullDefault), ganz("@LagerIDBis", db::kNullDefault),
            ganz("@LagerbereichIDVon", db::kNullDefault), ganz("@LagerbereichIDBis", db::kNullDefault),
            ganz("@LagerzoneIDVon", db::kNullDefault), ganz("@LagerzoneIDBis", db::kNullDefault),
            ganz("@BuchungsIDVon", db::kNullDefault), ganz("@BuchungsIDBis", db::kNullDefault),
            text("@ArtikelNrVon", "Lagerbewegungen.ArtikelNr", db::kNullDefault),
            text("@ArtikelNrBis", "Lagerbewegungen.ArtikelNr", db::kNullDefault),
            text("@AnwenderVon", "Lagerbewegungen.Anwender", db::kNullDefault),
            text("@AnwenderBis", "Lagerbewegungen.Anwender", db::kNullDefault) },
        [](db::Database& db, const db::Params& p) {
            const auto [von, bis] = zeitraum(p, "DatumBuchungVon", "DatumBuchungBis");
            // The quantity shown is the first of the five that is not null: an entry with no Menge
            // but a Sperrmenge of 5 shows 5, while a Menge of 0 is shown as 0. Entries are not
            // filtered by quantity, so issues and emptied units appear as well. The joins are
            // written out because kStruktur works on the alias b, and the journal is j.
            QString sql = QStringLiteral(
                "SELECT j.BewegungsID, ba.Buchungsart, l.Lager, lb.Lagerbereich, lz.Lagerzone, j.ArtikelNr, "
                "a.ArtikelbezKurz, j.Stellplatz, j.Charge, j.Verfalldatum, j.AnbruchJN, "
                "COALESCE(j.Menge, j.Sperrmenge, j.Quarantaenemenge, j.Reserviermenge, j.Vormerkungen) AS Menge, "
                "me.Mengeneinheit, j.Buchungstext, j.Anwender, j.DatumBuchung FROM Lagerbewegungen j "
                "LEFT JOIN Buchungsarten ba ON ba.Mandant = j.Mandant AND ba.BuchungsartID = j.BuchungsartID "
                "LEFT JOIN Lager l ON l.Mandant = j.Mandant AND l.LagerID = j.LagerID "
                "LEFT JOIN Lagerbereiche lb ON lb.Mandant = j.Mandant AND lb.LagerID = j.LagerID "
                "AND lb.LagerbereichID = j.LagerbereichID "
                "LEFT JOIN Lagerzonen lz ON lz.Mandant = j.Mandant AND lz.LagerID = j.LagerID "
                "AND lz.LagerbereichID = j.LagerbereichID AND lz.LagerzoneID = j.LagerzoneID "
                "LEFT JOIN Artikelstamm a ON a.Mandant = j.Mandant AND a.ArtikelNr = j.ArtikelNr "
                "LEFT JOIN Mengeneinheiten me ON me.Mandant = j.Mandant AND me.MengeneinheitID = j.MengeneinheitID "
                "WHERE j.Mandant = ? AND j.StandortID = ? AND j.DatumBuchung >= ? AND j.DatumBuchung < ?");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")), von, bis };
            // Pairs the stem of each parameter name with the column it filters. Column names
            // cannot be bound as values, so they are put into the text from this table. A new
            // filter needs a row here and its Von and Bis parameters in the declaration above.
            const std::pair<const char*, const char*> paare[]
                = { { "LagerID", "j.LagerID" }, { "LagerbereichID", "j.LagerbereichID" }, { "LagerzoneID", "j.LagerzoneID" },
                      { "BuchungsID", "j.BuchungsartID" }, { "ArtikelNr", "j.ArtikelNr" }, { "Anwender", "j.Anwender" } };
            // Each side is tested on its own and includes its limit. ArtikelNrVon "10010" alone
            // gives everything from that article on; with ArtikelNrBis "10010" as well, just that
            // article. Article and user are compared as text, not as numbers. The values are taken
            // as variants because the pairs mix integers and texts.
            for (const auto& [name, spalte] : paare) {
                const QString n = QString::fromLatin1(name);
                const QVariant a = p.value(n + QStringLiteral("Von"));
                const QVariant b = p.value(n + QStringLiteral("Bis"));
                if (!db::values::isNull(a)) {
                    sql += QStringLiteral(" AND %1 >= ?").arg(QLatin1String(spalte));
                    werte << a;
                }
                if (!db::values::isNull(b)) {
                    sql += QStringLiteral(" AND %1 <= ?").arg(QLatin1String(spalte));
                    werte << b;
                }
            }
            sql += QStringLiteral(" ORDER BY j.DatumBuchung, j.BewegungsID");
            return db.query(sql, werte);
        });

    // The transport log of a site and period (the units' movement dates), one article or all.
    registry.add(kOwner, QStringLiteral("zrp_LagerTransportprotokoll"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@DatumBuchungVon"), datum("@DatumBuchungBis"),
            text("@ArtikelNr", "Buchungseinheiten.ArtikelNr", QString()) },
        [](db::Database& db, const db::Params& p) {
            const auto [von, bis] = zeitraum(p, "DatumBuchungVon", "DatumBuchungBis");
            // Site, date and article are those of the stock unit, so the unit is joined with an
            // inner join and a log row without one is not listed. As the date is the unit's own
            // DatumBewegung, all log rows of a unit fall into the period or out of it together.
            // Quantity is not filtered, so units with zero or a negative quantity appear too.
            QString sql = QStringLiteral("SELECT t.TransportID, ba.Buchungsart, l.Lager, lb.Lagerbereich, lz.Lagerzone, "
                                         "b.ArtikelNr, a.ArtikelbezKurz, b.Stellplatz, b.Charge, b.Verfalldatum, b.AnbruchJN, "
                                         "b.Menge, me.Mengeneinheit, b.Buchungstext, b.Anwender, b.DatumBewegung, b.BuchungsID "
                                         "FROM Transportprotokoll t "
                                         "JOIN Buchungseinheiten b ON b.Mandant = t.Mandant AND b.BuchungsID = t.BuchungsID "
                                         "LEFT JOIN Buchungsarten ba ON ba.Mandant = b.Mandant "
                                         "AND ba.BuchungsartID = b.BuchungsartID ")
                + kStruktur
                + QStringLiteral("WHERE t.Mandant = ? AND b.StandortID = ? AND b.DatumBewegung >= ? AND b.DatumBewegung < ?");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")), von, bis };
            if (!p.text(QStringLiteral("ArtikelNr")).isEmpty()) {
                sql += QStringLiteral(" AND b.ArtikelNr = ?");
                werte << p.text(QStringLiteral("ArtikelNr"));
            }
            sql += QStringLiteral(" ORDER BY t.TransportID, b.BuchungsID");
            return db.query(sql, werte);
        });

    // The articles of a disposition key with their stock at the site and their limits.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_Dispoliste"),
        { ganz("@Mandant"), ganz("@DispositionsschluesselID"), ganz("@StandortID") }, dispoliste);
    // Purchase and sales share one declaration, so a window can call both with the same
    // parameters. The default "0" for the article is the value dispoAuftraege reads as all
    // articles.
    const QList<db::ParamDecl> auftraege { ganz("@Mandant"), datum("@LieferterminVon"), datum("@LieferterminBis"),
        ganz("@DispositionsschluesselID"), ganz("@StandortID"),
        text("@ArtikelNr", "Artikelstamm.ArtikelNr", QStringLiteral("0")) };
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_DispolisteEK"), auftraege,
        [](db::Database& db, const db::Params& p) { return dispoAuftraege(db, p, true); });
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_DispolisteVK"), auftraege,
        [](db::Database& db, const db::Params& p) { return dispoAuftraege(db, p, false); });
    // The totals of all articles of the key: the same figures the printed totals list shows.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_DispolisteGesamt"),
        { ganz("@Mandant"), datum("@LieferterminVon"), datum("@LieferterminBis"), ganz("@DispositionsschluesselID"),
            ganz("@StandortID") },
        [](db::Database& db, const db::Params& p) {
            // The totals are worked out by the report's own function, which keeps list and print
            // in agreement. It gets a new set with just these five values; the dates are passed on
            // as they came, without going through zeitraum.
            db::Params q;
            for (const char* name : { "Mandant", "LieferterminVon", "LieferterminBis", "DispositionsschluesselID", "StandortID" })
                q.set(QString::fromLatin1(name), p.value(QString::fromLatin1(name)));
            return reportcommands::dispolisteGesamt(db, q);
        });
}

} // namespace tarvik::warehouse::lists
