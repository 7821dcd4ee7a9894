// The report engine on documents of realistic size, in pages per second:
//   - a business document of about 10 pages (report header with address, page header with
//     column headings, detail rows with formatted numbers and a growing description, page
//     footer with page sum and page numbers, report footer with totals);
//   - a list of about 100 pages (one line per row, page numbers, a count at the end).
// Each is measured for the layout alone and for layout plus PDF file (with passwords, as the
// report settings may ask). The list is laid out at 10 pages too: 100 pages should cost about
// ten times as much (goal: at most 12x), which a table of text widths that is cleared when full
// had broken (24x).
#include "printing/engine/Layout.h"
#include "printing/engine/PdfOutput.h"
#include "printing/engine/Report.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace tarvik;
using namespace tarvik::printing::engine;

namespace {

// Builds one text control with the fixed height of 240, so a caller that needs a taller one sets
// the height afterwards. The kind decides where textOrColumn goes: for a Label it is the caption
// printed as it stands, for a Field or a Function it names a column of the row set. "Menge" with
// Label is thus a heading, with Field the row's quantity.
Control text(const char* name, ControlKind kind, int left, int top, int width, const QString& textOrColumn,
    Alignment align = Alignment::Left, const QString& format = {})
{
    Control c;
    c.name = QString::fromLatin1(name);
    c.kind = kind;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = 240;
    c.alignment = align;
    c.format = format;
    if (kind == ControlKind::Label)
        c.caption = textOrColumn;
    else
        c.dataField = textOrColumn;
    return c;
}

// A solid rule 9000 wide, which is where the rightmost columns of both designs end (7400 + 1600
// and 7700 + 1300). Left and height keep the defaults of Control.
Control line(const char* name, int top)
{
    Control c;
    c.name = QString::fromLatin1(name);
    c.kind = ControlKind::Line;
    c.top = top;
    c.width = 9000;
    c.borderStyle = BorderStyle::Solid;
    return c;
}

// The name is read as UTF-8, unlike the control names above, because section names such as "SFuß"
// hold a letter outside ASCII.
Section section(const char* name, SectionKind kind, int height, std::vector<Control> controls)
{
    Section s;
    s.name = QString::fromUtf8(name);
    s.kind = kind;
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

// Shared by the quantity and money columns and by the sums, so that formatting numbers is part of
// the measured layout.
const QString kMoney = QStringLiteral("#.##0,00");

ReportDesign documentDesign()
{
    ReportDesign d;
    d.name = QStringLiteral("rptBenchBeleg");
    Control heading = text("lblUeberschrift", ControlKind::Label, 0, 0, 6000, QStringLiteral("Rechnung"));
    // The larger font needs more than the 240 that text() gives, so the height is raised along
    // with it. The heading then ends at 660, clear of the name at 1200.
    heading.font.size = 26.25;
    heading.height = 660;
    // The grey band reaches from 450 to 750 and holds the column headings, which lie from 480 to
    // 720. Move them together, and keep the rule at 840 below both.
    Control band;
    band.name = QStringLiteral("ShapeSKopf");
    band.kind = ControlKind::Shape;
    band.top = 450;
    band.width = 9000;
    band.height = 300;
    band.backOpaque = true;
    band.backColor = QColor(224, 224, 224);
    Control bez = text("txtArtikelBez", ControlKind::Field, 1900, 60, 3000, QStringLiteral("Bezeichnung"));
    // Lets a detail row become higher than its 450 when the description wraps, so the rows on a
    // page are not a fixed number and the layout has to work out each break.
    bez.canGrow = true;
    d.sections = {
        section("BKopf", SectionKind::ReportHeader, 2400,
            { heading, text("txtName", ControlKind::Field, 0, 1200, 5000, QStringLiteral("Kunde")),
                text("txtStrasse", ControlKind::Field, 0, 1500, 5000, QStringLiteral("Strasse")) }),
        section("SKopf", SectionKind::PageHeader, 900,
            { band, text("lblPos", ControlKind::Label, 0, 480, 500, QStringLiteral("Pos"), Alignment::Right),
                text("lblArtikelNr", ControlKind::Label, 600, 480, 1250, QStringLiteral("Artikel-Nr")),
                text("lblArtikelBez", ControlKind::Label, 1900, 480, 3000, QStringLiteral("Artikelbezeichnung")),
                text("lblMenge", ControlKind::Label, 5000, 480, 1000, QStringLiteral("Menge"), Alignment::Right),
                text("lblPreis", ControlKind::Label, 6100, 480, 1200, QStringLiteral("Preis"), Alignment::Right),
                text("lblNetto", ControlKind::Label, 7400, 480, 1600, QStringLiteral("Nettopreis"), Alignment::Right),
                line("LineKopf", 840) }),
        section("Detail", SectionKind::Detail, 450,
            { text("txtPos", ControlKind::Field, 0, 60, 500, QStringLiteral("Position"), Alignment::Right),
                text("txtArtikelNr", ControlKind::Field, 600, 60, 1250, QStringLiteral("ArtikelNr")), bez,
                text("txtMenge", ControlKind::Field, 5000, 60, 1000, QStringLiteral("Menge"), Alignment::Right, kMoney),
                text("txtPreis", ControlKind::Field, 6100, 60, 1200, QStringLiteral("Preis"), Alignment::Right, kMoney),
                text("txtNetto", ControlKind::Field, 7400, 60, 1600, QStringLiteral("NettoPreis"), Alignment::Right, kMoney),
                line("LineDetail", 420) }),
        section("SFuß", SectionKind::PageFooter, 600,
            { line("LineSFuss", 0),
                text("txtSeitensumme", ControlKind::Function, 7400, 60, 1600, QStringLiteral("NettoPreis"), Alignment::Right,
                    kMoney),
                text("lblSeite", ControlKind::Label, 7000, 330, 2000, QStringLiteral("Seite %p von %P"), Alignment::Right) }),
        section("BFuß", SectionKind::ReportFooter, 1200,
            { text("txtSumme", ControlKind::Function, 7400, 120, 1600, QStringLiteral("NettoPreis"), Alignment::Right, kMoney),
                text("txtAnzahl", ControlKind::Function, 7400, 420, 1600, QStringLiteral("Position"), Alignment::Right) }),
    };
    // text() has no parameter for the function, so the count is set afterwards. The control is
    // looked up by name, which works only once d.sections is filled. The other Function controls
    // keep the default function of Control.
    d.control(QStringLiteral("txtAnzahl")).function = FunctionType::Count;
    return d;
}

// One flat line per row: no control may grow, and the detail height of 255 just holds the 240 of
// its texts. The cost of a page therefore hardly depends on which rows fall on it, which makes the
// long and the short list comparable.
ReportDesign listDesign()
{
    ReportDesign d;
    d.name = QStringLiteral("rptBenchListe");
    d.sections = {
        section("SKopf", SectionKind::PageHeader, 600,
            { text("lblArtikelNr", ControlKind::Label, 0, 60, 1500, QStringLiteral("Artikel-Nr")),
                text("lblArtikelBez", ControlKind::Label, 1600, 60, 3500, QStringLiteral("Artikelbezeichnung")),
                text("lblCharge", ControlKind::Label, 5200, 60, 1200, QStringLiteral("Charge")),
                text("lblMHD", ControlKind::Label, 6500, 60, 1100, QStringLiteral("MHD")),
                text("lblMenge", ControlKind::Label, 7700, 60, 1300, QStringLiteral("Menge"), Alignment::Right),
                line("LineKopf", 420) }),
        section("Detail", SectionKind::Detail, 255,
            { text("txtArtikelNr", ControlKind::Field, 0, 0, 1500, QStringLiteral("ArtikelNr")),
                text("txtArtikelBez", ControlKind::Field, 1600, 0, 3500, QStringLiteral("Bezeichnung")),
                text("txtCharge", ControlKind::Field, 5200, 0, 1200, QStringLiteral("Charge")),
                text("txtMHD", ControlKind::Field, 6500, 0, 1100, QStringLiteral("Verfalldatum"), Alignment::Left,
                    QStringLiteral("dd.MM.yyyy")),
                text("txtMenge", ControlKind::Field, 7700, 0, 1300, QStringLiteral("Menge"), Alignment::Right, kMoney) }),
        section("SFuß", SectionKind::PageFooter, 300,
            { text("lblSeite", ControlKind::Label, 7000, 30, 2000, QStringLiteral("Seite %p von %P"), Alignment::Right) }),
        section("BFuß", SectionKind::ReportFooter, 300,
            { text("txtAnzahl", ControlKind::Function, 7700, 30, 1300, QStringLiteral("Menge"), Alignment::Right) }),
    };
    // Counts rows by way of the quantity column. As in documentDesign(), this has to come after
    // the sections are set.
    d.control(QStringLiteral("txtAnzahl")).function = FunctionType::Count;
    return d;
}

// Makes the data for both designs, with columns that one or the other leaves unused. The values
// depend only on the row number, so each run lays out the same rows. Article number and
// description contain that number, so a longer list also brings more different texts, not the same
// ones again.
db::RowSet rows(int count)
{
    db::RowSet set(QStringList { QStringLiteral("Kunde"), QStringLiteral("Strasse"), QStringLiteral("Position"),
        QStringLiteral("ArtikelNr"), QStringLiteral("Bezeichnung"), QStringLiteral("Charge"), QStringLiteral("Verfalldatum"),
        QStringLiteral("Menge"), QStringLiteral("Preis"), QStringLiteral("NettoPreis") });
    for (int i = 1; i <= count; ++i) {
        // Every seventh description runs over two lines.
        const QString bez = i % 7 == 0
            ? QStringLiteral("Artikel %1 mit einer langen Bezeichnung, die in der Spalte umbricht").arg(i)
            : QStringLiteral("Artikel %1").arg(i);
        // The values must stand in the order of the column names above. Row 10, for example, gets
        // ART-10010, batch 2025-03-010, expiry month 11 (10 % 12 + 1), quantity 2.5 (1.5 + 10 %
        // 9), price 13.99 and the net price 34.975.
        set.appendRow({ QStringLiteral("Muster GmbH"), QStringLiteral("Hauptstraße 1"), i,
            QStringLiteral("ART-%1").arg(10000 + i), bez, QStringLiteral("2025-03-%1").arg(i % 900, 3, 10, QLatin1Char('0')),
            QStringLiteral("2026-%1-15 00:00:00.000").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), 1.5 + i % 9, 3.99 + i % 50,
            (1.5 + i % 9) * (3.99 + i % 50) });
    }
    return set;
}

// The number of rows that fills `pages` pages.
int rowsFor(const ReportDesign& design, int pages)
{
    // Binary search for the largest count whose layout still has at most `pages` pages. It relies
    // on the page count never falling as rows are added. One row is taken to fit without being
    // tried, and 100,000 is the most it can return.
    int lo = 1;
    int hi = 100000;
    while (lo < hi) {
        // Rounded up so that the range shrinks at every step. With lo = 4 and hi = 5 this tries 5;
        // rounded down it would try 4, set lo to 4 again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (layoutReport(design, rows(mid)).pageCount() <= pages)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// What one benchmark works on. The page count is taken once in main() and serves for display,
// while the rates count the pages really laid out.
struct Job {
    ReportDesign design;
    db::RowSet data;
    int pages = 0;
};
// These point to local variables of main(), which outlive the benchmark runs. They must be set
// before the first run, as job() follows them unchecked.
Job* g_document = nullptr;
Job* g_list = nullptr;
Job* g_shortList = nullptr;

// The numbers are the first argument given at registration in main(): 0 the document, 1 the long
// list, anything else the short one.
Job& job(int which)
{
    return which == 0 ? *g_document : which == 1 ? *g_list : *g_shortList;
}

void BM_Layout(benchmark::State& state)
{
    Job& j = job(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        // A new Report for each pass, so its construction is timed too and no pass can use what an
        // earlier Report object had worked out.
        Report report(j.design, j.data);
        const Document doc = report.layout();
        pages += doc.pageCount();
        benchmark::DoNotOptimize(doc.pages.data());
    }
    state.counters["pages"] = double(j.pages);
    // The sum over all passes, which the library divides by the measured time. The counter above
    // it is the size of a single document.
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void BM_LayoutAndPdf(benchmark::State& state)
{
    Job& j = job(int(state.range(0)));
    // Removed with its contents when the function ends. Each pass writes to the same file name, so
    // the disk holds one PDF at a time.
    QTemporaryDir dir;
    PdfOptions options;
    options.title = QStringLiteral("Benchmark");
    options.author = QStringLiteral("ZRP Tarvik .QEL");
    // The second argument switches the passwords on. It is read before the loop, so filling the
    // options is not timed.
    if (state.range(1) != 0) {
        options.ownerPassword = QStringLiteral("owner");
        options.userPassword = QStringLiteral("user");
    }
    int pages = 0;
    for (auto _ : state) {
        Report report(j.design, j.data);
        const Document doc = report.layout();
        writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), options);
        pages += doc.pageCount();
    }
    state.counters["pages"] = double(j.pages);
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// The list's layout at 100 pages against 10, per page, with its goal.
class LinearReporter : public benchmark::ConsoleReporter {
public:
    // Keeps real and CPU time under the full benchmark name after the usual console output. If a
    // benchmark is repeated, the last run under a name counts.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = { r.GetAdjustedRealTime(), r.GetAdjustedCPUTime() };
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The library appends the argument to the registered name, so "BM_Layout/list" with
        // argument 1 is found as "BM_Layout/list/1". Changing a name or argument in main() means
        // changing it here, or the goal is silently not printed. The same happens when a filter
        // leaves one of the two out.
        const auto lang = m_times.find("BM_Layout/list/1");
        const auto kurz = m_times.find("BM_Layout/list10/2");
        if (lang == m_times.end() || kurz == m_times.end())
            return;
        // Whole times are divided, so even growth gives about 10. With 5 ms for the short list, 55
        // ms for the long one is 11x and ok, 65 ms is 13x and MISSED. Only the real time decides;
        // the CPU ratio is printed for comparison.
        const double real = lang->second.first / kurz->second.first;
        const double cpu = lang->second.second / kurz->second.second;
        std::printf("\nGoals\nlist layout, %d pages / %d pages   %6.2fx real, %6.2fx CPU  (goal <= 12x) %s\n", g_list->pages,
            g_shortList->pages, real, cpu, real <= 12 ? "ok" : "MISSED");
    }

private:
    std::map<std::string, std::pair<double, double>> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    // Must happen before the application object is created, since Qt chooses its platform plugin
    // there. A platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    Job document { documentDesign(), {}, 0 };
    // The search needs the finished design, and the page count needs the rows, hence the order of
    // these steps for each job. All these layouts run before any timing starts, but they do
    // lengthen the program's start.
    document.data = rows(rowsFor(document.design, 10));
    document.pages = layoutReport(document.design, document.data).pageCount();
    Job list { listDesign(), {}, 0 };
    // The search aims at 100 pages, and the count actually reached is taken from a layout of the
    // final rows.
    list.data = rows(rowsFor(list.design, 100));
    list.pages = layoutReport(list.design, list.data).pageCount();
    Job shortList { listDesign(), {}, 0 };
    shortList.data = rows(rowsFor(shortList.design, 10));
    shortList.pages = layoutReport(shortList.design, shortList.data).pageCount();
    g_document = &document;
    g_list = &list;
    g_shortList = &shortList;

    // The arguments must match job(), and for the PDF runs the second one switches the passwords.
    // All use the same time unit, which the ratio in LinearReporter needs, as it divides the
    // adjusted times directly.
    benchmark::RegisterBenchmark("BM_Layout/document", BM_Layout)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Layout/list", BM_Layout)->Arg(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Layout/list10", BM_Layout)->Arg(2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LayoutAndPdf/document", BM_LayoutAndPdf)->Args({ 0, 0 })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LayoutAndPdf/document/passwords", BM_LayoutAndPdf)
        ->Args({ 0, 1 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LayoutAndPdf/list", BM_LayoutAndPdf)->Args({ 1, 0 })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LayoutAndPdf/list/passwords", BM_LayoutAndPdf)
        ->Args({ 1, 1 })
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    LinearReporter reporter;
    // Runs what was registered and calls the reporter's Finalize() at the end, which prints the
    // goal.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
