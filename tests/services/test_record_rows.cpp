// The save of a maintenance window without any widget: a main table with two 1:1 satellites,
// written in one unit of work.
#include "ServiceTest.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/RecordRows.h"
#include "services/frame/WindowSettings.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::frame;
using tarvik::test::ServiceTest;

namespace {

// Main rows keyed by client and a number from the range "Tst"; satellite A holds a non-negative
// amount (a negative one is refused by the database), satellite B a text; both are deleted with
// their main row.
class RecordRowsTest : public ServiceTest {
protected:
    RecordRowsTest()
    {
        mandantAnlegen();
        const auto ddl = [this](const char* sql) { db().execDirect(QString::fromLatin1(sql)); };
        ddl("CREATE TABLE TstHaupt (Mandant INTEGER NOT NULL, HauptID INTEGER NOT NULL, Name VARCHAR(50) NOT NULL,"
            " DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50),"
            " AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, HauptID))");
        ddl("CREATE TABLE TstSatA (Mandant INTEGER NOT NULL, HauptID INTEGER NOT NULL, Betrag NUMERIC(18,2) CHECK (Betrag >= 0),"
            " DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50),"
            " AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, HauptID),"
            " FOREIGN KEY (Mandant, HauptID) REFERENCES TstHaupt (Mandant, HauptID))");
        ddl("CREATE TABLE TstSatB (Mandant INTEGER NOT NULL, HauptID INTEGER NOT NULL, Notiz VARCHAR(50),"
            " DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50),"
            " AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, HauptID),"
            " FOREIGN KEY (Mandant, HauptID) REFERENCES TstHaupt (Mandant, HauptID))");
        db().forgetSchema();

        settings.table = QStringLiteral("TstHaupt");
        settings.key = { QStringLiteral("HauptID"), QString(), QStringLiteral("Tst"), KeyBinding::Mode::NumberRange };
        const QList<std::pair<QString, QString>> key { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
            { QStringLiteral("HauptID"), QStringLiteral("HauptID") } };
        SatelliteTable a;
        a.table = QStringLiteral("TstSatA");
        a.keyFromMain = key;
        a.reason = SatelliteTable::Reason::Zero;
        SatelliteTable b;
        b.table = QStringLiteral("TstSatB");
        b.keyFromMain = key;
        settings.satellites = { a, b };
    }

    std::unique_ptr<RecordRows> open(bool anlegen) { return std::make_unique<RecordRows>(session, db(), settings, anlegen); }

    SaveRequest request(bool neu, const QString& name, const QVariant& betrag, const QVariant& notiz)
    {
        SaveRequest r;
        r.neu = neu;
        r.values = { { QStringLiteral("Name"), name } };
        r.satellites = { { { QStringLiteral("Betrag"), betrag } }, { { QStringLiteral("Notiz"), notiz } } };
        return r;
    }

    void mainRow(int id, const char* name)
    {
        exec(QStringLiteral("INSERT INTO TstHaupt (Mandant, HauptID, Name, DatumAnlage, Anwender) VALUES (1, ?, ?, ?, 'anlage')"),
            { id, QString::fromLatin1(name), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)) });
    }

    int rows(const char* table)
    {
        return int(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toLongLong());
    }
    db::RowSet row(const char* table, int id)
    {
        return db().query(
            QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE Mandant = 1 AND HauptID = ?"),
            { id });
    }
    qint64 range()
    {
        return db()
            .scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = 'tst'"))
            .toLongLong();
    }

    WindowSettings settings;
};

} // namespace

