// Procedure calls as a hostile caller makes them: keys beyond their column's 32 bits (which a
// cast to the low bits would turn into the keys of other rows), texts longer than their column,
// amounts that are no number, set-ups of client companies that do not exist. Each is refused
// before anything is written, naming the parameter, on both engines alike.
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "support/OwnConnections.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::DbTest;

namespace {

// The constructor gives client companies 1 and 2 the same set of rows with small keys, so that a
// key cut to its low 32 bits would hit a row that exists. A test compares counts() or a query of
// its own before and after a call to see whether anything was written.
class HostileCalls : public DbTest {
protected:
    HostileCalls()
    {
        db::UnitOfWork unit(db());
        for (int m : { 1, 2 }) {
            unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"),
                { m, QStringLiteral("Firma %1").arg(m) });
            // Customers 1 and 5: the low 32 bits of 4294967297 are 1 and those of 4294967301 are
            // 5, so both wrapped keys used below have a row to fall on.
            for (int k : { 1, 5 })
                unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (?, ?, ?)"),
                    { m, k, QStringLiteral("Kunde %1").arg(k) });
            unit.exec(
                QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (?, 1, 'Vertreter')"), { m });
            unit.exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, "
                                     "ProvisionsSatz) VALUES (?, 1, 1, 10000, 2.5)"),
                { m });
            for (int liste : { 1, 2 })
                unit.exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste) VALUES (?, ?, ?)"),
                    { m, liste, QStringLiteral("Liste %1").arg(liste) });
            // Customer 5 is given list 2 and customer 1 list 1, both with priority 1; m is bound
            // twice, once for each row. That customer 1 is not given list 2 is what the 1415 case
            // and the successful assignment below rely on.
            unit.exec(QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet) "
                                     "VALUES (?, 5, 2, 1), (?, 1, 1, 1)"),
                { m, m });
            unit.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, 'A1', 'Artikel')"),
                { m });
            unit.exec(
                QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis) "
                               "VALUES (?, 1, 'A1', 1, 10, 5)"),
                { m });
        }
        unit.commit();
    }

    // Rows of every table a refused call could have reached.
    QList<qint64> counts()
    {
        QList<qint64> n;
        // Table names cannot be bound as parameters, hence the concatenation of fixed names.
        // Logbuch is among them, so a refused call must not leave a log entry either. The counts
        // are compared by position, one number for each table.
        for (const char* table : { "Aussendienststaffel", "KundenPreislisten", "Preislistenposition", "Nummernkreise",
                 "Buchungsarten", "Mandantenstamm", "Logbuch" })
            n.append(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toLongLong());
        return n;
    }
};

struct Hostile {
    const char* what;
    const char* procedure;
    QList<std::pair<QString, QVariant>> params;
    const char* named; // the parameter the refusal names
};

} // namespace

