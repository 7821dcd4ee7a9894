// A document window opened while the server has ended the shared connection's session
// (PostgreSQL, pg_terminate_backend): message 55 with the error icon, the window shown, and the
// failure in the log book with the server's words. The order window also when it opens an
// order by its key.
#include "OrderFixture.h"
#include "codetables/CodeTableFixture.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "services/modLogbuch.h"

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
