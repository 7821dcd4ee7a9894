// The window's cursor against the bare statement it stands for: rows are read on demand, so a
// cursor move should cost about one SELECT of one row by its key, whatever the table's size.
//   - opening a cursor over 100,000 rows at the last row, against a prepared
//     SELECT of one row by key                                         (goal: at most 3x)
//   - "next row" on that cursor, against the same SELECT               (goal: at most 3x)
//   - opening a cursor over 100,000 rows, against opening one over 100 rows (goal: at most 2x)
// Runs on SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text.
#include "BenchDatabase.h"
#include "core/Allocator.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

using namespace tarvik;

namespace {

constexpr int kBig = 100000;
constexpr int kSmall = 100;

BenchEngines* g_engines = nullptr;
QString table(int rows)
{
    return rows == kBig ? QStringLiteral("CursorGross") : QStringLiteral("CursorKlein");
}

// Two tables of ten columns, keyed by (Mandant, ID) like the business tables: 100,000 rows and
// 100 rows of client company 1, plus rows of client company 2 that the cursor must pass over.
void fill(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    const QString date = b.db().engine() == db::Engine::PostgreSQL ? QStringLiteral("TIMESTAMP '2026-05-04 13:14:15'")
                                                                   : QStringLiteral("'2026-05-04 13:14:15.000'");
    for (int rows : { kBig, kSmall }) {
        b.db().execDirect(QStringLiteral("CREATE TABLE ") + table(rows)
            + QStringLiteral(" (Mandant INTEGER NOT NULL, ID INTEGER NOT NULL, Text1 VARCHAR(50), "
                             "Text2 VARCHAR(50), Menge NUMERIC(18,4), Preis NUMERIC(18,4), Datum TIMESTAMP, "
                             "Status INTEGER, SperreJN SMALLINT, Bemerkung VARCHAR(100), PRIMARY KEY (Mandant, ID))"));
        unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO ")
                + table(rows)
                + QStringLiteral(" SELECT m.Mandant, n.i, 'Artikel ' || n.i, 'Charge ' || (n.i % 97), n.i * 0.25, "
                                 "3.5 + n.i % 10, ")
                + date
                + QStringLiteral(", n.i % 5 * 10, 0, 'Bemerkung zur Zeile ' || n.i "
                                 "FROM n CROSS JOIN (SELECT 1 AS Mandant UNION ALL SELECT 2) m"),
            { rows });
    }
    unit.commit();
    b.db().forgetSchema();
    if (b.db().engine() == db::Engine::PostgreSQL)
        b.db().execDirect(QStringLiteral("ANALYZE"));
}

const db::Conditions& client()
{
    static const db::Conditions c { { QStringLiteral("Mandant"), 1 } };
    return c;
}

// The bare statement: a prepared SELECT of one row by its key on a plain Qt connection, every
// value taken out of the result.
void BM_SelectByKey(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString name = QStringLiteral("bench-bykey");
    {
        QSqlDatabase raw = openSqlConnection(db::resolveConnection(b.connectionText()), name, 0);
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM CursorGross WHERE Mandant = ? AND ID = ?"));
        int id = 0;
        for (auto _ : state) {
            id = id % kBig + 1;
            q.bindValue(0, 1);
            q.bindValue(1, id);
            q.exec();
            q.next();
            const int n = q.record().count();
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(q.value(c));
            q.finish();
        }
    }
    QSqlDatabase::removeDatabase(name);
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Opening a window's cursor at the last row: what the window shows first when it opens there.
void BM_OpenAtLast(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString t = table(int(state.range(1)));
    for (auto _ : state) {
        db::TableCursor c(b.db(), t, client(), {}, db::TableCursor::Open::AtLast);
        benchmark::DoNotOptimize(c.value(QStringLiteral("ID")));
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Opening at the first row, as a window opens.
void BM_OpenAtFirst(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    const QString t = table(int(state.range(1)));
    for (auto _ : state) {
        db::TableCursor c(b.db(), t, client());
        benchmark::DoNotOptimize(c.value(QStringLiteral("ID")));
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// "Next row" through the 100,000 rows, from the first on.
void BM_NextRow(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(int(state.range(0)));
    db::TableCursor c(b.db(), QStringLiteral("CursorGross"), client());
    for (auto _ : state) {
        if (!c.moveNext())
            c.moveFirst();
        benchmark::DoNotOptimize(c.value(QStringLiteral("ID")));
    }
    state.SetLabel(BenchEngines::name(int(state.range(0))));
}

// Console output plus the ratios the goals are stated in.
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
        const auto ratio = [&](const std::string& a, const std::string& b, const std::string& what, double goal) {
            if (!m_times.count(a) || !m_times.count(b) || m_times[b] <= 0)
                return;
            const double r = m_times[a] / m_times[b];
            std::printf("%-62s %6.2fx  (goal <= %.1fx) %s\n", what.c_str(), r, goal, r <= goal ? "ok" : "MISSED");
        };
        std::printf("\nRatios\n");
        const auto name = [](const char* base, int engine, int rows) {
            QString n = QString::fromLatin1(base) + u'/' + QString::number(engine);
            if (rows > 0)
                n += u'/' + QString::number(rows);
            return n.toStdString();
        };
        for (int e : { 0, 1 }) {
            const QString engine = QString::fromLatin1(BenchEngines::name(e));
            const auto what = [&](const char* text) {
                return QString(engine + QStringLiteral(": ") + QString::fromUtf8(text)).toStdString();
            };
            const std::string bare = name("BM_SelectByKey", e, 0);
            ratio(name("BM_OpenAtLast", e, kBig), bare, what("open at the last of 100,000 rows / SELECT by key"), 3.0);
            ratio(name("BM_NextRow", e, 0), bare, what("next row / SELECT by key"), 3.0);
            ratio(name("BM_OpenAtFirst", e, kBig), name("BM_OpenAtFirst", e, kSmall),
                what("open over 100,000 rows / over 100 rows"), 2.0);
            ratio(name("BM_OpenAtLast", e, kBig), name("BM_OpenAtLast", e, kSmall),
                what("open at the last, 100,000 rows / 100 rows"), 2.0);
        }
    }

private:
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
    for (int e : list) {
        benchmark::RegisterBenchmark("BM_SelectByKey", BM_SelectByKey)->Arg(e)->Unit(benchmark::kMicrosecond);
        for (int rows : { kSmall, kBig }) {
            benchmark::RegisterBenchmark("BM_OpenAtLast", BM_OpenAtLast)->Args({ e, rows })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_OpenAtFirst", BM_OpenAtFirst)->Args({ e, rows })->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark("BM_NextRow", BM_NextRow)->Arg(e)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
