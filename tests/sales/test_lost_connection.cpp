// A document window opened while the server has ended the shared connection's session
// (PostgreSQL, pg_terminate_backend): message 55 with the error icon, the window shown, and the
// failure in the log book with the server's words. The order window also when it opens an
// order by its key.
#include "OrderFixture.h"
#include "codetables/CodeTableFixture.h"
#include "evaluations/chargen/frmChargenverfolgung.h"
#include "evaluations/umsatz/Umsatzfenster.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "services/modLogbuch.h"
#include "ui/TabControl.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QAbstractButton>
#include <functional>

namespace tarvik::test {
namespace {

using services::frame::DocumentKey;
using services::frame::MaintenanceWindow;

class LostConnection : public CodeTableTest {
protected:
    LostConnection()
    {
        if (database.engine() == db::Engine::PostgreSQL)
            OrderFixture::Stammdaten(db());
    }
    // The server ends the session of the shared connection.
    void sitzungBeenden()
    {
        const std::shared_ptr<db::Database> admin = database.openSecond();
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    }
};

struct Fall {
    const char* name;
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
    std::function<void(MaintenanceWindow&)> open;
};

} // namespace

TEST_F(LostConnection, ADocumentWindowShowsMessage55AndOpens)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const auto neu = [](MaintenanceWindow& w) { w.Aufruf(true); };
    const Fall faelle[] = {
        { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
            neu },
        { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
            [](MaintenanceWindow& w) {
                w.Aufruf(false, DocumentKey { 1, 1, 4711, 2024, 100 });
            } },
        { "frmAngebot", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
            neu },
        { "frmBestellung",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
            },
            neu },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        window.reset(f.make(context()));
        const qint64 vorher = logRows();
        dialogs.clear();
        sitzungBeenden();
        f.open(*window);

        EXPECT_TRUE(window->isVisible()) << "the window is shown";
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.shown()[0].text, services::modLogbuch::Meldung(session, db(), 55));
        EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        ASSERT_EQ(logRows(), vorher + 1);
        const db::RowSet zeilen = db().query(QStringLiteral("SELECT * FROM Logbuch ORDER BY LogbuchID DESC"));
        const db::Row zeile = zeilen.first();
        EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), QStringLiteral("Aufruf aus: ") + QString::fromLatin1(f.name));
        EXPECT_EQ(zeile.integer(QStringLiteral("ErrNummer")), db::DbError::ConnectionFailedNumber);
        EXPECT_FALSE(zeile.text(QStringLiteral("ErrDescription")).trimmed().isEmpty());
        window->close();
        window.reset();
    }
}

} // namespace tarvik::test

namespace tarvik::test {
namespace {

// The three document windows with the box that names their partner.
struct Dokumentfenster {
    const char* name;
    const char* kopf; // the head table
    const char* partner; // the partner's lookup combo
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
};

const Dokumentfenster kDokumentfenster[] = {
    { "frmAuftrag", "Auftragskopf", "cmbKunden",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); } },
    { "frmAngebot", "Angebotskopf", "cmbInteressenten",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); } },
    { "frmBestellung", "Bestellkopf", "cmbLieferanten",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
        } },
};

// The function and error number of the newest log-book row.
std::pair<QString, qint64> letzteLogzeile(db::Database& db)
{
    const db::RowSet zeilen = db.query(QStringLiteral("SELECT Funktion, ErrNummer FROM Logbuch ORDER BY LogbuchID DESC"));
    const db::Row zeile = zeilen.first();
    return { zeile.text(QStringLiteral("Funktion")), zeile.integer(QStringLiteral("ErrNummer")) };
}

} // namespace

// A window shown after message 55 is usable once the server answers: the person's first click
// into it reads its caption, its function box and its lookups, and a position can be added.
TEST_F(LostConnection, AWindowShownAfterMessage55FillsItselfWhenThePersonActs)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    for (const Dokumentfenster& f : kDokumentfenster) {
        SCOPED_TRACE(f.name);
        window.reset(f.make(context()));
        dialogs.clear();
        sitzungBeenden();
        window->Aufruf(true);
        ASSERT_TRUE(window->isVisible());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, meldung(55));
        EXPECT_EQ(combo(QStringLiteral("cmbFunktion"))->rowCount(), 0) << "what the opening could not read";

        // The server answers again; the person clicks into the window.
        dialogs.clear();
        QApplication::setActiveWindow(window.get());
        QTest::mouseClick(combo(QString::fromLatin1(f.partner)), Qt::LeftButton);

        EXPECT_FALSE(window->windowTitle().isEmpty()) << "the caption";
        EXPECT_GT(combo(QStringLiteral("cmbFunktion"))->rowCount(), 0) << "the function box";
        EXPECT_GT(combo(QStringLiteral("cmbStandorte"))->rowCount(), 0) << "the lookups";
        EXPECT_EQ(combo(QStringLiteral("cmbStandorte"))->value().toInt(), session.lngStandort);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        window->close();
        window.reset();
    }
}

