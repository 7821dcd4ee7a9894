#pragma once

#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

namespace tarvik {
class Session;
namespace db {
class Database;
}
} // namespace tarvik

namespace tarvik::printing {

// The report-command container ("DBConnect"): its own connection, opened on the first run from
// the report connection text of the session (line 3 of connect.udl), never the shared
// connection; the twenty-three report commands, run by their names ("dbo_zrp_rpt_Bestellung");
// and the rows of each command's last run (the command's result-set member).
class ReportCommands {
public:
    static constexpr int kCommandTimeoutSeconds = 30;

    // The connection is opened on first use from `session.strReportConnection`; the procedures
    // are those of the session's shared connection unless `procedures` names others.
    explicit ReportCommands(const Session& session, const db::ProcedureRegistry* procedures = nullptr);
    // Runs the commands on a connection that is already open.
    explicit ReportCommands(std::shared_ptr<db::Database> connection);
    ~ReportCommands();
    ReportCommands(const ReportCommands&) = delete;
    ReportCommands& operator=(const ReportCommands&) = delete;

    // Runs a command with its input values in the order of its parameter list, as the commands
    // bind them (no return-value argument). Too many values, or an unknown command, throw
    // DbError; missing trailing values are Null. The rows are kept as the command's last result.
    const db::RowSet& run(const QString& command, const QVariantList& arguments);
    // The same with named values.
    const db::RowSet& run(const QString& command, const db::Params& arguments);

    // The rows of the command's last run (empty before the first).
    const db::RowSet& rs(const QString& command) const;
    // Forgets the rows of a command (closing its result set).
    void close(const QString& command);

    // The container's connection, opened if it was not.
    db::Database& connection();

    // "dbo_zrp_rpt_VK_Rechnung" -> "zrp_rpt_VK_Rechnung"; the procedure's own name is accepted
    // too. Throws DbError for a name that is not a report command.
    static QString procedureOf(const QString& command);

private:
    const Session* m_session = nullptr;
    const db::ProcedureRegistry* m_procedures = nullptr;
    std::shared_ptr<db::Database> m_connection;
    QHash<QString, db::RowSet> m_results; // key: procedure name in lower case
};

} // namespace tarvik::printing
