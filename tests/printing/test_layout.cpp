/*
 * Lays out reports from a design and a set of rows and examines the resulting document: its pages,
 * and on each page the items with their position, text lines and font. Most tests change the
 * example design or its rows before calling layout, then compare positions with the measures of
 * that design, such as the margin of 1440, the row height of 450 and the field height of 240.
 * Smaller designs built by hand serve the aggregate functions, picture columns and the page-count
 * placeholder. Errors are expected as EngineError, and the closing test compares cached text
 * widths with the font's own.
 */
#include "ExampleDocument.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/Layout.h"
#include "printing/engine/Report.h"
#include "printing/engine/TextMetrics.h"

#include <QImage>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tarvik;
using namespace tarvik::printing::engine;
using namespace tarvik::printing::test;

namespace {

// Pages (from 1) on which the items of each data row stand.
std::map<int, std::set<int>> pagesOfRows(const Document& doc)
{
    // Rows count from 0, and items with a negative row are skipped. A row broken over two pages
    // would have two numbers in its set, which is how the callers notice a split. The map also
    // hands the rows back in ascending order.
    std::map<int, std::set<int>> out;
    for (const Page& page : doc.pages)
        for (const Item& item : page.items)
            if (item.row >= 0 && item.section == QLatin1String("Detail"))
                out[item.row].insert(page.number);
    return out;
}

// Gives the first page that holds the control, or 0 if none does; pages count from 1, so 0 cannot
// be mistaken for a page.
int pageOf(const Document& doc, const QString& control)
{
    for (const Page& page : doc.pages)
        if (page.find(control))
            return page.number;
    return 0;
}

// The words are numbered, so a lost, doubled or swapped word changes the joined text: words(3)
// gives Wort0 Wort1 Wort2.
QString words(int count)
{
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QStringLiteral("Wort%1").arg(i);
    return w.join(QLatin1Char(' '));
}

} // namespace

