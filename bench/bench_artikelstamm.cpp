// The article master window against the statements it stands for, over 10,000 articles that
// have every row beside the main row (languages, purchase, sales, stock, packing, dangerous
// goods, two price-list positions):
//   - "next article" in the window (the main row and the seven tab loaders, shown in the tabs),
//     against the main row's SELECT and the seven loaders' SELECTs run directly   (goal: at most 1.5x)
//   - "next article" over 10,000 articles against the same over 1,000             (goal: at most 1.2x)
//   - opening the window in edit mode with all its lookup lists                   (goal: under 1 s)
// The ratios come from BM_NextInTurn, which takes the three steps in turn; BM_WindowNext and
// BM_DirectQueries run each alone (for a profile of one of them).
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "BenchWindows.h"
#include "articles/artikelstamm/frmArtikelstamm.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/Migrations.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/search/SearchDialogs.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <map>

using namespace tarvik;

namespace {

constexpr int kArtikel = 10000;
constexpr int kWenigeArtikel = 1000;

BenchEngines* g_engines = nullptr;
BenchEngines* g_kleine = nullptr; // the same with 1,000 articles

// Base rows, then `artikel` articles of client company 1 with all their rows.
void fill(BenchDatabase& b, int artikel)
{
    db::BaseData().load(b.db());
    db::UnitOfWork unit(b.db());
    const QString n
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(artikel);
    const QString nr = QStringLiteral("'A' || (100000 + n.i)");
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("INSERT INTO GGVS (Mandant, GGVSID, UnNr, Beschreibung) VALUES (1, 1, '1824', 'Natronlauge')"));
    unit.exec(
        QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste) VALUES (1, 1, 'P1'), (1, 2, 'P2')"));
    const QStringList inserts = {
        QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, ArtikelbezLang, MengeneinheitID, USTID, "
                       "WaehrungsID, PreiseinheitID, Standardpreis, Gewicht, EinkaufJN, VerkaufJN, LagerJN, GefahrgutJN) "
                       "SELECT 1, %1, 'Artikel ' || n.i, 'Artikel lang ' || n.i, 2, 1, 1, 1, 9.95, 0.5, 1, 1, 1, 1 FROM n"),
        QStringLiteral("INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz, FremdBezLang) "
                       "SELECT 1, %1, 2, 'Article ' || n.i, 'Article long' FROM n"),
        QStringLiteral("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, EinkaufskontoID, WarenklasseID, WarenhauptgruppeID, "
                       "Unterlieferung, Ueberlieferung) SELECT 1, %1, 1, 1, 1, 2, 3 FROM n"),
        QStringLiteral("INSERT INTO ArtikelstammVerkauf (Mandant, ArtikelNr, KostentraegerID, KostenstelleID, ErloeskontoID, "
                       "VKPreis1, VKPreis2) SELECT 1, %1, 1, 1, 1, 12.5, 11 FROM n"),
        QStringLiteral(
            "INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, LagerklasseID, Mindestbestand) SELECT 1, %1, 1, 5 FROM n"),
        QStringLiteral("INSERT INTO ArtikelstammPackmittel (Mandant, ArtikelNr, VerpackungsID, PackmittelID, MengeProVerpackung, "
                       "GesamtgewichtVerpackung, AnzahlLagen, MengeProLage, MengeProPackmittel, GesamtgewichtPackmittel) "
                       "SELECT 1, %1, 1, 1, 10, 5.3, 4, 5, 20, 131 FROM n"),
        QStringLiteral(
            "INSERT INTO ArtikelstammSicherheit (Mandant, ArtikelNr, GGVSID, Satzbau) SELECT 1, %1, 1, 'UN 1824' FROM n"),
        QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis) "
                       "SELECT 1, p.id, %1, 1, 100, 2.5 FROM n CROSS JOIN (SELECT 1 AS id UNION ALL SELECT 2) p"),
    };
    for (const QString& insert : inserts)
        unit.exec(n + insert.arg(nr));
    unit.commit();
    // As after a bulk load in the program: statistics for the planner (PostgreSQL's autovacuum
    // would gather them a little later).
    b.db().analyze(true);
}

struct Fenster {
    Session session;
    StillDialogs dialogs;
    StillSearch search;
    std::unique_ptr<articles::artikelstamm::frmArtikelstamm> window;

