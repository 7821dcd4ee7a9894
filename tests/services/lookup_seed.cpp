/*
 * Fills a test database with a small, closely linked set of rows for the lookup procedures, and
 * registers those procedures. Two helpers turn column and value pairs into parameterised INSERTs,
 * and one function writes the data through a single unit of work that is committed at the very
 * end. Where a table has a lock flag and numbers from 9011 up, 9011 is the active row of client 1,
 * 9012 its locked counterpart and 9021 the row of client 2. Numbers 9013 and 9014 add rows that a
 * filter has to tell apart from 9011. Later rows refer to earlier ones by these fixed numbers, so
 * a changed number must be followed through all the tables.
 */
#include "lookup_seed.h"

#include "articles/lookups.h"
#include "codetables/lookups.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "partners/lookups.h"
#include "purchasing/lookups.h"
#include "sales/lookups.h"
#include "services/lookup/lookups.h"
#include "shell/lookups.h"
#include "warehouse/lookups.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace tarvik::test {

// Passes the one registry on to each module in turn, so a test that uses it can call lookups of
// any of these modules. A module missing from this list leaves its procedures out of the registry.
void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    // The namespace in front of each call is needed: without it the name would find this function
    // itself, and the call would recurse without end.
    services::registerLookupProcedures(registry);
    codetables::registerLookupProcedures(registry);
    partners::registerLookupProcedures(registry);
    articles::registerLookupProcedures(registry);
    warehouse::registerLookupProcedures(registry);
    purchasing::registerLookupProcedures(registry);
    sales::registerLookupProcedures(registry);
    shell::registerLookupProcedures(registry);
}

namespace {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// Builds one INSERT from the pairs and runs it in the caller's unit of work, so nothing is final
// until the caller commits. Columns that are not listed stay out of the statement and get the
// table's default. Table and column names go into the SQL text as they are, so they must be fixed
// literals; only the values are bound.
void put(db::UnitOfWork& unit, const char* table, Values values)
{
    // The three lists grow in step, because values are bound by position: the nth column, the nth
    // mark and the nth value belong together. The pairs LandID 9011 and Land AA give "(LandID,
    // Land) VALUES (?, ?)" with 9011 and AA bound in that order.
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns.append(QString::fromLatin1(column));
        marks.append(QStringLiteral("?"));
        bound.append(value);
    }
    // A single arg call with three strings fills the three places in one pass. With chained calls,
    // a percent sign and digit in an inserted name would be taken for a place to fill.
    unit.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QString::fromLatin1(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        bound);
}

// The three rows of a code table: active and locked of client 1, one of client 2. `extra` gives
// further columns the table requires (the same for all three rows).
void codeRows(db::UnitOfWork& unit, const char* table, const char* idColumn, const char* textColumn,
    std::initializer_list<std::pair<const char*, QVariant>> extra = {})
{
    // The ids are the same in every code table, so other rows can refer to 9011 or 9021 without
    // looking anything up. The prefix shows in the text which row came back: for Anreden the texts
    // are "A Anreden", "L Anreden" and "B Anreden".
    const struct {
        int mandant;
        int id;
        int locked;
        const char* prefix;
    } rows[] = { { 1, 9011, 0, "A " }, { 1, 9012, 1, "L " }, { 2, 9021, 0, "B " } };
    for (const auto& r : rows) {
        QStringList columns = { QStringLiteral("Mandant"), QString::fromLatin1(idColumn), QString::fromLatin1(textColumn),
            QStringLiteral("SperreJN") };
        // The order must match the column list above: client, id, text, lock. The outer QString
        // turns the sum into a real string even where Qt's string builder is switched on, whose
        // result type does not convert to QVariant by itself.
        QVariantList bound = { r.mandant, r.id, QString(QString::fromLatin1(r.prefix) + QString::fromLatin1(table)), r.locked };
        // Extra columns go to the end of both lists, which keeps names and values aligned. The
        // values do not vary by row, so the language of client 2 gets the short code DE as well.
        for (const auto& [column, value] : extra) {
            columns.append(QString::fromLatin1(column));
            bound.append(value);
        }
        QStringList marks;
        // The marks are counted only after the extra columns are in: four for a plain code table,
        // five for Sprachen and Mengeneinheiten, which pass one extra column each.
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        unit.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QString::fromLatin1(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            bound);
    }
}

// Midnight at the start of the given day, in local time. A contract below that ends on day(2024,
// 12, 31) therefore carries 00:00 of that day, and any later time on 31 December 2024 already lies
// after the stored value. Keep this in mind when a test compares with a time of day.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A QVariant without a value, for columns that are to stay empty in some rows of a list while
// other rows fill them.
const QVariant null = QVariant();

} // namespace

