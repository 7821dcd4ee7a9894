/*
 * Exercises the services that deal with the desktop, the printers, waiting and the system's names.
 * Opening a file goes through a function passed in, and the printer names come in as a list, so
 * neither a desktop nor a printer is needed. Waiting and the user and computer names run against
 * the real clock and system.
 */
#include "core/Session.h"
#include "services/modAPI.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::modAPI;
using tarvik::test::ScriptedDialogs;

TEST(Platform, FilesOpenThroughTheDesktopOrGiveAClearMessage)
{
    QTemporaryDir dir;
    // The blanks, the semicolon and the tilde would mean something to a shell, so a name that
    // arrives unchanged shows that none took it apart.
    const QString file = dir.filePath(QStringLiteral("Liste; rm -rf ~.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a;b\n");
    f.close();

    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    bool opens = true;
    // Records each address and answers with opens, which is captured by reference, so one opener
    // plays both the desktop that succeeds and the one that refuses.
    const Oeffner opener = [&](const QUrl& url) {
        opened.append(url);
        return opens;
    };
    EXPECT_TRUE(DateiOeffnen(dialogs, file, opener));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), file) << "the file name is handed over as it is, never as a command";
    EXPECT_TRUE(dialogs.shown().isEmpty());

    opens = false;
    EXPECT_FALSE(DateiOeffnen(dialogs, file, opener));
    EXPECT_FALSE(DateiOeffnen(dialogs, dir.filePath(QStringLiteral("fehlt.pdf")), opener));
    // The count goes from 1 to 2 with the refused call and stays there for the missing file, yet
    // both failures show a message.
    EXPECT_EQ(opened.size(), 2) << "a missing file is not handed to the desktop";
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("Die Datei konnte nicht geöffnet werden: ")));
    EXPECT_TRUE(dialogs.shown()[1].text.contains(QStringLiteral("fehlt.pdf")));
    EXPECT_EQ(dialogs.shown()[1].icon, ui::Icon::Critical);
}

TEST(Platform, PrinterIsChosenPerSession)
{
    Session session;
    const QStringList printers { QStringLiteral("Lager"), QStringLiteral("\\\\server\\Buero"), QStringLiteral("PDF") };

    const QList<DruckerEintrag> first = Druckerliste(session, printers, QStringLiteral("\\\\server\\Buero"));
    EXPECT_EQ(first, (QList<DruckerEintrag> { { "Lager", false }, { "\\\\server\\Buero", true }, { "PDF", false } }));
    // Building the list has a side effect: it stores the marked printer in the session.
    EXPECT_EQ(session.strDrucker, QStringLiteral("\\\\server\\Buero")) << "the default printer until one is chosen";

    EXPECT_TRUE(DruckerWaehlen(session, QStringLiteral("PDF"), printers));
    EXPECT_EQ(Druckerliste(session, printers, QStringLiteral("\\\\server\\Buero")),
        (QList<DruckerEintrag> { { "Lager", false }, { "\\\\server\\Buero", false }, { "PDF", true } }));
    EXPECT_FALSE(DruckerWaehlen(session, QStringLiteral("Gibt es nicht"), printers));
    EXPECT_EQ(session.strDrucker, QStringLiteral("PDF"));

    // A chosen printer that was removed gives way to the default; no printers at all, none.
    EXPECT_EQ(Druckerliste(session, { QStringLiteral("Lager") }, QStringLiteral("Lager")),
        (QList<DruckerEintrag> { { "Lager", true } }));
    EXPECT_TRUE(Druckerliste(session, {}, QString()).isEmpty());
    EXPECT_TRUE(session.strDrucker.isEmpty());
}

TEST(Platform, WaitingLetsEventsRun)
{
    bool fired = false;
    // The timer can only fire if Warten runs the event loop; a plain sleep would leave fired
    // false.
    QTimer::singleShot(100, [&] { fired = true; });
    QElapsedTimer timer;
    timer.start();
    Warten(1);
    EXPECT_TRUE(fired);
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(timer.elapsed(), 2500);
}

TEST(Platform, UserAndComputerNames)
{
    EXPECT_FALSE(modUserComputerErmitteln::UserErmitteln().isEmpty());
    EXPECT_EQ(modUserComputerErmitteln::ComputerErmitteln(), QSysInfo::machineHostName());
}
