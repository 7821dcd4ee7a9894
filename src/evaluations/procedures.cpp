#include "evaluations/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "purchasing/rechnung/Rechnungsbetraege.h"
#include "services/document/Amounts.h"

#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace tarvik::evaluations {

namespace {

const QString kOwner = QStringLiteral("evaluations");

db::ParamDecl ganz(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Int };
}
db::ParamDecl text(const char* name, const char* column)
{
    return { QString::fromLatin1(name), QMetaType::QString, {}, QString::fromLatin1(column) };
}
db::ParamDecl artikel()
{
    return text("@ArtikelNr", "Artikelstamm.ArtikelNr");
}
db::ParamDecl charge()
{
    return text("@Charge", "Buchungseinheiten.Charge");
}
// A filter that may be left out: the rows are then not narrowed by it.
db::ParamDecl frei(db::ParamDecl decl)
{
    decl.defaultValue = db::kNullDefault;
    return decl;
}

bool gegeben(const db::Params& p, const char* name)
{
    return !db::values::isNull(p.value(QString::fromLatin1(name)));
}

void pflicht(const db::Params& p, const QString& procedure, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!gegeben(p, name))
            throw db::ParameterError(
                QStringLiteral("Procedure %1: parameter @%2 is missing.").arg(procedure, QString::fromLatin1(name)));
}

// The month (1 to 12) of a date column.
QString monat(const db::Database& db, const QString& column)
{
    if (db.engine() == db::Engine::PostgreSQL)
        return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(column);
    // stored as "yyyy-MM-dd HH:mm:ss.zzz"
    return QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(column);
}

// The turnover of one client company, site and invoice year by month of the invoice date:
// invoices positive, credit notes negative in value and quantity. `wert` and `menge` are the
// amount and quantity of one position (alias r), `datum` the invoice date of the head (alias h).
// The positions are summed per invoice first (the heads' key order, no sorting), so the month
// and the sign are taken once per invoice, not once per position.
db::RowSet umsatz(db::Database& db, const QString& from, const QString& wert, const QString& menge, const QString& datum,
    const QString& where, const QVariantList& values)
{
    const QString m = monat(db, QStringLiteral("t.Datum"));
    return db.query(QStringLiteral("SELECT ") + m
            + QStringLiteral(" AS Monat, ROUND(SUM(CASE WHEN t.GutschriftJN = 1 THEN -t.Wert ELSE t.Wert END), 6) AS Umsatz, "
                             "ROUND(SUM(CASE WHEN t.GutschriftJN = 1 THEN -t.Menge ELSE t.Menge END), 6) AS Menge FROM (SELECT ")
            + datum + QStringLiteral(" AS Datum, h.GutschriftJN, SUM(") + wert + QStringLiteral(") AS Wert, SUM(") + menge
            + QStringLiteral(") AS Menge FROM ") + from + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND ") + datum
            + QStringLiteral(" IS NOT NULL GROUP BY h.Mandant, h.RechnungsNr, h.RechnungsJahr) t GROUP BY ") + m
            + QStringLiteral(" ORDER BY 1"),
        values);
}

