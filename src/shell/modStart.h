#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class ProcedureRegistry;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::shell {

// Everything start-up needs from outside, so that tests can run it with their own folder,
// dialogs and programs.
struct StartEnvironment {
    QString programFolder; // folder of the executable
    ui::Dialogs* dialogs = nullptr;
    const db::ProcedureRegistry* procedures = nullptr;
    // Runs the database setup program with an argument list (never through a shell) and
    // returns what it printed; empty when it could not be started.
    std::function<QString(const QString& program, const QStringList& arguments)> runProgram;
    // The modal log-in; true when a person logged in (an empty function logs nobody in).
    std::function<bool(Session&)> login;
    // Creates and shows the main window.
    std::function<void(Session&)> showMainWindow;
};

enum class StartResult {
    FilesNotFound, // the "not found" box was shown
    ConnectionFailed, // the failure box and the offer to start tabrix were shown
    LoginCancelled, // "User cancel to start Processing..."
    MainWindowShown, // the program runs on in the main window's event loop
};

// Start-up: reads Initialisierung/Setup.ini and connect.udl beside the executable, opens the
// shared connection, fixes the version text, logs the person in and shows the main window.
// Everything it learns goes into `session`.
class modStart {
public:
    static StartResult Main(Session& session, StartEnvironment& env);

    static QString setupProgramName() { return QStringLiteral("tabrix"); }
};

// The program's own runner for StartEnvironment::runProgram (QProcess with an argument list).
QString runProgramAndWait(const QString& program, const QStringList& arguments);

} // namespace tarvik::shell