TEST(ReportLayout, SixtyPositionsRunOverSeveralPagesInOrderWithRepeatedHeadersPageNumbersAndSums)
{
    const std::vector<Position> pos = positions(60);
    Report report(exampleDesign(), positionRows(pos));
    const Document doc = report.layout();
    ASSERT_GE(doc.pageCount(), 3);
    const int pages = doc.pageCount();

    // Every position once, in order, each row whole on one page.
    QStringList seen;
    for (const Page& page : doc.pages)
        seen << textsOf(page, QStringLiteral("txtPos"));
    QStringList expected;
    for (const Position& p : pos)
        expected << QString::number(p.number);
    EXPECT_EQ(seen, expected);
    const auto rowPages = pagesOfRows(doc);
    // Checked before the loop, because a row that printed nothing has no entry in the map and the
    // loop would pass over it.
    ASSERT_EQ(rowPages.size(), pos.size());
    for (const auto& [row, onPages] : rowPages)
        EXPECT_EQ(onPages.size(), 1u) << "row " << row << " is split over pages";

    // The expected sums are added in whole cents, so no rounding error can creep into the
    // comparison.
    qint64 total = 0;
    qint64 skonto = 0;
    for (const Position& p : pos) {
        total += p.nettoCents;
        skonto += p.skontoCents;
    }

    for (const Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        // Page header and footer on every page, the report header on the first only.
        EXPECT_EQ(textsOf(page, QStringLiteral("lblArtikelNr")), QStringList { QStringLiteral("Artikel-Nr") });
        EXPECT_EQ(textsOf(page, QStringLiteral("txtBelegNr")), QStringList { QStringLiteral("2025-4711") });
        EXPECT_EQ(textsOf(page, QStringLiteral("lblSeiteVon")), QStringList { QString::number(page.number) });
        // The number of pages is known only when the last one is laid out, yet page 1 must already
        // show it.
        EXPECT_EQ(textsOf(page, QStringLiteral("lblSeiteBis")), QStringList { QString::number(pages) });
        EXPECT_EQ(page.itemsOf(QStringLiteral("lblUeberschrift")).size(), page.number == 1 ? 1u : 0u);

        // The page sum adds the positions printed on this page.
        qint64 pageSum = 0;
        // The printed position number leads back to the data: number 17 stands at index 16. The
        // sum is thus built from what is really on the page, wherever the break fell.
        for (const QString& number : textsOf(page, QStringLiteral("txtPos")))
            pageSum += pos[size_t(number.toInt() - 1)].nettoCents;
        EXPECT_EQ(textsOf(page, QStringLiteral("txtSeitensumme")), QStringList { euro(pageSum) });

        // Detail rows lie between the page header and the page footer, one below the other.
        const Item* headerLine = page.find(QStringLiteral("LineKopf"));
        const Item* footerLine = page.find(QStringLiteral("LineSFuss"));
        // Ends the test here if either line is missing, since both pointers are used below.
        ASSERT_TRUE(headerLine && footerLine);
        double previousTop = -1;
        for (const Item& item : page.items) {
            if (item.section != QLatin1String("Detail"))
                continue;
            EXPECT_GT(item.rect.top(), headerLine->line.y1());
            EXPECT_LE(item.rect.bottom(), footerLine->line.y1());
        }
        for (const Item* item : page.itemsOf(QStringLiteral("txtPos"))) {
            // The first row only has to stand on the page, as previousTop still is -1. From then
            // on the tops must be at least 450 apart, one row height, so rows cannot overlap.
            EXPECT_GE(item->rect.top() - previousTop, previousTop < 0 ? 0 : 450);
            previousTop = item->rect.top();
        }
        // The footer reaches 600 below its line and must end at the bottom margin; the half unit
        // allows for rounding.
        EXPECT_LE(footerLine->line.y1() + 600, doc.pageHeight - 1440 + 0.5);
    }

    // Totals once, on the last page, below the last position; the hidden discount column is
    // summed although it is never printed.
    EXPECT_EQ(pageOf(doc, QStringLiteral("txtSummeNettoPreis")), pages);
    EXPECT_EQ(doc.itemsOf(QStringLiteral("txtSummeNettoPreis")).size(), 1u);
    const Page& last = doc.pages.back();
    EXPECT_EQ(textsOf(last, QStringLiteral("txtSummeNettoPreis")), QStringList { euro(total) });
    EXPECT_EQ(textsOf(last, QStringLiteral("txtSummeSkontobetrag")), QStringList { euro(skonto) });
    EXPECT_EQ(textsOf(last, QStringLiteral("txtAnzahl")), QStringList { QStringLiteral("60") });
    EXPECT_EQ(textsOf(last, QStringLiteral("txtLiefertermin")), QStringList { QStringLiteral("05.03.2025") });
    // The total has to stand below the lower edge of the last position, not just on the same page.
    EXPECT_GT(last.find(QStringLiteral("txtSummeNettoPreis"))->rect.top(),
        last.itemsOf(QStringLiteral("txtPos")).back()->rect.bottom());
    EXPECT_TRUE(doc.itemsOf(QStringLiteral("txtSkontoBetrag")).empty());

    // Page 1 opens with the report header and has the page header below it; the other pages
    // open with the page header.
    const double headingTop = doc.pages[0].find(QStringLiteral("lblUeberschrift"))->rect.top();
    EXPECT_DOUBLE_EQ(headingTop, 1440);
    // Margin 1440, report header 2400 and the label's own offset of 480 put the heading at 4320 on
    // page 1. On the other pages the report header is absent and the same label stands at 1920.
    EXPECT_DOUBLE_EQ(doc.pages[0].find(QStringLiteral("lblArtikelNr"))->rect.top(), 1440 + 2400 + 480);
    EXPECT_DOUBLE_EQ(doc.pages[1].find(QStringLiteral("lblArtikelNr"))->rect.top(), 1440 + 480);

    // Fields carry their formats.
    const Page& first = doc.pages.front();
    EXPECT_EQ(textsOf(first, QStringLiteral("txtMenge")).front(), QStringLiteral("2,50"));
    EXPECT_EQ(textsOf(first, QStringLiteral("txNettoPreis")).front(), euro(pos[0].nettoCents));
}

TEST(ReportLayout, CanGrowFieldPushesWhatLiesBelowAndTheFollowingRows)
{
    std::vector<Position> pos = positions(5);
    const QString longText = words(40);
    pos[2].bezeichnung = longText;
    Report report(exampleDesign(), positionRows(pos));
    const Document doc = report.layout();
    // The distances below compare tops on one page and would mean nothing across a page break.
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages.front();

    const auto bez = page.itemsOf(QStringLiteral("txtArtikelBez"));
    const auto posItems = page.itemsOf(QStringLiteral("txtPos"));
    const auto lines = page.itemsOf(QStringLiteral("LineDetail"));
    const auto menge = page.itemsOf(QStringLiteral("txtMenge"));
    ASSERT_EQ(bez.size(), 5u);
    ASSERT_EQ(lines.size(), 5u);

    const Item& grown = *bez[2];
    // The text must really wrap, or the growth would be zero and the rest of the test would prove
    // nothing.
    ASSERT_GT(grown.lines.size(), 2);
    EXPECT_EQ(grown.lines.join(QLatin1Char(' ')), longText) << "no word is lost in wrapping";
    EXPECT_DOUBLE_EQ(grown.rect.height(), double(grown.lines.size()) * grown.lineHeight);
    // Measured with the same kind of metrics the layout works with, so each line is held to the
    // width of its box.
    TextMetrics metrics;
    for (const QString& line : grown.lines)
        EXPECT_LE(metrics.advance(grown.font, line), grown.rect.width());
    // The field is 240 high in the design; whatever exceeds that is growth. A field that came out
    // 960 high would have grown by 720.
    const double growth = grown.rect.height() - 240;

    for (size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // Only row 2 grows. With a growth of 720 its line would stand 1080 below the top of the
        // row instead of 360, and the next row would follow after 1170 instead of 450.
        const double extra = r == 2 ? growth : 0;
        // The line at the foot of the row moves down by the growth; controls beside the field do not.
        EXPECT_DOUBLE_EQ(lines[r]->line.y1() - posItems[r]->rect.top(), 360 + extra);
        EXPECT_DOUBLE_EQ(menge[r]->rect.top(), posItems[r]->rect.top());
        if (r + 1 < 5) {
            EXPECT_DOUBLE_EQ(posItems[r + 1]->rect.top() - posItems[r]->rect.top(), 450 + extra);
        }
        if (r != 2) {
            EXPECT_EQ(bez[r]->lines.size(), 1);
        }
    }
}