db::RowSet kundenUmsatz(db::Database& db, const db::Params& p)
{
    pflicht(p, QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"), { "Mandant", "StandortID", "RechnungsJahr" });
    const bool brutto = !gegeben(p, "Brutto") || p.integer(QStringLiteral("Brutto")) != 0;
    QString from = QStringLiteral("VKRechnungskopf h JOIN VKRechnungsposition r ON r.Mandant = h.Mandant AND r.RechnungsNr = "
                                  "h.RechnungsNr AND r.RechnungsJahr = h.RechnungsJahr");
    QString where = QStringLiteral("h.Mandant = ? AND h.Standort = ? AND h.RechnungsJahr = ?");
    QVariantList values { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
        p.integer(QStringLiteral("RechnungsJahr")) };
    if (gegeben(p, "KundenID")) {
        // the customer of the invoiced order
        from += QStringLiteral(" JOIN Auftragskopf o ON o.Mandant = h.Mandant AND o.AuftragsNr = h.AuftragsNr AND "
                               "o.AuftragsJahr = h.AuftragsJahr");
        where += QStringLiteral(" AND o.KundenID = ?");
        values.append(p.integer(QStringLiteral("KundenID")));
    }
    if (gegeben(p, "ArtikelNr")) {
        where += QStringLiteral(" AND r.ArtikelNr = ?");
        values.append(p.text(QStringLiteral("ArtikelNr")));
    }
    // The rows as the invoice run stores them: PosBetrag the net after discount plus UstBetrag,
    // the position's share of its rate's VAT; the rows of an invoice add up to its totals.
    const QString wert = brutto ? QStringLiteral("COALESCE(r.PosBetrag, 0)")
                                : QStringLiteral("(COALESCE(r.PosBetrag, 0) - COALESCE(r.UstBetrag, 0))");
    return umsatz(db, from, wert, QStringLiteral("COALESCE(r.Menge, 0)"), QStringLiteral("h.DatumAnlage"), where, values);
}

// The purchases by the amount rule of the supplier invoices (modEKRechnung, as their overview
// shows them): each position's net amount rounded to the cent, each invoice's VAT rounded once
// per rate and shared out over its positions (MwstAnteile). A month's figure is so the sum of
// its invoices' totals, an article's figure its positions' part of them. Month of the booking
// date (the creation date before booking), credit notes negative.
db::RowSet lieferantenUmsatz(db::Database& db, const db::Params& p)
{
    pflicht(p, QStringLiteral("zrp_mod_ST_LieferantenUmsatzJahr"), { "Mandant", "StandortID", "RechnungsJahr" });
    const bool brutto = !gegeben(p, "Brutto") || p.integer(QStringLiteral("Brutto")) != 0;
    const QString datum = QStringLiteral("COALESCE(h.DatumBuchung, h.DatumAnlage)");
    QString where = QStringLiteral("h.Mandant = ? AND h.StandortID = ? AND h.RechnungsJahr = ? AND ") + datum
        + QStringLiteral(" IS NOT NULL");
    QVariantList values { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
        p.integer(QStringLiteral("RechnungsJahr")) };
    if (gegeben(p, "LieferantID")) {
        where += QStringLiteral(" AND h.LieferantID = ?");
        values.append(p.text(QStringLiteral("LieferantID")));
    }
    const std::optional<QString> artikel
        = gegeben(p, "ArtikelNr") ? std::optional(p.text(QStringLiteral("ArtikelNr"))) : std::nullopt;
    // every position of the invoices chosen: an article's VAT share depends on the others
    const db::RowSet rs = db.query(QStringLiteral("SELECT ") + monat(db, datum)
            + QStringLiteral(" AS Monat, h.GutschriftJN, h.RechnungsNr, h.RechnungsJahr, r.ArtikelNr, r.Liefermenge, "
                             "r.RechnungsPreis, r.PreisProeinheit, r.Rabatt, r.ust FROM EKRechnungskopf h JOIN "
                             "EKRechnungsposition r ON r.Mandant = h.Mandant AND r.RechnungsNr = h.RechnungsNr AND "
                             "r.RechnungsJahr = h.RechnungsJahr WHERE ")
            + where + QStringLiteral(" ORDER BY h.RechnungsJahr, h.RechnungsNr, r.Rechnungsposition"),
        values);

    std::array<Decimal, 12> umsatz {};
    std::array<Decimal, 12> menge {};
    std::array<bool, 12> gefunden {};
    QList<services::document::Position> positionen;
    QList<qsizetype> zeilen; // the rows of the invoice at hand
    const auto rechnungAbschliessen = [&] {
        if (zeilen.isEmpty())
            return;
        const QList<Decimal> mwst = services::document::MwstAnteile(positionen);
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const db::Row r = rs.row(zeilen[i]);
            if (artikel && r.text(QStringLiteral("ArtikelNr")) != *artikel)
                continue;
            const qint64 m = r.integer(QStringLiteral("Monat"));
            if (m < 1 || m > 12)
                continue;
            const Decimal vorzeichen = r.boolean(QStringLiteral("GutschriftJN")) ? Decimal(-1) : Decimal(1);
            Decimal wert = services::document::Nettobetrag(positionen[i]);
            if (brutto)
                wert += mwst[i];
            const std::size_t k = std::size_t(m - 1);
            umsatz[k] += vorzeichen * wert;
            menge[k] += vorzeichen * r.decimal(QStringLiteral("Liefermenge"));
            gefunden[k] = true;
        }
        positionen.clear();
        zeilen.clear();
    };
    QString rechnung;
    for (const db::Row r : rs) {
        const QString schluessel = r.text(QStringLiteral("RechnungsJahr")) + u'-' + r.text(QStringLiteral("RechnungsNr"));
        if (schluessel != rechnung)
            rechnungAbschliessen();
        rechnung = schluessel;
        positionen.append(purchasing::modEKRechnung::Rechnungsposition(r));
        zeilen.append(r.index());
    }
    rechnungAbschliessen();

    db::RowSet out(QStringList { QStringLiteral("Monat"), QStringLiteral("Umsatz"), QStringLiteral("Menge") });
    for (std::size_t k = 0; k < 12; ++k)
        if (gefunden[k])
            out.appendRow({ int(k + 1), umsatz[k].toVariant(), menge[k].toVariant() });
    return out;
}

