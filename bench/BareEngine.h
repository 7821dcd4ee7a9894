#pragma once

#include "db/Database.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

// The bare engine beside the database layer: the statements a piece of work ran through the
// layer, recorded with their values as they were bound, and run again through the engine's own
// C interface (sqlite3, libpq) on a connection of its own. What the layer adds is the ratio of
// the two.
class BareEngine {
public:
    // One recorded value, already in the form the C interface binds (UTF-8 text, numbers).
    struct Value {
        enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    struct Statement {
        QString sql;
        std::vector<Value> values;
    };
    using Recording = std::vector<Statement>;

    // The statements that `work` runs on `db`, in order.
    static Recording record(tarvik::db::Database& db, const std::function<void()>& work);

    // Opens a connection of its own to the database the connection text names.
    explicit BareEngine(const QString& connectionText);
    ~BareEngine();
    BareEngine(const BareEngine&) = delete;
    BareEngine& operator=(const BareEngine&) = delete;

    // Runs the statements (each prepared once per connection), in one transaction committed at
    // the end when `transaction`, and reads every value of every row. Returns the number of
    // values read. Throws std::runtime_error when the engine refuses a statement.
    qint64 run(const Recording& statements, bool transaction = false);

private:
    void exec(const char* sql);
    qint64 runSqlite(const Statement& statement);
    qint64 runPostgres(const Statement& statement);

    sqlite3* m_sqlite = nullptr;
    pg_conn* m_pg = nullptr;
    QHash<QString, sqlite3_stmt*> m_sqliteStatements;
    QHash<QString, QByteArray> m_pgStatements; // SQL -> name of the server's prepared statement
};
