#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/Dezimal.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QVariantList>

namespace tarvik::test {

// Two client companies with the same master data for sales orders: site 1 with warehouse 1,
// customer 100 (no price basis) and 200 (basis 5, "VK-Preis 2"), price units 1 ("1") and 7
// ("100", an id that is not its number), quantity unit 1, order types 11 (entered) and 12
// (released at once, manual reservation), articles "A" (standard price 9, weight 2.5, sales
// prices 11 to 16 for the bases 1 to 6, natural rebate 2 of "NR" from every 10 at 0.50) and "NR"
// (the rebate article), and article "A" as a customer article of both customers. Client 2 has
// the same keys, so that rows of one client cannot stand in for the other's. Both customers have
// a delivery address, tour 1, payment method and terms 1; "A" and "NR" are customer articles of
// both.
class OrderFixture : public DbTest {
public:
    OrderFixture();
    // The master data above, written into `db`.
    static void Stammdaten(db::Database& db);

    Session session;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant wert(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // A price list of client 1 with its head flags, validity in days from today (Null when
    // `ab`/`bis` is kUnbegrenzt) and the article's position; assigned to `kunde` at `prioritaet`.
    static constexpr int kUnbegrenzt = 99999;
    void preisliste(int id, int kunde, int prioritaet, const char* abMenge, const char* bisMenge, const char* preis,
        const char* rabatt, bool gesperrt = false, int ab = kUnbegrenzt, int bis = kUnbegrenzt, bool natural = false);
};

} // namespace tarvik::test