TEST_F(HostileCalls, AreRefusedNamingTheParameterAndWriteNothing)
{
    const QString tenThousand(10000, u'x');
    // The oversized keys are chosen by their low 32 bits: 4294967297 is 2^32 + 1 and leaves 1,
    // 4294967298 leaves 2, 4294967301 leaves 5, and -4294967295 is 1 - 2^32 and leaves 1 as well.
    // Where two keys of a call are oversized, as with customer 5, the refusal is expected to name
    // the customer, the first of them. A required parameter left out is refused too, as with the
    // missing amount and the missing client company.
    const QList<Hostile> calls = {
        // keys beyond 32 bits: their low bits are the keys of other rows
        { "scale of representative 1, customer 1", "zrp_AussendienstStaffelLoeschen",
            { { "@Mandant", 1 }, { "@AussendienstID", QStringLiteral("4294967297") }, { "@KundenID", 1 },
                { "@AbUmsatz", 10000 } },
            "@AussendienstID" },
        { "scale, customer beyond 32 bits", "zrp_AussendienstStaffelLoeschen",
            { { "@Mandant", 1 }, { "@AussendienstID", 1 }, { "@KundenID", qint64(4294967297) }, { "@AbUmsatz", 10000 } },
            "@KundenID" },
        { "scale, negative wrap", "zrp_AussendienstStaffelLoeschen",
            { { "@Mandant", 1 }, { "@AussendienstID", QStringLiteral("-4294967295") }, { "@KundenID", 1 },
                { "@AbUmsatz", 10000 } },
            "@AussendienstID" },
        { "scale, amount that is no number", "zrp_AussendienstStaffelLoeschen",
            { { "@Mandant", 1 }, { "@AussendienstID", 1 }, { "@KundenID", 1 }, { "@AbUmsatz", QStringLiteral("abc") } },
            "@AbUmsatz" },
        { "scale, no amount", "zrp_AussendienstStaffelLoeschen",
            { { "@Mandant", 1 }, { "@AussendienstID", 1 }, { "@KundenID", 1 } }, "@AbUmsatz" },
        { "assignment of customer 5", "zrp_KundenpreislisteZuordnenDELETE",
            { { "@Mandant", 2 }, { "@KundenID", QStringLiteral("4294967301") },
                { "@PreislisteID", QStringLiteral("4294967298") } },
            "@KundenID" },
        { "assignment, list beyond 32 bits", "zrp_KundenpreislisteZuordnenDELETE",
            { { "@Mandant", 2 }, { "@KundenID", 5 }, { "@PreislisteID", QStringLiteral("4294967298") } }, "@PreislisteID" },
        { "assign to customer 1 through a wrapped key", "zrp_KundenpreislisteZuordnen",
            { { "@Mandant", 1 }, { "@KundenID", QStringLiteral("4294967297") }, { "@PreislisteID", 2 }, { "@Anwender", "x" } },
            "@KundenID" },
        { "assign with a priority beyond 32 bits", "zrp_KundenpreislisteZuordnen",
            { { "@Mandant", 1 }, { "@KundenID", 1 }, { "@PreislisteID", 2 }, { "@Prioritaet", QStringLiteral("4294967297") },
                { "@Anwender", "x" } },
            "@Prioritaet" },
        { "assign with a user name longer than its column", "zrp_KundenpreislisteZuordnen",
            { { "@Mandant", 1 }, { "@KundenID", 1 }, { "@PreislisteID", 2 }, { "@Anwender", tenThousand } }, "@Anwender" },
        { "show through a wrapped key", "zrp_KundenpreislisteAnzeigen",
            { { "@Mandant", 1 }, { "@KundenID", QStringLiteral("4294967297") }, { "@bolNaturalJN", 0 } }, "@KundenID" },
        { "scales shown through a wrapped key", "zrp_AussendienstStaffelAnzeigen",
            { { "@Mandant", 1 }, { "@AussendienstID", QStringLiteral("4294967297") } }, "@AussendienstID" },
        // 64-bit parameters of 32-bit columns: the engines answered differently
        { "container names", "zrp_GebindeFremdsprache", { { "@Mandant", 1 }, { "@GebindeID", QStringLiteral("4294967297") } },
            "@GebindeID" },
        { "price-list positions", "zrp_Preislistenposition",
            { { "@Mandant", 1 }, { "@PreislisteID", QStringLiteral("4294967297") } }, "@PreislisteID" },
        { "price-list position deleted", "zrp_PreislistenpositionDELETE",
            { { "@Mandant", 1 }, { "@PreislisteID", QStringLiteral("4294967297") }, { "@ArtikelNr", "A1" }, { "@AbMenge", 1 },
                { "@BisMenge", 10 } },
            "@PreislisteID" },
        { "price-list position, quantity no number", "zrp_PreislistenpositionDELETE",
            { { "@Mandant", 1 }, { "@PreislisteID", 1 }, { "@ArtikelNr", "A1" }, { "@AbMenge", QStringLiteral("eins") },
                { "@BisMenge", 10 } },
            "@AbMenge" },
        { "bank accounts", "zrp_BankenAnzeigen", { { "@Mandant", 1 }, { "@Art", "M" }, { "@ID", QStringLiteral("4294967297") } },
            "@ID" },
        { "contacts", "zrp_KundenAnsprechpartnerAnzeigen", { { "@Mandant", 1 }, { "@KundenID", QStringLiteral("4294967297") } },
            "@KundenID" },
        // set-up of a client company
        { "set-up of a client company without its row", "zrp_MandantAnlegen", { { "@Mandant", 7 }, { "@Anwender", "x" } },
            "@Mandant" },
        { "set-up of client company 1 through a wrapped number", "zrp_MandantAnlegen",
            { { "@Mandant", QStringLiteral("4294967297") }, { "@Anwender", "x" } }, "@Mandant" },
        { "set-up without a number", "zrp_MandantAnlegen", { { "@Anwender", "x" } }, "@Mandant" },
    };
    for (const Hostile& call : calls) {
        SCOPED_TRACE(call.what);
        const QList<qint64> before = counts();
        db::Params params;
        for (const auto& [name, value] : call.params)
            params.add(name, value);
        // Only ParameterError is caught: another exception, such as an error from the database
        // itself, leaves the loop and fails the test. A call that returns is a failure as well,
        // but a non-fatal one, so the counts are still compared and the remaining calls still run.
        try {
            const db::RowSet rs = db().call(QString::fromLatin1(call.procedure), params);
            ADD_FAILURE() << "accepted, " << rs.size() << " rows";
        } catch (const db::ParameterError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(call.named))) << e.description().toStdString();
            // The bound matters for the 10000-character user name: a description that quoted it
            // whole would be far over 400 characters.
            EXPECT_LE(e.description().size(), 400) << "the value is quoted at most 200 characters long";
        }
        EXPECT_EQ(counts(), before);
    }
    // The rows the wrapped keys pointed at are all still there.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE Mandant = 1")).toInt(), 1);
    // This is the row that 4294967301 and 4294967298 would have reached as customer 5 and list 2
    // of client company 2.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten WHERE Mandant = 2 AND KundenID = 5")).toInt(), 1);
}

