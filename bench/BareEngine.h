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

    // Work written for the bare engine itself: a statement ("?" placeholders) prepared once on
    // this connection, then run with its values as often as needed; `execute` reads every value
    // of every row and returns the rows the statement changed (INSERT, UPDATE, DELETE).
    // With `first`, the first value of the first row (a number RETURNING gives), 0 without rows.
    using Handle = int;
    Handle prepare(const QString& sql);
    qint64 execute(Handle statement, const std::vector<Value>& values, qint64* first = nullptr);
    const QString& sql(Handle statement) const { return m_prepared.at(size_t(statement)).sql; }
    int parameters(Handle statement) const { return m_prepared.at(size_t(statement)).parameters; }
    void begin(); // BEGIN IMMEDIATE on SQLite, as the layer's units of work
    void commit();
    void rollback();
    // A value as the C interface binds it, from one as the layer binds it (Database::bindValue).
    static Value value(const QVariant& bound);
    static Value integer(qint64 v);
    static Value text(const QByteArray& utf8);

private:
    struct Prepared {
        QString sql;
        sqlite3_stmt* sqlite = nullptr;
        QByteArray pgName; // the server's prepared statement
        int parameters = 0;
    };
    struct Outcome {
        qint64 read = 0;
        qint64 changed = 0;
        qint64 first = 0;
    };
    void exec(const char* sql);
    Outcome runSqlite(Prepared& statement, const std::vector<Value>& values);
    Outcome runPostgres(Prepared& statement, const std::vector<Value>& values);

    sqlite3* m_sqlite = nullptr;
    pg_conn* m_pg = nullptr;
    std::vector<Prepared> m_prepared;
    QHash<QString, Handle> m_handles; // SQL -> its statement
};