// A value is never cut to the lines its box holds: a field without can-grow whose text takes
// several lines grows as a can-grow field does and pushes the rows that follow.
TEST(ReportLayout, TextWithoutCanGrowStillPrintsAllItsLines)
{
    std::vector<Position> pos = positions(3);
    pos[1].artikelNr = words(12);
    Report report(exampleDesign(), positionRows(pos));
    // Makes sure the example design still has the field without can-grow, which the whole test
    // depends on.
    ASSERT_FALSE(report.control(QStringLiteral("txtArtikelNr")).canGrow);
    const Document doc = report.layout();
    const auto nr = doc.itemsOf(QStringLiteral("txtArtikelNr"));
    ASSERT_EQ(nr.size(), 3u);
    ASSERT_GT(nr[1]->lines.size(), 1);
    EXPECT_EQ(nr[1]->lines.join(QLatin1Char(' ')), pos[1].artikelNr) << "no word is lost";
    // The item keeps the unbroken text beside its wrapped lines.
    EXPECT_EQ(nr[1]->text, pos[1].artikelNr);
    EXPECT_DOUBLE_EQ(nr[1]->rect.height(), double(nr[1]->lines.size()) * nr[1]->lineHeight);
    const auto posItems = doc.itemsOf(QStringLiteral("txtPos"));
    // The next row moves down by the height beyond the designed 240, while the distance from the
    // row before stays at 450.
    EXPECT_DOUBLE_EQ(posItems[2]->rect.top() - posItems[1]->rect.top(), 450 + nr[1]->rect.height() - 240);
    EXPECT_DOUBLE_EQ(posItems[1]->rect.top() - posItems[0]->rect.top(), 450);
}

// A caption of the page header that takes a second line prints whole on every page: the grey
// band behind the headings grows with it, the line below the headings and the positions move
// down; a caption of the page footer, whose height is fixed, is set smaller until it fits its box.
TEST(ReportLayout, CaptionsThatNeedMoreRoomPrintWholeAndTheirBandGrowsWithThem)
{
    Report report(exampleDesign(), positionRows(positions(60)));
    const QString kopf = QStringLiteral("Artikel-Nr des Lieferanten (Hersteller)");
    const QString fuss = QStringLiteral("Summe der Nettopreise dieser Seite:");
    report.control(QStringLiteral("lblArtikelNr")).caption = kopf;
    report.control(QStringLiteral("lblSeitensumme")).caption = fuss;
    const Document doc = report.layout();
    ASSERT_GE(doc.pageCount(), 3);
    TextMetrics metrics;
    for (const Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const Item* heading = page.find(QStringLiteral("lblArtikelNr"));
        const Item* band = page.find(QStringLiteral("ShapeSKopf"));
        const Item* line = page.find(QStringLiteral("LineKopf"));
        ASSERT_TRUE(heading && band && line);
        ASSERT_GT(heading->lines.size(), 1);
        EXPECT_EQ(heading->lines.join(QLatin1Char(' ')), kopf) << "every word of the caption";
        // What the caption needs beyond its designed height of 240; the band, 300 high in the
        // design, must grow by exactly as much.
        const double growth = heading->rect.height() - 240;
        EXPECT_DOUBLE_EQ(heading->rect.height(), double(heading->lines.size()) * heading->lineHeight);
        EXPECT_LE(band->rect.top(), heading->rect.top());
        EXPECT_GE(band->rect.bottom(), heading->rect.bottom()) << "the band stays behind the caption";
        EXPECT_DOUBLE_EQ(band->rect.height(), 300 + growth);
        EXPECT_GT(line->line.y1(), heading->rect.bottom());
        // Rows start below the moved line, so the taller header takes its room from the detail
        // area of each page.
        for (const Item* pos : page.itemsOf(QStringLiteral("txtPos")))
            EXPECT_GT(pos->rect.top(), line->line.y1());

        const Item* summe = page.find(QStringLiteral("lblSeitensumme"));
        ASSERT_TRUE(summe);
        EXPECT_EQ(summe->lines.join(QLatin1Char(' ')), fuss);
        // The wrapped lines together must fit the box of 240. With the footer's height fixed, the
        // font size is what gives way, hence the check against the designed 9 points below.
        EXPECT_LE(double(summe->lines.size()) * summe->lineHeight, 240 + 0.5) << "within the footer's box";
        EXPECT_LT(summe->font.size, 9.0);
        for (const QString& l : summe->lines)
            EXPECT_LE(metrics.advance(summe->font, l), summe->rect.width());
        // the footer keeps its place at the foot of the page
        EXPECT_DOUBLE_EQ(page.find(QStringLiteral("LineSFuss"))->line.y1(), doc.pageHeight - 1440 - 600);
    }
}

