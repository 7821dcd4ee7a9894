#pragma once

#include "OrderFixture.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/kette/Verkaufskette.h"

#include <QStringList>

namespace tarvik::test {

// The order fixture with stock: article "A" and the rebate article "NR" keep stock in warehouse
// 1 (no bins), the client has its posting types, order types are made by flags, and a
// representative 7 looks after customer 100. The chain's prints are recorded by report name.
class ChainFixture : public OrderFixture {
public:
    ChainFixture();

    // Order-type flags, in the order Ab, PsDrucken, PsFreigabe, LsFreigabe, LsDrucken, RgDrucken.
    struct Flags {
        bool ab = false, psDrucken = false, psFreigabe = false, lsFreigabe = false, lsDrucken = false, rgDrucken = false;
    };
    // An order type with these flags that releases at once; returns its id.
    int auftragsart(const Flags& f);

    // A stock unit of `menge` of `artikel` in warehouse 1, with an expiry date when given.
    qint64 einheit(const QString& artikel, const char* menge, const QDate& verfall = {});

    // A released order of customer 100 (representative 7 when `mitVertreter`) with one position
    // per quantity; price 12.00 per 10 units, VAT 19 %.
    sales::modAuftrag::Auftrag auftrag(int art, const QList<const char*>& mengen, bool mitVertreter = false,
        const QString& artikel = QStringLiteral("A"), const char* rabatt = "0");

    sales::modVerkauf::Ergebnis verarbeiten(const sales::modAuftrag::Auftrag& a);

    sales::modVerkauf::Kontext kontext();
    QStringList drucke; // report names, in the order printed

    qint64 zahlI(const QString& sql, const QVariantList& p = {}) { return wert(sql, p).toLongLong(); }
    Decimal zahlD(const QString& sql, const QVariantList& p = {});

    // The stock invariants of client 1: article totals and reservations are the sums over the
    // units, and the journal adds up to the stock.
    void orakel();
};

} // namespace tarvik::test
