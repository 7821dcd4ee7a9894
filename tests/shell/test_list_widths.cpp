// The column widths a person gives a list are kept when the window closes, also for the lists
// whose header rows the base rows do not hold (a database from tabrix create has them for a few
// article lists only): the first closing adds the rows, the next opening takes the widths.
// Partner, warehouse and document windows on the demo database, both engines.
#include "db/RowSet.h"
#include "partners/Windows.h"
#include "sales/Windows.h"
#include "services/frame/WindowContext.h"
#include "services/modLogbuch.h"
#include "services/search/frmSuchen.h"
#include "shell/documents/frmDokumente.h"
#include "shell/tools/frmPersonalMenueRechte.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "warehouse/Windows.h"

#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {
namespace {

class ListWidths : public DemoTest {
protected:
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(ListWidths, ClosingKeepsTheWidthsOfAListWithoutHeaderRows)
{
    struct Fall {
        QList<services::frame::WindowEntry> fenster;
        const char* name;
        const char* liste;
        bool anlegen;
    };
    const Fall faelle[] = {
        { partners::windows(), "frmKundenstamm", "lvAnsprechpartner", false },
        { warehouse::windows(), "frmLagerstamm", "lvLagerbereich", false },
        { sales::windows(), "frmAuftrag", "lvPositionen", true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        const QString liste = QString::fromLatin1(f.liste);
        const auto zeilen = [&] {
            return wert(QStringLiteral("SELECT COUNT(*) FROM LabelUebersetzungListView WHERE FormularName = ? AND ListView = ?"),
                { name, liste })
                .toInt();
        };
        ASSERT_EQ(zeilen(), 0) << "the base rows hold none for this list";
        const auto eintrag = std::find_if(
            f.fenster.begin(), f.fenster.end(), [&](const services::frame::WindowEntry& e) { return e.name == name; });
        ASSERT_NE(eintrag, f.fenster.end());
        const auto oeffnen = [&](Session& s) {
            std::unique_ptr<services::frame::MaintenanceWindow> w(
                eintrag->create({ s, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
            w->Aufruf(f.anlegen);
            return w;
        };
        auto w = oeffnen(session);
        ui::ListView* lv = w->control<ui::ListView>(liste);
        ASSERT_NE(lv, nullptr);
        const int breite = lv->columnWidthTwips(1) + 600;
        lv->setColumnWidthTwips(1, breite);
        const QString kopf = lv->headerText(1);
        w->close();
        EXPECT_EQ(zeilen(), lv->columnCount());
        const db::RowSet r = db().query(QStringLiteral("SELECT DE, Width FROM LabelUebersetzungListView WHERE FormularName = ? "
                                                       "AND ListView = ? AND Index1 = 2"),
            { name, liste });
        ASSERT_EQ(r.size(), 1);
        EXPECT_NEAR(r.first().integer(QStringLiteral("Width")), breite, 15);
        EXPECT_EQ(r.first().text(QStringLiteral("DE")), kopf);
        w.reset();

        auto wieder = oeffnen(session);
        EXPECT_NEAR(wieder->control<ui::ListView>(liste)->columnWidthTwips(1), breite, 15);
        EXPECT_EQ(wieder->control<ui::ListView>(liste)->headerText(1), kopf);
        wieder.reset();
        // a row without an English text leaves the English window its design header
        Session englisch = session;
        englisch.strSprache = QStringLiteral("GB");
        auto gb = oeffnen(englisch);
        EXPECT_EQ(gb->control<ui::ListView>(liste)->headerText(1), kopf);
        EXPECT_NEAR(gb->control<ui::ListView>(liste)->columnWidthTwips(1), breite, 15);
        gb.reset();
    }
}

// PostgreSQL: the server ended the session while a window with lists was open. Closing it stores
// the widths on a connection that is gone: the window (or the search dialog) closes all the same,
// and the failure is the log-book row of the widths with message 55 after it, in the frame's
// windows, the tools windows and the search dialog alike.
TEST_F(ListWidths, ClosingOnAnEndedSessionClosesAndTellsTheLostConnection)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const auto admin = database.openSecond();
    const QString meldung55 = services::modLogbuch::Meldung(session, db(), 55);
    const QList<services::frame::WindowEntry> partner = partners::windows();
    const auto kunden = std::find_if(partner.begin(), partner.end(),
        [](const services::frame::WindowEntry& e) { return e.name == QLatin1String("frmKundenstamm"); });
    ASSERT_NE(kunden, partner.end());
    const auto kundenfenster = [&] {
        std::unique_ptr<QWidget> w(
            kunden->create({ session, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
        static_cast<services::frame::MaintenanceWindow*>(w.get())->Aufruf(false);
        return w;
    };
    struct Fall {
        const char* name; // as the log-book row names the window
        std::function<std::unique_ptr<QWidget>()> oeffnen;
    };
    std::unique_ptr<QWidget> suchender; // the window that searches, for the search dialog
    const Fall faelle[] = {
        { "frmKundenstamm", kundenfenster },
        { "frmDokumente",
            [&]() -> std::unique_ptr<QWidget> {
                auto w = std::make_unique<shell::frmDokumente>(session, db(), dialogs);
                w->Aufruf();
                return w;
            } },
        { "frmPersonalMenueRechte",
            [&]() -> std::unique_ptr<QWidget> {
                auto w = std::make_unique<shell::frmPersonalMenueRechte>(session, db(), dialogs);
                w->Aufruf();
                return w;
            } },
        { "frmSuchen",
            [&]() -> std::unique_ptr<QWidget> {
                suchender = kundenfenster();
                auto w = std::make_unique<services::frmSuchen>(session, db(), suchender.get());
                w->Laden(QStringLiteral("dbo.Anreden"), 0);
                w->show();
                return w;
            } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<QWidget> w = f.oeffnen();
        w->show();
        dialogs.clear();
        const qint64 zeilen = wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong();
        const qint64 pid = wert(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList { meldung55 });
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(), zeilen + 1);
        EXPECT_EQ(wert(QStringLiteral("SELECT Funktion FROM Logbuch ORDER BY LogbuchID DESC LIMIT 1")).toString(),
            QStringLiteral("ListViewSpaltenSpeichern aus: ") + QString::fromLatin1(f.name));
        w.reset();
        suchender.reset();
    }
}

} // namespace
} // namespace tarvik::test
