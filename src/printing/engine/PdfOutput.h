#pragma once

#include "printing/engine/DisplayList.h"

#include <QString>

namespace tarvik::printing::engine {

struct PdfOptions {
    // Document information.
    QString title;
    QString author;
    QString subject;
    QString creator;
    QString keywords;
    // With either password set the file is encrypted (AES-256). The user password opens the
    // document; the owner password also lifts the restrictions (changing, assembling and
    // annotating; printing and copying text stay allowed). Without an owner password the user
    // password is both.
    QString ownerPassword;
    QString userPassword;
    int resolution = 1200; // dots per inch of the drawing, at least 300
};

// Writes the document as a PDF file: drawn with QPdfWriter into a temporary file beside the
// target, then rewritten with its information and, when asked, its passwords; the target is
// replaced only when everything succeeded. Throws EngineError.
void writePdf(const Document& document, const QString& path, const PdfOptions& options = {});

// Rewrites an existing PDF file with the information and passwords of the options, replacing
// it only when that succeeded. Throws EngineError.
void protectPdf(const QString& path, const PdfOptions& options);

} // namespace tarvik::printing::engine