// An amount wider than its column is set smaller rather than broken into two numbers.
TEST(ReportLayout, AnAmountWiderThanItsColumnIsSetSmallerNotBroken)
{
    std::vector<Position> pos = positions(2);
    pos[0].nettoCents = 123456789012LL;
    Report report(exampleDesign(), positionRows(pos));
    report.control(QStringLiteral("txNettoPreis")).width = 900;
    const Document doc = report.layout();
    const auto netto = doc.itemsOf(QStringLiteral("txNettoPreis"));
    ASSERT_EQ(netto.size(), 2u);
    // A single line is expected: broken in two, the digits would read as two separate amounts.
    EXPECT_EQ(netto[0]->lines, QStringList { euro(pos[0].nettoCents) });
    EXPECT_LT(netto[0]->font.size, 9.0);
    TextMetrics metrics;
    EXPECT_LE(metrics.advance(netto[0]->font, netto[0]->lines.front()), 900);
    // The size is reduced for the item that needs it and not for the whole column, so the second
    // amount stays at 9.
    EXPECT_DOUBLE_EQ(netto[1]->font.size, 9.0) << "an amount that fits keeps its size";
}

TEST(ReportLayout, SectionTallerThanAPageContinuesOnTheNextPagesWithoutLosingLines)
{
    Report report(exampleDesign(), positionRows(positions(4)));
    // Enough text to fill more than one page, so moving the section to a fresh page is not enough
    // and it has to be divided.
    const QString text = words(900);
    report.control(QStringLiteral("lblFusstext")).caption = text;
    const Document doc = report.layout();
    ASSERT_GE(doc.pageCount(), 3);

    QStringList lines;
    int parts = 0;
    for (const Page& page : doc.pages) {
        const Item* header = page.find(QStringLiteral("LineKopf"));
        const Item* footer = page.find(QStringLiteral("LineSFuss"));
        // Pages that only continue the long text must have their header and footer line as well.
        ASSERT_TRUE(header && footer) << "page " << page.number;
        for (const Item* part : page.itemsOf(QStringLiteral("lblFusstext"))) {
            ++parts;
            // The parts are joined in page order; the comparison with the whole caption then shows
            // a line lost or printed twice at a page break.
            lines << part->lines;
            EXPECT_GE(part->rect.top(), header->line.y1());
            // The lower edge is worked out from the lines themselves, so text running out of its
            // part would be noticed too.
            EXPECT_LE(part->rect.top() + double(part->lines.size()) * part->lineHeight, footer->line.y1() + 0.5);
        }
    }
    EXPECT_GE(parts, 3);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
    // Dividing the section must not repeat its other controls, so the total still appears once.
    EXPECT_EQ(doc.itemsOf(QStringLiteral("txtSummeNettoPreis")).size(), 1u);
}

// One forced break and its outcome: the section that gets it, the page expected for each of the
// five rows, and the page of the totals, which is also the last page.
struct BreakCase {
    const char* section;
    PageBreak pageBreak;
    std::vector<int> rowPages; // page of each of the five rows
    int totalsPage;
};

std::string breakCaseName(const ::testing::TestParamInfo<BreakCase>& info)
{
    // Indexed by the value of the enumeration, so the order here must match that of PageBreak.
    static const char* const breaks[] = { "None", "Before", "After", "BeforeAndAfter" };
    std::string section;
    for (const char* c = info.param.section; *c; ++c)
        if (std::isalpha(static_cast<unsigned char>(*c)))
            section += *c;
    return section + breaks[int(info.param.pageBreak)] + std::to_string(info.index);
}

class ForcedPageBreaks : public ::testing::TestWithParam<BreakCase> { };

