// Database layer against plain Qt SQL and the bare engine: what the layer's comfort costs.
//   - a one-row procedure call against the same prepared QSqlQuery   (goal: at most 1.3x)
//     and against its statement run through the engine's C interface (sqlite3, libpq)
//   - materialising 100,000 rows of 10 columns into a RowSet against iterating the query
//     without copying                                                  (goal: at most 1.5x)
//   - drawing 10,000 numbers from one range with 1 and with 4 connections (numbers per second;
//     duplicates are counted and must be 0)
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BareEngine.h"
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "core/Allocator.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <benchmark/benchmark.h>
#include <map>
#include <mutex>

using namespace tarvik;

namespace {

// Rows that fill() inserts, and also the base of the rows-per-second figures of both row
// benchmarks.
constexpr int kRows = 100000;

// Points to an object local to main(), which sets it before the benchmarks run and outlives them.
BenchEngines* g_engines = nullptr;

// Prepares both kinds of measurement: one number range for the one-row reads, and the wide table
// for the row benchmarks. Nummernkreise is not created here, so it has to exist already.
void fill(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'bench', 42)"));
    // BM_IterateRows reads exactly ten columns by index, so a column added or dropped here needs
    // the same change there.
    b.db().execDirect(QStringLiteral("CREATE TABLE BenchZeilen (ID INTEGER PRIMARY KEY, Mandant INTEGER, Text1 VARCHAR(50), "
                                     "Text2 VARCHAR(50), Menge NUMERIC(18,4), Preis NUMERIC(18,4), Datum TIMESTAMP, "
                                     "Status INTEGER, SperreJN SMALLINT, Bemerkung VARCHAR(100))"));
    const QDateTime now = QDateTime::currentDateTime();
    // The values vary by row but can be reproduced, apart from the shared timestamp: row 103 gets
    // "Charge 6" (103 % 97), Menge 25.75, Preis 6.5 and Status 30 (103 % 5 * 10).
    for (int i = 0; i < kRows; ++i)
        unit.exec(QStringLiteral("INSERT INTO BenchZeilen VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, ?)"),
            { i, QStringLiteral("Artikel %1").arg(i), QStringLiteral("Charge %1").arg(i % 97), i * 0.25, 3.5 + i % 10, now,
                i % 5 * 10, QStringLiteral("Bemerkung zur Zeile %1").arg(i) });
    unit.commit();
    b.db().forgetSchema();
}

// The name identifies the connection within Qt, so it must differ from those in use; the caller
// removes it once its handles are gone.
QSqlDatabase rawConnection(BenchDatabase& b, const QString& name)
{
    return openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
}

