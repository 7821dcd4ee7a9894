#include "Tabrix.h"
#include "core/PasswordHash.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"
#include "tabrix/TabrixLauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>

using namespace tarvik;
using tarvik::test::Output;
using tarvik::test::runTabrix;
using tarvik::test::TestDatabase;

namespace {

// Client company 1 with a price list, customer 77 holding it at priority 1 and customer 78
// without it, and a rule of this database of its own, which no routine knows: one list of each
// priority.
void zweiKundenEinePrioritaet(TestDatabase& database)
{
    db::UnitOfWork unit(database.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
    unit.exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste) VALUES (1, 1, 'Liste')"));
    unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, 77, 'Eins'), (1, 78, 'Zwei')"));
    unit.exec(QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet) VALUES (1, 77, 1, 1)"));
    unit.commit();
    database.db().execDirect(QStringLiteral("CREATE UNIQUE INDEX ux_eine_prioritaet ON KundenPreislisten (Mandant, Prioritaet)"));
}

} // namespace

TEST(Tabrix, CreateUpgradeDemoTablesProceduresCall)
{
    // An empty database of the engine under test.
    TestDatabase database(TestDatabase::Content::Empty);
    const QString target = database.connectionText();

    if (database.engine() == db::Engine::SQLite) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("neu.db"));
        const Output created = runTabrix(
            { QStringLiteral("create"), QStringLiteral("--connection"), QStringLiteral("Provider=SQLite;Data Source=") + file });
        EXPECT_EQ(created.code, 0) << created.err.toStdString();
        const Output again = runTabrix(
            { QStringLiteral("create"), QStringLiteral("--connection"), QStringLiteral("Provider=SQLite;Data Source=") + file });
        EXPECT_EQ(again.code, 1);
        EXPECT_TRUE(again.err.contains(QStringLiteral("exists already")));

        // Set up through the connect.udl of a program folder: the key of stored passwords is
        // made beside it, for its owner only.
        const QString init = dir.filePath(QStringLiteral("Programm/Initialisierung"));
        ASSERT_TRUE(QDir().mkpath(init));
        QFile udl(QDir(init).filePath(QStringLiteral("connect.udl")));
        ASSERT_TRUE(udl.open(QIODevice::WriteOnly));
        udl.write(QByteArray("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=SQLite;Data Source=")
            + dir.filePath(QStringLiteral("udl.db")).toUtf8() + QByteArray("\r\n"));
        udl.close();
        const Output ueberUdl = runTabrix({ QStringLiteral("create"), QStringLiteral("--udl"), udl.fileName() });
        EXPECT_EQ(ueberUdl.code, 0) << ueberUdl.err.toStdString();
        const QFileInfo key(QDir(init).filePath(QStringLiteral("Tarvik.key")));
        EXPECT_EQ(key.size(), 32);
        EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        EXPECT_TRUE(ueberUdl.out.contains(QStringLiteral("Tarvik.key")));
    }

    const Output created = runTabrix({ QStringLiteral("create"), QStringLiteral("--connection"), target });
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.startsWith(QStringLiteral("Created the schema")));
    EXPECT_EQ(runTabrix({ QStringLiteral("create"), QStringLiteral("--connection"), target }).code, 1)
        << "not on a database with a schema";

    const Output upgrade = runTabrix({ QStringLiteral("upgrade"), QStringLiteral("--connection"), target });
    EXPECT_EQ(upgrade.code, 0);
    EXPECT_EQ(upgrade.out, QStringLiteral("The database is up to date.\n"));

    qputenv("TARVIK_DEMO_PASSWORD", "Demo-Kennwort-1");
    const Output demo = runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), target });
    qunsetenv("TARVIK_DEMO_PASSWORD");
    EXPECT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_FALSE(demo.out.contains(QStringLiteral("Demo-Kennwort-1"))) << "a given password is not printed";
    const QString hash
        = database.db()
              .scalar(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE Mandant = 1 AND LoginName = 'admin'"))
              .toString();
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("Demo-Kennwort-1")));
    EXPECT_TRUE(runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), target })
                    .out.contains(QStringLiteral("exists already")));
    // The demo's rows are read at once: the query planner has statistics of them on both engines.
    const QString analysed = database.engine() == db::Engine::SQLite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = 'personalstamm'")
        : QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname = 'personalstamm' AND reltuples > 0 "
                         "AND relnamespace = to_regnamespace(current_schema())::oid");
    EXPECT_GE(database.db().scalar(analysed).toInt(), 1);

    const Output tables = runTabrix({ QStringLiteral("tables"), QStringLiteral("--connection"), target });
    EXPECT_EQ(tables.code, 0);
    EXPECT_TRUE(tables.out.contains(QStringLiteral("nummernkreise\tmandant, schluessel, wertvon"), Qt::CaseInsensitive));

    const Output procs = runTabrix({ QStringLiteral("procedures"), QStringLiteral("--connection"), target });
    EXPECT_TRUE(procs.out.contains(QStringLiteral("zrp_ZeigeNaechsteNummer\t@Schluessel text, @Mandant integer")));
    EXPECT_TRUE(procs.out.contains(QStringLiteral("zrp_Logbuch\t@Computer text, @Datum date, ")));
    EXPECT_TRUE(procs.out.contains(QStringLiteral("@AnmeldungJN flag")));
    EXPECT_TRUE(
        procs.out.contains(QStringLiteral("zrp_Dokumente\t@Mandant integer, @intYear integer, @intFileType text, @Match text")))
        << "the document store's list";

    // Persons are numbered across the installation: the range of client 0.
    const Output call = runTabrix({ QStringLiteral("call"), QStringLiteral("--connection"), target,
        QStringLiteral("zrp_ZeigeNaechsteNummer"), QStringLiteral("@Schluessel=Perso"), QStringLiteral("@Mandant=0") });
    EXPECT_EQ(call.code, 0) << call.err.toStdString();
    EXPECT_EQ(call.out, QStringLiteral("WertVon\n1\n")) << "the result's names as the statement spells them, on both engines";
    // A result of every column of a table: named as the schema declares them.
    const Output alle
        = runTabrix({ QStringLiteral("call"), QStringLiteral("--connection"), target, QStringLiteral("zrp_MenueStruktur") });
    EXPECT_EQ(alle.code, 0) << alle.err.toStdString();
    EXPECT_TRUE(alle.out.startsWith(QStringLiteral("keyID\tkeyStruktur\tReihenfolge\tInNaviJN\tSichtbarJN\tDE\tGB\t")))
        << alle.out.left(200).toStdString();
}

