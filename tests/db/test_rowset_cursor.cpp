#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::TestDatabase;

namespace {

// A small table of its own, so that these tests depend on nothing but the database layer.
class ProbeTable : public ::testing::Test {
protected:
    TestDatabase database{TestDatabase::Content::Empty};
    Database& db() { return database.db(); }

    void SetUp() override
    {
        db().execDirect(QStringLiteral("CREATE TABLE Probe (Mandant INTEGER NOT NULL, ProbeID INTEGER NOT NULL, "
                                       "Bezeichnung VARCHAR(50), Menge NUMERIC(18,4), SperreJN SMALLINT NOT NULL DEFAULT 0, "
                                       "DatumAnlage TIMESTAMP, PRIMARY KEY (Mandant, ProbeID))"));
        db().forgetSchema();
        UnitOfWork unit(db());
        const QDateTime t(QDate(2026, 5, 4), QTime(13, 14, 15, 160));
        for (int i = 1; i <= 3; ++i)
            unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung, Menge, DatumAnlage) VALUES (?, ?, ?, ?, ?)"),
                      {1, i, QStringLiteral("Zeile %1").arg(i), 1.5 * i, t});
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (2, 1, 'anderer Mandant')"));
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, Bezeichnung) VALUES (1, 4, '')"));
        unit.commit();
    }
};

} // namespace

TEST_F(ProbeTable, RowSetFindsColumnsWithoutRegardToCaseAndKeepsNullApartFromEmpty)
{
    const RowSet rs = db().query(QStringLiteral("SELECT ProbeID, Bezeichnung AS BezeichnungKurz, Menge, DatumAnlage FROM Probe "
                                                "WHERE Mandant = ? ORDER BY ProbeID"),
                                 {1});
    ASSERT_EQ(rs.size(), 4);
    for (const QString& name : {QStringLiteral("bezeichnungkurz"), QStringLiteral("BEZEICHNUNGKURZ"), QStringLiteral("BezeichnungKurz")})
        EXPECT_EQ(rs.row(0).text(name), QStringLiteral("Zeile 1")) << name.toStdString();
    EXPECT_EQ(rs.row(1).decimal(QStringLiteral("MENGE")), 3.0);
    EXPECT_EQ(rs.row(0).date(QStringLiteral("datumanlage")), QDateTime(QDate(2026, 5, 4), QTime(13, 14, 15, 160)));
    EXPECT_TRUE(rs.row(3).isNull(QStringLiteral("Menge")));
    EXPECT_FALSE(rs.row(3).isNull(QStringLiteral("BezeichnungKurz")));
    EXPECT_EQ(rs.row(3).text(QStringLiteral("BezeichnungKurz"), QStringLiteral("<null>")), QString());
    EXPECT_EQ(rs.row(3).decimal(QStringLiteral("Menge"), -1.0), -1.0);
    EXPECT_THROW(rs.row(0).value(QStringLiteral("GibtEsNicht")), DbError);
    int n = 0;
    for (const Row r : rs)
        n += int(r.integer(QStringLiteral("probeid")));
    EXPECT_EQ(n, 1 + 2 + 3 + 4);
}

TEST_F(ProbeTable, CursorNavigatesFindsAndReportsNoCurrentRecord)
{
    TableCursor c(db(), QStringLiteral("probe"), {{QStringLiteral("Mandant"), 1}});
    EXPECT_EQ(c.table().toLower(), QStringLiteral("probe"));
    ASSERT_EQ(c.count(), 4) << "rows of the other client company stay out";
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 1);
    EXPECT_FALSE(c.movePrevious());
    EXPECT_TRUE(c.bof());
    try {
        c.value(QStringLiteral("ProbeID"));
        ADD_FAILURE() << "no error before the first row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.category(), ErrorCategory::NoCurrentRecord);
        EXPECT_EQ(e.oldNumber(), 3021);
    }
    EXPECT_TRUE(c.moveLast());
    EXPECT_EQ(c.value(QStringLiteral("probeid")).toInt(), 4);
    EXPECT_FALSE(c.moveNext());
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 2"), false));
    EXPECT_EQ(c.position(), 1);
    EXPECT_FALSE(c.find(QStringLiteral("Bezeichnung"), QStringLiteral("Zeile 1"))) << "find goes forward from the current row";
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.findKey({1, 3}));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Menge")).toDouble(), 4.5);
    EXPECT_THROW(TableCursor(db(), QStringLiteral("Probe; DROP TABLE Probe")), DbError);
    EXPECT_THROW(c.value(QStringLiteral("Menge; --")), DbError);
}

