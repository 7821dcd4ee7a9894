/*
 * Drives the preview window with clicks and keys, as a person would, and reads the outcome from
 * its page index, zoom, signals and painted pixels. Each test builds its own window on a document
 * of sixty positions. The buttons are found by object name, so renaming one in the window breaks
 * the lookup here. Tests that depend on sizes or painting first wait until the window is exposed.
 */
#include "ExampleDocument.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportPreview.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing::engine;
using namespace tarvik::printing::test;

namespace {

Document sixtyPositions()
{
    Report report(exampleDesign(), positionRows(positions(60)));
    // Comes back as the window title of the preview, so it is set before layout() makes the
    // Document.
    report.setCaption(QStringLiteral("ZRP Tarvik .QEL [Testbeleg]"));
    return report.layout();
}

// Dark pixels in a strip of the rendered page: text and lines were drawn there.
int darkPixels(const QImage& image, const QRect& strip)
{
    // Both bounds are inclusive, because QRect::bottom() is top + height - 1: a strip from 14 with
    // height 76 covers rows 14 to 89. The strip must lie inside the image.
    int n = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

TEST(ReportPreview, NavigatesPagesWithButtonsAndThePageNumber)
{
    ReportPreview preview(sixtyPositions());
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("ZRP Tarvik .QEL [Testbeleg]"));
    const int pages = preview.document().pageCount();
    // With fewer than three pages the first click on "next" would already reach the last page, and
    // there would be no middle page to step back to.
    ASSERT_GE(pages, 3);
    auto* first = preview.findChild<QToolButton*>(QStringLiteral("firstPage"));
    auto* previous = preview.findChild<QToolButton*>(QStringLiteral("previousPage"));
    auto* next = preview.findChild<QToolButton*>(QStringLiteral("nextPage"));
    auto* last = preview.findChild<QToolButton*>(QStringLiteral("lastPage"));
    auto* number = preview.findChild<QSpinBox*>(QStringLiteral("pageNumber"));
    ASSERT_TRUE(first && previous && next && last && number);
    QSignalSpy changed(&preview, &ReportPreview::pageChanged);

    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);
    // The window counts pages from 0 and the spin box from 1, so index 1 shows as 2, and the value
    // 1 set below leads to index 0.
    EXPECT_EQ(number->value(), 2);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(last->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton); // disabled: stays
    EXPECT_EQ(preview.currentPage(), pages - 1);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), pages - 2);
    number->setValue(1);
    EXPECT_EQ(preview.currentPage(), 0);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 0);
    // One signal for each real move: next, last, previous, the spin box, Page Down, Ctrl+End and
    // first. The click on the disabled button adds none, nor does the spin box when it merely
    // follows a move.
    EXPECT_EQ(changed.count(), 7);
}

TEST(ReportPreview, ZoomsInOutAndToThePageWidth)
{
    ReportPreview preview(sixtyPositions());
    preview.resize(700, 900);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);

    // Opens showing the whole page.
    const QWidget* page = scroll->widget();
    EXPECT_LE(page->height(), scroll->viewport()->height());
    EXPECT_LE(page->width(), scroll->viewport()->width());

    // A fixed starting point, as the zoom the window opens with depends on its size.
    preview.setZoom(1.0);
    const int atOne = page->width();
    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("zoomIn")), Qt::LeftButton);
    EXPECT_NEAR(preview.zoom(), 1.25, 1e-9);
    EXPECT_GT(page->width(), atOne);
    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("zoomOut")), Qt::LeftButton);
    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("zoomOut")), Qt::LeftButton);
    // The steps undo each other: 1.25 goes back to 1.0, and 1.0 / 1.25 is 0.8.
    EXPECT_NEAR(preview.zoom(), 0.8, 1e-9);
    EXPECT_LT(page->width(), atOne);

    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("fitWidth")), Qt::LeftButton);
    EXPECT_LE(page->width(), scroll->viewport()->width());
    // Leaves up to 39 pixels of slack: with a viewport of 680 the page must be 641 to 680 wide.
    EXPECT_GT(page->width(), scroll->viewport()->width() - 40);
    EXPECT_GT(page->height(), scroll->viewport()->height()) << "a full-width A4 page is taller than the window";
}

TEST(ReportPreview, ShowsThePageContentAndReportsItsClosing)
{
    // On the heap because WA_DeleteOnClose makes the window delete itself; a local object would be
    // destroyed twice.
    auto* preview = new ReportPreview(sixtyPositions());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy closed(preview, &ReportPreview::closed);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    preview->setZoom(1.0);
    QWidget* page = preview->findChild<QScrollArea*>()->widget();
    const QImage image = page->grab().toImage();
    // The page header line and the column headings stand in the upper part of page 1; the
    // margin above them stays white.
    const double pxPerTwip = page->logicalDpiY() / 1440.0;
    // A twip is 1/1440 inch, so the margin is one inch: 96 pixels at 96 dpi, where the 3300 twips
    // below make 220.
    const int margin = int(1440 * pxPerTwip);
    EXPECT_EQ(darkPixels(image, QRect(20, 14, image.width() - 40, margin - 20)), 0);
    EXPECT_GT(darkPixels(image, QRect(20, 12 + margin, image.width() - 40, int(3300 * pxPerTwip))), 100);
    preview->close();
    // No event loop runs in between, so the signal has to be sent during close() itself.
    EXPECT_EQ(closed.count(), 1);
}

TEST(ReportPreview, PrintButtonHandsTheDocumentToThePrintHandler)
{
    ReportPreview preview(sixtyPositions());
    int printed = 0;
    int pages = 0;
    preview.setPrintHandler([&](const Document& doc) {
        ++printed;
        pages = doc.pageCount();
    });
    // The handler runs within the click, so its counters can be read right after it.
    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("print")), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(pages, preview.document().pageCount());
}