TEST_F(RecordRowsTest, NewRowTakesTheNextNumberAndItsSatellitesTheirKey)
{
    auto r = open(true);
    SaveOutcome first = r->save(request(true, QStringLiteral("Eins"), QStringLiteral("12.50"), QStringLiteral("a")));
    ASSERT_TRUE(first.saved()) << first.description.toStdString();
    SaveOutcome second = r->save(request(true, QStringLiteral("Zwei"), QVariant(), QVariant()));
    ASSERT_TRUE(second.saved());
    EXPECT_EQ(first.key, (QVariantList { 1, 1 }));
    EXPECT_EQ(second.key.value(1).toLongLong(), 2);
    EXPECT_EQ(range(), 2);
    EXPECT_EQ(second.insertedSatellites, (QList<int> { 0, 1 }));

    const db::RowSet a = row("TstSatA", 1);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
    EXPECT_EQ(row("TstSatB", 1).first().text(QStringLiteral("Notiz")), QStringLiteral("a"));
    EXPECT_TRUE(row("TstSatA", 2).first().isNull(QStringLiteral("Betrag")));
    EXPECT_TRUE(r->hasSatelliteRow(0)) << "the cursors stand on the rows just written";
}

// (satellite rows there before, rule for a missing row) → rows after a change of main row 7.
struct SatelliteCase {
    const char* name;
    bool aThere;
    bool bThere;
    SatelliteTable::Missing missingB;
    int aAfter;
    int bAfter;
    QList<int> inserted;
};

class SatelliteCases : public RecordRowsTest, public ::testing::WithParamInterface<SatelliteCase> { };

TEST_P(SatelliteCases, ChangeWritesOrInsertsEachSatellite)
{
    const SatelliteCase& c = GetParam();
    mainRow(7, "Sieben");
    if (c.aThere)
        exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 1)"));
    if (c.bThere)
        exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'alt')"));
    settings.satellites[1].missing = c.missingB;

    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    SaveHooks hooks;
    // The window's own rule: B's missing row is not made; the save goes on without it.
    hooks.missingSatellite = [](db::UnitOfWork&, int, db::TableCursor&, db::TableCursor&) {};
    const SaveOutcome out = r->save(request(false, QStringLiteral("Neu"), QStringLiteral("3.25"), QStringLiteral("neu")), hooks);
    ASSERT_TRUE(out.saved()) << out.description.toStdString();
    EXPECT_EQ(out.insertedSatellites, c.inserted);
    EXPECT_EQ(rows("TstSatA"), c.aAfter);
    EXPECT_EQ(rows("TstSatB"), c.bAfter);
    EXPECT_EQ(row("TstHaupt", 7).first().text(QStringLiteral("Name")), QStringLiteral("Neu"));
    EXPECT_EQ(row("TstSatA", 7).first().text(QStringLiteral("Betrag")).left(4), QStringLiteral("3.25"));
    const db::RowSet as = row("TstSatA", 7);
    const db::Row a = as.first();
    if (c.aThere) {
        EXPECT_EQ(a.integer(QStringLiteral("AenderungsgrundID"), -1), 0) << "satellite A writes 0 as its reason";
    }
    if (c.bAfter) {
        EXPECT_EQ(row("TstSatB", 7).first().text(QStringLiteral("Notiz")), QStringLiteral("neu"));
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, SatelliteCases,
    ::testing::Values(SatelliteCase { "both_there", true, true, SatelliteTable::Missing::Insert, 1, 1, {} },
        SatelliteCase { "a_missing_inserted", false, true, SatelliteTable::Missing::Insert, 1, 1, { 0 } },
        SatelliteCase { "both_missing_inserted", false, false, SatelliteTable::Missing::Insert, 1, 1, { 0, 1 } },
        SatelliteCase { "b_missing_window_rule", true, false, SatelliteTable::Missing::Hook, 1, 0, { 1 } }),
    [](const ::testing::TestParamInfo<SatelliteCase>& p) { return std::string(p.param.name); });

