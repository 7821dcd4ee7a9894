// The order processing window runs the chain for the order picked and refuses one processed
// meanwhile; the commission overview lists, sums, settles and prints. Both engines.
#include "ChainFixture.h"
#include "db/DbError.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/verarbeitung/Kettenmeldung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "sales/verarbeitung/frmVKAussendienstProvisionen.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/Stoerungen.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QTest>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class ChainWindows : public ChainFixture {
protected:
    ChainWindows() { session.objConnection = database.shared(); }

    template <typename W> void einrichten(W& w)
    {
        w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        w.druckEinrichten = [this](printing::PrintContext& ctx) {
            ctx.drucken = [this](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                ++gedruckt;
                return printing::engine::PrintOutcome::Printed;
            };
        };
    }
    QStringList spalte(ui::ListView* lv, int c)
    {
        QStringList out;
        for (int r = 0; r < lv->rowCount(); ++r)
            out.append(lv->text(r, c));
        return out;
    }
    qint64 status(const sales::modAuftrag::Auftrag& a)
    {
        return zahlI(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
    int gedruckt = 0;
};

TEST_F(ChainWindows, ProcessingRunsTheChainAndRefusesProcessedOrders)
{
    einheit(QStringLiteral("A"), "50");
    const int art = auftragsart({ false, false, true, true, true, true });
    const auto erster = auftrag(art, { "4", "2" });
    const auto zweiter = auftrag(art, { "3" });
    sales::frmAuftragsVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* lvA = w.control<ui::ListView>(QStringLiteral("lvAuftraege"));
    auto* lvP = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(lvA->rowCount(), 2);
    EXPECT_EQ(spalte(lvA, 0), QStringList({ QString::number(erster.nummer), QString::number(zweiter.nummer) }));
    EXPECT_EQ(lvA->text(0, 7), QStringLiteral("15"));
    EXPECT_TRUE(w.control(QStringLiteral("cmdAusfuehren"))->isEnabled());

    // the positions of the order clicked, with their gross amount
    QTest::mouseClick(lvA->viewport(), Qt::LeftButton, {}, lvA->visualItemRect(lvA->topLevelItem(0)).center());
    ASSERT_EQ(lvP->rowCount(), 2);
    EXPECT_EQ(lvP->text(0, 8), QStringLiteral("5,71")); // 4 x 12.00 / 10 = 4.80 + 19 %

    lvA->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(status(erster), 90);
    EXPECT_EQ(gedruckt, 2) << "delivery note and invoice";
    // the one message names the packing slip written
    EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().startsWith(services::modLogbuch::Meldung(session, db(), 1464) + u' '))
        << dialogs.lastText().toStdString();
    // reloaded: the processed order has left the "Nach Status" list, the positions are empty
    EXPECT_EQ(spalte(lvA, 0), QStringList({ QString::number(zweiter.nummer) }));
    EXPECT_EQ(lvP->rowCount(), 0);

    // a row that is stale: another workstation processed the order meanwhile
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 40 WHERE Mandant = 1 AND AuftragsNr = ?"),
        { zweiter.nummer });
    lvA->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(session, db(), V::Meldung::SchonVerarbeitet));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf")), 1);

    // "Alles Anzeigen" lists both; the processed one answers with message 51 at once
    dialogs.clear();
    w.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->click();
    ASSERT_EQ(lvA->rowCount(), 2);
    lvA->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(session, db(), V::Meldung::SchonVerarbeitet));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf")), 1);

    // a date that is no date empties both lists
    w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("31.02."));
    EXPECT_EQ(lvA->rowCount(), 0);
    EXPECT_TRUE(w.control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text().isEmpty());
    orakel();
}