// The line buttons of the document windows after the server ended the session: the program goes
// on, the position's own failure path is shown (its log-book row and message 3), nothing is
// written, and the same button works on the connection opened again.
TEST_F(LostConnection, TheLineButtonsOfADocumentWindowTakeTheLinesFailurePath)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const char* logFunktion[] = { "AuftragsPositionAnlegenBearbeitenLoeschen", nullptr, nullptr };
    int i = 0;
    for (const Dokumentfenster& f : kDokumentfenster) {
        SCOPED_TRACE(f.name);
        window.reset(f.make(context()));
        window->Aufruf(true);
        ASSERT_TRUE(window->isVisible());
        const MaintenanceWindow& w = *window;
        const auto& lt = w.settings().lineTables.at(0);
        const QString funktion
            = services::frame::Zeilenprofil(w.settings(), lt).funktion + QStringLiteral(" aus: ") + QString::fromLatin1(f.name);
        if (logFunktion[i]) {
            EXPECT_EQ(funktion, QString::fromLatin1(logFunktion[i]) + QStringLiteral(" aus: frmAuftrag"));
        }
        ++i;
        const qint64 koepfe = db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(f.kopf)).toLongLong();
        for (const char* knopf : { "cmdHinzufuegen", "cmdLoeschen" }) {
            SCOPED_TRACE(knopf);
            auto* button = window->control<ui::CommandButton>(QString::fromLatin1(knopf));
            ASSERT_NE(button, nullptr);
            dialogs.clear();
            const qint64 vorher = logRows();
            sitzungBeenden();
            // The button's tab in front, as a person sees the button (its tab opens with a partner).
            if (auto* tabs = window->control<ui::TabControl>(QStringLiteral("SSTab")))
                for (int t = 0; t < tabs->count(); ++t)
                    if (tabs->widget(t)->isAncestorOf(button)) {
                        tabs->setTabEnabled(t, true);
                        tabs->setCurrentIndex(t);
                    }
            button->setEnabled(true);
            QApplication::processEvents();
            QTest::mouseClick(button, Qt::LeftButton);
            // A step that did not use the connection leaves the ended session to this count's
            // statement, which then reads on the connection opened again.
            qint64 nachher = 0;
            try {
                nachher = logRows();
            } catch (const db::DbError&) {
                nachher = logRows();
            }
            if (QString::fromLatin1(knopf) == QLatin1String("cmdLoeschen") && nachher == vorher) {
                // No position chosen: the button has nothing to do and says nothing.
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                continue;
            }
            ASSERT_EQ(nachher, vorher + 1) << dialogs.messages().join(u'|').toStdString();
            const auto [zeilenFunktion, zeilenNummer] = letzteLogzeile(db());
            EXPECT_EQ(zeilenFunktion, funktion);
            EXPECT_EQ(zeilenNummer, db::DbError::ConnectionFailedNumber);
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().text, meldung(3));
            EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(f.kopf)).toLongLong(), koepfe);
        // On the connection opened again the button does its work: the mandatory boxes named.
        dialogs.clear();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), Qt::LeftButton);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().first().text, meldung(11));
        window->close();
        window.reset();
    }
}

