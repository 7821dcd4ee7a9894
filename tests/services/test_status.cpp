/*
 * Tests the functions that set, compare-and-set and name the processing status of document rows.
 * The fixture seeds two clients with identical master data, and its helpers insert offers and read
 * back head and position status, so a test can check the row that should move as well as the
 * neighbours that should not. Changes go through VerarbeitungsstatusSetzen, which returns the
 * number of rows moved, or VerarbeitungsstatusWechseln, which also takes the expected old status
 * and returns whether the change applied. Which tables and steps are accepted depends on the
 * procedure registry attached to the database, and one test swaps that registry for its own.
 */
#include "ServiceTest.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "services/modVerarbeitungsstatus.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::modVerarbeitungsstatus;
using tarvik::test::ServiceTest;

namespace {

class ProcessingStatus : public ServiceTest {
protected:
    ProcessingStatus()
    {
        // Both clients get the same keys, so a status change that ignored Mandant would also hit
        // the other client's rows. The offers inserted later refer to these three rows.
        for (int mandant : { 1, 2 }) {
            exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Lager')"), { mandant });
            exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1) VALUES (?, 1, 'Kunde')"),
                { mandant });
            exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, 'A1', 'Artikel')"),
                { mandant });
        }
    }

    // Inserts an offer head and its positions, numbered from 1. No status is given, so the rows
    // start at the column's default, which the tests expect to be 10. With positions = 0 only the
    // head is written.
    void offer(int mandant, qint64 nr, int year, int positions)
    {
        exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID) "
                            "VALUES (?, ?, ?, 1, 1)"),
            { mandant, nr, year });
        for (int p = 1; p <= positions; ++p) {
            exec(QStringLiteral("INSERT INTO Angebotsposition (Mandant, AngebotsNr, AngebotsJahr, Angebotsposition, ArtikelNr) "
                                "VALUES (?, ?, ?, ?, 'A1')"),
                { mandant, nr, year, p });
        }
    }

    int headStatus(int mandant, qint64 nr, int year)
    {
        return db()
            .scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM Angebotskopf WHERE Mandant = ? AND AngebotsNr = ? "
                                   "AND AngebotsJahr = ?"),
                { mandant, nr, year })
            .toInt();
    }

    QList<int> positionStatus(int mandant, qint64 nr, int year)
    {
        QList<int> l;
        // Sorting by position makes list index i stand for position i + 1, so the expected lists
        // can be compared element by element.
        const db::RowSet rs = db().query(QStringLiteral("SELECT Verarbeitungsstatus FROM Angebotsposition WHERE Mandant = ? AND "
                                                        "AngebotsNr = ? AND AngebotsJahr = ? ORDER BY Angebotsposition"),
            { mandant, nr, year });
        for (const db::Row r : rs)
            l.append(int(r.integer(QStringLiteral("Verarbeitungsstatus"))));
        return l;
    }
};

} // namespace

TEST_F(ProcessingStatus, SetOnTheHeadOnePositionOrAllPositionsOfOneDocument)
{
    offer(1, 7, 2024, 3);
    offer(1, 7, 2023, 1); // same number, other year
    offer(2, 7, 2024, 1); // same document key, other client

    // Position 0 with a head table addresses the head alone. The result 1 is the number of rows
    // moved.
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotskopf"), 7, 2024, 0, 39), 1);
    EXPECT_EQ(headStatus(1, 7, 2024), 39);
    EXPECT_EQ(headStatus(1, 7, 2023), 10);
    EXPECT_EQ(headStatus(2, 7, 2024), 10);

    // Position 2 picks a single row: { 10, 10, 10 } becomes { 10, 39, 10 }.
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotsposition"), 7, 2024, 2, 39), 1);
    EXPECT_EQ(positionStatus(1, 7, 2024), (QList<int> { 10, 39, 10 }));
    // every position: those not there yet move, the one there stays
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("angebotsPOSITION"), 7, 2024, 0, 39), 2);
    // The call returned 2 and not 3 because position 2 already stood at 39. It also spelled the
    // table name in another letter case, so the lookup must not depend on case.
    EXPECT_EQ(positionStatus(1, 7, 2024), (QList<int> { 39, 39, 39 }));
    EXPECT_EQ(positionStatus(1, 7, 2023), (QList<int> { 10 }));
    EXPECT_EQ(positionStatus(2, 7, 2024), (QList<int> { 10 }));

    // An offer that does not exist is reported by the count 0, not by an exception, so a caller
    // learns of it from the return value.
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotskopf"), 8, 2024, 0, 39), 0) << "no such offer";
}

