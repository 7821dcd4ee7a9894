#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "services/modNummerkreise.h"
#include "support/OwnConnections.h"
#include "support/TestDatabase.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::DbTest;
using tarvik::test::rowsAsText;
using tarvik::test::runOnOwnConnections;

namespace {
// The client companies the ranges belong to: a draw for one that does not exist is refused.
void mandanten(Database& db, std::initializer_list<qint32> nummern)
{
    UnitOfWork unit(db);
    for (const qint32 m : nummern)
        unit.exec(
            QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"), { m, QStringLiteral("M%1").arg(m) });
    unit.commit();
}
} // namespace

TEST_F(DbTest, NumberRangeStartsAtOneAndIsKeptPerClientAndKeyWithoutRegardToCase)
{
    mandanten(db(), { 1, 2 });
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Log")), 0);
    {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("Log")), 1);
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("log")), 2) << "\"Log\" and \"log\" are one range";
        EXPECT_EQ(NumberRanges::drawNext(unit, 2, QStringLiteral("Log")), 1) << "every client company counts alone";
        unit.commit();
    }
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("LOG")), 2);

    // A save that fails gives its number back.
    try {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("Log")), 3);
        throw std::runtime_error("insert failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Log")), 2);

    // Writing never moves the counter backwards.
    UnitOfWork unit(db());
    NumberRanges::write(unit, 1, QStringLiteral("Log"), 1);
    NumberRanges::write(unit, 1, QStringLiteral("Kund"), 500);
    unit.commit();
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Log")), 2);
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Kund")), 500);
}

TEST_F(DbTest, NumberRangeBlockTakesConsecutiveNumbersAndNeverPassesTheLargest)
{
    mandanten(db(), { 1 });
    {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawBlock(unit, 1, QStringLiteral("Trans"), 3), 1) << "a range without a row starts at 1";
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("trans")), 4);
        EXPECT_EQ(NumberRanges::drawBlock(unit, 1, QStringLiteral("Trans"), 5), 5);
        EXPECT_THROW(NumberRanges::drawBlock(unit, 1, QStringLiteral("Trans"), 0), DbError);
        unit.commit();
    }
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Trans")), 9);

    // A block that would pass the largest number takes nothing; the numbers left can be drawn.
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    UnitOfWork unit(db());
    NumberRanges::write(unit, 1, QStringLiteral("Trans"), kLargest - 2);
    EXPECT_THROW(NumberRanges::drawBlock(unit, 1, QStringLiteral("Trans"), 3), DbError);
    EXPECT_EQ(NumberRanges::drawBlock(unit, 1, QStringLiteral("Trans"), 2), kLargest - 1);
    EXPECT_THROW(NumberRanges::drawNext(unit, 1, QStringLiteral("Trans")), DbError);
    unit.commit();
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Trans")), kLargest);
}

TEST_F(DbTest, NumberRangeProceduresTakeNamedParameters)
{
    {
        UnitOfWork unit(db()); // the client company the ranges belong to
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
        unit.commit();
    }
    EXPECT_TRUE(db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"),
                        { { QStringLiteral("@Schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@Mandant"), 1 } })
                    .isEmpty())
        << "a range without a row returns no row";
    db().call(QStringLiteral("dbo.ZRP_SCHREIBENAECHSTENUMMER"),
        { { QStringLiteral("schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@WertNeu"), 41 },
            { QStringLiteral("@Mandant"), 1 } });
    const RowSet rs = db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"),
        { { QStringLiteral("@Schluessel"), QStringLiteral("auko") }, { QStringLiteral("@Mandant"), 1 } });
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().integer(QStringLiteral("WertVon")), 41);
    EXPECT_EQ(db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                      { { QStringLiteral("@Schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@Mandant"), 1 } })
                  .first()
                  .integer(QStringLiteral("wertvon")),
        42);
    EXPECT_THROW(db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), { { QStringLiteral("@Gibtsnicht"), 1 } }), DbError);
    EXPECT_THROW(db().call(QStringLiteral("zrp_GibtEsNicht")), DbError);
}