// A button whose step reads before it writes (the mandatory check's message, the next batch
// number) on an ended session takes the window's own failure path, not the application's last
// net: the cash desk's position with its log-book row and message 4, the purchase order's own
// batch number as the window's failed read (its log-book row and message 13, the box as it was),
// the stock posting's steps with their log-book row and message 55, the turnover windows' and the
// batch tracing's query as their failed read.
TEST_F(LostConnection, AButtonThatReadsFirstTakesItsWindowsFailurePath)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    struct Knopf {
        const char* fenster;
        std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
        const char* knopf;
        const char* funktion;
        qint32 meldung;
    };
    const Knopf knoepfe[] = {
        { "frmAuftragKasse",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* k = new sales::frmAuftragKasse(c.session, c.dialogs, c.search, c.dokumentation);
                k->Aufruf();
                return k;
            },
            "cmdHinzufuegen", "AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftragKasse", 4 },
        { "frmBestellung",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* b = new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
                b->Aufruf(true);
                return b;
            },
            "cmbChargeEigene", "cmbChargeEigene_Click aus: frmBestellung", 13 },
        // the posting's mandatory check (no warehouse chosen) and the deletion's question: the
        // stock posting's lost-connection path
        { "frmLagerbuchung",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* l = new warehouse::frmLagerbuchung(c.session, c.dialogs, c.search, c.dokumentation);
                l->Aufruf();
                return l;
            },
            "cmdVerbuchen", "cmdVerbuchen_Click aus: frmLagerbuchung", 55 },
        { "frmLagerbuchung",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* l = new warehouse::frmLagerbuchung(c.session, c.dialogs, c.search, c.dokumentation);
                l->Aufruf();
                return l;
            },
            "cmdLoeschen", "cmdLoeschen_Click aus: frmLagerbuchung", 55 },
        // "Netto" with no year chosen: the mandatory check's message is the query's failure
        { "frmKundenumsatz",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* u = new evaluations::frmKundenumsatz(c.session, c.dialogs, c.search, c.dokumentation);
                u->Aufruf();
                return u;
            },
            "optAuswahl(0)", "UmsatzAnzeigen aus: frmKundenumsatz", 13 },
        { "frmLieferantenumsatz",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* u = new evaluations::frmLieferantenumsatz(c.session, c.dialogs, c.search, c.dokumentation);
                u->Aufruf();
                return u;
            },
            "optAuswahl(0)", "UmsatzAnzeigen aus: frmLieferantenumsatz", 13 },
        // no article chosen
        { "frmChargenverfolgung",
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                auto* v = new evaluations::frmChargenverfolgung(c.session, c.dialogs, c.search, c.dokumentation);
                v->Aufruf();
                return v;
            },
            "cmdAnzeigen", "cmdAnzeigen_Click aus: frmChargenverfolgung", 13 },
    };
    for (const Knopf& k : knoepfe) {
        SCOPED_TRACE(k.fenster);
        window.reset(k.make(context()));
        ASSERT_TRUE(window->isVisible());
        auto* button = window->control<QAbstractButton>(QString::fromLatin1(k.knopf));
        ASSERT_NE(button, nullptr);
        // the button's tab to the front
        for (ui::TabControl* tabs : window->findChildren<ui::TabControl*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(button)) {
                    tabs->setTabVisible(i, true);
                    tabs->setTabEnabled(i, true);
                    tabs->setCurrentIndex(i);
                }
        button->setEnabled(true);
        QApplication::processEvents();
        ASSERT_TRUE(button->isVisible());
        dialogs.clear();
        const qint64 vorher = logRows();
        sitzungBeenden();
        // on the button's left end: an option button's round button, not its caption's end
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        ASSERT_EQ(logRows(), vorher + 1) << dialogs.messages().join(u'|').toStdString();
        const auto [funktion, nummer] = letzteLogzeile(db());
        EXPECT_EQ(funktion, QString::fromLatin1(k.funktion));
        EXPECT_EQ(nummer, db::DbError::ConnectionFailedNumber);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, meldung(k.meldung));
        EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        window->close();
        window.reset();
    }
}

// Any other failure of the opening (a table the window needs is missing) is logged and shown in
// the detailed box, and the document window is shown all the same, in create and in edit mode,
// with no document loaded and the client company and site preset.
TEST_F(LostConnection, AnotherOpeningFailureStillShowsTheDocumentWindow)
{
    if (database.engine() != db::Engine::PostgreSQL)
        OrderFixture::Stammdaten(db());
    for (const Dokumentfenster& f : kDokumentfenster) {
        SCOPED_TRACE(f.name);
        const QString kopf = QString::fromLatin1(f.kopf);
        db().execDirect(QStringLiteral("ALTER TABLE ") + kopf + QStringLiteral(" RENAME TO ") + kopf + QStringLiteral("_weg"));
        db().forgetSchema();
        for (const bool anlegen : { true, false }) {
            SCOPED_TRACE(anlegen ? "create" : "edit");
            window.reset(f.make(context()));
            const qint64 vorher = logRows();
            dialogs.clear();
            window->Aufruf(anlegen, DocumentKey { 1, 1, 4711, 2024, 100 });

            EXPECT_TRUE(window->isVisible()) << "the window is shown";
            EXPECT_EQ(logRows(), vorher + 1);
            ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(dialogs.shown()[0].text.startsWith(meldung(13))) << "the detailed box";
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
            EXPECT_FALSE(window->belegSchluessel().isValid()) << "no document loaded";
            EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value().toInt(), 1);
            EXPECT_EQ(combo(QStringLiteral("cmbStandorte"))->value().toInt(), session.lngStandort);
            window->close();
            window.reset();
        }
        db().execDirect(QStringLiteral("ALTER TABLE ") + kopf + QStringLiteral("_weg RENAME TO ") + kopf);
        db().forgetSchema();
    }
}

} // namespace tarvik::test
