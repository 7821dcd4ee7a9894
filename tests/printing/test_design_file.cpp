/*
 * Tests how report designs are read from JSON, written back and found by name or path. The tests
 * that need a complete design start from their own copy of the example design, so changes made in
 * one do not reach another. Faulty input comes from a table: small JSON texts, most of them
 * wrapped by designWith(), go through designFromJson() and must raise an EngineError that tells
 * what is wrong and where. The last test saves over an existing file to show that a refused design
 * leaves it untouched.
 */
#include "ExampleDocument.h"
#include "printing/engine/DesignFile.h"
#include "printing/engine/EngineError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik::printing::engine;
using namespace tarvik::printing::test;

TEST(DesignFile, ExampleLoadsWithItsSectionsControlsAndDefaults)
{
    const ReportDesign d = exampleDesign();
    EXPECT_EQ(d.name, QStringLiteral("rptTestbeleg"));
    // The measures are twips, 1440 to the inch, and 11906 by 16838 is an upright A4 page.
    EXPECT_EQ(d.pageWidth(), 11906);
    EXPECT_EQ(d.pageHeight(), 16838);
    EXPECT_EQ(d.effectiveReportWidth(), 9000);
    ASSERT_EQ(d.sections.size(), 5u);
    const std::pair<const char*, SectionKind> expected[]
        = { { "BKopf", SectionKind::ReportHeader }, { "SKopf", SectionKind::PageHeader }, { "Detail", SectionKind::Detail },
              { "SFuß", SectionKind::PageFooter }, { "BFuß", SectionKind::ReportFooter } };
    for (size_t i = 0; i < 5; ++i) {
        // SFuß and BFuß hold a letter outside ASCII, so the narrow literals are decoded as UTF-8;
        // read as Latin-1, the ß would become two characters.
        EXPECT_EQ(d.sections[i].name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(d.sections[i].kind, expected[i].second);
    }
    const Control* heading = d.findControl(QStringLiteral("LBLUEBERSCHRIFT"));
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->font.family, QStringLiteral("Trebuchet MS")); // from the report's font
    EXPECT_DOUBLE_EQ(heading->font.size, 26.25);
    const Control* menge = d.findControl(QStringLiteral("txtMenge"));
    // The format is kept in German notation, with the dot grouping thousands and the comma before
    // the decimals.
    EXPECT_EQ(menge->format, QStringLiteral("#.##0,00"));
    EXPECT_EQ(menge->alignment, Alignment::Right);
    EXPECT_DOUBLE_EQ(menge->font.size, 9);
    const Control* band = d.findControl(QStringLiteral("ShapeSKopf"));
    EXPECT_TRUE(band->backOpaque);
    EXPECT_EQ(band->backColor, QColor(224, 224, 224));
    EXPECT_EQ(band->borderStyle, BorderStyle::None);
    EXPECT_EQ(d.findControl(QStringLiteral("LineKopf"))->borderStyle, BorderStyle::Solid);
    // A hidden control still belongs to the design and can be found by name.
    EXPECT_FALSE(d.findControl(QStringLiteral("txtSkontoBetrag"))->visible);
    EXPECT_EQ(d.findControl(QStringLiteral("txtSummeNettoPreis"))->function, FunctionType::Sum);
}

