#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "support/OwnConnections.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::db;
using tarvik::test::DbTest;
using tarvik::test::runOnOwnConnections;

TEST_F(DbTest, NumberRangeStartsAtOneAndIsKeptPerClientAndKeyWithoutRegardToCase)
{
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

TEST_F(DbTest, NumberRangeProceduresTakeNamedParameters)
{
    EXPECT_TRUE(db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), {{QStringLiteral("@Schluessel"), QStringLiteral("AuKo")},
                                                                     {QStringLiteral("@Mandant"), 1}})
                    .isEmpty())
        << "a range without a row returns no row";
    db().call(QStringLiteral("dbo.ZRP_SCHREIBENAECHSTENUMMER"),
              {{QStringLiteral("schluessel"), QStringLiteral("AuKo")}, {QStringLiteral("@WertNeu"), 41}, {QStringLiteral("@Mandant"), 1}});
    const RowSet rs = db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), {{QStringLiteral("@Schluessel"), QStringLiteral("auko")},
                                                                           {QStringLiteral("@Mandant"), 1}});
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().integer(QStringLiteral("WertVon")), 41);
    EXPECT_EQ(db().call(QStringLiteral("zrp_ZieheNaechsteNummer"), {{QStringLiteral("@Schluessel"), QStringLiteral("AuKo")},
                                                                   {QStringLiteral("@Mandant"), 1}})
                  .first()
                  .integer(QStringLiteral("wertvon")),
              42);
    EXPECT_THROW(db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), {{QStringLiteral("@Gibtsnicht"), 1}}), DbError);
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
        {true, true, QStringLiteral("/"), 17, may, QStringLiteral("2020/05/17")},
        {false, true, QStringLiteral("-"), 8, march, QStringLiteral("03-8")},
        {true, false, QStringLiteral("."), 120, may, QStringLiteral("2020.120")},
        {false, false, QStringLiteral("/"), 1, may, QStringLiteral("1")},
        {true, true, QString(), 3, march, QStringLiteral("2021033")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberRanges::composeBatchNumber(c.year, c.month, c.sep, c.counter, c.day), c.expected);
}

// Four workstations drawing from one range at the same time never get the same number.
TEST_F(DbTest, ConcurrentDrawsFromFourConnectionsAreDistinct)
{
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
