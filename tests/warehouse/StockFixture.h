#pragma once

#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/Dezimal.h"
#include "support/TestDatabase.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace tarvik::test {

namespace lb = warehouse::modLagerbuchung;

// A client company with one site, a rack warehouse (area 1, zone 1, bins "01-01-01" of 1000 kg
// and "01-01-02" of 100 kg), the posting types, a supplier, and the articles "A" (no batch) and
// "B" (batches) with their stock rows; "C" is an article without a stock row.
class StockFixture {
public:
    // `anlegen` false: the rows exist already (a second workstation on the same database).
    explicit StockFixture(db::Database& database, bool anlegen = true);

    static Session sitzung(const QString& anwender = QStringLiteral("mueller"));

    db::Database& db;
    Session session;

    static lb::Lagerort platz(const QString& stellplatz) { return { 1, 1, 1, 1, stellplatz }; }
    static lb::Lagerort lager() { return { 1, 1, 0, 0, {} }; }

    void exec(const QString& sql, const QVariantList& params = {});
    // A further bin in zone 1.
    void stellplatz(const QString& name, int gewichtMax, bool inventur = false);

    // Receipt of `anzahl` full units of `menge` (weight `gewicht` each) at `ort`, committed with
    // kind `art` under posting type 4; returns the new units.
    QList<qint64> zugang(const QString& artikel, const QString& menge, const QString& gewicht, const lb::Lagerort& ort,
        lb::Art art = lb::Art::Frei, const QString& charge = {}, int anzahl = 1);
    // Transfer of `menge` of a unit to `ziel` (outgoing and incoming row, journalled).
    QList<qint64> umbuchen(qint64 quelle, const QString& menge, const QString& gewicht, const lb::Lagerort& ziel);
    // Merges whole units into one unit at `ziel`.
    QList<qint64> zusammenfuehren(const QList<qint64>& quellen, const lb::Lagerort& ziel);
    // Issue of `menge` from a unit (journalled).
    QList<qint64> entnehmen(qint64 quelle, const QString& menge, const QString& gewicht);
    // Delivery of sales: reservation, delivery and the delivery's journal row; the reservation
    // the delivery takes off the unit leaves the rows of `reservieren` with it.
    void liefern(qint64 einheit, const QString& menge);
    // A reservation as sales makes it, in the caller's unit of work: the unit's reserved quantity
    // through the stock engine (kind 0) and an order reservation row of the quantity the engine
    // moved (a stand-in order 4711 of the year 2000); a negative quantity releases, the rows
    // following what the engine gave back. Returns what the engine moved.
    static Decimal reservieren(
        const Session& session, db::UnitOfWork& unit, qint64 einheit, const QString& artikel, const Decimal& menge);

    // Scratch rows of a receipt without committing them.
    QList<qint64> zugangVorbereiten(const QString& artikel, const QString& menge, const QString& gewicht, const lb::Lagerort& ort,
        const QString& charge = {}, int anzahl = 1);

    Decimal zahl(const QString& sql, const QVariantList& params = {});
    qint64 anzahl(const QString& sql, const QVariantList& params = {});

    // The stock invariants: no unit holds more reserved than it holds, a unit's reserved
    // quantity is the sum of the order reservation rows on it whose positions are not yet posted
    // (status below 80, or a cancelled document's 300 or 400), no order position has more
    // delivered than ordered nor more invoiced than delivered, article totals and batch accounts
    // are the sums over the units that hold stock (movement units excluded), a bin's load is the
    // weight of its units and its capacity left the rest, and the journal adds up to each
    // article's stock.
    void orakel();
};

} // namespace tarvik::test