// A PostgreSQL connection that names a schema: create refuses a schema that is not there (it had
// put every table into public and reported success), and builds the whole database in an empty
// one that is there (it had failed, the tables built there not being found), which the
// demo and the program then use; public stays empty.
TEST(Tabrix, CreateIntoTheSchemaTheConnectionNames)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "schemas of a PostgreSQL database";
    TestDatabase database(TestDatabase::Content::Empty);
    const QString target = database.connectionText() + QStringLiteral(";Schema=Filiale2");
    const auto tabellen = [&](const char* schema) {
        return database.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = ?"), { QString::fromLatin1(schema) })
            .toInt();
    };

    const Output fehlt = runTabrix({ QStringLiteral("create"), QStringLiteral("--connection"), target });
    EXPECT_EQ(fehlt.code, 1) << fehlt.out.toStdString();
    EXPECT_TRUE(fehlt.err.contains(QStringLiteral("no schema Filiale2"))) << fehlt.err.toStdString();
    EXPECT_EQ(tabellen("public"), 0);

    {
        db::UnitOfWork unit(database.db());
        database.db().execDirect(QStringLiteral("CREATE SCHEMA \"Filiale2\""));
        unit.commit();
    }
    const Output created = runTabrix({ QStringLiteral("create"), QStringLiteral("--connection"), target });
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_GT(tabellen("Filiale2"), 100);
    EXPECT_EQ(tabellen("public"), 0);
    qputenv("TARVIK_DEMO_PASSWORD", "Demo-Kennwort-1");
    const Output demo = runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), target });
    qunsetenv("TARVIK_DEMO_PASSWORD");
    EXPECT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_EQ(runTabrix({ QStringLiteral("upgrade"), QStringLiteral("--connection"), target }).out,
        QStringLiteral("The database is up to date.\n"));
    auto filiale = db::Database::open(target, &database.procedures(), 10);
    EXPECT_TRUE(filiale->hasTable(QStringLiteral("Formularname")));
    EXPECT_EQ(filiale->scalar(QStringLiteral("SELECT COUNT(*) FROM Personalstamm WHERE LoginName = 'admin'")).toInt(), 1);
    EXPECT_EQ(tabellen("public"), 0);
}

