// A document window's head and lines against the bare statements they stand for:
//   - adding a line to a head with 500 lines (next number, the line, the head's totals, in one
//     unit of work) and reading that line back for the list, against a prepared INSERT of the
//     line plus a SELECT of one row, committed                          (goal: at most 3x)
//   - opening a document with 50 lines (the head found by its key, its lines for the list and
//     its totals), against the bare SELECTs of the head and of its lines (goal: at most 3x)
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "services/frame/RecordRows.h"
#include "services/frame/WindowSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;
using namespace tarvik::services::frame;

namespace {

// Set in main before anything is registered. The benchmark functions receive only a State, so this
// pointer is how they reach the databases. It points at a local of main and is valid until main
// returns.
BenchEngines* g_engines = nullptr;
// Part of the primary key of heads, lines and rate rows. fill, findDocument and the bare
// statements all bind this same value, so that they meet the same rows.
const int kJahr = 2026;
constexpr qint64 kGross = 1; // the head with 500 lines
constexpr qint64 kOffen = 2; // the head with 50 lines

// Spliced into the middle of both CREATE TABLE statements. It ends in a comma, so a further column
// or a table constraint must follow it: AenderungsgrundID in the head table, PRIMARY KEY in the
// line table.
const QString kAudit
    = QStringLiteral("DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50), ");

// Handed to BenchEngines::open as the callback that prepares a database. Tables and rows are
// written in one unit of work, heads before lines because the lines refer to them by foreign key,
// and the rate rows last because they are summed from the lines. The schema and statistics calls
// follow once the unit is committed.
void fill(BenchDatabase& b)
{
    db::Database& d = b.db();
    {
        db::UnitOfWork unit(d);
        // The amounts, the status and the other NOT NULL columns outside the key need a default or
        // a value from the INSERT below, which names only five columns. A new NOT NULL column
        // without a default would make that INSERT fail.
        d.execDirect(QStringLiteral("CREATE TABLE BenchBelegKopf (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                                    "BelegJahr INTEGER NOT NULL, StandortID INTEGER NOT NULL, KundenID INTEGER, "
                                    "Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10, Bemerkung VARCHAR(100), Kopftext TEXT, "
                                    "Nettobetrag NUMERIC(18,4) NOT NULL DEFAULT 0, Mwst NUMERIC(18,4) NOT NULL DEFAULT 0, "
                                    "Bruttobetrag NUMERIC(18,4) NOT NULL DEFAULT 0, ")
            + kAudit + QStringLiteral("AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, BelegNr, BelegJahr))"));
        // The key is the head's key plus Position, so a line number is unique within its document
        // only. Preis, ust, Gewicht and Nettobetrag may be null, which is why the bare INSERT can
        // leave Nettobetrag out.
        d.execDirect(QStringLiteral("CREATE TABLE BenchBelegPosition (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                                    "BelegJahr INTEGER NOT NULL, Position INTEGER NOT NULL, ArtikelNr VARCHAR(50) NOT NULL, "
                                    "Menge NUMERIC(18,4) NOT NULL DEFAULT 0, Preis NUMERIC(18,4), PreisProeinheit NUMERIC(18,4), "
                                    "Rabatt NUMERIC(18,6) NOT NULL DEFAULT 0, ust NUMERIC(18,4), Gewicht NUMERIC(18,4), "
                                    "Nettobetrag NUMERIC(18,2), ReserviertJN SMALLINT NOT NULL DEFAULT 0, Verarbeitungsstatus "
                                    "INTEGER NOT NULL DEFAULT 10, ")
            + kAudit
            + QStringLiteral("PRIMARY KEY (Mandant, BelegNr, BelegJahr, Position), FOREIGN KEY (Mandant, BelegNr, BelegJahr) "
                             "REFERENCES BenchBelegKopf (Mandant, BelegNr, BelegJahr))"));
        // One row per document and tax rate. All columns are whole numbers: the INSERT at the end
        // of the unit stores rates, weights and quantities in millionths and net amounts in
        // hundredths, so a rate of 0.19 becomes the key value 190000.
        d.execDirect(QStringLiteral("CREATE TABLE BenchBelegSteuersatz (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                                    "BelegJahr INTEGER NOT NULL, Satz BIGINT NOT NULL, Netto BIGINT NOT NULL, "
                                    "Gewicht BIGINT NOT NULL, Menge BIGINT NOT NULL, "
                                    "PRIMARY KEY (Mandant, BelegNr, BelegJahr, Satz))"));
        // Passes the head table through unchanged. The window settings name a view and a table
        // separately, and this supplies the view.
        d.execDirect(QStringLiteral("CREATE VIEW vw_BenchBelegBearbeiten AS SELECT * FROM BenchBelegKopf"));
        // Client companies 1 and 2, a thousand heads each; heads 1 and 2 of client company 1
        // carry 500 and 50 lines.
        unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                 "INSERT INTO BenchBelegKopf (Mandant, BelegNr, BelegJahr, StandortID, KundenID) "
                                 "SELECT m.Mandant, n.i, ?, 1, 7 FROM n CROSS JOIN (SELECT 1 AS Mandant UNION ALL SELECT 2) m"),
            { kJahr });
        for (const auto& [nr, lines] : { std::pair { kGross, 500 }, std::pair { kOffen, 50 } })
            unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO BenchBelegPosition (Mandant, BelegNr, BelegJahr, Position, ArtikelNr, Menge, "
                                     "Preis, PreisProeinheit, ust, Gewicht, Nettobetrag) SELECT 1, ?, ?, n.i, 'A' || n.i, "
                                     "1 + n.i % 7, 2.5 + n.i % 10, 1, CASE WHEN n.i % 4 = 0 THEN 0.07 ELSE 0.19 END, 0.5, "
                                     "(1 + n.i % 7) * (2.5 + n.i % 10) FROM n"),
                { lines, nr, kJahr });
        // Derives the rate rows from the lines just written, so that they agree from the start.
        // With 50 lines, the 12 whose number is divisible by 4 fall under rate 70000 and the other
        // 38 under 190000. Each line weighs 0.5, or 500000 millionths, so the first row's Gewicht
        // is 6000000. The rounded rate is also the grouping expression, which keeps one row per
        // stored rate.
        unit.exec(
            QStringLiteral("INSERT INTO BenchBelegSteuersatz SELECT Mandant, BelegNr, BelegJahr, "
                           "CAST(ROUND(ust * 1000000) AS BIGINT), SUM(CAST(ROUND(Nettobetrag * 100) AS BIGINT)), "
                           "SUM(CAST(ROUND(Gewicht * 1000000) AS BIGINT)), SUM(CAST(ROUND(Menge * 1000000) AS BIGINT)) "
                           "FROM BenchBelegPosition GROUP BY Mandant, BelegNr, BelegJahr, CAST(ROUND(ust * 1000000) AS BIGINT)"));
        unit.commit();
    }
    // Called when the tables and the view exist and are committed, and before a benchmark works
    // through this database object.
    d.forgetSchema();
    // Freshly filled PostgreSQL tables have no planner statistics until ANALYZE or autovacuum has
    // run. Collecting them here keeps the query plans, and so the timings, from depending on when
    // autovacuum gets to the tables.
    if (d.engine() == db::Engine::PostgreSQL)
        d.execDirect(QStringLiteral("ANALYZE"));
}