// Once every satellite has its cursor, the main row's move reads the satellites' rows with it:
// each row shows its own satellites (or none), as they are when the move reads them, and a save
// writes them under the row shown.
TEST_F(RecordRowsTest, MovesReadTheSatellitesOfTheRowTheyLandOnAndASaveWritesThemThere)
{
    mainRow(7, "Sieben");
    mainRow(8, "Acht");
    mainRow(9, "Neun");
    exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 7), (1, 9, 9)"));
    exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 8, 'acht')"));
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites(); // the cursors are made
    r->readSatellites(); // and read together, which makes them the main row's companions
    ASSERT_TRUE(r->main().hasCompanions());

    auto other = database.openSecond();
    {
        db::UnitOfWork unit(*other);
        unit.exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 9, 'neun')"));
        unit.commit();
    }
    int statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    struct Stand {
        int id;
        bool a;
        bool b;
    };
    for (const Stand& s : { Stand { 8, false, true }, Stand { 9, true, true } }) {
        statements = 0;
        ASSERT_TRUE(r->main().moveNext());
        r->readSatellites();
        EXPECT_EQ(statements, 1) << s.id;
        ASSERT_EQ(r->main().value(QStringLiteral("HauptID")).toInt(), s.id);
        EXPECT_EQ(r->hasSatelliteRow(0), s.a) << s.id;
        EXPECT_EQ(r->hasSatelliteRow(1), s.b) << s.id;
        if (s.a) {
            EXPECT_EQ(r->satellite(0).value(QStringLiteral("Betrag")).toString().left(1), QString::number(s.id));
        }
    }
    db().setStatementObserver({});
    EXPECT_EQ(r->satellite(1).value(QStringLiteral("Notiz")).toString(), QStringLiteral("neun"))
        << "what another workstation wrote before the move";

    // Back to 8, whose satellite A is missing: the save writes 8's rows, and 9's stay.
    ASSERT_TRUE(r->main().movePrevious());
    r->readSatellites();
    ASSERT_FALSE(r->hasSatelliteRow(0));
    const SaveOutcome out
        = r->save(request(false, QStringLiteral("Acht neu"), QStringLiteral("8.5"), QStringLiteral("acht neu")));
    ASSERT_TRUE(out.saved()) << out.description.toStdString();
    EXPECT_EQ(row("TstSatA", 8).first().text(QStringLiteral("Betrag")).left(3), QStringLiteral("8.5"));
    EXPECT_EQ(row("TstSatB", 8).first().text(QStringLiteral("Notiz")), QStringLiteral("acht neu"));
    EXPECT_EQ(row("TstSatA", 9).first().text(QStringLiteral("Betrag")).left(1), QStringLiteral("9"));
    EXPECT_EQ(row("TstSatB", 9).first().text(QStringLiteral("Notiz")), QStringLiteral("neun"));
}

// PostgreSQL: the server ends the session while a row is shown. A move that reads the satellites
// with it, and the satellites read together, fail as the lost connection they met (the window's
// failure path shows it); neither goes on unseen on the connection the next statement opens,
// the move keeps reading them with it afterwards, and no satellite keeps the row of the row
// shown before.
TEST_F(RecordRowsTest, AnEndedSessionFailsTheMoveAndTheSatellitesReadTogether)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    mainRow(7, "Sieben");
    mainRow(8, "Acht");
    exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 7), (1, 8, 8)"));
    exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'sieben'), (1, 8, 'acht')"));
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    r->readSatellites();
    ASSERT_TRUE(r->main().hasCompanions());
    const auto admin = database.openSecond();
    const auto beenden = [&] {
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    };
    const auto verloren = [](const std::function<void()>& schritt) {
        try {
            schritt();
        } catch (const db::DbError& e) {
            return e.category() == db::ErrorCategory::ConnectionFailed;
        }
        return false;
    };

    beenden();
    EXPECT_TRUE(verloren([&] { r->main().moveNext(); })) << "the move";
    EXPECT_EQ(r->main().value(QStringLiteral("HauptID")).toInt(), 7) << "it stays on the row shown";
    EXPECT_TRUE(r->main().hasCompanions());
    int statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    ASSERT_TRUE(r->main().moveNext());
    r->readSatellites();
    db().setStatementObserver({});
    EXPECT_EQ(statements, 1) << "the move reads the satellites with it again";
    ASSERT_EQ(r->main().value(QStringLiteral("HauptID")).toInt(), 8);
    ASSERT_TRUE(r->hasSatelliteRow(1));
    EXPECT_EQ(r->satellite(1).value(QStringLiteral("Notiz")).toString(), QStringLiteral("acht"));

    ASSERT_TRUE(r->main().movePrevious());
    std::vector<QVector<QVariant>> mitgelesen;
    ASSERT_TRUE(r->main().takeCompanionRows(mitgelesen)); // handed out: the satellites are read together below
    beenden();
    EXPECT_TRUE(verloren([&] { r->readSatellites(); })) << "the satellites read together";
    EXPECT_FALSE(r->hasSatelliteRow(0));
    EXPECT_FALSE(r->hasSatelliteRow(1)) << "row 8's satellite is not shown with row 7";
    r->readSatellites();
    ASSERT_TRUE(r->hasSatelliteRow(1));
    EXPECT_EQ(r->satellite(1).value(QStringLiteral("Notiz")).toString(), QStringLiteral("sieben"));
}