    explicit Fenster(BenchDatabase& b)
    {
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.strSprache = QStringLiteral("DE");
        session.strCountry = QStringLiteral("0");
        session.strCharset = QStringLiteral("0");
        session.strAnwender = QStringLiteral("bench");
        session.objConnection = b.openSecond();
    }
    void open()
    {
        window = std::make_unique<articles::artikelstamm::frmArtikelstamm>(
            services::frame::WindowContext { session, dialogs, search, {}, nullptr });
        window->Aufruf(false);
    }
};

// "Next article" in the window, from the first to the last and round again.
void naechster(Fenster& f)
{
    if (f.window->cursor()->hasNext())
        f.window->Navigieren(2);
    else
        f.window->Navigieren(0);
}

void BM_WindowNext(benchmark::State& state)
{
    BenchEngines* engines = state.range(1) == kWenigeArtikel ? g_kleine : g_engines;
    Fenster f(engines->get(int(state.range(0))));
    f.open();
    for (auto _ : state)
        naechster(f);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The same statements run directly: the next main row by key, then the seven loaders' SELECTs,
// prepared on a plain Qt connection, every value taken out of the results.
class Direkt {
public:
    explicit Direkt(BenchDatabase& b)
        : m_name(QStringLiteral("bench-artikel-%1").arg(++s_count))
    {
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), m_name, 0);
        const QStringList sqls = {
            QStringLiteral("SELECT * FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr > ? ORDER BY ArtikelNr LIMIT 1"),
            QStringLiteral("SELECT f.SpracheID, s.Sprache, f.FremdBezKurz, f.FremdBezLang FROM ArtikelstammFremdSprache f "
                           "LEFT JOIN Sprachen s ON s.Mandant = f.Mandant AND s.SpracheID = f.SpracheID "
                           "WHERE f.Mandant = ? AND f.ArtikelNr = ? ORDER BY f.SpracheID"),
            QStringLiteral("SELECT * FROM ArtikelstammEinkauf WHERE Mandant = ? AND ArtikelNr = ?"),
            QStringLiteral("SELECT * FROM ArtikelstammVerkauf WHERE Mandant = ? AND ArtikelNr = ?"),
            QStringLiteral("SELECT * FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr = ?"),
            QStringLiteral("SELECT * FROM ArtikelstammPackmittel WHERE Mandant = ? AND ArtikelNr = ?"),
            QStringLiteral("SELECT * FROM ArtikelstammSicherheit WHERE Mandant = ? AND ArtikelNr = ?"),
            QStringLiteral("SELECT p.PreislisteID, p.AbMenge, p.BisMenge, p.Preis, p.Rabatt, k.NaturalJN, k.SperreJN "
                           "FROM Preislistenposition p JOIN Preislistenkopf k ON k.Mandant = p.Mandant "
                           "AND k.PreislisteID = p.PreislisteID WHERE p.Mandant = ? AND p.ArtikelNr = ? "
                           "ORDER BY p.PreislisteID, p.AbMenge"),
        };
        for (const QString& sql : sqls) {
            auto q = std::make_unique<QSqlQuery>(raw);
            q->setForwardOnly(true);
            q->prepare(sql);
            m_queries.push_back(std::move(q));
        }
    }
    ~Direkt()
    {
        m_queries.clear();
        QSqlDatabase::removeDatabase(m_name);
    }
    Direkt(const Direkt&) = delete;
    Direkt& operator=(const Direkt&) = delete;

    void naechster()
    {
        m_i = m_i % kArtikel + 1;
        const QString nr = QStringLiteral("A%1").arg(100000 + m_i - 1);
        for (auto& q : m_queries) {
            q->bindValue(0, 1);
            q->bindValue(1, nr);
            q->exec();
            while (q->next()) {
                const int n = q->record().count();
                for (int c = 0; c < n; ++c)
                    benchmark::DoNotOptimize(q->value(c));
            }
            q->finish();
        }
    }

private:
    static inline int s_count = 0;
    QString m_name;
    std::vector<std::unique_ptr<QSqlQuery>> m_queries;
    int m_i = 0;
};

