/*
 * Produces a PDF in two passes: QPdfWriter draws the pages, then rewrite() sends the file through
 * qpdf to add the document information and the encryption. protectPdf enters at the second pass,
 * with the same path as source and target. That works because the complete result is held in
 * memory before the target is touched.
 */
#include "printing/engine/PdfOutput.h"

#include "printing/engine/EngineError.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/PrinterOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

// qpdf's own smart pointers are std::shared_ptr throughout (no PointerHolder transition needed).
#define POINTERHOLDER_TRANSITION 4
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace tarvik::printing::engine {

namespace {

// Reads `source`, sets the document information and the passwords, and writes the result to
// `target` through QSaveFile (all or nothing).
void rewrite(const QString& source, const QString& target, const PdfOptions& options)
{
    // Lives outside the try block so that it outlasts the QPDF object, which releases the source
    // file at the end of the block, before the target is replaced.
    std::shared_ptr<Buffer> output;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(source).constData());
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A PDF need not have an information dictionary. A new one is made an indirect object
        // because the trailer must refer to it by reference.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        const auto set = [&info](const char* key, const QString& value) {
            // An empty option leaves the entry as it is in the file, so protecting a file without
            // giving a title keeps the old one.
            if (!value.isEmpty())
                info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
        };
        set("/Title", options.title);
        set("/Author", options.author);
        set("/Subject", options.subject);
        set("/Creator", options.creator);
        set("/Keywords", options.keywords);

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        if (!options.ownerPassword.isEmpty() || !options.userPassword.isEmpty()) {
            const std::string user = options.userPassword.toStdString();
            // With only an owner password the user password stays empty: the file then opens
            // without asking, but the restrictions below apply.
            const std::string owner = options.ownerPassword.isEmpty() ? user : options.ownerPassword.toStdString();
            writer.setR6EncryptionParameters(user.c_str(), owner.c_str(),
                true, // accessibility
                true, // copying text and pictures
                false, // assembling
                false, // annotating and forms
                true, // filling forms
                false, // other changes
                qpdf_r3p_full, // printing
                true); // encrypt the metadata too
        }
        writer.write();
        output = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        // qpdf reports failure by exceptions of its own; callers need to catch only EngineError.
        throw EngineError(
            QStringLiteral("The PDF file %1 cannot be completed: %2").arg(target, QString::fromLocal8Bit(e.what())));
    }
    QSaveFile file(target);
    // A short write counts as a failure. Without a successful commit() QSaveFile drops its
    // temporary file and the old target stays as it was.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(output->getBuffer()), qint64(output->getSize())) != qint64(output->getSize())
        || !file.commit())
        throw EngineError(QStringLiteral("The PDF file %1 cannot be written: %2").arg(target, file.errorString()));
}

} // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options)
{
    if (document.pages.empty())
        throw EngineError(QStringLiteral("The report %1 has no pages to write.").arg(document.name));
    if (options.resolution < 300)
        throw EngineError(QStringLiteral("A PDF is drawn with at least 300 dots per inch."));
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw EngineError(QStringLiteral("The folder of the PDF file %1 does not exist.").arg(path));

    // QPdfWriter draws into a temporary file beside the target.
    QTemporaryFile raw(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.pdf").arg(target.completeBaseName())));
    // The temporary file is deleted when raw goes out of scope, also when an exception leaves the
    // function.
    if (!raw.open())
        throw EngineError(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, raw.errorString()));
    {
        // Painter and writer live in this inner block so that the PDF is finished, its closing
        // part included, before raw is flushed.
        QPdfWriter writer(&raw);
        writer.setResolution(options.resolution);
        writer.setPageLayout(pageLayoutOf(document));
        writer.setTitle(options.title.isEmpty() ? document.title : options.title);
        writer.setCreator(options.creator);
        QPainter painter;
        if (!painter.begin(&writer))
            throw EngineError(QStringLiteral("The PDF file %1 cannot be drawn.").arg(path));
        for (size_t i = 0; i < document.pages.size(); ++i) {
            // begin() has already opened the first page; another newPage() there would leave a
            // blank one in front.
            if (i > 0)
                writer.newPage();
            // scale() multiplies onto the current transform, so without save and restore the
            // second page would be scaled twice. At 1200 dots per inch one twip is 1200 / 1440 =
            // 0.83 dots.
            painter.save();
            scaleToTwips(painter, writer);
            paintPage(painter, document.pages[i]);
            painter.restore();
        }
        painter.end();
    }
    // qpdf opens the file by its name and sees only what has left Qt's write buffer.
    if (!raw.flush())
        throw EngineError(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, raw.errorString()));
    PdfOptions completed = options;
    if (completed.title.isEmpty())
        completed.title = document.title;
    rewrite(raw.fileName(), path, completed);
}

void protectPdf(const QString& path, const PdfOptions& options)
{
    if (!QFileInfo::exists(path))
        throw EngineError(QStringLiteral("The PDF file %1 does not exist.").arg(path));
    rewrite(path, path, options);
}

} // namespace tarvik::printing::engine
