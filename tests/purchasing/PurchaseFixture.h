#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace tarvik::test {

Decimal dez(const char* text);

// Two client companies with the same purchasing master data, so that rows of one client cannot
// stand in for the other's: site 1 with warehouse 1; suppliers "L1" ("Lieferant Eins", no name
// addition) and "L2" ("Lieferant Zwei", "GmbH"); articles "A", "B" and "Q'1" (an
// article number with a quote); supplier articles of "L1": "A" at 11.00 with a minimum of 5 and
// the scales 1–9 at 10.00 and from 10 (open) at 9.00, "B" at 4.00 without scales, "Q'1" blocked;
// of "L2": "A" at 12.00. Price units 1 ("1") and 7 ("100").
class PurchaseFixture : public DbTest {
public:
    PurchaseFixture();

    Session session;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant wert(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // A purchase order head of client `mandant` (site 1), with one position of article "A".
    void bestellung(int mandant, qint64 nr, int jahr, const char* lieferant, int status, const QDateTime& lieferdatum,
        const QDateTime& bestelldatum);
    int kopfstatus(int mandant, qint64 nr, int jahr);
    int positionsstatus(int mandant, qint64 nr, int jahr);
};

} // namespace tarvik::test
