// The evaluations: one year's customer turnover over 200,000 invoice positions (goal on SQLite:
// under 0.2 s) and against a year of 20,000 (goal: at most 12x, it grows with the data), and the
// full-depth stock tree of an article in 2,000 bins with 3 batches each, against one query that
// reads the same stock units (goal: at most 3x). Runs on SQLite, and on
// PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "core/Allocator.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "evaluations/modBaum.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;
namespace mb = tarvik::evaluations::modBestand;

namespace {

// Fills one database per engine before timing starts, then lets three benchmarks only read it, so
// their order does not affect the data. Engine indexes (0 for SQLite, 1 for PostgreSQL) travel as
// the benchmarks' first argument and select the database through g_engines, which main has to set
// before anything runs. The reporter keeps each run's time under its full benchmark name, and once
// all runs are over looks those names up again to work out the goals. The constants here fix both
// the rows inserted and the row counts the benchmarks check.
constexpr int kRechnungen = 20000;
// Used as divisor and modulus when positions are numbered: row 10 becomes position 10 of invoice
// 1, row 11 position 1 of invoice 2.
constexpr int kPositionen = 10; // per invoice
constexpr int kPlaetze = 2000;
constexpr int kChargen = 3;

BenchEngines* g_engines = nullptr;

// The turnover is read for a year of 200,000 positions and for one of 20,000: it should grow
// with the positions, not faster.
constexpr int kJahr = 2026;
// Filled with a tenth of the invoices, so the ratio of the two years' times can be read against a
// tenfold growth in rows.
constexpr int kKleinesJahr = 2025;

// Prefix that yields the numbers 1 to the bound limit as n(i). Its placeholder comes first in the
// finished statement, so the row count has to be the first bound value wherever it is used.
const QString kSerie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// Rows go in from the master data down to the documents and stock units that name them, all in one
// unit of work. The tree benchmark depends on every stock unit being of ART1 at site 1.
void fill(BenchDatabase& b)
{
    const bool pg = b.db().engine() == db::Engine::PostgreSQL;
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Nord'), (1, 2, 'Sued')"));
    unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, 100, 'Kunde')"));
    unit.exec(kSerie
            + QStringLiteral(
                "INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) SELECT 1, 'ART' || i, 'Artikel' FROM n"),
        { 50 });
    // `rechnungen` invoices of 10 positions in the year `jahr`, their orders before them
    const auto jahrgang = [&](int jahr, int rechnungen) {
        // the n-th day of the year as the engine stores dates
        const QString datum = pg
            ? QStringLiteral("TIMESTAMP '%1-01-01' + (i % 360) * INTERVAL '1 day'").arg(jahr)
            : QStringLiteral("strftime('%Y-%m-%d 10:00:00.000', '%1-01-01', '+' || (i % 360) || ' days')").arg(jahr);
        // Both years number their orders from 1, so only the year column keeps order 1 of 2025
        // apart from order 1 of 2026.
        unit.exec(kSerie
                + QStringLiteral("INSERT INTO Auftragskopf (Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID) "
                                 "SELECT 1, i, ?, 1, 100 FROM n"),
            { rechnungen, jahr });
        // Articles run through 1 + i % 50, which stays within the 50 inserted above: i = 49 gives
        // ART50, i = 50 gives ART1.
        unit.exec(kSerie
                + QStringLiteral("INSERT INTO Auftragsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
                                 "StandortID, ArtikelNr) SELECT 1, 1 + (i - 1) / ?, ?, 1 + (i - 1) % ?, 1, 'ART' || (1 + i "
                                 "% 50) FROM n"),
            { rechnungen * kPositionen, kPositionen, jahr, kPositionen });
        // Invoice i bills order i of the same year. Every twentieth is a credit note, 1,000 of
        // 20,000. The day offset i % 360 runs from 0 to 359, so dates reach from 1 January to 26
        // December: every month has invoices and none slips into the next year.
        unit.exec(kSerie
                + QStringLiteral("INSERT INTO VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, Standort, AuftragsNr, "
                                 "AuftragsJahr, GutschriftJN, DatumAnlage) SELECT 1, i, ?, 1, i, ?, CASE WHEN i % 20 = 0 "
                                 "THEN 1 ELSE 0 END, ")
                + datum + QStringLiteral(" FROM n"),
            { rechnungen, jahr, jahr });
        // The bound values follow the placeholders from left to right: row count, then divisor,
        // year and modulus for the invoice, then the same three for the order. As both halves use
        // the same i, position 3 of invoice 7 points to position 3 of order 7, with the same
        // article. Quantity and amount move together: i = 6 gives quantity 7 and amount 83.3.
        unit.exec(kSerie
                + QStringLiteral(
                    "INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, AuftragsNr, "
                    "AuftragsJahr, Auftragsposition, ArtikelNr, Menge, ust, PosBetrag) SELECT 1, 1 + (i - 1) / ?, ?, "
                    "1 + (i - 1) % ?, 1 + (i - 1) / ?, ?, 1 + (i - 1) % ?, 'ART' || (1 + i % 50), 1 + i % 7, 0.19, "
                    "11.9 * (1 + i % 7) FROM n"),
            { rechnungen * kPositionen, kPositionen, jahr, kPositionen, kPositionen, jahr, kPositionen });
    };
    jahrgang(kJahr, kRechnungen);
    // 2,000 invoices of 10 positions make the 20,000 positions of the smaller year.
    jahrgang(kKleinesJahr, kRechnungen / 10);

