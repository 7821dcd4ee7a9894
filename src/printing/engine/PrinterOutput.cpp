/*
 * Sends a laid-out document to a printer. The overload with options picks the printer and hands it
 * to the overload that does the work: set the page layout, show the dialog if asked, work out the
 * page range, then paint page by page. Settings come before the painter begins, because a running
 * job no longer takes most of them.
 */
#include "printing/engine/PrinterOutput.h"

#include "printing/engine/EngineError.h"
#include "printing/engine/PagePainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace tarvik::printing::engine {

QPageLayout pageLayoutOf(const Document& document)
{
    const bool landscape = document.orientation == Orientation::Landscape;
    // QPageSize describes the upright sheet and the Landscape flag turns it, so the sides are
    // swapped first. A landscape page of 16838 by 11906 twips becomes a size of about 595 by 842
    // points.
    const double width = landscape ? document.pageHeight : document.pageWidth;
    const double height = landscape ? document.pageWidth : document.pageHeight;
    const QPageSize size(QSizeF(twipsToPoints(width), twipsToPoints(height)), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(
        size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

PrintOutcome printDocument(const Document& document, QPrinter& printer, bool showDialog, QWidget* dialogParent)
{
    if (document.pages.empty())
        throw EngineError(QStringLiteral("The report %1 has no pages to print.").arg(document.name));
    // Puts the painter's origin at the paper's corner, where paintPage expects it, and not at the
    // printable area.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    if (printer.docName().isEmpty())
        printer.setDocName(document.caption.isEmpty() ? document.name : document.caption);
    if (showDialog) {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setMinMax(1, document.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return PrintOutcome::Cancelled;
    }
    int first = 0;
    int last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Page numbers count from 1, indexes from 0: pages 3 to 5 of 10 become 2 to 4. An end
        // before the start is raised to the start, so one page is printed.
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw EngineError(QStringLiteral("The printer %1 cannot be opened.").arg(printer.printerName()));
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage())
            throw EngineError(QStringLiteral("The printer %1 refused a new page.").arg(printer.printerName()));
        painter.save();
        scaleToTwips(painter, printer);
        paintPage(painter, document.pages[size_t(i)]);
        painter.restore();
    }
    if (!painter.end())
        throw EngineError(QStringLiteral("The printer %1 did not finish the job.").arg(printer.printerName()));
    return PrintOutcome::Printed;
}

bool printerInstalled()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

PrintOutcome printDocument(const Document& document, const PrintOptions& options)
{
    QPrinterInfo info;
    if (!options.printerName.isEmpty())
        info = QPrinterInfo::printerInfo(options.printerName);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    // A system can have printers without having a default one.
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        info = QPrinterInfo::availablePrinters().constFirst();
    if (info.isNull())
        return PrintOutcome::NoPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    // Zero or negative copies become one.
    printer.setCopyCount(std::max(1, options.copies));
    return printDocument(document, printer, options.showDialog, options.dialogParent);
}

} // namespace tarvik::printing::engine
