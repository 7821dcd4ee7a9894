// Opening a document for editing and closing it again: the processing status as a
// compare-and-set mark that two workstations see, with the holder it names, so that a mark left
// by a window that never closed is taken over, cleared by a log-in once its session has ended,
// or released from the control lists.

#include "ServiceTest.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "purchasing/Einkaufsstatus.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Bearbeitungsende.h"
#include "services/document/Verarbeitungsstatus.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::document;
using tarvik::services::frame::DocumentKey;
using tarvik::test::ServiceTest;

namespace {

class DocumentStatus : public ServiceTest {
protected:
    DocumentStatus()
    {
        for (int mandant : { 1, 2 }) {
            exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Lager')"), { mandant });
            exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1) VALUES (?, 7, 'Kunde')"),
                { mandant });
            exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (?, 'L100', 'Chemie Nord')"),
                { mandant });
            // The same number and year in both client companies.
            exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID, "
                                "Verarbeitungsstatus) VALUES (?, 5, 2025, 1, 7, 10)"),
                { mandant });
            exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                                "Verarbeitungsstatus) VALUES (?, 5, 2025, 1, 'L100', 30)"),
                { mandant });
        }
    }

    int status(db::Database& on, const QString& table, int mandant)
    {
        const QString nr = table == QLatin1String("Angebotskopf") ? QStringLiteral("AngebotsNr") : QStringLiteral("BestellNr");
        return on
            .scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM ") + table + QStringLiteral(" WHERE Mandant = ? AND ") + nr
                    + QStringLiteral(" = 5"),
                { mandant })
            .toInt();
    }
    db::Row mark(const QString& table = QStringLiteral("Angebotskopf"))
    {
        m_rows = db().query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Mandant = 1"));
        return m_rows.first();
    }

    Oeffnung open(db::Database& on, const Belegart& art, const DocumentKey& key, const Bearbeiter& wer,
        const QDateTime& jetzt = QDateTime::currentDateTime())
    {
        db::UnitOfWork unit(on);
        const Oeffnung o = BelegOeffnen(unit, art, key, wer, jetzt);
        unit.commit();
        return o;
    }

    bool close(db::Database& on, const Belegart& art, const DocumentKey& key, const Oeffnung& o)
    {
        db::UnitOfWork unit(on);
        const bool back = BelegSchliessen(unit, art, key, o);
        unit.commit();
        return back;
    }

    void anmeldung(qint32 login, bool anmeldungJN, const QString& computer, const QDateTime& wann)
    {
        exec(QStringLiteral("INSERT INTO PersonalAnmeldung (Mandant, LoginID, AnmeldungJN, PersonalID, Computer, Datum, "
                            "Uhrzeit) VALUES (1, ?, ?, 3, ?, ?, ?)"),
            { login, anmeldungJN ? 1 : 0, computer, QDateTime(wann.date(), QTime(0, 0)), wann });
    }

    // A running program: its session (client company 1, log-in `login`) held by a connection of
    // its own, as the log-in holds it.
    std::shared_ptr<db::Database> programm(qint32 login)
    {
        auto c = database.openSecond();
        db::holdSession(*c, 1, login);
        return c;
    }
    // The program ends without a log-out (killed): its connection goes, and its session with it
    // (PostgreSQL: once the server has ended the connection's process, which is waited for).
    void beenden(std::shared_ptr<db::Database>& programm)
    {
        if (db().engine() == db::Engine::PostgreSQL) {
            const qint64 pid = programm->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            ASSERT_TRUE(db().scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        }
        programm.reset();
    }

    const DocumentKey offer { 1, 1, 5, 2025, 7 };
    const DocumentKey order { 1, 1, 5, 2025, QStringLiteral("L100") };
    const Bearbeiter mueller { 3, QStringLiteral("mueller"), QStringLiteral("LAGER-PC"), 41 };
    const Bearbeiter schulz { 4, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"), 42 };
    db::RowSet m_rows;
};

TEST_F(DocumentStatus, OpeningMarksTheHeadWithItsHolderAndClosingPutsTheStatusReadBack)
{
    const QDateTime jetzt(QDate(2025, 3, 14), QTime(8, 15));
    const Oeffnung o = open(db(), sales::Angebotsbeleg(), offer, mueller, jetzt);
    EXPECT_TRUE(o.geoeffnet());
    EXPECT_EQ(o.vorher, 10);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 2), 10) << "the other client company's offer 5/2025";
    const db::Row m = mark();
    EXPECT_EQ(m.integer(QStringLiteral("BearbeitungVorher")), 10);
    EXPECT_EQ(m.integer(QStringLiteral("BearbeitungPersonalID")), 3);
    EXPECT_EQ(m.text(QStringLiteral("BearbeitungAnwender")), QStringLiteral("mueller"));
    EXPECT_EQ(m.text(QStringLiteral("BearbeitungComputer")), QStringLiteral("LAGER-PC"));
    EXPECT_EQ(m.integer(QStringLiteral("BearbeitungLoginID")), 41);
    EXPECT_EQ(m.date(QStringLiteral("BearbeitungSeit")), jetzt);
    EXPECT_EQ(m.text(QStringLiteral("BearbeitungKennung")), o.kennung);
    EXPECT_TRUE(close(db(), sales::Angebotsbeleg(), offer, o));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
    EXPECT_TRUE(mark().isNull(QStringLiteral("BearbeitungKennung")));
    EXPECT_TRUE(mark().isNull(QStringLiteral("BearbeitungComputer")));

    // A purchase order opens with 20 and closes with 10, whatever it read.
    const Oeffnung b = open(db(), purchasing::Bestellbeleg(), order, mueller);
    EXPECT_TRUE(b.geoeffnet());
    EXPECT_EQ(b.vorher, 30);
    EXPECT_EQ(status(db(), QStringLiteral("Bestellkopf"), 1), 20);
    EXPECT_TRUE(close(db(), purchasing::Bestellbeleg(), order, b));
    EXPECT_EQ(status(db(), QStringLiteral("Bestellkopf"), 1), 10);
}

