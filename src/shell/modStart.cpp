#include "shell/modStart.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "core/StartupFiles.h"
#include "core/Version.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modVerschluesseln.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tarvik::shell {

namespace {

const QString kFolder = QStringLiteral("Initialisierung");
constexpr int kCommandTimeout = 10; // seconds, the shared connection's limit of a plain statement

struct Failure {
    int number = 0;
    QString description;
};

void showConnectionFailure(const StartEnvironment& env, const Failure& f, const QString& connectionText, const QString& udlPath)
{
    const QString lines[] = {
        QStringLiteral("The database server could not be determined. Please check the file Connect.udl in the "
                       "path .\\Initalization\\ for possible driver errors, the SQL Server Service may not have "
                       "been started, or if you have permission to access it."),
        QStringLiteral("Error description: ") + f.description.simplified(),
        QStringLiteral("Error number: ") + QString::number(f.number),
        QString(),
        withoutPassword(connectionText),
        QString(),
        QStringLiteral("Connectionstring:"),
    };
    QStringList text;
    for (const QString& l : lines)
        text.append(l);
    env.dialogs->message(text.join(u'\n'), ui::Icon::None, QStringLiteral("Nubra"));

    if (!env.dialogs->question(QStringLiteral("Do you want to start Tabrix?"), ui::Icon::Question, ui::kTitle, true))
        return;
    const QString program = QDir(env.programFolder).filePath(modStart::setupProgramName());
    const QString output
        = env.runProgram ? env.runProgram(program, { QStringLiteral("create"), QStringLiteral("--udl"), udlPath }) : QString();
    if (output.isEmpty())
        env.dialogs->message(QStringLiteral("Tabrix could not be started: ") + program, ui::Icon::Critical);
    else
        env.dialogs->message(output.trimmed(), ui::Icon::Information);
}

} // namespace

StartResult modStart::Main(Session& session, StartEnvironment& env)
{
    session.bolLoginOK = false;
    session.strProgrammPfad = QDir::cleanPath(env.programFolder);

    // Step 2: both files must exist; the box names Setup.ini whichever is missing.
    const QString folder = StartupFiles::findNoCase(session.strProgrammPfad, kFolder);
    const QString setupPath = StartupFiles::findNoCase(folder, QStringLiteral("Setup.ini"));
    const QString udlPath = StartupFiles::findNoCase(folder, QStringLiteral("connect.udl"));
    session.strSetupPfad = setupPath;
    if (!QFileInfo(setupPath).isFile() || !QFileInfo(udlPath).isFile()) {
        env.dialogs->message(
            QStringLiteral("Database-Connection-File not found:\nPlease contact the Administrator!\n") + setupPath,
            ui::Icon::Critical);
        return StartResult::FilesNotFound;
    }
    QStringList setupLines;
    try {
        setupLines = StartupFiles::readLines(setupPath);
    } catch (const StartupError&) {
        env.dialogs->message(
            QStringLiteral("Database-Connection-File not found:\nPlease contact the Administrator!\n") + setupPath,
            ui::Icon::Critical);
        return StartResult::FilesNotFound;
    }

    // The key of stored passwords, made at the first start when set-up did not make it. When it
    // cannot be made here, reading or saving such a password says so.
    services::modVerschluesseln::SchluesselAnlegen(session.strProgrammPfad);

    // Steps 4 to 12 form one guarded block.
    try {
        // Step 4: the 14 lines of Setup.ini; step 5: line 3 of connect.udl, which is the
        // connection text (and what the failure box shows) until step 8; step 6: the values.
        StartupFiles::requireSetupLines(setupLines);
        const QString udlLine = StartupFiles::connectionLine(StartupFiles::readLines(udlPath));
        session.strConnectionString = udlLine;
        const SetupValues setup = StartupFiles::parseSetup(setupLines);
        session.lngCacheSize = setup.cache;
        session.strSprache = setup.language;
        session.strFont = setup.font;
        session.strFontSize = setup.fontSize;
        session.strCharset = setup.charset;
        session.strCountry = setup.country;
        session.strPfadDokumentation = setup.documentation;
        session.strPfadEinkauf = setup.purchase;
        session.strPfadVerkauf = setup.sales;
        session.strPfadLager = setup.warehouse;
        session.strAnwender.clear();

        session.strReportConnection = udlLine;
        session.strConnectionString = QStringLiteral("FILE NAME=") + udlPath + QStringLiteral(";");
        // Plain statements have 10 seconds; stored-procedure commands lngCommandTimeout (0: no
        // limit), so a procedure waiting behind another workstation's lock is not given up.
        session.objConnection = db::Database::open(session.strConnectionString, env.procedures, kCommandTimeout);
        db::setProcedureTimeout(*session.objConnection, session.lngCommandTimeout);
        session.strVersion = versionText();
    } catch (const StartupError& e) {
        showConnectionFailure(env, { e.number(), e.description() }, session.strConnectionString, udlPath);
        return StartResult::ConnectionFailed;
    } catch (const db::DbError& e) {
        showConnectionFailure(env, { e.oldNumber(), e.description() }, session.strConnectionString, udlPath);
        return StartResult::ConnectionFailed;
    }

    // Step 11: the modal log-in; without one nobody is logged in.
    session.bolLoginOK = env.login ? env.login(session) : false;
    if (!session.bolLoginOK) {
        env.dialogs->message(QStringLiteral("User cancel to start Processing..."), ui::Icon::Warning);
        return StartResult::LoginCancelled;
    }
    if (env.showMainWindow)
        env.showMainWindow(session);
    return StartResult::MainWindowShown;
}

QString runProgramAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAll());
}

} // namespace tarvik::shell
