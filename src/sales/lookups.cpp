/*
 * Registers the sales lookups that fill combo boxes, in two halves that meet by procedure name.
 * registerLookupKeys describes how a combo shows the rows and which controls supply the
 * parameters; registerLookupProcedures calls it first and then adds the procedures themselves.
 * Each procedure receives the database and its parameters and either builds a LookupQuery or hands
 * its part of the SQL to the shared invoice lookups. A parameter or column renamed in one half has
 * to be renamed in the other.
 */
#include "sales/lookups.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

#include <QDate>
#include <QDateTime>

namespace tarvik::sales {

using services::lookup::invoicedArticles;
using services::lookup::invoiceYears;
using services::lookup::lookupParams;
using services::lookup::LookupQuery;

namespace {

const QString kOwner = QStringLiteral("sales");

// The day a date box names ("dd.MM.yyyy" as typed, or the stored form); today when it is empty.
QDate dayOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate::currentDate();
    // The formats are tried in turn and the first that reads the whole text wins, so 5.3.2024
    // fails the first and is taken by the second.
    for (const QString& format :
        { QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy"), QStringLiteral("yyyy-MM-dd") }) {
        QDate d = QDate::fromString(t, format);
        if (d.isValid()) {
            // Qt puts two-digit years into the 1900s. Years before 1950 are moved on a century:
            // 05.03.24 is read as 1924 and becomes 2024, while 05.03.75 stays 1975.
            if (format == QLatin1String("dd.MM.yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    // Takes stored values that carry a time, such as 2024-03-05T14:30:00, and drops the time.
    const QDateTime stamp = QDateTime::fromString(t, Qt::ISODate);
    if (stamp.isValid())
        return stamp.date();
    // Unreadable text is an error and does not fall back to today, which would list contracts for
    // a day the user never entered.
    throw db::DbError(db::ErrorCategory::Other, QStringLiteral("%1 is not a date.").arg(db::quotedValue(t)));
}

// The lookup keys of the sales procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    // Columns and cells run in parallel, here and in the keys below: the first cell fills the
    // first column and so on. Adding or moving one means doing the same to the other.
    const QList<Column> articleColumns
        = { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 1500), C(QStringLiteral("Mengeneinheit"), 0) };
    const QList<Cell> articleCells = { T("ArtikelNr"), T("ArtikelbezKurz"), T("Mengeneinheit") };
    // Each filter ties a procedure parameter to the control that supplies it; these two are shared
    // by several keys.
    const FilterInput site = plain("@StandortID", "cmbStandorte");
    const FilterInput year = plain("@RechnungsJahr", "cmbJahr");
    QList<LookupKey> k;
    k << key(S, QStringLiteral("cmbArtikel"), procs({ "zrp_mod_ST_Artikel", "zrp_mod_ST_ArtikelEK" }), "cmbArtikel",
        articleColumns, 1, 1, articleCells, { site, year });
    // Uses the same procedure as the sales side of cmbArtikel, with the customer as a further
    // filter.
    k << key(S, QStringLiteral("cmbKundenArtikel"), procs({ "zrp_mod_ST_Artikel" }), "cmbKundenArtikel", articleColumns, 1, 1,
        articleCells, { site, plain("@KundenID", "cmbKunden1"), year });
    k << key(S, QStringLiteral("cmbJahr"), procs({ "zrp_UmsatzJahr", "zrp_UmsatzJahrEK" }), "cmbJahr", { C(id, 1000) }, 1, 1,
        { P("RechnungsJahr") });
    {
        FilterInput direction = plain("@bytArt", "optAuswahl");
        // The parameter is the index of the chosen option among three, which gives the 0, 1 or 2
        // that the tracing procedure expects in @bytArt.
        direction.source = Source::OptionIndex;
        direction.optionCount = 3;
        k << key(S, QStringLiteral("cmbArtikelCharge"), procs({ "zrp_mod_ST_ArtikelChargeVerfolgung" }), "cmbArtikelCharge",
            { C(id, 0), C(QStringLiteral("ArtikelbezKurz"), 2000) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") },
            { direction, site });
    }
    {
        FilterInput date = plain("@Datum", "txtDatum(3)", QMetaType::QString);
        // The date travels as the text in the box, not as a date value; dayOf interprets it when
        // the procedure runs.
        date.source = Source::BoxText;
        LookupKey contracts = key(S, QStringLiteral("cmbKontrakte"), procs({ "zrp_mod_VK_KontraktArtikel" }), "cmbKontrakte",
            { C(QStringLiteral("KontraktID"), 350), C(QStringLiteral("ArtikelNr"), 650), C(QStringLiteral("Menge"), 500),
                C(QStringLiteral("Preis"), 500), C(QStringLiteral("Mengeneinheit"), 0), C(QStringLiteral("Preiseinheit"), 0) },
            1, 1, { P("KontraktID"), P("ArtikelNr"), N("Menge"), N("Preis"), P("MengeneinheitID"), P("PreisProEinheitID") },
            { plain("@KundenID", "cmbKunden"), plain("@ArtikelNr", "cmbKundenArtikel", QMetaType::QString), date });
        contracts.clearFirst = true;
        k << contracts;
    }
    services::lookup::registerKeys(registry, k);
}

} // namespace

// The procedures capture nothing, so what they return depends only on the database, their
// parameters and, for an empty contract date, the current day.
void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // The sales contracts of a customer for an article that are valid on a day and still have
    // quantity to call off; Menge is the quantity left.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_KontraktArtikel"),
        lookupParams({ { QStringLiteral("@KundenID"), QMetaType::Int, {} },
            { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") },
            { QStringLiteral("@Datum"), QMetaType::QString, {} } }),
        [](db::Database& db, const db::Params& p) {
            // Worked out before the query is built, so an unreadable date ends the call without
            // touching the database.
            const QDate day = dayOf(p.text(QStringLiteral("Datum")));
            LookupQuery q(p,
                QStringLiteral("KontraktID, ArtikelNr, KontraktMenge - AbgerufeneMenge AS Menge, Preis, "
                               "MengeneinheitID, PreisProEinheitID, PreisProeinheit, Kontrakt, "
                               "KontraktMenge, AbgerufeneMenge, DatumVon, DatumBis, KundenID"),
                QStringLiteral("Kontrakte"));
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            q.where(QStringLiteral("VerkaufJN = 1"));
            q.filterInt(QStringLiteral("KundenID"), QStringLiteral("KundenID = ?"));
            q.filterText(QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr = ?"));
            // Compares against whole days so that times of day do not matter. For 5 March,
            // DatumVon must lie before 6 March 00:00 and DatumBis at or after 5 March 00:00, so a
            // contract starting that day at 14:00 counts, as does one ending that day at 00:00. A
            // missing date leaves that side open. The values must keep the order of the
            // placeholders.
            q.where(QStringLiteral("(DatumVon IS NULL OR DatumVon < ?) AND (DatumBis IS NULL OR DatumBis >= ?)"),
                { QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day, QTime(0, 0)) });
            // With 100 agreed and 60 called off the contract is listed with 40 left; at 100 of 100
            // it drops out. Without an agreed quantity it stays listed, and its Menge is NULL.
            q.where(QStringLiteral("(KontraktMenge IS NULL OR KontraktMenge > AbgerufeneMenge)"));
            // Among contracts with an end date, the one ending soonest comes first, so it is
            // offered for use before later ones.
            q.orderBy(QStringLiteral("DatumBis, KontraktID"));
            return q.run(db);
        });

    // The years that have sales invoices: the year list of the customer turnover, latest first.
    registry.add(kOwner, QStringLiteral("zrp_UmsatzJahr"), lookupParams(),
        [](db::Database& db, const db::Params& p) { return invoiceYears(db, p, QStringLiteral("VKRechnungskopf")); });

    // The articles on the sales invoices of a site and year, optionally of one customer (the
    // customer of the invoiced order).
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_Artikel"),
        lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} }, { QStringLiteral("@KundenID"), QMetaType::Int, {} },
            { QStringLiteral("@RechnungsJahr"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            // The LEFT JOIN keeps invoices that match no order. They drop out only when a customer
            // is given, because the customer is read from the order and is NULL for them.
            return invoicedArticles(db, p,
                QStringLiteral("SELECT 1 FROM VKRechnungsposition r JOIN VKRechnungskopf h ON h.Mandant = "
                               "r.Mandant AND h.RechnungsNr = r.RechnungsNr AND h.RechnungsJahr = "
                               "r.RechnungsJahr LEFT JOIN Auftragskopf o ON o.Mandant = h.Mandant AND "
                               "o.AuftragsNr = h.AuftragsNr AND o.AuftragsJahr = h.AuftragsJahr"),
                { { "StandortID", " AND h.Standort = ?" }, { "RechnungsJahr", " AND h.RechnungsJahr = ?" },
                    { "KundenID", " AND o.KundenID = ?" } });
        });

