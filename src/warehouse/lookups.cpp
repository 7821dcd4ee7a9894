/*
 * Supplies the selection lists of the warehouse windows: the queries that deliver the rows and the
 * lookup keys that say how a combo shows them. Registration adds the keys first and then the
 * procedures; on a call, a handler builds a LookupQuery from the parameters, adds client, lock and
 * filter conditions and a sort order, and runs it. Site, warehouse, area and zone form a chain, in
 * which the keys name the combos above that provide the filter values. A parameter or column name
 * therefore has to agree between key, declaration and query.
 */
#include "warehouse/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::warehouse {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;

namespace {

const QString kOwner = QStringLiteral("warehouse");

// Serves both zrp_Lager and zrp_LagerArtikelstamm, so a change to its columns or filters affects
// the combos of both.
db::RowSet warehouses(db::Database& db, const db::Params& p)
{
    LookupQuery q(p, QStringLiteral("LagerID, Lager, RegallagerJN, StandortID"), QStringLiteral("Lager"));
    q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
    // The condition applies only when a site is given, which is how a call without one gets the
    // warehouses of all sites.
    q.filterInt(QStringLiteral("StandortID"), QStringLiteral("StandortID = ?"));
    // Sorts without regard to upper and lower case; the id decides between warehouses of the same
    // name.
    q.orderBy(QStringLiteral("lower(Lager), LagerID"));
    return q.run(db);
}

// The lookup keys of the warehouse's procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    // Warehouse
    const QList<Column> lagerColumns = { C(id, 0), C(QStringLiteral("Lager"), 1500), C(QStringLiteral("RegallagerJN"), 0) };
    // One cell for each column above, in the same order. The names must be among those that
    // warehouses selects.
    const QList<Cell> lagerCells = { P("LagerID"), T("Lager"), F("RegallagerJN") };
    const FilterInput site = plain("@StandortID", "cmbStandorte");
    QList<LookupKey> k;
    k << key(M, QStringLiteral("Lager"), procs({ "zrp_Lager", "zrp_LagerArtikelstamm" }), "cmbLager", lagerColumns, 1, 2,
        lagerCells, { parent("@StandortID", "cmbStandorte", 1) });
    k << key(M, QStringLiteral("LagerArtikelstamm"), procs({ "zrp_LagerArtikelstamm" }), "cmbLager", lagerColumns, 1, 2,
        lagerCells, { parent("@StandortID", "cmbStandorte", 1) });
    k << idText(QStringLiteral("Lagerbereiche"), "zrp_Lagerbereiche", "cmbLagerbereiche", QStringLiteral("Lagerbereich"), 1500,
        "LagerbereichID", "Lagerbereich", { parent("@StandortID", "cmbStandorte", 1), parent("@LagerID", "cmbLager", 1) });
    // A zone depends on all three levels above it, so site, warehouse and area are each tied to
    // their combo; the names match the three parameters that zrp_Lagerzonen declares.
    k << idText(QStringLiteral("Lagerzonen"), "zrp_Lagerzonen", "cmbLagerzonen", QStringLiteral("Lagerzone"), 1500, "LagerzoneID",
        "Lagerzone",
        { parent("@StandortID", "cmbStandorte", 1), parent("@LagerID", "cmbLager", 1),
            parent("@LagerbereichID", "cmbLagerbereiche", 1) });
    k << idText(QStringLiteral("Buchungsarten"), "zrp_Buchungsarten", "cmbBuchungsarten", QStringLiteral("Buchungsart"), 1500,
        "BuchungsartID", "Buchungsart");
    k << key(S, QStringLiteral("cmbLagerArtikelstamm"), procs({ "zrp_mod_LG_ArtikelFreigaben" }), "cmbLagerArtikelstamm",
        { C(id, 1800), C(QStringLiteral("ArtikelbezKurz"), 2000) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") },
        { site, plain("@LagerID", "cmbLager") });
    // Has no link to a site combo, unlike the other warehouse keys, so this combo offers the
    // warehouses of all sites.
    k << key(S, QStringLiteral("cmbWELager"), procs({ "zrp_LagerArtikelstamm" }), "cmbWELager",
        { C(id, 0), C(QStringLiteral("Lager"), 3000), C(QStringLiteral("RegallagerJN"), 0) }, 1, 2,
        { P("LagerID"), T("Lager"), F("RegallagerJN") });
    services::lookup::registerKeys(registry, k);
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // The warehouses of a site; without a site (the article's goods-receipt warehouse) all
    // warehouses of the client company.
    for (const QString& name : { QStringLiteral("zrp_Lager"), QStringLiteral("zrp_LagerArtikelstamm") })
        registry.add(kOwner, name, lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} } }), warehouses);

    registry.add(kOwner, QStringLiteral("zrp_Lagerbereiche"),
        lookupParams(
            { { QStringLiteral("@StandortID"), QMetaType::Int, {} }, { QStringLiteral("@LagerID"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            // The ids of the site and warehouse are selected along with the area, so a row also
            // tells where it belongs.
            LookupQuery q(
                p, QStringLiteral("LagerbereichID, Lagerbereich, LagerID, StandortID"), QStringLiteral("Lagerbereiche"));
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            q.filterInt(QStringLiteral("StandortID"), QStringLiteral("StandortID = ?"));
            q.filterInt(QStringLiteral("LagerID"), QStringLiteral("LagerID = ?"));
            q.orderBy(QStringLiteral("lower(Lagerbereich), LagerbereichID"));
            return q.run(db);
        });

    registry.add(kOwner, QStringLiteral("zrp_Lagerzonen"),
        lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} }, { QStringLiteral("@LagerID"), QMetaType::Int, {} },
            { QStringLiteral("@LagerbereichID"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            // The three filters are independent of each other: with only a warehouse given, the
            // zones of all its areas are returned.
            LookupQuery q(
                p, QStringLiteral("LagerzoneID, Lagerzone, LagerbereichID, LagerID, StandortID"), QStringLiteral("Lagerzonen"));
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            q.filterInt(QStringLiteral("StandortID"), QStringLiteral("StandortID = ?"));
            q.filterInt(QStringLiteral("LagerID"), QStringLiteral("LagerID = ?"));
            q.filterInt(QStringLiteral("LagerbereichID"), QStringLiteral("LagerbereichID = ?"));
            q.orderBy(QStringLiteral("lower(Lagerzone), LagerzoneID"));
            return q.run(db);
        });

    // Declares no parameters of its own, as posting types are filtered neither by site nor by
    // warehouse.
    registry.add(kOwner, QStringLiteral("zrp_Buchungsarten"), lookupParams(), [](db::Database& db, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("BuchungsartID, Buchungsart, ZugangJN, AbgangJN, UmbuchungJN, SperrgrundID"),
            QStringLiteral("Buchungsarten"));
        q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
        q.orderBy(QStringLiteral("lower(Buchungsart), BuchungsartID"));
        return q.run(db);
    });

    // The articles that have stock in a warehouse of a site: the article list of the blocking
    // and release windows.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelFreigaben"),
        lookupParams(
            { { QStringLiteral("@StandortID"), QMetaType::Int, {} }, { QStringLiteral("@LagerID"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            // The alias a is needed because the subquery below refers back to the client and
            // number of the article.
            LookupQuery q(p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz"), QStringLiteral("Artikelstamm a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            // EXISTS only asks whether there is a unit with stock, so an article with twenty units
            // still appears once, which a join would not give. The bracket stays open here for the
            // conditions added in the loop and is closed when the text is handed over.
            QString units = QStringLiteral("EXISTS (SELECT 1 FROM Buchungseinheiten b WHERE b.Mandant = a.Mandant "
                                           "AND b.ArtikelNr = a.ArtikelNr AND b.Menge > 0");
            QVariantList values;
            // The conditions go inside the subquery so that one and the same unit has to meet
            // site, warehouse and quantity. An article with 5 in warehouse 1 and 0 in warehouse 2
            // is listed for warehouse 1 only. The name serves as both parameter and column.
            for (const QString& column : { QStringLiteral("StandortID"), QStringLiteral("LagerID") }) {
                // A missing value adds neither condition nor value; with both missing, stock
                // anywhere in the client company is enough.
                if (db::values::isNull(p.value(column)))
                    continue;
                units += QStringLiteral(" AND b.") + column + QStringLiteral(" = ?");
                values.append(p.integer(column));
            }
            q.where(units + QLatin1Char(')'), values);
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });
}

} // namespace tarvik::warehouse