TEST_F(RecordRowsTest, FailingSatelliteWritesNothingOfMainRowSatellitesOrNumber)
{
    auto r = open(true);
    // Satellite A refuses a negative amount: neither the main row, nor B, nor the number stay.
    const SaveOutcome out = r->save(request(true, QStringLiteral("Eins"), QStringLiteral("-1"), QStringLiteral("b")));
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(out.message, 21) << "the database's refusal of a new row";
    EXPECT_EQ(rows("TstHaupt"), 0);
    EXPECT_EQ(rows("TstSatB"), 0);
    EXPECT_EQ(range(), 0);

    // The same cursor saves afterwards as if nothing had happened.
    ASSERT_TRUE(r->save(request(true, QStringLiteral("Eins"), QStringLiteral("1"), QStringLiteral("b"))).saved());
    EXPECT_EQ(range(), 1);
}

TEST_F(RecordRowsTest, SatelliteChangedByAnotherWorkstationIsAConflictAndNothingIsWritten)
{
    mainRow(7, "Sieben");
    exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 1)"));
    exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'alt')"));
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();

    auto other = database.openSecond();
    {
        db::UnitOfWork unit(*other);
        unit.exec(QStringLiteral("UPDATE TstSatB SET Notiz = 'fremd' WHERE Mandant = 1 AND HauptID = 7"));
        unit.commit();
    }
    const SaveOutcome out = r->save(request(false, QStringLiteral("Neu"), QStringLiteral("5"), QStringLiteral("meins")));
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Conflict);
    EXPECT_EQ(row("TstHaupt", 7).first().text(QStringLiteral("Name")), QStringLiteral("Sieben"));
    EXPECT_EQ(row("TstSatA", 7).first().text(QStringLiteral("Betrag")).left(1), QStringLiteral("1"));
    EXPECT_EQ(row("TstSatB", 7).first().text(QStringLiteral("Notiz")), QStringLiteral("fremd"));
    EXPECT_EQ(r->main().value(QStringLiteral("HauptID")).toLongLong(), 7) << "still on the row that was shown";
}

// What another workstation does to main row 7 (or its satellite B) after it was read, and how the
// window stores its entries (the save of the row, or a box stored when it is left).
struct MeanwhileCase {
    const char* name;
    const char* other; // the other workstation's statement
    bool column; // saveColumn instead of save
    const char* keptIn; // the table whose row keeps the other workstation's value (or its absence)
    const char* keptColumn;
    const char* kept; // nullptr: the row stays deleted
};