TEST(BatchNumber, ComposedFromYearMonthSeparatorAndCounter)
{
    const QDate may(2020, 5, 14), march(2021, 3, 1);
    struct Case {
        bool year, month;
        QString sep;
        qint64 counter;
        QDate day;
        QString expected;
    } cases[] = {
        { true, true, QStringLiteral("/"), 17, may, QStringLiteral("2020/05/17") },
        { false, true, QStringLiteral("-"), 8, march, QStringLiteral("03-8") },
        { true, false, QStringLiteral("."), 120, may, QStringLiteral("2020.120") },
        { false, false, QStringLiteral("/"), 1, may, QStringLiteral("1") },
        { true, true, QString(), 3, march, QStringLiteral("2021033") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberRanges::composeBatchNumber(c.year, c.month, c.sep, c.counter, c.day), c.expected);
}

// Four workstations drawing from one range at the same time never get the same number.
TEST_F(DbTest, ConcurrentDrawsFromFourConnectionsAreDistinct)
{
    mandanten(db(), { 1 });
    constexpr int kThreads = 4;
    constexpr int kDraws = 1000;
    const QString text = database.connectionText();
    QList<QList<qint64>> drawn(kThreads);
    const QList<QString> errors = runOnOwnConnections(text, nullptr, kThreads, [&](Database& conn, int t) {
        for (int i = 0; i < kDraws; ++i) {
            UnitOfWork unit(conn);
            drawn[t].append(NumberRanges::drawNext(unit, 1, QStringLiteral("BuEin")));
            unit.commit();
        }
    });
    QSet<qint64> all;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(errors[t].isEmpty()) << errors[t].toStdString();
        for (qint64 n : drawn[t])
            all.insert(n);
    }
    EXPECT_EQ(all.size(), kThreads * kDraws);
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("BuEin")), kThreads * kDraws);
}

// Numbers drawn with the rows that carry them: a head and its positions under one number, a log
// under consecutive ones (more rows than one statement takes), all or nothing.
TEST_F(DbTest, NumbersDrawnWithTheirRowsAreWrittenWholeOrNotAtAll)
{
    mandanten(db(), { 1 });
    db().execDirect(QStringLiteral("CREATE TABLE nr_kopf (Nr BIGINT NOT NULL PRIMARY KEY, Text VARCHAR(20))"));
    db().execDirect(QStringLiteral("CREATE TABLE nr_zeile (Nr BIGINT NOT NULL, Pos INTEGER NOT NULL, PRIMARY KEY (Nr, Pos))"));
    const auto beleg = [](qint64 kopfNr, int zeilen) {
        NumberRanges::NumberedRows kopf { QStringLiteral("INSERT INTO nr_kopf (Text, Nr)"), 1, false,
            { { QStringLiteral("Kopf"), kopfNr } } };
        NumberRanges::NumberedRows positionen { QStringLiteral("INSERT INTO nr_zeile (Nr, Pos)"), 0, false, {} };
        for (int i = 1; i <= zeilen; ++i)
            positionen.rows.push_back({ 0, i });
        return std::vector<NumberRanges::NumberedRows> { kopf, positionen };
    };
    const auto zahl = [&](const char* sql) { return db().scalar(QString::fromLatin1(sql)).toLongLong(); };
    {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawInto(unit, 1, QStringLiteral("AuKo"), 1, beleg(0, 3)), 1) << "a range without a row";
        EXPECT_EQ(NumberRanges::drawInto(unit, 1, QStringLiteral("auko"), 1, beleg(0, 2)), 2);
        NumberRanges::NumberedRows log { QStringLiteral("INSERT INTO nr_zeile (Pos, Nr)"), 1, true, {} };
        for (int i = 0; i < 120; ++i)
            log.rows.push_back({ 9, 0 });
        EXPECT_EQ(NumberRanges::drawInto(unit, 1, QStringLiteral("Log"), 120, { log }), 1);
        unit.commit();
    }
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_kopf WHERE Text = 'Kopf' AND Nr IN (1, 2)"), 2);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_zeile WHERE Pos < 9 AND Nr = 1"), 3);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_zeile WHERE Pos < 9 AND Nr = 2"), 2);
    EXPECT_EQ(zahl("SELECT COUNT(DISTINCT Nr) FROM nr_zeile WHERE Pos = 9 AND Nr BETWEEN 1 AND 120"), 120);
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("Log")), 120);

    // A row that cannot be written (a position twice) fails the draw: after the rollback the
    // number is unused and nothing of the document stands.
    {
        UnitOfWork unit(db());
        std::vector<NumberRanges::NumberedRows> doppelt = beleg(0, 2);
        doppelt.back().rows.push_back({ 0, 2 });
        EXPECT_THROW(NumberRanges::drawInto(unit, 1, QStringLiteral("AuKo"), 1, doppelt), DbError);
    }
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("AuKo")), 2);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_kopf WHERE Nr = 3"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_zeile WHERE Pos < 9 AND Nr = 3"), 0);
    // A block that would pass the largest number draws and writes nothing.
    {
        UnitOfWork unit(db());
        NumberRanges::write(unit, 1, QStringLiteral("LGBW"), std::numeric_limits<qint64>::max() - 1);
        unit.commit();
    }
    {
        UnitOfWork unit(db());
        NumberRanges::NumberedRows log { QStringLiteral("INSERT INTO nr_zeile (Pos, Nr)"), 1, true, { { 8, 0 }, { 8, 0 } } };
        EXPECT_THROW(NumberRanges::drawInto(unit, 1, QStringLiteral("LGBW"), 2, { log }), DbError);
    }
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_zeile WHERE Pos = 8"), 0);
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("LGBW")), std::numeric_limits<qint64>::max() - 1);

    // Four workstations writing documents at once: every head its own number, none left out.
    constexpr int kThreads = 4;
    constexpr int kBelege = 100;
    const QList<QString> errors = runOnOwnConnections(database.connectionText(), nullptr, kThreads, [&](Database& conn, int) {
        for (int i = 0; i < kBelege; ++i) {
            UnitOfWork unit(conn);
            NumberRanges::drawInto(unit, 1, QStringLiteral("AuKo"), 1, beleg(0, 2));
            unit.commit();
        }
    });
    for (const QString& e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_kopf"), 2 + kThreads * kBelege);
    EXPECT_EQ(zahl("SELECT MAX(Nr) FROM nr_kopf"), 2 + kThreads * kBelege);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM nr_zeile WHERE Pos < 9"), 5 + 2 * kThreads * kBelege);
}

