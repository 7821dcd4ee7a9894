#include "shell/mainwindow/frmProgrammSperren.h"
#include "test_login_fixture.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTest>

using namespace tarvik;
using namespace tarvik::shell;

namespace {

class LockTest : public test::ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        session.lngMandant = 1;
        session.lngPersonalID = 2;
        session.strAnwender = QStringLiteral("emuster");
        // What the log-in keeps: the hash it verified the password against.
        const std::optional<modLogin::Anmeldedaten> geprueft = modLogin::KennwortGeprueft(db(), 1, 2, kMusterPassword);
        ASSERT_TRUE(geprueft);
        session.anmeldungMerken(geprueft->kennwortHash);
    }

    std::unique_ptr<frmProgrammSperren> open() { return open(db()); }
    std::unique_ptr<frmProgrammSperren> open(db::Database& on)
    {
        auto lock = std::make_unique<frmProgrammSperren>(session, on, dialogs);
        lock->setWartezeitBasis(5);
        lock->show();
        return lock;
    }

    static void attempt(frmProgrammSperren& lock, const QString& user, const QString& password)
    {
        lock.txtUsername()->setText(user);
        QTest::keyClicks(lock.txtPasswort()->lineEdit(), password);
        QTest::mouseClick(lock.cmdEntsperren(), Qt::LeftButton);
    }

    static void waitUntilReady(frmProgrammSperren& lock)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !lock.isWaiting(); }, 2000));
    }
};

} // namespace

// The lock offers the user's name, refuses a wrong name or password (in other letter case too)
// with its message, and opens only for the right ones; it cannot be closed or escaped meanwhile.
TEST_F(LockTest, RefusesUntilTheRightPasswordAndCannotBeClosed)
{
    auto lock = open();
    EXPECT_EQ(lock->windowTitle(), QStringLiteral("Programm gesperrt"));
    EXPECT_EQ(lock->txtUsername()->text(), QStringLiteral("emuster"));
    EXPECT_EQ(lock->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(lock->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close button";

    struct Case {
        const char* name;
        QString user;
        QString password;
    };
    const Case refused[] = {
        { "wrong password", QStringLiteral("emuster"), QStringLiteral("falsch") },
        { "password in other letter case", QStringLiteral("emuster"), QStringLiteral("GEHEIM-2") },
        { "user name in other letter case", QStringLiteral("EMuster"), kMusterPassword },
        { "another person's name and password", QStringLiteral("admin"), kAdminPassword },
        { "no password", QStringLiteral("emuster"), QString() },
    };
    int attempts = 0;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        attempt(*lock, c.user, c.password);
        ++attempts;
        EXPECT_FALSE(lock->isUnlocked());
        EXPECT_TRUE(lock->isVisible());
        EXPECT_EQ(lock->failedAttempts(), attempts);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Benutzername und Kennwort ungültig!"));
        EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ZRP Tarvik .QEL"));
        EXPECT_TRUE(lock->txtPasswort()->text().isEmpty()) << "the typed password is not kept";
        // The input waits before the next attempt.
        EXPECT_TRUE(lock->isWaiting());
        EXPECT_FALSE(lock->cmdEntsperren()->isEnabled());
        lock->cmdEntsperren_Click();
        EXPECT_EQ(lock->failedAttempts(), attempts) << "no attempt counts while the input waits";
        waitUntilReady(*lock);
        EXPECT_TRUE(lock->cmdEntsperren()->isEnabled());

        lock->close();
        EXPECT_TRUE(lock->isVisible()) << "the close event is ignored";
        QTest::keyClick(lock.get(), Qt::Key_Escape);
        EXPECT_TRUE(lock->isVisible()) << "Escape is ignored";
    }

    dialogs.clear();
    lock->txtUsername()->setText(QStringLiteral("emuster"));
    QTest::keyClicks(lock->txtPasswort()->lineEdit(), kMusterPassword);
    QTest::keyClick(lock->txtPasswort()->lineEdit(), Qt::Key_Return); // Enter in the password box unlocks
    EXPECT_TRUE(lock->isUnlocked());
    EXPECT_FALSE(lock->isVisible());
    EXPECT_EQ(lock->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The lock opens with the session's own log-in, whatever the database says by now: the password
// changed meanwhile, the person locked meanwhile, the connection gone (PostgreSQL: the session
// ended and the database taking no new ones; SQLite: the database files removed). The new
// password is not the session's, and a wrong one is still refused; nothing else is shown.
TEST_F(LockTest, OpensWithTheSessionsOwnLogInWhateverTheDatabaseSaysNow)
{
    const std::shared_ptr<db::Database> verbindung = database.openSecond();
    const bool postgres = db().engine() == db::Engine::PostgreSQL;
    // PostgreSQL: the server's own database, from which the test database is closed to new sessions.
    const std::shared_ptr<db::Database> admin = postgres
        ? db::Database::open(QProcessEnvironment::systemEnvironment().value(QStringLiteral("TARVIK_TEST_PG")), nullptr, 60)
        : nullptr;
    const auto aendern = [this](const char* sql, const QVariantList& werte) {
        db::UnitOfWork unit(db());
        unit.exec(QString::fromLatin1(sql), werte);
        unit.commit();
    };
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        { "password changed meanwhile",
            [&] {
                aendern("UPDATE Personalstamm SET LoginKennwort = ? WHERE Mandant = 1 AND PersonalID = 2",
                    { PasswordHash::hash(QStringLiteral("Neu-5")) });
            } },
        { "person locked meanwhile",
            [&] { aendern("UPDATE Personalstamm SET SperreJN = 1 WHERE Mandant = 1 AND PersonalID = 2", {}); } },
        { "connection gone",
            [&] {
                if (postgres) {
                    admin->execDirect(
                        QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(db().info().database));
                    const qint64 pid = verbindung->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                    ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid })
                                    .toBool());
                } else {
                    for (const char* endung : { "", "-wal", "-shm" })
                        QFile::remove(db().info().dataSource + QLatin1String(endung));
                }
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lock = open(*verbindung);
        c.meanwhile();
        dialogs.clear();
        for (const QString& falsch : { QStringLiteral("Neu-5"), QStringLiteral("falsch") }) {
            attempt(*lock, QStringLiteral("emuster"), falsch);
            EXPECT_FALSE(lock->isUnlocked()) << falsch.toStdString();
            waitUntilReady(*lock);
        }
        attempt(*lock, QStringLiteral("emuster"), kMusterPassword);
        EXPECT_TRUE(lock->isUnlocked());
        EXPECT_FALSE(lock->isVisible());
        ASSERT_EQ(dialogs.shown().size(), 2);
        for (const auto& box : dialogs.shown())
            EXPECT_EQ(box.text, QStringLiteral("Benutzername und Kennwort ungültig!"));
    }
    if (postgres)
        admin->execDirect(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS true").arg(db().info().database));
}

// The wait after repeated failures doubles from one second and stops at thirty.
TEST(LockWait, GrowsWithEachFailureUpToTheCap)
{
    const std::pair<int, int> cases[]
        = { { 0, 0 }, { 1, 1000 }, { 2, 2000 }, { 3, 4000 }, { 5, 16000 }, { 6, 30000 }, { 40, 30000 } };
    for (const auto& [failures, ms] : cases)
        EXPECT_EQ(frmProgrammSperren::Wartezeit(failures), ms) << failures;
    EXPECT_EQ(frmProgrammSperren::Wartezeit(3, 10), 40);
}
