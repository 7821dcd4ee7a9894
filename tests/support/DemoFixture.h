#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "sales/auftrag/modAuftrag.h"
#include "services/frame/DocumentKey.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <tuple>

namespace tarvik::test {

// The database a new user starts from: the schema and base rows of `tabrix create` with the
// demo client company of `tabrix demo` (shell::DemoData), and a session of its administrator
// logged in at the workstation "LAGER-PC" as the log-in does it (log-in number and record).
class DemoTest : public DbTest {
protected:
    DemoTest();

    // A session of `personalId` logged in at `computer`, with its own log-in number and record,
    // on `verbindung` (another program's connection, which then holds the session) or the test's.
    Session anmelden(
        qint32 personalId, const QString& anwender, const QString& computer, std::shared_ptr<db::Database> verbindung = nullptr);
    // A person of the demo client company without the administrator's rights (the menu rows a
    // new person gets); returns the person's id.
    qint32 person(const QString& loginName);

    // An order of the first customer under order type `art` (the base rows' types: 1 released at
    // once, 3 with packing slip and delivery note at once, ...), one position of the demo article
    // per quantity, shipped from warehouse 1 at its standard price and VAT rate, due in two days.
    // `reserviert`: the positions are marked reserved (their stock is then reserved by hand).
    sales::modAuftrag::Auftrag auftrag(int art, const QList<const char*>& mengen, bool reserviert = false);

    // A purchase order of the demo article's supplier, saved as the purchase order window saves
    // its head and positions: per position its quantity, price (per price unit 1) and discount,
    // due tomorrow. Returns its key (client, site, number, year, supplier).
    services::frame::DocumentKey bestellung(const QList<std::tuple<const char*, const char*, const char*>>& positionen);

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant wert(const QString& sql, const QVariantList& params = {});
    Decimal zahl(const QString& sql, const QVariantList& params = {});

    Session session;
    qint32 kunde = 0; // the demo's first customer
    qint32 interessent = 0; // the demo's first prospect
    // "Glasreiniger, Flasche 1 l": stocked on the bins of warehouse 1 without batches
    static inline const QString kArtikel = QStringLiteral("10030");
    static inline const QString lieferant = QStringLiteral("70002"); // its supplier
};

} // namespace tarvik::test