TEST_P(ForcedPageBreaks, StartNewPagesBeforeOrAfterTheirSection)
{
    const BreakCase& c = GetParam();
    Report report(exampleDesign(), positionRows(positions(5)));
    report.section(QString::fromUtf8(c.section)).forcePageBreak = c.pageBreak;
    const Document doc = report.layout();
    std::vector<int> rowPages;
    // Rows come in ascending order from the map, so the collected pages can be compared with the
    // expected list place by place.
    for (const auto& [row, onPages] : pagesOfRows(doc)) {
        ASSERT_EQ(onPages.size(), 1u);
        rowPages.push_back(*onPages.begin());
    }
    EXPECT_EQ(rowPages, c.rowPages);
    EXPECT_EQ(pageOf(doc, QStringLiteral("txtSummeNettoPreis")), c.totalsPage);
    EXPECT_EQ(doc.pageCount(), c.totalsPage) << "no empty page after the last section";
    for (const Page& page : doc.pages)
        EXPECT_EQ(textsOf(page, QStringLiteral("lblSeiteBis")), QStringList { QString::number(doc.pageCount()) });
}

// A break before each row leaves only the headers on page 1, so the rows stand on pages 2 to 6 and
// the totals follow on 6. A break after each row starts them on page 1 and sends the totals to 6.
// With both, the break after one row and before the next count as one, so the rows still stand on
// 2 to 6, and only the totals move on to 7.
INSTANTIATE_TEST_SUITE_P(Sections, ForcedPageBreaks,
    ::testing::Values(BreakCase { "Detail", PageBreak::None, { 1, 1, 1, 1, 1 }, 1 },
        BreakCase { "bkopf", PageBreak::After, { 2, 2, 2, 2, 2 }, 2 },
        BreakCase { "Detail", PageBreak::Before, { 2, 3, 4, 5, 6 }, 6 },
        BreakCase { "Detail", PageBreak::After, { 1, 2, 3, 4, 5 }, 6 },
        BreakCase { "DETAIL", PageBreak::BeforeAndAfter, { 2, 3, 4, 5, 6 }, 7 },
        BreakCase { "BFuß", PageBreak::Before, { 1, 1, 1, 1, 1 }, 2 }),
    breakCaseName);

TEST(ReportLayout, HiddenSectionsTakeNoRoomAndHiddenControlsPrintNothing)
{
    // Both reports use the same 140 rows, enough for the room saved on each page to add up to at
    // least one page less.
    const db::RowSet rows = positionRows(positions(140));
    const Document normal = Report(exampleDesign(), rows).layout();

    Report report(exampleDesign(), rows);
    report.section(QStringLiteral("skopf")).visible = false;
    report.section(QStringLiteral("SFUß")).visible = false;
    report.control(QStringLiteral("SYMBOL1")).visible = false;
    const Document doc = report.layout();
    EXPECT_TRUE(doc.itemsOf(QStringLiteral("lblArtikelNr")).empty());
    EXPECT_TRUE(doc.itemsOf(QStringLiteral("lblSeiteVon")).empty());
    const Page& second = doc.pages.at(1);
    // Without a page header the rows of page 2 start at the top margin (the field's own offset of 60).
    EXPECT_DOUBLE_EQ(second.itemsOf(QStringLiteral("txtPos")).front()->rect.top(), 1440 + 60);
    // The room of the hidden header and footer goes to the rows, so page 2 must hold more of them
    // than in the normal report.
    EXPECT_GT(second.itemsOf(QStringLiteral("txtPos")).size(), normal.pages.at(1).itemsOf(QStringLiteral("txtPos")).size());
    EXPECT_LT(doc.pageCount(), normal.pageCount());
}

TEST(ReportLayout, ReportWithoutRowsPrintsOnePageWithHeadersAndZeroTotals)
{
    const db::RowSet empty = positionRows({});
    const Document doc = Report(exampleDesign(), empty).layout();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages.front();
    EXPECT_EQ(textsOf(page, QStringLiteral("txtSummeNettoPreis")), QStringList { QStringLiteral("0,00") });
    EXPECT_EQ(textsOf(page, QStringLiteral("txtSeitensumme")), QStringList { QStringLiteral("0,00") });
    EXPECT_EQ(textsOf(page, QStringLiteral("txtAnzahl")), QStringList { QStringLiteral("0") });
    // One item with an empty text, not a missing item: the field is printed even when there is no
    // row to fill it.
    EXPECT_EQ(textsOf(page, QStringLiteral("txtKunde")), QStringList { QString() });
    EXPECT_EQ(textsOf(page, QStringLiteral("lblSeiteVon")), QStringList { QStringLiteral("1") });
    // The detail section is not printed once with empty fields; it does not appear at all.
    EXPECT_TRUE(page.itemsOf(QStringLiteral("txtPos")).empty());
}