// Two workstations draw a range's last number with their documents at once: the one that gets it
// keeps it, the other is told the range has ended (1495) and writes nothing. On PostgreSQL the
// second draw is made to wait on the first's open unit of work before that commits.
TEST_F(DbTest, TheLastNumberDrawnByTwoAtOnceGoesToOneAndTheOtherIsToldTheRangeEnded)
{
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    mandanten(db(), { 1 });
    db().execDirect(QStringLiteral("CREATE TABLE nr_kopf (Nr BIGINT NOT NULL PRIMARY KEY, Text VARCHAR(20))"));
    {
        UnitOfWork unit(db());
        NumberRanges::write(unit, 1, QStringLiteral("AuKo"), kLargest - 1);
        unit.commit();
    }
    const auto kopf = [](const char* text) {
        return std::vector<NumberRanges::NumberedRows> { { QStringLiteral("INSERT INTO nr_kopf (Text, Nr)"), 1, false,
            { { QString::fromLatin1(text), 0 } } } };
    };
    const bool postgres = database.engine() == Engine::PostgreSQL;
    QString zweiter;
    qint32 meldung = 0;
    const auto zweiterZieht = [&](Database& conn) {
        try {
            UnitOfWork unit(conn);
            NumberRanges::drawInto(unit, 1, QStringLiteral("AuKo"), 1, kopf("zweiter"));
            unit.commit();
            zweiter = QStringLiteral("drawn");
        } catch (const Refusal& r) {
            meldung = r.meldung();
            zweiter = r.description();
        } catch (const std::exception& e) {
            zweiter = QString::fromUtf8(e.what());
        }
    };
    {
        UnitOfWork erster(db());
        EXPECT_EQ(NumberRanges::drawInto(erster, 1, QStringLiteral("AuKo"), 1, kopf("erster")), kLargest);
        if (postgres) {
            std::unique_ptr<QThread> t(QThread::create([&] {
                auto conn = Database::open(database.connectionText(), nullptr, 60);
                zweiterZieht(*conn);
            }));
            t->start();
            // until the second workstation waits for the range's row
            bool wartet = false;
            for (int i = 0; i < 3000 && !wartet; ++i) {
                wartet = erster.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toLongLong() > 0;
                if (!wartet)
                    QThread::msleep(10);
            }
            EXPECT_TRUE(wartet) << "the second draw never waited for the first";
            erster.commit();
            t->wait();
        } else {
            erster.commit();
            auto conn = Database::open(database.connectionText(), nullptr, 60);
            zweiterZieht(*conn);
        }
    }
    EXPECT_EQ(meldung, NumberRanges::kMessageRangeAtEnd) << zweiter.toStdString();
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("AuKo")), kLargest);
    EXPECT_EQ(rowsAsText(db(), QStringLiteral("SELECT Text, Nr FROM nr_kopf")),
        QStringList { QStringLiteral("erster|%1").arg(kLargest) });
}