// An upgrade adds the base rows new in its version, and only those: a base row the user deleted
// (the currency EUR) stays deleted, one the user changed (a salutation) stays changed.
TEST(Tabrix, UpgradeAddsOnlyNewBaseRows)
{
    TestDatabase database;
    {
        db::UnitOfWork unit(database.db());
        unit.exec(QStringLiteral("DELETE FROM Waehrungen WHERE Mandant = 1 AND Waehrung = 'EUR'"));
        unit.exec(QStringLiteral("UPDATE Anreden SET Anrede = 'Herr Dr.' WHERE Mandant = 1 AND AnredeID = 1"));
        // A database of the version before: it never had the salutation "Divers".
        unit.exec(QStringLiteral("DELETE FROM Anreden WHERE Mandant = 1 AND AnredeID = 4"));
        unit.exec(
            QStringLiteral("DELETE FROM Basiszeilen WHERE Tabelle = 'anreden' AND Schluessel = ?"), { QStringLiteral("1\t4") });
        unit.commit();
    }
    const Output upgrade = runTabrix({ QStringLiteral("upgrade"), QStringLiteral("--connection"), database.connectionText() });
    ASSERT_EQ(upgrade.code, 0) << upgrade.err.toStdString();
    EXPECT_EQ(upgrade.out, QStringLiteral("1 base rows added.\n"));
    EXPECT_TRUE(database.db().query(QStringLiteral("SELECT 1 FROM Waehrungen WHERE Mandant = 1 AND Waehrung = 'EUR'")).isEmpty());
    const auto anrede = [&](int id) {
        return database.db()
            .scalar(QStringLiteral("SELECT Anrede FROM Anreden WHERE Mandant = 1 AND AnredeID = ?"), { id })
            .toString();
    };
    EXPECT_EQ(anrede(1), QStringLiteral("Herr Dr."));
    EXPECT_EQ(anrede(4), QStringLiteral("Divers"));
    EXPECT_EQ(runTabrix({ QStringLiteral("upgrade"), QStringLiteral("--connection"), database.connectionText() }).out,
        QStringLiteral("The database is up to date.\n"));
}