TEST_F(DocumentStatus, ADocumentOpenAtAnotherWorkstationOpensReadOnlyAndIsNotPutBack)
{
    auto second = database.openSecond();
    db::holdSession(*second, 1, schulz.loginId); // schulz's program runs
    const Oeffnung first = open(*second, sales::Angebotsbeleg(), offer, schulz);
    ASSERT_TRUE(first.geoeffnet());

    const Oeffnung mine = open(db(), sales::Angebotsbeleg(), offer, mueller);
    EXPECT_EQ(mine.ergebnis, Oeffnung::Ergebnis::Gesperrt);
    EXPECT_TRUE(mine.schreibgeschuetzt());
    EXPECT_EQ(mine.vorher, 35);
    ASSERT_TRUE(mine.halter);
    EXPECT_EQ(mine.halter->anwender, QStringLiteral("schulz"));
    EXPECT_EQ(mine.halter->computer, QStringLiteral("KASSE-PC"));
    // Closing the read-only window leaves the other workstation's mark alone.
    EXPECT_FALSE(close(db(), sales::Angebotsbeleg(), offer, mine));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    EXPECT_EQ(mark().text(QStringLiteral("BearbeitungComputer")), QStringLiteral("KASSE-PC"));
    // The workstation that holds it puts back the status it read, not the 35 the second read.
    EXPECT_TRUE(close(*second, sales::Angebotsbeleg(), offer, first));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
}

