#pragma once

#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvik::test {

// Invoices and credit notes of customers and suppliers over several months, sites, client
// companies and years. The turnover counted is client 1, site 1 ("Nord"), invoice year 2026:
//
//   sales   R1 customer 100 15.01.: A 10 × (net 100, VAT 0.19, gross 119), B 5 × (50, 0.07, 53.5)
//           R2 customer 200 02.03.: A 4 × (50, 0.19, 59.5)
//           G1 credit note of customer 100 20.03.: A 2 × (20, 0.19, 23.8)
//           R3 customer 100 31.07.: B 1 × (10, 0.07, 10.7)
//   buying  E1 supplier L1 10.02.: A 10 booked at 5.00 per 1, VAT 0.19
//           E2 supplier L2 20.02.: A 20 booked at 12.00 per 10, 10 % discount, VAT 0.19
//           EG1 credit note of L1 01.04.: B 3 booked at 2.00 per 1, VAT 0.07
//
// and beside them what must not count: site 2 ("Süd"), the invoice year 2025 and client 2.
class UmsatzFixture : public DbTest {
protected:
    UmsatzFixture();

    struct Position {
        const char* artikel;
        const char* menge;
        const char* ust;
        const char* posBetrag; // sales: gross after discount
        const char* preis = "0"; // purchases: booked price per price unit
        const char* preisProEinheit = "1";
        const char* rabatt = "0";
    };
    void verkauf(
        int mandant, int standort, int kunde, int jahr, const QDate& datum, bool gutschrift, const QList<Position>& positionen);
    void einkauf(int mandant, int standort, const char* lieferant, int jahr, const QDate& datum, bool gutschrift,
        const QList<Position>& positionen);
    void exec(const QString& sql, const QVariantList& params = {});

    Session session;

private:
    qint64 m_nummer = 1000;
};

} // namespace tarvik::test
