/*
 * Checks the lookup lists that fill a window's combos, from the values read on the window down to
 * the finished cells. The database tests take a registered key, build its parameters with params()
 * or by hand, run the stored procedure through a private registry on seeded rows and turn the
 * result into texts with cells(). The tests below them need no database: they use one shared
 * registry to check parameter fallbacks, column layouts and cell names. The seeded ids carry the
 * expectations: 9011 is active, 9012 locked, 9021 belongs to client 2, and 9013 with its child
 * 9014 forms a second active branch. A newly registered key needs an entry in keyCases(), or the
 * test over all keys stops there.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "lookup_seed.h"
#include "services/lookup/LookupKeys.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace tarvik;
using namespace tarvik::services::lookup;

namespace {

// Decodes as UTF-8 because some keys have umlauts, such as "Änderungsgrund" and "Währung". Read as
// Latin-1, each umlaut would become two characters and the key would not be found.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One case per key: what the filler would read on the window, and the bound-column values of
// the seeded rows (see lookup_seed.h): the active row of client 1 (listed), its locked row
// (listed only without the lock flag) and the row of client 2 (never listed for client 1).
// An empty value is not checked (shared tables have no client 2 row, some lists no lock).
struct KeyCase {
    ControlReadings readings;
    // The defaults fit the tables seeded with 9011, 9012 and 9021, so ids() has to add nothing but
    // the readings. A helper for a table with other ids must replace these three, or clear the
    // ones that do not apply.
    QString active = QStringLiteral("9011");
    QString locked = QStringLiteral("9012");
    QString other = QStringLiteral("9021");
    // Handed to params() as the module name. It stays empty except for the processing states,
    // which are kept per module.
    QString modul;
    QString sprache = QStringLiteral("DE");
};

// Marks each control as having a chosen row (the true in ControlReading). Readings with a value
// but no chosen row are built separately in the parameter tests, because some filters treat the
// two differently.
ControlReadings read(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    ControlReadings r;
    for (const auto& [control, value] : values)
        r.insert(QString::fromLatin1(control), ControlReading { value, true });
    return r;
}

// For keys whose bound column is the article number: A-1 is active, A-L locked and A-2 belongs to
// client 2.
KeyCase articles(ControlReadings readings = {})
{
    KeyCase c;
    c.readings = std::move(readings);
    c.active = QStringLiteral("A-1");
    c.locked = QStringLiteral("A-L");
    c.other = QStringLiteral("A-2");
    return c;
}

KeyCase ids(ControlReadings readings = {})
{
    KeyCase c;
    c.readings = std::move(readings);
    return c;
}

// For tables that the client companies share. Clearing other skips the client check, since there
// is no foreign row to look for. With shared({}, {}) the three row checks are all skipped, and
// what remains is that the result has rows, the expected columns and the right number of cells.
KeyCase shared(const QString& active, const QString& locked, ControlReadings readings = {})
{
    KeyCase c;
    c.readings = std::move(readings);
    c.active = active;
    c.locked = locked;
    c.other.clear();
    return c;
}

// Supplier numbers are texts, not ids. The function takes no readings because the keys that use it
// are run without a parent choice.
KeyCase suppliers()
{
    KeyCase c;
    c.active = QStringLiteral("L-A");
    c.locked = QStringLiteral("L-L");
    c.other = QStringLiteral("L-B");
    return c;
}

// Maps each key to its case for the test over all keys. The entries are assigned by key, so
// writing a key twice silently keeps the later case.
std::map<QString, KeyCase> keyCases()
{
    // Readings shared by several keys below. They choose the seeded parents whose children include
    // the active row, so a filtered list still contains the value that is looked for.
    const ControlReadings site = read({ { "cmbStandorte", 9011 } });
    const ControlReadings customer = read({ { "cmbKunden", 9011 } });
    const ControlReadings supplier = read({ { "cmbLieferanten", QStringLiteral("L-A") } });
    const ControlReadings statistics = read({ { "cmbStandorte", 9011 }, { "cmbJahr", 2024 } });

    std::map<QString, KeyCase> c;
    // Lists of one client-company table with the three seeded rows 9011, 9012, 9021.
    for (const char* key : { "Standorte", "Sprache", "Artikelsprache", "Personalgruppen", "Abteilungen", "Änderungsgrund",
             "Branchen", "Verbaende", "Mengeneinheit", "MengeneinheitB", "MengeneinheitN", "MengeneinheitG", "Volumeneinheit",
             "Preiseinheit", "PreiseinheitA", "Nenneinheit", "Währung", "USTSchluessel", "Artikelgruppe", "Verkaufsgruppe",
             "Lagerklasse", "Warenklasse", "Kostentraeger", "Kostenstelle", "Einkaufskonto", "Erloeskonto", "Chargenschluessel",
             "Disposchluessel", "Gebinde", "Packmittel", "Verpackungsart", "GGVS", "Sondervorschrift", "GGVSVerpackungen",
             "Gefahrstoffkennzeichen", "Gefahrgutkennzeichen", "Buchungsarten", "Sperrgruende", "Kunden", "Kundenarten",
             "Kundengruppen", "Sammelrechnungsarten", "Auftragsarten", "Liefertermintexte", "zrp_mod_VK_AuftragKunden",
             "Lieferantenarten", "Lieferantengruppen", "Bestellarten", "Versandarten", "Zahlungsarten", "Zahlungsbedingungen",
             "Lieferbedingungen", "zrp_mod_VK_AuftragKunden1", "cmbPersonalMenue", "cmbAussendienst", "cmbGebiete", "cmbAnreden",
             "cmbMahnstufen", "cmbInteressenten", "cmbWELager", "cmbStuecklistenarten", "cmbArbeitsplan" })
        c[s(key)] = ids();
    for (const char* key : { "NaturalrabattArtikel", "EinkaufsArtikel", "VerkaufsArtikel", "zrp_mod_LG_ArtikelLagerung",
             "zrp_mod_LG_ArtikelLagerung1", "zrp_mod_LG_ArtikelLagerungAusBestellung", "cmbArtikelKasse",
             "cmbStuecklistenArtikel", "cmbRohstoffNr" })
        c[s(key)] = articles();
    for (const char* key : { "Lieferanten", "mod_EK_BestellungLieferanten", "Lieferanten1" })
        c[s(key)] = suppliers();

    // The bound value here is the client number itself. Called for client 1 the list has to hold
    // "1" and must not hold "2".
    KeyCase clients;
    clients.active = QStringLiteral("1");
    clients.locked.clear(); // client 3 is locked, but only the log-in (client 0) lists other clients
    clients.other = QStringLiteral("2");
    c[s("Mandanten")] = clients;
    c[s("zrp_PersonalstammAnzeigen")] = ids(site);
    c[s("Laender")] = shared(QStringLiteral("9011"), QStringLiteral("9012"));
    // A postcode list depends on the country, so country 9011 has to be chosen. Its postcode 90111
    // is active and 90112 is locked.
    c[s("PLZ")] = shared(QStringLiteral("90111"), QStringLiteral("90112"), read({ { "cmbLaender", 9011 } }));
    // Bank codes are filtered by country and town. The reading of cmbPLZ is therefore the town
    // "Aort" and not a postcode.
    c[s("BLZ")] = shared(QStringLiteral("11111111"), QStringLiteral("11111112"),
        read({ { "cmbLaender", 9011 }, { "cmbPLZ", QStringLiteral("Aort") } }));
    c[s("TourSpeditionen")] = shared(QStringLiteral("9011"), QStringLiteral("9012"));
    c[s("Lagerhauptgruppe")] = ids(read({ { "cmbLagerklasse", 9011 } }));
    c[s("Lageruntergruppe")] = ids(read({ { "cmbLagerHauptgruppe", 9011 }, { "cmbLagerklasse", 9011 } }));
    c[s("Warenhauptgruppe")] = ids(read({ { "cmbWarenklasse", 9011 } }));
    c[s("Warenuntergruppe")] = ids(read({ { "cmbWarenhauptgruppe", 9011 }, { "cmbWarenklasse", 9011 } }));
    c[s("Lager")] = ids(site);
    c[s("LagerArtikelstamm")] = ids(site);
    c[s("Lagerbereiche")] = ids(read({ { "cmbStandorte", 9011 }, { "cmbLager", 9011 } }));
    c[s("Lagerzonen")] = ids(read({ { "cmbStandorte", 9011 }, { "cmbLager", 9011 }, { "cmbLagerbereiche", 9011 } }));
    c[s("zrp_mod_VK_AuftragKundenAnsprechpartner")] = ids(customer);
    c[s("zrp_mod_VK_KundenArtikel")] = articles(customer);
    c[s("zrp_KundenLieferadressenAnzeigen")] = ids(customer);
    c[s("mod_EK_BestellungLieferantenAnsprechpartner")] = ids(supplier);
    c[s("mod_EK_LieferantenArtikel")] = articles(supplier);
    c[s("MandantStandortLieferadressen")] = ids(site);
    // second filler
    c[s("cmbArtikel")] = articles(statistics);
    c[s("cmbKundenArtikel")] = articles(read({ { "cmbStandorte", 9011 }, { "cmbJahr", 2024 }, { "cmbKunden1", 9011 } }));
    c[s("cmbLieferantenArtikel")]
        = articles(read({ { "cmbStandorte", 9011 }, { "cmbJahr", 2024 }, { "cmbLieferanten1", QStringLiteral("L-A") } }));
    // The bound value is the year. There is no lock to test, so locked is cleared, while 2022
    // takes the place of the foreign row and must not show up in the list of client 1.
    KeyCase years;
    years.active = QStringLiteral("2024");
    years.locked.clear();
    years.other = QStringLiteral("2022");
    c[s("cmbJahr")] = years;
    // optAuswahl supplies the filter @bytArt, the direction of the batch tracing, and cmbStandorte
    // supplies the site.
    c[s("cmbArtikelCharge")] = articles(read({ { "optAuswahl", 2 }, { "cmbStandorte", 9011 } }));
    c[s("cmbLagerArtikelstamm")] = articles(read({ { "cmbStandorte", 9011 }, { "cmbLager", 9011 } }));
    // The texts come from the base rows, not from the seeded ids, so no particular row is looked
    // for. The module has to be given, because this key passes it on to its procedure.
    KeyCase states = shared({}, {});
    states.modul = QStringLiteral("Verkauf");
    c[s("zrp_VerarbeitungsstatusAnzeigen")] = states;
    // The list of users is bound to the log-in name, so the expected values are names instead of
    // ids.
    KeyCase users;
    users.active = QStringLiteral("mmuster");
    users.locked = QStringLiteral("locked");
    users.other = QStringLiteral("b");
    c[s("zrpAnwender")] = users;
    c[s("cmbMenueHauptgruppen")] = shared({}, {});
    // The day decides which contracts are listed, so a fixed date is read. Without one the
    // procedure would take today, and the result would change with the calendar.
    c[s("cmbKontrakte")] = ids(read({ { "cmbKunden", 9011 }, { "cmbKundenArtikel", QStringLiteral("A-1") },
        { "txtDatum(3)", QStringLiteral("15.06.2024") } }));
    return c;
}

// Gives each test the seeded database and a registry of its own. Procedures are reached in two
// ways: run() calls them straight from m_registry, whereas fill() calls them by name through the
// connection. A test that uses fill() must therefore hand m_registry to the connection first.
class LookupKeysTest : public tarvik::test::DbTest {
protected:
    void SetUp() override
    {
        tarvik::test::registerLookupProcedures(m_registry);
        tarvik::test::seedLookupData(db());
    }
    // A test that lets the connection call these procedures by name gives it its own back.
    void TearDown() override { db().setProcedures(&database.procedures()); }

    db::RowSet run(const QString& procedure, const db::Params& params) { return m_registry.call(db(), procedure, params); }

    // The bound-column texts of a fill.
    QSet<QString> bound(const LookupKey& key, const db::RowSet& rows, const CellContext& context)
    {
        // A set drops order and duplicates, so comparisons built on it say which values are listed
        // but not in what order. boundColumn counts from 1 and the cell list from 0, hence the
        // minus one. A missing cell would give an empty text instead of a crash.
        QSet<QString> values;
        for (const db::Row row : rows)
            values.insert(cells(key, row, context).value(key.boundColumn - 1));
        return values;
    }

    // The bound values a procedure lists for client 1 with the given filters.
    QSet<QString> listed(
        const char* keyText, const char* procedure, std::initializer_list<std::pair<const char*, QVariant>> filters)
    {
        const LookupKey* key = find(db(), s(keyText));
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // set. The failure is recorded here and an empty set is returned below, before the null
        // key is used.
        EXPECT_NE(key, nullptr) << keyText;
        if (!key)
            return {};
        // Client 1 with the lock flag on is the starting point, so locked rows such as 9012 are
        // not expected in a result unless a filter switches the flag off.
        db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@bolSperreJN"), true } };
        // The filters are set after the defaults, so a filter with the same name replaces one. The
        // client list test needs this: { "@Mandant", 0 } turns the call for client 1 into the one
        // made at log-in.
        for (const auto& [name, value] : filters)
            p.set(QString::fromLatin1(name), value);
        CellContext context;
        context.sprache = QStringLiteral("DE");
        return bound(*key, run(s(procedure), p), context);
    }

    // The connection is given the address of this registry in some tests. TearDown() has to put
    // the connection's own registry back before this member is destroyed with the fixture, or the
    // address would dangle.
    db::ProcedureRegistry m_registry;
};

// Every key of both fillers against its procedure(s): the columns the row layout reads are
// there, the lock flag leaves out locked rows, and no row of another client company appears.
TEST_F(LookupKeysTest, EveryKeyFillsFromItsProcedureWithLockAndClientRules)
{
    const std::map<QString, KeyCase> cases = keyCases();
    QSet<QString> seen;
    // Walks key by key, then procedure by procedure, then with the lock on and off. A key with two
    // procedures, such as "Lieferanten", is held to the same expectations for both of them.
    for (const LookupKey& key : allKeys(database.db())) {
        SCOPED_TRACE(key.key.toStdString());
        EXPECT_FALSE(seen.contains(key.key)) << "key listed twice";
        seen.insert(key.key);
        const auto it = cases.find(key.key);
        // A key without a case ends the whole test here, since there is nothing to compare with
        // and the iterator must not be read.
        ASSERT_NE(it, cases.end()) << "no test case for this key";
        const KeyCase& c = it->second;
        ASSERT_FALSE(key.procedures.isEmpty());
        ASSERT_EQ(key.boundColumn, 1);
        // displayColumn counts from 1, so it may equal the number of columns. The processing
        // states, for example, show column 3 of 3.
        EXPECT_LE(key.displayColumn, key.columns.size());
        for (const QString& procedure : key.procedures) {
            SCOPED_TRACE(procedure.toStdString());
            ASSERT_TRUE(m_registry.contains(procedure));
            for (const bool lock : { true, false }) {
                db::Params p = params(key, QStringLiteral("1"), lock, c.readings, c.modul, c.sprache);
                // For a key of the second filler, params() turns the flag off whatever is passed
                // in. Setting it again afterwards lets the procedure be tested with the lock for
                // these keys as well.
                p.set(QStringLiteral("@bolSperreJN"), lock); // the second filler itself always passes False
                const db::RowSet rows = run(procedure, p);
                // An empty result would let the check for the foreign row pass without proving
                // anything, and for keys without expected values this is the one proof that rows
                // come back.
                ASSERT_FALSE(rows.isEmpty());
                // The result columns are asked for by language, because some layouts read a column
                // that depends on it. A negative index means that the procedure does not deliver
                // the column.
                for (const QString& column : key.resultColumns(c.sprache))
                    EXPECT_GE(rows.columnIndex(column), 0) << "result lacks " << column.toStdString();
                CellContext context;
                context.sprache = c.sprache;
                // A person language different from the session language, for layouts with a cell
                // in the language of the chosen person, such as the menu groups.
                context.personSprache = QStringLiteral("GB");
                QList<QStringList> rowCells;
                for (const db::Row row : rows) {
                    rowCells.append(cells(key, row, context));
                    // The count follows the cells of the layout, not its visible columns. The two
                    // can differ: "Zahlungsbedingungen" has 5 columns but 7 cells.
                    EXPECT_EQ(rowCells.last().size(), key.cells.size());
                }
                // The combo's fill reads the rows as the engine hands them over: the same cells.
                db().setProcedures(&m_registry);
                // Whole lists are compared here, so the number and the order of the rows count
                // too, unlike in the set comparisons below.
                EXPECT_EQ(fill(db(), key, procedure, p, context).rows.toList(), rowCells) << "lock " << lock;
                const QSet<QString> values = bound(key, rows, context);
                if (!c.active.isEmpty()) {
                    EXPECT_TRUE(values.contains(c.active)) << "active row missing, lock " << lock;
                }
                if (!c.locked.isEmpty()) {
                    // One comparison covers both directions. With the lock on, !lock is false and
                    // the locked value must be missing; with it off, the value must be there,
                    // which also proves that the locked row was seeded.
                    EXPECT_EQ(values.contains(c.locked), !lock) << "locked row, lock " << lock;
                }
                if (!c.other.isEmpty()) {
                    // Checked with the lock on and off, so switching the lock off must not open
                    // the list to another client.
                    EXPECT_FALSE(values.contains(c.other)) << "row of client company 2, lock " << lock;
                }
            }
        }
    }
}

TEST_F(LookupKeysTest, FillGivesColumnsAndRowsOrNothingForAnEmptyResult)
{
    // fill() gets just the name of the procedure and looks it up through the connection, so the
    // registry has to be in place before the first fill.
    db().setProcedures(&m_registry);
    const LookupKey* key = find(db(), u"PLZ");
    ASSERT_NE(key, nullptr);
    CellContext context;
    context.sprache = QStringLiteral("DE");

    const ui::LookupList list = fill(db(), *key, QStringLiteral("zrp_PLZ"),
        params(*key, QStringLiteral("1"), true, { { QStringLiteral("cmbLaender"), { 9011, true } } }), context);
    ASSERT_EQ(list.columns.size(), 2);
    EXPECT_EQ(list.columns.at(0).caption, QStringLiteral("ID"));
    EXPECT_EQ(list.columns.at(0).widthTwips, 1060);
    EXPECT_EQ(list.columns.at(1).caption, QStringLiteral("Ort"));
    EXPECT_EQ(list.boundColumn, 1);
    EXPECT_EQ(list.displayColumn, 1);
    EXPECT_TRUE(list.autoComplete);
    // Country 9011 also has the locked postcode 90112. The lock flag is on, so 90111 and 90113
    // remain, and they have to come in this order.
    EXPECT_EQ(list.rows.toList(), (QList<QStringList> { { "90111", "Aort" }, { "90113", "Bort" } }));

    // A country without postcodes: nothing at all, so the combo keeps what it had.
    const ui::LookupList none = fill(db(), *key, QStringLiteral("zrp_PLZ"),
        params(*key, QStringLiteral("1"), true, { { QStringLiteral("cmbLaender"), { 9999, true } } }), context);
    EXPECT_TRUE(none.columns.isEmpty());
    EXPECT_TRUE(none.rows.isEmpty());
}

TEST_F(LookupKeysTest, ClientListOfTheLogInShowsEveryUnlockedClientCompany)
{
    // Client 0 stands for the log-in, where no client has been chosen yet. With the lock on it
    // sees 1 and 2, with the lock off also the locked client 3. A real client number, such as 2 in
    // the last check, lists that client alone.
    EXPECT_EQ(listed("Mandanten", "zrp_Mandanten", { { "@Mandant", 0 } }), (QSet<QString> { "1", "2" }));
    EXPECT_EQ(listed("Mandanten", "zrp_Mandanten", { { "@Mandant", 0 }, { "@bolSperreJN", false } }),
        (QSet<QString> { "1", "2", "3" }));
    EXPECT_EQ(listed("Mandanten", "zrp_Mandanten", { { "@Mandant", 2 } }), (QSet<QString> { "2" }));
}

// A child list filtered by its parent lists only the parent's children.
TEST_F(LookupKeysTest, CascadesListOnlyTheChildrenOfTheChosenParent)
{
    struct Cascade {
        const char* key;
        const char* procedure;
        // The values of an initializer_list are not stored in the struct. They live as long as the
        // array below because they are written as braces directly in its initialiser. A list built
        // elsewhere and copied in would point to values that are gone.
        std::initializer_list<std::pair<const char*, QVariant>> filters;
        QSet<QString> expected;
    };
    // Parents 9011 and 9013 have different children, so a filter that is ignored shows up as an
    // extra value. Mismatched parents must give nothing: group 9014 belongs to class 9013, so with
    // class 9011 the list is empty. A class of 0 or an empty town does not narrow the list:
    // country 9011 with town "Aort" gives bank 11111111, with an empty town also 11111113. The
    // contract dates are accepted as 15.06.2024 and as 2025-02-01.
    const Cascade cascades[] = {
        { "PLZ", "zrp_PLZ", { { "@LandID", 9011 } }, { "90111", "90113" } },
        { "PLZ", "zrp_PLZ", { { "@LandID", 9013 } }, { "90131" } },
        { "BLZ", "zrp_BLZ", { { "@LandID", 9011 }, { "@Ort", QStringLiteral("Aort") } }, { "11111111" } },
        { "BLZ", "zrp_BLZ", { { "@LandID", 9011 }, { "@Ort", QStringLiteral("") } }, { "11111111", "11111113" } },
        { "BLZ", "zrp_BLZ", { { "@LandID", 9013 }, { "@Ort", QStringLiteral("Aort") } }, { "11111114" } },
        { "Lagerhauptgruppe", "zrp_Lagerhauptgruppen", { { "@LagerklasseID", 9011 } }, { "9011" } },
        { "Lagerhauptgruppe", "zrp_Lagerhauptgruppen", { { "@LagerklasseID", 9013 } }, { "9014" } },
        { "Lageruntergruppe", "zrp_Lageruntergruppen", { { "@LagerhauptgruppeID", 9011 }, { "@LagerklasseID", 0 } }, { "9011" } },
        { "Lageruntergruppe", "zrp_Lageruntergruppen", { { "@LagerhauptgruppeID", 9014 }, { "@LagerklasseID", 9013 } },
            { "9014" } },
        { "Lageruntergruppe", "zrp_Lageruntergruppen", { { "@LagerhauptgruppeID", 9014 }, { "@LagerklasseID", 9011 } }, {} },
        { "Warenhauptgruppe", "zrp_Warenhauptgruppen", { { "@WarenklasseID", 9013 } }, { "9014" } },
        { "Warenuntergruppe", "zrp_Warenuntergruppen", { { "@WarenhauptgruppeID", 9011 }, { "@WarenklasseID", 0 } }, { "9011" } },
        { "Lager", "zrp_Lager", { { "@StandortID", 9011 } }, { "9011" } },
        { "Lager", "zrp_LagerArtikelstamm", { { "@StandortID", 9013 } }, { "9013" } },
        { "cmbWELager", "zrp_LagerArtikelstamm", {}, { "9011", "9013" } },
        { "Lagerbereiche", "zrp_Lagerbereiche", { { "@StandortID", 9013 }, { "@LagerID", 9013 } }, { "9014" } },
        { "Lagerbereiche", "zrp_Lagerbereiche", { { "@StandortID", 9011 }, { "@LagerID", 9011 } }, { "9011" } },
        { "Lagerzonen", "zrp_Lagerzonen", { { "@StandortID", 9013 }, { "@LagerID", 9013 }, { "@LagerbereichID", 9014 } },
            { "9014" } },
        { "Lagerzonen", "zrp_Lagerzonen", { { "@StandortID", 9011 }, { "@LagerID", 9011 }, { "@LagerbereichID", 9011 } },
            { "9011" } },
        { "zrp_PersonalstammAnzeigen", "zrp_PersonalstammAnzeigen", { { "@StandortID", 9013 } }, { "9013" } },
        { "MandantStandortLieferadressen", "zrp_MandantStandortLieferadressen", { { "@StandortID", 9013 } }, { "9014" } },
        { "zrp_mod_VK_AuftragKundenAnsprechpartner", "zrp_mod_VK_AuftragKundenAnsprechpartner", { { "@KundenID", 9013 } },
            { "9014" } },
        { "zrp_KundenLieferadressenAnzeigen", "zrp_KundenLieferadressenAnzeigen", { { "@KundenID", 9011 } }, { "9011" } },
        { "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", { { "@KundenID", 9011 } }, { "A-1" } },
        { "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", { { "@KundenID", 9013 } }, { "A-3" } },
        { "mod_EK_BestellungLieferantenAnsprechpartner", "zrp_mod_EK_BestellungLieferantenAnsprechpartner",
            { { "@LieferantID", QStringLiteral("L-C") } }, { "9014" } },
        { "mod_EK_LieferantenArtikel", "zrp_mod_EK_LieferantenArtikel", { { "@LieferantID", QStringLiteral("L-A") } },
            { "A-1" } },
        { "cmbLagerArtikelstamm", "zrp_mod_LG_ArtikelFreigaben", { { "@StandortID", 9011 }, { "@LagerID", 9011 } }, { "A-1" } },
        { "cmbLagerArtikelstamm", "zrp_mod_LG_ArtikelFreigaben", { { "@StandortID", 9013 }, { "@LagerID", 9013 } }, { "A-3" } },
        // invoiced articles by site, year and partner
        { "cmbKundenArtikel", "zrp_mod_ST_Artikel",
            { { "@StandortID", 9011 }, { "@RechnungsJahr", 2024 }, { "@KundenID", 9011 } }, { "A-1" } },
        { "cmbArtikel", "zrp_mod_ST_Artikel", { { "@StandortID", 9011 }, { "@RechnungsJahr", 2024 } }, { "A-1", "A-3" } },
        { "cmbArtikel", "zrp_mod_ST_Artikel", { { "@StandortID", 9011 }, { "@RechnungsJahr", 2023 } }, {} },
        { "cmbLieferantenArtikel", "zrp_mod_ST_ArtikelEK",
            { { "@StandortID", 9011 }, { "@RechnungsJahr", 2024 }, { "@LieferantID", QStringLiteral("L-A") } }, { "A-1" } },
        { "cmbArtikel", "zrp_mod_ST_ArtikelEK", { { "@StandortID", 9011 }, { "@RechnungsJahr", 2023 } }, { "A-3" } },
        { "cmbJahr", "zrp_UmsatzJahrEK", {}, { "2024", "2023" } },
        { "cmbJahr", "zrp_UmsatzJahr", {}, { "2024" } },
        // batch tracing by direction: A-3 came in with a batch but left without one
        { "cmbArtikelCharge", "zrp_mod_ST_ArtikelChargeVerfolgung", { { "@bytArt", 0 }, { "@StandortID", 9011 } },
            { "A-1", "A-3" } },
        { "cmbArtikelCharge", "zrp_mod_ST_ArtikelChargeVerfolgung", { { "@bytArt", 1 }, { "@StandortID", 9011 } }, { "A-1" } },
        { "cmbArtikelCharge", "zrp_mod_ST_ArtikelChargeVerfolgung", { { "@StandortID", 9011 } }, { "A-1", "A-3" } },
        // open purchase-order quantities: A-3 has come in completely
        { "zrp_mod_LG_ArtikelLagerungAusBestellung", "zrp_mod_LG_ArtikelLagerungAusBestellung", {}, { "A-1" } },
        // contracts valid on the day with quantity left; an empty date means today
        { "cmbKontrakte", "zrp_mod_VK_KontraktArtikel",
            { { "@KundenID", 9011 }, { "@ArtikelNr", QStringLiteral("A-1") }, { "@Datum", QStringLiteral("15.06.2024") } },
            { "9011" } },
        { "cmbKontrakte", "zrp_mod_VK_KontraktArtikel",
            { { "@KundenID", 9011 }, { "@ArtikelNr", QStringLiteral("A-1") }, { "@Datum", QStringLiteral("15.06.2023") } },
            { "9011", "9013" } },
        { "cmbKontrakte", "zrp_mod_VK_KontraktArtikel",
            { { "@KundenID", 9011 }, { "@ArtikelNr", QStringLiteral("A-1") }, { "@Datum", QStringLiteral("2025-02-01") } }, {} },
    };
    for (const Cascade& c : cascades) {
        // Many rows use the same key and procedure, so the expected values are added to the trace
        // to tell them apart.
        SCOPED_TRACE(std::string(c.procedure) + " " + QStringList(c.expected.values()).join(u',').toStdString());
        // Both a missing and a surplus value fail, because the sets have to be equal.
        EXPECT_EQ(listed(c.key, c.procedure, c.filters), c.expected);
    }
}

TEST_F(LookupKeysTest, UnparseableContractDateIsRefusedWithItsText)
{
    // The text fails as a date twice over: February has no day 31, and a letter follows the year.
    // It must end in an error and not be taken as empty, because an empty date means today and
    // would list contracts for the wrong day.
    db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@Datum"), QStringLiteral("31.02.2024x") } };
    try {
        run(QStringLiteral("zrp_mod_VK_KontraktArtikel"), p);
        // Reached only if the call did not throw; FAIL() then ends the test. An exception of
        // another type is not caught here and is reported by the test framework as a failure.
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("31.02.2024x")));
    }
}

// The cells of one row for a few keys whose layout builds or replaces values.
TEST_F(LookupKeysTest, CellsBuildNamesTownsFlagsNumbersAndReplacements)
{
    struct Expect {
        const char* key;
        const char* procedure;
        std::initializer_list<std::pair<const char*, QVariant>> filters;
        // Picks the row to compare out of the result by its first cell; the other rows are passed
        // over.
        const char* boundValue;
        QStringList cells;
    };
    // The cells are given in full, empty ones included, because a dropped empty cell would shift
    // the ones behind it. Numbers have a decimal point and no trailing zeros even in a German
    // session, as in "2.5" and "0.001", while flags are the words "Wahr" and "Falsch".
    const Expect expectations[] = {
        // name cell with and without the suffix: no trailing blank
        { "Kunden", "zrp_Kunden", {}, "9011", { "9011", "Kunde A GmbH" } },
        { "Kunden", "zrp_Kunden", {}, "9013", { "9013", "Kunde 9013" } },
        { "TourSpeditionen", "zrp_TourSpeditionen", {}, "9011", { "9011", "Spedition KG" } },
        // town cell and the customer's default terms
        { "zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden", {}, "9011",
            { "9011", "Kunde A GmbH", "Weg 1", "90111 Aort", "9011", "9011", "9011", "9011", "9011", "9011" } },
        { "zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden", {}, "9013",
            { "9013", "Kunde 9013", "Weg 1", "90111 Aort", "", "", "", "", "", "" } },
        // weight factor as a number; a unit without one leaves the cell empty
        { "Mengeneinheit", "zrp_Mengeneinheit", {}, "9011", { "9011", "A Mengeneinheiten", "0.001" } },
        { "Mengeneinheit", "zrp_Mengeneinheit", {}, "9013", { "9013", "Stück", "" } },
        // flags as yes/no texts
        { "Auftragsarten", "zrp_Auftragsarten", {}, "9011",
            { "9011", "A Auftragsarten", "Wahr", "Falsch", "Falsch", "Falsch", "Falsch", "Wahr", "Falsch" } },
        { "Lager", "zrp_Lager", { { "@StandortID", 9011 } }, "9011", { "9011", "Lager 9011", "Wahr" } },
        // payment terms: six fields under five columns
        { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen", {}, "9011",
            { "9011", "A Zahlungsbedingungen", "10", "2.5", "1", "0", "" } },
        // customer article: VAT rate, "0" when the article has none; no container leaves cell 3 empty
        { "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", { { "@KundenID", 9011 } }, "A-1",
            { "A-1", "Artikel A-1", "", "4.5", "", "9011", "Falsch", "", "", "0.19" } },
        { "zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", { { "@KundenID", 9013 } }, "A-3",
            { "A-3", "Artikel A-3", "", "4.5", "", "9011", "Falsch", "", "", "0" } },
        { "cmbArtikelKasse", "zrp_mod_VK_ArtikelKasse", {}, "A-3",
            { "A-3", "Artikel A-3", "12.5", "", "9011", "0", "9011", "9011" } },
        // the prospect's info text rides behind the payment-terms id
        { "cmbInteressenten", "zrp_mod_VK_AngebotInteressenten", {}, "9011",
            { "9011", "Interessent 9011", "", " ", "", "", "", "", "", "9011info:VIP" } },
        // the person list: first name and name, no password, the language code
        { "cmbPersonalMenue", "zrp_PersonalstammMenue", {}, "9011", { "9011", "Max Muster", "mmuster", "", "Wahr", "DE" } },
        { "zrpAnwender", "zrp_Anwender", {}, "mmuster", { "mmuster", "Max Muster (mmuster)" } },
        { "zrp_PersonalstammAnzeigen", "zrp_PersonalstammAnzeigen", { { "@StandortID", 9011 } }, "9011",
            { "9011", "Muster Max" } },
        // contract: the quantity left to call off
        { "cmbKontrakte", "zrp_mod_VK_KontraktArtikel",
            { { "@KundenID", 9011 }, { "@ArtikelNr", QStringLiteral("A-1") }, { "@Datum", QStringLiteral("15.06.2024") } },
            "9011", { "9011", "A-1", "60", "9.5", "9011", "9011" } },
    };
    for (const Expect& e : expectations) {
        SCOPED_TRACE(std::string(e.key) + " " + e.boundValue);
        const LookupKey* key = find(db(), s(e.key));
        ASSERT_NE(key, nullptr);
        db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@bolSperreJN"), true } };
        for (const auto& [name, value] : e.filters)
            p.set(QString::fromLatin1(name), value);
        const db::RowSet rows = run(s(e.procedure), p);
        bool found = false;
        for (const db::Row row : rows) {
            const QStringList c = cells(*key, row, QStringLiteral("DE"));
            if (c.value(0) != s(e.boundValue))
                continue;
            found = true;
            EXPECT_EQ(c, e.cells);
            // rowText() joins the same cells with tabs, so empty cells have to survive as two tabs
            // in a row.
            EXPECT_EQ(rowText(c), e.cells.join(u'\t'));
        }
        // Without this check a result that lacks the row would pass, since the loop would have
        // compared nothing.
        EXPECT_TRUE(found) << "row not listed";
    }
}

TEST_F(LookupKeysTest, ProcessingStateNamesComeInTheRequestedLanguageWithEnglishFallback)
{
    const LookupKey* key = find(db(), u"zrp_VerarbeitungsstatusAnzeigen");
    ASSERT_NE(key, nullptr);
    // Reads the texts straight from the table as the expected result. The rows are compared by
    // position below, so this sorting has to match that of the procedure.
    const db::RowSet texts = db().query(
        QStringLiteral("SELECT VAVon, VABis, DE, GB FROM VerarbeitungsstatusTexte WHERE Modul = ? ORDER BY VAVon, VABis"),
        { QStringLiteral("Verkauf") });
    ASSERT_FALSE(texts.isEmpty()) << "no base rows for the sales states";
    // DE and GB are columns of the table, while XX is a language it does not have and must end up
    // with the English texts.
    for (const char* language : { "DE", "GB", "XX" }) {
        SCOPED_TRACE(language);
        const db::Params p = params(*key, QStringLiteral("1"), true, {}, QStringLiteral("Verkauf"), s(language));
        // The lock flag was passed as true but has to arrive as false, because this key does not
        // belong to the main filler.
        EXPECT_FALSE(p.boolean(QStringLiteral("bolSperreJN")));
        const db::RowSet rows = run(QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"), p);
        // Equal sizes are required before the loop, as the index i is used on both results.
        ASSERT_EQ(rows.size(), texts.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QStringList c = cells(*key, rows.row(i), s(language));
            const db::Row expected = texts.row(i);
            EXPECT_EQ(c.value(0), expected.text(QStringLiteral("VAVon")));
            EXPECT_EQ(c.value(1), expected.text(QStringLiteral("VABis")));
            const QString de = expected.text(QStringLiteral("DE"));
            const QString gb = expected.text(QStringLiteral("GB"));
            // The German text is expected only for language DE and only if it is not empty. In the
            // other cases, XX included, the English one is expected, even if it is empty itself.
            EXPECT_EQ(c.value(2), QLatin1String(language) == QLatin1String("DE") && !de.isEmpty() ? de : gb);
        }
    }
}

TEST_F(LookupKeysTest, MenuGroupsShowBothLanguagesWithoutAccessKeysAndNoEntryForMissingTexts)
{
    const LookupKey* key = find(db(), u"cmbMenueHauptgruppen");
    ASSERT_NE(key, nullptr);
    // This key names another combo and one of its cells as the source of the person language. The
    // next check ties that name to position 6 of the person list, the cell that holds "DE" for
    // person 9011 in the cell test above.
    EXPECT_EQ(key->personLanguage.control, QStringLiteral("cmbPersonalMenue"));
    EXPECT_EQ(cellNames(*find(db(), u"cmbPersonalMenue")).indexOf(key->personLanguage.cell) + 1, 6);
    {
        db::UnitOfWork unit(db());
        // The row is made for the two special cases: the "&" in the German text marks an access
        // key that must not be shown, and the English text is NULL, that is, missing.
        unit.exec(QStringLiteral("INSERT INTO MenueStruktur (keyID, keyStruktur, Reihenfolge, DE, GB) VALUES (?, ?, ?, ?, ?)"),
            { 9011, QStringLiteral("keyTestGruppe"), 9011, QStringLiteral("&Stammdaten"), QVariant() });
        unit.commit();
    }
    const db::RowSet rows = run(QStringLiteral("zrp_HauptmenueAnzeigen"),
        params(*key, QStringLiteral("1"), false, {}, QStringLiteral("Stammdaten"), QStringLiteral("DE")));
    // A missing text reads "Kein Eintrag" in a German session and "No Entry" in an English one.
    struct Case {
        const char* language;
        const char* personLanguage;
        // The text in the session language. If it is missing the cell stays empty, as in the two
        // GB sessions.
        const char* second;
        // The text in the language of the person. If it is missing, or the person has no language
        // or an unknown one such as "ZZ", the cell gets the replacement text, worded in the
        // session language. With session DE and person GB that is "Kein Eintrag", with session GB
        // and person GB "No Entry".
        const char* third;
    } cases[] = { { "DE", "GB", "Stammdaten", "Kein Eintrag" }, { "DE", "DE", "Stammdaten", "Stammdaten" },
        { "DE", "", "Stammdaten", "Kein Eintrag" }, { "DE", "ZZ", "Stammdaten", "Kein Eintrag" }, { "GB", "GB", "", "No Entry" },
        { "GB", "DE", "", "Stammdaten" } };
    bool found = false;
    for (const db::Row row : rows) {
        // Only the row inserted above has known texts, so other menu groups are skipped; found
        // makes sure that it was met.
        if (row.integer(QStringLiteral("keyID")) != 9011)
            continue;
        found = true;
        for (const Case& c : cases) {
            CellContext context;
            context.sprache = s(c.language);
            context.personSprache = s(c.personLanguage);
            EXPECT_EQ(cells(*key, row, context), (QStringList { "9011", s(c.second), s(c.third) }))
                << c.language << " / " << c.personLanguage;
        }
    }
    EXPECT_TRUE(found);
}

// What the filler passes to the procedure for the values it read on the window.
namespace {

// The keys as the program registers them, for the tests without a database.
const db::ProcedureRegistry& keys()
{
    static db::ProcedureRegistry registry;
    // The comma expression registers the procedures and then yields true. As the initialiser of a
    // static variable it runs on the first call only, so later calls get the filled registry
    // without registering anything twice.
    static const bool registered = (tarvik::test::registerLookupProcedures(registry), true);
    (void)registered;
    return registry;
}

} // namespace

TEST(LookupKeyParams, FallbacksAndSourcesOfTheFilters)
{
    // The flag says whether the combo has a chosen row. The two helpers keep the value and vary
    // the flag, because a control can hold a value without a row being chosen.
    auto chosen = [](QVariant v) { return ControlReading { std::move(v), true }; };
    auto unchosen = [](QVariant v) { return ControlReading { std::move(v), false }; };
    struct Case {
        const char* key;
        ControlReadings readings;
        std::initializer_list<std::pair<const char*, QVariant>> expected; // Null: must be left unset
    };
    // The main filler replaces missing choices: country 7 without a chosen row becomes 1, and with
    // a chosen row it stays 7. The fallback belongs to the filter, so a missing main group becomes
    // 1 but a missing class 0, which does not narrow the list. The contacts of a customer take 5
    // even when no row is chosen, while the delivery addresses fall back to 1. Control names match
    // without regard to case, as CMBLAENDER shows.
    const Case cases[] = {
        { "PLZ", {}, { { "LandID", 1 } } },
        { "PLZ", { { QStringLiteral("cmbLaender"), unchosen(7) } }, { { "LandID", 1 } } },
        { "PLZ", { { QStringLiteral("CMBLAENDER"), chosen(7) } }, { { "LandID", 7 } } },
        { "BLZ", { { QStringLiteral("cmbLaender"), chosen(7) }, { QStringLiteral("cmbPLZ"), chosen(QString()) } },
            { { "LandID", 7 }, { "Ort", QString() } } },
        { "BLZ", { { QStringLiteral("cmbPLZ"), chosen(QStringLiteral("Aort")) } },
            { { "LandID", 1 }, { "Ort", QStringLiteral("Aort") } } },
        { "Lageruntergruppe", {}, { { "LagerhauptgruppeID", 1 }, { "LagerklasseID", 0 } } },
        { "Warenuntergruppe", { { QStringLiteral("cmbWarenklasse"), chosen(4) } },
            { { "WarenhauptgruppeID", 1 }, { "WarenklasseID", 4 } } },
        { "Lagerzonen", { { QStringLiteral("cmbLager"), chosen(3) } },
            { { "StandortID", 1 }, { "LagerID", 3 }, { "LagerbereichID", 1 } } },
        // the customer combo is tested by its value, not by its chosen row
        { "zrp_mod_VK_KundenArtikel", { { QStringLiteral("cmbKunden"), chosen(QString()) } }, { { "KundenID", 1 } } },
        { "zrp_mod_VK_AuftragKundenAnsprechpartner", { { QStringLiteral("cmbKunden"), unchosen(5) } }, { { "KundenID", 5 } } },
        { "zrp_KundenLieferadressenAnzeigen", { { QStringLiteral("cmbKunden"), unchosen(5) } }, { { "KundenID", 1 } } },
        { "mod_EK_LieferantenArtikel", {}, { { "LieferantID", QStringLiteral("1") } } },
        // second filler: values as they stand, no fallback
        { "cmbArtikel", { { QStringLiteral("cmbStandorte"), chosen(9011) } },
            { { "StandortID", 9011 }, { "RechnungsJahr", QVariant() } } },
        { "cmbArtikel", { { QStringLiteral("cmbStandorte"), unchosen(9011) }, { QStringLiteral("cmbJahr"), chosen(QString()) } },
            { { "StandortID", 9011 }, { "RechnungsJahr", QVariant() } } },
        { "cmbArtikelCharge", { { QStringLiteral("cmbStandorte"), chosen(2) } },
            { { "bytArt", QVariant() }, { "StandortID", 2 } } },
        { "cmbArtikelCharge", { { QStringLiteral("optAuswahl"), chosen(1) } },
            { { "bytArt", 1 }, { "StandortID", QVariant() } } },
        { "cmbKontrakte", { { QStringLiteral("txtDatum(3)"), chosen(QStringLiteral("01.02.2024")) } },
            { { "Datum", QStringLiteral("01.02.2024") }, { "KundenID", QVariant() } } },
        { "cmbRohstoffNr", {}, { { "bolRohstoffJN", true } } },
        { "Kunden", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const LookupKey* key = find(keys(), s(c.key));
        ASSERT_NE(key, nullptr);
        const db::Params p = params(*key, QString(), true, c.readings);
        EXPECT_EQ(p.integer(QStringLiteral("Mandant")), 1) << "an empty client text is client 1";
        // The lock was passed as true, and it may reach the parameters only for keys of the main
        // filler.
        EXPECT_EQ(p.boolean(QStringLiteral("bolSperreJN")), key->filler == Filler::Main);
        for (const auto& [name, value] : c.expected) {
            // An invalid variant in the table means that the parameter must not be set at all.
            // That differs from QString(), which is a valid variant holding an empty text: the
            // town of "BLZ" is expected to be set, but empty.
            if (!value.isValid()) {
                EXPECT_FALSE(p.has(QString::fromLatin1(name))) << name;
                continue;
            }
            ASSERT_TRUE(p.has(QString::fromLatin1(name))) << name;
            // Compared as text, so that the number 1 and the text "1" count as equal. The type of
            // a parameter is not checked here.
            EXPECT_EQ(p.value(QString::fromLatin1(name)).toString(), value.toString()) << name;
        }
        // @Mandant, @bolSperreJN and nothing the key does not name
        for (const QString& name : p.names()) {
            bool known = db::Params::sameName(name, u"Mandant") || db::Params::sameName(name, u"bolSperreJN");
            for (const FilterInput& f : key->filters)
                known = known || db::Params::sameName(name, f.parameter);
            EXPECT_TRUE(known) << name.toStdString();
        }
    }
}

TEST(LookupKeyParams, ClientTextAndModuleArguments)
{
    const LookupKey* plz = find(keys(), u"PLZ");
    ASSERT_NE(plz, nullptr);
    EXPECT_EQ(params(*plz, QStringLiteral("2"), false, {}).integer(QStringLiteral("Mandant")), 2);
    // Blanks around the number are ignored, and 0 must stay 0. It is the client of the log-in and
    // must not be mistaken for an empty text, which becomes client 1.
    EXPECT_EQ(params(*plz, QStringLiteral(" 0 "), false, {}).integer(QStringLiteral("Mandant")), 0);
    // Text that is not a number is refused with an exception and does not fall back to 1, which
    // would show the data of another client or country. The same holds for a value read from a
    // control.
    EXPECT_THROW(params(*plz, QStringLiteral("abc"), false, {}), std::invalid_argument);
    EXPECT_THROW(params(*plz, QStringLiteral("1"), false, { { QStringLiteral("cmbLaender"), { QStringLiteral("x"), true } } }),
        std::invalid_argument);

    const LookupKey* states = find(keys(), u"zrp_VerarbeitungsstatusAnzeigen");
    ASSERT_NE(states, nullptr);
    const db::Params p = params(*states, QStringLiteral("1"), true, {}, QStringLiteral("Einkauf"), QStringLiteral("GB"));
    EXPECT_EQ(p.text(QStringLiteral("Modul")), QStringLiteral("Einkauf"));
    EXPECT_EQ(p.text(QStringLiteral("Sprache")), QStringLiteral("GB"));
    // Only this key passes module and language.
    const LookupKey* anreden = find(keys(), u"cmbAnreden");
    ASSERT_NE(anreden, nullptr);
    // Module and language are given here as well, and have to be dropped because this key does not
    // use them.
    const db::Params a = params(*anreden, QStringLiteral("1"), true, {}, QStringLiteral("Verkauf"), QStringLiteral("DE"));
    EXPECT_FALSE(a.has(QStringLiteral("Modul")));
    EXPECT_FALSE(a.has(QStringLiteral("Sprache")));
}

TEST(LookupKeyTable, KeysAreFoundExactlyAndLayoutsKeepTheirColumnNumbers)
{
    EXPECT_NE(find(keys(), u"Änderungsgrund"), nullptr);
    // The lookup distinguishes case also for letters outside ASCII, so the key has to be written
    // exactly as registered. Control and parameter names are more lenient.
    EXPECT_EQ(find(keys(), u"änderungsgrund"), nullptr) << "keys are compared with case";
    EXPECT_EQ(find(keys(), u"plz"), nullptr);
    EXPECT_EQ(find(keys(), u"unknown"), nullptr);
    // With a filler given, only keys of that filler are found. This key belongs to the second one,
    // so asking the main filler for it gives null.
    EXPECT_EQ(find(keys(), Filler::Main, u"cmbKontrakte"), nullptr);
    ASSERT_NE(find(keys(), Filler::Second, u"cmbKontrakte"), nullptr);
    EXPECT_TRUE(find(keys(), u"cmbKontrakte")->clearFirst);

    struct Layout {
        const char* key;
        const char* target;
        // Columns and cells are counted separately because a row may carry more values than the
        // list shows, or have fewer cells than columns: the customer articles have 11 columns for
        // 10 cells, the payment terms 5 columns for 7 cells.
        int columns;
        int cells;
        int display;
    } layouts[] = {
        { "zrp_mod_VK_KundenArtikel", "cmbKundenArtikel", 11, 10, 1 },
        { "zrp_mod_LG_ArtikelLagerung", "cmbLagerArtikelstamm", 11, 10, 1 },
        { "zrp_mod_LG_ArtikelLagerungAusBestellung", "cmbLagerArtikelstamm", 10, 10, 1 },
        { "Zahlungsbedingungen", "cmbZahlungsbedingungen", 5, 7, 2 },
        { "zrp_VerarbeitungsstatusAnzeigen", "cmbVA", 3, 3, 3 },
        { "cmbStuecklistenArtikel", "cmbStueckliste", 2, 2, 2 },
        { "Lieferanten", "cmbLieferanten", 2, 2, 2 },
        { "cmbPersonalMenue", "cmbPersonalMenue", 6, 6, 2 },
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.key);
        const LookupKey* key = find(keys(), s(l.key));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->target, s(l.target));
        EXPECT_EQ(key->columns.size(), l.columns);
        EXPECT_EQ(key->cells.size(), l.cells);
        EXPECT_EQ(key->displayColumn, l.display);
    }
    // Widths that look like slips but are what the windows were built with.
    EXPECT_EQ(find(keys(), u"Chargenschluessel")->columns.at(1).width, 170);
    EXPECT_EQ(find(keys(), u"zrp_PersonalstammAnzeigen")->columns.at(1).width, 150);
    EXPECT_EQ(find(keys(), u"cmbRohstoffNr")->columns.at(2).width, 1);
    // The order of the names is part of the comparison.
    EXPECT_EQ(find(keys(), u"Lieferanten")->procedures, (QStringList { "zrp_Lieferanten", "zrp_mod_EK_BestellungLieferanten" }));
}

// Windows read a chosen row's cells by name: every key names each of its cells, and no name
// stands for two cells (the second would never be read).
TEST(LookupKeyCells, EveryKeyNamesEachCellOnce)
{
    for (const LookupKey& key : allKeys(keys())) {
        SCOPED_TRACE(key.key.toStdString());
        const QStringList names = cellNames(key);
        // Equal sizes are required because the loop below uses one index for the names and the
        // cells.
        ASSERT_EQ(names.size(), key.cells.size());
        QStringList seen;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A blank cell holds nothing to read, so it must have no name. It is skipped before
            // the duplicate check, and a layout may thus have several of them.
            if (key.cells.at(i).kind == CellKind::Blank) {
                EXPECT_TRUE(names.at(i).isEmpty());
                continue;
            }
            EXPECT_FALSE(names.at(i).isEmpty()) << "cell " << i + 1;
            // Names that differ only in case count as duplicates.
            EXPECT_FALSE(seen.contains(names.at(i), Qt::CaseInsensitive)) << names.at(i).toStdString();
            seen.append(names.at(i));
        }
    }
    // The cells made of several columns carry their column's caption.
    EXPECT_EQ(cellNames(*find(keys(), u"zrp_mod_VK_AuftragKunden")).mid(0, 4),
        (QStringList { "KundenID", "Name1", "Strasse", "PLZOrt" }));
    // mid(5) takes the cells from the sixth on. With 7 cells under 5 columns, these are the two
    // that have no visible column and can be reached only by their names.
    EXPECT_EQ(cellNames(*find(keys(), u"Zahlungsbedingungen")).mid(5), (QStringList { "Skonto3", "Nettotage" }));
}

TEST(LookupKeyCells, FlagTextsAreReadBack)
{
    // Flags are accepted as German or English words and as 1 or -1, with case and surrounding
    // blanks ignored.
    for (const char* yes : { "Wahr", "True", "1", "-1", " wahr " })
        EXPECT_TRUE(flagCell(s(yes))) << yes;
    // Unknown and empty texts read as false and raise no error, so a missing cell counts as "no".
    for (const char* no : { "Falsch", "False", "0", "", "x" })
        EXPECT_FALSE(flagCell(s(no))) << no;
}

} // namespace
