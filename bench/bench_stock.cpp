// The stock commit against the bare engine: committing 10,000 receipt units of batch articles
// onto bins, with batch accounts, bin loads, the movement journal and the transport log, in one
// unit of work, against the same statements with the same values run through the engine's C
// interface (sqlite3, libpq) in one transaction (goal: at most 2x). Prints units per second and
// the ratio in real and in CPU time (on a busy machine the CPU time of SQLite, which runs in the
// process, is the steadier figure). Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG
// holds a server's connection text.
#include "BareEngine.h"
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;
namespace lb = tarvik::warehouse::modLagerbuchung;

namespace {

constexpr int kEinheiten = 10000;
constexpr int kArtikel = 20;
constexpr int kPlaetze = 100;

BenchEngines* g_engines = nullptr;
qint64 g_erste = 0; // the next scratch rows' first number, shared by both benchmarks

const QString kSerie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// A client company with a rack warehouse of 100 bins that carry far more than the runs put on
// them, and 20 batch articles.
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
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, "
                             "StandortID, GewichtMax, GewichtBelegt, GewichtFrei) "
                             "SELECT 1, 1, 1, 1, 'P' || i, 1, 100000000, 0, 100000000 FROM n"),
        { kPlaetze });
    unit.exec(kSerie
            + QStringLiteral(
                "INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) SELECT 1, 'ART' || i, 'Artikel' FROM n"),
        { kArtikel });
    unit.exec(
        kSerie + QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) SELECT 1, 'ART' || i, 1 FROM n"),
        { kArtikel });
    lb::BasisdatenAnlegen(unit, 1, QStringLiteral("bench"));
    unit.commit();
}

// 10,000 receipt rows of the user, spread over the articles, their batches and the bins.
QList<qint64> scratch(BenchDatabase& b, qint64 erste)
{
    db::UnitOfWork unit(b.db());
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO tmpLagerbuchung (Mandant, tmpBuchungsID, Anwender, LoginNr, BuchungsartID, ArtikelNr, "
                             "StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, "
                             "DatumBewegung, Menge, AnzahlPackart, AnzahlEinheiten, Gewicht, Preis, GesamtPreis) "
                             "SELECT 1, ? + i, 'bench', 0, 4, 'ART' || (1 + i % ?), 1, 1, 1, 1, 'P' || (1 + i % ?), "
                             "'CH' || (i % 50), '2027-06-30 00:00:00.000', '2026-05-04 00:00:00.000', 12.5, 12.5, 1, 12.5, "
                             "2.5, 31.25 FROM n"),
        { kEinheiten, erste, kArtikel, kPlaetze });
    unit.commit();
    QList<qint64> ids;
    for (int i = 1; i <= kEinheiten; ++i)
        ids.append(erste + i);
    return ids;
}

// The commit with its batch accounts, bin loads, journal and transport log.
void BM_Commit(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    Session s;
    s.lngMandant = 1;
    s.strAnwender = QStringLiteral("bench");
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> ids = scratch(b, g_erste);
        g_erste += kEinheiten;
        state.ResumeTiming();
        const lb::Buchungsergebnis e = lb::Buchungseinheiten(s, b.db(), { ids, lb::Art::Frei, true, true });
        benchmark::DoNotOptimize(e.transportID);
    }
    state.counters["units/s"] = benchmark::Counter(double(state.iterations()) * kEinheiten, benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The same commit's statements on the bare engine: recorded from the commit run through the
// layer and rolled back (not timed), then run with the same values in one transaction, which is
// committed.
void BM_BareCommit(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    Session s;
    s.lngMandant = 1;
    s.strAnwender = QStringLiteral("bench");
    BareEngine bare(b.connectionText());
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> ids = scratch(b, g_erste);
        g_erste += kEinheiten;
        BareEngine::Recording statements;
        {
            db::UnitOfWork outer(b.db()); // never committed: the commit's rows go again
            statements = BareEngine::record(b.db(), [&] {
                lb::Buchungseinheiten(s, b.db(), { ids, lb::Art::Frei, true, true });
            });
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(bare.run(statements, true));
    }
    state.counters["units/s"] = benchmark::Counter(double(state.iterations()) * kEinheiten, benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios\n");
        for (int e : { 0, 1 }) {
            const std::string commit = "BM_Commit/" + std::to_string(e);
            const std::string bare = "BM_BareCommit/" + std::to_string(e);
            if (!m_times.count(commit) || !m_times.count(bare) || m_times[bare].first <= 0)
                continue;
            const double real = m_times[commit].first / m_times[bare].first;
            const double cpu = m_times[commit].second / m_times[bare].second;
            std::printf("%s: commit of 10,000 units / the bare engine   %6.2fx real, %6.2fx CPU  (goal <= 2x) %s\n",
                BenchEngines::name(e), real, cpu, std::max(real, cpu) <= 2.0 ? "ok" : "MISSED");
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
    for (int e : list) {
        medianOfThree(benchmark::RegisterBenchmark("BM_BareCommit", BM_BareCommit))
            ->Arg(e)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_Commit", BM_Commit))->Arg(e)->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
