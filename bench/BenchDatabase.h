#pragma once

#include "db/Database.h"
#include "db/Procedures.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

// A scratch database with the whole schema for the benchmarks: SQLite in a temporary folder,
// or a new PostgreSQL database when TARVIK_BENCH_PG holds a connection text to a server
// (its Database= names the database to connect to for creating the scratch one).
class BenchDatabase {
public:
    explicit BenchDatabase(bool postgres);
    ~BenchDatabase();

    const QString& connectionText() const { return m_text; }
    tarvik::db::Database& db() { return *m_db; }
    tarvik::db::ProcedureRegistry& procedures() { return m_procedures; }
    std::shared_ptr<tarvik::db::Database> openSecond() const;

    static bool postgresAvailable();

private:
    QTemporaryDir m_dir;
    QString m_text;
    QString m_pgName;
    tarvik::db::ProcedureRegistry m_procedures;
    std::shared_ptr<tarvik::db::Database> m_db;
};

// The scratch databases of one benchmark program: SQLite always (engine 0), PostgreSQL too
// (engine 1) when TARVIK_BENCH_PG names a server. Benchmarks take the engine as their argument.
struct BenchEngines {
    std::unique_ptr<BenchDatabase> sqlite;
    std::unique_ptr<BenchDatabase> postgres;

    BenchDatabase& get(int engine) { return engine == 0 ? *sqlite : *postgres; }
    static const char* name(int engine) { return engine == 0 ? "SQLite" : "PostgreSQL"; }
    // Creates the databases, fills each, and returns the engines to register benchmarks for.
    std::vector<int> open(const std::function<void(BenchDatabase&)>& fill);
};
