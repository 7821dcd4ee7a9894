// Two programs on the demo database at once, each with its own connection and log-in, as two
// program instances (or two computers) run them. A session ends only when no program holds it
// any more: no other program can write its log-out, and a log-out record alone does not free
// what the program still has open. The same person logged in twice is two sessions: the second
// sees the first's order read-only, naming the holder, as anyone else would. Both engines; a
// SQLite database file opened through a symbolic link or another spelling of its path is the same
// database, with the same sessions; a file with a second name (a hard link) is refused, and the
// sessions do not hang on a file beside the database that could be deleted.
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "sales/auftrag/frmAuftrag.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modLogbuch.h"
#include "shell/login/modLogin.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace tarvik::test {
namespace {

namespace D = services::document;
using services::frame::DocumentKey;
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// A program started and logged in on a connection of its own; its order window.
struct Programm {
    std::shared_ptr<db::Database> db;
    Session session;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<sales::frmAuftrag> auftrag;
};

class TwoPrograms : public DemoTest {
protected:
    TwoPrograms() { schulzId = person(QStringLiteral("schulz")); }

    // Starts the program and logs `personalId` in at `computer`, as the log-in window does: the
    // log-in record, then what ended sessions left open is freed.
    // `verbindung`: the program's own connection text (empty: the test's).
    std::unique_ptr<Programm> starten(
        qint32 personalId, const QString& anwender, const QString& computer, const QString& verbindung = {})
    {
        auto p = std::make_unique<Programm>();
        p->db = verbindung.isEmpty() ? database.openSecond() : db::Database::open(verbindung, &database.procedures(), 60);
        p->session = session;
        p->session.objConnection = p->db;
        p->session.lngPersonalID = personalId;
        p->session.strAnwender = anwender;
        p->session.strComputer = computer;
        p->session.lngLoginNr = shell::modLogin::Anmelden(*p->db, session.lngMandant, personalId, computer);
        shell::modLogin::BearbeitungenFreigeben(*p->db, session.lngMandant, p->session.lngLoginNr);
        return p;
    }
    // The order window of the program, opened on the order.
    sales::frmAuftrag& oeffnen(Programm& p, const DocumentKey& key)
    {
        p.auftrag = std::make_unique<sales::frmAuftrag>(
            services::frame::WindowContext { p.session, p.dialogs, p.search, kDoku, nullptr });
        p.auftrag->Aufruf(false, key);
        return *p.auftrag;
    }
    void schliessen(Programm& p)
    {
        p.auftrag->close();
        p.auftrag.reset();
    }
    qint64 status(const DocumentKey& key)
    {
        return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND "
                                   "AuftragsJahr = ?"),
            { key.mandant, key.nummer, key.jahr })
            .toLongLong();
    }
    QString kennung(const DocumentKey& key)
    {
        return db::values::text(
            wert(QStringLiteral(
                     "SELECT BearbeitungKennung FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
                { key.mandant, key.nummer, key.jahr }));
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    // What the order window said when it opened read-only: message 1810 naming the holder.
    void liestNur(Programm& p, const QString& halter)
    {
        ASSERT_TRUE(p.auftrag);
        EXPECT_TRUE(p.auftrag->schreibgeschuetzt());
        EXPECT_TRUE(p.dialogs.lastText().startsWith(meldung(D::kMeldungBelegGesperrt))) << p.dialogs.lastText().toStdString();
        EXPECT_TRUE(p.dialogs.lastText().contains(meldung(D::kMeldungBearbeiter) + u' ' + halter + QStringLiteral(", ")))
            << p.dialogs.lastText().toStdString();
    }
    DocumentKey bestellt()
    {
        const sales::modAuftrag::Auftrag a = auftrag(1, { "5" });
        return { a.mandant, session.lngStandort, a.nummer, a.jahr, kunde };
    }
    qint64 abmeldungen(qint32 login)
    {
        return wert(
            QStringLiteral("SELECT COUNT(*) FROM PersonalAnmeldung WHERE Mandant = 1 AND LoginID = ? AND AnmeldungJN = 0"),
            { login })
            .toLongLong();
    }
    bool beendet(db::Database& on, qint32 login)
    {
        const db::RowSet rs = on.call(QStringLiteral("zrp_SitzungBeendet"),
            { { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@LoginID"), login } });
        return !rs.isEmpty() && rs.first().boolean(QStringLiteral("Beendet"));
    }

    qint32 schulzId = 0;
};

// schulz works in an order at the cash desk; the warehouse's program forges his log-out and logs
// in again, hoping to free the order. Then schulz's program writes its own log-out while its
// window is still open (the main window closing): his session has not ended while his program
// holds it.
TEST_F(TwoPrograms, AForgedLogOutFreesNothingAndASessionEndsOnlyWithItsProgram)
{
    const DocumentKey key = bestellt();
    ASSERT_EQ(status(key), 15);
    std::unique_ptr<Programm> kasse = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    ASSERT_TRUE(oeffnen(*kasse, key).statusBeimOeffnen() == 15 && !kasse->auftrag->schreibgeschuetzt());
    ASSERT_EQ(status(key), 35);
    const QString gehalten = kennung(key);

    std::unique_ptr<Programm> lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"));
    try {
        lager->db->call(QStringLiteral("zrp_PersonalAnmeldung"),
            { { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@LoginID"), kasse->session.lngLoginNr },
                { QStringLiteral("@PersonalID"), schulzId }, { QStringLiteral("@Computer"), QStringLiteral("KASSE-PC") },
                { QStringLiteral("@Datum"), QVariant() }, { QStringLiteral("@Uhrzeit"), QVariant() },
                { QStringLiteral("@AnmeldungJN"), false } });
        ADD_FAILURE() << "another program wrote schulz's log-out";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.meldung(), 1480);
    }
    EXPECT_EQ(abmeldungen(kasse->session.lngLoginNr), 0);
    lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"));
    oeffnen(*lager, key);
    liestNur(*lager, QStringLiteral("schulz, KASSE-PC"));
    schliessen(*lager);
    EXPECT_EQ(kennung(key), gehalten);

    // schulz's own log-out is written; his program still has the order open.
    shell::modLogin::PersonalAnmeldung(kasse->session, *kasse->db, false);
    EXPECT_EQ(abmeldungen(kasse->session.lngLoginNr), 1);
    EXPECT_FALSE(beendet(*lager->db, kasse->session.lngLoginNr));
    lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"));
    EXPECT_EQ(status(key), 35);
    oeffnen(*lager, key);
    liestNur(*lager, QStringLiteral("schulz, KASSE-PC"));
    schliessen(*lager);
    EXPECT_EQ(kennung(key), gehalten);

    // His window closes and puts the order back; once his program has gone, his session has ended.
    schliessen(*kasse);
    EXPECT_EQ(status(key), 15);
    const qint32 login = kasse->session.lngLoginNr;
    kasse.reset();
    if (db().engine() == db::Engine::PostgreSQL) // the server ends the connection's process a moment later
        for (int i = 0; i < 100 && !beendet(*lager->db, login); ++i)
            QThread::msleep(50);
    EXPECT_TRUE(beendet(*lager->db, login));
}

// schulz starts the program a second time at the same computer while the first still has the
// order open: the second program is a session of its own and sees the order read-only, naming
// him, and leaves the first's mark as it is.
TEST_F(TwoPrograms, TheSamePersonLoggedInTwiceReadsTheFirstSessionsOrderReadOnly)
{
    const DocumentKey key = bestellt();
    std::unique_ptr<Programm> erster = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    oeffnen(*erster, key);
    ASSERT_FALSE(erster->auftrag->schreibgeschuetzt());
    const QString gehalten = kennung(key);

    std::unique_ptr<Programm> zweiter = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    ASSERT_NE(zweiter->session.lngLoginNr, erster->session.lngLoginNr);
    oeffnen(*zweiter, key);
    liestNur(*zweiter, QStringLiteral("schulz, KASSE-PC"));
    EXPECT_EQ(kennung(key), gehalten);
    schliessen(*zweiter);
    EXPECT_EQ(status(key), 35);
    EXPECT_EQ(kennung(key), gehalten);

    schliessen(*erster);
    EXPECT_EQ(status(key), 15);
}

// The warehouse opens the database file through another path than the cash desk: a link to it,
// or another spelling of its path. schulz's order stays his while his program runs: the
// warehouse's log-in frees nothing of it, his session reads as running, and the order opens
// read-only there, naming him.
TEST_F(TwoPrograms, ADatabaseFileOpenedThroughAnotherPathSeesItsSessions)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a PostgreSQL database has no file path";
    const QFileInfo datei(db().info().dataSource);
    QTemporaryDir anderswo;
    ASSERT_TRUE(anderswo.isValid());
    const QString link = anderswo.filePath(QStringLiteral("tarvik.db"));
    ASSERT_TRUE(QFile::link(datei.absoluteFilePath(), link));
    const QString umweg = datei.absolutePath() + QStringLiteral("/../") + datei.absoluteDir().dirName() + QStringLiteral("/./")
        + datei.fileName();

    const DocumentKey key = bestellt();
    std::unique_ptr<Programm> kasse = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    ASSERT_FALSE(oeffnen(*kasse, key).schreibgeschuetzt());
    const QString gehalten = kennung(key);
    for (const QString& pfad : { link, umweg }) {
        SCOPED_TRACE(pfad.toStdString());
        std::unique_ptr<Programm> lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"),
            QStringLiteral("Provider=SQLite;Data Source=") + pfad);
        EXPECT_EQ(status(key), 35);
        EXPECT_EQ(kennung(key), gehalten);
        EXPECT_FALSE(beendet(*lager->db, kasse->session.lngLoginNr));
        oeffnen(*lager, key);
        liestNur(*lager, QStringLiteral("schulz, KASSE-PC"));
        schliessen(*lager);
        EXPECT_EQ(kennung(key), gehalten);
    }
    schliessen(*kasse);
    EXPECT_EQ(status(key), 15);
}

// Someone gives the database file a second name (ln tarvik.db hart.db). SQLite would keep a
// write-ahead log and locks per name, so a program working through it would take schulz's order
// for free, draw log-in numbers a second time and lose commits at the checkpoint: no connection
// opens the file while it has two names, through either of them, and says which file it is. The
// cash desk goes on; once the second name is gone the file opens again.
TEST_F(TwoPrograms, ADatabaseFileWithASecondNameIsRefused)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a PostgreSQL database has no file";
    const QFileInfo datei(db().info().dataSource);
    const QString hart = datei.absolutePath() + QStringLiteral("/hart.db");
    const DocumentKey key = bestellt();
    std::unique_ptr<Programm> kasse = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    ASSERT_FALSE(oeffnen(*kasse, key).schreibgeschuetzt());
    const QString gehalten = kennung(key);
    const QStringList vorher = rowsAsText(db(),
        { "SELECT * FROM PersonalAnmeldung ORDER BY Mandant, LoginID, AnmeldungJN",
            "SELECT * FROM Nummernkreise ORDER BY Mandant, Schluessel" });

    ASSERT_EQ(::link(QFile::encodeName(datei.absoluteFilePath()).constData(), QFile::encodeName(hart).constData()), 0);
    for (const QString& pfad : { hart, datei.absoluteFilePath() }) {
        SCOPED_TRACE(pfad.toStdString());
        try {
            starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"),
                QStringLiteral("Provider=SQLite;Data Source=") + pfad);
            ADD_FAILURE() << "a program opened the database through a file with two names";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed);
            EXPECT_TRUE(e.description().contains(QFileInfo(pfad).canonicalFilePath())) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("2 names"))) << e.description().toStdString();
        }
    }
    for (const char* endung : { "-wal", "-shm", "-journal" })
        EXPECT_FALSE(QFile::exists(hart + QLatin1String(endung))) << endung << ": SQLite never opened the second name";
    EXPECT_EQ(status(key), 35);
    EXPECT_EQ(kennung(key), gehalten);
    EXPECT_EQ(rowsAsText(db(),
                  { "SELECT * FROM PersonalAnmeldung ORDER BY Mandant, LoginID, AnmeldungJN",
                      "SELECT * FROM Nummernkreise ORDER BY Mandant, Schluessel" }),
        vorher)
        << "no log-in number drawn, no row written";

    // The cash desk's own connection, opened before, works on; the second name removed, the
    // warehouse's program starts and sees the order held.
    schliessen(*kasse);
    EXPECT_EQ(status(key), 15);
    ASSERT_TRUE(QFile::remove(hart));
    std::unique_ptr<Programm> lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"),
        QStringLiteral("Provider=SQLite;Data Source=") + datei.absoluteFilePath());
    EXPECT_GT(lager->session.lngLoginNr, kasse->session.lngLoginNr);
}