TEST(Tabrix, DemoAddsPostcodesAndBanksToTheSharedTablesWithoutTouchingWhatIsThere)
{
    TestDatabase database;
    db::Database& db = database.db();
    const QVariant de = db.scalar(QStringLiteral("SELECT LandID FROM Laender WHERE Land = 'DE'"));
    ASSERT_FALSE(db::values::isNull(de));
    {
        // What users entered before: Berlin with a place of their own, one of the demo banks, and
        // a bank whose key lies just past the shared counter.
        db::UnitOfWork unit(db);
        unit.exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (?, '10115', 'Berlin-Mitte')"), { de });
        unit.exec(QStringLiteral("INSERT INTO Bankleitzahlen (BLZID, BLZ, BezeichnungLang, LandID, PLZ, ORT) "
                                 "VALUES (1, '20040000', 'Eigene Hausbank', ?, '20457', 'Hamburg')"),
            { de });
        unit.exec(QStringLiteral("INSERT INTO Bankleitzahlen (BLZID, BLZ, BezeichnungLang, LandID, PLZ, ORT) "
                                 "VALUES (3, '99999999', 'Importiert', ?, '20457', 'Hamburg')"),
            { de });
        db::NumberRanges::write(unit, 0, QStringLiteral("banke"), 1);
        unit.commit();
    }

    qputenv("TARVIK_DEMO_PASSWORD", "Demo-Kennwort-1");
    const Output demo = runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), database.connectionText() });
    qunsetenv("TARVIK_DEMO_PASSWORD");
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();

    const auto place = [&](const char* plz) {
        return db.query(QStringLiteral("SELECT ORT, Vorwahl FROM Postleitzahlen WHERE LandID = ? AND PLZ = ?"),
            { de, QString::fromLatin1(plz) });
    };
    EXPECT_EQ(place("10115").first().text(QStringLiteral("ORT")), QStringLiteral("Berlin-Mitte")) << "a user's row is kept";
    for (const auto& [plz, ort, vorwahl] : { std::tuple { "20457", "Hamburg", "040" }, std::tuple { "80331", "München", "089" },
             std::tuple { "50667", "Köln", "0221" }, std::tuple { "60311", "Frankfurt am Main", "069" },
             std::tuple { "04109", "Leipzig", "0341" } }) {
        const db::RowSet rs = place(plz);
        ASSERT_EQ(rs.size(), 1) << plz;
        EXPECT_EQ(rs.first().text(QStringLiteral("ORT")), QString::fromUtf8(ort));
        EXPECT_EQ(rs.first().text(QStringLiteral("Vorwahl")), QString::fromLatin1(vorwahl)) << "the leading 0 stays";
    }

    const db::RowSet banks = db.query(QStringLiteral("SELECT BLZID, BLZ, BezeichnungLang, BIC, PLZ FROM Bankleitzahlen "
                                                     "WHERE LandID = ? ORDER BY BLZID"),
        { de });
    ASSERT_GE(banks.size(), 8);
    QSet<QString> codes;
    qint64 highest = 0;
    for (const db::Row& bank : banks) {
        const QString blz = bank.text(QStringLiteral("BLZ"));
        EXPECT_FALSE(codes.contains(blz)) << "bank code " << blz.toStdString() << " twice";
        codes.insert(blz);
        highest = std::max(highest, bank.integer(QStringLiteral("BLZID")));
        const qint64 id = bank.integer(QStringLiteral("BLZID"));
        if (id != 1 && id != 3) { // the demo's own banks
            EXPECT_EQ(blz.size(), 8) << blz.toStdString();
            EXPECT_EQ(bank.text(QStringLiteral("BIC")).size(), 11) << blz.toStdString();
            EXPECT_EQ(place(bank.text(QStringLiteral("PLZ")).toLatin1().constData()).size(), 1)
                << "the bank's postcode is listed";
        }
    }
    EXPECT_EQ(banks.first().text(QStringLiteral("BezeichnungLang")), QStringLiteral("Eigene Hausbank"))
        << "a user's bank is kept";
    EXPECT_TRUE(codes.contains(QStringLiteral("10070000")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Bankleitzahlen WHERE BLZID = 2")).toInt(), 1)
        << "the next key after the counter";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BLZ FROM Bankleitzahlen WHERE BLZID = 3")).toString(), QStringLiteral("99999999"))
        << "a taken key is stepped over";
    EXPECT_EQ(db::NumberRanges::show(db, 0, QStringLiteral("Banke")), highest) << "the shared counter knows every key handed out";
    EXPECT_EQ(db::NumberRanges::show(db, 1, QStringLiteral("Banke")), 0) << "no client company's counter is used";

    // Asked again, nothing is added.
    const qint64 postcodes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Postleitzahlen")).toLongLong();
    const qint64 bankRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Bankleitzahlen")).toLongLong();
    EXPECT_TRUE(runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), database.connectionText() })
                    .out.contains(QStringLiteral("exists already")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Postleitzahlen")).toLongLong(), postcodes);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Bankleitzahlen")).toLongLong(), bankRows);
}

// The demo's order drawn from a range at its end: the run fails with the range's message and the
// range it names, as a draw through call prints it, not with what the message is followed by alone.
TEST(Tabrix, DemoWithTheOrderRangeAtItsEndPrintsTheRangesMessage)
{
    TestDatabase database;
    {
        db::UnitOfWork unit(database.db());
        unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'auko', ?)"),
            { std::numeric_limits<qint64>::max() });
        unit.commit();
    }
    const QString text = db::values::text(database.db().scalar(
        QStringLiteral("SELECT GB FROM Meldungen WHERE Nummer = ?"), { db::NumberRanges::kMessageRangeAtEnd }));
    ASSERT_FALSE(text.isEmpty());
    qputenv("TARVIK_DEMO_PASSWORD", "Demo-Kennwort-1");
    const Output demo = runTabrix({ QStringLiteral("demo"), QStringLiteral("--connection"), database.connectionText() });
    qunsetenv("TARVIK_DEMO_PASSWORD");
    EXPECT_EQ(demo.code, 1);
    EXPECT_TRUE(demo.err.contains(
        QStringLiteral("Error: ") + text + QStringLiteral(" AuKo, 1 (message %1)").arg(db::NumberRanges::kMessageRangeAtEnd)))
        << demo.err.toStdString();
}

