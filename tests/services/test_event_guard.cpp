// No failure of an event handler ends the program: the application's event delivery reports
// it as the system reports a failed step of the window it happened in (the log-book row, then
// message 55 for a lost connection or the detailed box for any other failure) and the event
// loop goes on. Button clicks, timers and key presses alike.
#include "ServiceTest.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "support/EventFailures.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/WorkingWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik::test {
namespace {

class EventGuard : public ServiceTest {
protected:
    EventGuard() { session.objConnection = database.shared(); }
    qint64 logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(); }
    // The newest log-book row (the row set is kept: a row reads from it).
    db::Row lastRow()
    {
        m_zeilen = db().query(QStringLiteral("SELECT * FROM Logbuch ORDER BY LogbuchID DESC"));
        return m_zeilen.first();
    }
    db::RowSet m_zeilen;
};

struct Fall {
    const char* name;
    std::function<void()> wirft;
    qint32 nummer; // the error number of the log-book row
    bool verbindung; // message 55 instead of the detailed box
};

} // namespace

TEST_F(EventGuard, AFailureInAnEventHandlerIsReportedInItsWindowAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<ui::Application*>(QCoreApplication::instance()), nullptr) << "the tests run the program's application";
    EreignisfehlerErlaubt erlaubt;
    const Fall faelle[] = {
        { "a database failure", [] { throw db::DbError(db::ErrorCategory::Other, QStringLiteral("relation missing")); },
            db::DbError::OtherNumber, false },
        { "a lost connection",
            [] { throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("server closed the connection")); },
            db::DbError::ConnectionFailedNumber, true },
        { "another failure", [] { throw std::runtime_error("out of range"); }, db::DbError::OtherNumber, false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ui::WorkingWindow fenster(QStringLiteral("frmTest"), session, dialogs);
        auto* knopf = ui::makeControl<ui::CommandButton>(&fenster, QStringLiteral("cmdTest"));
        QObject::connect(knopf, &QPushButton::clicked, &fenster, f.wirft);
        fenster.show();

        // A click, a key pressed and a timer of the window: each one row and one report.
        const std::function<void()> ereignisse[] = {
            [&] { QTest::mouseClick(knopf, Qt::LeftButton); },
            [&] { QTest::keyClick(knopf, Qt::Key_Space); },
            [&] {
                QTimer::singleShot(0, knopf, f.wirft);
                QTest::qWait(0);
                QCoreApplication::processEvents();
            },
        };
        const char* funktionen[] = { "cmdTest aus: frmTest", "cmdTest aus: frmTest", "cmdTest aus: frmTest" };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            dialogs.clear();
            const qint64 vorher = logRows();
            ereignisse[i]();
            ASSERT_EQ(logRows(), vorher + 1);
            const db::Row zeile = lastRow();
            EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), QString::fromLatin1(funktionen[i]));
            EXPECT_EQ(zeile.integer(QStringLiteral("ErrNummer")), f.nummer);
            ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
            if (f.verbindung)
                EXPECT_EQ(dialogs.shown()[0].text, services::modLogbuch::Meldung(session, db(), 55));
            else
                EXPECT_TRUE(dialogs.shown()[0].text.startsWith(services::modLogbuch::Meldung(session, db(), 13)));
        }
        EXPECT_TRUE(fenster.isVisible()) << "the window goes on";
    }
    EXPECT_EQ(erlaubt.gemeldet().size(), 9);
}

} // namespace tarvik::test