// The files beside the database are removed while schulz's program holds his order (an
// administrator tidying the folder, a clean-up job): his session still reads as running, and the
// warehouse's log-in frees nothing of it. The session lives in the database file itself.
TEST_F(TwoPrograms, ASessionDoesNotHangOnAFileBesideTheDatabase)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps the sessions in the server";
    const QFileInfo datei(db().info().dataSource);
    const DocumentKey key = bestellt();
    std::unique_ptr<Programm> kasse = starten(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    ASSERT_FALSE(oeffnen(*kasse, key).schreibgeschuetzt());
    const QString gehalten = kennung(key);
    // Every file beside it but the database and SQLite's own journal files.
    const QStringList neben = datei.absoluteDir().entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : neben) {
        if (name == datei.fileName() || name == datei.fileName() + QStringLiteral("-wal")
            || name == datei.fileName() + QStringLiteral("-shm") || name == datei.fileName() + QStringLiteral("-journal"))
            continue;
        EXPECT_TRUE(QFile::remove(datei.absoluteDir().filePath(name))) << name.toStdString();
    }
    QFile::remove(datei.absoluteFilePath() + QStringLiteral("-sitzungen"));

    std::unique_ptr<Programm> lager = starten(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"));
    EXPECT_EQ(status(key), 35);
    EXPECT_EQ(kennung(key), gehalten);
    EXPECT_FALSE(beendet(*lager->db, kasse->session.lngLoginNr));
    oeffnen(*lager, key);
    liestNur(*lager, QStringLiteral("schulz, KASSE-PC"));
    schliessen(*lager);
    schliessen(*kasse);
    EXPECT_EQ(status(key), 15);
}

} // namespace
} // namespace tarvik::test