    // The articles whose batches can be traced at a site: @bytArt 0 through purchase (purchase
    // positions with our batch number, or stock units of a batch received against a purchase
    // order), 1 through sales (stock units with a batch reserved for orders), 2 or none given
    // through either.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_ArtikelChargeVerfolgung"),
        lookupParams(
            { { QStringLiteral("@bytArt"), QMetaType::Int, {} }, { QStringLiteral("@StandortID"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            const QVariant art = p.value(QStringLiteral("bytArt"));
            // A missing direction counts as 2, both ways.
            const qint64 kind = db::values::isNull(art) ? 2 : p.integer(QStringLiteral("bytArt"));
            const bool site = !db::values::isNull(p.value(QStringLiteral("StandortID")));
            const qint64 standort = p.integer(QStringLiteral("StandortID"));
            QStringList ways;
            // Values are appended right after the condition that needs them, which keeps them in
            // placeholder order. With site 3 and direction 2 there are three conditions and the
            // values 3, 3, 3; without a site there are no placeholders and no values.
            QVariantList values;
            if (kind == 0 || kind == 2) {
                ways.append(QStringLiteral("EXISTS (SELECT 1 FROM Bestellposition b WHERE b.Mandant = a.Mandant AND "
                                           "b.ArtikelNr = a.ArtikelNr AND b.ChargeEigene IS NOT NULL AND "
                                           "b.ChargeEigene <> ''")
                    + (site ? QStringLiteral(" AND b.StandortID = ?)") : QStringLiteral(")")));
                if (site)
                    values.append(standort);
                // what the purchase tracing lists: the receipts of a batch against purchase orders
                ways.append(QStringLiteral("EXISTS (SELECT 1 FROM Buchungseinheiten e WHERE e.Mandant = a.Mandant AND "
                                           "e.ArtikelNr = a.ArtikelNr AND e.Charge IS NOT NULL AND e.Charge <> '' AND "
                                           "e.BelegNr IS NOT NULL AND e.LieferantID IS NOT NULL")
                    + (site ? QStringLiteral(" AND e.StandortID = ?)") : QStringLiteral(")")));
                if (site)
                    values.append(standort);
            }
            if (kind == 1 || kind == 2) {
                // The batch stands on the stock unit, not on the reservation, hence the join; the
                // site is the one of the reservation.
                ways.append(QStringLiteral("EXISTS (SELECT 1 FROM AuftragsReservierungen r JOIN Buchungseinheiten u "
                                           "ON u.Mandant = r.Mandant AND u.BuchungsID = r.BuchungsID WHERE "
                                           "r.Mandant = a.Mandant AND r.ArtikelNr = a.ArtikelNr AND u.Charge IS "
                                           "NOT NULL AND u.Charge <> ''")
                    + (site ? QStringLiteral(" AND r.StandortID = ?)") : QStringLiteral(")")));
                if (site)
                    values.append(standort);
            }
            // A direction such as 5 matches neither branch; without this stop the condition below
            // would be an empty pair of brackets, which is not valid SQL.
            if (ways.isEmpty())
                throw db::DbError(db::ErrorCategory::Other,
                    QStringLiteral("Unknown tracing direction %1 (0 purchase, 1 sales, 2 both).").arg(kind));
            LookupQuery q(p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz"), QStringLiteral("Artikelstamm a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            // The brackets hold the alternatives together beside the client and lock conditions; a
            // bare OR could let articles past those. EXISTS lists an article once, however many
            // batches it has.
            q.where(QLatin1Char('(') + ways.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });
}

} // namespace tarvik::sales