TEST(Tabrix, BadUseAndUnreachableTargetsFailClearly)
{
    const QString sqlite = QStringLiteral("Provider=SQLite;Data Source=/tmp/x.db");
    // A database file with a second name (a hard link).
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("a.db"))).open(QIODevice::WriteOnly);
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("a.db"))).constData(),
                  QFile::encodeName(dir.filePath(QStringLiteral("b.db"))).constData()),
        0);
    const QString hart = QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("b.db"));
    struct Case {
        QStringList args;
        int code;
        QString message;
        bool usage; // the usage text follows the error
    } cases[] = {
        { {}, 2, QStringLiteral("No command given."), true },
        { { QStringLiteral("create") }, 2, QStringLiteral("No target"), true },
        { { QStringLiteral("create"), QStringLiteral("--udl") }, 2, QStringLiteral("--udl needs a value."), true },
        { { QStringLiteral("create"), QStringLiteral("--udl"), QStringLiteral("/nonexistent/connect.udl") }, 1,
            QStringLiteral("The file /nonexistent/connect.udl does not exist."), false },
        { { QStringLiteral("upgrade"), QStringLiteral("--connection"),
              QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=\"ge\"\"heim;1\"") },
            1, QStringLiteral("could not be opened"), false },
        { { QStringLiteral("tables"), QStringLiteral("--connection"), QStringLiteral("Provider=Oracle;Data Source=x") }, 1,
            QStringLiteral("Unknown provider"), false },
        { { QStringLiteral("tables"), QStringLiteral("--connection"), hart }, 1,
            QStringLiteral("The database file %1 has 2 names")
                .arg(QFileInfo(dir.filePath(QStringLiteral("b.db"))).canonicalFilePath()),
            false },
        { { QStringLiteral("upgrade"), QStringLiteral("--connection"), hart }, 1, QStringLiteral("(hard links)"), false },
        { { QStringLiteral("frobnicate"), QStringLiteral("--connection"), sqlite }, 2, QStringLiteral("Unknown command"), true },
        { { QStringLiteral("tables"), QStringLiteral("--connection"), sqlite, QStringLiteral("--udl"),
              QStringLiteral("/etc/hostname") },
            2, QStringLiteral("one target"), true },
        { { QStringLiteral("tables"), QStringLiteral("--timeout"), QStringLiteral("0"), QStringLiteral("--connection"), sqlite },
            2, QStringLiteral("--timeout"), true },
        { { QStringLiteral("call"), QStringLiteral("--connection"), sqlite }, 2, QStringLiteral("procedure name"), true },
        { { QStringLiteral("call"), QStringLiteral("--connection"), sqlite, QStringLiteral("zrp_Gibtsnicht") }, 2,
            QStringLiteral("Unknown procedure \"zrp_Gibtsnicht\"."), false },
        { { QStringLiteral("call"), QStringLiteral("--connection"), sqlite, QStringLiteral("zrp_Meldung"),
              QStringLiteral("Nummer") },
            2, QStringLiteral("@name=value"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        Output o = runTabrix(c.args);
        if (o.err.startsWith(QStringLiteral("warning: "))) // the password on the command line
            o.err = o.err.section(u'\n', 1);
        EXPECT_EQ(o.code, c.code);
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
        ASSERT_TRUE(o.err.startsWith(QStringLiteral("Error: "))) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(c.message)) << o.err.toStdString();
        EXPECT_EQ(o.err.contains(QStringLiteral("usage: tabrix")), c.usage) << o.err.toStdString();
        EXPECT_FALSE(o.err.contains(QStringLiteral("heim")));
        const QString errorPart = o.err.section(QStringLiteral("\n\n"), 0, 0);
        for (const QString& line : errorPart.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QStringLiteral("Error: "))) << line.toStdString();
    }
    EXPECT_EQ(runTabrix({ QStringLiteral("--help") }).code, 0);
}

