// The automatic bin creation: a run of 3,000 and one of 30,000 bins into an empty zone, each statement
// of 250 bins committed as it goes, with the progress told with every statement as the window is told it. The time a
// bin must stay flat (goal: a bin of the 30,000-bin run at most 1.3x a bin of the 3,000-bin run;
// CPU time on SQLite, real time on PostgreSQL),
// and a run against the same statements with the same values through the engine's C interface
// (sqlite3, libpq) in one transaction (goal: at most 2x, in CPU time on SQLite, in real time on
// PostgreSQL). Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's
// connection text.
#include "BareEngine.h"
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "warehouse/structure/modStellplatzanlage.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tarvik;
namespace msa = tarvik::warehouse::modStellplatzanlage;

namespace {

BenchEngines* g_engines = nullptr;

// A client company with a rack warehouse, an area and an empty zone.
void fill(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Lager')"));
    unit.exec(
        QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager, RegallagerJN) VALUES (1, 1, 1, 'Regal', 1)"));
    unit.exec(QStringLiteral(
        "INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) VALUES (1, 1, 1, 1, 'B')"));
    unit.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                             "VALUES (1, 1, 1, 1, 1, 'Z')"));
    unit.commit();
}

Session sitzung()
{
    Session s;
    s.lngMandant = 1;
    s.lngStandort = 1;
    s.strAnwender = QStringLiteral("bench");
    return s;
}

// Aisles of 10 compartments of 10 levels: 3,000 bins are 30 aisles, 30,000 are 300.
msa::Stellplatzanlage anlage(qint64 stellplaetze)
{
    msa::Stellplatzanlage a;
    a.mandant = 1;
    a.standortID = 1;
    a.lagerID = 1;
    a.lagerbereichID = 1;
    a.lagerzoneID = 1;
    a.von = { 1, 1, 1 };
    a.bis = { int(stellplaetze / 100), 10, 10 };
    a.laenge = 120;
    a.hoehe = 150;
    a.breite = 80;
    a.gewichtMax = 1200;
    return a;
}

void leeren(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("DELETE FROM Stellplaetze WHERE Mandant = 1 AND LagerzoneID = 1"));
    unit.commit();
}

void BM_Anlage(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const qint64 n = state.range(1);
    const Session s = sitzung();
    const msa::Stellplatzanlage a = anlage(n);
    qint64 gemeldet = 0;
    for (auto _ : state) {
        const QStringList namen = msa::StellplaetzeAnlegen(
            s, b.db(), a, [&gemeldet](qint64 geschrieben, qint64, const msa::Position&) { gemeldet = geschrieben; });
        state.PauseTiming();
        if (namen.size() != n || gemeldet != n)
            state.SkipWithError("the run did not write its bins");
        leeren(b);
        state.ResumeTiming();
    }
    state.counters["bins/s"] = benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The same run's statements on the bare engine: recorded from the run through the layer and
// rolled back (not timed), then run with the same values in one transaction, which is committed.
void BM_Bare(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const qint64 n = state.range(1);
    const Session s = sitzung();
    BareEngine::Recording statements;
    {
        db::UnitOfWork outer(b.db()); // never committed
        statements = BareEngine::record(b.db(), [&] { msa::StellplaetzeAnlegen(s, outer, anlage(n)); });
    }
    BareEngine bare(b.connectionText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare.run(statements, true));
        state.PauseTiming();
        leeren(b);
        state.ResumeTiming();
    }
    state.counters["bins/s"] = benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios\n");
        for (int e : { 0, 1 }) {
            const auto key
                = [e](const char* name, int n) { return std::string(name) + "/" + std::to_string(e) + "/" + std::to_string(n); };
            const std::string klein = key("BM_Anlage", 3000), gross = key("BM_Anlage", 30000);
            if (!m_times.count(klein) || !m_times.count(gross) || m_times[klein].first <= 0)
                continue;
            // SQLite runs in the process: its CPU time is the steadier figure on a busy machine.
            // PostgreSQL's work is the server's: the program's own CPU time says nothing there.
            const auto zeit = [this, e](const std::string& name) { return e == 0 ? m_times[name].second : m_times[name].first; };
            const char* mass = e == 0 ? "CPU" : "real";
            const double jeKlein = zeit(klein) / 3000 * 1000; // µs a bin (times in ms)
            const double jeGross = zeit(gross) / 30000 * 1000;
            const double flach = jeGross / jeKlein;
            std::printf("%s: a bin of 3,000 %.1f us, of 30,000 %.1f us %s (%.0f ms real the run): 30,000 / 3,000 a bin   %5.2fx  "
                        "(goal <= 1.3x) %s\n",
                BenchEngines::name(e), jeKlein, jeGross, mass, m_times[gross].first, flach, flach <= 1.3 ? "ok" : "MISSED");
            for (int n : { 3000, 30000 }) {
                const std::string lauf = key("BM_Anlage", n), bare = key("BM_Bare", n);
                if (!m_times.count(bare) || m_times[bare].first <= 0)
                    continue;
                const double real = m_times[lauf].first / m_times[bare].first;
                const double cpu = m_times[lauf].second / m_times[bare].second;
                const double gilt = e == 0 ? cpu : real;
                std::printf("%s: run of %d bins / the bare engine   %6.2fx real, %6.2fx CPU  (goal <= 2x %s) %s\n",
                    BenchEngines::name(e), n, real, cpu, mass, gilt <= 2.0 ? "ok" : "MISSED");
            }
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
    const std::vector<int> list = engines.open(fill);
    for (int e : list)
        for (int n : { 3000, 30000 }) {
            medianOfThree(benchmark::RegisterBenchmark("BM_Bare", BM_Bare))
                ->Args({ e, n })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            medianOfThree(benchmark::RegisterBenchmark("BM_Anlage", BM_Anlage))
                ->Args({ e, n })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
