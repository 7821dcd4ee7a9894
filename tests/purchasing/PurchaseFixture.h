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
    // A trigger that refuses the event on the table where the condition holds.
    void stoerung(const QString& tabelle, const QString& ereignis, const QString& bedingung)
    {
        m_trigger = QStringLiteral("stoerung_") + tabelle.toLower();
        m_tabelle = tabelle;
        if (TestDatabase::postgres()) {
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN IF ") + bedingung
                + QStringLiteral(" THEN RAISE EXCEPTION 'Stoerung'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + m_trigger + QStringLiteral(" BEFORE ") + ereignis
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION stoerung()"));
        } else {
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + m_trigger + QStringLiteral(" BEFORE ") + ereignis
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" WHEN ") + bedingung
                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
        }
    }
    void entstoeren()
    {
        db().execDirect(QStringLiteral("DROP TRIGGER ") + m_trigger
            + (TestDatabase::postgres() ? QStringLiteral(" ON ") + m_tabelle : QString()));
    }

private:
    QString m_trigger, m_tabelle;
};

} // namespace tarvik::test