TEST(ReportLayout, SectionsAndControlsAreFoundWithoutRegardToCase)
{
    Report report(exampleDesign(), positionRows(positions(50)));
    // Compares addresses: both spellings must lead to the same section object, as a copy would
    // swallow later changes.
    EXPECT_EQ(&report.section(QStringLiteral("sfuß")), &report.section(QStringLiteral("SFuß")));
    EXPECT_EQ(&report.section(QStringLiteral("SFUß")).control(QStringLiteral("LBLSEITEVON")),
        &report.control(QStringLiteral("lblSeiteVon")));
    report.control(QStringLiteral("LBLARTIKELBEZ")).caption = QStringLiteral("Bezeichnung");
    report.section(QStringLiteral("bkopf")).control(QStringLiteral("lblabsendertext")).caption = QStringLiteral("Absender");
    const Document doc = report.layout();
    ASSERT_GE(doc.pageCount(), 2);
    for (const Page& page : doc.pages)
        EXPECT_EQ(textsOf(page, QStringLiteral("lblArtikelBez")), QStringList { QStringLiteral("Bezeichnung") });
    // The finished page can be searched without regard to case as well.
    EXPECT_EQ(textsOf(doc.pages.front(), QStringLiteral("LBLABSENDERTEXT")), QStringList { QStringLiteral("Absender") });

    // Returns the description of the error, or an empty text if the lookup throws nothing. An
    // empty text contains no control name, so a missing error fails the expectation too.
    const auto errorOf = [](const auto& lookup) -> QString {
        try {
            lookup();
        } catch (const EngineError& e) {
            return e.description();
        }
        return {};
    };
    EXPECT_TRUE(errorOf([&] { report.control(QStringLiteral("lblGibtEsNicht")); }).contains(QLatin1String("lblGibtEsNicht")));
    EXPECT_TRUE(errorOf([&] { report.section(QStringLiteral("Kopf")); }).contains(QLatin1String("Kopf")));
    // The control exists in the report, but the search through a section is limited to that
    // section.
    EXPECT_TRUE(errorOf([&] {
        report.section(QStringLiteral("SKopf")).control(QStringLiteral("txtPos"));
    }).contains(QLatin1String("txtPos")))
        << "a control of another section is not found in this one";
}

TEST(ReportLayout, EachReportStartsFromItsDesign)
{
    // One design serves both reports. Captions and formats changed in the first must not reach the
    // second, so a report has to work on its own copy.
    const ReportDesign design = exampleDesign();
    const db::RowSet rows = positionRows(positions(2));
    Report first(design, rows);
    first.control(QStringLiteral("lblName")).caption = QStringLiteral("Rechnungsempfänger");
    first.control(QStringLiteral("txtMenge")).format = QStringLiteral("0");
    first.setCaption(QStringLiteral("ZRP Tarvik .QEL [Testbeleg]"));
    EXPECT_EQ(
        textsOf(first.layout().pages.front(), QStringLiteral("lblName")), QStringList { QStringLiteral("Rechnungsempfänger") });
    // A second layout of the same report has to work and still carries the caption that was set.
    EXPECT_EQ(first.layout().caption, QStringLiteral("ZRP Tarvik .QEL [Testbeleg]"));

    Report second(design, rows);
    const Document doc = second.layout();
    EXPECT_EQ(textsOf(doc.pages.front(), QStringLiteral("lblName")), QStringList { QStringLiteral("Name") });
    EXPECT_EQ(textsOf(doc.pages.front(), QStringLiteral("txtMenge")).front(), QStringLiteral("2,50"));
    EXPECT_EQ(doc.caption, QStringLiteral("Testbeleg"));
}

TEST(ReportLayout, ColumnMissingFromTheDataNamesControlAndColumn)
{
    // Only Liefertermin is left out, and no row is added. The missing column must therefore be
    // noticed even when there is no data to read.
    db::RowSet rows(QStringList { QStringLiteral("BelegNr"), QStringLiteral("Kunde"), QStringLiteral("Position"),
        QStringLiteral("ArtikelNr"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"), QStringLiteral("Preis"),
        QStringLiteral("NettoPreis"), QStringLiteral("SkontoBetrag") });
    try {
        Report(exampleDesign(), rows).layout();
        // Reached only if the layout went through without an error.
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("txtLiefertermin"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("column Liefertermin"))) << e.description().toStdString();
    }
}

namespace {

// A list with one column in the detail and one function in the report footer.
ReportDesign functionDesign(FunctionType function, const QString& format)
{
    ReportDesign d;
    d.name = QStringLiteral("rptFunktion");
    Section detail;
    detail.name = QStringLiteral("Detail");
    detail.kind = SectionKind::Detail;
    detail.height = 300;
    Control field;
    field.name = QStringLiteral("txtWert");
    field.kind = ControlKind::Field;
    field.dataField = QStringLiteral("Wert");
    field.width = 2000;
    field.height = 240;
    detail.controls.push_back(field);
    Section footer;
    footer.name = QStringLiteral("BFuß");
    footer.kind = SectionKind::ReportFooter;
    footer.height = 300;
    Control fn;
    fn.name = QStringLiteral("txtErgebnis");
    fn.kind = ControlKind::Function;
    fn.function = function;
    fn.dataField = QStringLiteral("wert"); // the column's name in another letter case
    fn.format = format;
    fn.width = 2000;
    fn.height = 240;
    footer.controls.push_back(fn);
    // With no page header or footer in the design, the result in the report footer depends on the
    // detail rows alone.
    d.sections = { detail, footer };
    return d;
}

struct FunctionCase {
    FunctionType function;
    const char* format;
    std::vector<QVariant> values;
    const char* expected;
};

} // namespace