// A mark whose holder is gone: who may take it over, and what status the taker's closing puts
// back (the one the holder read, stored with the mark). The holder's program runs (holds its
// session 42) unless the case ends it.
TEST_F(DocumentStatus, AMarkLeftBehindIsTakenOverOnlyWhenItsSessionHasEnded)
{
    const QDateTime gesetzt(QDate(2025, 3, 14), QTime(8, 15));
    std::shared_ptr<db::Database> halter;
    std::shared_ptr<db::Database> zweiter;
    struct Case {
        const char* name;
        Bearbeiter wer;
        std::function<void()> vorher; // what happened since the mark was set
        QDateTime jetzt;
        bool uebernommen;
    } cases[] = {
        { "another workstation while the holder works", mueller, [] {}, gesetzt.addSecs(3600), false },
        { "the own session (a window of the same program that left it)", schulz, [] {}, gesetzt.addSecs(3600), true },
        { "the same person logged in a second time at the same workstation",
            { 4, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"), 50 }, [] {}, gesetzt.addSecs(3600), false },
        { "the same person at another workstation", { 4, QStringLiteral("schulz"), QStringLiteral("LAGER-PC"), 50 }, [] {},
            gesetzt.addSecs(3600), false },
        { "the holder's log-out written while its program still holds the session", mueller,
            [&] { anmeldung(42, false, QStringLiteral("KASSE-PC"), gesetzt.addSecs(60)); }, gesetzt.addSecs(3600), false },
        { "the holder's program ended without a log-out (killed)", mueller, [&] { beenden(halter); }, gesetzt.addSecs(3600),
            true },
        { "another person logged in at the holder's computer since (a terminal server)", mueller,
            [&] {
                anmeldung(43, true, QStringLiteral("KASSE-PC"), gesetzt.addSecs(1800));
                zweiter = programm(43);
            },
            gesetzt.addSecs(3600), false },
        { "a log-in of that workstation before the mark", mueller,
            [&] { anmeldung(43, true, QStringLiteral("KASSE-PC"), gesetzt.addSecs(-1800)); }, gesetzt.addSecs(3600), false },
        { "another workstation's log-in", mueller,
            [&] { anmeldung(43, true, QStringLiteral("LAGER-PC"), gesetzt.addSecs(1800)); }, gesetzt.addSecs(3600), false },
        { "just before the mark's time runs out", mueller, [] {}, gesetzt.addSecs(kBearbeitungVerfallStunden * 3600), false },
        { "after the mark's time", mueller, [] {}, gesetzt.addSecs(kBearbeitungVerfallStunden * 3600 + 60), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!halter)
            halter = programm(42);
        exec(QStringLiteral("DELETE FROM PersonalAnmeldung"));
        exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 39, BearbeitungKennung = NULL WHERE Mandant = 1"));
        const Oeffnung held = open(db(), sales::Angebotsbeleg(), offer, schulz, gesetzt);
        ASSERT_TRUE(held.geoeffnet());
        c.vorher();
        const Oeffnung o = open(db(), sales::Angebotsbeleg(), offer, c.wer, c.jetzt);
        EXPECT_EQ(o.geoeffnet(), c.uebernommen);
        if (c.uebernommen) {
            EXPECT_EQ(o.vorher, 39) << "the status the holder read";
            EXPECT_EQ(mark().text(QStringLiteral("BearbeitungComputer")), c.wer.computer);
            // The window that left it can no longer put anything back.
            EXPECT_FALSE(close(db(), sales::Angebotsbeleg(), offer, held));
            EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
            EXPECT_TRUE(close(db(), sales::Angebotsbeleg(), offer, o));
            EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 39);
        } else {
            EXPECT_EQ(mark().text(QStringLiteral("BearbeitungKennung")), held.kennung);
            EXPECT_TRUE(close(db(), sales::Angebotsbeleg(), offer, held));
        }
    }
}

TEST_F(DocumentStatus, AMarkWithoutAHolderFromBeforeIsTakenOverAndGoesBackToEntered)
{
    exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 35 WHERE Mandant = 1"));
    const Oeffnung o = open(db(), sales::Angebotsbeleg(), offer, mueller);
    ASSERT_TRUE(o.geoeffnet());
    EXPECT_EQ(o.vorher, 10);
    EXPECT_TRUE(close(db(), sales::Angebotsbeleg(), offer, o));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
}

TEST_F(DocumentStatus, ReleasingFromTheControlListPutsTheStatusBack)
{
    // released from the control list: the status read before, the mark gone
    const Oeffnung held = open(db(), sales::Angebotsbeleg(), offer, schulz);
    ASSERT_TRUE(held.geoeffnet());
    {
        db::UnitOfWork unit(db());
        ASSERT_TRUE(Bearbeitungsmarke(unit, sales::Angebotsbeleg(), offer));
        EXPECT_EQ(BearbeitungFreigeben(unit, sales::Angebotsbeleg(), offer), 10);
        EXPECT_EQ(BearbeitungFreigeben(unit, sales::Angebotsbeleg(), offer), std::nullopt) << "not open any more";
        unit.commit();
    }
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
    EXPECT_TRUE(mark().isNull(QStringLiteral("BearbeitungKennung")));
    EXPECT_FALSE(close(db(), sales::Angebotsbeleg(), offer, held)) << "the window that held it leaves it alone";
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
}

// A log-in frees what sessions that have ended left open, whatever computer and client company
// they were at, and nothing of a session still running: two people at one computer (a terminal
// server, two program instances) are two sessions, and the second's log-in leaves the first's
// documents open while it works in them.
TEST_F(DocumentStatus, ALogInFreesWhatEndedSessionsLeftAndNothingOfARunningOne)
{
    const auto anmelden = [&](qint32 login) {
        db::UnitOfWork unit(db());
        const qint64 n = BeendeteBearbeitungenFreigeben(unit, 1, login);
        unit.commit();
        return n;
    };
    // schulz works at KASSE-PC; mueller's earlier program at LAGER-PC ended without a log-out
    // (its marks in both client companies, session 41 of each, held by nobody).
    std::shared_ptr<db::Database> kasse = programm(42);
    open(db(), sales::Angebotsbeleg(), offer, schulz);
    open(db(), sales::Angebotsbeleg(), { 2, 1, 5, 2025, 7 }, mueller);
    open(db(), purchasing::Bestellbeleg(), order, mueller);

    // Another person logs in at schulz's computer.
    EXPECT_EQ(anmelden(99), 2);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35) << "schulz still works in it";
    EXPECT_EQ(mark().text(QStringLiteral("BearbeitungAnwender")), QStringLiteral("schulz"));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 2), 10);
    EXPECT_EQ(status(db(), QStringLiteral("Bestellkopf"), 1), 10);

    // schulz's program is killed: the next log-in, anywhere, frees the offer.
    beenden(kasse);
    EXPECT_EQ(anmelden(100), 1);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
    EXPECT_TRUE(mark().isNull(QStringLiteral("BearbeitungKennung")));

    // The session that logs in keeps its own; a session that wrote its log-out is over.
    ASSERT_TRUE(
        open(db(), sales::Angebotsbeleg(), offer, { 4, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"), 99 }).geoeffnet());
    EXPECT_EQ(anmelden(99), 0);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    // A log-out record alone ends nothing: the program that wrote it still holds its session
    // (its windows still open); once it has gone the session is over.
    auto laeuft = programm(99);
    anmeldung(99, false, QStringLiteral("KASSE-PC"), QDateTime::currentDateTime());
    EXPECT_EQ(anmelden(101), 0);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 35);
    beenden(laeuft);
    EXPECT_EQ(anmelden(101), 1);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
}

TEST_F(DocumentStatus, ClosingLeavesAHeadThatAnotherStepMovedOn)
{
    const Oeffnung o = open(db(), sales::Angebotsbeleg(), offer, mueller);
    ASSERT_TRUE(o.geoeffnet());
    // Printed at another workstation while the window had it open.
    auto second = database.openSecond();
    {
        db::UnitOfWork unit(*second);
        unit.exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 39 WHERE Mandant = 1 AND AngebotsNr = 5"));
        unit.commit();
    }
    EXPECT_FALSE(close(db(), sales::Angebotsbeleg(), offer, o));
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 39);
    EXPECT_TRUE(mark().isNull(QStringLiteral("BearbeitungKennung"))) << "its mark goes with it";
}

TEST_F(DocumentStatus, TheKeyNamesOneDocumentOfOneClientCompany)
{
    struct Case {
        const char* name;
        DocumentKey key;
        Oeffnung::Ergebnis expected;
    } cases[] = {
        { "client company 2", { 2, 1, 5, 2025, 7 }, Oeffnung::Ergebnis::Geoeffnet },
        { "another year", { 1, 1, 5, 2024, 7 }, Oeffnung::Ergebnis::Fehlt },
        { "another site", { 1, 2, 5, 2025, 7 }, Oeffnung::Ergebnis::Fehlt },
        { "another prospect", { 1, 1, 5, 2025, 8 }, Oeffnung::Ergebnis::Fehlt },
        { "no number", { 1, 1, 0, 2025, {} }, Oeffnung::Ergebnis::Fehlt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Oeffnung o = open(db(), sales::Angebotsbeleg(), c.key, mueller);
        EXPECT_EQ(o.ergebnis, c.expected);
        close(db(), sales::Angebotsbeleg(), c.key, o);
    }
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 1), 10);
    EXPECT_EQ(status(db(), QStringLiteral("Angebotskopf"), 2), 10);
}

} // namespace
