/*
 * Registers the article lookups in two halves that meet only through procedure names: keys
 * describing how a combo shows its rows, and procedures fetching those rows.
 * registerLookupProcedures is the entry point and registers both. The article queries are built
 * with LookupQuery in the same steps: columns and joins, restriction to the client, exclusion of
 * locked rows, further conditions, order by article number, run. Plain code tables need no query
 * of their own and are described as rows of a table. A new combo list usually needs an entry in
 * both halves, spelled alike.
 */
#include "articles/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::articles {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;

namespace {

// Passed as owner with the procedures registered below, whether added singly or as table lookups.
const QString kOwner = QStringLiteral("articles");

// An article list of the articles whose flag `flagColumn` is set (sales, purchase, bill of
// materials), by article number.
void addArticleList(db::ProcedureRegistry& registry, const QString& name, const QString& flagColumn)
{
    // The flag's name is captured by value, because the registry keeps the function and runs it
    // after this helper has returned.
    registry.add(kOwner, name, lookupParams(), [flagColumn](db::Database& db, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.ArtikelbezLang, a.MengeneinheitID"),
            QStringLiteral("Artikelstamm a"));
        // Both restrictions belong in each article list: the first keeps other clients' articles
        // out, the second leaves out locked ones.
        q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
        // A column name cannot be bound as a parameter, so it is joined into the SQL text:
        // "VerkaufJN" becomes "a.VerkaufJN = 1". The callers pass literals, and it must stay that
        // way; typed text does not belong here.
        q.where(QStringLiteral("a.") + flagColumn + QStringLiteral(" = 1"));
        q.orderBy(QStringLiteral("a.ArtikelNr"));
        return q.run(db);
    });
}

} // namespace

// Returns the query before it is run, so a caller can still add conditions. It stands outside the
// unnamed namespace to be callable from other sources; the procedure for stockable articles below
// runs it unchanged.
LookupQuery stockArticles(const db::Params& params)
{
    // The left join keeps articles without a storage row; their batch and place columns are then
    // null. The client is part of the join, because an article number alone could match another
    // client's storage row.
    LookupQuery q(params,
        QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.MengeneinheitID, a.PreiseinheitID, lg.ChargeJN, "
                       "lg.ChargenschluesselID, lg.StandortID, lg.LagerID, lg.LagerbereichID, a.Verfallzeit"),
        QStringLiteral("Artikelstamm a LEFT JOIN ArtikelstammLager lg ON lg.Mandant = a.Mandant AND "
                       "lg.ArtikelNr = a.ArtikelNr"));
    q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
    // Stockable is decided by the flag on the article, not by whether a storage row exists.
    q.where(QStringLiteral("a.LagerJN = 1"));
    q.orderBy(QStringLiteral("a.ArtikelNr"));
    return q;
}

