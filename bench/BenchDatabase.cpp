/*
 * Sets up a scratch database for a benchmark, with procedures registered and migrations applied,
 * and removes it at the end. BenchEngines::open makes and fills one for SQLite and, if
 * TARVIK_BENCH_PG is set, one for PostgreSQL. The object owns the registry and temporary folder
 * its connections use, so one from openSecond should not outlive it.
 */
#include "BenchDatabase.h"

#include "db/Migrations.h"
#include "shell/AllProcedures.h"

#include <QCoreApplication>
#include <QFile>

using namespace tarvik;

bool BenchDatabase::postgresAvailable()
{
    return !qEnvironmentVariableIsEmpty("TARVIK_BENCH_PG");
}

BenchDatabase::BenchDatabase(bool postgres)
{
    shell::registerAllProcedures(m_procedures);
    if (postgres) {
        const QString admin = qEnvironmentVariable("TARVIK_BENCH_PG");
        static int databases = 0; // a program may hold several scratch databases
        // Process number and counter keep databases apart: the first in process 4711 is
        // bench_4711_1.
        m_pgName = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++databases);
        db::Database::open(admin, nullptr, 0)->execDirect(QStringLiteral("CREATE DATABASE ") + m_pgName);
        db::ConnectionInfo info = db::ConnectionInfo::parse(admin);
        info.database = m_pgName;
        m_text = info.toText();
    } else {
        const QString file = m_dir.filePath(QStringLiteral("bench.db"));
        // An empty file is a valid SQLite database without tables.
        QFile(file).open(QIODevice::WriteOnly);
        m_text = QStringLiteral("Provider=SQLite;Data Source=") + file;
    }
    m_db = db::Database::open(m_text, &m_procedures, 0);
    db::Migrations().apply(*m_db);
}

BenchDatabase::~BenchDatabase()
{
    // The own connection closes first; FORCE then ends sessions still open on the database, such
    // as those from openSecond.
    m_db.reset();
    if (!m_pgName.isEmpty())
        db::Database::open(qEnvironmentVariable("TARVIK_BENCH_PG"), nullptr, 0)
            ->execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName + QStringLiteral(" WITH (FORCE)"));
}

std::shared_ptr<db::Database> BenchDatabase::openSecond() const
{
    return db::Database::open(m_text, &m_procedures, 0);
}

std::vector<int> BenchEngines::open(const std::function<void(BenchDatabase&)>& fill)
{
    std::vector<int> engines { 0 };
    sqlite = std::make_unique<BenchDatabase>(false);
    fill(*sqlite);
    if (BenchDatabase::postgresAvailable()) {
        postgres = std::make_unique<BenchDatabase>(true);
        fill(*postgres);
        engines.push_back(1);
    }
    return engines;
}