TEST_F(ProbeTable, CursorAddsChangesAndDeletes)
{
    TableCursor c(db(), QStringLiteral("Probe"), {{QStringLiteral("Mandant"), 1}});
    {
        UnitOfWork unit(db());
        c.addNew();
        c.setValue(QStringLiteral("Mandant"), 1);
        c.setValue(QStringLiteral("ProbeID"), 9);
        c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("neu"));
        c.update(unit);
        unit.commit();
    }
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 9);
    EXPECT_EQ(c.value(QStringLiteral("SperreJN")).toInt(), 0) << "defaults are read back after the insert";
    {
        UnitOfWork unit(db());
        c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("geändert"));
        c.update(unit);
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bezeichnung FROM Probe WHERE Mandant = 1 AND ProbeID = 9")).toString(),
              QStringLiteral("geändert"));

    ASSERT_TRUE(c.findKey({1, 2}));
    {
        UnitOfWork unit(db());
        c.remove(unit);
        unit.commit();
    }
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.value(QStringLiteral("ProbeID")).toInt(), 3) << "after a delete the cursor stands on the following row";
    EXPECT_TRUE(db().query(QStringLiteral("SELECT 1 FROM Probe WHERE Mandant = 1 AND ProbeID = 2")).isEmpty());
}

TEST_F(ProbeTable, OptimisticConflictFailsTheSaveAndOverwritesNothing)
{
    TableCursor c(db(), QStringLiteral("Probe"), {{QStringLiteral("Mandant"), 1}});
    ASSERT_TRUE(c.findKey({1, 1}));

    auto other = database.openSecond(); // a second workstation changes the row meanwhile
    {
        UnitOfWork unit(*other);
        unit.exec(QStringLiteral("UPDATE Probe SET Menge = ? WHERE Mandant = 1 AND ProbeID = 1"), {7.25});
        unit.commit();
    }
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("meine Änderung"));
    try {
        UnitOfWork unit(db());
        c.update(unit);
        unit.commit();
        ADD_FAILURE() << "the save went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.category(), ErrorCategory::Conflict);
        EXPECT_TRUE(e.description().contains(QStringLiteral("changed by another user")));
    }
    const RowSet now = db().query(QStringLiteral("SELECT Bezeichnung, Menge FROM Probe WHERE Mandant = 1 AND ProbeID = 1"));
    EXPECT_EQ(now.first().text(QStringLiteral("Bezeichnung")), QStringLiteral("Zeile 1"));
    EXPECT_DOUBLE_EQ(now.first().decimal(QStringLiteral("Menge")), 7.25);

    // After reading again the same change goes through.
    c.requery();
    ASSERT_TRUE(c.findKey({1, 1}));
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("meine Änderung"));
    UnitOfWork unit(db());
    c.update(unit);
    unit.commit();
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Menge")).toDouble(), 7.25);

    // A row deleted by the other workstation is a conflict too.
    {
        UnitOfWork del(*other);
        del.exec(QStringLiteral("DELETE FROM Probe WHERE Mandant = 1 AND ProbeID = 1"));
        del.commit();
    }
    c.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("noch einmal"));
    UnitOfWork again(db());
    EXPECT_THROW(c.update(again), DbError);
}

TEST_F(ProbeTable, UnitOfWorkThatThrowsLeavesNoRowBehind)
{
    auto countRows = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(); };
    const int before = countRows();
    try {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 50)"));
        {
            UnitOfWork inner(db()); // joins the outer unit
            unit.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 51)"));
            inner.commit();
        }
        throw std::runtime_error("the step fails after its first rows");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(countRows(), before);

    // An inner unit that ends without commit dooms the outer one.
    UnitOfWork outer(db());
    outer.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 52)"));
    {
        UnitOfWork inner(db());
    }
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(countRows(), before);

    // And a committed unit keeps its rows; the connection is free for the next one.
    UnitOfWork ok(db());
    ok.exec(QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 53)"));
    ok.commit();
    EXPECT_EQ(countRows(), before + 1);
}

TEST_F(ProbeTable, IntegrityRefusalsArriveAsTheIntegrityCategory)
{
    db().execDirect(QStringLiteral("CREATE TABLE ProbeKind (Mandant INTEGER NOT NULL, KindID INTEGER NOT NULL, ProbeID INTEGER NOT NULL, "
                                   "PRIMARY KEY (Mandant, KindID), FOREIGN KEY (Mandant, ProbeID) REFERENCES Probe (Mandant, ProbeID))"));
    db().forgetSchema();
    {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO ProbeKind VALUES (1, 1, 1)"));
        unit.commit();
    }
    const QString statements[] = {
        QStringLiteral("INSERT INTO Probe (Mandant, ProbeID) VALUES (1, 1)"),           // duplicate key
        QStringLiteral("INSERT INTO ProbeKind (Mandant, KindID, ProbeID) VALUES (1, 2, 99)"), // unknown parent
        QStringLiteral("DELETE FROM Probe WHERE Mandant = 1 AND ProbeID = 1"),            // referenced row
        QStringLiteral("INSERT INTO Probe (Mandant, ProbeID, SperreJN) VALUES (1, 77, NULL)"), // not null
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        try {
            UnitOfWork unit(db());
            unit.exec(sql);
            unit.commit();
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.category(), ErrorCategory::Integrity) << e.description().toStdString() << " [" << e.nativeCode().toStdString() << "]";
            EXPECT_EQ(e.oldNumber(), qint32(0x80040E2F));
        }
    }
}