// A counter at the largest 64-bit number: the draw fails clearly and the counter stays, on both
// engines (SQLite would turn it into a floating-point value and hand out the same number again).
TEST_F(DbTest, DrawPastTheLargestNumberFailsAndLeavesTheCounter)
{
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    mandanten(db(), { 1 });
    {
        // a counter that got there before the procedures refused such a value
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'auko', ?)"), { kLargest });
        unit.exec(
            QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, JahrJN, MonatJN, Trennzeichen, WertVon) "
                           "VALUES (1, 90, 'X', 0, 0, '', ?)"),
            { kLargest });
        unit.commit();
    }
    const auto counters = [&] {
        return std::pair { db().query(
                                   QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'auko'"))
                               .first()
                               .value(0),
            db().query(QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE Mandant = 1 AND ChargeID = 90"))
                .first()
                .value(0) };
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        UnitOfWork unit(db());
        try {
            NumberRanges::drawNext(unit, 1, QStringLiteral("AuKo"));
            ADD_FAILURE() << "a number past the largest was drawn";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("largest number"))) << e.description().toStdString();
        }
        EXPECT_THROW(NumberRanges::drawNextBatch(unit, 1, 90, QDate(2024, 1, 1)), DbError);
    }
    EXPECT_THROW(db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                     { { QStringLiteral("@Schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@Mandant"), 1 } }),
        DbError);
    EXPECT_THROW(NumberRanges::showNextBatch(db(), 1, 90, QDate(2024, 1, 1)), DbError);
    // Every way of drawing answers with the system's message, naming the range or batch key
    // (key or id, client company): the person learns which range it is, not a database text.
    struct Zug {
        const char* was;
        std::function<void()> ziehen;
        qint32 meldung;
        const char* zusatz;
    };
    const std::vector<NumberRanges::NumberedRows> zeilen;
    const Zug zuege[] = {
        { "drawNext",
            [&] {
                UnitOfWork unit(db());
                NumberRanges::drawNext(unit, 1, QStringLiteral("AuKo"));
            },
            NumberRanges::kMessageRangeAtEnd, "AuKo, 1" },
        { "drawBlock",
            [&] {
                UnitOfWork unit(db());
                NumberRanges::drawBlock(unit, 1, QStringLiteral("auko"), 3);
            },
            NumberRanges::kMessageRangeAtEnd, "auko, 1" },
        { "drawInto",
            [&] {
                UnitOfWork unit(db());
                NumberRanges::drawInto(unit, 1, QStringLiteral("AuKo"), 1, zeilen);
            },
            NumberRanges::kMessageRangeAtEnd, "AuKo, 1" },
        { "zrp_ZieheNaechsteNummer",
            [&] {
                db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                    { { QStringLiteral("@Schluessel"), QStringLiteral("AuKo") }, { QStringLiteral("@Mandant"), 1 } });
            },
            NumberRanges::kMessageRangeAtEnd, "AuKo, 1" },
        { "drawNextBatch",
            [&] {
                UnitOfWork unit(db());
                NumberRanges::drawNextBatch(unit, 1, 90, QDate(2024, 1, 1));
            },
            NumberRanges::kMessageBatchAtEnd, "90, 1" },
        { "showNextBatch", [&] { NumberRanges::showNextBatch(db(), 1, 90, QDate(2024, 1, 1)); }, NumberRanges::kMessageBatchAtEnd,
            "90, 1" },
        { "zrp_ZieheNaechsteNummerCharge",
            [&] {
                db().call(QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
                    { { QStringLiteral("@ChargeID"), 90 }, { QStringLiteral("@Mandant"), 1 } });
            },
            NumberRanges::kMessageBatchAtEnd, "90, 1" },
    };
    for (const Zug& z : zuege) {
        SCOPED_TRACE(z.was);
        try {
            z.ziehen();
            ADD_FAILURE() << "drawn";
        } catch (const Refusal& e) {
            EXPECT_EQ(e.meldung(), z.meldung);
            EXPECT_EQ(e.zusatz(), QLatin1String(z.zusatz));
        }
    }
    const auto [range, batch] = counters();
    EXPECT_EQ(range.toLongLong(), kLargest);
    EXPECT_EQ(batch.toLongLong(), kLargest);
    if (database.engine() == Engine::SQLite) {
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT typeof(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'auko'"))
                .toString(),
            QStringLiteral("integer"))
            << "still a whole number";
    }
}

