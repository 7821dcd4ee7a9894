#include "core/Allocator.h"
#include "core/Session.h"
#include "db/Procedures.h"
#include "shell/AllProcedures.h"
#include "shell/modStart.h"
#include "ui/Dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    tarvik::tuneAllocator();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL"));
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));

    tarvik::db::ProcedureRegistry procedures;
    tarvik::shell::registerAllProcedures(procedures);
    tarvik::ui::QtDialogs dialogs;
    tarvik::Session session;

    tarvik::shell::StartEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.dialogs = &dialogs;
    env.procedures = &procedures;
    env.runProgram = tarvik::shell::runProgramAndWait;

    const auto result = tarvik::shell::modStart::Main(session, env);
    if (result != tarvik::shell::StartResult::MainWindowShown)
        return 0;
    return QApplication::exec();
}
