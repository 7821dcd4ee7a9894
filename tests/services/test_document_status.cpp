// Opening a document for editing and closing it again: the processing status as a
// compare-and-set mark that two workstations see.

#include "ServiceTest.h"
#include "services/document/Verarbeitungsstatus.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::document;
using tarvik::services::frame::DocumentKey;
using tarvik::test::ServiceTest;

namespace {

class DocumentStatus : public ServiceTest {
protected:
    DocumentStatus()
    {
        for (int mandant : { 1, 2 }) {
            exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Lager')"), { mandant });
            exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1) VALUES (?, 7, 'Kunde')"),
                { mandant });
            exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (?, 'L100', 'Chemie Nord')"),
                { mandant });
            // The same number and year in both client companies.
            exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID, "
                                "Verarbeitungsstatus) VALUES (?, 5, 2025, 1, 7, 10)"),
                { mandant });
            exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                                "Verarbeitungsstatus) VALUES (?, 5, 2025, 1, 'L100', 30)"),
                { mandant });
        }
    }

    int status(db::Database& on, const QString& table, int mandant)
    {
        const QString nr = table == QLatin1String("Angebotskopf") ? QStringLiteral("AngebotsNr") : QStringLiteral("BestellNr");
        return on
            .scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM ") + table + QStringLiteral(" WHERE Mandant = ? AND ") + nr
                    + QStringLiteral(" = 5"),
                { mandant })
            .toInt();
    }

    Oeffnung open(db::Database& on, const Belegart& art, const DocumentKey& key)
    {
        db::UnitOfWork unit(on);
        const Oeffnung o = BelegOeffnen(unit, art, key);
        unit.commit();
        return o;
    }

    bool close(db::Database& on, const Belegart& art, const DocumentKey& key, const Oeffnung& o)
    {
        db::UnitOfWork unit(on);
        const bool back = BelegSchliessen(unit, art, key, o);
        unit.commit();
        return back;
    }

    const DocumentKey offer { 1, 1, 5, 2025, 7 };
    const DocumentKey order { 1, 1, 5, 2025, QStringLiteral("L100") };
};

TEST_F(DocumentStatus, OpeningMarksTheHeadAndClosingPutsTheStatusReadBack)
{
    const Oeffnung o = open(db(), Angebot(), offer);
    EXPECT_TRUE(o.geoeffnet());
    EXPECT_EQ(o.vorher, 10);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 2), 10) << "the other client company's offer 5/2025";
    EXPECT_TRUE(close(db(), Angebot(), offer, o));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);

    // A purchase order opens with 20 and closes with 10, whatever it read.
    const Oeffnung b = open(db(), Bestellung(), order);
    EXPECT_TRUE(b.geoeffnet());
    EXPECT_EQ(b.vorher, 30);
    EXPECT_EQ(status(db(), QStringLiteral("Bestellkopf"), 1), 20);
    EXPECT_TRUE(close(db(), Bestellung(), order, b));
    EXPECT_EQ(status(db(), QStringLiteral("Bestellkopf"), 1), 10);
}

TEST_F(DocumentStatus, ADocumentOpenAtAnotherWorkstationOpensReadOnlyAndIsNotPutBack)
{
    auto second = database.openSecond();
    const Oeffnung first = open(*second, Angebot(), offer);
    ASSERT_TRUE(first.geoeffnet());

    const Oeffnung mine = open(db(), Angebot(), offer);
    EXPECT_EQ(mine.ergebnis, Oeffnung::Ergebnis::Gesperrt);
    EXPECT_TRUE(mine.schreibgeschuetzt());
    EXPECT_EQ(mine.vorher, 35);
    // Closing the read-only window leaves the other workstation's mark alone.
    EXPECT_FALSE(close(db(), Angebot(), offer, mine));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    // The workstation that holds it puts back the status it read, not the 35 the second read.
    EXPECT_TRUE(close(*second, Angebot(), offer, first));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
}

TEST_F(DocumentStatus, ClosingLeavesAHeadThatAnotherStepMovedOn)
{
    const Oeffnung o = open(db(), Angebot(), offer);
    ASSERT_TRUE(o.geoeffnet());
    // Printed at another workstation while the window had it open.
    auto second = database.openSecond();
    {
        db::UnitOfWork unit(*second);
        unit.exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 39 WHERE Mandant = 1 AND AngebotsNr = 5"));
        unit.commit();
    }
    EXPECT_FALSE(close(db(), Angebot(), offer, o));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 39);
}

TEST_F(DocumentStatus, TheKeyNamesOneDocumentOfOneClientCompany)
{
    struct Case {
        const char* name;
        DocumentKey key;
        Oeffnung::Ergebnis expected;
    } cases[] = {
        { "client company 2", { 2, 1, 5, 2025, 7 }, Oeffnung::Ergebnis::Geoeffnet },
        { "another year", { 1, 1, 5, 2024, 7 }, Oeffnung::Ergebnis::Fehlt },
        { "another site", { 1, 2, 5, 2025, 7 }, Oeffnung::Ergebnis::Fehlt },
        { "another prospect", { 1, 1, 5, 2025, 8 }, Oeffnung::Ergebnis::Fehlt },
        { "no number", { 1, 1, 0, 2025, {} }, Oeffnung::Ergebnis::Fehlt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Oeffnung o = open(db(), Angebot(), c.key);
        EXPECT_EQ(o.ergebnis, c.expected);
        close(db(), Angebot(), c.key, o);
    }
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 2), 10);
}

} // namespace