// The counterpart of the refusals: keys, an amount and a user name that fit must still do their
// work, so a range check that refuses too much fails here.
TEST_F(HostileCalls, KeysInsideTheirRangeStillReachTheirRows)
{
    // The amount comes as the text 10000.00 while the scale was stored from the number 10000; the
    // deletion has to match them by value and not by spelling.
    db().call(QStringLiteral("zrp_AussendienstStaffelLoeschen"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AussendienstID"), 1 }, { QStringLiteral("@KundenID"), 1 },
            { QStringLiteral("@AbUmsatz"), QStringLiteral("10000.00") } });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE Mandant = 1")).toInt(), 0);
    db().call(QStringLiteral("zrp_KundenpreislisteZuordnenDELETE"),
        { { QStringLiteral("@Mandant"), 2 }, { QStringLiteral("@KundenID"), 5 }, { QStringLiteral("@PreislisteID"), 2 } });
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten WHERE Mandant = 2 AND KundenID = 5")).toInt(), 0);
    // Client company 1 has the same assignment, customer 5 with list 2. It has to survive, which
    // shows that the deletion is held to the client company given.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten WHERE Mandant = 1 AND KundenID = 5")).toInt(), 1);
    // Fifty characters are accepted and read back unchanged, so the value is neither refused nor
    // cut. The assignment is a new one, since the fixture gives customer 1 only list 1.
    const QString fifty(50, u'u');
    db().call(QStringLiteral("zrp_KundenpreislisteZuordnen"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), 1 }, { QStringLiteral("@PreislisteID"), 2 },
            { QStringLiteral("@Anwender"), fifty } });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Anwender FROM KundenPreislisten WHERE Mandant = 1 AND KundenID = 1 AND "
                                         "PreislisteID = 2"))
                  .toString(),
        fifty);
}