std::string functionCaseName(const ::testing::TestParamInfo<FunctionCase>& info)
{
    // Indexed by the value of FunctionType, so the order must match the enumeration. The index of
    // the case keeps repeated functions apart, as in Sum0 and Sum5.
    static const char* const names[] = { "Sum", "Count", "Min", "Max", "Average" };
    return names[int(info.param.function)] + std::to_string(info.index);
}

class ReportFunctions : public ::testing::TestWithParam<FunctionCase> { };

TEST_P(ReportFunctions, AggregateTheirColumnSkippingNull)
{
    const FunctionCase& c = GetParam();
    db::RowSet rows(QStringList { QStringLiteral("Wert") });
    for (const QVariant& v : c.values)
        rows.appendRow({ v });
    // The function stands in the report footer, so its result is looked up on the last page.
    const Document doc = Report(functionDesign(c.function, QString::fromUtf8(c.format)), rows).layout();
    EXPECT_EQ(textsOf(doc.pages.back(), QStringLiteral("txtErgebnis")), QStringList { QString::fromUtf8(c.expected) });
}

// Null is left out and the text counts as a number: 3.5 + 2.25 + 10 - 1 gives 14.75 from four
// values, and 14.75 / 4 = 3.6875 prints as 3,69.
const std::vector<QVariant> kMixed = { 3.5, QVariant(), QStringLiteral("2.25"), 10, -1 };
// A date, a text, Null and a date with time in one column: the smallest value is the text and the
// largest the date with time, so they must be compared as dates whatever their type.
const std::vector<QVariant> kDates
    = { QDate(2025, 3, 3), QStringLiteral("2024-12-31 00:00:00.000"), QVariant(), QDateTime(QDate(2025, 7, 1), QTime(0, 0)) };

// Without rows the functions differ: a sum is 0,00, while a maximum has no value and prints as
// empty.
INSTANTIATE_TEST_SUITE_P(Table, ReportFunctions,
    ::testing::Values(FunctionCase { FunctionType::Sum, "#.##0,00", kMixed, "14,75" },
        FunctionCase { FunctionType::Count, "", kMixed, "4" }, FunctionCase { FunctionType::Min, "#.##0,00", kMixed, "-1,00" },
        FunctionCase { FunctionType::Max, "#.##0,00", kMixed, "10,00" },
        FunctionCase { FunctionType::Average, "#.##0,00", kMixed, "3,69" },
        FunctionCase { FunctionType::Sum, "#.##0,00", {}, "0,00" }, FunctionCase { FunctionType::Max, "#.##0,00", {}, "" },
        FunctionCase { FunctionType::Min, "dd.MM.yyyy", kDates, "31.12.2024" },
        FunctionCase { FunctionType::Max, "dd.MM.yyyy", kDates, "01.07.2025" }),
    functionCaseName);

TEST(ReportLayout, SumOfATextThatIsNoNumberIsRefused)
{
    db::RowSet rows(QStringList { QStringLiteral("Wert") });
    // Unlike Null, which is skipped, such a text stops the layout; leaving it out would print a
    // total that looks right but is not.
    rows.appendRow({ QStringLiteral("zwölf") });
    EXPECT_THROW(Report(functionDesign(FunctionType::Sum, {}), rows).layout(), EngineError);
}