// The parameters are built once outside the loop. Timed are the call through the layer, the
// building of its row set and the lookup of one field by name.
void BM_ProcedureCall(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const db::Params params { { QStringLiteral("@Schluessel"), QStringLiteral("bench") }, { QStringLiteral("@Mandant"), 1 } };
    for (auto _ : state) {
        const db::RowSet rs = b.db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), params);
        benchmark::DoNotOptimize(rs.first().integer(QStringLiteral("WertVon")));
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The baseline for BM_ProcedureCall: the statement is prepared once ahead of the loop, so a pass
// costs only binding, executing and reading one value.
void BM_PreparedQuery(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    {
        // Query and connection handle end with this block, because removeDatabase() must find
        // neither of them alive.
        QSqlDatabase raw = rawConnection(b, QStringLiteral("bench-raw"));
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?"));
        for (auto _ : state) {
            q.bindValue(0, 1);
            q.bindValue(1, QStringLiteral("bench"));
            q.exec();
            q.next();
            benchmark::DoNotOptimize(q.value(0).toLongLong());
            // Releases the result but keeps the statement prepared for the next pass.
            q.finish();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-raw"));
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The call's statement with its values on the bare engine, reading the row.
void BM_BareCall(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const db::Params params { { QStringLiteral("@Schluessel"), QStringLiteral("bench") }, { QStringLiteral("@Mandant"), 1 } };
    // The call goes through the layer once, before timing starts, to obtain its statements; the
    // loop then runs only those on the bare engine.
    const BareEngine::Recording statements
        = BareEngine::record(b.db(), [&] { b.db().call(QStringLiteral("zrp_ZeigeNaechsteNummer"), params); });
    BareEngine bare(b.connectionText());
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run(statements));
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The row set lives for one pass, so freeing its 100,000 rows is timed along with building it.
void BM_MaterialiseRows(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    for (auto _ : state) {
        const db::RowSet rs = b.db().query(QStringLiteral("SELECT * FROM BenchZeilen"));
        benchmark::DoNotOptimize(rs.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

void BM_IterateRows(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    {
        QSqlDatabase raw = rawConnection(b, QStringLiteral("bench-iter"));
        for (auto _ : state) {
            QSqlQuery q(raw);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM BenchZeilen"));
            qint64 n = 0;
            // Each value is fetched but not kept, which makes this the lower bound for
            // BM_MaterialiseRows. A pass counts 1,000,000 values, 100,000 rows of ten.
            while (q.next())
                for (int c = 0; c < 10; ++c)
                    benchmark::DoNotOptimize(q.value(c)), ++n;
            benchmark::DoNotOptimize(n);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-iter"));
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// 10,000 numbers in all, shared out over 1 or 4 connections drawing at the same time.
void BM_DrawNumbers(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const int connections = int(state.range(1));
    // Must divide evenly by the number of connections: four draw 2,500 each. Three would draw
    // 3,333 each, 9,999 in all, and the missing number would be counted as a duplicate.
    constexpr int kTotal = 10000;
    qint64 duplicates = 0;
    int round = 0;
    for (auto _ : state) {
        // Each round in a run uses its own range, so the second round with four connections draws
        // from "draw4_2".
        const QString key = QStringLiteral("draw%1_%2").arg(connections).arg(++round);
        // Sized before the threads start and not resized afterwards; each thread appends only to
        // its own list, so no lock is needed.
        QList<QList<qint64>> drawn(connections);
        QList<QThread*> threads;
        for (int t = 0; t < connections; ++t) {
            // The index is captured by value because the loop goes on changing it. The rest is
            // captured by reference, which holds because all threads are joined before this round
            // ends.
            threads.append(QThread::create([&, t] {
                // Opened inside the thread, since a Qt SQL connection may be used only in the
                // thread that created it.
                auto conn = b.openSecond();
                for (int i = 0; i < kTotal / connections; ++i) {
                    // One unit of work per number, so the connections compete for the range at
                    // each draw rather than once per batch.
                    db::UnitOfWork unit(*conn);
                    drawn[t].append(db::NumberRanges::drawNext(unit, 1, key));
                    unit.commit();
                }
            }));
        }
        // Started only after all have been created, so that their draws overlap as far as
        // possible.
        for (QThread* th : threads)
            th->start();
        for (QThread* th : threads) {
            // A QThread must not be destroyed while it is still running.
            th->wait();
            delete th;
        }
        // Equal numbers collapse in the set: 9,998 distinct ones out of 10,000 add 2 to the
        // duplicates.
        QSet<qint64> all;
        for (const auto& list : drawn)
            for (qint64 n : list)
                all.insert(n);
        duplicates += kTotal - all.size();
    }
    state.SetItemsProcessed(state.iterations() * kTotal);
    state.counters["duplicates"] = double(duplicates);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Console output plus the ratios the goals are stated in.
class RatioReporter : public MedianReporter {
public:
    // Builds on the times in m_times, where first is real time and second is CPU time, and prints
    // one line for each pair that was measured.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [&](const std::string& a, const std::string& b, const char* what, double goal) {
            if (!m_times.count(a) || !m_times.count(b) || m_times[b].first <= 0)
                return;
            const double real = m_times[a].first / m_times[b].first;
            const double cpu = m_times[a].second / m_times[b].second;
            // The worse of the two ratios decides: 1.20x real and 1.35x CPU miss a goal of 1.3. A
            // goal of 0 means the ratio is printed without a verdict.
            if (goal > 0)
                std::printf("%-58s %6.2fx real, %6.2fx CPU  (goal <= %.1fx) %s\n", what, real, cpu, goal,
                    std::max(real, cpu) <= goal ? "ok" : "MISSED");
            else
                std::printf("%-58s %6.2fx real, %6.2fx CPU\n", what, real, cpu);
        };
        std::printf("\nRatios\n");
        for (const char* e : { "0", "1" }) {
            const std::string engine = std::string(e) == "0" ? "SQLite" : "PostgreSQL";
            // The temporary string behind c_str() lives until the call returns, long enough for
            // the printing inside.
            ratio(std::string("BM_ProcedureCall/") + e, std::string("BM_PreparedQuery/") + e,
                (engine + ": procedure call / prepared query").c_str(), 1.3);
            ratio(std::string("BM_ProcedureCall/") + e, std::string("BM_BareCall/") + e,
                (engine + ": procedure call / the bare engine").c_str(), 0);
            ratio(std::string("BM_MaterialiseRows/") + e, std::string("BM_IterateRows/") + e,
                (engine + ": row set of 100,000 rows / iterating the query").c_str(), 1.5);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    QCoreApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    // Returns the indices of the engines to measure; the same numbers are the benchmark arguments
    // and pick the database in g_engines.
    const std::vector<int> list = engines.open(fill);
    for (int e : list) {
        medianOfThree(benchmark::RegisterBenchmark("BM_ProcedureCall", BM_ProcedureCall))->Arg(e);
        medianOfThree(benchmark::RegisterBenchmark("BM_PreparedQuery", BM_PreparedQuery))->Arg(e);
        medianOfThree(benchmark::RegisterBenchmark("BM_BareCall", BM_BareCall))->Arg(e);
        // Fixed at three passes, as a single one already reads the whole table.
        medianOfThree(benchmark::RegisterBenchmark("BM_MaterialiseRows", BM_MaterialiseRows))
            ->Arg(e)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_IterateRows", BM_IterateRows))
            ->Arg(e)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        // One iteration is a full round of 10,000 numbers. Real time is used because the work
        // happens in other threads while the measuring thread mostly waits, so its own CPU time
        // would say little.
        medianOfThree(benchmark::RegisterBenchmark("BM_DrawNumbers", BM_DrawNumbers))
            ->Args({ e, 1 })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        medianOfThree(benchmark::RegisterBenchmark("BM_DrawNumbers", BM_DrawNumbers))
            ->Args({ e, 4 })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