// Uses plain INSERTs that do not look for existing rows, so it expects a database without these
// keys, and a second run would insert the same keys again. Client company 1 is among them:
// mandantAnlegen of the test class adds nothing when it runs after this function, but a row it
// made earlier would meet the insert here.
void seedLookupData(db::Database& db)
{
    db::UnitOfWork unit(db);

    // Code tables
    codeRows(unit, "Sprachen", "SpracheID", "Sprache", { { "SprachKuerzel", QStringLiteral("DE") } });
    // Tables for which client, id, text and lock are enough; each entry yields three rows. The
    // third name is the column that receives the text, which does not always follow the table's
    // name: UST takes it in Beschreibung, GGVS in UnNr. The stock and goods classes created here
    // are the parents of the groups further down.
    for (const auto& [table, id, text] : std::initializer_list<std::tuple<const char*, const char*, const char*>> {
             { "Personalgruppen", "PersonalgruppeID", "Personalgruppe" },
             { "Abteilungen", "AbteilungID", "Abteilung" },
             { "Aenderungsgruende", "AenderungsgrundID", "Aenderungsgrund" },
             { "Anreden", "AnredeID", "Anrede" },
             { "Gebiete", "GebietID", "Gebiet" },
             { "Branchen", "BrancheID", "Branche" },
             { "Verbaende", "VerbandID", "Verband" },
             { "Kundenarten", "KundenartID", "Kundenart" },
             { "Kundengruppen", "KundengruppeID", "Kundengruppe" },
             { "Lieferantenarten", "LieferantartID", "Lieferantart" },
             { "Lieferantengruppen", "LieferantengruppeID", "Lieferantengruppe" },
             { "Preiseinheiten", "PreiseinheitID", "Preiseinheit" },
             { "Nenneinheiten", "NenneinheitID", "Nenneinheit" },
             { "Waehrungen", "WaehrungsID", "Waehrung" },
             { "UST", "USTID", "Beschreibung" },
             { "Artikelgruppen", "ArtikelgruppeID", "Artikelgruppe" },
             { "Verkaufsgruppen", "VerkaufsgruppeID", "Verkaufsgruppe" },
             { "Lagerklassen", "LagerklasseID", "Lagerklasse" },
             { "Warenklassen", "WarenklasseID", "Warenklasse" },
             { "Kostenarten", "KostenartID", "Kostenart" },
             { "Kostenstellen", "KostenstelleID", "Kostenstelle" },
             { "Einkaufskonto", "EinkaufskontoID", "Einkaufskonto" },
             { "Erloeskonten", "ErloeskontoID", "Erloeskonto" },
             { "Dispositionsschluessel", "DispositionsschluesselID", "Dispositionsschluessel" },
             { "Stuecklistenarten", "StuecklistenArtID", "StuecklistenArt" },
             { "Packmittel", "PackmittelID", "Packmittel" },
             { "Verpackungsarten", "VerpackungsartID", "Verpackungsart" },
             { "Sondervorschriften", "SondervorschriftID", "Beschreibung" },
             { "GGVSVerpackungen", "GGVSVerpackungID", "GGVSVerpackung" },
             { "Gefahrstoffkennzeichen", "GefahrstoffID", "Gefahrstoff" },
             { "Gefahrgutkennzeichen", "GefahrgutID", "Gefahrgut" },
             { "Sammelrechnungsarten", "SammelrechnungsartID", "Sammelrechnungsart" },
             { "Auftragsarten", "AuftragsartID", "Auftragsart" },
             { "Liefertermintexte", "LiefertermintextID", "Liefertermintext" },
             { "Bestellarten", "BestellartID", "Bestellart" },
             { "Versandarten", "VersandartID", "Versandart" },
             { "Zahlungsarten", "ZahlungsartID", "Zahlungsart" },
             { "Zahlungsbedingungen", "ZahlungsbedingungID", "Zahlungsbedingung" },
             { "Mahnstufen", "MahnstufeID", "Mahnstufe" },
             { "Sperrgruende", "SperrgrundID", "Sperrgrund" },
             { "Chargenschluessel", "ChargeID", "Charge" },
             { "Gebinde", "GebindeID", "Gebinde" },
             { "GGVS", "GGVSID", "UnNr" },
             { "Arbeitsplaene", "ArbeitsplanID", "Arbeitsplan" },
             { "Buchungsarten", "BuchungsartID", "Buchungsart" },
         })
        codeRows(unit, table, id, text);
    // All three units get the factor as an extra column. Unit 9013 after them leaves the column
    // out, so a lookup meets units with and without a factor within client 1.
    codeRows(unit, "Mengeneinheiten", "MengeneinheitID", "Mengeneinheit", { { "UmrechnungsfaktorKG", 0.001 } });
    // A unit without a weight factor.
    put(unit, "Mengeneinheiten", { { "Mandant", 1 }, { "MengeneinheitID", 9013 }, { "Mengeneinheit", QStringLiteral("Stück") } });
    // Has to follow the loop above, since an UPDATE without matching rows changes nothing. The ids
    // alone are enough to find the rows because client 2 uses 9021 and not the numbers of client
    // 1. Rows with other ids keep their rate.
    unit.exec(QStringLiteral("UPDATE UST SET ust = ? WHERE USTID IN (9011, 9012, 9021)"), { 0.19 });
    // Only the active order type gets the two flags; 9012 and 9021 keep the defaults. Customer
    // 9011 has this type as its default, so the flags can be reached through the customer too.
    unit.exec(QStringLiteral("UPDATE Auftragsarten SET AbDruckenJN = 1, ReservierenJN = 1 WHERE AuftragsartID = 9011"));
    // The four values all differ, so a lookup that returns the discount columns in the wrong order
    // shows it at once. The third rate is an explicit 0, not an empty column.
    unit.exec(QStringLiteral("UPDATE Zahlungsbedingungen SET Skontotage = 10, Skonto1 = 2.5, Skonto2 = 1, Skonto3 = 0 "
                             "WHERE ZahlungsbedingungID = 9011"));
    // Delivery terms need a language as well, so they have their own loop. Locked term 9012 has
    // the same language as 9011, which leaves the lock as the difference a filter sees; client 2
    // refers to its own language 9021.
    for (const auto& [mandant, id, locked, sprache] : std::initializer_list<std::tuple<int, int, int, int>> {
             { 1, 9011, 0, 9011 }, { 1, 9012, 1, 9011 }, { 2, 9021, 0, 9021 } })
        put(unit, "Lieferbedingungen",
            { { "Mandant", mandant }, { "LieferbedingungID", id }, { "SpracheID", sprache },
                { "Lieferbedingung", QStringLiteral("Frei Haus %1").arg(id) }, { "SperreJN", locked } });

    // Stock and goods groups: class 9013 with main group 9014 and sub group 9014 is the other branch.
    for (const char* prefix : { "Lager", "Waren" }) {
        // Both trees have the same shape and naming, so one pass per prefix builds them. Lager
        // gives the tables Lagerklassen, Lagerhauptgruppen and Lageruntergruppen with the keys
        // LagerklasseID, LagerhauptgruppeID and LageruntergruppeID; Waren gives the same with its
        // own prefix.
        const QString p = QString::fromLatin1(prefix);
        const QByteArray klassen = (p + QStringLiteral("klassen")).toLatin1();
        const QByteArray haupt = (p + QStringLiteral("hauptgruppen")).toLatin1();
        const QByteArray unter = (p + QStringLiteral("untergruppen")).toLatin1();
        const QString klasseId = p + QStringLiteral("klasseID");
        const QString hauptId = p + QStringLiteral("hauptgruppeID");
        const QString unterId = p + QStringLiteral("untergruppeID");
        // A second active class of client 1. The code table rows above supplied only 9011, 9012
        // and 9021, and main group 9014 needs a class other than 9011 to hang on.
        unit.exec(QStringLiteral("INSERT INTO %1 (Mandant, %2, %3, SperreJN) VALUES (1, 9013, 'C class', 0)")
                      .arg(QString::fromLatin1(klassen), klasseId, p + QStringLiteral("klasse")));
        // Locked group 9012 sits under the active class 9011, so only its own flag can exclude it.
        // Asking client 1 for the unlocked groups of class 9011 leaves 9011 alone; without the
        // class filter 9014 appears too.
        const struct {
            int mandant, id, locked, klasse;
        } mains[] = { { 1, 9011, 0, 9011 }, { 1, 9012, 1, 9011 }, { 2, 9021, 0, 9021 }, { 1, 9014, 0, 9013 } };
        for (const auto& m : mains)
            unit.exec(QStringLiteral("INSERT INTO %1 (Mandant, %2, %3, %4, SperreJN) VALUES (?, ?, ?, ?, ?)")
                          .arg(QString::fromLatin1(haupt), hauptId, p + QStringLiteral("hauptgruppe"), klasseId),
                { m.mandant, m.id, QStringLiteral("Main %1").arg(m.id), m.klasse, m.locked });
        // A sub group stores its main group and also that group's class, and the two must agree
        // with the list above. Sub group 9014 names main group 9014, whose class is 9013, so 9013
        // is repeated here.
        const struct {
            int mandant, id, locked, main, klasse;
        } subs[]
            = { { 1, 9011, 0, 9011, 9011 }, { 1, 9012, 1, 9011, 9011 }, { 2, 9021, 0, 9021, 9021 }, { 1, 9014, 0, 9014, 9013 } };
        for (const auto& s : subs)
            unit.exec(QStringLiteral("INSERT INTO %1 (Mandant, %2, %3, %4, %5, SperreJN) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(QString::fromLatin1(unter), unterId, p + QStringLiteral("untergruppe"), hauptId, klasseId),
                { s.mandant, s.id, QStringLiteral("Sub %1").arg(s.id), s.main, s.klasse, s.locked });
    }

    // Countries, postcodes and bank codes are shared by all client companies.
    put(unit, "Laender", { { "LandID", 9011 }, { "Land", QStringLiteral("AA") }, { "Beschreibung", QStringLiteral("Aland") } });
    // The lock is given only for this country; the two others leave the column to its default. No
    // client is written for countries, postcodes, bank codes or carriers.
    put(unit, "Laender",
        { { "LandID", 9012 }, { "Land", QStringLiteral("LL") }, { "Beschreibung", QStringLiteral("Lockland") },
            { "SperreJN", 1 } });
    put(unit, "Laender", { { "LandID", 9013 }, { "Land", QStringLiteral("CC") }, { "Beschreibung", QStringLiteral("Cland") } });
    // For country 9011 the unlocked postcodes are 90111 and 90113. 90112 drops out by its lock,
    // 90131 by its country.
    for (const auto& [land, plz, ort, locked] :
        std::initializer_list<std::tuple<int, const char*, const char*, int>> { { 9011, "90111", "Aort", 0 },
            { 9011, "90112", "Lort", 1 }, { 9011, "90113", "Bort", 0 }, { 9013, "90131", "Cort", 0 } })
        put(unit, "Postleitzahlen",
            { { "LandID", land }, { "PLZ", QString::fromLatin1(plz) }, { "ORT", QString::fromLatin1(ort) },
                { "SperreJN", locked } });
    // Each further row differs from 9011 in one condition besides its own number: 9012 is locked,
    // 9013 lies in another town, and 9014 has the same town name in another country. Unlocked bank
    // codes of country 9011 and town Aort are therefore just 9011, and a dropped condition lets
    // exactly one more row through.
    for (const auto& [id, blz, land, ort, locked] :
        std::initializer_list<std::tuple<int, const char*, int, const char*, int>> { { 9011, "11111111", 9011, "Aort", 0 },
            { 9012, "11111112", 9011, "Aort", 1 }, { 9013, "11111113", 9011, "Bort", 0 }, { 9014, "11111114", 9013, "Aort", 0 } })
        put(unit, "Bankleitzahlen",
            { { "BLZID", id }, { "BLZ", QString::fromLatin1(blz) }, { "BezeichnungKurz", QStringLiteral("Bank %1").arg(id) },
                { "LandID", land }, { "PLZ", QStringLiteral("1") }, { "ORT", QString::fromLatin1(ort) },
                { "SperreJN", locked } });
    put(unit, "TourSpeditionen",
        { { "TourSpeditionID", 9011 }, { "Name1", QStringLiteral("Spedition") }, { "Namenszusatz", QStringLiteral("KG") } });
    put(unit, "TourSpeditionen", { { "TourSpeditionID", 9012 }, { "Name1", QStringLiteral("Locked") }, { "SperreJN", 1 } });

    // Client companies, sites, staff
    put(unit, "Mandantenstamm", { { "Mandant", 1 }, { "Name1", QStringLiteral("Firma Eins") }, { "WaehrungsID", 9011 } });
    // Has no currency, unlike client 1, which points to currency 9011.
    put(unit, "Mandantenstamm", { { "Mandant", 2 }, { "Name1", QStringLiteral("Firma Zwei") } });
    // Exists only as the locked client company; no other row belongs to it.
    put(unit, "Mandantenstamm", { { "Mandant", 3 }, { "Name1", QStringLiteral("Firma Drei") }, { "SperreJN", 1 } });
    // Site 9013 is a second active site of client 1. Staff member 9013, warehouse 9013 and
    // delivery address 9014 hang on it, so site filters have something to exclude.
    for (const auto& [mandant, id, locked] :
        std::initializer_list<std::tuple<int, int, int>> { { 1, 9011, 0 }, { 1, 9012, 1 }, { 2, 9021, 0 }, { 1, 9013, 0 } })
        put(unit, "Standorte",
            { { "Mandant", mandant }, { "StandortID", id }, { "Name1", QStringLiteral("Standort %1").arg(id) },
                { "SperreJN", locked } });
    put(unit, "Personalstamm",
        { { "Mandant", 1 }, { "PersonalID", 9011 }, { "StandortID", 9011 }, { "Name1", QStringLiteral("Muster") },
            { "Vorname", QStringLiteral("Max") }, { "LoginName", QStringLiteral("mmuster") },
            { "LoginKennwort", QStringLiteral("$argon2id$hash") }, { "SpracheID", 9011 }, { "VerfolgungJN", 1 } });
    // Works at the same site as 9011, so a lookup by site has to leave this person out by the
    // lock. First name, password and language are not given here, nor for the two people after.
    put(unit, "Personalstamm",
        { { "Mandant", 1 }, { "PersonalID", 9012 }, { "StandortID", 9011 }, { "Name1", QStringLiteral("Gesperrt") },
            { "LoginName", QStringLiteral("locked") }, { "SperreJN", 1 } });
    put(unit, "Personalstamm",
        { { "Mandant", 2 }, { "PersonalID", 9021 }, { "StandortID", 9021 }, { "Name1", QStringLiteral("Zwei") },
            { "LoginName", QStringLiteral("b") } });
    put(unit, "Personalstamm",
        { { "Mandant", 1 }, { "PersonalID", 9013 }, { "StandortID", 9013 }, { "Name1", QStringLiteral("Anders") },
            { "LoginName", QStringLiteral("other") } });
    for (const auto& [mandant, id, locked] :
        std::initializer_list<std::tuple<int, int, int>> { { 1, 9011, 0 }, { 1, 9012, 1 }, { 2, 9021, 0 } })
        put(unit, "Aussendienst",
            { { "Mandant", mandant }, { "AussendienstID", id }, { "Name1", QStringLiteral("Vertreter %1").arg(id) },
                { "SperreJN", locked } });

    // Customers with contacts and delivery addresses; 9013 is another customer of client 1.
    for (const auto& [mandant, id, locked, zusatz] : std::initializer_list<std::tuple<int, int, int, QVariant>> {
             { 1, 9011, 0, QStringLiteral("GmbH") }, { 1, 9012, 1, null }, { 2, 9021, 0, null }, { 1, 9013, 0, null } }) {
        // Only customer 9011 carries the six default terms, and each points to the active code row
        // 9011, including the order type and payment term given extra values above. For the others
        // the columns are empty, so a lookup must still return the customer when it finds no terms
        // to join.
        const bool terms = id == 9011; // the other customers have no default terms
        put(unit, "Kunden",
            { { "Mandant", mandant }, { "KundenID", id },
                { "Name1", id == 9011 ? QStringLiteral("Kunde A") : QStringLiteral("Kunde %1").arg(id) },
                { "Namenszusatz", zusatz }, { "Strasse", QStringLiteral("Weg 1") }, { "PLZ", QStringLiteral("90111") },
                { "ORT", QStringLiteral("Aort") }, { "SperreJN", locked }, { "VersandartID", terms ? QVariant(9011) : null },
                { "TourSpeditionID", terms ? QVariant(9011) : null }, { "AuftragsartID", terms ? QVariant(9011) : null },
                { "LieferbedingungID", terms ? QVariant(9011) : null }, { "ZahlungsartID", terms ? QVariant(9011) : null },
                { "ZahlungsbedingungID", terms ? QVariant(9011) : null } });
    }
    for (const auto& [mandant, id, locked, kunde] : std::initializer_list<std::tuple<int, int, int, int>> {
             { 1, 9011, 0, 9011 }, { 1, 9012, 1, 9011 }, { 2, 9021, 0, 9021 }, { 1, 9014, 0, 9013 } }) {
        // Contact 9012 is locked but belongs to the active customer 9011, and 9014 belongs to
        // customer 9013. The unlocked contacts of customer 9011 are thus 9011 alone; the
        // customer's delivery addresses follow the same pattern.
        put(unit, "AnsprechpartnerKunde",
            { { "Mandant", mandant }, { "AnsprechpartnerID", id }, { "KundenID", kunde },
                { "Name1", QStringLiteral("Kontakt %1").arg(id) }, { "SperreJN", locked } });
        put(unit, "KundenLieferadressen",
            { { "Mandant", mandant }, { "LieferadressID", id }, { "KundenID", kunde },
                { "Name1", QStringLiteral("Adresse %1").arg(id) }, { "PLZ", QStringLiteral("90111") },
                { "ORT", QStringLiteral("Aort") }, { "SperreJN", locked } });
        // The company's own addresses depend on a site, not on a customer, so the site is derived
        // from the tuple: customer 9013 gives site 9013, otherwise client 1 gives 9011 and client
        // 2 gives 9021. Address 9014 therefore lands at site 9013, and 9012 at 9011.
        put(unit, "Lieferadressen",
            { { "Mandant", mandant }, { "LieferadressID", id },
                { "StandortID", kunde == 9013 ? 9013 : (mandant == 1 ? 9011 : 9021) },
                { "Name1", QStringLiteral("Eigene %1").arg(id) }, { "SperreJN", locked } });
    }
    // The payment term follows the client, so client 2 refers to 9021 and not to a row of client
    // 1.
    for (const auto& [mandant, id, locked, info] : std::initializer_list<std::tuple<int, int, int, QVariant>> {
             { 1, 9011, 0, QStringLiteral("VIP") }, { 1, 9012, 1, null }, { 2, 9021, 0, QStringLiteral("") } })
        put(unit, "Interessenten",
            { { "Mandant", mandant }, { "InteressentenID", id }, { "Name1", QStringLiteral("Interessent %1").arg(id) },
                { "ZahlungsbedingungID", mandant == 1 ? QVariant(9011) : QVariant(9021) }, { "Interessenteninfo", info },
                { "SperreJN", locked } });

    // Suppliers and their contacts
    for (const auto& [mandant, id, locked] : std::initializer_list<std::tuple<int, const char*, int>> {
             { 1, "L-A", 0 }, { 1, "L-L", 1 }, { 2, "L-B", 0 }, { 1, "L-C", 0 } })
        put(unit, "Lieferanten",
            { { "Mandant", mandant }, { "LieferantID", QString::fromLatin1(id) },
                { "Name1", QStringLiteral("Lieferant %1").arg(QString::fromLatin1(id)) }, { "SperreJN", locked } });
    // Suppliers have text keys, while their contacts are numbered. Locked contact 9012 belongs to
    // the active supplier L-A, and 9014 to L-C; the locked supplier L-L has no contact.
    for (const auto& [mandant, id, locked, lieferant] : std::initializer_list<std::tuple<int, int, int, const char*>> {
             { 1, 9011, 0, "L-A" }, { 1, 9012, 1, "L-A" }, { 2, 9021, 0, "L-B" }, { 1, 9014, 0, "L-C" } })
        put(unit, "AnsprechpartnerLieferant",
            { { "Mandant", mandant }, { "AnsprechpartnerID", id }, { "LieferantID", QString::fromLatin1(lieferant) },
                { "Name1", QStringLiteral("Partner %1").arg(id) }, { "SperreJN", locked } });

    // Articles: every flag set, so that each article list has them.
    for (const auto& [mandant, nr, locked, ust] : std::initializer_list<std::tuple<int, const char*, int, QVariant>> {
             { 1, "A-1", 0, 9011 }, { 1, "A-L", 1, 9011 }, { 2, "A-2", 0, 9021 }, { 1, "A-3", 0, null } }) {
        const QString artikel = QString::fromLatin1(nr);
        // A-3 has no tax key, so an inner join to UST would lose this article. The prices in the
        // article, sales, supplier and contract rows are 4.5, 12.5, 3.25 and 9.5, which shows from
        // the result alone which table a price came from.
        put(unit, "Artikelstamm",
            { { "Mandant", mandant }, { "ArtikelNr", artikel },
                { "ArtikelbezKurz", QString(QStringLiteral("Artikel ") + artikel) },
                { "ArtikelbezLang", QString(QStringLiteral("Artikel lang ") + artikel) }, { "SperreJN", locked },
                { "USTID", ust }, { "Standardpreis", 4.5 }, { "VerkaufJN", 1 }, { "EinkaufJN", 1 }, { "LagerJN", 1 },
                { "RohstoffJN", 1 }, { "StuecklisteJN", 1 },
                { "MengeneinheitID", mandant == 1 ? QVariant(9011) : QVariant(9021) } });
        // Refers to warehouses 9011 and 9021, which are written further down in the same unit of
        // work. A-3 is assigned to site 9011 here, although its stock unit lies at site 9013.
        put(unit, "ArtikelstammLager",
            { { "Mandant", mandant }, { "ArtikelNr", artikel }, { "ChargeJN", 1 }, { "StandortID", mandant == 1 ? 9011 : 9021 },
                { "LagerID", mandant == 1 ? 9011 : 9021 } });
        put(unit, "ArtikelstammVerkauf", { { "Mandant", mandant }, { "ArtikelNr", artikel }, { "VKPreis1", 12.5 } });
    }
    // Customer 9011 has A-1 and the locked A-L, customer 9013 has A-3. The customer's number is
    // the own number with a prefix, such as K-A-1, so the two cannot be confused in a result.
    for (const auto& [mandant, kunde, nr] : std::initializer_list<std::tuple<int, int, const char*>> {
             { 1, 9011, "A-1" }, { 1, 9011, "A-L" }, { 2, 9021, "A-2" }, { 1, 9013, "A-3" } })
        put(unit, "ArtikelstammKunde",
            { { "Mandant", mandant }, { "KundenID", kunde }, { "ArtikelNr", QString::fromLatin1(nr) },
                { "ArtikelNrKunde", QString(QStringLiteral("K-") + QString::fromLatin1(nr)) } });
    for (const auto& [mandant, lieferant, nr] : std::initializer_list<std::tuple<int, const char*, const char*>> {
             { 1, "L-A", "A-1" }, { 1, "L-A", "A-L" }, { 2, "L-B", "A-2" }, { 1, "L-C", "A-3" } })
        put(unit, "ArtikelstammLieferant",
            { { "Mandant", mandant }, { "LieferantID", QString::fromLatin1(lieferant) }, { "ArtikelNr", QString::fromLatin1(nr) },
                { "ArtikelNrLieferant", QString(QStringLiteral("LA-") + QString::fromLatin1(nr)) }, { "Preis", 3.25 } });

    // Warehouses: site 9011 has warehouse 9011 with area 9011 and zone 9011; site 9013 has
    // warehouse 9013 with area 9014 and zone 9014.
    for (const auto& [mandant, id, locked, standort] : std::initializer_list<std::tuple<int, int, int, int>> {
             { 1, 9011, 0, 9011 }, { 1, 9012, 1, 9011 }, { 2, 9021, 0, 9021 }, { 1, 9013, 0, 9013 } })
        put(unit, "Lager",
            { { "Mandant", mandant }, { "LagerID", id }, { "StandortID", standort },
                { "Lager", QStringLiteral("Lager %1").arg(id) }, { "SperreJN", locked },
                { "RegallagerJN", id == 9011 ? 1 : 0 } });
    for (const auto& [mandant, lager, id, locked, standort] : std::initializer_list<std::tuple<int, int, int, int, int>> {
             { 1, 9011, 9011, 0, 9011 }, { 1, 9011, 9012, 1, 9011 }, { 2, 9021, 9021, 0, 9021 }, { 1, 9013, 9014, 0, 9013 } }) {
        put(unit, "Lagerbereiche",
            { { "Mandant", mandant }, { "LagerID", lager }, { "LagerbereichID", id }, { "StandortID", standort },
                { "Lagerbereich", QStringLiteral("Bereich %1").arg(id) }, { "SperreJN", locked } });
        // Locked zone 9012 is placed in the active area 9011 instead of the locked area 9012, so
        // that only its own flag hides it. The other zones take the area with their own number:
        // zone 9014 lies in area 9014 of warehouse 9013.
        put(unit, "Lagerzonen",
            { { "Mandant", mandant }, { "LagerID", lager }, { "LagerbereichID", id == 9012 ? 9011 : id }, { "LagerzoneID", id },
                { "StandortID", standort }, { "Lagerzone", QStringLiteral("Zone %1").arg(id) }, { "SperreJN", locked } });
    }
    // The site number also serves as the warehouse number, which holds because warehouses 9011,
    // 9013 and 9021 each stand at the site of the same number. These rows set no lock: unit 9012
    // is an ordinary unit that holds the locked article A-L.
    for (const auto& [mandant, id, nr, standort, charge] :
        std::initializer_list<std::tuple<int, int, const char*, int, const char*>> { { 1, 9011, "A-1", 9011, "CH1" },
            { 1, 9012, "A-L", 9011, "CH2" }, { 2, 9021, "A-2", 9021, "CH9" }, { 1, 9013, "A-3", 9013, "" } })
        put(unit, "Buchungseinheiten",
            { { "Mandant", mandant }, { "BuchungsID", id }, { "ArtikelNr", QString::fromLatin1(nr) }, { "StandortID", standort },
                { "LagerID", standort }, { "Menge", 5 }, { "Charge", QString::fromLatin1(charge) } });

    // Purchase orders: A-1 and A-L still to come, A-3 received in full (its batch traced
    // through purchase only); supplier invoices of 2024 (A-1, A-L) and 2023.
    put(unit, "Bestellkopf",
        { { "Mandant", 1 }, { "BestellNr", 9011 }, { "Bestelljahr", 2024 }, { "StandortID", 9011 },
            { "LieferantID", QStringLiteral("L-A") } });
    // The documents of client 2 are from 2022, a year that client 1 does not use. If 2022 turns up
    // in a list of years for client 1, the client filter is missing.
    put(unit, "Bestellkopf",
        { { "Mandant", 2 }, { "BestellNr", 9021 }, { "Bestelljahr", 2022 }, { "StandortID", 9021 },
            { "LieferantID", QStringLiteral("L-B") } });
    // Ordered less delivered gives the open quantity: 10 - 0 = 10 for A-1 and A-L, 5 - 5 = 0 for
    // A-3. Batches CH1, CH2 and CH9 appear again on the stock units, CH3 only here. A-3 is ordered
    // from L-A although its supplier article number belongs to L-C, so the two routes from
    // supplier to article give different lists.
    for (const auto& [mandant, nr, jahr, pos, artikel, menge, geliefert, charge] :
        std::initializer_list<std::tuple<int, int, int, int, const char*, int, int, const char*>> {
            { 1, 9011, 2024, 1, "A-1", 10, 0, "CH1" }, { 1, 9011, 2024, 2, "A-L", 10, 0, "CH2" },
            { 1, 9011, 2024, 3, "A-3", 5, 5, "CH3" }, { 2, 9021, 2022, 1, "A-2", 10, 0, "CH9" } })
        put(unit, "Bestellposition",
            { { "Mandant", mandant }, { "BestellNr", nr }, { "Bestelljahr", jahr }, { "Bestellposition", pos },
                { "StandortID", mandant == 1 ? 9011 : 9021 },
                { "LieferantID", QString::fromLatin1(mandant == 1 ? "L-A" : "L-B") },
                { "ArtikelNr", QString::fromLatin1(artikel) }, { "Menge", menge }, { "Liefermenge", geliefert },
                { "ChargeEigene", QString::fromLatin1(charge) } });
    for (const auto& [mandant, nr, jahr] :
        std::initializer_list<std::tuple<int, int, int>> { { 1, 9011, 2024 }, { 1, 9012, 2023 }, { 2, 9021, 2022 } })
        put(unit, "EKRechnungskopf",
            { { "Mandant", mandant }, { "RechnungsNr", nr }, { "RechnungsJahr", jahr },
                { "StandortID", mandant == 1 ? 9011 : 9021 },
                { "LieferantID", QString::fromLatin1(mandant == 1 ? "L-A" : "L-B") } });
    for (const auto& [mandant, nr, jahr, pos, bestellNr, bestellJahr, bestellPos, artikel] :
        std::initializer_list<std::tuple<int, int, int, int, int, int, int, const char*>> {
            { 1, 9011, 2024, 1, 9011, 2024, 1, "A-1" }, { 1, 9011, 2024, 2, 9011, 2024, 2, "A-L" },
            { 1, 9012, 2023, 1, 9011, 2024, 3, "A-3" }, { 2, 9021, 2022, 1, 9021, 2022, 1, "A-2" } })
        put(unit, "EKRechnungsposition",
            { { "Mandant", mandant }, { "RechnungsNr", nr }, { "RechnungsJahr", jahr }, { "Rechnungsposition", pos },
                { "StandortID", mandant == 1 ? 9011 : 9021 },
                { "LieferantID", QString::fromLatin1(mandant == 1 ? "L-A" : "L-B") }, { "BestellNr", bestellNr },
                { "Bestelljahr", bestellJahr }, { "Bestellposition", bestellPos },
                { "ArtikelNr", QString::fromLatin1(artikel) } });

    // Sales: order 9011 of customer 9011 (A-1, A-L) and order 9012 of customer 9013, both
    // invoiced in 2024; A-1 and A-L have reserved stock units with batches.
    for (const auto& [mandant, nr, jahr, kunde] : std::initializer_list<std::tuple<int, int, int, int>> {
             { 1, 9011, 2024, 9011 }, { 1, 9012, 2024, 9013 }, { 2, 9021, 2022, 9021 } })
        put(unit, "Auftragskopf",
            { { "Mandant", mandant }, { "AuftragsNr", nr }, { "AuftragsJahr", jahr },
                { "StandortID", mandant == 1 ? 9011 : 9021 }, { "KundenID", kunde } });
    for (const auto& [mandant, nr, jahr, pos, artikel] :
        std::initializer_list<std::tuple<int, int, int, int, const char*>> { { 1, 9011, 2024, 1, "A-1" },
            { 1, 9011, 2024, 2, "A-L" }, { 1, 9012, 2024, 1, "A-3" }, { 2, 9021, 2022, 1, "A-2" } }) {
        put(unit, "Auftragsposition",
            { { "Mandant", mandant }, { "AuftragsNr", nr }, { "AuftragsJahr", jahr }, { "Auftragsposition", pos },
                { "StandortID", mandant == 1 ? 9011 : 9021 }, { "ArtikelNr", QString::fromLatin1(artikel) } });
    }
    // Each invoice has the number and year of its order, so the same values fill both pairs of
    // columns. The site column is called Standort in this table, without the ID ending used
    // elsewhere.
    for (const auto& [mandant, nr, jahr] :
        std::initializer_list<std::tuple<int, int, int>> { { 1, 9011, 2024 }, { 1, 9012, 2024 }, { 2, 9021, 2022 } })
        put(unit, "VKRechnungskopf",
            { { "Mandant", mandant }, { "RechnungsNr", nr }, { "RechnungsJahr", jahr },
                { "Standort", mandant == 1 ? 9011 : 9021 }, { "AuftragsNr", nr }, { "AuftragsJahr", jahr } });
    for (const auto& [mandant, nr, jahr, pos, artikel] : std::initializer_list<std::tuple<int, int, int, int, const char*>> {
             { 1, 9011, 2024, 1, "A-1" }, { 1, 9011, 2024, 2, "A-L" }, { 1, 9012, 2024, 1, "A-3" }, { 2, 9021, 2022, 1, "A-2" } })
        put(unit, "VKRechnungsposition",
            { { "Mandant", mandant }, { "RechnungsNr", nr }, { "RechnungsJahr", jahr }, { "Rechnungsposition", pos },
                { "AuftragsNr", nr }, { "AuftragsJahr", jahr }, { "Auftragsposition", pos },
                { "ArtikelNr", QString::fromLatin1(artikel) } });
    for (const auto& [mandant, nr, jahr, pos, artikel, buchung] :
        std::initializer_list<std::tuple<int, int, int, int, const char*, int>> {
            { 1, 9011, 2024, 1, "A-1", 9011 }, { 1, 9011, 2024, 2, "A-L", 9012 }, { 2, 9021, 2022, 1, "A-2", 9021 } })
        put(unit, "AuftragsReservierungen",
            { { "Mandant", mandant }, { "AuftragsNr", nr }, { "AuftragsJahr", jahr }, { "Auftragsposition", pos },
                { "Reservierposition", 1 }, { "StandortID", mandant == 1 ? 9011 : 9021 },
                { "ArtikelNr", QString::fromLatin1(artikel) }, { "Menge", 1 }, { "BuchungsID", buchung },
                { "ReservierArt", 0 } });

    // Sales contracts of customer 9011 for A-1: 9011 valid in 2024 with 60 left, 9012 locked,
    // 9013 expired at the end of 2023, 9014 called off in full.
    for (const auto& [mandant, id, locked, kunde, artikel, bis, menge, abgerufen] :
        std::initializer_list<std::tuple<int, int, int, int, const char*, QDateTime, int, int>> {
            { 1, 9011, 0, 9011, "A-1", day(2024, 12, 31), 100, 40 }, { 1, 9012, 1, 9011, "A-1", day(2024, 12, 31), 100, 0 },
            { 2, 9021, 0, 9021, "A-2", day(2024, 12, 31), 100, 0 }, { 1, 9013, 0, 9011, "A-1", day(2023, 12, 31), 100, 0 },
            { 1, 9014, 0, 9011, "A-1", day(2024, 12, 31), 10, 10 } })
        put(unit, "Kontrakte",
            { { "Mandant", mandant }, { "KontraktID", id }, { "VerkaufJN", 1 }, { "KundenID", kunde },
                { "ArtikelNr", QString::fromLatin1(artikel) }, { "DatumVon", day(2023, 1, 1) }, { "DatumBis", bis },
                { "KontraktMenge", menge }, { "AbgerufeneMenge", abgerufen }, { "Preis", 9.5 },
                { "MengeneinheitID", mandant == 1 ? 9011 : 9021 }, { "PreisProEinheitID", mandant == 1 ? 9011 : 9021 },
                { "SperreJN", locked } });

    // Comes after the last insert because all rows belong to one unit of work; tests should read
    // the data only once this function has returned.
    unit.commit();
}

} // namespace tarvik::test