// Describes the bench tables to the window's row code. BM_AddLine and BM_OpenDocument share it, so
// both measure the same configuration. Table and column names are plain strings that must match
// the CREATE statements in fill; the compiler does not check them.
WindowSettings settings()
{
    WindowSettings w;
    w.table = QStringLiteral("BenchBelegKopf");
    w.view = QStringLiteral("vw_BenchBelegBearbeiten");
    w.key = { QStringLiteral("BelegNr"), QString(), QStringLiteral("BBel"), KeyBinding::Mode::NumberRange };
    // The columns that identify a document besides its number. The benchmarks pass findDocument
    // the values fill gave to the heads: StandortID 1, KundenID 7 and kJahr.
    w.document = { QStringLiteral("BelegJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID") };
    w.changeReasons = false;
    LineTable lines;
    lines.table = QStringLiteral("BenchBelegPosition");
    // The names are the same on both sides of each pair. These three columns plus Position, set
    // next as the number column, make up the primary key of the line table.
    lines.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("BelegNr"), QStringLiteral("BelegNr") }, { QStringLiteral("BelegJahr"), QStringLiteral("BelegJahr") } };
    lines.numberColumn = QStringLiteral("Position");
    lines.amounts.gewicht = QStringLiteral("Gewicht");
    lines.amounts.netto = QStringLiteral("Nettobetrag");
    // The table fill seeds by grouping the lines. Its rows must match the lines before the first
    // benchmark runs.
    lines.rateSums = QStringLiteral("BenchBelegSteuersatz");
    // Ties each sum to the head column of that amount. These are the three NUMERIC head columns
    // that fill creates with default 0.
    lines.sums = { { LineSum::Kind::Netto, QStringLiteral("Nettobetrag"), QString() },
        { LineSum::Kind::Mwst, QStringLiteral("Mwst"), QString() },
        { LineSum::Kind::Brutto, QStringLiteral("Bruttobetrag"), QString() } };
    lines.document = true;
    w.lineTables = { lines };
    return w;
}

