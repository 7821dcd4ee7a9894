// The customer window over a large customer table: with 50,000 customers, opening the window
// in edit mode and going to the last customer (goal: under 0.2 s), and filling the customer
// lookup ("Kunden") that every order and contact window shows (goal: under 0.1 s and at most
// 1.5x its statement run through the sqlite3 C interface, every value read). SQLite.
#include "BareEngine.h"
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "BenchWindows.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "partners/frmKundenstamm.h"
#include "services/modComboboxen.h"
#include "services/search/SearchDialogs.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;

namespace {

// Also the highest KundenID, since the customers are numbered from 1. The check on the last
// customer relies on this.
constexpr int kKunden = 50000;

// What the windows and the lookup need, kept together for the whole run. Members are destroyed in
// reverse order, so the database declared first outlives the session that holds a connection to
// it.
struct Umgebung {
    std::unique_ptr<BenchDatabase> datenbank;
    Session session;
    StillDialogs dialoge;
    StillSearch suche;
};
// Set in main before the benchmarks run, as they take no arguments of their own.
Umgebung* g = nullptr;

// Writes all customers with a single statement in one unit of work. '' || i turns the number into
// text for the two debtor columns, so customer 17 has debtor '17'.
void fuellen(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO Kunden (Mandant, KundenID, Name1, Namenszusatz, Strasse, PLZ, ORT, Telefon1, "
                             "DebitorFibu, Rechnungsdebitor) SELECT 1, i, 'Kunde ' || i, 'Zentrale', 'Weg ' || (i % 300), "
                             "'10115', 'Berlin', '030 ' || i, '' || i, '' || i FROM n"),
        { kKunden });
    unit.commit();
}

// The window is built once before the loop; the time covers Aufruf and the move to the last
// record. From the second iteration on, Aufruf works on a window that has already been shown a
// customer.
void BM_KundenfensterLetzteZeile(benchmark::State& state)
{
    const services::frame::WindowContext context { g->session, g->dialoge, g->suche, {}, nullptr };
    partners::frmKundenstamm fenster(context);
    for (auto _ : state) {
        fenster.Aufruf(false);
        fenster.Navigieren(3);
    }
    // Checked after the loop and so not timed. The first field has to read 50000; otherwise the
    // run is marked as failed, and a fast time for the wrong record is not taken for a result.
    if (fenster.control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text() != QString::number(kKunden))
        state.SkipWithError("the window does not show the last customer");
}

// The combo is a child of a plain widget under the name cmbKunden. The filling call is given that
// widget and the name Kunden, not the combo itself, so the control's name matters.
void BM_KundenLookup(benchmark::State& state)
{
    QWidget fenster;
    auto* combo = ui::makeControl<ui::LookupCombo>(&fenster, QStringLiteral("cmbKunden"));
    for (auto _ : state) {
        services::modComboboxen::ComboboxNeuFuellen(g->session, *g->session.objConnection, g->dialoge, fenster,
            QStringLiteral("Kunden"), QStringLiteral("zrp_Kunden"), QStringLiteral("1"), false);
    }
    // Also notices a refill that adds to the old rows instead of replacing them: after three
    // iterations the combo would then hold 150000.
    if (combo->rowCount() != kKunden)
        state.SkipWithError("the lookup does not list every customer");
}

// The lookup's statement with its values on the bare engine.
void BM_BareKundenLookup(benchmark::State& state)
{
    // Filled once during recording, so the recorded statements are those of a real filling call.
    // The widget owns the combo, so no pointer to it is kept.
    QWidget fenster;
    ui::makeControl<ui::LookupCombo>(&fenster, QStringLiteral("cmbKunden"));
    db::Database& db = *g->session.objConnection;
    const BareEngine::Recording statements = BareEngine::record(db, [&] {
        services::modComboboxen::ComboboxNeuFuellen(g->session, db, g->dialoge, fenster, QStringLiteral("Kunden"),
            QStringLiteral("zrp_Kunden"), QStringLiteral("1"), false);
    });
    // Opened on the same database after recording. Only the replay of the recorded statements is
    // timed, without the combo and the program's database layer.
    BareEngine bare(g->datenbank->connectionText());
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run(statements));
}

// Adds the goals to the console output. In the times taken over from MedianReporter, first is used
// as the real time and second as the CPU time.
class Reporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (%d customers, SQLite)\n", kKunden);
        // A benchmark left out by a filter has no entry, and its line is omitted.
        if (m_times.count("BM_KundenfensterLetzteZeile")) {
            const double ms = m_times["BM_KundenfensterLetzteZeile"].first;
            std::printf(
                "customer window at the last customer       %8.1f ms  (goal < 200 ms) %s\n", ms, ms < 200 ? "ok" : "MISSED");
        }
        if (m_times.count("BM_KundenLookup")) {
            const double ms = m_times["BM_KundenLookup"].first;
            std::printf(
                "customer lookup filled                      %8.1f ms  (goal < 100 ms) %s\n", ms, ms < 100 ? "ok" : "MISSED");
        }
        // Both ratios must keep to the goal, as the larger one decides: 1.4x real with 1.6x CPU is
        // MISSED.
        if (m_times.count("BM_KundenLookup") && m_times.count("BM_BareKundenLookup")) {
            const double real = m_times["BM_KundenLookup"].first / m_times["BM_BareKundenLookup"].first;
            const double cpu = m_times["BM_KundenLookup"].second / m_times["BM_BareKundenLookup"].second;
            std::printf("customer lookup / the bare engine           %6.2fx real, %6.2fx CPU  (goal <= 1.5x) %s\n", real, cpu,
                std::max(real, cpu) <= 1.5 ? "ok" : "MISSED");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator(); // as the program runs
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. With offscreen the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application object and so destroyed before it.
    Umgebung umgebung;
    g = &umgebung;
    umgebung.datenbank = std::make_unique<BenchDatabase>(false);
    fuellen(*umgebung.datenbank);
    umgebung.session.lngMandant = 1;
    umgebung.session.strSprache = QStringLiteral("DE");
    umgebung.session.strAnwender = QStringLiteral("bench");
    // The benchmarks work through a second connection, opened after the customers are committed on
    // the first.
    umgebung.session.objConnection = umgebung.datenbank->openSecond();
    medianOfThree(benchmark::RegisterBenchmark("BM_KundenfensterLetzteZeile", BM_KundenfensterLetzteZeile))
        ->Unit(benchmark::kMillisecond);
    medianOfThree(benchmark::RegisterBenchmark("BM_KundenLookup", BM_KundenLookup))->Unit(benchmark::kMillisecond);
    medianOfThree(benchmark::RegisterBenchmark("BM_BareKundenLookup", BM_BareKundenLookup))->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