// A caller's mistake about the price lists is a refusal with the system's message, not a failure
// of the database: a list the client company does not have (1414), the removal of a list the
// customer is not given (1415). Nothing is written.
TEST_F(HostileCalls, PriceListMistakesAreRefusedWithTheirMessage)
{
    // The fixture has lists 1 and 2. List 9 exists nowhere and gives 1414, also on removal,
    // although customer 1 is not given it either: a missing list takes precedence over a missing
    // assignment. List 2 exists but is not given to customer 1, which gives 1415.
    const struct {
        const char* what;
        const char* procedure;
        int kunde, liste;
        qint32 meldung;
    } calls[] = {
        { "assign a list that does not exist", "zrp_KundenpreislisteZuordnen", 1, 9, 1414 },
        { "remove a list that does not exist", "zrp_KundenpreislisteZuordnenDELETE", 1, 9, 1414 },
        { "remove a list the customer is not given", "zrp_KundenpreislisteZuordnenDELETE", 1, 2, 1415 },
    };
    // Writes the assignments out as text, one per entry, so a changed priority is noticed and not
    // only an added or removed row. With the fixture's rows the first entry is 1|1|1|1, the next
    // 1|5|2|1. The ORDER BY keeps two snapshots comparable, as a query without it has no fixed
    // order.
    const auto zuordnungen = [&] {
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral("SELECT Mandant, KundenID, PreislisteID, Prioritaet FROM "
                                                         "KundenPreislisten ORDER BY 1, 2, 3")))
            out.append(QStringLiteral("%1|%2|%3|%4")
                           .arg(db::values::integer(r.value(0)))
                           .arg(db::values::integer(r.value(1)))
                           .arg(db::values::integer(r.value(2)))
                           .arg(db::values::integer(r.value(3))));
        return out;
    };
    const QStringList before = zuordnungen();
    for (const auto& call : calls) {
        SCOPED_TRACE(call.what);
        db::Params params { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), call.kunde },
            { QStringLiteral("@PreislisteID"), call.liste } };
        if (QLatin1String(call.procedure) == QLatin1String("zrp_KundenpreislisteZuordnen"))
            params.set(QStringLiteral("@Anwender"), QStringLiteral("x"));
        try {
            db().call(QLatin1String(call.procedure), params);
            ADD_FAILURE() << "accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), call.meldung) << e.description().toStdString();
        }
        EXPECT_EQ(zuordnungen(), before);
    }
}

// A client company that has its row is set up once; set-ups of the same number running at the
// same time wait for each other on the client company's row, and the later finds the rows there
// and adds nothing: no duplicate key reaches anyone.
TEST_F(HostileCalls, SetUpsOfOneNumberAtOnceMakeItsRowsOnce)
{
    {
        // The row must be committed before the set-ups start, because they run on other
        // connections, which do not see uncommitted rows; without the row the set-up is refused,
        // as the first test shows.
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (7, 'Sieben')"));
        unit.commit();
    }
    // Four workers call the same set-up, each through the connection handed to it as own and not
    // through db(), since the point is the meeting of separate connections. The result holds
    // texts, and an empty one means that nothing went wrong.
    const QList<QString> fehler
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 4, [](db::Database& own, int t) {
              own.call(QStringLiteral("zrp_MandantAnlegen"),
                  { { QStringLiteral("@Mandant"), 7 }, { QStringLiteral("@Anwender"), QStringLiteral("platz%1").arg(t) } });
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    // Exactly the rows of one set-up, as client company 8 gets them alone.
    {
        // Client company 8 is the yardstick: it is set up once with nothing running beside it, so
        // its row counts tell what one set-up makes, and doubled rows of client company 7 would
        // show as a higher count.
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (8, 'Acht')"));
        unit.commit();
    }
    db().call(QStringLiteral("zrp_MandantAnlegen"), { { QStringLiteral("@Mandant"), 8 }, { QStringLiteral("@Anwender"), "x" } });
    for (const char* table : { "Nummernkreise", "Buchungsarten", "Zahlungsarten" }) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = ?").arg(QString::fromLatin1(table));
        EXPECT_EQ(db().scalar(sql, { 7 }).toLongLong(), db().scalar(sql, { 8 }).toLongLong()) << table;
    }
    // A fixed number beside the comparison: if the set-up made no rows at all, 7 and 8 would still
    // agree, with 0 each.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 7")).toLongLong(), 10);
}