// Mandant 1 is the one to use here: fill gives heads to 1 and 2, but lines only to 1.
Session benchSession()
{
    Session s;
    s.lngMandant = 1;
    s.strAnwender = QStringLiteral("bench");
    return s;
}

// Adds one line to the head of 500 lines and reads it back for the list; the line added is
// removed again outside the timing, so the head keeps its 500 lines.
void BM_AddLine(benchmark::State& state)
{
    // range(0) is the engine index that main passed with Arg; it selects the database here and the
    // label at the end.
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    Session s = benchSession();
    const WindowSettings w = settings();
    // Built once before the loop. The timer starts when the loop begins, so construction and
    // finding the document are not part of the time of adding a line.
    RecordRows rows(s, b.db(), w, false);
    rows.findDocument({ 1, 1, kGross, kJahr, 7 });
    // The key is taken once and serves both the read-back and the removal in every iteration.
    const QVariantList head = rows.lineHeadKey();
    for (auto _ : state) {
        // The request is built anew in each iteration and inside the timing. With writeMain off it
        // carries just the one line. No Position is given among the values; the number comes back
        // in outcome.lineNumbers.
        SaveRequest request;
        request.writeMain = false;
        LineRequest line;
        // The same values as in the bare INSERT, so that both sides store the same line. fromUnits
        // takes millionths here: 12'500'000 stands for 12.5 and 190'000 for 0.19.
        line.values = { { QStringLiteral("ArtikelNr"), QStringLiteral("A1") }, { QStringLiteral("Menge"), 3 },
            { QStringLiteral("Preis"), Decimal::fromUnits(12'500'000) }, { QStringLiteral("PreisProeinheit"), 1 },
            { QStringLiteral("ust"), Decimal::fromUnits(190'000) }, { QStringLiteral("Gewicht"), 1 } };
        request.lines.append(line);
        const SaveOutcome outcome = rows.save(request);
        if (!outcome.saved()) {
            // SkipWithError only marks the run as failed; it does not leave the loop, so the break
            // is needed. The temporary std::string lives to the end of the statement, long enough
            // for the library to copy the text.
            state.SkipWithError(outcome.description.toStdString().c_str());
            break;
        }
        // Reads the line under the number the save returned. DoNotOptimize keeps the result alive,
        // so the read cannot be dropped as unused.
        benchmark::DoNotOptimize(rows.lineRows()->line(head, QVariantList { outcome.lineNumbers.value(0) }));
        state.PauseTiming();
        // Removes the line by the number just given out rather than a fixed one. Pausing and
        // resuming costs some time itself, but the bare benchmark does it once per iteration too,
        // so the cost falls on both sides of the ratio.
        rows.removeLine(rows.documentLines(), head, nullptr, { outcome.lineNumbers.value(0) });
        state.ResumeTiming();
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The bare statements: a prepared INSERT of the line and a SELECT of one row, committed.
void BM_BareInsertAndSelect(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString name = QStringLiteral("bench-bare-line");
    {
        // A connection of its own, so that the statements bypass the program's database layer.
        // Connection and queries live in this inner scope because Qt requires them to be gone
        // before removeDatabase is called with their name.
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
        QSqlQuery insert(raw);
        // Prepared once outside the loop. In all three statements the placeholders stand for
        // BelegNr, BelegJahr and Position in this order, so the binding positions 0 to 2 mean the
        // same everywhere.
        insert.prepare(
            QStringLiteral("INSERT INTO BenchBelegPosition (Mandant, BelegNr, BelegJahr, Position, ArtikelNr, "
                           "Menge, Preis, PreisProeinheit, ust, Gewicht) VALUES (1, ?, ?, ?, 'A1', 3, 12.5, 1, 0.19, 1)"));
        QSqlQuery select(raw);
        // Forward-only has to be set before the query is executed. It spares Qt from keeping rows
        // for backward moves that are not made here.
        select.setForwardOnly(true);
        select.prepare(QStringLiteral("SELECT * FROM BenchBelegPosition WHERE Mandant = 1 AND BelegNr = ? AND BelegJahr = ? "
                                      "AND Position = ?"));
        QSqlQuery remove(raw);
        remove.prepare(QStringLiteral("DELETE FROM BenchBelegPosition WHERE Mandant = 1 AND BelegNr = ? AND BelegJahr = ? "
                                      "AND Position = ?"));
        for (auto _ : state) {
            // The transaction covers the INSERT alone. The SELECT comes after the commit and so
            // reads the committed row.
            raw.transaction();
            insert.bindValue(0, kGross);
            insert.bindValue(1, kJahr);
            // The first number after the 500 filled lines. It can stay constant because each
            // iteration deletes the line again; with the row still there, the next INSERT would
            // violate the primary key.
            insert.bindValue(2, 501);
            insert.exec();
            raw.commit();
            select.bindValue(0, kGross);
            select.bindValue(1, kJahr);
            select.bindValue(2, 501);
            select.exec();
            select.next();
            for (int c = 0; c < select.record().count(); ++c)
                benchmark::DoNotOptimize(select.value(c));
            // Releases the result before the row is deleted, so no open read stands in the way of
            // the DELETE or of the next transaction.
            select.finish();
            state.PauseTiming();
            remove.bindValue(0, kGross);
            remove.bindValue(1, kJahr);
            remove.bindValue(2, 501);
            remove.exec();
            state.ResumeTiming();
        }
    }
    // The library may call this function several times while it looks for a suitable iteration
    // count. Removing the connection lets each call add it again under the same name.
    QSqlDatabase::removeDatabase(name);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Opening the document of 50 lines: the head by its key, its lines for the list, its totals.
void BM_OpenDocument(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    Session s = benchSession();
    const WindowSettings w = settings();
    RecordRows rows(s, b.db(), w, false);
    for (auto _ : state) {
        // Inside the loop, unlike in BM_AddLine, because finding the head is part of what is
        // measured. It has to come first: the lines are then read under the key of the document
        // found.
        rows.findDocument({ 1, 1, kOffen, kJahr, 7 });
        const db::RowSet lines = rows.lineRows()->lines(rows.lineHeadKey());
        // Takes the rows read on the line before, so the lines for the list also serve the totals.
        benchmark::DoNotOptimize(rows.lineRows()->totalsOf(lines));
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// The bare SELECTs of the head and of its lines, every value taken out.
void BM_BareOpen(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString name = QStringLiteral("bench-bare-open");
    {
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
        QSqlQuery head(raw);
        head.setForwardOnly(true);
        head.prepare(QStringLiteral("SELECT * FROM BenchBelegKopf WHERE Mandant = 1 AND BelegNr = ? AND BelegJahr = ?"));
        QSqlQuery lines(raw);
        lines.setForwardOnly(true);
        lines.prepare(QStringLiteral("SELECT * FROM BenchBelegPosition WHERE Mandant = 1 AND BelegNr = ? AND BelegJahr = ? "
                                     "ORDER BY Position"));
        for (auto _ : state) {
            // Both statements have the same two placeholders in the same order, so one loop body
            // serves head and lines.
            for (QSqlQuery* q : { &head, &lines }) {
                q->bindValue(0, kOffen);
                q->bindValue(1, kJahr);
                q->exec();
                const int n = q->record().count();
                while (q->next())
                    for (int c = 0; c < n; ++c)
                        benchmark::DoNotOptimize(q->value(c));
                q->finish();
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Prints the usual console table and also keeps each run's time, so that the ratios can be formed
// when all benchmarks are done. A ratio needs two benchmarks, and they are reported one after the
// other.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The full name includes the argument, such as BM_AddLine/0, which keeps the engines
        // apart. A later run of the same name replaces the earlier time.
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [&](const std::string& a, const std::string& b, const std::string& what, double goal) {
            // A benchmark filtered out on the command line or an engine that was not opened leaves
            // no time, and its ratio is not printed. The count checks come first because
            // operator[] would otherwise insert an entry of zero.
            if (!m_times.count(a) || !m_times.count(b) || m_times[b] <= 0)
                return;
            const double r = m_times[a] / m_times[b];
            // The goal itself still passes. 90 µs against 40 µs gives 2.25x and ok; 130 µs against
            // 40 µs gives 3.25x and MISSED.
            std::printf("%-62s %6.2fx  (goal <= %.1fx) %s\n", what.c_str(), r, goal, r <= goal ? "ok" : "MISSED");
        };
        std::printf("\nRatios\n");
        // Tries both engine indexes, whether opened or not. The index becomes the suffix /0 or /1
        // that the library appends to a name for its Arg value.
        for (int e : { 0, 1 }) {
            const QString n = QStringLiteral("/") + QString::number(e);
            const QString engine = QString::fromLatin1(BenchEngines::name(e)) + QStringLiteral(": ");
            const auto s = [](const QString& text) { return text.toStdString(); };
            ratio(s(QStringLiteral("BM_AddLine") + n), s(QStringLiteral("BM_BareInsertAndSelect") + n),
                s(engine + QStringLiteral("add a line to 500 / bare insert and select")), 3.0);
            ratio(s(QStringLiteral("BM_OpenDocument") + n), s(QStringLiteral("BM_BareOpen") + n),
                s(engine + QStringLiteral("open a document of 50 lines / bare selects")), 3.0);
        }
    }

private:
    // Real time per iteration by full benchmark name. Both sides of a ratio are registered in
    // microseconds, so the unit cancels out.
    std::map<std::string, double> m_times;
};

} // namespace

// The order matters: the application object exists before Qt loads its SQL drivers, the databases
// are filled before benchmarks are registered for them, and engines outlives the run because
// g_engines points at it.
int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    QCoreApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    const std::vector<int> list = engines.open(fill);
    // Registered at run time instead of by macro, because the engines available are known only
    // after opening. Each index serves as the Arg value and so later as the index for get.
    for (int e : list) {
        benchmark::RegisterBenchmark("BM_AddLine", BM_AddLine)->Arg(e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareInsertAndSelect", BM_BareInsertAndSelect)->Arg(e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_OpenDocument", BM_OpenDocument)->Arg(e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareOpen", BM_BareOpen)->Arg(e)->Unit(benchmark::kMicrosecond);
    }
    // Takes the library's own flags out of the arguments. A filter given there limits what runs,
    // but the databases have been filled by then in any case.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