// A value at the range's end would leave no number to draw: the document type (packing slips,
// say) could never be made again. Storing it is refused with message 1410, for a number range
// and for a batch key alike, whether through the procedure or the routine; the counter stays and
// the next number is drawn as before. A value just below the end leaves the last number.
TEST_F(DbTest, AValueAtTheRangesEndIsNotStored)
{
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
        NumberRanges::write(unit, 1, QStringLiteral("PS"), 5);
        unit.exec(
            QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, JahrJN, MonatJN, Trennzeichen, WertVon) "
                           "VALUES (1, 91, 'X', 0, 0, '', 7)"));
        unit.commit();
    }
    for (const QVariant& wert : { QVariant(kLargest), QVariant(QStringLiteral("9223372036854775807")) }) {
        for (const char* prozedur : { "zrp_SchreibeNaechsteNummer", "zrp_SchreibeNaechsteNummerCharge" }) {
            SCOPED_TRACE(prozedur);
            Params p { { QStringLiteral("@WertNeu"), wert }, { QStringLiteral("@Mandant"), 1 } };
            if (QLatin1String(prozedur) == QLatin1String("zrp_SchreibeNaechsteNummer"))
                p.set(QStringLiteral("@Schluessel"), QStringLiteral("PS"));
            else
                p.set(QStringLiteral("@ChargeID"), 91);
            try {
                db().call(QLatin1String(prozedur), p);
                ADD_FAILURE() << "stored";
            } catch (const Refusal& e) {
                EXPECT_EQ(e.meldung(), NumberRanges::kMessageAtEnd);
            }
        }
    }
    {
        UnitOfWork unit(db());
        EXPECT_THROW(NumberRanges::write(unit, 1, QStringLiteral("PS"), kLargest), Refusal);
    }
    EXPECT_EQ(NumberRanges::show(db(), 1, QStringLiteral("PS")), 5);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE Mandant = 1 AND ChargeID = 91")).toLongLong(), 7);
    {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("PS")), 6);
        NumberRanges::write(unit, 1, QStringLiteral("PS"), kLargest - 1);
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("PS")), kLargest);
    }
}

// A range's end is the largest number of the column its numbers go into: a log-in number or a
// department key is an INTEGER, a packing slip's number a BIGINT. A value at the end is refused
// (the log-in range pushed there would let nobody log in again, and could not be set back), a
// value below it leaves the last number, and a draw never passes it.
TEST_F(DbTest, ARangeEndsAtTheLargestNumberOfTheColumnItNumbers)
{
    constexpr qint64 k32 = std::numeric_limits<qint32>::max();
    constexpr qint64 k64 = std::numeric_limits<qint64>::max();
    {
        UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
        unit.commit();
    }
    struct Fall {
        const char* schluessel;
        qint64 ende;
    };
    for (const Fall& f :
        { Fall { "Log", k32 }, Fall { "abtei", k32 }, Fall { "Inve", k32 }, Fall { "PS", k64 }, Fall { "LGBW", k64 } }) {
        const QString key = QLatin1String(f.schluessel);
        SCOPED_TRACE(f.schluessel);
        EXPECT_EQ(NumberRanges::largestNumber(key), f.ende);
        const auto schreiben = [&](qint64 wert) {
            db().call(QStringLiteral("zrp_SchreibeNaechsteNummer"),
                { { QStringLiteral("@Schluessel"), key }, { QStringLiteral("@WertNeu"), wert },
                    { QStringLiteral("@Mandant"), 1 } });
        };
        const qint64 vorher = NumberRanges::show(db(), 1, key);
        try {
            schreiben(f.ende);
            ADD_FAILURE() << "the range's end was stored";
        } catch (const Refusal& e) {
            EXPECT_EQ(e.meldung(), NumberRanges::kMessageAtEnd);
        }
        EXPECT_EQ(NumberRanges::show(db(), 1, key), vorher) << "nothing written";
        schreiben(f.ende - 1);
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawNext(unit, 1, key), f.ende) << "the last number is still given";
        EXPECT_THROW(NumberRanges::drawNext(unit, 1, key), DbError) << "but none past it";
        EXPECT_THROW(NumberRanges::drawBlock(unit, 1, key, 2), DbError);
    }
}

