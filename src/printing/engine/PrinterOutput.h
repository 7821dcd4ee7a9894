#pragma once

#include "printing/engine/DisplayList.h"

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace tarvik::printing::engine {

struct PrintOptions {
    QString printerName; // empty, or a name no installed printer bears: the default printer
    int copies = 1;
    bool showDialog = false; // the print dialog once, before the job
    QWidget* dialogParent = nullptr;
};

// Printed; Cancelled when the print dialog was closed without printing; NoPrinter when the
// computer has no printer at all (the print code then writes the document as a PDF file).
enum class PrintOutcome { Printed, Cancelled, NoPrinter };

// Paper, orientation and zero margins of the document (the report keeps its own margins).
QPageLayout pageLayoutOf(const Document& document);

// Whether the computer has a printer at all.
bool printerInstalled();

// Prints every page on an installed printer chosen by name (the default printer, else the first
// one, for a name no printer bears). The system's default printer is never changed. NoPrinter
// when no printer is installed; throws EngineError when the printer cannot be opened.
PrintOutcome printDocument(const Document& document, const PrintOptions& options);

// Prints on a printer that the caller set up (any output format), with the print dialog first
// when asked; Cancelled when the dialog was closed without printing.
PrintOutcome printDocument(const Document& document, QPrinter& printer, bool showDialog, QWidget* dialogParent = nullptr);

} // namespace tarvik::printing::engine