// A chain step the database refuses (the packing slip's head) is logged and shown with the
// database's error number and text, not with 0. Nothing of the step stays.
TEST_F(ChainWindows, AFailedStepCarriesTheDatabasesErrorNumber)
{
    einheit(QStringLiteral("A"), "50");
    const int art = auftragsart({ false, false, true, true, true, true });
    const auto a = auftrag(art, { "4" });
    sales::frmAuftragsVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* lvA = w.control<ui::ListView>(QStringLiteral("lvAuftraege"));
    ASSERT_EQ(lvA->rowCount(), 1);
    const bool pg = db().engine() == db::Engine::PostgreSQL;
    if (pg) {
        db().execDirect(QStringLiteral("CREATE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'Stoerung'; "
                                       "END $$ LANGUAGE plpgsql"));
        db().execDirect(
            QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON Packscheinkopf FOR EACH ROW EXECUTE FUNCTION stoerung()"));
    } else {
        db().execDirect(
            QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON Packscheinkopf BEGIN SELECT RAISE(FAIL, 'Stoerung'); END"));
    }
    const qint64 vorher = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    dialogs.clear();
    lvA->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("1"));
    db().execDirect(pg ? QStringLiteral("DROP TRIGGER stoerung ON Packscheinkopf") : QStringLiteral("DROP TRIGGER stoerung"));
    EXPECT_EQ(status(a), 15);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf")), 0);
    ASSERT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), vorher + 1);
    const db::RowSet log = db().query(QStringLiteral("SELECT ErrNummer, ErrDescription FROM Logbuch ORDER BY LogbuchID DESC"));
    const qint32 nummer = qint32(log.first().integer(QStringLiteral("ErrNummer")));
    EXPECT_NE(nummer, 0);
    EXPECT_TRUE(log.first().text(QStringLiteral("ErrDescription")).contains(QStringLiteral("Stoerung")));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const QString box = dialogs.shown().first().text;
    EXPECT_TRUE(box.startsWith(services::modLogbuch::Meldung(session, db(), 13))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Error Number: %1").arg(nummer))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Stoerung"))) << box.toStdString();
}

// The server ends the session while a delivery note is posted (PostgreSQL): the step's outcome
// carries the lost connection's number, and it is told as everywhere, with its log-book row and
// message 55, not as a journal row not written (41) or a failure with the detailed box.
TEST_F(ChainWindows, ALostConnectionWhilePostingIsToldWithMessage55)
{
    if (db().engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    einheit(QStringLiteral("A"), "30");
    const auto a = auftrag(auftragsart({ false, false, true, true }), { "5" });
    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    const db::RowSet ls = db().query(QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf"));
    ASSERT_EQ(ls.size(), 1);
    const qint64 lsNr = ls.first().integer(QStringLiteral("LieferscheinNr"));
    const qint32 lsJahr = qint32(ls.first().integer(QStringLiteral("LieferscheinJahr")));
    const qint64 logbuch = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    const std::shared_ptr<db::Database> admin = database.openSecond();
    const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    auto ctx = kontext();
    const V::Ergebnis r = V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, lsNr, lsJahr);
    EXPECT_EQ(r.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_EQ(r.fehlernummer, db::DbError::ConnectionFailedNumber);
    dialogs.clear();
    sales::KettenergebnisMelden(session, db(), dialogs, r);
    EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(session, db(), 55) });
    ASSERT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT ErrNummer FROM Logbuch ORDER BY LogbuchID DESC")), db::DbError::ConnectionFailedNumber);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT Verarbeitungsstatus FROM Lieferscheinkopf")), 60);
}

// The commission's existence test that fails is logged as its own, with the detailed box, and
// answers "none": the run goes on, and here fails at its row too, which is logged after it. No
// message follows either.
TEST_F(ChainWindows, AFailedCommissionTestIsLoggedAndTheRunGoesOn)
{
    einheit(QStringLiteral("A"), "100");
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 5, 1, 0)"));
    const auto a = auftrag(auftragsart({}), { "10" }, true);
    // the commission rows' table is not there while the run looks for the order's row
    db().execDirect(QStringLiteral("ALTER TABLE AussendienstProvisionen RENAME TO AussendienstProvisionenWeg"));
    auto ctx = kontext();
    const V::Ergebnis r = V::ProvisonslaufStarten(ctx, 1, 100, a.nummer, a.jahr, 7);
    db().execDirect(QStringLiteral("ALTER TABLE AussendienstProvisionenWeg RENAME TO AussendienstProvisionen"));
    exec(QStringLiteral("DELETE FROM Logbuch"));
    dialogs.clear();
    sales::KettenergebnisMelden(session, db(), dialogs, r);
    qsizetype seen = 0;
    EXPECT_EQ(Boxen(dialogs, seen, session, db()), (QStringList { QStringLiteral("box"), QStringLiteral("box") }));
    EXPECT_EQ(Logbuchzeilen(db()),
        (QStringList { QStringLiteral("ProvisionVorhanden aus Modul modVerkauf|Fehler beim Ermitteln des Provisionslauf für den "
                                      "AuftragsNr: %1AuftragsJahr = %2")
                           .arg(a.nummer)
                           .arg(a.jahr),
            QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf|Fehler beim Anlegen des Provisionslauf für den AuftragsNr: "
                           "%1 AuftragsJahr = %2")
                .arg(a.nummer)
                .arg(a.jahr) }));
}