// The number ranges compose batch numbers from whatever the subsystem keeping the batch keys
// registers: here keys held in memory, with no table behind them.
TEST_F(DbTest, BatchNumbersComeFromTheRegisteredBatchKeys)
{
    struct Key {
        bool year, month;
        QString separator;
        qint64 counter;
    };
    QHash<qint32, Key> keys { { 7, { true, false, QStringLiteral("-"), 41 } }, { 8, { false, true, QStringLiteral("/"), 0 } } };
    const auto row = [](const Key& k) {
        RowSet rs(
            { QStringLiteral("JahrJN"), QStringLiteral("MonatJN"), QStringLiteral("Trennzeichen"), QStringLiteral("WertVon") });
        rs.appendRow({ k.year, k.month, k.separator, k.counter });
        return rs;
    };
    const QList<ParamDecl> params { { QStringLiteral("@ChargeID"), QMetaType::Int },
        { QStringLiteral("@Mandant"), QMetaType::Int } };
    ProcedureRegistry registry;
    registry.add(
        QStringLiteral("test"), QStringLiteral("zrp_ZeigeNaechsteNummerCharge"), params, [&](Database&, const Params& p) {
            const qint32 id = p.int32(QStringLiteral("ChargeID"));
            return keys.contains(id) ? row(keys[id]) : RowSet();
        });
    registry.add(
        QStringLiteral("test"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"), params, [&](Database&, const Params& p) {
            const qint32 id = p.int32(QStringLiteral("ChargeID"));
            if (!keys.contains(id))
                return RowSet();
            ++keys[id].counter;
            return row(keys[id]);
        });
    registry.add(QStringLiteral("test"), QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
        params + QList<ParamDecl> { { QStringLiteral("@WertNeu"), QMetaType::LongLong } }, [&](Database&, const Params& p) {
            keys[p.int32(QStringLiteral("ChargeID"))].counter = p.integer(QStringLiteral("WertNeu"));
            return RowSet();
        });
    const ProcedureRegistry* own = db().procedures();
    db().setProcedures(&registry);

    const QDate march(2021, 3, 2);
    EXPECT_EQ(NumberRanges::showNextBatch(db(), 1, 7, march), QStringLiteral("2021-42"));
    {
        UnitOfWork unit(db());
        EXPECT_EQ(NumberRanges::drawNextBatch(unit, 1, 7, march), QStringLiteral("2021-42"));
        EXPECT_EQ(NumberRanges::drawNextBatch(unit, 1, 8, march), QStringLiteral("03/1"));
        EXPECT_EQ(NumberRanges::drawNextBatch(unit, 1, 9, march), QString()) << "a key that is not there";
        NumberRanges::writeBatch(unit, 1, 8, 99);
        unit.commit();
    }
    EXPECT_EQ(keys[7].counter, 42);
    EXPECT_EQ(NumberRanges::showNextBatch(db(), 1, 8, march), QStringLiteral("03/100"));
    db().setProcedures(own);
}