// A change refused because the row changed (or went) meanwhile is refused again on the second and
// every further attempt, and writes nothing: the cursors stay on the rows as they were read. Read
// again behind the entries that were typed over the old row, the second attempt would pass the
// check and overwrite the other workstation's change; a row deleted meanwhile would leave the
// cursor on the next row, which the entries would then overwrite. Once the row is read anew
// (the window shows it again), the save goes through.
TEST_F(RecordRowsTest, AChangeRefusedAsChangedMeanwhileIsRefusedAgainUntilTheRowIsReadAnew)
{
    const MeanwhileCase cases[] = {
        { "main row changed", "UPDATE TstHaupt SET Name = 'fremd' WHERE HauptID = 7", false, "TstHaupt", "Name", "fremd" },
        { "satellite changed", "UPDATE TstSatB SET Notiz = 'fremd' WHERE HauptID = 7", false, "TstSatB", "Notiz", "fremd" },
        { "box stored on leaving", "UPDATE TstHaupt SET Name = 'fremd' WHERE HauptID = 7", true, "TstHaupt", "Name", "fremd" },
        { "main row deleted", "DELETE FROM TstSatB WHERE HauptID = 7; DELETE FROM TstHaupt WHERE HauptID = 7", false, "TstHaupt",
            "Name", nullptr },
    };
    for (const MeanwhileCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM TstSatA"));
        exec(QStringLiteral("DELETE FROM TstSatB"));
        exec(QStringLiteral("DELETE FROM TstHaupt"));
        mainRow(7, "Sieben");
        mainRow(8, "Acht");
        exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'alt')"));
        auto r = open(false);
        ASSERT_TRUE(r->main().moveFirst());
        r->readSatellites();

        auto other = database.openSecond();
        {
            db::UnitOfWork unit(*other);
            for (const QString& sql : QString::fromLatin1(c.other).split(QStringLiteral("; ")))
                unit.exec(sql);
            unit.commit();
        }
        const auto attempt = [&] {
            return c.column ? r->saveColumn(QStringLiteral("Name"), QStringLiteral("Meins"))
                            : r->save(request(false, QStringLiteral("Meins"), QStringLiteral("5"), QStringLiteral("meins")));
        };
        for (int click = 1; click <= 3; ++click) {
            SCOPED_TRACE(click);
            EXPECT_EQ(attempt().kind, SaveOutcome::Kind::Conflict);
            const db::RowSet kept = row(c.keptIn, 7);
            if (c.kept) {
                ASSERT_EQ(kept.size(), 1);
                EXPECT_EQ(kept.first().text(QString::fromLatin1(c.keptColumn)), QString::fromLatin1(c.kept));
            } else {
                EXPECT_TRUE(kept.isEmpty());
            }
            EXPECT_EQ(row("TstHaupt", 8).first().text(QStringLiteral("Name")), QStringLiteral("Acht"));
            EXPECT_EQ(rows("TstSatA"), 0);
            EXPECT_EQ(r->main().value(QStringLiteral("HauptID")).toLongLong(), 7) << "still on the row that was shown";
        }
        if (!c.kept)
            continue;
        // Shown anew, as it is now: the person's next save is a change of what they saw.
        r->main().requery();
        r->readSatellites();
        ASSERT_TRUE(attempt().saved());
        EXPECT_EQ(row("TstHaupt", 7).first().text(QStringLiteral("Name")), QStringLiteral("Meins"));
    }
}