TEST(DesignFile, SavedDesignLoadsAgainUnchanged)
{
    // The directory and the copy in it are removed when the test ends.
    QTemporaryDir dir;
    ReportDesign d = exampleDesign();
    d.orientation = Orientation::Landscape;
    d.section(QStringLiteral("Detail")).keepTogether = false;
    d.section(QStringLiteral("BFuß")).forcePageBreak = PageBreak::Before;
    // The reference points into d itself, so the picture and size mode set through it are part of
    // what is saved.
    Control& logo = d.control(QStringLiteral("Symbol1"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    logo.picture = picture;
    logo.sizeMode = SizeMode::Stretch;
    Control code;
    code.name = QStringLiteral("Text5");
    code.kind = ControlKind::Barcode;
    code.dataField = QStringLiteral("ArtikelNr");
    code.barRatio = 2.5;
    code.barShowText = false;
    code.width = 2910;
    code.height = 735;
    d.section(QStringLiteral("Detail")).controls.push_back(code);

    const QString path = dir.filePath(QStringLiteral("kopie.json"));
    saveDesign(d, path);
    const ReportDesign again = loadDesignFile(path);
    // Comparing the JSON covers the whole design at once, but a value that designToJson() left out
    // would be absent on both sides. The checks below therefore read some values from the loaded
    // design itself.
    EXPECT_EQ(designToJson(again), designToJson(d));
    EXPECT_EQ(again.orientation, Orientation::Landscape);
    // Landscape swaps the sides of the page, so the width is now the 16838 that was the height.
    EXPECT_EQ(again.pageWidth(), 16838);
    EXPECT_EQ(again.findControl(QStringLiteral("Symbol1"))->picture.size(), QSize(20, 10));
    // The control was saved as Text5; finding it as text5 shows that the lookup ignores letter
    // case.
    EXPECT_EQ(again.findControl(QStringLiteral("text5"))->kind, ControlKind::Barcode);
    EXPECT_DOUBLE_EQ(again.findControl(QStringLiteral("text5"))->barRatio, 2.5);
}

namespace {

// One row of the table of refused designs. The message needs to be only a fragment, so the full
// wording can change without breaking the test as long as the fragment stays.
struct BadDesign {
    const char* what;
    QByteArray json;
    const char* message; // part of the error text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadDesign. It makes a failing case show its short label instead of a dump of the struct.
void PrintTo(const BadDesign& b, std::ostream* os)
{
    *os << b.what;
}

// A valid design whose detail section takes the given controls.
QByteArray designWith(const char* detailControls, const char* extra = "")
{
    // The extra text lands directly before the "sections" key, so it must bring its own trailing
    // comma, as in "margins": 7000, below. An empty detailControls gives a detail section with an
    // empty control list.
    return QByteArray(R"({"name": "rptProbe", )") + extra + R"("sections": [
  {"name": "Detail", "kind": "detail", "height": 300, "controls": [)"
        + detailControls + "]}]}";
}

} // namespace

class BadDesigns : public ::testing::TestWithParam<BadDesign> { };

TEST_P(BadDesigns, AreRefusedWithAClearMessage)
{
    const BadDesign& b = GetParam();
    try {
        // The second argument is the name the error messages use for the source; no file of that
        // name is read.
        designFromJson(b.json, QStringLiteral("probe.json"));
        FAIL() << "accepted: " << b.what;
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(b.message))) << e.description().toStdString();
        // Ignoring case lets either the source probe.json or the design name rptProbe satisfy
        // this, since some errors arise before a name is known.
        EXPECT_TRUE(e.description().contains(QLatin1String("probe"), Qt::CaseInsensitive)) << "names the file or design";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadDesigns,
    ::testing::Values(BadDesign { "syntax", "{\"name\": \"rptProbe\",\n  \"sections\": [\n    {\"name\": }]}", "line 3" },
        BadDesign { "not an object", "[1, 2]", "JSON object" },
        BadDesign { "no name", R"({"sections": []})", "\"name\" is missing" },
        BadDesign {
            "misspelt key", designWith(R"({"name": "lblA", "kind": "label", "colour": "#000000"})"), "unknown key colour" },
        BadDesign { "unknown kind", designWith(R"({"name": "lblA", "kind": "lable"})"), "lable" },
        BadDesign { "no kind", designWith(R"({"name": "lblA"})"), "\"kind\" is missing" },
        BadDesign { "bad colour", designWith(R"({"name": "lblA", "kind": "label", "foreColor": "red"})"), "#RRGGBB" },
        BadDesign { "fraction of a twip", designWith(R"({"name": "lblA", "kind": "label", "left": 10.5})"), "whole number" },
        BadDesign { "negative size", designWith(R"({"name": "lblA", "kind": "label", "width": -5})"), "negative size" },
        BadDesign {
            "names twice", designWith(R"({"name": "lblA", "kind": "label"}, {"name": "LBLA", "kind": "label"})"), "used twice" },
        BadDesign { "field without column", designWith(R"({"name": "txtA", "kind": "field"})"), "no column" },
        BadDesign { "function in detail", designWith(R"({"name": "fnA", "kind": "function", "dataField": "A"})"),
            "functions belong in a header or footer" },
        BadDesign { "bar-code ratio", designWith(R"({"name": "bc", "kind": "barcode", "barRatio": 4})"), "ratio" },
        BadDesign { "margins", designWith("", R"("margins": 7000, )"), "no room" },
        BadDesign { "paper", designWith("", R"("paper": "B7", )"), "B7" },
        BadDesign { "no detail", R"({"name": "rptProbe", "sections": [{"name": "BKopf", "kind": "reportHeader"}]})",
            "no detail section" },
        BadDesign { "two page headers",
            R"({"name": "rptProbe", "sections": [{"name": "A", "kind": "pageHeader"}, {"name": "B", "kind": "pageHeader"},
                     {"name": "Detail", "kind": "detail"}]})",
            "second pageHeader" }));

TEST(DesignFile, DesignsAreFoundByNameAmongTheCompiledInOnesOrByPath)
{
    try {
        // A bare name is turned into a path among the compiled-in resources, and the error must
        // show that full path.
        loadDesign(QStringLiteral("rptGibtEsNicht"));
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String(":/tarvik/printing/designs/rptGibtEsNicht.json")))
            << e.description().toStdString();
    }
    EXPECT_EQ(loadDesign(exampleDesignPath()).name, QStringLiteral("rptTestbeleg"));

    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("kaputt.json"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"name\": ");
    // Closing flushes the text to disk before the loader opens the same file.
    f.close();
    try {
        loadDesign(broken);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        // A file that exists but does not parse must be reported with its path, just like one that
        // is not there.
        EXPECT_TRUE(e.description().contains(broken)) << e.description().toStdString();
    }
}

TEST(DesignFile, SavingAnInvalidDesignLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.json"));
    saveDesign(exampleDesign(), path);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes are taken before the failing save, so the final comparison would notice even a
    // rewrite with the same meaning but other formatting.
    const QByteArray original = before.readAll();
    before.close();

    ReportDesign broken = exampleDesign();
    // The new name differs from that of the article number control only in letter case, which
    // makes it a duplicate and the design invalid.
    broken.control(QStringLiteral("txtPos")).name = QStringLiteral("TXTARTIKELNR");
    // Validation has to come before the target file is touched; opening it for writing first would
    // already have emptied it.
    EXPECT_THROW(saveDesign(broken, path), EngineError);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
}