void BM_DirectQueries(benchmark::State& state)
{
    Direkt direkt(g_engines->get(int(state.range(0))));
    for (auto _ : state)
        direkt.naechster();
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The three taken in turn, one step each per iteration, so that the ratios compare them under
// the same load of the machine: on a machine shared with other work, runs made one after the
// other meet different loads, and a benchmark of its own per measure would show that in the
// ratio. Counters: the mean real and CPU time of one step of each, in microseconds.
struct Uhr {
    double real = 0;
    double cpu = 0;
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class F> void gemessen(Uhr& uhr, F&& schritt)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = threadCpuSeconds();
    schritt();
    uhr.cpu += threadCpuSeconds() - cpu;
    uhr.real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NextInTurn(benchmark::State& state)
{
    const int engine = int(state.range(0));
    Fenster gross(g_engines->get(engine));
    Fenster klein(g_kleine->get(engine));
    gross.open();
    klein.open();
    Direkt direkt(g_engines->get(engine));
    Uhr fenster, wenige, statements;
    for (auto _ : state) {
        gemessen(fenster, [&] { naechster(gross); });
        gemessen(statements, [&] { direkt.naechster(); });
        gemessen(wenige, [&] { naechster(klein); });
    }
    const double n = double(state.iterations());
    const auto counter = [&](const char* name, double seconds) { state.counters[name] = seconds / n * 1e6; };
    counter("window_real_us", fenster.real);
    counter("window_cpu_us", fenster.cpu);
    counter("direct_real_us", statements.real);
    counter("direct_cpu_us", statements.cpu);
    counter("window1000_real_us", wenige.real);
    counter("window1000_cpu_us", wenige.cpu);
    state.SetLabel(BenchEngines::name(engine));
}

// Opening the window in edit mode: its 28 lookup lists, the first article and its tabs.
void BM_OpenWindow(benchmark::State& state)
{
    Fenster f(g_engines->get(int(state.range(0))));
    for (auto _ : state)
        f.open();
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (steps taken in turn, medians of three)\n");
        for (int e : { 0, 1 }) {
            const std::string turn = "BM_NextInTurn/" + std::to_string(e) + ":";
            const auto value = [&](const char* counter) {
                const auto it = m_counters.find(turn + counter);
                return it == m_counters.end() ? 0.0 : it->second;
            };
            const auto ratio = [&](const char* a, const char* b, const char* what, double goal) {
                const std::string ar = std::string(a) + "_real_us", ac = std::string(a) + "_cpu_us";
                const std::string br = std::string(b) + "_real_us", bc = std::string(b) + "_cpu_us";
                if (value(br.c_str()) <= 0 || value(bc.c_str()) <= 0)
                    return;
                const double real = value(ar.c_str()) / value(br.c_str());
                const double cpu = value(ac.c_str()) / value(bc.c_str());
                std::printf("%s: %-44s %6.2fx real, %6.2fx CPU  (goal <= %.1fx) %s\n", BenchEngines::name(e), what, real, cpu,
                    goal, std::max(real, cpu) <= goal ? "ok" : "MISSED");
            };
            if (value("direct_real_us") > 0)
                std::printf("%s: next article %.0f us real, %.0f us CPU; its statements %.0f us real, %.0f us CPU\n",
                    BenchEngines::name(e), value("window_real_us"), value("window_cpu_us"), value("direct_real_us"),
                    value("direct_cpu_us"));
            ratio("window", "direct", "next article / its statements run directly", 1.5);
            ratio("window", "window1000", "next article, 10,000 / 1,000 articles", 1.2);
            const std::string open = "BM_OpenWindow/" + std::to_string(e);
            if (m_times.count(open)) {
                const double ms = m_times[open].first;
                std::printf("%s: opening the window with all lists            %8.1f ms (goal < 1000 ms) %s\n",
                    BenchEngines::name(e), ms, ms < 1000 ? "ok" : "MISSED");
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEngines engines, kleine;
    g_engines = &engines;
    g_kleine = &kleine;
    const std::vector<int> list = engines.open([](BenchDatabase& b) { fill(b, kArtikel); });
    kleine.open([](BenchDatabase& b) { fill(b, kWenigeArtikel); });
    for (int e : list) {
        medianOfThree(benchmark::RegisterBenchmark("BM_DirectQueries", BM_DirectQueries))->Arg(e)->Unit(benchmark::kMicrosecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_WindowNext", BM_WindowNext))
            ->Args({ e, kArtikel })
            ->Unit(benchmark::kMicrosecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_WindowNext", BM_WindowNext))
            ->Args({ e, kWenigeArtikel })
            ->Unit(benchmark::kMicrosecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_NextInTurn", BM_NextInTurn))->Arg(e)->Unit(benchmark::kMicrosecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_OpenWindow", BM_OpenWindow))->Arg(e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
