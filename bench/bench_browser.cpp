// Database browser: opening a table of 200,000 rows shows its first rows (one page, read on
// demand) against the bare query of that first page on a plain QSqlQuery   (goal: at most 2x).
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "core/Allocator.h"
#include "db/UnitOfWork.h"
#include "shell/tools/BrowserModel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;

namespace {

// Far more rows than one page, so canFetchMore() has to be true after the first page. The printed
// label spells out 200,000 and does not follow this constant.
constexpr int kRows = 200000;

// Keyed by the engine index that the benchmarks receive as their argument: 0 is SQLite, 1 is
// PostgreSQL. Entry 1 exists only when a server is available.
std::map<int, std::unique_ptr<BenchDatabase>> g_db;

void fill(BenchDatabase& b)
{
    b.db().execDirect(QStringLiteral("CREATE TABLE BenchBrowser (ID INTEGER PRIMARY KEY, Mandant INTEGER, Text1 VARCHAR(50), "
                                     "Menge NUMERIC(18,4), Datum TIMESTAMP, Bemerkung VARCHAR(100))"));
    // One unit of work spans all inserts and commits once, instead of paying for 200,000 commits.
    db::UnitOfWork unit(b.db());
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kRows; ++i)
        unit.exec(QStringLiteral("INSERT INTO BenchBrowser VALUES (?, 1, ?, ?, ?, ?)"),
            { i, QStringLiteral("Artikel %1").arg(i), i * 0.25, now, QStringLiteral("Bemerkung zur Zeile %1").arg(i) });
    unit.commit();
    b.db().forgetSchema();
}

// The browser opens the table: catalogue name, primary key, first page into the grid's model.
void BM_OpenTable(benchmark::State& state)
{
    BenchDatabase& b = *g_db.at(int(state.range(0)));
    for (auto _ : state) {
        // A new model in each pass, so each one pays for the whole opening and none profits from
        // rows already read.
        shell::BrowserModel m(b.db());
        m.loadTable(QStringLiteral("BenchBrowser"));
        benchmark::DoNotOptimize(m.value(0, 0));
        // A full page with more rows behind it is the expected state; otherwise a short or empty
        // page would count as a fast opening.
        if (m.rowCount() != shell::BrowserModel::kPageSize || !m.canFetchMore())
            state.SkipWithError("the first page is not what the grid shows");
    }
}

// The same first page by hand: one prepared query, every value read.
void BM_FirstPageQuery(benchmark::State& state)
{
    BenchDatabase& b = *g_db.at(int(state.range(0)));
    QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), QStringLiteral("raw-browser"), 0);
    {
        // The inner block destroys the query before the connection is closed and removed below.
        QSqlQuery q(raw);
        q.prepare(QStringLiteral("SELECT * FROM BenchBrowser ORDER BY ID LIMIT ? OFFSET ?"));
        for (auto _ : state) {
            // Values bind by position, LIMIT first and then OFFSET. exec() resets the position, so
            // each pass binds both again.
            q.addBindValue(shell::BrowserModel::kPageSize);
            q.addBindValue(0);
            q.exec();
            const int n = q.record().count();
            int rows = 0;
            while (q.next()) {
                for (int c = 0; c < n; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++rows;
            }
            if (rows != shell::BrowserModel::kPageSize)
                state.SkipWithError("short page");
        }
    }
    raw.close();
    // Qt wants no handle left on a connection when it is removed, so the variable is overwritten
    // with an empty one first.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw-browser"));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the time per iteration under the full name, such as "BM_OpenTable/0"; a later run of
    // the same name replaces it. Both benchmarks report in microseconds, so the times divide
    // directly.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios\n");
        for (const char* e : { "0", "1" }) {
            const std::string a = std::string("BM_OpenTable/") + e;
            const std::string b = std::string("BM_FirstPageQuery/") + e;
            // Passes over an engine that did not run or was filtered out, and avoids dividing by
            // zero. With 300 against 200 microseconds the line below shows 1.50x and "ok"; 500
            // against 200 gives 2.50x and "MISSED".
            if (!m_times.count(a) || !m_times.count(b) || m_times[b] <= 0)
                continue;
            const double r = m_times[a] / m_times[b];
            const std::string what
                = (std::string(e) == "0" ? "SQLite" : "PostgreSQL") + std::string(": open 200,000-row table / first page");
            std::printf("%-58s %6.2fx  (goal <= 2.0x) %s\n", what.c_str(), r, r <= 2.0 ? "ok" : "MISSED");
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    QCoreApplication app(argc, argv);
    std::vector<int> engines { 0 };
    g_db[0] = std::make_unique<BenchDatabase>(false);
    if (BenchDatabase::postgresAvailable()) {
        g_db[1] = std::make_unique<BenchDatabase>(true);
        engines.push_back(1);
    }
    for (const int e : engines) {
        // Filling happens before the benchmarks run, so it is not part of the measured time.
        fill(*g_db[e]);
        benchmark::RegisterBenchmark("BM_OpenTable", BM_OpenTable)->Arg(e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FirstPageQuery", BM_FirstPageQuery)->Arg(e)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Closes the databases while the application object still exists; left to static destruction,
    // they would outlive it.
    g_db.clear();
    return 0;
}
