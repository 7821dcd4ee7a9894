// A new client company gets its posting types and the "Buch" range from the set-up that creates
// it, once, and a failure there leaves no client company behind.
#include "core/Session.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
namespace org = tarvik::partners::modOrganisation;

namespace {

class ClientSetUp : public test::DbTest {
protected:
    ClientSetUp()
    {
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.strAnwender = QStringLiteral("mueller");
        // Client company 1 is there; new ones are numbered after it.
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) SELECT 1, 'Erste' WHERE NOT EXISTS "
                                 "(SELECT 1 FROM Mandantenstamm WHERE Mandant = 1)"));
        db::NumberRanges::write(unit, 0, QStringLiteral("Manda"), 1);
        unit.commit();
    }
    qint64 zahl(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toLongLong(); }
    // A client company created as the client-company window creates it; its number.
    qint32 neuerMandant(const char* name)
    {
        const services::frame::SaveOutcome o
            = org::MandantNeu(session, db(), { { QStringLiteral("Name1"), QString::fromUtf8(name) } });
        EXPECT_TRUE(o.saved()) << o.description.toStdString();
        return qint32(o.key.value(o.key.size() - 1).toLongLong());
    }
    // The client company's posting types in key order, system types marked "S".
    QString typen(qint32 mandant)
    {
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral("SELECT BuchungsartID, SystemJN FROM Buchungsarten "
                                                         "WHERE Mandant = ? ORDER BY BuchungsartID"),
                 { mandant }))
            out.append(r.text(QStringLiteral("BuchungsartID"))
                + (r.boolean(QStringLiteral("SystemJN")) ? QStringLiteral("S") : QString()));
        return out.join(u' ');
    }
    qint64 buch(qint32 mandant) { return db::NumberRanges::show(db(), mandant, QStringLiteral("Buch")); }

    Session session;
};

const QString kTypen = QStringLiteral("1S 2S 3S 4 5 6 7 8S 9S 10S");

// Two client companies, one after the other: each gets the ten types (system types 1, 2, 3, 8 and
// the stocktaking's 9 and 10) and its own "Buch" range, written by the creating user; what client company 1 has is not
// touched. Setting a client company up again adds nothing and keeps what its users changed.
TEST_F(ClientSetUp, EachNewClientCompanyGetsItsPostingTypesOnce)
{
    const QString ersterVorher = typen(1);
    const qint64 ersterBuch = buch(1);
    const qint32 a = neuerMandant("Erste Neue GmbH");
    const qint32 b = neuerMandant("Zweite Neue GmbH");
    ASSERT_GT(a, 1);
    ASSERT_NE(a, b);
    for (qint32 m : { a, b }) {
        SCOPED_TRACE(m);
        EXPECT_EQ(typen(m), kTypen);
        EXPECT_EQ(buch(m), 10);
        EXPECT_EQ(
            zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = ? AND Anwender = 'mueller'"), { m }), 10);
    }
    EXPECT_EQ(typen(1), ersterVorher);
    EXPECT_EQ(buch(1), ersterBuch);

    // The users of client company a rename a type and add one of their own; the set-up runs again.
    {
        db::UnitOfWork unit(db());
        unit.exec(
            QStringLiteral("UPDATE Buchungsarten SET Buchungsart = 'Eingang' WHERE Mandant = ? AND BuchungsartID = 4"), { a });
        const qint64 id = db::NumberRanges::drawNext(unit, a, QStringLiteral("Buch"));
        unit.exec(QStringLiteral(
                      "INSERT INTO Buchungsarten (Mandant, BuchungsartID, Buchungsart, ZugangJN) VALUES (?, ?, 'Retoure', 1)"),
            { a, id });
        unit.commit();
    }
    {
        db::UnitOfWork unit(db());
        org::MandantEinrichten(unit, a, QStringLiteral("mueller"));
        unit.commit();
    }
    EXPECT_EQ(typen(a), kTypen + QStringLiteral(" 11"));
    EXPECT_EQ(buch(a), 11) << "the range never goes back";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Buchungsart FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = 4"), { a })
                  .toString(),
        QStringLiteral("Eingang"));
    EXPECT_EQ(typen(b), kTypen);
}

// The database refuses the posting types: the client company's save fails as a whole, with no
// client row, no copied base rows and no range moved; once the fault is gone the same save works.
TEST_F(ClientSetUp, ARefusedPostingTypeUndoesTheWholeSetUp)
{
    if (test::TestDatabase::postgres()) {
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'Stoerung'; END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral("CREATE TRIGGER stoerung_buchungsarten BEFORE INSERT ON Buchungsarten FOR EACH ROW "
                                       "EXECUTE FUNCTION stoerung()"));
    } else {
        db().execDirect(QStringLiteral("CREATE TRIGGER stoerung_buchungsarten BEFORE INSERT ON Buchungsarten "
                                       "BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    }
    const auto stand = [this] {
        QStringList out;
        for (const char* sql :
            { "SELECT COUNT(*) FROM Mandantenstamm", "SELECT COUNT(*) FROM Anreden", "SELECT COUNT(*) FROM Nummernkreise",
                "SELECT SUM(WertVon) FROM Nummernkreise", "SELECT COUNT(*) FROM Buchungsarten" })
            out.append(QString::number(zahl(QString::fromLatin1(sql))));
        return out.join(u'/');
    };
    const QString vorher = stand();
    const services::frame::SaveOutcome o
        = org::MandantNeu(session, db(), { { QStringLiteral("Name1"), QStringLiteral("Neue GmbH") } });
    EXPECT_EQ(o.kind, services::frame::SaveOutcome::Kind::Failed);
    EXPECT_EQ(stand(), vorher);

    db().execDirect(test::TestDatabase::postgres() ? QStringLiteral("DROP TRIGGER stoerung_buchungsarten ON Buchungsarten")
                                                   : QStringLiteral("DROP TRIGGER stoerung_buchungsarten"));
    const qint32 m = neuerMandant("Neue GmbH");
    EXPECT_EQ(typen(m), kTypen);
}

} // namespace
