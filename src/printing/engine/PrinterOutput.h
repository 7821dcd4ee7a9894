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

enum class PrintOutcome { Printed, Cancelled };

// Paper, orientation and zero margins of the document (the report keeps its own margins).
QPageLayout pageLayoutOf(const Document& document);

// Prints every page on an installed printer chosen by name. The system's default printer is
// never changed. Throws EngineError when no printer is installed or it cannot be opened.
PrintOutcome printDocument(const Document& document, const PrintOptions& options);

// Prints on a printer that the caller set up (any output format), with the print dialog first
// when asked; Cancelled when the dialog was closed without printing.
PrintOutcome printDocument(const Document& document, QPrinter& printer, bool showDialog, QWidget* dialogParent = nullptr);

} // namespace tarvik::printing::engine