// A number drawn from outside (zrp_ZieheNaechsteNummer) is checked as the setter checks: a key of
// no range the program keeps (empty, SQL, a pattern, made up) is refused with 1490, a client
// company that does not exist with 1482 (client company 0 only for the installation's ranges); no
// range row is created. A key the program keeps draws as before.
TEST_F(DbTest, ADrawFromOutsideChecksItsKeyAndClientCompany)
{
    mandanten(db(), { 1 });
    struct Fall {
        qint32 mandant;
        const char* schluessel;
        qint32 meldung;
    };
    const Fall faelle[] = { { 1, "", NumberRanges::kMessageUnknownKey }, { 1, "' OR 1=1 --", NumberRanges::kMessageUnknownKey },
        { 1, "%", NumberRanges::kMessageUnknownKey }, { 1, "unbekannt", NumberRanges::kMessageUnknownKey },
        { 1, "Kund;DROP", NumberRanges::kMessageUnknownKey }, { 999, "Kund", NumberRanges::kMessageNoClient },
        { 0, "PS", NumberRanges::kMessageNoClient }, { -1, "PS", NumberRanges::kMessageNoClient },
        { std::numeric_limits<qint32>::min(), "Log", NumberRanges::kMessageNoClient },
        { 1, "Laen", NumberRanges::kMessageInstallationKey }, { 1, "perso", NumberRanges::kMessageInstallationKey },
        { 1, "Manda", NumberRanges::kMessageInstallationKey } };
    const auto zeilen = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nummernkreise")).toLongLong(); };
    const qint64 vorher = zeilen();
    for (const Fall& f : faelle) {
        const QString key = QString::fromUtf8(f.schluessel);
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(f.mandant).arg(key).toStdString());
        try {
            db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                { { QStringLiteral("@Schluessel"), key }, { QStringLiteral("@Mandant"), f.mandant } });
            ADD_FAILURE() << "drawn";
        } catch (const Refusal& e) {
            EXPECT_EQ(e.meldung(), f.meldung) << e.description().toStdString();
        }
    }
    try {
        db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
            { { QStringLiteral("@Schluessel"), QVariant() }, { QStringLiteral("@Mandant"), 1 } });
        ADD_FAILURE() << "a Null key drew";
    } catch (const Refusal& e) {
        EXPECT_EQ(e.meldung(), NumberRanges::kMessageUnknownKey);
    }
    EXPECT_EQ(zeilen(), vorher) << "no range row created";
    UnitOfWork unit(db());
    EXPECT_EQ(NumberRanges::drawNext(unit, 1, QStringLiteral("Kund")), 1);
    unit.commit();
    // the installation's range of bank codes, under client company 0
    EXPECT_EQ(db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                      { { QStringLiteral("@Schluessel"), QStringLiteral("Banke") }, { QStringLiteral("@Mandant"), 0 } })
                  .first()
                  .integer(QStringLiteral("WertVon")),
        1);
}