    // one article in 2,000 bins of one zone, three batches in each
    unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 1, 1, 'Regal')"));
    unit.exec(QStringLiteral(
        "INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) VALUES (1, 1, 1, 1, 'B')"));
    unit.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                             "VALUES (1, 1, 1, 1, 1, 'Z')"));
    unit.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) VALUES (1, 'ART1', 1)"));
    // 6,000 units, three in a row sharing a bin: i = 1, 2, 3 all fall in P1 with batches CH1, CH2
    // and CH0, i = 4 opens P2. The divisor and the modulus must both be the number of batches, or
    // a bin would no longer hold each batch once.
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO Buchungseinheiten (Mandant, BuchungsID, BuchungsartID, ArtikelNr, StandortID, LagerID, "
                             "LagerbereichID, LagerzoneID, Stellplatz, Charge, Menge, Reserviermenge, Ursprungsmenge) "
                             "SELECT 1, i, 4, 'ART1', 1, 1, 1, 1, 'P' || (1 + (i - 1) / ?), 'CH' || (i % ?), 10, 1, 10 FROM n"),
        { kPlaetze * kChargen, kChargen, kChargen });
    // Committed before the statistics are gathered, so that they describe the finished rows.
    unit.commit();
    // the planner statistics of a database in use (PostgreSQL: autovacuum has analysed it)
    b.db().analyze(true);
}

