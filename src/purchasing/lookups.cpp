#include "purchasing/lookups.h"

#include "articles/lookups.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::purchasing {

using services::lookup::invoicedArticles;
using services::lookup::invoiceYears;
using services::lookup::lookupParams;
using services::lookup::LookupQuery;

namespace {

const QString kOwner = QStringLiteral("purchasing");

// The lookup keys of the purchasing procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    const QList<Cell> articleCells = { T("ArtikelNr"), T("ArtikelbezKurz"), T("Mengeneinheit") };
    const FilterInput site = plain("@StandortID", "cmbStandorte");
    const FilterInput year = plain("@RechnungsJahr", "cmbJahr");
    QList<LookupKey> k;
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerungAusBestellung"), procs({ "zrp_mod_LG_ArtikelLagerungAusBestellung" }),
        "cmbLagerArtikelstamm", storageColumns(1900, false), 1, 1, storageCells());
    k << key(S, QStringLiteral("cmbLieferantenArtikel"), procs({ "zrp_mod_ST_ArtikelEK" }), "cmbLieferantenArtikel",
        { C(id, 1900), C(QStringLiteral("ArtikelbezKurz"), 2000), C(QStringLiteral("Mengeneinheit"), 0) }, 1, 2, articleCells,
        { site, plain("@LieferantID", "cmbLieferanten1", QMetaType::QString), year });
    services::lookup::registerKeys(registry, k);
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // The stockable articles that still have quantities to come in on a purchase order, with
    // the same stock settings and default place as the plain article list of the posting window.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelLagerungAusBestellung"), lookupParams(),
        [](db::Database& db, const db::Params& p) {
            LookupQuery q = articles::stockArticles(p);
            q.where(QStringLiteral("EXISTS (SELECT 1 FROM Bestellposition b WHERE b.Mandant = a.Mandant AND "
                                   "b.ArtikelNr = a.ArtikelNr AND b.Menge > b.Liefermenge)"));
            return q.run(db);
        });

    // The years that have supplier invoices: the year list of the supplier turnover, latest first.
    registry.add(kOwner, QStringLiteral("zrp_UmsatzJahrEK"), lookupParams(),
        [](db::Database& db, const db::Params& p) { return invoiceYears(db, p, QStringLiteral("EKRechnungskopf")); });

    // The articles on the supplier invoices of a site and year, optionally of one supplier.
    registry.add(kOwner, QStringLiteral("zrp_mod_ST_ArtikelEK"),
        lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} },
            { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") },
            { QStringLiteral("@RechnungsJahr"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            return invoicedArticles(db, p,
                QStringLiteral("SELECT 1 FROM EKRechnungsposition r JOIN EKRechnungskopf h ON h.Mandant = "
                               "r.Mandant AND h.RechnungsNr = r.RechnungsNr AND h.RechnungsJahr = "
                               "r.RechnungsJahr"),
                { { "StandortID", " AND h.StandortID = ?" }, { "RechnungsJahr", " AND h.RechnungsJahr = ?" },
                    { "LieferantID", " AND h.LieferantID = ?", QMetaType::QString } });
        });
}

} // namespace tarvik::purchasing