struct Platz {
    const char* spalte; // the id column of the stock unit
    const char* parameter;
    const char* name; // the column that names the place
    const char* join; // what gives the name
};

const Platz kPlaetze[] = {
    { "StandortID", "StandortID", "s.Name1 AS Name1",
        " LEFT JOIN Standorte s ON s.Mandant = u.Mandant AND s.StandortID = u.StandortID" },
    { "LagerID", "LagerID", "l.Lager AS Lager", " LEFT JOIN Lager l ON l.Mandant = u.Mandant AND l.LagerID = u.LagerID" },
    { "LagerbereichID", "LagerbereichID", "b.Lagerbereich AS Lagerbereich",
        " LEFT JOIN Lagerbereiche b ON b.Mandant = u.Mandant AND b.LagerID = u.LagerID AND b.LagerbereichID = "
        "u.LagerbereichID" },
    { "LagerzoneID", "LagerzoneID", "z.Lagerzone AS Lagerzone",
        " LEFT JOIN Lagerzonen z ON z.Mandant = u.Mandant AND z.LagerID = u.LagerID AND z.LagerbereichID = "
        "u.LagerbereichID AND z.LagerzoneID = u.LagerzoneID" },
    { "Stellplatz", "Stellplatz", nullptr, nullptr },
};

const char* const kMengen[] = { "Menge", "Reserviermenge", "Quarantaenemenge", "Sperrmenge", "Vormerkungen" };

db::ParamDecl platzParameter(int i)
{
    if (i == 4)
        return frei(text("@Stellplatz", "Buchungseinheiten.Stellplatz"));
    return frei(ganz(i == 0 ? "@StandortID" : i == 1 ? "@LagerID" : i == 2 ? "@LagerbereichID" : "@LagerzoneID"));
}

QList<db::ParamDecl> bestandParameter(Ebene ebene, bool chargen)
{
    QList<db::ParamDecl> decls { ganz("@Mandant"), artikel(), frei(charge()) };
    // the places above the level, and the level's own place for the bin's batch rows
    const int bis = int(ebene) + (chargen ? 1 : 0);
    for (int i = 0; i < bis && i < 5; ++i)
        decls.append(platzParameter(i));
    return decls;
}

QString procedureName(Ebene ebene, bool chargen)
{
    static const char* const ohne[] = { "zrp_mod_LG_BestandStandort", "zrp_mod_LG_BestandLager", "zrp_mod_LG_BestandLagerbereich",
        "zrp_mod_LG_BestandLagerzonen", "zrp_mod_LG_BestandStellplatz" };
    static const char* const mit[] = { "zrp_mod_LG_BestandChargenStandort", "zrp_mod_LG_BestandChargenLager",
        "zrp_mod_LG_BestandChargenLagerbereich", "zrp_mod_LG_BestandChargenLagerzone", "zrp_mod_LG_BestandChargenStellplatz" };
    return QString::fromLatin1(chargen ? mit[int(ebene)] : ohne[int(ebene)]);
}

