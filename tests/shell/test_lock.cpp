#include "shell/mainwindow/frmProgrammSperren.h"
#include "test_login_fixture.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

#include <QLineEdit>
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
    }

    std::unique_ptr<frmProgrammSperren> open()
    {
        auto lock = std::make_unique<frmProgrammSperren>(session, db(), dialogs);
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

// The password is checked against the hash stored at the moment of the check: a password
// changed while the program is locked counts, the old one no longer does.
TEST_F(LockTest, ChecksTheHashStoredAtTheMomentOfTheCheck)
{
    auto lock = open();
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE Personalstamm SET LoginKennwort = ? WHERE Mandant = 1 AND PersonalID = 2"),
            { PasswordHash::hash(QStringLiteral("Neu-5")) });
        unit.commit();
    }
    attempt(*lock, QStringLiteral("emuster"), kMusterPassword);
    EXPECT_FALSE(lock->isUnlocked());
    waitUntilReady(*lock);
    attempt(*lock, QStringLiteral("emuster"), QStringLiteral("Neu-5"));
    EXPECT_TRUE(lock->isUnlocked());

    // A person locked meanwhile cannot unlock the program.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE Personalstamm SET SperreJN = 1 WHERE Mandant = 1 AND PersonalID = 2"));
        unit.commit();
    }
    auto again = open();
    attempt(*again, QStringLiteral("emuster"), QStringLiteral("Neu-5"));
    EXPECT_FALSE(again->isUnlocked());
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
