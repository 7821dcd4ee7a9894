// The article master window against the statements it stands for, over 10,000 articles that
// have every row beside the main row (languages, purchase, sales, stock, packing, dangerous
// goods, two price-list positions):
//   - "next article" in the window (the main row and the seven tab loaders, shown in the tabs),
//     against the main row's SELECT and the seven loaders' SELECTs run directly   (goal: at most 1.5x)
//   - "next article" over 10,000 articles against the same over 1,000             (goal: at most 1.2x)
//   - opening the window in edit mode with all its lookup lists                   (goal: under 1 s)
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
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
void BM_WindowNext(benchmark::State& state)
{
    BenchEngines* engines = state.range(1) == kWenigeArtikel ? g_kleine : g_engines;
    Fenster f(engines->get(int(state.range(0))));
    f.open();
    for (auto _ : state) {
        if (f.window->cursor()->hasNext())
            f.window->Navigieren(2);
        else
            f.window->Navigieren(0);
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The same statements run directly: the next main row by key, then the seven loaders' SELECTs,
// prepared on a plain Qt connection, every value taken out of the results.
void BM_DirectQueries(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString name = QStringLiteral("bench-artikel");
    {
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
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
        std::vector<std::unique_ptr<QSqlQuery>> queries;
        for (const QString& sql : sqls) {
            auto q = std::make_unique<QSqlQuery>(raw);
            q->setForwardOnly(true);
            q->prepare(sql);
            queries.push_back(std::move(q));
        }
        int i = 0;
        for (auto _ : state) {
            i = i % kArtikel + 1;
            const QString nr = QStringLiteral("A%1").arg(100000 + i - 1);
            for (auto& q : queries) {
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
    }
    QSqlDatabase::removeDatabase(name);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Opening the window in edit mode: its 28 lookup lists, the first article and its tabs.
void BM_OpenWindow(benchmark::State& state)
{
    Fenster f(g_engines->get(int(state.range(0))));
    for (auto _ : state)
        f.open();
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = { r.GetAdjustedRealTime(), r.GetAdjustedCPUTime() };
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals\n");
        for (int e : { 0, 1 }) {
            const auto key = [e](const char* base) { return std::string(base) + "/" + std::to_string(e); };
            const std::string next = "BM_WindowNext/" + std::to_string(e) + "/" + std::to_string(kArtikel);
            const std::string small = "BM_WindowNext/" + std::to_string(e) + "/" + std::to_string(kWenigeArtikel);
            const auto ratio = [&](const std::string& a, const std::string& b, const char* what, double goal) {
                if (!m_times.count(a) || !m_times.count(b))
                    return;
                const double real = m_times[a].first / m_times[b].first;
                const double cpu = m_times[a].second / m_times[b].second;
                std::printf("%s: %-44s %6.2fx real, %6.2fx CPU  (goal <= %.1fx) %s\n", BenchEngines::name(e), what, real, cpu,
                    goal, std::max(real, cpu) <= goal ? "ok" : "MISSED");
            };
            ratio(next, key("BM_DirectQueries"), "next article / its statements run directly", 1.5);
            ratio(next, small, "next article, 10,000 / 1,000 articles", 1.2);
            if (m_times.count(key("BM_OpenWindow"))) {
                const double ms = m_times[key("BM_OpenWindow")].first;
                std::printf("%s: opening the window with all lists            %8.1f ms (goal < 1000 ms) %s\n",
                    BenchEngines::name(e), ms, ms < 1000 ? "ok" : "MISSED");
            }
        }
    }

private:
    std::map<std::string, std::pair<double, double>> m_times; // real, CPU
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
        benchmark::RegisterBenchmark("BM_DirectQueries", BM_DirectQueries)->Arg(e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_WindowNext", BM_WindowNext)->Args({ e, kArtikel })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_WindowNext", BM_WindowNext)->Args({ e, kWenigeArtikel })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_OpenWindow", BM_OpenWindow)->Arg(e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