// The second argument is the year, which is all that separates the large run from the small one.
// The parameters are built outside the loop and stay out of the measured time.
void BM_Umsatz(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
        { QStringLiteral("@RechnungsJahr"), qint32(state.range(1)) }, { QStringLiteral("@Brutto"), 0 } };
    for (auto _ : state) {
        const db::RowSet rs = b.db().call(QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"), p);
        // One row per month is expected whatever the year's size; another count marks the run as
        // failed, since its time would not be that of the full evaluation.
        if (rs.size() != 12)
            state.SkipWithError("twelve months expected");
        benchmark::DoNotOptimize(rs);
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Builds the whole tree anew in each iteration, down to the bins and with no name lookup in the
// database: the callback just turns an id into text.
void BM_Baum(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    for (auto _ : state) {
        const mb::Uebersicht u
            = mb::Aufbauen(b.db(), 1, QStringLiteral("ART1"), {}, mb::Stellplaetze, [](int id) { return QString::number(id); });
        // All units lie at site 1, so the tree has a single root.
        if (u.wurzeln.size() != 1)
            state.SkipWithError("one site expected");
        benchmark::DoNotOptimize(u);
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The yardstick for the tree: the same 6,000 units fetched as plain rows, so the ratio shows what
// grouping them into a tree costs on top of reading them.
void BM_Einheiten(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    for (auto _ : state) {
        const db::RowSet rs = b.db().query(QStringLiteral("SELECT StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, "
                                                          "Charge, MengeneinheitID, Menge, Reserviermenge, Quarantaenemenge, "
                                                          "Sperrmenge, Vormerkungen FROM Buchungseinheiten WHERE Mandant = ? AND "
                                                          "ArtikelNr = ? AND Menge >= 0"),
            { 1, QStringLiteral("ART1") });
        // 2,000 bins times 3 batches; the quantity condition drops none, as every unit holds 10.
        if (rs.size() != kPlaetze * kChargen)
            state.SkipWithError("every unit expected");
        benchmark::DoNotOptimize(rs);
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// On PostgreSQL, the plan of the turnover's statement for both years as the server runs it
// (EXPLAIN ANALYZE through a statement prepared on a connection of its own): where the time of
// the larger year goes.
void umsatzPlan(BenchDatabase& b)
{
    QString sql;
    // The observer overwrites the text each time it is called, so the last statement reported
    // during the call is the one explained.
    b.db().setStatementObserver([&sql](const QString& s, const QVariantList&) { sql = s; });
    b.db().call(QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@RechnungsJahr"), kJahr },
            { QStringLiteral("@Brutto"), 0 } });
    // Taken off again because it holds a reference to the local string, which is gone when this
    // function returns.
    b.db().setStatementObserver({});
    // PREPARE takes numbered parameters, so each question mark becomes $1, $2 and so on in order
    // of appearance. A question mark inside a literal would be numbered too.
    int n = 0;
    QString nummeriert;
    for (const QChar c : std::as_const(sql))
        nummeriert += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
    {
        // The inner block ends the life of the query and the connection handle before
        // removeDatabase, which Qt requires to be called with neither still in use.
        QSqlDatabase raw = db::openSqlConnection(db::resolveConnection(b.connectionText()), QStringLiteral("bench-plan"), 0);
        QSqlQuery q(raw);
        q.exec(QStringLiteral("PREPARE umsatz AS ") + nummeriert);
        for (const int jahr : { kKleinesJahr, kJahr }) {
            std::printf("PostgreSQL: the turnover's plan for %d:\n", jahr);
            // The three values are client company, site and year, and must match the statement's
            // placeholders in number and order; the gross flag passed to the call is not among
            // them. ANALYZE really executes the statement. After an error the text is printed and
            // the loop below finds no rows.
            if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) EXECUTE umsatz(1, 1, %1)").arg(jahr)))
                std::printf("  %s\n", qPrintable(q.lastError().text()));
            while (q.next())
                std::printf("  %s\n", qPrintable(q.value(0).toString()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-plan"));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Times are stored in the unit the benchmark was registered with, milliseconds for all of them
    // here, which the 200 ms goal relies on.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals\n");
        for (int e : { 0, 1 }) {
            // These keys have to equal the names the library composes from name, arguments and
            // fixed iterations, such as BM_Umsatz/0/2026/iterations:5. Changing the iterations or
            // arguments in main without changing them here makes the goal lines vanish, as a
            // missing key is skipped.
            const std::string umsatz = "BM_Umsatz/" + std::to_string(e) + "/" + std::to_string(kJahr) + "/iterations:5";
            const std::string klein = "BM_Umsatz/" + std::to_string(e) + "/" + std::to_string(kKleinesJahr) + "/iterations:5";
            const std::string baum = "BM_Baum/" + std::to_string(e) + "/iterations:5";
            const std::string einheiten = "BM_Einheiten/" + std::to_string(e) + "/iterations:5";
            if (m_times.count(umsatz))
                std::printf("%s: one year's turnover over 200,000 positions   %.0f ms  (goal < 200 ms%s) %s\n",
                    BenchEngines::name(e), m_times[umsatz], e == 0 ? "" : ", stated for SQLite",
                    m_times[umsatz] < 200 ? "ok" : "MISSED");
            // Both years must have been measured, and the divisor must be above zero; a filtered
            // run or an engine that was not opened prints no ratio.
            if (m_times.count(umsatz) && m_times.count(klein) && m_times[klein] > 0) {
                const double r = m_times[umsatz] / m_times[klein];
                std::printf("%s: turnover over 200,000 / over 20,000 positions   %6.2fx  (goal <= 12x: it grows with the "
                            "data) %s\n",
                    BenchEngines::name(e), r, r <= 12 ? "ok" : "MISSED");
            }
            if (m_times.count(baum) && m_times.count(einheiten) && m_times[einheiten] > 0) {
                const double r = m_times[baum] / m_times[einheiten];
                std::printf("%s: full-depth tree of 2,000 bins x 3 batches / one query of its units   %6.2fx  (goal <= 3x) %s\n",
                    BenchEngines::name(e), r, r <= 3 ? "ok" : "MISSED");
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    // Qt's SQL drivers need the application object to exist before a connection is opened.
    QCoreApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    const std::vector<int> list = engines.open(fill);
    if (engines.postgres)
        umsatzPlan(*engines.postgres);
    using Lauf = void (*)(benchmark::State&);
    const std::pair<const char*, Lauf> laeufe[]
        = { { "BM_Umsatz", BM_Umsatz }, { "BM_Baum", BM_Baum }, { "BM_Einheiten", BM_Einheiten } };
    for (int e : list)
        for (const auto& [name, fn] : laeufe) {
            // Only the turnover takes a year as second argument, so it is registered twice per
            // engine; the others read the same stock whatever the year.
            if (fn == BM_Umsatz) {
                for (const int jahr : { kKleinesJahr, kJahr })
                    benchmark::RegisterBenchmark(name, fn)->Args({ e, jahr })->Iterations(5)->Unit(benchmark::kMillisecond);
                continue;
            }
            benchmark::RegisterBenchmark(name, fn)->Arg(e)->Iterations(5)->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
