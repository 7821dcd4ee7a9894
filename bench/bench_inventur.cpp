// The stocktaking of 20,000 counted units, 2,000 of them with a difference: carrying out the
// correction and closing it (the units, journal rows, positions, article totals, batch accounts
// and bins of the differing positions corrected in one unit of work, then every mark cleared in
// another), against the same row updates as prepared statements in one transaction on a plain
// Qt connection (goal on SQLite: at most 4x). Starting the stocktaking (20,000 positions and
// marks) is reported beside it, and the statements both run (goal: written set by set, not a
// statement per unit or position). Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG
// holds a server's connection text.
#include "BenchDatabase.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/modLagerbuchung.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;
namespace lb = tarvik::warehouse::modLagerbuchung;
namespace mi = tarvik::warehouse::modInventur;

namespace {

// The literals in fill depend on these counts. 20000 units over 20 articles are 1000 each, with 10
// apiece a stock of 10000; over 200 bins they are 100 each, with 20 kg apiece 2000 occupied.
// Whoever changes a count has to change those literals too.
constexpr int kEinheiten = 20000;
// zaehlungen multiplies its index by ten, so ten times this number must not exceed kEinheiten; at
// present it reaches it exactly.
constexpr int kDifferenzen = 2000;
constexpr int kArtikel = 20;
constexpr int kPlaetze = 200;

// Set in main before the counting and the benchmarks, which all need the databases; it points at a
// local of main.
BenchEngines* g_engines = nullptr;

// Put in front of an INSERT ... SELECT that reads from n. Its placeholder comes first in the text,
// so the row count must be the first bound value, ahead of those of the statement appended.
const QString kSerie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// Mandant 1 and Standort 1 are the ones fill creates; under other numbers the stocktaking would
// look for rows that are not there.
Session sitzung()
{
    Session s;
    s.lngMandant = 1;
    s.lngStandort = 1;
    s.strAnwender = QStringLiteral("bench");
    return s;
}

// A rack warehouse of 200 bins with 100 units each (10 of quantity, 20 kg), 20 batch articles,
// a journal row per unit.
void fill(BenchDatabase& b)
{
    // The tables must already exist when this runs, as it only inserts. Everything goes into one
    // unit of work, with the master rows written before the rows that name them.
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Lager')"));
    unit.exec(
        QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager, RegallagerJN) VALUES (1, 1, 1, 'Regal', 1)"));
    unit.exec(QStringLiteral(
        "INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) VALUES (1, 1, 1, 1, 'B')"));
    unit.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                             "VALUES (1, 1, 1, 1, 1, 'Z')"));
    // The weights follow from the units below: 100 units of 20 kg occupy 2000, which leaves
    // 100000000 - 2000 = 99998000 free.
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, "
                             "StandortID, GewichtMax, GewichtBelegt, GewichtFrei) "
                             "SELECT 1, 1, 1, 1, 'P' || i, 1, 100000000, 2000, 99998000 FROM n"),
        { kPlaetze });
    unit.exec(kSerie
            + QStringLiteral(
                "INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) SELECT 1, 'ART' || i, 'Artikel' FROM n"),
        { kArtikel });
    // Lagerbestand is the sum of the article's units, 1000 times 10. It has to agree with them, as
    // the correction adjusts article totals.
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN, Lagerbestand) "
                             "SELECT 1, 'ART' || i, 1, 10000 FROM n"),
        { kArtikel });
    // Article, bin and batch follow from the unit's number: unit 10 is ART11 in P11 with batch
    // CH10. As 20 divides 200, each bin holds a single article. The pair of article and batch
    // repeats every 100 units, so there are 100 such pairs. The values bound are the row count,
    // then the two divisors in the order of their placeholders.
    unit.exec(kSerie
            + QStringLiteral("INSERT INTO Buchungseinheiten (Mandant, BuchungsID, BuchungsartID, ArtikelNr, StandortID, LagerID, "
                             "LagerbereichID, LagerzoneID, Stellplatz, Charge, Menge, Ursprungsmenge, Gewicht, Anwender) "
                             "SELECT 1, i, 4, 'ART' || (1 + i % ?), 1, 1, 1, 1, 'P' || (1 + i % ?), 'CH' || (i % 50), 10, 10, "
                             "20, 'bench' FROM n"),
        { kEinheiten, kArtikel, kPlaetze });
    // Uses the same expressions as the units, so each journal row names the article, bin and batch
    // of its unit. BewegungsID and BuchungsID are both i, which takes up the journal numbers 1 to
    // 20000.
    unit.exec(kSerie
            + QStringLiteral(
                "INSERT INTO Lagerbewegungen (Mandant, BewegungsID, BuchungsartID, BuchungsID, ArtikelNr, StandortID, "
                "LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, Menge, DatumBuchung, Anwender) "
                "SELECT 1, i, 4, i, 'ART' || (1 + i % ?), 1, 1, 1, 1, 'P' || (1 + i % ?), 'CH' || (i % 50), 10, "
                "'2026-05-04 00:00:00.000', 'bench' FROM n"),
        { kEinheiten, kArtikel, kPlaetze });
    unit.commit();
}