TEST(ReportLayout, PicturesComeFromCodeOrFromAColumnAndKeepTheirProportions)
{
    QTemporaryDir dir;
    // Twice as wide as high, so a picture stretched to the square box would show in the measures
    // below.
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPath = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoPath));
    const QString textPath = dir.filePath(QStringLiteral("logo.txt"));
    {
        QFile f(textPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
    }

    Report report(exampleDesign(), positionRows(positions(1)));
    Control& symbol = report.section(QStringLiteral("BKopf")).control(QStringLiteral("symbol1"));
    // Neither a file that is no picture nor a missing file may be accepted. The control stays
    // usable afterwards, as the next call sets the real picture.
    EXPECT_THROW(symbol.setPictureFromFile(textPath), EngineError);
    EXPECT_THROW(symbol.setPictureFromFile(dir.filePath(QStringLiteral("fehlt.png"))), EngineError);
    symbol.setPictureFromFile(logoPath);
    const Document doc = report.layout();
    const Item* item = doc.pages.front().find(QStringLiteral("Symbol1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, ItemKind::Image);
    EXPECT_EQ(item->image.size(), logo.size());
    // Zoomed into the 1830 x 1830 box: full width, half the height, centred.
    EXPECT_DOUBLE_EQ(item->imageRect.width(), 1830);
    // The width is scaled from 400 to 1830, and the height by the same factor from 200 to 915.
    // Centring leaves 457.5 free above and below.
    EXPECT_DOUBLE_EQ(item->imageRect.height(), 915);
    EXPECT_DOUBLE_EQ(item->imageRect.center().y(), item->rect.center().y());

    // A picture column: bytes of a picture, nothing for Null, an error for bytes that are none.
    ReportDesign d = functionDesign(FunctionType::Count, {});
    // Turns the text field of the small design into a picture control; it keeps reading the column
    // Wert, which now delivers bytes.
    Control& image = d.control(QStringLiteral("txtWert"));
    image.kind = ControlKind::Image;
    image.height = 1000;
    QFile png(logoPath);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    db::RowSet rows(QStringList { QStringLiteral("Wert") });
    rows.appendRow({ png.readAll() });
    rows.appendRow({ QVariant() });
    const Document pictures = Report(d, rows).layout();
    const auto items = pictures.itemsOf(QStringLiteral("txtWert"));
    // Two rows were given but only one item is expected, as Null leaves no empty picture behind.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->row, 0);
    EXPECT_EQ(items.front()->image.size(), logo.size());
    // Added after the first layout, so the error can only come from this row.
    rows.appendRow({ QByteArray("kein Bild") });
    EXPECT_THROW(Report(d, rows).layout(), EngineError);
}

// A page-count placeholder in a box too narrow for "%P" is broken inside the word while the
// page is laid out; the count must still replace it, not leave a stray "%" on the page.
TEST(ReportLayout, PageCountInANarrowBoxIsResolvedEvenWhenThePlaceholderWasBroken)
{
    ReportDesign d;
    d.name = QStringLiteral("rptSchmal");
    Section footer;
    footer.name = QStringLiteral("SFuß");
    footer.kind = SectionKind::PageFooter;
    footer.height = 800;
    Control label;
    label.name = QStringLiteral("lblSeiten");
    label.kind = ControlKind::Label;
    label.caption = QStringLiteral("%P");
    label.left = 0;
    label.top = 0;
    label.width = 120; // narrower than "%P" in the default font
    label.height = 700;
    footer.controls.push_back(label);
    Section detail;
    detail.name = QStringLiteral("Detail");
    detail.kind = SectionKind::Detail;
    detail.height = 300;
    d.sections.push_back(detail);
    d.sections.push_back(footer);

    // Neither columns nor rows are given; one page with its footer is still produced, so the count
    // is 1.
    const Document doc = Report(d, db::RowSet()).layout();
    const auto items = doc.itemsOf(QStringLiteral("lblSeiten"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->text, QStringLiteral("1"));
    // The lines are checked apart from the text, because they are broken while the placeholder is
    // still in them. Replacing it line by line would miss a % and a P that stand on different
    // lines.
    EXPECT_FALSE(items.front()->lines.join(QString()).contains(u'%')) << items.front()->lines.join(u'|').toStdString();
    EXPECT_EQ(items.front()->lines.join(QString()), QStringLiteral("1"));
}

// The table of text widths is bounded: texts beyond its size push the oldest out, and every
// width given, of a text kept, moved up from the older half or measured again, is the font's own.
TEST(ReportLayout, TextWidthsStayTheFontsAcrossTheBoundedTable)
{
    const FontStyle style;
    TextMetrics metrics;
    // The reference is built from the same style but measures each text anew, without going
    // through the table.
    const QFontMetricsF font(twipsFont(style));
    const auto text = [](int i) { return QStringLiteral("Artikel %1 W").arg(i); };
    // a text used all along, and far more texts than the table holds, each asked for twice
    for (int i = 0; i < 50000; ++i) {
        // Asked for again after every 1000 new texts, so this width keeps being used while others
        // are pushed out.
        if (i % 1000 == 0) {
            ASSERT_DOUBLE_EQ(metrics.advance(style, QStringLiteral("Seite")), font.horizontalAdvance(QStringLiteral("Seite")));
        }
        ASSERT_DOUBLE_EQ(metrics.advance(style, text(i)), font.horizontalAdvance(text(i))) << i;
        // From here on the text of 20000 steps earlier is asked for again, text 0 first and text
        // 29999 last. Whether it is still in the table or has to be measured anew, the width must
        // be the same.
        if (i >= 20000) {
            ASSERT_DOUBLE_EQ(metrics.advance(style, text(i - 20000)), font.horizontalAdvance(text(i - 20000))) << i;
        }
    }
}