TEST_F(ProcessingStatus, StocktakingHeadHasNoYear)
{
    exec(QStringLiteral("INSERT INTO InventurKopf (Mandant, InventurID, StandortID) VALUES (1, 3, 1)"));
    exec(QStringLiteral("INSERT INTO InventurKopf (Mandant, InventurID, StandortID) VALUES (1, 4, 1)"));
    // The stocktaking head is found by its number alone, so 0 is passed for both year and
    // position.
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("InventurKopf"), 3, 0, 0, 20), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = 3")).toInt(), 20);
    // Row 4 must keep the starting status; it would move too if the update lost its condition on
    // the number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = 4")).toInt(), 10);
}

TEST_F(ProcessingStatus, CompareAndSetRefusesADocumentThatChangedMeanwhile)
{
    offer(1, 9, 2024, 2);
    // A second connection to the same database plays the other workstation and sees what db() has
    // written.
    auto second = database.openSecond();

    // Workstation A prints the offer (10 -> 39).
    EXPECT_TRUE(VerarbeitungsstatusWechseln(session, db(), QStringLiteral("Angebotskopf"), 9, 2024, 0, 10, 39));
    // Workstation B, which still saw 10, wants to cancel it: refused, nothing changed.
    EXPECT_FALSE(VerarbeitungsstatusWechseln(session, *second, QStringLiteral("Angebotskopf"), 9, 2024, 0, 10, 200));
    EXPECT_EQ(headStatus(1, 9, 2024), 39);
    // From what it reads now, cancelling is no step of a printed offer.
    EXPECT_THROW(VerarbeitungsstatusWechseln(session, *second, QStringLiteral("Angebotskopf"), 9, 2024, 0, 39, 200), db::Refusal);
    // There are two kinds of refusal: an outdated expected status gives false, while a matching
    // one with a step that is not allowed (39 to 200) throws db::Refusal. Neither may write.
    EXPECT_EQ(headStatus(1, 9, 2024), 39);

    // Inside a unit of work the change is part of it: a failed step undoes it.
    {
        // The unit is not committed, so its destructor at the closing brace rolls the change back.
        // This works only as long as the function does not commit by itself while a unit of work
        // is open.
        db::UnitOfWork unit(db());
        EXPECT_TRUE(VerarbeitungsstatusWechseln(session, db(), QStringLiteral("Angebotsposition"), 9, 2024, 0, 10, 200));
    }
    EXPECT_EQ(positionStatus(1, 9, 2024), (QList<int> { 10, 10 }));
}

TEST_F(ProcessingStatus, TableNamesComeFromTheFixedList)
{
    const QStringList tables = registeredStatusTables(*db().procedures());
    // The exact count makes this test fail when a table is added to or dropped from the
    // registration, even if it is not one of the four names below.
    EXPECT_EQ(tables.size(), 16);
    for (const char* table : { "Angebotskopf", "AussendienstProvisionen", "EKRechnungsposition", "InventurKopf" })
        EXPECT_TRUE(tables.contains(QLatin1String(table))) << table;
    // A registered name without a table in the schema would otherwise be noticed only when
    // somebody set a status in it.
    for (const QString& table : tables)
        EXPECT_TRUE(db().hasTable(table)) << table.toStdString();
    // Further accepted spellings. No document 1 of 2024 exists here, so an accepted name gives 0,
    // whereas an unknown one would throw as in the checks below.
    for (const QString& alias :
        { QStringLiteral("AuftragsKopf"), QStringLiteral("PackscheinKopf"), QStringLiteral("LieferscheinKopf") })
        EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), alias, 1, 2024, 0, 20), 0) << alias.toStdString();
    EXPECT_THROW(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Personalstamm"), 1, 2024, 0, 20), db::DbError);
    // The name has to match as a whole; beginning with a registered table name is not enough.
    EXPECT_THROW(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotskopf; DELETE FROM Logbuch"), 1, 2024, 0, 20),
        db::DbError);
}

