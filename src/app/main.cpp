#include "core/Allocator.h"
#include "core/Session.h"
#include "core/StartupFiles.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "services/modEreignisfehler.h"
#include "services/modUebersetzung.h"
#include "shell/AllProcedures.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/login/frmLogin.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/modStart.h"
#include "shell/tools/ToolWindows.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/QtTexts.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace {

// The address of the product's news page (menu key "keyZRP"): the setting Neuigkeiten in the
// section [Programm] of Initialisierung/Tarvik.ini; without it the key is not offered.
QString newsPage(const QString& programFolder)
{
    const QString folder = tarvik::StartupFiles::findNoCase(programFolder, QStringLiteral("Initialisierung"));
    const QSettings settings(tarvik::StartupFiles::findNoCase(folder, QStringLiteral("Tarvik.ini")), QSettings::IniFormat);
    return settings.value(QStringLiteral("Programm/Neuigkeiten")).toString().trimmed();
}

} // namespace

int main(int argc, char* argv[])
{
    tarvik::tuneAllocator();
    // No failure of an event handler leaves the event loop (see ui::Application).
    tarvik::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL"));
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));
    // The log-in speaks German; the session's language takes over once it is known.
    tarvik::ui::useQtTexts(true);

    tarvik::db::ProcedureRegistry procedures;
    tarvik::shell::registerAllProcedures(procedures);
    tarvik::ui::QtDialogs dialogs;
    tarvik::Session session;
    tarvik::services::modEreignisfehler::Einrichten(&session, &dialogs);
    std::unique_ptr<tarvik::shell::frmMDI> mainWindow;

    tarvik::shell::StartEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.dialogs = &dialogs;
    env.procedures = &procedures;
    env.runProgram = tarvik::shell::runProgramAndWait;
    env.login = [&](tarvik::Session& s) {
        // The log-in closes before the main window opens: that must not end the program.
        QApplication::setQuitOnLastWindowClosed(false);
        tarvik::shell::frmLogin login(s, *s.objConnection, dialogs, tarvik::shell::LoginStart::fromProcess(env.programFolder));
        const bool ok = login.Aufruf();
        QApplication::setQuitOnLastWindowClosed(true);
        return ok;
    };
    env.showMainWindow = [&](tarvik::Session& s) {
        tarvik::services::modSprache::QtTexteLaden(s);
        tarvik::shell::MainWindowOptions options;
        options.newsPage = newsPage(env.programFolder);
        mainWindow = std::make_unique<tarvik::shell::frmMDI>(s, dialogs, std::move(options));
        dialogs.setParent(mainWindow.get());
        tarvik::shell::registerMaintenanceWindows(*mainWindow, tarvik::shell::allMaintenanceWindows());
        tarvik::shell::registerDocumentWindows(*mainWindow);
        tarvik::shell::registerToolWindows(*mainWindow);
        mainWindow->Laden();
        mainWindow->show();
    };

    const auto result = tarvik::shell::modStart::Main(session, env);
    if (result != tarvik::shell::StartResult::MainWindowShown)
        return 0;
    const int code = QApplication::exec();
    dialogs.setParent(nullptr);
    mainWindow.reset();
    tarvik::services::modEreignisfehler::Einrichten(nullptr, nullptr);
    return code;
}