// Every way the program draws a number (the draws of windows and module routines, the batch-key
// counter, the procedures) checks the client company as the setter does: one that does not exist
// is refused with 1482, client company 0 too for a range kept per client company; nothing is
// drawn, no range row made and nothing written under the number. Among them a procedure another
// program calls, naming the client company, that starts a stocktaking in its module routine.
// Client company 1 and the installation's own ranges under 0 draw as before.
TEST_F(DbTest, EveryDrawRefusesAClientCompanyThatDoesNotExist)
{
    mandanten(db(), { 1 });
    db().execDirect(
        QStringLiteral("CREATE TABLE nr_beleg (Mandant INTEGER NOT NULL, Nr BIGINT NOT NULL, PRIMARY KEY (Mandant, Nr))"));
    {
        UnitOfWork unit(db());
        unit.exec(
            QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, JahrJN, MonatJN, Trennzeichen, WertVon) "
                           "VALUES (1, 1, 'C', 0, 0, '', 0)"));
        unit.commit();
    }
    database.procedures().add(QStringLiteral("test"), QStringLiteral("zrp_InventurStartenFremd"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@StandortID"), QMetaType::Int },
            { QStringLiteral("@LagerID"), QMetaType::Int } },
        [](Database& d, const Params& p) {
            Session s;
            s.lngMandant = p.int32(QStringLiteral("Mandant"));
            s.strAnwender = QStringLiteral("fremd");
            const qint64 id = warehouse::modInventur::Starten(
                s, d, { p.int32(QStringLiteral("StandortID")), p.int32(QStringLiteral("LagerID")), 0, 0 }, {}, {});
            RowSet rs({ QStringLiteral("InventurID") });
            rs.appendRow({ id });
            return rs;
        });
    const auto beleg = [](qint32 m) {
        return std::vector<NumberRanges::NumberedRows> { { QStringLiteral("INSERT INTO nr_beleg (Mandant, Nr)"), 1, false,
            { { m, 0 } } } };
    };
    const auto sitzung = [](qint32 m) {
        Session s;
        s.lngMandant = m;
        return s;
    };
    struct Zug {
        const char* was;
        std::function<void(qint32)> ziehen;
    };
    const Zug zuege[] = {
        { "drawNext",
            [&](qint32 m) {
                UnitOfWork unit(db());
                NumberRanges::drawNext(unit, m, QStringLiteral("Kund"));
                unit.commit();
            } },
        { "drawBlock",
            [&](qint32 m) {
                UnitOfWork unit(db());
                NumberRanges::drawBlock(unit, m, QStringLiteral("Trans"), 3);
                unit.commit();
            } },
        { "drawInto",
            [&](qint32 m) {
                UnitOfWork unit(db());
                NumberRanges::drawInto(unit, m, QStringLiteral("AuKo"), 1, beleg(m));
                unit.commit();
            } },
        { "modNummerkreise::ZieheNaechsteNummer",
            [&](qint32 m) {
                UnitOfWork unit(db());
                services::modNummerkreise::ZieheNaechsteNummer(sitzung(m), unit, QStringLiteral("Log"));
                unit.commit();
            } },
        { "modNummerkreise::ZieheNaechsteNummerCharge",
            [&](qint32 m) {
                UnitOfWork unit(db());
                services::modNummerkreise::ZieheNaechsteNummerCharge(sitzung(m), unit, 1, QDate(2026, 1, 1));
                unit.commit();
            } },
        { "zrp_ZieheNaechsteNummer",
            [&](qint32 m) {
                db().call(QStringLiteral("zrp_ZieheNaechsteNummer"),
                    { { QStringLiteral("@Schluessel"), QStringLiteral("Kund") }, { QStringLiteral("@Mandant"), m } });
            } },
        { "zrp_ZieheNaechsteNummerCharge",
            [&](qint32 m) {
                db().call(QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
                    { { QStringLiteral("@ChargeID"), 1 }, { QStringLiteral("@Mandant"), m } });
            } },
        { "a stocktaking started by a procedure",
            [&](qint32 m) {
                db().call(QStringLiteral("zrp_InventurStartenFremd"),
                    { { QStringLiteral("@Mandant"), m }, { QStringLiteral("@StandortID"), 1 },
                        { QStringLiteral("@LagerID"), 1 } });
            } },
    };
    const auto stand = [&] {
        return rowsAsText(db(),
            { "SELECT Mandant, Schluessel, WertVon FROM Nummernkreise ORDER BY Mandant, Schluessel",
                "SELECT Mandant, Nr FROM nr_beleg ORDER BY Mandant, Nr", "SELECT Mandant, InventurID FROM InventurKopf",
                "SELECT Mandant, ChargeID, WertVon FROM Chargenschluessel ORDER BY Mandant, ChargeID" });
    };
    const QStringList vorher = stand();
    for (const qint32 mandant : { 999, 0, -1, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min() }) {
        for (const Zug& z : zuege) {
            SCOPED_TRACE(QStringLiteral("%1, client company %2").arg(QLatin1String(z.was)).arg(mandant).toStdString());
            try {
                z.ziehen(mandant);
                ADD_FAILURE() << "drawn";
            } catch (const Refusal& e) {
                EXPECT_EQ(e.meldung(), NumberRanges::kMessageNoClient) << e.description().toStdString();
            }
        }
    }
    EXPECT_EQ(stand(), vorher) << "no range row made, nothing written";

    // The client company that exists draws from every way, the installation its own ranges.
    for (const Zug& z : zuege) {
        SCOPED_TRACE(z.was);
        EXPECT_NO_THROW(z.ziehen(1));
    }
    UnitOfWork unit(db());
    for (const char* key : { "Manda", "Liefa", "Perso", "TourS", "Banke", "Laen" })
        EXPECT_GE(NumberRanges::drawNext(unit, NumberRanges::kInstallation, QLatin1String(key)), 1) << key;
    unit.commit();
}
