#include "articles/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::articles {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;

namespace {

const QString kOwner = QStringLiteral("articles");

// An article list of the articles whose flag `flagColumn` is set (sales, purchase, bill of
// materials), by article number.
void addArticleList(db::ProcedureRegistry& registry, const QString& name, const QString& flagColumn)
{
    registry.add(kOwner, name, lookupParams(), [flagColumn](db::Database& db, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.ArtikelbezLang, a.MengeneinheitID"),
            QStringLiteral("Artikelstamm a"));
        q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
        q.where(QStringLiteral("a.") + flagColumn + QStringLiteral(" = 1"));
        q.orderBy(QStringLiteral("a.ArtikelNr"));
        return q.run(db);
    });
}

} // namespace

LookupQuery stockArticles(const db::Params& params)
{
    LookupQuery q(params,
        QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.MengeneinheitID, a.PreiseinheitID, lg.ChargeJN, "
                       "lg.ChargenschluesselID, lg.StandortID, lg.LagerID, lg.LagerbereichID, a.Verfallzeit"),
        QStringLiteral("Artikelstamm a LEFT JOIN ArtikelstammLager lg ON lg.Mandant = a.Mandant AND "
                       "lg.ArtikelNr = a.ArtikelNr"));
    q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
    q.where(QStringLiteral("a.LagerJN = 1"));
    q.orderBy(QStringLiteral("a.ArtikelNr"));
    return q;
}

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    services::lookup::addTableLookups(registry, kOwner,
        {
            { "zrp_Chargenschluessel", "ChargeID, Charge, Beschreibung", "Chargenschluessel", "lower(Charge), ChargeID" },
            { "zrp_Gebinde", "GebindeID, Gebinde, Beschreibung", "Gebinde", "lower(Gebinde), GebindeID" },
            { "zrp_GGVS", "GGVSID, UnNr, Beschreibung, Gefahrgutklasse, Verpackungsgruppe, SondervorschriftID, Verpackungsart",
                "GGVS", "UnNr, GGVSID" },
            { "zrp_Arbeitsplaene",
                "ArbeitsplanID, Arbeitsplan, DauerVorbereitung, DauerNachEnde, DauerGesamt, ZusatzKosten, AnzahlPersonen, "
                "KostenstelleID",
                "Arbeitsplaene", "lower(Arbeitsplan), ArbeitsplanID" },
        });

    // Free-goods articles are sales articles. The registry finds names without regard to case,
    // so "zrp_Einkaufsartikel" reaches the purchase list as well.
    addArticleList(registry, QStringLiteral("zrp_NaturalrabattArtikel"), QStringLiteral("VerkaufJN"));
    addArticleList(registry, QStringLiteral("zrp_Verkaufsartikel"), QStringLiteral("VerkaufJN"));
    addArticleList(registry, QStringLiteral("zrp_EinkaufsArtikel"), QStringLiteral("EinkaufJN"));
    addArticleList(registry, QStringLiteral("zrp_StuecklistenArtikel"), QStringLiteral("StuecklisteJN"));

    // Raw materials of a bill of materials (@bolRohstoffJN true) or the other articles (false).
    registry.add(kOwner, QStringLiteral("zrp_Rohstoffe"),
        lookupParams({ { QStringLiteral("@bolRohstoffJN"), QMetaType::Bool, {} } }), [](db::Database& db, const db::Params& p) {
            LookupQuery q(
                p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.MengeneinheitID"), QStringLiteral("Artikelstamm a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            if (!db::values::isNull(p.value(QStringLiteral("bolRohstoffJN"))))
                q.where(QStringLiteral("a.RohstoffJN = ?"), { p.boolean(QStringLiteral("bolRohstoffJN")) ? 1 : 0 });
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });

    // The articles of a customer (its customer-article rows) with the data the order takes
    // over: container, standard price, units, free goods, customs tariff and VAT rate. Here and
    // below the rate is the code table's (UST.ust), a percentage (19): the documents' rate boxes
    // show it so and store the fraction their rows keep (frame Storage::Percent).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_KundenArtikel"),
        lookupParams({ { QStringLiteral("@KundenID"), QMetaType::Int, {} } }), [](db::Database& db, const db::Params& p) {
            LookupQuery q(p,
                QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, v.GebindeID, a.Standardpreis, a.PreiseinheitID, "
                               "a.MengeneinheitID, v.NaturalrabattJN, v.NaturalArtikelNr, a.ZolltarifNr, u.ust, "
                               "k.ArtikelNrKunde, k.ArtikelBezKurzKunde, k.KundenID"),
                QStringLiteral("ArtikelstammKunde k JOIN Artikelstamm a ON a.Mandant = k.Mandant AND a.ArtikelNr = "
                               "k.ArtikelNr LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = a.Mandant AND "
                               "v.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON u.Mandant = a.Mandant AND u.USTID = "
                               "a.USTID"));
            q.client(QStringLiteral("k.Mandant")).unlocked(QStringLiteral("k.SperreJN")).unlocked(QStringLiteral("a.SperreJN"));
            q.filterInt(QStringLiteral("KundenID"), QStringLiteral("k.KundenID = ?"));
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });

    // Stockable articles with their stock settings and default place.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelLagerung"), lookupParams(),
        [](db::Database& db, const db::Params& p) { return stockArticles(p).run(db); });

    // Articles of the cash desk: sales articles with their first sales price, units, VAT rate
    // and default place.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ArtikelKasse"), lookupParams(), [](db::Database& db, const db::Params& p) {
        LookupQuery q(p,
            QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, v.VKPreis1, a.PreiseinheitID, "
                           "a.MengeneinheitID, u.ust, lg.StandortID, lg.LagerID"),
            QStringLiteral("Artikelstamm a LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = a.Mandant "
                           "AND v.ArtikelNr = a.ArtikelNr LEFT JOIN ArtikelstammLager lg ON "
                           "lg.Mandant = a.Mandant AND lg.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON "
                           "u.Mandant = a.Mandant AND u.USTID = a.USTID"));
        q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
        q.where(QStringLiteral("a.VerkaufJN = 1"));
        q.orderBy(QStringLiteral("a.ArtikelNr"));
        return q.run(db);
    });

    // The articles a supplier delivers, with its order limits and price.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_LieferantenArtikel"),
        lookupParams({ { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") } }),
        [](db::Database& db, const db::Params& p) {
            LookupQuery q(p,
                QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, s.ArtikelNrLieferant, s.Minbestellmenge, "
                               "s.Maxbestellmenge, s.Preis, s.PreiseinheitID, a.MengeneinheitID, "
                               "lg.ChargenschluesselID, u.ust, a.Gewicht, s.LieferantID"),
                QStringLiteral("ArtikelstammLieferant s JOIN Artikelstamm a ON a.Mandant = s.Mandant AND "
                               "a.ArtikelNr = s.ArtikelNr LEFT JOIN ArtikelstammLager lg ON lg.Mandant = "
                               "a.Mandant AND lg.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON u.Mandant = a.Mandant "
                               "AND u.USTID = a.USTID"));
            q.client(QStringLiteral("s.Mandant")).unlocked(QStringLiteral("s.SperreJN")).unlocked(QStringLiteral("a.SperreJN"));
            q.filterText(QStringLiteral("LieferantID"), QStringLiteral("s.LieferantID = ?"));
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });
}

} // namespace tarvik::articles