namespace {

// The lookup keys of the articles' procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    // These two filters make a list depend on a customer or supplier combo. The customer's is
    // numeric and the supplier's is text, in step with the Int and QString parameters the
    // procedures declare below.
    const FilterInput customer = withSource(parent("@KundenID", "cmbKunden", 1), Source::ComboValueUnlessEmpty);
    const FilterInput supplier = parent("@LieferantID", "cmbLieferanten", QStringLiteral("1"), QMetaType::QString);
    QList<LookupKey> k;
    // The last two names are result columns and have to occur in the column list of the procedure,
    // here the table lookup registered below.
    k << idText(QStringLiteral("Chargenschluessel"), "zrp_Chargenschluessel", "cmbChargenschluessel", QStringLiteral("Charge"),
        170, "ChargeID", "Charge");
    k << idText(QStringLiteral("Gebinde"), "zrp_Gebinde", "cmbGebinde", QStringLiteral("Gebinde"), 1300, "GebindeID", "Gebinde");
    // Dangerous goods
    k << key(M, QStringLiteral("GGVS"), procs({ "zrp_GGVS" }), "cmbGGVSID",
        { C(id, 200), C(QStringLiteral("UnNr"), 700), C(QStringLiteral("Beschreibung"), 2820),
            C(QStringLiteral("Gefahrgutklasse"), 0), C(QStringLiteral("Verpackungsgruppe"), 0),
            C(QStringLiteral("SondervorschriftID"), 0), C(QStringLiteral("Verpackungsart"), 0) },
        1, 1,
        { P("GGVSID"), P("UnNr"), T("Beschreibung"), T("Gefahrgutklasse"), T("Verpackungsgruppe"), P("SondervorschriftID"),
            T("Verpackungsart") });
    // Article lists
    k << key(M, QStringLiteral("NaturalrabattArtikel"), procs({ "zrp_NaturalrabattArtikel" }), "cmbNaturalarabattArtikel",
        { C(id, 600), C(QStringLiteral("ArtikelbezLang"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezLang") });
    // Both spellings of the procedure are listed, since windows use either. They lead to the same
    // purchase list.
    k << key(M, QStringLiteral("EinkaufsArtikel"), procs({ "zrp_EinkaufsArtikel", "zrp_Einkaufsartikel" }), "cmbEinkaufsartikel",
        { C(id, 0), C(QStringLiteral("ArtikelbezKurz"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") });
    // Headings and result columns are separate lists: the heading Bezeichnung stands over the
    // column ArtikelbezKurz. Renaming a heading leaves the query alone, whereas renaming a result
    // column has to be done in the procedure too.
    k << key(M, QStringLiteral("VerkaufsArtikel"), procs({ "zrp_Verkaufsartikel" }), "cmbVerkaufsArtikel",
        { C(id, 1700), C(QStringLiteral("Bezeichnung"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") });
    // This key and the next share one procedure and differ only in the combo they serve and the
    // number given to storageColumns, so a change to the query reaches both.
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerung"), procs({ "zrp_mod_LG_ArtikelLagerung" }), "cmbLagerArtikelstamm",
        storageColumns(2500, true), 1, 1, storageCells());
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerung1"), procs({ "zrp_mod_LG_ArtikelLagerung" }), "cmbLagerArtikelstamm1",
        storageColumns(1900, true), 1, 1, storageCells());
    // The customer filter at the end supplies @KundenID, which the procedure turns into its
    // condition on the customer's rows.
    k << key(M, QStringLiteral("zrp_mod_VK_KundenArtikel"), procs({ "zrp_mod_VK_KundenArtikel" }), "cmbKundenArtikel",
        { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 1900), C(QStringLiteral("GebindeID"), 0),
            C(QStringLiteral("Standardpreis"), 0), C(QStringLiteral("PreiseinheitID"), 0),
            C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("NaturalArtikelNr"), 50),
            C(QStringLiteral("NaturalrabattJN"), 0), C(QStringLiteral("NaturalArtikelNr"), 0),
            C(QStringLiteral("ZolltarifNr"), 0), C(QStringLiteral("UST"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), P("GebindeID"), N("Standardpreis"), P("PreiseinheitID"), P("MengeneinheitID"),
            F("NaturalrabattJN"), P("NaturalArtikelNr"), T("ZolltarifNr"), Z("ust") },
        { customer });
    // The key has no "zrp_" prefix, although its procedure has one, so neither name can be derived
    // from the other. The supplier filter supplies @LieferantID.
    k << key(M, QStringLiteral("mod_EK_LieferantenArtikel"), procs({ "zrp_mod_EK_LieferantenArtikel" }), "cmbLieferantenArtikel",
        { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 2500), C(QStringLiteral("ArtikelNrLieferant"), 0),
            C(QStringLiteral("Minbestellmenge"), 0), C(QStringLiteral("Maxbestellmenge"), 0), C(QStringLiteral("Preis"), 0),
            C(QStringLiteral("PreiseinheitID"), 50), C(QStringLiteral("MengeneinheitID"), 0),
            C(QStringLiteral("ChargenschluesselID"), 0), C(QStringLiteral("UST"), 0), C(QStringLiteral("Gewicht"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), P("ArtikelNrLieferant"), N("Minbestellmenge"), N("Maxbestellmenge"), N("Preis"),
            P("PreiseinheitID"), P("MengeneinheitID"), P("ChargenschluesselID"), N("ust"), N("Gewicht") },
        { supplier });
    // Eight headings stand against eight result columns in the same order. A column inserted in
    // one list needs its partner at the same position in the other.
    k << key(S, QStringLiteral("cmbArtikelKasse"), procs({ "zrp_mod_VK_ArtikelKasse" }), "cmbArtikelKasse",
        { C(id, 900), C(QStringLiteral("ArtikelbezKurz"), 1900), C(QStringLiteral("VKPreis1"), 0),
            C(QStringLiteral("PreiseinheitID"), 0), C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("UST"), 0),
            C(QStringLiteral("StandortID"), 0), C(QStringLiteral("LagerID"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), N("VKPreis1"), P("PreiseinheitID"), P("MengeneinheitID"), Z("ust"),
            P("StandortID"), P("LagerID") });
    // The key and the combo it serves have different names here, so a search for the control's
    // name alone does not find the key's users.
    k << key(S, QStringLiteral("cmbStuecklistenArtikel"), procs({ "zrp_StuecklistenArtikel" }), "cmbStueckliste",
        { C(QStringLiteral("ArtikelNr"), 1200), C(QStringLiteral("Bezeichnung"), 1500) }, 1, 2,
        { P("ArtikelNr"), T("ArtikelbezKurz") });
    {
        // A fixed source takes the value from the filter itself and not from a control. With true
        // as that value, this combo asks for raw materials only, although the procedure can also
        // return the other articles.
        FilterInput raw = plain("@bolRohstoffJN", "", QMetaType::Bool);
        raw.source = Source::Fixed;
        raw.fallback = true;
        k << key(S, QStringLiteral("cmbRohstoffNr"), procs({ "zrp_Rohstoffe" }), "cmbRohstoffNr",
            { C(QStringLiteral("ArtikelNr"), 1200), C(QStringLiteral("Bezeichnung"), 1500), C(QStringLiteral("ME"), 1) }, 1, 2,
            { P("ArtikelNr"), T("ArtikelbezKurz"), P("MengeneinheitID") }, { raw });
    }
    // Several headings differ from their columns: DauerStart shows DauerVorbereitung, DauerEnde
    // shows DauerNachEnde, Kosten shows ZusatzKosten and AP shows AnzahlPersonen. The procedure
    // also returns KostenstelleID, which is not among the cells.
    k << key(S, QStringLiteral("cmbArbeitsplan"), procs({ "zrp_Arbeitsplaene" }), "cmbArbeitsplan",
        { C(id, 200), C(QStringLiteral("Bezeichnung"), 1200), C(QStringLiteral("DauerStart"), 300),
            C(QStringLiteral("DauerEnde"), 300), C(QStringLiteral("DauerGesamt"), 300), C(QStringLiteral("Kosten"), 300),
            C(QStringLiteral("AP"), 200) },
        1, 2,
        { P("ArbeitsplanID"), T("Arbeitsplan"), N("DauerVorbereitung"), N("DauerNachEnde"), N("DauerGesamt"), N("ZusatzKosten"),
            N("AnzahlPersonen") });
    services::lookup::registerKeys(registry, k);
}

} // namespace

// Fills the registry given by the caller and keeps nothing itself.
void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    // The keys go in before the procedures they name exist in the registry, so the link between
    // them is the name alone.
    registerLookupKeys(registry);
    // Each row gives name, columns, table and order. Sorting by the lowered text puts "box" and
    // "Box" together, and the id after it gives equal names a fixed order.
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
    // The same flag as the free-goods list above, so both return the same articles. The difference
    // lies in their keys: this one shows the short name, the other the long one.
    addArticleList(registry, QStringLiteral("zrp_Verkaufsartikel"), QStringLiteral("VerkaufJN"));
    addArticleList(registry, QStringLiteral("zrp_EinkaufsArtikel"), QStringLiteral("EinkaufJN"));
    addArticleList(registry, QStringLiteral("zrp_StuecklistenArtikel"), QStringLiteral("StuecklisteJN"));

    // Raw materials of a bill of materials (@bolRohstoffJN true) or the other articles (false).
    registry.add(kOwner, QStringLiteral("zrp_Rohstoffe"),
        lookupParams({ { QStringLiteral("@bolRohstoffJN"), QMetaType::Bool, {} } }), [](db::Database& db, const db::Params& p) {
            // Written out instead of using addArticleList, because the condition depends on a
            // parameter at run time.
            LookupQuery q(
                p, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, a.MengeneinheitID"), QStringLiteral("Artikelstamm a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            // Without a value the condition is dropped and both kinds are returned. Otherwise true
            // compares with 1 and false with 0; an article whose flag is NULL matches neither and
            // appears only in the unfiltered list. The parameter is declared with "@" but read
            // without it.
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
            // The inner join starts from the customer's rows, so an article without such a row
            // does not appear. Sales data and VAT are left joins: an article lacking them stays in
            // the list with null values.
            LookupQuery q(p,
                QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, v.GebindeID, a.Standardpreis, a.PreiseinheitID, "
                               "a.MengeneinheitID, v.NaturalrabattJN, v.NaturalArtikelNr, a.ZolltarifNr, u.ust, "
                               "k.ArtikelNrKunde, k.ArtikelBezKurzKunde, k.KundenID"),
                QStringLiteral("ArtikelstammKunde k JOIN Artikelstamm a ON a.Mandant = k.Mandant AND a.ArtikelNr = "
                               "k.ArtikelNr LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = a.Mandant AND "
                               "v.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON u.Mandant = a.Mandant AND u.USTID = "
                               "a.USTID"));
            // A lock on the customer's row hides the article for that customer, a lock on the
            // article hides it for all. Both are tested, because either can be set alone.
            q.client(QStringLiteral("k.Mandant")).unlocked(QStringLiteral("k.SperreJN")).unlocked(QStringLiteral("a.SperreJN"));
            // An article can be assigned to several customers, so without this condition it could
            // come back once per customer.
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
        // Three left joins let a sales article appear even without a price, storage or VAT row.
        // The price is then null, not zero, and code taking it over has to tell the two apart.
        LookupQuery q(p,
            QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, v.VKPreis1, a.PreiseinheitID, "
                           "a.MengeneinheitID, u.ust, lg.StandortID, lg.LagerID"),
            QStringLiteral("Artikelstamm a LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = a.Mandant "
                           "AND v.ArtikelNr = a.ArtikelNr LEFT JOIN ArtikelstammLager lg ON "
                           "lg.Mandant = a.Mandant AND lg.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON "
                           "u.Mandant = a.Mandant AND u.USTID = a.USTID"));
        q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
        // Being sold is decided by the article's own flag; a row in ArtikelstammVerkauf is neither
        // needed nor enough.
        q.where(QStringLiteral("a.VerkaufJN = 1"));
        q.orderBy(QStringLiteral("a.ArtikelNr"));
        return q.run(db);
    });

    // The articles a supplier delivers, with its order limits and price.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_LieferantenArtikel"),
        lookupParams({ { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") } }),
        [](db::Database& db, const db::Params& p) {
            // Price and price unit come from the supplier's row, the unit of measure from the
            // article. The price is the basic one kept in ArtikelstammLieferant; ranges of the
            // quantity price scale are not read here.
            LookupQuery q(p,
                QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, s.ArtikelNrLieferant, s.Minbestellmenge, "
                               "s.Maxbestellmenge, s.Preis, s.PreiseinheitID, a.MengeneinheitID, "
                               "lg.ChargenschluesselID, u.ust, a.Gewicht, s.LieferantID"),
                QStringLiteral("ArtikelstammLieferant s JOIN Artikelstamm a ON a.Mandant = s.Mandant AND "
                               "a.ArtikelNr = s.ArtikelNr LEFT JOIN ArtikelstammLager lg ON lg.Mandant = "
                               "a.Mandant AND lg.ArtikelNr = a.ArtikelNr LEFT JOIN UST u ON u.Mandant = a.Mandant "
                               "AND u.USTID = a.USTID"));
            // As with customers, the supplier's row and the article can be locked independently,
            // and either lock removes the article from this list.
            q.client(QStringLiteral("s.Mandant")).unlocked(QStringLiteral("s.SperreJN")).unlocked(QStringLiteral("a.SperreJN"));
            // Compared as text, unlike the customer number: "070" and "70" stay two different
            // suppliers, and a number with letters works as well.
            q.filterText(QStringLiteral("LieferantID"), QStringLiteral("s.LieferantID = ?"));
            q.orderBy(QStringLiteral("a.ArtikelNr"));
            return q.run(db);
        });
}

} // namespace tarvik::articles