// The connection text may come from the environment, so that no password stands in the
// arguments; bad parameter values are a usage error that names the parameter.
TEST(Tabrix, CallTakesTheConnectionFromTheEnvironmentAndRefusesBadValues)
{
    TestDatabase database;
    {
        db::UnitOfWork unit(database.db()); // the client company the range belongs to
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Eins')"));
        unit.commit();
    }
    qputenv("TARVIK_CONNECTION", database.connectionText().toUtf8());
    const Output ok = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_ZieheNaechsteNummer"),
        QStringLiteral("@Schluessel=Kund"), QStringLiteral("@Mandant=1") });
    const Output bad = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_ZieheNaechsteNummer"),
        QStringLiteral("@Schluessel=Kund"), QStringLiteral("@Mandant=abc") });
    const Output twice = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_ZieheNaechsteNummer"),
        QStringLiteral("@Mandant=1"), QStringLiteral("@mandant=2"), QStringLiteral("@Schluessel=Kund") });
    qunsetenv("TARVIK_CONNECTION");
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out.toLower(), QStringLiteral("wertvon\n1\n"));
    EXPECT_FALSE(ok.err.contains(QStringLiteral("warning"))) << "no password on the command line";
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(
        bad.err.startsWith(QStringLiteral("Error: Procedure zrp_ZieheNaechsteNummer: parameter @Mandant needs a whole number")))
        << bad.err.toStdString();
    EXPECT_FALSE(bad.err.contains(QStringLiteral("usage:")));
    EXPECT_EQ(twice.code, 2);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("more than once"))) << twice.err.toStdString();
    EXPECT_EQ(db::NumberRanges::show(database.db(), 1, QStringLiteral("Kund")), 1) << "the refused calls drew nothing";
}

// A procedure the database refuses prints the program's sentence; the database's own text (the
// constraint and its key values) goes into the log book only.
TEST(Tabrix, CallShowsItsOwnTextAndLeavesTheDatabasesToTheLogBook)
{
    TestDatabase database;
    zweiKundenEinePrioritaet(database);
    qputenv("TARVIK_CONNECTION", database.connectionText().toUtf8());
    // customer 79 does not exist: the routine's own message, with its number
    const Output fehlt
        = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_KundenpreislisteZuordnen"), QStringLiteral("@Mandant=1"),
            QStringLiteral("@KundenID=79"), QStringLiteral("@PreislisteID=1"), QStringLiteral("@Anwender=tabrix") });
    // customer 78's list would be the second of priority 1: the database refuses it
    const Output refused
        = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_KundenpreislisteZuordnen"), QStringLiteral("@Mandant=1"),
            QStringLiteral("@KundenID=78"), QStringLiteral("@PreislisteID=1"), QStringLiteral("@Anwender=tabrix") });
    qunsetenv("TARVIK_CONNECTION");
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.err.startsWith(QStringLiteral("Error: ")) && fehlt.err.contains(QStringLiteral("(message 1486)")))
        << fehlt.err.toStdString();
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("Error: The procedure zrp_KundenpreislisteZuordnen refused the change")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("log book")));
    for (const char* raw : { "constraint", "UNIQUE", "unique", "violates", "KundenPreislisten" })
        EXPECT_FALSE(refused.err.contains(QString::fromLatin1(raw))) << raw << ": " << refused.err.toStdString();
    const db::RowSet log = database.db().query(QStringLiteral(
        "SELECT Funktion, ErrDescription FROM Logbuch WHERE Funktion = 'tabrix call zrp_KundenpreislisteZuordnen'"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log.first().text(QStringLiteral("ErrDescription")).isEmpty());
}

