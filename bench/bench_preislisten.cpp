// The price-list window against the bare read of its positions, over one price list of 10,000
// positions (2,000 articles with five quantity ranges each):
//   - showing the head (its row, the positions list filled)                      (goal: at most 2x)
//   - saving one position as a change, with the positions list filled again      (goal: at most 2x)
// both against zrp_Preislistenposition read into a row set. On a busy machine the CPU-time ratio
// printed beside it is the steadier figure. Runs on SQLite, and on PostgreSQL
// too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "BenchWindows.h"
#include "articles/frmPreislisten.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/Migrations.h"
#include "db/UnitOfWork.h"
#include "services/search/SearchDialogs.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;

namespace {

constexpr int kArtikel = 2000;
constexpr int kStaffeln = 5;

BenchEngines* g_engines = nullptr;

// Base rows, 2,000 sales articles and price list 1 with five ranges of each.
void fill(BenchDatabase& b)
{
    db::BaseData().load(b.db());
    db::UnitOfWork unit(b.db());
    const QString n
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kArtikel);
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(
        QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, WaehrungsID) VALUES (1, 1, 'Groß', 1)"));
    unit.exec(n
        + QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, VerkaufJN) "
                         "SELECT 1, 'A' || (100000 + n.i), 'Artikel ' || n.i, 1 FROM n"));
    unit.exec(n
        + QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis, "
                         "Rabatt) SELECT 1, 1, 'A' || (100000 + n.i), s.ab, s.ab + 99, 10 - s.ab / 1000.0, 1.5 FROM n "
                         "CROSS JOIN (SELECT 1 AS ab UNION ALL SELECT 100 UNION ALL SELECT 200 UNION ALL SELECT 300 "
                         "UNION ALL SELECT 400) s"));
    unit.commit();
    if (b.db().engine() == db::Engine::PostgreSQL)
        b.db().execDirect(QStringLiteral("ANALYZE"));
}

struct Fenster {
    Session session;
    StillDialogs dialogs;
    StillSearch search;
    std::unique_ptr<articles::frmPreislisten> window;

    explicit Fenster(BenchDatabase& b)
    {
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.strSprache = QStringLiteral("DE");
        session.strCountry = QStringLiteral("0");
        session.strCharset = QStringLiteral("0");
        session.strAnwender = QStringLiteral("bench");
        session.objConnection = b.openSecond();
        window = std::make_unique<articles::frmPreislisten>(
            services::frame::WindowContext { session, dialogs, search, {}, nullptr });
        window->Aufruf(false);
    }
    void box(const char* name, const QString& text) { window->control<ui::TextBox>(QString::fromLatin1(name))->setText(text); }
};

// Showing the head again: its row and the 10,000 positions in the list.
void BM_ShowHead(benchmark::State& state)
{
    Fenster f(g_engines->get(int(state.range(0))));
    for (auto _ : state)
        f.window->DatensatzAnzeigen();
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Saving one position as a change (another price each time), the list filled again.
void BM_SavePosition(benchmark::State& state)
{
    Fenster f(g_engines->get(int(state.range(0))));
    f.window->control<ui::TabControl>(QStringLiteral("tabPreislisten"))->setCurrentIndex(1);
    int i = 0;
    for (auto _ : state) {
        i = i % kArtikel + 1;
        f.window->control<ui::LookupCombo>(QStringLiteral("cmbVerkaufsArtikel"))->setValue(QStringLiteral("A%1").arg(100000 + i));
        f.box("txtDaten(4)", QStringLiteral("100"));
        f.box("txtDaten(5)", QStringLiteral("199"));
        f.box("txtDaten(6)", QStringLiteral("%1,25").arg(i % 50));
        f.box("txtDaten(7)", QStringLiteral("2"));
        if (!f.window->saveLine(0))
            state.SkipWithError("the position was not saved");
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The positions read bare: zrp_Preislistenposition into a row set.
void BM_BareRead(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    for (auto _ : state) {
        const db::RowSet rs = b.db().call(QStringLiteral("zrp_Preislistenposition"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@PreislisteID"), 1 } });
        benchmark::DoNotOptimize(rs.size());
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
            m_cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals\n");
        for (int e : { 0, 1 }) {
            const auto key = [e](const char* base) { return std::string(base) + "/" + std::to_string(e); };
            if (!m_times.count(key("BM_BareRead")))
                continue;
            const double bare = m_times[key("BM_BareRead")];
            for (const auto& [name, text] : { std::pair { "BM_ShowHead", "showing the head with its 10,000 positions" },
                     std::pair { "BM_SavePosition", "saving a position, list filled again      " } }) {
                if (!m_times.count(key(name)))
                    continue;
                const double r = m_times[key(name)] / bare;
                const double cpu = m_cpu[key(name)] / m_cpu[key("BM_BareRead")];
                std::printf("%s: %s / bare read  %6.2fx (CPU time %5.2fx)  (goal <= 2.0x) %s\n", BenchEngines::name(e), text, r,
                    cpu, r <= 2.0 ? "ok" : "MISSED");
            }
        }
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpu;
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    const std::vector<int> list = engines.open(fill);
    for (int e : list) {
        benchmark::RegisterBenchmark("BM_BareRead", BM_BareRead)->Arg(e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ShowHead", BM_ShowHead)->Arg(e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SavePosition", BM_SavePosition)->Arg(e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