db::RowSet tracingPurchase(db::Database& db, const QString& batchCondition, const QVariantList& values)
{
    return db.query(
        QStringLiteral(
            "SELECT t.Charge, p.BestellNr, p.Bestelljahr, p.Bestellposition, COALESCE(NULLIF(t.ChargeLieferant, ''), "
            "p.ChargeLieferant) AS ChargeLieferant, (SELECT MIN(e.RechnungsNr) FROM EKRechnungsposition e WHERE e.Mandant = "
            "p.Mandant AND e.BestellNr = p.BestellNr AND e.Bestelljahr = p.Bestelljahr AND e.Bestellposition = "
            "p.Bestellposition) AS RechnungsNr, k.Verfalldatum, p.Liefermenge, m.Mengeneinheit, k.Lagerbestand "
            "FROM (SELECT u.Mandant, u.ArtikelNr, u.Charge, u.LieferantID, u.BelegNr, u.BelegPosition, "
            "MAX(u.ChargeLieferant) AS ChargeLieferant FROM Buchungseinheiten u WHERE u.Mandant = ? AND u.ArtikelNr = ? "
            "AND u.StandortID = ? AND u.Menge >= 0 AND u.Charge IS NOT NULL AND u.Charge <> '' AND u.BelegNr IS NOT NULL "
            "AND u.LieferantID IS NOT NULL")
            + batchCondition
            + QStringLiteral(
                " GROUP BY u.Mandant, u.ArtikelNr, u.Charge, u.LieferantID, u.BelegNr, u.BelegPosition) t "
                "JOIN Bestellposition p ON p.Mandant = t.Mandant AND p.BestellNr = t.BelegNr AND p.Bestellposition = "
                "t.BelegPosition AND p.LieferantID = t.LieferantID AND p.ArtikelNr = t.ArtikelNr "
                "LEFT JOIN Chargenkonto k ON k.Mandant = t.Mandant AND k.ArtikelNr = t.ArtikelNr AND k.Charge = t.Charge "
                "LEFT JOIN Artikelstamm a ON a.Mandant = t.Mandant AND a.ArtikelNr = t.ArtikelNr "
                "LEFT JOIN Mengeneinheiten m ON m.Mandant = a.Mandant AND m.MengeneinheitID = a.MengeneinheitID "
                "ORDER BY t.Charge, p.Bestelljahr, p.BestellNr, p.Bestellposition"),
        values);
}

db::RowSet tracingSales(db::Database& db, const QString& batchCondition, const QVariantList& values)
{
    // the invoice of an order position: the first one that is not a credit note
    const QString rechnungen = QStringLiteral(
        " FROM VKRechnungsposition v JOIN VKRechnungskopf vh ON vh.Mandant = v.Mandant AND vh.RechnungsNr = "
        "v.RechnungsNr AND vh.RechnungsJahr = v.RechnungsJahr WHERE v.Mandant = t.Mandant AND v.AuftragsNr = t.AuftragsNr "
        "AND v.AuftragsJahr = t.AuftragsJahr AND v.Auftragsposition = t.Auftragsposition AND vh.GutschriftJN = 0");
    return db.query(
        QStringLiteral("SELECT t.Charge, t.AuftragsNr, t.AuftragsJahr, t.Auftragsposition, (SELECT MIN(v.RechnungsJahr)")
            + rechnungen + QStringLiteral(") AS RechnungsJahr, (SELECT MIN(v.RechnungsNr)") + rechnungen
            + QStringLiteral(" AND v.RechnungsJahr = (SELECT MIN(v.RechnungsJahr)") + rechnungen
            + QStringLiteral(
                ")) AS RechnungsNr, k.Verfalldatum, t.Menge, m.Mengeneinheit, k.Lagerbestand, c.Charge AS Chargenschluessel "
                "FROM (SELECT r.Mandant, r.ArtikelNr, u.Charge, r.AuftragsNr, r.AuftragsJahr, r.Auftragsposition, "
                "SUM(r.Menge) AS Menge FROM AuftragsReservierungen r JOIN Buchungseinheiten u ON u.Mandant = r.Mandant AND "
                "u.BuchungsID = r.BuchungsID WHERE r.Mandant = ? AND r.ArtikelNr = ? AND r.StandortID = ? AND u.Charge IS "
                "NOT NULL AND u.Charge <> ''")
            + batchCondition
            + QStringLiteral(
                " GROUP BY r.Mandant, r.ArtikelNr, u.Charge, r.AuftragsNr, r.AuftragsJahr, r.Auftragsposition) t "
                "LEFT JOIN Chargenkonto k ON k.Mandant = t.Mandant AND k.ArtikelNr = t.ArtikelNr AND k.Charge = t.Charge "
                "LEFT JOIN Artikelstamm a ON a.Mandant = t.Mandant AND a.ArtikelNr = t.ArtikelNr "
                "LEFT JOIN Mengeneinheiten m ON m.Mandant = a.Mandant AND m.MengeneinheitID = a.MengeneinheitID "
                "LEFT JOIN ArtikelstammLager al ON al.Mandant = t.Mandant AND al.ArtikelNr = t.ArtikelNr "
                "LEFT JOIN Chargenschluessel c ON c.Mandant = al.Mandant AND c.ChargeID = al.ChargenschluesselID "
                "ORDER BY t.Charge, t.AuftragsJahr, t.AuftragsNr, t.Auftragsposition"),
        values);
}

} // namespace