// When the log book cannot keep the database's report either (it refuses the row; on PostgreSQL
// also a database that takes no write at all), the call prints that report itself, and the log
// book's own, so that nothing of the failure is lost.
TEST(Tabrix, CallPrintsTheDatabasesReportWhenTheLogBookCannotKeepIt)
{
    TestDatabase database;
    zweiKundenEinePrioritaet(database);
    const bool pg = database.engine() == db::Engine::PostgreSQL;
    const auto zuordnen = [&] {
        qputenv("TARVIK_CONNECTION", database.connectionText().toUtf8());
        const Output o
            = runTabrix({ QStringLiteral("call"), QStringLiteral("zrp_KundenpreislisteZuordnen"), QStringLiteral("@Mandant=1"),
                QStringLiteral("@KundenID=78"), QStringLiteral("@PreislisteID=1"), QStringLiteral("@Anwender=tabrix") });
        qunsetenv("TARVIK_CONNECTION");
        return o;
    };
    // the log book refuses the row
    if (pg) {
        database.db().execDirect(QStringLiteral("CREATE FUNCTION logbuch_sperre() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                                "'Logbuch gesperrt'; END $$ LANGUAGE plpgsql"));
        database.db().execDirect(QStringLiteral(
            "CREATE TRIGGER logbuch_sperre BEFORE INSERT ON Logbuch FOR EACH ROW EXECUTE FUNCTION logbuch_sperre()"));
    } else {
        database.db().execDirect(QStringLiteral(
            "CREATE TRIGGER logbuch_sperre BEFORE INSERT ON Logbuch BEGIN SELECT RAISE(ABORT, 'Logbuch gesperrt'); END"));
    }
    const Output refused = zuordnen();
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("Error: The procedure zrp_KundenpreislisteZuordnen refused the change")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("could not be written into the log book"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("unique"), Qt::CaseInsensitive)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Logbuch gesperrt"))) << refused.err.toStdString();
    database.db().execDirect(
        pg ? QStringLiteral("DROP TRIGGER logbuch_sperre ON Logbuch") : QStringLiteral("DROP TRIGGER logbuch_sperre"));
    EXPECT_EQ(database.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), 0);
    if (!pg)
        return;

    // a database that takes no write: the server's words for the call and for the log book
    const QString name = database.db().scalar(QStringLiteral("SELECT current_database()")).toString();
    database.db().execDirect(QStringLiteral("ALTER DATABASE \"%1\" SET default_transaction_read_only = on").arg(name));
    const Output lesend = zuordnen();
    database.db().execDirect(QStringLiteral("ALTER DATABASE \"%1\" RESET default_transaction_read_only").arg(name));
    EXPECT_EQ(lesend.code, 1);
    EXPECT_TRUE(lesend.err.contains(QStringLiteral("could not be written into the log book"))) << lesend.err.toStdString();
    EXPECT_TRUE(lesend.err.contains(QStringLiteral("read-only transaction"))) << lesend.err.toStdString();
}

namespace {

// How long a run of the program may take before the test gives up on it: a guard against a run
// that hangs, not a measure. Under the sanitizers, beside the database suites on one machine,
// a whole create has taken over two minutes.
constexpr int kLaufZeit = 600000;

// Runs the program itself, with the connection text in the environment: the tabrix built beside
// this test program (every program of a build lands in its bin folder).
QProcess* startTabrix(const QStringList& args, const QString& connection, QObject* parent)
{
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVIK_CONNECTION"), connection);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/tabrix"), args);
    return p;
}

// Whether a file opens as a database with the whole schema (every schema file recorded).
bool completeDatabase(const QString& file)
{
    auto database = db::Database::open(QStringLiteral("Provider=SQLite;Data Source=") + file, nullptr, 5);
    return !db::Migrations().isEmpty(*database) && db::Migrations().pending(*database).isEmpty();
}

} // namespace

// The program itself, as another program runs it: a call the database refuses prints the
// program's sentence and nothing else; the driver's own warnings (PostgreSQL's "Unable to free
// statement", as it had freed the failed statement inside the failed transaction) never reach
// the terminal.
TEST(Tabrix, ARefusedCallPrintsOnlyTheProgramsSentence)
{
    TestDatabase database;
    // customer 78's list would be the second of priority 1, which this database's own rule refuses
    zweiKundenEinePrioritaet(database);
    QObject owner;
    QProcess* p
        = startTabrix({ QStringLiteral("call"), QStringLiteral("zrp_KundenpreislisteZuordnen"), QStringLiteral("@Mandant=1"),
                          QStringLiteral("@KundenID=78"), QStringLiteral("@PreislisteID=1"), QStringLiteral("@Anwender=tabrix") },
            database.connectionText(), &owner);
    ASSERT_TRUE(p->waitForFinished(kLaufZeit));
    EXPECT_EQ(p->exitCode(), 1);
    const QString err = QString::fromUtf8(p->readAllStandardError());
    EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()), QString());
    EXPECT_TRUE(err.startsWith(QStringLiteral("Error: The procedure zrp_KundenpreislisteZuordnen refused the change")))
        << err.toStdString();
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("warning"), Qt::CaseInsensitive)) << err.toStdString();
}

