// Client companies share one database. Every per-client table keys its rows by client, so the
// same number may be used by two client companies, and a cursor opened for one client never
// shows a row of another.
#include "datamodel/RowMaker.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::DbTest;
using tarvik::test::RowMaker;

namespace {

// Values a filler cannot give: a check allows only these, or a parent needs more than its key.
QVariantMap valuesFor(const QString& table)
{
    if (table.compare(QLatin1String("Bankenstamm"), Qt::CaseInsensitive) == 0)
        return { { QStringLiteral("Art"), QStringLiteral("K") } };
    return {};
}

} // namespace

TEST_F(DbTest, EveryPerClientTableKeepsTheRowsOfTwoClientsApart)
{
    RowMaker maker(db());
    QStringList perClient;
    for (const QString& t : maker.catalogue().baseTables())
        if (maker.catalogue().hasColumn(t, QStringLiteral("Mandant")))
            perClient.append(t);
    ASSERT_TRUE(perClient.contains(QStringLiteral("Kunden"), Qt::CaseInsensitive));

    {
        db::UnitOfWork unit(db());
        // a person's menu rows name a menu item, and an item hangs under a menu group
        maker.ensure(unit, QStringLiteral("Menue"),
            { { QStringLiteral("keyName"), QStringLiteral("1") },
                { QStringLiteral("keyStruktur"), QStringLiteral("mnuDatei") } });
        unit.commit();
    }
    // The same row, key values included, for client 1 and then for client 2: a key or unique
    // index without the client would refuse the second one.
    for (const int client : { 1, 2 }) {
        for (const QString& t : perClient) {
            SCOPED_TRACE(t.toStdString());
            QVariantMap values = valuesFor(t);
            values.insert(QStringLiteral("Mandant"), client);
            try {
                db::UnitOfWork unit(db());
                maker.ensure(unit, t, values);
                unit.commit();
            } catch (const db::DbError& e) {
                ADD_FAILURE() << "client " << client << ": " << e.description().toStdString();
            }
        }
    }

    for (const QString& t : perClient) {
        for (const int client : { 1, 2 }) {
            db::TableCursor cursor(db(), t, { { QStringLiteral("Mandant"), client } });
            EXPECT_FALSE(cursor.isEmpty()) << t.toStdString() << ", client " << client;
            for (bool more = cursor.moveFirst(); more; more = cursor.moveNext())
                EXPECT_EQ(cursor.value(QStringLiteral("Mandant")).toInt(), client) << t.toStdString();
        }
        db::TableCursor none(db(), t, { { QStringLiteral("Mandant"), 3 } });
        EXPECT_TRUE(none.isEmpty()) << t.toStdString();
        EXPECT_FALSE(none.moveFirst()) << t.toStdString();
    }
}

// The windows find a row by client and id; the other client's row with the same id stays
// where it is, also when a cursor of one client changes and deletes its own row.
TEST_F(DbTest, ChangingAndDeletingThroughAClientCursorLeavesTheOtherClientAlone)
{
    RowMaker maker(db());
    {
        db::UnitOfWork unit(db());
        for (const int client : { 1, 2 })
            maker.insert(unit, QStringLiteral("Versandarten"),
                { { QStringLiteral("Mandant"), client }, { QStringLiteral("VersandartID"), 5 },
                    { QStringLiteral("Versandart"), QStringLiteral("Spedition %1").arg(client) } });
        unit.commit();
    }
    db::TableCursor cursor(db(), QStringLiteral("Versandarten"), { { QStringLiteral("Mandant"), 1 } });
    ASSERT_TRUE(cursor.find(QStringLiteral("VersandartID"), 5, false));
    cursor.setValue(QStringLiteral("Versandart"), QStringLiteral("geändert"));
    {
        db::UnitOfWork unit(db());
        cursor.update(unit);
        unit.commit();
    }
    const auto nameOf = [this](int client) -> QString {
        return db()
            .scalar(QStringLiteral("SELECT Versandart FROM Versandarten WHERE Mandant = ? AND VersandartID = 5"), { client })
            .toString();
    };
    EXPECT_EQ(nameOf(1), QStringLiteral("geändert"));
    EXPECT_EQ(nameOf(2), QStringLiteral("Spedition 2"));
    {
        db::UnitOfWork unit(db());
        cursor.remove(unit);
        unit.commit();
    }
    EXPECT_TRUE(
        db::values::isNull(db().scalar(QStringLiteral("SELECT 1 FROM Versandarten WHERE Mandant = 1 AND VersandartID = 5"))));
    EXPECT_EQ(nameOf(2), QStringLiteral("Spedition 2"));
}