// The commission run at the packing slip failing: its log-book row with the detailed box and
// no message, not even when the row cannot be written; the packing slip it follows stands and
// is the run's outcome.
TEST_F(ChainWindows, AFailedCommissionRunIsLoggedAndLeavesThePackingSlipAsWritten)
{
    einheit(QStringLiteral("A"), "100");
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 5, 1, 0)"));
    const int art = auftragsart({});
    struct Fall {
        bool logbuchAuch;
        QStringList meldungen;
        bool geloggt;
    };
    for (const Fall& f : { Fall { false, { QStringLiteral("box") }, true }, Fall { true, { QStringLiteral("14") }, false } }) {
        SCOPED_TRACE(f.logbuchAuch ? "log book refuses too" : "database refuses");
        const auto a = auftrag(art, { "10" }, true);
        exec(QStringLiteral("DELETE FROM Logbuch"));
        V::Ergebnis r;
        {
            Stoerungen stoerungen(db());
            stoerungen.verweigern(QStringLiteral("AussendienstProvisionen"), QStringLiteral("INSERT"));
            r = verarbeiten(a);
            if (f.logbuchAuch)
                stoerungen.logbuchVerweigern();
            dialogs.clear();
            sales::KettenergebnisMelden(session, db(), dialogs, r);
        }
        EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt);
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf WHERE AuftragsNr = ? AND AuftragsJahr = ?"),
                      { a.nummer, a.jahr }),
            1);
        qsizetype seen = 0;
        EXPECT_EQ(Boxen(dialogs, seen, session, db()), f.meldungen);
        const QStringList log { QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf|Fehler beim Anlegen des Provisionslauf "
                                               "für den AuftragsNr: %1 AuftragsJahr = %2")
                                    .arg(a.nummer)
                                    .arg(a.jahr) };
        EXPECT_EQ(Logbuchzeilen(db()), f.geloggt ? log : QStringList());
    }
}

TEST_F(ChainWindows, CommissionOverviewSumsSettlesAndPrints)
{
    einheit(QStringLiteral("A"), "5000");
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 2, 0, 1), (1, 7, 100, 1000, 3, 0, 1)"));
    const int art = auftragsart({});
    for (const char* menge : { "2500", "500" }) // net 3,000 at 3 % and 600 at 2 %
        ASSERT_EQ(verarbeiten(auftrag(art, { menge }, true)).ausgang, V::Ausgang::Erledigt);

    sales::frmVKAussendienstProvisionen w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvProvisionen"));
    EXPECT_EQ(lv->rowCount(), 0) << "empty until a representative is chosen";
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(gedruckt, 0);
    w.control<ui::LookupCombo>(QStringLiteral("cmbAussendienst"))->setValue(QStringLiteral("7"));
    ASSERT_EQ(lv->rowCount(), 2);
    EXPECT_EQ(spalte(lv, 4), QStringList({ QStringLiteral("90,00"), QStringLiteral("12,00") }));
    EXPECT_EQ(spalte(lv, 5), QStringList({ QStringLiteral("3 %"), QStringLiteral("2 %") }));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("102,00"));

    w.Ausfuehren(QStringLiteral("2"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen WHERE Verarbeitungsstatus = 20")), 2);
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(spalte(lv, 6), QStringList({ QStringLiteral("20"), QStringLiteral("20") }));

    // an empty date box empties the list
    w.control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setText(QString());
    EXPECT_EQ(lv->rowCount(), 0);
}

} // namespace
} // namespace tarvik::test