TEST_F(ProcessingStatus, NamesOfStatusesPerModuleAndLanguage)
{
    // Three outcomes are covered: a name, the fixed text for a status without an entry (Verkauf
    // 11, Lager 10), and an empty text for Inventur 20 in FR, which is thus told apart from having
    // no entry.
    const struct {
        QString modul;
        qint32 status;
        QString language, expected;
    } cases[] = {
        { QStringLiteral("Verkauf"), 80, QStringLiteral("DE"), QStringLiteral("Lieferschein gebucht") },
        { QStringLiteral("Verkauf"), 80, QStringLiteral("GB"), QStringLiteral("Delivery note posted") },
        { QStringLiteral("VerkaufAngebot"), 39, QStringLiteral("DE"), QStringLiteral("Gedruckt") },
        { QStringLiteral("Einkauf"), 60, QStringLiteral("GB"), QStringLiteral("Fully received") },
        { QStringLiteral("Inventur"), 50, QStringLiteral("DE"), QStringLiteral("Abgeschlossen") },
        { QStringLiteral("Verkauf"), 11, QStringLiteral("DE"), QStringLiteral("Not Entry in Database") },
        { QStringLiteral("Lager"), 10, QStringLiteral("DE"), QStringLiteral("Not Entry in Database") },
        { QStringLiteral("Inventur"), 20, QStringLiteral("FR"), QString() },
    };
    for (const auto& c : cases) {
        // The language is taken from the session and not from an argument, so it has to be set
        // before the call.
        session.strSprache = c.language;
        EXPECT_EQ(VerarbeitungsstatusAbfragen(session, db(), c.modul, c.status), c.expected)
            << c.modul.toStdString() << ' ' << c.status;
    }
    // A range names every status inside it; the narrowest range wins.
    exec(QStringLiteral("INSERT INTO VerarbeitungsstatusTexte (Modul, VAVon, VABis, DE) VALUES ('Test', 10, 100, 'In Arbeit')"));
    // Status 20 lies only in 10 to 100 and gives "In Arbeit". 45 lies in both ranges, and the
    // narrower 40 to 50 gives "Packen". 100 shows that the upper bound belongs to the range.
    exec(QStringLiteral("INSERT INTO VerarbeitungsstatusTexte (Modul, VAVon, VABis, DE) VALUES ('Test', 40, 50, 'Packen')"));
    // The loop above ended with FR, but the two new rows carry a text in DE only.
    session.strSprache = QStringLiteral("DE");
    EXPECT_EQ(VerarbeitungsstatusAbfragen(session, db(), QStringLiteral("Test"), 20), QStringLiteral("In Arbeit"));
    EXPECT_EQ(VerarbeitungsstatusAbfragen(session, db(), QStringLiteral("Test"), 45), QStringLiteral("Packen"));
    EXPECT_EQ(VerarbeitungsstatusAbfragen(session, db(), QStringLiteral("Test"), 100), QStringLiteral("In Arbeit"));
}

