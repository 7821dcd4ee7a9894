#pragma once

#include <QString>

namespace tarvik::db {

class Database;
class Dialect;

// A connection's two limits, in seconds (0: no limit): the command time-out of its plain
// statements, given to Database::open, and that of its stored-procedure commands, whose
// statements run under it while the procedure runs (ProcedureRegistry::call and callEach hold a
// ProcedureCommand). A procedure command has no limit unless one is set: the system gives
// stored-procedure commands lngCommandTimeout, which nothing sets, so a procedure waiting behind
// another workstation's lock is not given up. openSecond takes both limits over.
//
// The limit is what a statement may take on PostgreSQL (statement_timeout, set before the next
// statement when the server has another one) and how long a statement waits for a lock on
// SQLite (the busy time-out; no limit is about 24 days).
int commandTimeout(const Database& db);
int procedureTimeout(const Database& db);
void setProcedureTimeout(Database& db, int seconds);

// While one lives, the connection's statements are those of a stored-procedure command.
class ProcedureCommand {
public:
    explicit ProcedureCommand(Database& db);
    ~ProcedureCommand();
    ProcedureCommand(const ProcedureCommand&) = delete;
    ProcedureCommand& operator=(const ProcedureCommand&) = delete;

private:
    Database& m_db;
};

// A text expression in lower case, every letter folded, the same on both engines whatever the
// server's locale: the one way the program compares texts without regard to letter case, with
// LIKE or "=", folding both sides (folded(d, "ORT") = folded(d, "?")). SQLite's own lower() folds
// A to Z only ("Ärger" stayed "Ärger"), so there it is kLowerFunction, which every SQLite
// connection of the database layer has and which folds as QString::toLower. PostgreSQL's lower()
// folds by the database's character type, which for "C" (the default of many servers) is A to Z
// only too: there it is lower() under the ICU root collation, or on a server without ICU a fixed
// table of letters (Dialect::Folding, chosen when the connection opens).
QString folded(const Dialect& dialect, const QString& expression);
inline constexpr const char* kLowerFunction = "unicode_lower";
// PostgreSQL: whether folded() on this connection folds by the fixed table (Dialect::Folding),
// as Database::open chose it for the server; for a test of the table on a server that has ICU.
void setTableFolding(Database& db, bool table);

} // namespace tarvik::db
