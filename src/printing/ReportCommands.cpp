/*
 * Runs report procedures on a connection of their own and keeps the rows of each one's last run.
 * Every entry point first reduces the given name to the procedure name, which in lower case is
 * also the key of the kept rows, so all accepted spellings share one result. The connection and
 * the registry of procedures are settled together on the first run.
 */
#include "printing/ReportCommands.h"

#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "printing/ReportCommandList.h"

namespace tarvik::printing {

namespace {
const db::RowSet& emptyResult()
{
    static const db::RowSet empty;
    return empty;
}
} // namespace

ReportCommands::ReportCommands(const Session& session, const db::ProcedureRegistry* procedures)
    : m_session(&session)
    , m_procedures(procedures)
{
}

ReportCommands::ReportCommands(std::shared_ptr<db::Database> connection)
    : m_connection(std::move(connection))
{
    // With a null connection the registry stays null too, and connection() throws on first use
    // because there is no session either.
    if (m_connection)
        m_procedures = m_connection->procedures();
}

ReportCommands::~ReportCommands() = default;

QString ReportCommands::procedureOf(const QString& command)
{
    const QString name = command.trimmed();
    for (const ReportCommandInfo& info : reportCommandList()) {
        // Three spellings are accepted, for example "dbo_zrp_rpt_VK_Angebot", "zrp_rpt_VK_Angebot"
        // and "dbo.zrp_rpt_VK_Angebot".
        if (name.compare(info.command, Qt::CaseInsensitive) == 0 || name.compare(info.procedure, Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("dbo.") + info.procedure, Qt::CaseInsensitive) == 0)
            return info.procedure;
    }
    throw db::DbError(db::ErrorCategory::Other, QStringLiteral("%1 is not a report command.").arg(command));
}

db::Database& ReportCommands::connection()
{
    if (!m_connection) {
        if (!m_session || m_session->strReportConnection.trimmed().isEmpty())
            throw db::DbError(
                db::ErrorCategory::ConnectionFailed, QStringLiteral("The report commands have no connection text."));
        // A registry named in the constructor wins over the one of the session's shared
        // connection.
        const db::ProcedureRegistry* procedures = m_procedures;
        if (!procedures && m_session->objConnection)
            procedures = m_session->objConnection->procedures();
        m_connection = db::Database::open(m_session->strReportConnection, procedures, kCommandTimeoutSeconds);
        db::setProcedureTimeout(*m_connection, kCommandTimeoutSeconds); // each report command has its 30 seconds
        // Stored only after the opening succeeded; if that throws, the next call starts afresh.
        m_procedures = procedures;
    }
    return *m_connection;
}

const db::RowSet& ReportCommands::run(const QString& command, const QVariantList& arguments)
{
    const QString procedure = procedureOf(command);
    connection(); // also settles which procedures the commands run
    if (!m_procedures)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The report commands have no procedures."));
    const db::ProcedureInfo& info = m_procedures->info(procedure);
    if (arguments.size() > info.params.size())
        throw db::DbError(db::ErrorCategory::Other,
            QStringLiteral("%1 takes %2 values, not %3.").arg(command).arg(info.params.size()).arg(arguments.size()));
    db::Params named;
    // Values are matched to parameters by position. Parameters beyond the last value are not set
    // at all.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        named.set(info.params[i].name, arguments[i]);
    return run(procedure, named);
}

const db::RowSet& ReportCommands::run(const QString& command, const db::Params& arguments)
{
    const QString procedure = procedureOf(command);
    db::Database& db = connection();
    if (!m_procedures)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The report commands have no procedures."));
    db::RowSet rows = m_procedures->call(db, procedure, arguments);
    // The old rows are replaced only after the call has returned, so a failed run leaves the
    // previous result in place. The returned reference points into the hash: use it before the
    // next run or close.
    db::RowSet& kept = m_results[procedure.toLower()];
    kept = std::move(rows);
    return kept;
}

const db::RowSet& ReportCommands::rs(const QString& command) const
{
    const auto it = m_results.constFind(procedureOf(command).toLower());
    return it == m_results.constEnd() ? emptyResult() : it.value();
}

void ReportCommands::close(const QString& command)
{
    m_results.remove(procedureOf(command).toLower());
}

} // namespace tarvik::printing
