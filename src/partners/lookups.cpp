/*
 * Registers the partners' lookup lists in two halves. A lookup key says which combo a procedure
 * fills and how its rows are shown; a query says which SQL the procedure name stands for. The
 * halves are tied only by strings: the procedure names in a key must match a registered query, and
 * the columns a key shows must be among those the query selects. registerLookupProcedures() is the
 * entry point and registers the keys first, then the queries, which build their SQL from the
 * parameters of the call.
 */
#include "partners/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::partners {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;
using services::lookup::townColumn;

namespace {

const QString kOwner = QStringLiteral("partners");

// Builds the sort order shared by the partner lists: name, then name addition, both regardless of
// case, then the key. For "k" and "KundenID" it gives lower(k.Name1),
// lower(COALESCE(k.Namenszusatz, '')), k.KundenID. COALESCE makes a null addition sort like an
// empty one, and the key gives rows of the same name a fixed order. The table behind the alias
// must have both name columns.
QString partnerOrder(const QString& alias, const QString& idColumn)
{
    return QStringLiteral("lower(") + alias + QStringLiteral(".Name1), lower(COALESCE(") + alias
        + QStringLiteral(".Namenszusatz, '')), ") + alias + QLatin1Char('.') + idColumn;
}

// The lookup keys of the partners' procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    // Both filters take their value from another combo, so a contact list depends on the partner
    // chosen there. The supplier's is typed as text, default included, to match the QString
    // parameter that its contact query declares.
    const FilterInput customer = withSource(parent("@KundenID", "cmbKunden", 1), Source::ComboValueUnlessEmpty);
    const FilterInput supplier = parent("@LieferantID", "cmbLieferanten", QStringLiteral("1"), QMetaType::QString);
    QList<LookupKey> k;
    // Organisation, log-in and people
    k << key(M, QStringLiteral("Mandanten"), procs({ "zrp_Mandanten" }), "cmbMandanten",
        { C(id, 0), C(QStringLiteral("Name1"), 1500), C(QStringLiteral("Waehrung"), 0) }, 1, 2,
        { P("Mandant"), T("Name1"), T("Waehrung") });
    // The column is headed "Standort", but the value under it is the query's Name1; only the
    // latter has to match the SQL.
    k << key(M, QStringLiteral("Standorte"), procs({ "zrp_Standorte" }), "cmbStandorte",
        { C(id, 0), C(QStringLiteral("Standort"), 1500) }, 1, 2, { P("StandortID"), T("Name1") });
    // Depends on cmbStandorte: the site chosen there is passed as @StandortID, the parameter the
    // query of the same name filters by.
    k << key(M, QStringLiteral("zrp_PersonalstammAnzeigen"), procs({ "zrp_PersonalstammAnzeigen" }), "cmbSachbearbeiter",
        { C(id, 0), C(QStringLiteral("Name1"), 150) }, 1, 2, { P("PersonalID"), NameCell("Vorname") },
        { parent("@StandortID", "cmbStandorte", 1) });
    // Customers and sales
    k << key(M, QStringLiteral("Kunden"), procs({ "zrp_Kunden" }), "cmbKunden", { C(id, 0), C(QStringLiteral("Name1"), 3000) }, 1,
        2, { P("KundenID"), NameCell("Namenszusatz") });
    // The order type is named twice, once for the column and once for the cell, and the query has
    // to select it as AuftragsartID.
    k << key(M, QStringLiteral("zrp_mod_VK_AuftragKunden"), procs({ "zrp_mod_VK_AuftragKunden" }), "cmbKunden",
        partnerColumns(1500, 1900, 0, 1500, "AuftragsartID"), 1, 2, partnerCells("KundenID", "AuftragsartID"));
    // Uses the customer filter defined above, with its ComboValueUnlessEmpty source; the delivery
    // addresses below take the plain parent filter on the same combo.
    k << key(M, QStringLiteral("zrp_mod_VK_AuftragKundenAnsprechpartner"), procs({ "zrp_mod_VK_AuftragKundenAnsprechpartner" }),
        "cmbSachbearbeiterKunde", { C(id, 1500), C(QStringLiteral("Name1"), 2000) }, 1, 2,
        { P("AnsprechpartnerID"), NameCell("Namenszusatz") }, { customer });
    k << key(M, QStringLiteral("zrp_KundenLieferadressenAnzeigen"), procs({ "zrp_KundenLieferadressenAnzeigen" }),
        "cmbKundeLieferadressen",
        { C(id, 0), C(QStringLiteral("Name1"), 1000), C(QStringLiteral("Strasse"), 800), C(QStringLiteral("PLZOrt"), 500) }, 1, 2,
        { P("LieferadressID"), T("Name1"), T("Strasse"), TownCell() }, { parent("@KundenID", "cmbKunden", 1) });
    // Suppliers and purchasing. Supplier keys are typed texts.
    k << key(M, QStringLiteral("Lieferanten"), procs({ "zrp_Lieferanten", "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("LieferantID"), NameCell("Namenszusatz") });
    // zrp_mod_EK_BestellungLieferanten serves three keys: "Lieferanten" above, this one and
    // "Lieferanten1" below. A column removed from its query can therefore break lists in different
    // combos.
    k << key(M, QStringLiteral("mod_EK_BestellungLieferanten"), procs({ "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten",
        partnerColumns(0, 1900, 2000, 1000, "BestellartID"), 1, 2, partnerCells("LieferantID", "BestellartID"));
    k << key(M, QStringLiteral("mod_EK_BestellungLieferantenAnsprechpartner"),
        procs({ "zrp_mod_EK_BestellungLieferantenAnsprechpartner" }), "cmbSachbearbeiterLieferant",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("AnsprechpartnerID"), NameCell("Namenszusatz") }, { supplier });
    // Follows the site, not a partner: these are the client company's own addresses, filtered by
    // the value of cmbStandorte.
    k << key(M, QStringLiteral("MandantStandortLieferadressen"), procs({ "zrp_MandantStandortLieferadressen" }),
        "cmbLieferadressen",
        { C(id, 0), C(QStringLiteral("Name1"), 1000), C(QStringLiteral("Strasse"), 1000), C(QStringLiteral("PLZOrt"), 1000) }, 1,
        2, { P("LieferadressID"), T("Name1"), T("Strasse"), TownCell() }, { parent("@StandortID", "cmbStandorte", 1) });
    // Needs no parent filter, and its query has no client condition, so the same tours are offered
    // whichever client company is active.
    k << key(M, QStringLiteral("TourSpeditionen"), procs({ "zrp_TourSpeditionen" }), "cmbTourSpeditionen",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("TourSpeditionID"), NameCell("Namenszusatz") });
    // A second presentation of the order customers for cmbKunden1: it reads the same procedure as
    // the key for cmbKunden but has its own name and column widths.
    k << key(S, QStringLiteral("zrp_mod_VK_AuftragKunden1"), procs({ "zrp_mod_VK_AuftragKunden" }), "cmbKunden1",
        partnerColumns(0, 1500, 1000, 800, "AuftragsartID"), 1, 2, partnerCells("KundenID", "AuftragsartID"));
    k << key(S, QStringLiteral("Lieferanten1"), procs({ "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten1",
        partnerColumns(0, 1900, 1500, 800, "BestellartID"), 1, 2, partnerCells("LieferantID", "BestellartID"));
    // AnwenderID is no table column but the alias that zrp_Anwender gives to LoginName, so the
    // value behind a row is a log-in name, not a number.
    k << key(S, QStringLiteral("zrpAnwender"), procs({ "zrp_Anwender" }), "cmbAnwender",
        { C(id, 0), C(QStringLiteral("AnwenderName"), 2000) }, 1, 2, { P("AnwenderID"), T("AnwenderName") });
    // Cell 4 held the person's password. Passwords are stored as hashes and never travel into a
    // combo: the log-in checks them by its own call, so the cell stays empty and the cells after
    // it keep their numbers.
    k << key(S, QStringLiteral("cmbPersonalMenue"), procs({ "zrp_PersonalstammMenue" }), "cmbPersonalMenue",
        { C(id, 0), C(QStringLiteral("Name1"), 3000), C(QStringLiteral("LoginName"), 0), C(QStringLiteral("LoginKennwort"), 0),
            C(QStringLiteral("VerfolgungJN"), 0), C(QStringLiteral("SprachKuerzel"), 0) },
        1, 2, { P("PersonalID"), FirstNameCell(), T("LoginName"), Blank(), F("VerfolgungJN"), T("SprachKuerzel") });
    k << key(S, QStringLiteral("cmbAussendienst"), procs({ "zrp_AussendienstAnzeigen" }), "cmbAussendienst",
        { C(id, 0), C(QStringLiteral("Name1"), 2000) }, 1, 2, { P("AussendienstID"), T("Name1") });
    {
        // Starts from the usual partner cells and replaces the last one, so that it carries the
        // payment terms together with the prospect's info text. This relies on partnerCells()
        // returning a list whose last cell is the one to give up; a cell appended there would be
        // overwritten here instead.
        QList<Cell> cellList = partnerCells("InteressentenID", "AussendienstID");
        cellList.last() = { CellKind::IdWithInfo, QStringLiteral("ZahlungsbedingungID"), QStringLiteral("Interessenteninfo") };
        k << key(S, QStringLiteral("cmbInteressenten"), procs({ "zrp_mod_VK_AngebotInteressenten" }), "cmbInteressenten",
            partnerColumns(0, 2500, 1500, 900, "AussendienstID"), 1, 2, cellList);
    }
    // Hands over the complete list at once, so a key appended to k after this call would not be
    // registered.
    services::lookup::registerKeys(registry, k);
}

} // namespace

// Registers the keys and then one query per procedure name. The lambdas capture nothing and leave
// the database argument unused: each builds its SQL text from the passed parameters alone when it
// is called, not at registration. To add a list, its key and its query must be given the same
// procedure name.
void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // Client companies with their currency. The log-in, where nobody is logged in yet, passes
    // client 0 and gets every client company; every other window gets its own client only.
    registry.addQuery(kOwner, QStringLiteral("zrp_Mandanten"), lookupParams(), [](db::Database&, const db::Params& p) {
        // Currencies are kept per client, so the join needs both the client and the currency id.
        // As a LEFT JOIN it keeps a client company without a matching currency in the list, with
        // Waehrung null.
        LookupQuery q(p, QStringLiteral("m.Mandant, m.Name1, m.Namenszusatz, w.Waehrung, m.WaehrungsID"),
            QStringLiteral("Mandantenstamm m LEFT JOIN Waehrungen w ON w.Mandant = m.Mandant AND "
                           "w.WaehrungsID = m.WaehrungsID"));
        // With Mandant 0 the client condition is left out and the list spans all companies; with
        // Mandant 3 it is set on m.Mandant. The lock condition below applies in both cases.
        if (p.integer(QStringLiteral("Mandant")) != 0)
            q.client(QStringLiteral("m.Mandant"));
        q.unlocked(QStringLiteral("m.SperreJN"));
        q.orderBy(QStringLiteral("m.Mandant"));
        return q.text();
    });

    registry.addQuery(kOwner, QStringLiteral("zrp_Standorte"), lookupParams(), [](db::Database&, const db::Params& p) {
        // Selects the address as well, though the "Standorte" key shows only the id and Name1.
        LookupQuery q(p, QStringLiteral("StandortID, Name1, Namenszusatz, Strasse, PLZ, ORT"), QStringLiteral("Standorte"));
        q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
        q.orderBy(QStringLiteral("lower(Name1), StandortID"));
        return q.text();
    });

    // Staff of a site: the clerk lookup of offers, orders and purchase orders, and the staff list
    // of the client window (which reads the address columns).
    registry.addQuery(kOwner, QStringLiteral("zrp_PersonalstammAnzeigen"),
        lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} } }), [](db::Database&, const db::Params& p) {
            LookupQuery q(
                p, QStringLiteral("PersonalID, Name1, Vorname, Strasse, PLZ, ORT, StandortID"), QStringLiteral("Personalstamm"));
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            // The parameter is declared as "@StandortID" but read here without the "@"; the second
            // argument is the condition, whose ? stands for the value.
            q.filterInt(QStringLiteral("StandortID"), QStringLiteral("StandortID = ?"));
            q.orderBy(QStringLiteral("lower(Name1), lower(COALESCE(Vorname, '')), PersonalID"));
            return q.text();
        });

    // The persons of the log-in and the menu-rights window with their language code. The
    // password stays in the table: the log-in checks the hash by its own call.
    registry.addQuery(kOwner, QStringLiteral("zrp_PersonalstammMenue"), lookupParams(), [](db::Database&, const db::Params& p) {
        // The LEFT JOIN keeps persons whose language has no matching row; their SprachKuerzel is
        // null. Mandant and SpracheID occur in both tables, so the columns need the ps. or s.
        // prefix.
        LookupQuery q(p,
            QStringLiteral("ps.PersonalID, ps.Vorname, ps.Name1, ps.LoginName, ps.VerfolgungJN, "
                           "s.SprachKuerzel, ps.StandortID"),
            QStringLiteral("Personalstamm ps LEFT JOIN Sprachen s ON s.Mandant = ps.Mandant AND "
                           "s.SpracheID = ps.SpracheID"));
        q.client(QStringLiteral("ps.Mandant")).unlocked(QStringLiteral("ps.SperreJN"));
        q.orderBy(QStringLiteral("lower(ps.Name1), lower(COALESCE(ps.Vorname, '')), ps.PersonalID"));
        return q.text();
    });

    // The users of the stock-movement journal: the journal keeps the log-in name of whoever
    // posted, so the id is the log-in name and the list shows the person's name beside it.
    registry.addQuery(kOwner, QStringLiteral("zrp_Anwender"), lookupParams(), [](db::Database&, const db::Params& p) {
        // For first name Eva, surname Muster and log-in muster the text is "Eva Muster (muster)".
        // With a null first name COALESCE gives '' and TRIM removes the leading blank, leaving
        // "Muster (muster)"; without COALESCE the null would make the whole text null.
        LookupQuery q(p,
            QStringLiteral("LoginName AS AnwenderID, TRIM(COALESCE(Vorname, '') || ' ' || Name1) || ' (' || "
                           "LoginName || ')' AS AnwenderName, PersonalID"),
            QStringLiteral("Personalstamm"));
        q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
        // The log-in name is the id here, so a person without one would give a row with no usable
        // key.
        q.where(QStringLiteral("LoginName IS NOT NULL AND LoginName <> ''"));
        q.orderBy(QStringLiteral("lower(Name1), lower(COALESCE(Vorname, '')), PersonalID"));
        return q.text();
    });

    // Customers: the plain list and the order list with the customer's default terms.
    registry.addQuery(kOwner, QStringLiteral("zrp_Kunden"), lookupParams(), [](db::Database&, const db::Params& p) {
        // Only what the "Kunden" key shows is selected; the default terms come with the order list
        // below.
        LookupQuery q(p, QStringLiteral("k.KundenID, k.Name1, k.Namenszusatz"), QStringLiteral("Kunden k"));
        q.client(QStringLiteral("k.Mandant")).unlocked(QStringLiteral("k.SperreJN"));
        q.orderBy(partnerOrder(QStringLiteral("k"), QStringLiteral("KundenID")));
        return q.text();
    });
    registry.addQuery(kOwner, QStringLiteral("zrp_mod_VK_AuftragKunden"), lookupParams(), [](db::Database&, const db::Params& p) {
        // Feeds both cmbKunden and cmbKunden1. The terms after the town column are the customer's
        // defaults; AuftragsartID must stay among them because both keys name it.
        LookupQuery q(p,
            QStringLiteral("k.KundenID, k.Name1, k.Namenszusatz, k.Strasse, k.PLZ, k.ORT, ") + townColumn(QStringLiteral("k"))
                + QStringLiteral(", k.VersandartID, k.TourSpeditionID, k.AuftragsartID, "
                                 "k.LieferbedingungID, k.ZahlungsartID, k.ZahlungsbedingungID, "
                                 "k.AussendienstID"),
            QStringLiteral("Kunden k"));
        q.client(QStringLiteral("k.Mandant")).unlocked(QStringLiteral("k.SperreJN"));
        q.orderBy(partnerOrder(QStringLiteral("k"), QStringLiteral("KundenID")));
        return q.text();
    });
    registry.addQuery(kOwner, QStringLiteral("zrp_mod_VK_AuftragKundenAnsprechpartner"),
        lookupParams({ { QStringLiteral("@KundenID"), QMetaType::Int, {} } }), [](db::Database&, const db::Params& p) {
            // Contacts have their own number, and KundenID only says whose they are. The client
            // condition stands beside the customer filter, so a customer number alone does not
            // decide which rows match.
            LookupQuery q(p, QStringLiteral("a.AnsprechpartnerID, a.Name1, a.Namenszusatz, a.KundenID"),
                QStringLiteral("AnsprechpartnerKunde a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            q.filterInt(QStringLiteral("KundenID"), QStringLiteral("a.KundenID = ?"));
            q.orderBy(partnerOrder(QStringLiteral("a"), QStringLiteral("AnsprechpartnerID")));
            return q.text();
        });
    registry.addQuery(kOwner, QStringLiteral("zrp_KundenLieferadressenAnzeigen"),
        lookupParams({ { QStringLiteral("@KundenID"), QMetaType::Int, {} } }), [](db::Database&, const db::Params& p) {
            // townColumn() adds the town column for the given alias, and TownCell() in the key
            // needs it. The separate PLZ and ORT remain available beside it.
            LookupQuery q(p,
                QStringLiteral("l.LieferadressID, l.Name1, l.Namenszusatz, l.Strasse, l.PLZ, l.ORT, ")
                    + townColumn(QStringLiteral("l")) + QStringLiteral(", l.KundenID"),
                QStringLiteral("KundenLieferadressen l"));
            q.client(QStringLiteral("l.Mandant")).unlocked(QStringLiteral("l.SperreJN"));
            q.filterInt(QStringLiteral("KundenID"), QStringLiteral("l.KundenID = ?"));
            q.orderBy(partnerOrder(QStringLiteral("l"), QStringLiteral("LieferadressID")));
            return q.text();
        });

    // Suppliers (their keys are typed texts).
    registry.addQuery(kOwner, QStringLiteral("zrp_Lieferanten"), lookupParams(), [](db::Database&, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("l.LieferantID, l.Name1, l.Namenszusatz"), QStringLiteral("Lieferanten l"));
        q.client(QStringLiteral("l.Mandant")).unlocked(QStringLiteral("l.SperreJN"));
        // Supplier keys are texts, so the last sort step compares them as texts: among suppliers
        // of the same name, "10" comes before "9".
        q.orderBy(partnerOrder(QStringLiteral("l"), QStringLiteral("LieferantID")));
        return q.text();
    });
    registry.addQuery(
        kOwner, QStringLiteral("zrp_mod_EK_BestellungLieferanten"), lookupParams(), [](db::Database&, const db::Params& p) {
            // The purchasing counterpart of the order customers: BestellartID takes the place of
            // AuftragsartID, and there is no AussendienstID. The "Lieferanten" key reads this
            // query too, so LieferantID, Name1 and Namenszusatz have to stay.
            LookupQuery q(p,
                QStringLiteral("l.LieferantID, l.Name1, l.Namenszusatz, l.Strasse, l.PLZ, l.ORT, ")
                    + townColumn(QStringLiteral("l"))
                    + QStringLiteral(", l.VersandartID, l.TourSpeditionID, l.BestellartID, "
                                     "l.LieferbedingungID, l.ZahlungsartID, l.ZahlungsbedingungID"),
                QStringLiteral("Lieferanten l"));
            q.client(QStringLiteral("l.Mandant")).unlocked(QStringLiteral("l.SperreJN"));
            q.orderBy(partnerOrder(QStringLiteral("l"), QStringLiteral("LieferantID")));
            return q.text();
        });
    registry.addQuery(kOwner, QStringLiteral("zrp_mod_EK_BestellungLieferantenAnsprechpartner"),
        lookupParams({ { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") } }),
        [](db::Database&, const db::Params& p) {
            LookupQuery q(p, QStringLiteral("a.AnsprechpartnerID, a.Name1, a.Namenszusatz, a.LieferantID"),
                QStringLiteral("AnsprechpartnerLieferant a"));
            q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
            // Filters as text because @LieferantID is declared as QString; the customer contacts
            // use Int and filterInt(). Declaration, filter call and the key's parent filter have
            // to agree on the type.
            q.filterText(QStringLiteral("LieferantID"), QStringLiteral("a.LieferantID = ?"));
            q.orderBy(partnerOrder(QStringLiteral("a"), QStringLiteral("AnsprechpartnerID")));
            return q.text();
        });

    // The client company's own delivery addresses of a site.
    registry.addQuery(kOwner, QStringLiteral("zrp_MandantStandortLieferadressen"),
        lookupParams({ { QStringLiteral("@StandortID"), QMetaType::Int, {} } }), [](db::Database&, const db::Params& p) {
            // Reads Lieferadressen, not KundenLieferadressen, but selects the same address
            // columns, so its key can be built from the same kinds of cells.
            LookupQuery q(p,
                QStringLiteral("l.LieferadressID, l.Name1, l.Namenszusatz, l.Strasse, l.PLZ, l.ORT, ")
                    + townColumn(QStringLiteral("l")) + QStringLiteral(", l.StandortID"),
                QStringLiteral("Lieferadressen l"));
            q.client(QStringLiteral("l.Mandant")).unlocked(QStringLiteral("l.SperreJN"));
            q.filterInt(QStringLiteral("StandortID"), QStringLiteral("l.StandortID = ?"));
            q.orderBy(partnerOrder(QStringLiteral("l"), QStringLiteral("LieferadressID")));
            return q.text();
        });

    // Tours and carriers are shared by all client companies.
    registry.addQuery(kOwner, QStringLiteral("zrp_TourSpeditionen"), lookupParams(), [](db::Database&, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("t.TourSpeditionID, t.Name1, t.Namenszusatz"), QStringLiteral("TourSpeditionen t"));
        // The lock is the only condition. This agrees with frmTourSpeditionen, whose settings
        // switch perClient off; a client condition here would contradict the way the rows are
        // saved.
        q.unlocked(QStringLiteral("t.SperreJN"));
        q.orderBy(partnerOrder(QStringLiteral("t"), QStringLiteral("TourSpeditionID")));
        return q.text();
    });

    registry.addQuery(kOwner, QStringLiteral("zrp_AussendienstAnzeigen"), lookupParams(), [](db::Database&, const db::Params& p) {
        LookupQuery q(p, QStringLiteral("AussendienstID, Name1, Vorname"), QStringLiteral("Aussendienst"));
        q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
        // partnerOrder() does not fit here because it sorts by Namenszusatz; this list sorts by
        // first name after the surname, with null treated as empty.
        q.orderBy(QStringLiteral("lower(Name1), lower(COALESCE(Vorname, '')), AussendienstID"));
        return q.text();
    });

    // Prospects of the offer with their default terms and info text.
    registry.addQuery(
        kOwner, QStringLiteral("zrp_mod_VK_AngebotInteressenten"), lookupParams(), [](db::Database&, const db::Params& p) {
            // ZahlungsbedingungID and Interessenteninfo must both be selected, since the replaced
            // last cell of the "cmbInteressenten" key combines them. AussendienstID is needed as
            // well, because the key passes it to partnerCells() and partnerColumns().
            LookupQuery q(p,
                QStringLiteral("i.InteressentenID, i.Name1, i.Namenszusatz, i.Strasse, i.PLZ, i.ORT, ")
                    + townColumn(QStringLiteral("i"))
                    + QStringLiteral(", i.VersandartID, i.TourSpeditionID, i.AussendienstID, "
                                     "i.LieferbedingungID, i.ZahlungsartID, i.ZahlungsbedingungID, "
                                     "i.Interessenteninfo"),
                QStringLiteral("Interessenten i"));
            q.client(QStringLiteral("i.Mandant")).unlocked(QStringLiteral("i.SperreJN"));
            q.orderBy(partnerOrder(QStringLiteral("i"), QStringLiteral("InteressentenID")));
            return q.text();
        });
}

} // namespace tarvik::partners
