/*
 * Tests Code 39 bar codes on two levels. The first tests call the code39 functions directly and
 * compare element widths, symbol geometry and refused characters with values worked out by hand.
 * The last one lays out a small label design over a few rows and measures the bars in the
 * resulting document. Refused input is expected to surface as an EngineError whose text names the
 * offending value or control.
 */
#include "ExampleDocument.h"
#include "printing/engine/Code39.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/Report.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing::engine;
using namespace tarvik::printing::test;

namespace {

// The symbol as the usual module notation writes it: narrow elements one module, wide two,
// '1' for bar and '0' for space.
QString modules(const QString& value)
{
    // Elements alternate between bar and space and begin with a bar, so an even index is a bar.
    // Widths 1, 2, 1 become "1001", the start of the star pattern below.
    QString out;
    const std::vector<int> widths = code39::elements(value);
    for (size_t i = 0; i < widths.size(); ++i)
        out += QString(widths[i], i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

} // namespace

TEST(Code39, KnownValuesGiveThePublishedSymbols)
{
    // Published twelve-module patterns of the characters; one narrow space between characters.
    const QString star = QStringLiteral("100101101101");
    // Six narrow and three wide elements of two modules give the twelve modules. Here 11 0 1 0 1
    // 00 1 0 11 has its wide elements first, sixth and last.
    const QString a = QStringLiteral("110101001011");
    const QString one = QStringLiteral("110100101011");
    const QString dash = QStringLiteral("100101011011");
    const QString zero = QStringLiteral("101001101101");
    const QString gap = QStringLiteral("0");
    EXPECT_EQ(modules(QStringLiteral("A1-0")), star + gap + a + gap + one + gap + dash + gap + zero + gap + star);
    // The encoder adds the star at both ends itself, so stars already around the value must not be
    // doubled.
    EXPECT_EQ(modules(QStringLiteral("*A1-0*")), modules(QStringLiteral("A1-0"))) << "a framed value loses its frame";
    // An empty value gives no elements at all, not a symbol made of the two stars.
    EXPECT_TRUE(modules(QString()).isEmpty());

    // Every character of the set: five bars, four spaces, three of the nine wide.
    const QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    for (const QChar c : all) {
        const std::vector<int> widths = code39::elements(QString(c));
        // One character is encoded as star, character, star: three times nine elements plus two
        // gaps, 29 in total.
        ASSERT_EQ(widths.size(), 3u * 9 + 2) << QString(c).toStdString();
        // Elements 0 to 8 are the star and 9 is the gap, so the character takes 10 to 18; the end
        // iterator is exclusive.
        EXPECT_EQ(std::count(widths.begin() + 10, widths.begin() + 19, 2), 3) << QString(c).toStdString();
    }
}

TEST(Code39, BarsFollowTheWideToNarrowRatio)
{
    // With ratio 2.5 a character is 13.5 narrow widths, so star, A, 1 and star with three gaps
    // come to 57.
    const code39::Symbol symbol = code39::encode(QStringLiteral("A1"), 2.5);
    ASSERT_EQ(symbol.bars.size(), 4u * 5);
    // 4 characters of 6 narrow + 3 wide elements, and 3 narrow gaps.
    EXPECT_DOUBLE_EQ(symbol.width, 4 * (6 + 3 * 2.5) + 3);
    // The readable text is the value without the framing stars.
    EXPECT_EQ(symbol.text, QStringLiteral("A1"));
    for (const code39::Bar& bar : symbol.bars)
        EXPECT_TRUE(bar.width == 1.0 || bar.width == 2.5);
    EXPECT_DOUBLE_EQ(symbol.bars.front().x, 0);
    // The width runs from the first bar to the end of the last one; blank space around the symbol
    // is not part of it.
    EXPECT_DOUBLE_EQ(symbol.bars.back().x + symbol.bars.back().width, symbol.width);
    EXPECT_THROW(code39::encode(QStringLiteral("A1"), 3.5), EngineError);
}

TEST(Code39, CharactersOutsideTheSetAreRefusedByName)
{
    for (const QString& value :
        { QStringLiteral("abc"), QStringLiteral("4711ä"), QStringLiteral("12*34"), QStringLiteral("A_B") }) {
        // Lower case is refused rather than raised to capitals, and a star inside the value is not
        // taken for a frame.
        try {
            code39::payload(value);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const EngineError& e) {
            EXPECT_TRUE(e.description().contains(value)) << e.description().toStdString();
        }
    }
}

namespace {

// Builds the label in code, so the test needs no design file. The box runs from 1815 to 2550 and
// so fits the section height of 2673.
ReportDesign labelDesign()
{
    ReportDesign d;
    d.name = QStringLiteral("rptEtikett");
    d.paperWidth = 3230;
    d.paperHeight = 4500;
    d.marginLeft = d.marginTop = d.marginRight = d.marginBottom = 10;
    Section detail;
    detail.name = QStringLiteral("Bereich1");
    detail.kind = SectionKind::Detail;
    detail.height = 2673;
    Control code;
    code.name = QStringLiteral("Text5");
    code.kind = ControlKind::Barcode;
    code.dataField = QStringLiteral("EANCode");
    code.alignment = Alignment::Center;
    code.left = 60;
    code.top = 1815;
    code.width = 2910;
    code.height = 735;
    detail.controls.push_back(code);
    d.sections.push_back(detail);
    return d;
}

} // namespace

TEST(Code39, LabelDrawsTheBarCodeOfItsColumnInsideTheBoxWithTheTextBeneath)
{
    // One real code, one empty string and one null value: only row 0 may yield an item.
    db::RowSet rows(QStringList { QStringLiteral("EANCode") });
    rows.appendRow({ QStringLiteral("4006381333931") });
    rows.appendRow({ QString() });
    rows.appendRow({ QVariant() });
    const Document doc = Report(labelDesign(), rows).layout();
    const auto items = doc.itemsOf(QStringLiteral("text5"));
    ASSERT_EQ(items.size(), 1u) << "an empty code prints no bar code";
    const Item& item = *items.front();
    EXPECT_EQ(item.kind, ItemKind::Bars);
    EXPECT_EQ(item.row, 0);
    EXPECT_EQ(item.lines, QStringList { QStringLiteral("4006381333931") });
    ASSERT_EQ(item.bars.size(), (13u + 2) * 5);
    // The item's rectangle is in page coordinates, so the margin of 10 is added to the control's
    // own position.
    const QRectF box(10 + 60, 10 + 1815, 2910, 735);
    EXPECT_EQ(item.rect, box);
    double narrow = item.bars.front().width();
    double wide = narrow;
    for (const QRectF& bar : item.bars) {
        EXPECT_TRUE(box.contains(bar));
        EXPECT_DOUBLE_EQ(bar.height(), box.height() - item.lineHeight) << "room for the text beneath";
        narrow = std::min(narrow, bar.width());
        wide = std::max(wide, bar.width());
    }
    // Only the ratio is compared, since the size of a narrow bar depends on how the symbol is
    // fitted to the box.
    EXPECT_NEAR(wide / narrow, 3.0, 1e-9);
    // Centred in the box.
    const double left = item.bars.front().left() - box.left();
    const double right = box.right() - item.bars.back().right();
    EXPECT_NEAR(left, right, 1e-6);

    // A character outside the set stops the layout, and the message has to name both the control
    // and the character.
    db::RowSet bad(QStringList { QStringLiteral("EANCode") });
    bad.appendRow({ QStringLiteral("40063813339x1") });
    try {
        Report(labelDesign(), bad).layout();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("Text5"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("'x'"))) << e.description().toStdString();
    }
}