// Two runs on one target at the same time: one builds the database, the other says clearly
// that it is there already; neither deletes or half-builds the other's.
TEST(Tabrix, TwoCreateRunsAtOnceGiveOneDatabaseAndOneClearError)
{
    TestDatabase database(TestDatabase::Content::Empty);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tarvik.db"));
    const QString target = database.engine() == db::Engine::SQLite ? QStringLiteral("Provider=SQLite;Data Source=") + file
                                                                   : database.connectionText();
    QObject owner;
    QList<QProcess*> runs;
    for (int i = 0; i < 2; ++i)
        runs.append(startTabrix({ QStringLiteral("create") }, target, &owner));
    QList<int> codes;
    QString errors;
    for (QProcess* p : runs) {
        ASSERT_TRUE(p->waitForFinished(kLaufZeit));
        codes.append(p->exitCode());
        errors += QString::fromUtf8(p->readAllStandardError());
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int> { 0, 1 })) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("Error: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("exists already")) || errors.contains(QStringLiteral("another run")))
        << errors.toStdString();

    if (database.engine() == db::Engine::SQLite) {
        EXPECT_TRUE(completeDatabase(file));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("tarvik.db") })
            << "no -wal, -shm or temporary file left";
    } else {
        database.db().forgetSchema();
        EXPECT_TRUE(db::Migrations().pending(database.db()).isEmpty());
    }
}

// Killed at any moment, a run leaves either no database or a complete one; the next run cleans
// up what the killed one left and builds it.
TEST(Tabrix, CreateKilledAtAnyMomentNeverLeavesAHalfBuiltDatabase)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "the file of an SQLite database";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tarvik.db"));
    const QString target = QStringLiteral("Provider=SQLite;Data Source=") + file;
    QObject owner;

    QElapsedTimer clock;
    clock.start();
    QProcess* whole = startTabrix({ QStringLiteral("create") }, target, &owner);
    ASSERT_TRUE(whole->waitForFinished(kLaufZeit));
    ASSERT_EQ(whole->exitCode(), 0);
    const qint64 duration = clock.elapsed();
    QFile::remove(file);

    constexpr int kMoments = 10;
    for (int i = 0; i <= kMoments; ++i) {
        SCOPED_TRACE(i);
        QProcess* run = startTabrix({ QStringLiteral("create") }, target, &owner);
        ASSERT_TRUE(run->waitForStarted());
        QThread::msleep(duration * i / kMoments);
        run->kill();
        run->waitForFinished();
        if (QFileInfo::exists(file)) {
            EXPECT_TRUE(completeDatabase(file));
            QFile::remove(file);
        }
    }
    QProcess* last = startTabrix({ QStringLiteral("create") }, target, &owner);
    ASSERT_TRUE(last->waitForFinished(kLaufZeit));
    EXPECT_EQ(last->exitCode(), 0) << last->readAllStandardError().toStdString();
    EXPECT_TRUE(completeDatabase(file));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("tarvik.db") })
        << "what the killed runs left was cleaned up";
}

// What a run killed at its first steps can leave: a lock file nobody holds (even an empty one),
// or a temporary database whose lock file is gone. The next run removes both; the temporary
// files of a run that still holds its lock stay.
TEST(Tabrix, CreateRemovesLeftoversButNotTheFilesOfALivingRun)
{
    if (TestDatabase::postgres())
        GTEST_SKIP() << "the file of an SQLite database";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tarvik.db"));
    auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral(".tarvik.db.tabrix-AAAAAA"));
    touch(QStringLiteral(".tarvik.db.tabrix-AAAAAA-journal"));
    touch(QStringLiteral(".tarvik.db.tabrix-BBBBBB.lock"));
    touch(QStringLiteral(".tarvik.db.tabrix-BBBBBB"));
    touch(QStringLiteral(".tarvik.db.tabrix-BBBBBB-wal"));
    touch(QStringLiteral(".tarvik.db.tabrix-CCCCCC"));
    touch(QStringLiteral(".tarvik.db.tabrix-CCCCCC.lock"));
    const int held = ::open(QFile::encodeName(dir.filePath(QStringLiteral(".tarvik.db.tabrix-CCCCCC.lock"))).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    QObject owner;
    QProcess* run = startTabrix({ QStringLiteral("create") }, QStringLiteral("Provider=SQLite;Data Source=") + file, &owner);
    ASSERT_TRUE(run->waitForFinished(kLaufZeit));
    ::close(held);
    EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    EXPECT_TRUE(completeDatabase(file));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left,
        (QStringList { QStringLiteral(".tarvik.db.tabrix-CCCCCC"), QStringLiteral(".tarvik.db.tabrix-CCCCCC.lock"),
            QStringLiteral("tarvik.db") }));
}