TEST_F(RecordRowsTest, ChangeKeepsTheCreationColumnsAndWritesTheReason)
{
    mainRow(7, "Sieben");
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    SaveRequest req = request(false, QStringLiteral("Neu"), QVariant(), QVariant());
    req.reason = { ChangeReason::Kind::Chosen, 4 };
    ASSERT_TRUE(r->save(req).saved());
    const db::RowSet ms = row("TstHaupt", 7);
    const db::Row m = ms.first();
    EXPECT_EQ(m.text(QStringLiteral("Anwender")), QStringLiteral("anlage"));
    EXPECT_EQ(m.date(QStringLiteral("DatumAnlage")), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(m.text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
    EXPECT_TRUE(m.date(QStringLiteral("DatumAenderung")).isValid());
    EXPECT_EQ(m.integer(QStringLiteral("AenderungsgrundID")), 4);

    // Without a reason asked the column becomes Null again.
    ASSERT_TRUE(r->save(request(false, QStringLiteral("Neu"), QVariant(), QVariant())).saved());
    EXPECT_TRUE(row("TstHaupt", 7).first().isNull(QStringLiteral("AenderungsgrundID")));
}

TEST_F(RecordRowsTest, CancelledReasonWritesNothing)
{
    mainRow(7, "Sieben");
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    SaveRequest req = request(false, QStringLiteral("Neu"), QStringLiteral("1"), QStringLiteral("x"));
    req.reason.kind = ChangeReason::Kind::Cancelled;
    const SaveOutcome out = r->save(req);
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(out.message, 12);
    EXPECT_EQ(row("TstHaupt", 7).first().text(QStringLiteral("Name")), QStringLiteral("Sieben"));
    EXPECT_EQ(rows("TstSatA") + rows("TstSatB"), 0);
}

TEST_F(RecordRowsTest, TabSaveNeedsItsMainRowAndWritesOnlyItsSatellite)
{
    auto r = open(true);
    SaveRequest tab = request(false, QString(), QStringLiteral("1"), QStringLiteral("x"));
    tab.writeMain = false;
    tab.onlySatellites = { 1 };
    const SaveOutcome refused = r->save(tab);
    EXPECT_EQ(refused.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(refused.message, SaveOutcome::kNoMainRow);
    EXPECT_EQ(rows("TstSatB"), 0) << "no satellite row without its main row";

    mainRow(7, "Sieben");
    auto e = open(false);
    ASSERT_TRUE(e->main().moveFirst());
    e->readSatellites();
    ASSERT_TRUE(e->save(tab).saved());
    EXPECT_EQ(rows("TstSatA"), 0);
    EXPECT_EQ(rows("TstSatB"), 1);
    EXPECT_EQ(row("TstHaupt", 7).first().text(QStringLiteral("Name")), QStringLiteral("Sieben"));
}

TEST_F(RecordRowsTest, DeletingTheMainRowTakesItsSatellitesAlong)
{
    mainRow(7, "Sieben");
    mainRow(8, "Acht");
    exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 1), (1, 8, 2)"));
    exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'x')"));
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    {
        db::UnitOfWork unit(db());
        r->removeCurrent(unit);
        unit.commit();
    }
    EXPECT_EQ(rows("TstHaupt"), 1);
    EXPECT_EQ(rows("TstSatA"), 1);
    EXPECT_EQ(rows("TstSatB"), 0);
}

// The window's declared routine runs in the deletion's unit with the row as it is there: what it
// wrote goes with the row, and when it fails the row, its satellites and what it wrote stay.
TEST_F(RecordRowsTest, TheDeclaredDeleteRoutineRunsInTheDeletionsUnitOfWork)
{
    mainRow(7, "Sieben");
    exec(QStringLiteral("INSERT INTO TstSatA (Mandant, HauptID, Betrag) VALUES (1, 7, 1)"));
    exec(QStringLiteral("INSERT INTO TstSatB (Mandant, HauptID, Notiz) VALUES (1, 7, 'x')"));
    bool refuse = true;
    QStringList seen;
    settings.satellites.removeLast(); // TstSatB goes by the routine
    settings.beforeDelete = [&](db::UnitOfWork& unit, const db::TableRow& row) {
        seen.append(row.value(QStringLiteral("Name")).toString());
        unit.exec(QStringLiteral("DELETE FROM TstSatB WHERE Mandant = ? AND HauptID = ?"),
            { row.value(QStringLiteral("Mandant")), row.value(QStringLiteral("HauptID")) });
        if (refuse)
            throw db::DbError(db::ErrorCategory::Integrity, QStringLiteral("still needed"));
    };
    auto r = open(false);
    ASSERT_TRUE(r->main().moveFirst());
    r->readSatellites();
    exec(QStringLiteral("UPDATE TstHaupt SET Name = 'Sieben neu' WHERE HauptID = 7")); // another workstation
    const auto remove = [&] {
        db::UnitOfWork unit(db());
        r->removeCurrent(unit);
        unit.commit();
    };
    EXPECT_THROW(remove(), db::DbError);
    EXPECT_EQ(rows("TstHaupt"), 1);
    EXPECT_EQ(rows("TstSatA"), 1);
    EXPECT_EQ(rows("TstSatB"), 1) << "what the routine deleted is back";
    EXPECT_EQ(seen, QStringList { QStringLiteral("Sieben neu") }) << "the row as it is in the database";

    refuse = false;
    r->main().requery();
    remove();
    EXPECT_EQ(rows("TstHaupt"), 0);
    EXPECT_EQ(rows("TstSatA"), 0);
    EXPECT_EQ(rows("TstSatB"), 0);
}