db::RowSet Bestand(db::Database& db, const db::Params& p, Ebene ebene, bool chargen)
{
    // The units are summed per place first and the names joined to the groups, not to every unit.
    const int tiefe = int(ebene);
    QStringList innen { QStringLiteral("u.Mandant AS Mandant") };
    QStringList group { QStringLiteral("u.Mandant") };
    QStringList aussen;
    QStringList order;
    QString joins;
    QString where = QStringLiteral("u.Mandant = ? AND u.ArtikelNr = ? AND u.Menge >= 0");
    QVariantList values { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) };
    for (int i = 0; i <= tiefe; ++i) {
        const Platz& platz = kPlaetze[i];
        const QString name = QString::fromLatin1(platz.spalte);
        const QString spalte = QStringLiteral("u.") + name;
        if (i == 4) {
            // a unit in a zone without a bin name is a bin row without a name
            innen.append(QStringLiteral("COALESCE(u.Stellplatz, '') AS Stellplatz"));
            group.append(QStringLiteral("COALESCE(u.Stellplatz, '')"));
        } else {
            innen.append(spalte + QStringLiteral(" AS ") + name);
            group.append(spalte);
            where += QStringLiteral(" AND ") + spalte + QStringLiteral(" IS NOT NULL");
        }
        aussen.append(QStringLiteral("g.") + name);
        order.append(QStringLiteral("g.") + name);
        if (platz.name && !chargen && i == tiefe) {
            aussen.append(QString::fromLatin1(platz.name));
            joins += QString::fromLatin1(platz.join).replace(QStringLiteral("u."), QStringLiteral("g."));
        }
        if (gegeben(p, platz.parameter)) {
            if (i == 4) {
                where += QStringLiteral(" AND COALESCE(u.Stellplatz, '') = ?");
                values.append(p.text(QStringLiteral("Stellplatz")));
            } else {
                where += QStringLiteral(" AND ") + spalte + QStringLiteral(" = ?");
                values.append(p.integer(QString::fromLatin1(platz.parameter)));
            }
        }
    }
    if (chargen) {
        innen.append(QStringLiteral("COALESCE(u.Charge, '') AS Charge"));
        innen.append(QStringLiteral("MAX(u.MengeneinheitID) AS MengeneinheitID"));
        group.append(QStringLiteral("COALESCE(u.Charge, '')"));
        aussen.append(QStringLiteral("g.Charge"));
        aussen.append(QStringLiteral("me.Mengeneinheit"));
        order.append(QStringLiteral("g.Charge"));
        joins += QStringLiteral(" LEFT JOIN Mengeneinheiten me ON me.Mandant = g.Mandant AND me.MengeneinheitID = "
                                "g.MengeneinheitID");
    }
    if (gegeben(p, "Charge")) {
        where += QStringLiteral(" AND u.Charge = ?");
        values.append(p.text(QStringLiteral("Charge")));
    }
    QStringList nichtNull;
    for (const char* menge : kMengen) {
        const QString m = QString::fromLatin1(menge);
        innen.append(QStringLiteral("SUM(COALESCE(u.") + m + QStringLiteral(", 0)) AS ") + m);
        aussen.append(QStringLiteral("g.") + m);
        nichtNull.append(QStringLiteral("SUM(COALESCE(u.") + m + QStringLiteral(", 0)) <> 0"));
    }
    return db.query(QStringLiteral("SELECT ") + aussen.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ")
            + innen.join(QStringLiteral(", ")) + QStringLiteral(" FROM Buchungseinheiten u WHERE ") + where
            + QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", ")) + QStringLiteral(" HAVING ")
            + nichtNull.join(QStringLiteral(" OR ")) + QStringLiteral(") g") + joins + QStringLiteral(" ORDER BY ")
            + order.join(QStringLiteral(", ")),
        values);
}

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The turnover of a client company's site in an invoice year by month, net after discount or
    // gross (@Brutto 1, the default) as the invoice positions store it, optionally of one
    // customer (the customer of the invoiced order) and one article.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@RechnungsJahr"), frei(ganz("@Brutto")), frei(ganz("@KundenID")),
            frei(artikel()) },
        kundenUmsatz);

    // The purchases of a site in an invoice year by month of the booking date: the booked
    // quantity at the booked price, after the discount, net or gross by the supplier invoices'
    // amount rule; optionally of one supplier and one article.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_LieferantenUmsatzJahr"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@RechnungsJahr"), frei(ganz("@Brutto")),
            frei(text("@LieferantID", "Lieferanten.LieferantID")), frei(artikel()) },
        lieferantenUmsatz);

    // The stock procedures of the stock overview, one per place level, with and without the
    // breakdown by batch. The batch rows of a warehouse are the stock engine's procedure.
    for (const Ebene ebene : { Ebene::Standort, Ebene::Lager, Ebene::Lagerbereich, Ebene::Lagerzone, Ebene::Stellplatz })
        for (const bool chargen : { false, true }) {
            if (chargen && ebene == Ebene::Lager)
                continue;
            registry.add(kOwner, procedureName(ebene, chargen), bestandParameter(ebene, chargen),
                [ebene, chargen](db::Database& db, const db::Params& p) {
                    pflicht(p, procedureName(ebene, chargen), { "Mandant", "ArtikelNr" });
                    return Bestand(db, p, ebene, chargen);
                });
        }

    // The batches of an article with expiry date and the supplier's batch.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelCharge"), { ganz("@Mandant"), artikel() },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT Charge, Verfalldatum, ChargeLieferant FROM Chargenkonto WHERE Mandant = ? "
                                           "AND ArtikelNr = ? ORDER BY Charge"),
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
        });

    // The node labels of the two trees, one column per language code.
    for (const char* table : { "BestandsUebersetzung", "ChargenUebersetzung" }) {
        const QString name = QString::fromLatin1(table);
        registry.add(kOwner, QStringLiteral("zrp_") + name + QStringLiteral("Abfragen"),
            { { QStringLiteral("@ID"), QMetaType::Int, {}, name + QStringLiteral(".ID") } },
            [name](db::Database& db, const db::Params& p) {
                return db.query(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE ID = ?"),
                    { p.integer(QStringLiteral("ID")) });
            });
    }

    // The road of an article's batches at a site: purchase (@bolEinkaufJN true) — the receipts of
    // each batch against purchase-order positions, with the supplier's batch, the first supplier
    // invoice of the position, the batch's expiry date and stock and the position's received
    // quantity; sales — the stock units of each batch taken for sales-order positions, with the
    // first invoice of the position, the quantity taken, the batch's stock and the article's
    // batch key. Ordered by batch, year, number and position.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_Chargenfuehrung"),
        { ganz("@Mandant"), artikel(), ganz("@StandortID"), frei(charge()),
            { QStringLiteral("@bolEinkaufJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            pflicht(p, QStringLiteral("zrp_mod_ST_Chargenfuehrung"), { "Mandant", "ArtikelNr", "StandortID" });
            QVariantList values { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")),
                p.integer(QStringLiteral("StandortID")) };
            QString batch;
            if (gegeben(p, "Charge")) {
                batch = QStringLiteral(" AND u.Charge = ?");
                values.append(p.text(QStringLiteral("Charge")));
            }
            if (p.boolean(QStringLiteral("bolEinkaufJN")))
                return tracingPurchase(db, batch, values);
            return tracingSales(db, batch, values);
        });

    // The partner of a document: the supplier of a purchase order (@bolEinkaufJN true) or the
    // customer of a sales order, with the name of the country.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_ChargeZuAuftrag"),
        { ganz("@Mandant"), { QStringLiteral("@BelegNr"), QMetaType::LongLong }, ganz("@BelegJahr"),
            { QStringLiteral("@bolEinkaufJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            const QVariantList values { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("BelegNr")),
                p.integer(QStringLiteral("BelegJahr")) };
            if (p.boolean(QStringLiteral("bolEinkaufJN")))
                return db.query(QStringLiteral("SELECT l.Name1, l.Strasse, l.PLZ, l.ORT, c.Beschreibung FROM Bestellkopf b JOIN "
                                               "Lieferanten l ON l.Mandant = b.Mandant AND l.LieferantID = b.LieferantID LEFT "
                                               "JOIN Laender c ON c.LandID = l.LandID WHERE b.Mandant = ? AND b.BestellNr = ? "
                                               "AND b.Bestelljahr = ?"),
                    values);
            return db.query(QStringLiteral("SELECT k.Name1, k.Strasse, k.PLZ, k.ORT, c.Beschreibung FROM Auftragskopf o JOIN "
                                           "Kunden k ON k.Mandant = o.Mandant AND k.KundenID = o.KundenID LEFT JOIN Laender c "
                                           "ON c.LandID = k.LandID WHERE o.Mandant = ? AND o.AuftragsNr = ? AND o.AuftragsJahr "
                                           "= ?"),
                values);
        });
}

} // namespace tarvik::evaluations
