// The windows rely on the server refusing what would break the data: deleting a row that is
// still named elsewhere (message 28), a second row under a taken key (message 21, and the
// position saves that move on to the next free number), a row that names what does not
// exist. Each refusal must reach the program as the integrity category on both engines.
#include "datamodel/RowMaker.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace tarvik;
using tarvik::test::DbTest;
using tarvik::test::RowMaker;

namespace {

using Step = std::function<void(RowMaker&, db::UnitOfWork&)>;

struct RefusalCase {
    const char* what;
    Step fixture; // committed before the refused step
    Step refused;
    // a statement returning a row while the fixture is still intact afterwards
    const char* intact = nullptr;
};

QVariantMap v(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap out;
    for (const auto& [k, val] : values)
        out.insert(QString::fromLatin1(k), val);
    return out;
}

Step insert(const char* table, QVariantMap values, RowMaker::Parents parents = RowMaker::Parents::Create)
{
    return [table, values, parents](RowMaker& m, db::UnitOfWork& u) { m.insert(u, QString::fromLatin1(table), values, parents); };
}

Step exec(const char* sql, QVariantList params)
{
    return [sql, params](RowMaker&, db::UnitOfWork& u) { u.exec(QString::fromLatin1(sql), params); };
}

Step both(Step a, Step b)
{
    return [a, b](RowMaker& m, db::UnitOfWork& u) {
        a(m, u);
        b(m, u);
    };
}

const RefusalCase kCases[] = {
    // code-table rows still in use
    { "quantity unit of an article",
        insert("Artikelstamm", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" }, { "MengeneinheitID", 7 } })),
        exec("DELETE FROM Mengeneinheiten WHERE Mandant = ? AND MengeneinheitID = ?", { 1, 7 }),
        "SELECT 1 FROM Mengeneinheiten WHERE Mandant = 1 AND MengeneinheitID = 7" },
    { "country of a postcode", insert("Postleitzahlen", v({ { "LandID", 9 }, { "PLZ", "20457" }, { "ORT", "Hamburg" } })),
        exec("DELETE FROM Laender WHERE LandID = ?", { 9 }) },
    { "country of a customer address", insert("Kunden", v({ { "Mandant", 1 }, { "KundenID", 3 }, { "LandID", 9 } })),
        exec("DELETE FROM Laender WHERE LandID = ?", { 9 }) },
    { "shipping method of a customer", insert("Kunden", v({ { "Mandant", 1 }, { "KundenID", 3 }, { "VersandartID", 4 } })),
        exec("DELETE FROM Versandarten WHERE Mandant = ? AND VersandartID = ?", { 1, 4 }) },
    { "customer kind of a customer", insert("Kunden", v({ { "Mandant", 1 }, { "KundenID", 3 }, { "KundenartID", 2 } })),
        exec("DELETE FROM Kundenarten WHERE Mandant = ? AND KundenartID = ?", { 1, 2 }) },
    { "area of a representative", insert("Aussendienst", v({ { "Mandant", 1 }, { "AussendienstID", 3 }, { "GebietID", 2 } })),
        exec("DELETE FROM Gebiete WHERE Mandant = ? AND GebietID = ?", { 1, 2 }) },
    { "cost type used as the cost unit of an article",
        insert("ArtikelstammVerkauf", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" }, { "KostentraegerID", 5 } })),
        exec("DELETE FROM Kostenarten WHERE Mandant = ? AND KostenartID = ?", { 1, 5 }) },
    { "dunning level of a notice",
        insert("Mahnungen",
            v({ { "Mandant", 1 }, { "Standort", 1 }, { "MahnstufeID", 2 }, { "RechnungsNr", 8 }, { "RechnungsJahr", 2024 } })),
        exec("DELETE FROM Mahnstufen WHERE Mandant = ? AND MahnstufeID = ?", { 1, 2 }) },
    { "blocking reason of a posting type",
        insert("Buchungsarten", v({ { "Mandant", 1 }, { "BuchungsartID", 8 }, { "SperrgrundID", 3 } })),
        exec("DELETE FROM Sperrgruende WHERE Mandant = ? AND SperrgrundID = ?", { 1, 3 }) },
    // partners and articles in use
    { "customer with an order",
        insert("Auftragskopf", v({ { "Mandant", 1 }, { "AuftragsNr", 1 }, { "AuftragsJahr", 2024 }, { "KundenID", 10 } })),
        exec("DELETE FROM Kunden WHERE Mandant = ? AND KundenID = ?", { 1, 10 }),
        "SELECT 1 FROM Kunden WHERE Mandant = 1 AND KundenID = 10" },
    { "customer with a commission row", insert("AussendienstProvisionen", v({ { "Mandant", 1 }, { "KundenID", 10 } })),
        exec("DELETE FROM Kunden WHERE Mandant = ? AND KundenID = ?", { 1, 10 }) },
    { "customer with customer articles",
        insert("ArtikelstammKunde", v({ { "Mandant", 1 }, { "KundenID", 10 }, { "ArtikelNr", "A-1" } })),
        exec("DELETE FROM Kunden WHERE Mandant = ? AND KundenID = ?", { 1, 10 }) },
    { "prospect with an offer", insert("Angebotskopf", v({ { "Mandant", 1 }, { "InteressentenID", 6 } })),
        exec("DELETE FROM Interessenten WHERE Mandant = ? AND InteressentenID = ?", { 1, 6 }) },
    { "supplier with a purchase order",
        insert(
            "Bestellkopf", v({ { "Mandant", 1 }, { "BestellNr", 1 }, { "Bestelljahr", 2024 }, { "LieferantID", "MEIER-07" } })),
        exec("DELETE FROM Lieferanten WHERE Mandant = ? AND LieferantID = ?", { 1, QStringLiteral("MEIER-07") }) },
    { "supplier with supplier articles",
        insert("ArtikelstammLieferant", v({ { "Mandant", 1 }, { "LieferantID", "MEIER-07" }, { "ArtikelNr", "A-1" } })),
        exec("DELETE FROM Lieferanten WHERE Mandant = ? AND LieferantID = ?", { 1, QStringLiteral("MEIER-07") }) },
    { "article with stock units",
        insert("Buchungseinheiten", v({ { "Mandant", 1 }, { "BuchungsID", 100 }, { "ArtikelNr", "A-2" }, { "Menge", 5 } })),
        exec("DELETE FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?", { 1, QStringLiteral("A-2") }),
        // the stock data, which would go with the article, is still there
        "SELECT 1 FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A-2'" },
    { "article on an order position",
        insert("Auftragsposition",
            v({ { "Mandant", 1 }, { "AuftragsNr", 1 }, { "AuftragsJahr", 2024 }, { "Auftragsposition", 1 },
                { "ArtikelNr", "A-3" } })),
        exec("DELETE FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?", { 1, QStringLiteral("A-3") }) },
    { "article on a purchase order position",
        insert("Bestellposition",
            v({ { "Mandant", 1 }, { "BestellNr", 1 }, { "Bestelljahr", 2024 }, { "Bestellposition", 1 },
                { "ArtikelNr", "A-3" } })),
        exec("DELETE FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?", { 1, QStringLiteral("A-3") }) },
    { "stock unit of a reservation", insert("AuftragsReservierungen", v({ { "Mandant", 1 }, { "BuchungsID", 100 } })),
        exec("DELETE FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?", { 1, 100 }) },
    { "site with a warehouse", insert("Lager", v({ { "Mandant", 1 }, { "LagerID", 2 }, { "StandortID", 4 } })),
        exec("DELETE FROM Standorte WHERE Mandant = ? AND StandortID = ?", { 1, 4 }) },
    { "warehouse of an order position", insert("Auftragsposition", v({ { "Mandant", 1 }, { "VersandLagerID", 2 } })),
        exec("DELETE FROM Lager WHERE Mandant = ? AND LagerID = ?", { 1, 2 }) },
    { "person who is the clerk of an order", insert("Auftragskopf", v({ { "Mandant", 1 }, { "SachbearbeiterMandantID", 5 } })),
        exec("DELETE FROM Personalstamm WHERE Mandant = ? AND PersonalID = ?", { 1, 5 }) },

    // a second row under a taken key
    { "second customer under one number", insert("Kunden", v({ { "Mandant", 1 }, { "KundenID", 3 } })),
        insert("Kunden", v({ { "Mandant", 1 }, { "KundenID", 3 }, { "Name1", "zweiter" } })) },
    { "second supplier under one typed key", insert("Lieferanten", v({ { "Mandant", 1 }, { "LieferantID", "MEIER-07" } })),
        insert("Lieferanten", v({ { "Mandant", 1 }, { "LieferantID", "MEIER-07" } })) },
    { "second postcode of one country", insert("Postleitzahlen", v({ { "LandID", 1 }, { "PLZ", "20457" } })),
        insert("Postleitzahlen", v({ { "LandID", 1 }, { "PLZ", "20457" }, { "ORT", "anders" } })) },
    { "second country under one number", insert("Laender", v({ { "LandID", 9901 }, { "Land", "XA" } })),
        insert("Laender", v({ { "LandID", 9901 }, { "Land", "XB" } })) },
    { "order position number taken",
        insert("Auftragsposition", v({ { "Mandant", 1 }, { "Auftragsposition", 1 }, { "ArtikelNr", "A-1" } })),
        insert("Auftragsposition", v({ { "Mandant", 1 }, { "Auftragsposition", 1 }, { "ArtikelNr", "A-9" } })) },
    { "offer position number taken", insert("Angebotsposition", v({ { "Mandant", 1 }, { "Angebotsposition", 1 } })),
        insert("Angebotsposition", v({ { "Mandant", 1 }, { "Angebotsposition", 1 } })) },
    { "purchase order position number taken", insert("Bestellposition", v({ { "Mandant", 1 }, { "Bestellposition", 1 } })),
        insert("Bestellposition", v({ { "Mandant", 1 }, { "Bestellposition", 1 } })) },
    { "second dunning notice of one level", insert("Mahnungen", v({ { "Mandant", 1 }, { "MahnstufeID", 1 } })),
        insert("Mahnungen", v({ { "Mandant", 1 }, { "MahnstufeID", 1 } })) },
    { "second bin of one name in a zone", insert("Stellplaetze", v({ { "Mandant", 1 }, { "Stellplatz", "01-01-01" } })),
        insert("Stellplaetze", v({ { "Mandant", 1 }, { "Stellplatz", "01-01-01" } })) },
    { "second batch account of one batch",
        insert("Chargenkonto", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" }, { "Charge", "2024-05-0001" } })),
        insert("Chargenkonto", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" }, { "Charge", "2024-05-0001" } })) },
    { "second caption row of one control",
        insert("LabelUebersetzung", v({ { "FormularName", "frmKunden" }, { "Feldname", "lblDaten(3)" } })),
        insert("LabelUebersetzung", v({ { "FormularName", "frmKunden" }, { "Feldname", "lblDaten(3)" } })) },

    // a row naming what does not exist
    { "stock unit of an article without stock data", insert("Artikelstamm", v({ { "Mandant", 1 }, { "ArtikelNr", "A-5" } })),
        insert("Buchungseinheiten", v({ { "Mandant", 1 }, { "BuchungsID", 1 }, { "ArtikelNr", "A-5" } }),
            RowMaker::Parents::Leave) },
    { "purchase order of an unknown supplier", insert("Standorte", v({ { "Mandant", 1 }, { "StandortID", 1 } })),
        insert("Bestellkopf", v({ { "Mandant", 1 }, { "StandortID", 1 }, { "LieferantID", "NIEMAND" } }),
            RowMaker::Parents::Leave) },
    { "customer article of an unknown customer",
        both(insert("Artikelstamm", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" } })),
            insert("Kunden", v({ { "Mandant", 2 }, { "KundenID", 3 } }))),
        // the customer exists, but for another client company
        insert(
            "ArtikelstammKunde", v({ { "Mandant", 1 }, { "KundenID", 3 }, { "ArtikelNr", "A-1" } }), RowMaker::Parents::Leave) },
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.what;
}

class Refusals : public DbTest, public ::testing::WithParamInterface<RefusalCase> { };

} // namespace

TEST_P(Refusals, ArriveAsIntegrityAndChangeNothing)
{
    const RefusalCase& c = GetParam();
    RowMaker maker(db());
    {
        db::UnitOfWork unit(db());
        c.fixture(maker, unit);
        unit.commit();
    }
    try {
        db::UnitOfWork unit(db());
        c.refused(maker, unit);
        unit.commit();
        ADD_FAILURE() << c.what << ": not refused";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Integrity) << c.what << ": " << e.description().toStdString();
        EXPECT_EQ(e.oldNumber(), db::DbError::IntegrityNumber);
    }
    if (c.intact) {
        EXPECT_FALSE(db::values::isNull(db().scalar(QString::fromLatin1(c.intact)))) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DataModel, Refusals, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<RefusalCase>& param) {
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// What belongs to a row goes with it: the satellites of an article without stock, the menu
// rows of a person, the positions of a price list, the scale of a supplier article.
TEST_F(DbTest, DependentRowsGoWithTheirOwner)
{
    struct Owned {
        const char* what;
        Step fixture;
        const char* deleteOwner;
        QVariantList params;
        const char* remaining; // counts the dependent rows left
    };
    const Owned cases[] = {
        { "article satellites",
            both(insert("ArtikelstammVerkauf", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" } })),
                insert("ArtikelstammLager", v({ { "Mandant", 1 }, { "ArtikelNr", "A-1" } }))),
            "DELETE FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?", { 1, QStringLiteral("A-1") },
            "SELECT (SELECT COUNT(*) FROM ArtikelstammVerkauf WHERE Mandant = 1) + (SELECT COUNT(*) FROM ArtikelstammLager WHERE "
            "Mandant = 1)" },
        { "menu rows of a person",
            both(insert("Menue", v({ { "keyName", "keyTestEintrag" }, { "keyStruktur", "mnuAdressen" } })),
                insert("MenuePersonal", v({ { "Mandant", 1 }, { "PersonalID", 4 }, { "keyName", "keyTestEintrag" } }))),
            "DELETE FROM Personalstamm WHERE Mandant = ? AND PersonalID = ?", { 1, 4 },
            "SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = 4" },
        { "positions of a price list",
            insert("Preislistenposition", v({ { "Mandant", 1 }, { "PreislisteID", 2 }, { "ArtikelNr", "A-1" } })),
            "DELETE FROM Preislistenkopf WHERE Mandant = ? AND PreislisteID = ?", { 1, 2 },
            "SELECT COUNT(*) FROM Preislistenposition WHERE Mandant = 1" },
        { "scale of a supplier article",
            insert(
                "ArtikelstammLieferantStaffel", v({ { "Mandant", 1 }, { "LieferantID", "MEIER-07" }, { "ArtikelNr", "A-1" } })),
            "DELETE FROM ArtikelstammLieferant WHERE Mandant = ? AND LieferantID = ? AND ArtikelNr = ?",
            { 1, QStringLiteral("MEIER-07"), QStringLiteral("A-1") },
            "SELECT COUNT(*) FROM ArtikelstammLieferantStaffel WHERE Mandant = 1" },
    };
    for (const Owned& c : cases) {
        SCOPED_TRACE(c.what);
        RowMaker maker(db());
        db::UnitOfWork unit(db());
        c.fixture(maker, unit);
        ASSERT_GT(db().scalar(QString::fromLatin1(c.remaining)).toInt(), 0);
        EXPECT_NO_THROW(unit.exec(QString::fromLatin1(c.deleteOwner), c.params));
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.remaining)).toInt(), 0);
        // rolled back when the unit ends: the next case starts from the same database
    }
}
