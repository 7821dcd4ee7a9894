#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QList>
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
    // A trigger that refuses the event on the table where the condition holds; one a table, and
    // several tables at once (the save refused and its log-book row too). SQLite reports its
    // refusal as an integrity violation, which a new row's save shows as message 21; with
    // `keineVerletzung` it fails with an error of another kind there (an integer overflow), as
    // PostgreSQL's raised exception always is.
    void stoerung(const QString& tabelle, const QString& ereignis, const QString& bedingung, bool keineVerletzung = false)
    {
        const QString trigger = QStringLiteral("stoerung_") + tabelle.toLower();
        m_stoerungen.append({ trigger, tabelle });
        if (TestDatabase::postgres()) {
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION ") + trigger
                + QStringLiteral("() RETURNS trigger AS $$ BEGIN IF ") + bedingung
                + QStringLiteral(" THEN RAISE EXCEPTION 'Stoerung'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + trigger + QStringLiteral(" BEFORE ") + ereignis
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION ") + trigger
                + QStringLiteral("()"));
        } else {
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + trigger + QStringLiteral(" BEFORE ") + ereignis
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" WHEN ") + bedingung
                + (keineVerletzung ? QStringLiteral(" BEGIN SELECT abs(-9223372036854775807 - 1); END")
                                   : QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END")));
        }
    }
    // Drops every trigger stoerung() made.
    void entstoeren()
    {
        for (const auto& [trigger, tabelle] : std::as_const(m_stoerungen))
            db().execDirect(QStringLiteral("DROP TRIGGER ") + trigger
                + (TestDatabase::postgres() ? QStringLiteral(" ON ") + tabelle : QString()));
        m_stoerungen.clear();
    }

private:
    QList<std::pair<QString, QString>> m_stoerungen; // trigger and table
};

} // namespace tarvik::test