// Exactly the BuchungsID values that fill assigns, from 1 up to and including kEinheiten.
QList<qint64> alleEinheiten()
{
    QList<qint64> ids;
    for (int i = 1; i <= kEinheiten; ++i)
        ids.append(i);
    return ids;
}

// Every tenth position counted one more or one less than it holds (alternating), so the stock
// stays where it was over the runs.
QList<mi::Zaehlung> zaehlungen(int lauf)
{
    // An even lauf counts 11 and an odd one 9, so two runs in a row never hand in the same
    // quantity. The position numbers are 10, 20 and so on up to 20000.
    QList<mi::Zaehlung> list;
    for (int i = 1; i <= kDifferenzen; ++i)
        list.append({ qint64(i) * 10, Decimal(lauf % 2 == 0 ? 11 : 9) });
    return list;
}

// Times Starten alone. Each stocktaking is closed with the timer paused, so that the next
// iteration does not start over units still held by an open one. The id list is built before the
// loop and is not timed.
void BM_Start(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const Session s = sitzung();
    const QList<qint64> ids = alleEinheiten();
    for (auto _ : state) {
        const qint64 id = mi::Starten(s, b.db(), { 1, 1, 1, 1 }, QStringLiteral("Bench"), ids);
        state.PauseTiming();
        mi::Abschliessen(s, b.db(), id);
        state.ResumeTiming();
    }
    // The library divides this by the measured time. Three iterations count as 60000 positions.
    state.counters["positions/s"] = benchmark::Counter(double(state.iterations()) * kEinheiten, benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Each iteration needs a stocktaking of its own, because closing ends it. Starting it and building
// the counts happen with the timer paused; the correction and the closing are measured together.
void BM_KorrekturAbschluss(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const Session s = sitzung();
    const QList<qint64> ids = alleEinheiten();
    int lauf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 id = mi::Starten(s, b.db(), { 1, 1, 1, 1 }, QStringLiteral("Bench"), ids);
        // lauf starts at 0 with every call of the function, so three iterations count 11, 9 and
        // 11.
        const QList<mi::Zaehlung> z = zaehlungen(lauf++);
        state.ResumeTiming();
        // The correction comes first, while the stocktaking is still open; Abschliessen then ends
        // it under the same id.
        mi::Korrigieren(s, b.db(), id, z);
        mi::Abschliessen(s, b.db(), id);
    }
    state.counters["units/s"] = benchmark::Counter(double(state.iterations()) * kEinheiten, benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The same row updates, prepared, in one transaction: per differing position its unit, a journal
// row of its own and its position; per article, batch and bin their row; then the mark of every unit and bin.
void BM_PlainUpdates(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString name = QStringLiteral("bench-inventur");
    {
        // Opened beside the program's own connection. The inner scope destroys the connection and
        // its eight queries before removeDatabase, as Qt requires.
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
        QSqlQuery einheit(raw), bewegung(raw), position(raw), artikel(raw), charge(raw), platz(raw), marke(raw), platzMarke(raw);
        // All statements are prepared before the loop, so only binding and execution are measured.
        // The values passed to run below must follow the order of the placeholders, with those of
        // SET ahead of those of WHERE.
        einheit.prepare(QStringLiteral("UPDATE Buchungseinheiten SET Menge = ?, Gewicht = ?, AnbruchJN = ?, AnzahlAnbruch = ? "
                                       "WHERE Mandant = ? AND BuchungsID = ?"));
        bewegung.prepare(QStringLiteral("INSERT INTO Lagerbewegungen (Mandant, BewegungsID, BuchungsartID, BuchungsID, Menge, "
                                        "AnbruchJN, DatumBuchung) VALUES (?, ?, 10, ?, ?, ?, ?)"));
        // Counts on across the iterations, because the journal rows are committed and stay. It is
        // raised before use, so three iterations take 900000001 to 900006000.
        qint64 bewegungsID = 900000000; // above the journal rows the program writes
        position.prepare(QStringLiteral("UPDATE Inventurpositionen SET KorrekturMenge = ? WHERE Mandant = ? AND InventurID = ? "
                                        "AND InventurPosition = ?"));
        artikel.prepare(QStringLiteral("UPDATE ArtikelstammLager SET Lagerbestand = ? WHERE Mandant = ? AND ArtikelNr = ?"));
        charge.prepare(
            QStringLiteral("UPDATE Chargenkonto SET Lagerbestand = ? WHERE Mandant = ? AND ArtikelNr = ? AND Charge = ?"));
        platz.prepare(
            QStringLiteral("UPDATE Stellplaetze SET GewichtBelegt = ?, GewichtFrei = ? WHERE Mandant = ? AND LagerID = ? "
                           "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"));
        marke.prepare(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 0, DatumInventur = NULL WHERE Mandant = ? "
                                     "AND BuchungsID = ?"));
        platzMarke.prepare(QStringLiteral("UPDATE Stellplaetze SET InventurJN = 0, DatumInventur = NULL WHERE Mandant = ? "
                                          "AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"));
        // Binds the list by position, the first value to placeholder 0, and executes. A list
        // shorter than the statement's placeholders would leave values of the previous execution
        // bound.
        const auto run = [](QSqlQuery& q, const QVariantList& v) {
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v.at(i));
            q.exec();
        };
        for (auto _ : state) {
            // One transaction per iteration, with its commit inside the timing. Without it, each
            // row update would be committed by itself and the comparison would mostly measure
            // commits.
            raw.transaction();
            for (int i = 1; i <= kDifferenzen; ++i) {
                const qint64 u = qint64(i) * 10;
                // Writes the quantity 10 and the weight 20 that fill gave the unit, so these two
                // columns hold their filled values after the run.
                run(einheit, { QStringLiteral("10"), QStringLiteral("20"), 1, 0, 1, u });
                run(bewegung, { 1, ++bewegungsID, u, QStringLiteral("-1"), 1, QDateTime::currentDateTime() });
                run(position, { QStringLiteral("10"), 1, 0, u });
            }
            for (int a = 1; a <= kArtikel; ++a)
                run(artikel, { QStringLiteral("10000"), 1, QStringLiteral("ART%1").arg(a) });
            // 50 batches times 2 articles are 100 updates, as many as there are pairs of article
            // and batch among the filled units.
            for (int c = 0; c < 50; ++c)
                for (int a = 1; a <= 2; ++a)
                    run(charge, { QStringLiteral("0"), 1, QStringLiteral("ART%1").arg(a), QStringLiteral("CH%1").arg(c) });
            for (int p = 1; p <= kPlaetze; ++p)
                run(platz, { QStringLiteral("2000"), QStringLiteral("99998000"), 1, 1, 1, 1, QStringLiteral("P%1").arg(p) });
            // The largest share of the work. An iteration executes 3 * 2000 statements for the
            // differences, 20 for articles, 100 for batches, 200 for bins, then 20000 and 200 for
            // the marks: 26520 in all.
            for (int u = 1; u <= kEinheiten; ++u)
                run(marke, { 1, u });
            for (int p = 1; p <= kPlaetze; ++p)
                run(platzMarke, { 1, 1, 1, 1, QStringLiteral("P%1").arg(p) });
            raw.commit();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Based on the 20000 units, not on the statements run, so the rate compares directly with that
    // of BM_KorrekturAbschluss.
    state.counters["units/s"] = benchmark::Counter(double(state.iterations()) * kEinheiten, benchmark::Counter::kIsRate);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The statements a start of 20,000 positions (with its closing) and a correction of 2,000
// differing positions (with its closing) run, counted outside the measured time: written set by
// set, they do not grow with the positions. The second correction puts the stock back.
int g_anweisungen[2][2];

// Fills one row of g_anweisungen: index 0 for a start with its closing, index 1 for a correction
// with its closing. engine is used as an array index and must be 0 or 1. Called from main before
// the benchmarks run, so the counts are there when the reporter prints them.
void anweisungenZaehlen(BenchDatabase& b, int engine)
{
    const Session s = sitzung();
    int n = 0;
    // The observer holds a reference to the local n, so it must be taken off again before this
    // function returns.
    b.db().setStatementObserver([&n](const QString&, const QVariantList&) { ++n; });
    const qint64 start = mi::Starten(s, b.db(), { 1, 1, 1, 1 }, QStringLiteral("Bench"), alleEinheiten());
    mi::Abschliessen(s, b.db(), start);
    g_anweisungen[engine][0] = n;
    const qint64 id = mi::Starten(s, b.db(), { 1, 1, 1, 1 }, QStringLiteral("Bench"), alleEinheiten());
    // Set back after the second Starten, so that the statements of that start do not count towards
    // the correction.
    n = 0;
    mi::Korrigieren(s, b.db(), id, zaehlungen(0));
    mi::Abschliessen(s, b.db(), id);
    g_anweisungen[engine][1] = n;
    // From here on nothing is counted; the last stocktaking below does not enter the figures.
    b.db().setStatementObserver({});
    const qint64 zurueck = mi::Starten(s, b.db(), { 1, 1, 1, 1 }, QStringLiteral("Bench"), alleEinheiten());
    mi::Korrigieren(s, b.db(), zurueck, zaehlungen(1));
    mi::Abschliessen(s, b.db(), zurueck);
}

// Passes each run on to the console output and keeps its time by name. The ratio and the statement
// figures can be printed only at the end, when both benchmarks of an engine have reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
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
        for (int e : { 0, 1 }) {
            // The names must match those the library builds: the function, the Arg value and,
            // because main fixes the number, /iterations:3. If Iterations changes in main without
            // these strings, the lookups find nothing and no ratio appears.
            const std::string lauf = "BM_KorrekturAbschluss/" + std::to_string(e) + "/iterations:3";
            const std::string plain = "BM_PlainUpdates/" + std::to_string(e) + "/iterations:3";
            const std::string start = "BM_Start/" + std::to_string(e) + "/iterations:3";
            // An engine that was not opened, or a benchmark left out by a filter, skips the whole
            // block, including the statement counts.
            if (!m_times.count(lauf) || !m_times.count(plain) || m_times[plain] <= 0)
                continue;
            const double r = m_times[lauf] / m_times[plain];
            const double goal = 4.0;
            // The comparison with the goal is made for both engines; for index 1 the output adds
            // that the goal was stated for SQLite.
            std::printf("%s: correction and closing of 20,000 units / the plain updates   %6.2fx  (goal <= %.0fx%s) %s\n",
                BenchEngines::name(e), r, goal, e == 0 ? "" : ", stated for SQLite", r <= goal ? "ok" : "MISSED");
            if (m_times.count(start))
                std::printf("%s: start of 20,000 positions and marks   %.0f ms\n", BenchEngines::name(e), m_times[start]);
            // Both limits come to 1000 statements: 0.5 times 2000 positions and 0.05 times 20000
            // units. They are strict, so exactly 1000 counts as missed, while 300 statements for a
            // correction give 0.15 a position and pass.
            const double jePosition = double(g_anweisungen[e][1]) / kDifferenzen;
            const double jeEinheit = double(g_anweisungen[e][0]) / kEinheiten;
            std::printf("%s: statements of a start and closing %d (%.3f a unit), of a correction and closing %d (%.3f a "
                        "differing position)  (goal: written set by set, under 0.05 a unit and 0.5 a position) %s\n",
                BenchEngines::name(e), g_anweisungen[e][0], jeEinheit, g_anweisungen[e][1], jePosition,
                jeEinheit < 0.05 && jePosition < 0.5 ? "ok" : "MISSED");
        }
    }

private:
    // Milliseconds per iteration, the unit given at registration. The start time is printed as ms
    // straight from here.
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    QCoreApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    const std::vector<int> list = engines.open(fill);
    // Done for every engine before registration, so that the observer is off again and its cost
    // does not enter the timings.
    for (int e : list)
        anweisungenZaehlen(engines.get(e), e);
    // The library runs benchmarks in the order of registration. The count is fixed at three
    // because an iteration is long and BM_KorrekturAbschluss and BM_Start also do much unmeasured
    // work; left to itself, the library would repeat them until the measured time alone is enough.
    for (int e : list) {
        benchmark::RegisterBenchmark("BM_PlainUpdates", BM_PlainUpdates)->Arg(e)->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_KorrekturAbschluss", BM_KorrekturAbschluss)
            ->Arg(e)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Start", BM_Start)->Arg(e)->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