// The service sets the status in the tables the subsystems register, and in no other.
TEST_F(ProcessingStatus, SetInATableASubsystemRegistered)
{
    {
        db::UnitOfWork unit(db());
        db().execDirect(QStringLiteral("CREATE TABLE TestBelege (Mandant INTEGER NOT NULL, BelegNr INTEGER NOT NULL, "
                                       "Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10)"));
        unit.commit();
    }
    // Document 5 exists for both clients and document 6 for client 1, so just one of the three
    // rows may move.
    exec(QStringLiteral("INSERT INTO TestBelege (Mandant, BelegNr) VALUES (1, 5), (1, 6), (2, 5)"));
    db::ProcedureRegistry registry;
    registerProcedures(registry, QStringLiteral("services"));
    registerStatusTables(registry, { statusTable("TestBelege", "BelegNr", "") });
    // The rule receives the old and the new status and answers whether the change is allowed. From
    // 10 to 20 it says true, from 10 to 30 false, which leads to the Refusal expected below.
    registerStatusSteps(registry, QStringLiteral("TestBelege"), [](qint32 von, qint32 nach) { return von == 10 && nach == 20; });
    const db::ProcedureRegistry* own = db().procedures();
    db().setProcedures(&registry);

    // The table is listed as it was registered, although the calls below write it in small
    // letters.
    EXPECT_EQ(registeredStatusTables(registry), QStringList { QStringLiteral("TestBelege") });
    EXPECT_THROW(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("testbelege"), 5, 0, 0, 30), db::Refusal)
        << "not a step of its documents";
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("testbelege"), 5, 0, 0, 20), 1);
    EXPECT_THROW(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotskopf"), 1, 2024, 0, 20), db::DbError)
        << "not registered here";
    // The usual registry goes back before the local one is destroyed; db() would otherwise keep a
    // pointer to a dead object.
    db().setProcedures(own);
    // Counted over both clients: one row has 20, so document 6 and the other client's document 5
    // did not move along.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Mandant, BelegNr FROM TestBelege WHERE Verarbeitungsstatus = 20")).size(), 1);
}

// The procedure makes only the steps the documents' subsystems register: the control windows'
// status-only steps (printing, releasing, an offer's cancellation, the stocktaking lists) by
// their own gates. Any other change of a row it reaches is refused with message 1411 and nothing
// is written: an offer cannot be "opened for editing" or taken back behind the window's lock,
// a printed offer not cancelled, a stocktaking not closed (its units keep their marks) nor a
// list skipped.
TEST_F(ProcessingStatus, OnlyTheStepsOfItsDocumentsAreMade)
{
    offer(1, 11, 2024, 2);
    exec(QStringLiteral("INSERT INTO InventurKopf (Mandant, InventurID, StandortID) VALUES (1, 12, 1)"));
    // The rows start at 10, so each case is a step from 10 to the given status. The values 0 and
    // -10 check that going below the start is refused as well.
    const struct {
        const char* table;
        qint64 nr;
        int year, position, status;
    } refused[] = {
        { "Angebotskopf", 11, 2024, 0, 35 },
        { "Angebotsposition", 11, 2024, 0, 35 },
        { "Angebotskopf", 11, 2024, 0, 150 },
        { "InventurKopf", 12, 0, 0, 50 },
        { "InventurKopf", 12, 0, 0, 30 },
        { "InventurKopf", 12, 0, 0, 0 },
        { "InventurKopf", 12, 0, 0, -10 },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.table) + " to " + std::to_string(r.status));
        try {
            // A try block is used instead of EXPECT_THROW because the message number in the
            // exception is checked too. An exception of another type is not caught here and fails
            // the test.
            VerarbeitungsstatusSetzen(session, db(), QLatin1String(r.table), r.nr, r.year, r.position, r.status);
            ADD_FAILURE() << "accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), kMeldungKeinSchritt);
        }
    }
    // Read after all the attempts, so a refusal that came only after the row had been written
    // would show up here.
    EXPECT_EQ(headStatus(1, 11, 2024), 10);
    EXPECT_EQ(positionStatus(1, 11, 2024), (QList<int> { 10, 10 }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = 12")).toInt(), 10);
    // the steps themselves
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("InventurKopf"), 12, 0, 0, 20), 1);
    // Going from 20 to 30 is allowed although 10 to 30 was refused above: a step is judged by both
    // ends, not by its target alone.
    EXPECT_TRUE(VerarbeitungsstatusWechseln(session, db(), QStringLiteral("InventurKopf"), 12, 0, 0, 20, 30));
    // Both positions move, hence 2. The head is a row of its own and needs its own call.
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotsposition"), 11, 2024, 0, 200), 2);
    EXPECT_EQ(VerarbeitungsstatusSetzen(session, db(), QStringLiteral("Angebotskopf"), 11, 2024, 0, 200), 1);
}
