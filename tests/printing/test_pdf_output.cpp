/*
 * Writes laid-out reports as PDF files into temporary directories and reads them back with
 * pdftotext, pdfinfo and qpdf, so the checks rest on what other programs find in the file. A
 * report's design and rows become a Document through layout(). That Document goes either to
 * writePdf, with passwords in its options, or to printDocument with a QPrinter set to PDF output.
 * The command line tools have to be installed where the tests run, and their exit codes are
 * checked as well as their output.
 */
#include "ExampleDocument.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/PdfOutput.h"
#include "printing/engine/PrinterOutput.h"
#include "printing/engine/Report.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing::engine;
using namespace tarvik::printing::test;

namespace {

// The options in extra go ahead of the path, and the closing "-" makes pdftotext write to standard
// output instead of a file. A non-zero exit code is recorded as a failure but does not stop the
// test, so the caller goes on with whatever text came back.
QString pdfText(const QString& path, const QStringList& extra = {})
{
    int code = 0;
    const QString text = runTool(
        QStringLiteral("pdftotext"), extra + QStringList { QStringLiteral("-layout"), path, QStringLiteral("-") }, &code);
    EXPECT_EQ(code, 0) << text.toStdString();
    return text;
}

QString pdfInfo(const QString& path, const QStringList& extra = {})
{
    int code = 0;
    const QString info = runTool(QStringLiteral("pdfinfo"), extra + QStringList { path }, &code);
    EXPECT_EQ(code, 0) << info.toStdString();
    return info;
}

// Gives an empty array when the file cannot be opened, so a missing file fails a comparison with
// non-empty bytes just as an emptied one does.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Report is a temporary that is gone once the statement ends, so the returned Document has to
// stand without it.
Document sixtyPositions()
{
    return Report(exampleDesign(), positionRows(positions(60))).layout();
}

} // namespace

TEST(PdfOutput, DocumentWritesEveryPageWithItsTextsAndInformation)
{
    // Deletes itself with its contents at the end of the test, so files of one test never meet
    // those of another.
    QTemporaryDir dir;
    Report report(exampleDesign(), positionRows(positions(60)));
    // Changed before layout(), whose result is what gets written. The umlauts, the ampersand and
    // the middle dots carry the check beyond plain ASCII text.
    report.control(QStringLiteral("lblAbsenderText")).caption
        = QStringLiteral("Müller & Söhne · Hauptstraße 1 · 12345 Große Stadt");
    const Document doc = report.layout();
    const QString path = dir.filePath(QStringLiteral("Rechnung_03032025_140509.pdf"));
    PdfOptions options;
    options.title = QStringLiteral("Rechnung 2025-4711");
    options.author = QStringLiteral("ZRP Tarvik .QEL-1.5.12");
    options.subject = QStringLiteral("Testbeleg");
    options.creator = QStringLiteral("Anwender Müller");
    options.keywords = QStringLiteral("Rechnung Kunde");
    writePdf(doc, path, options);

    const QString info = pdfInfo(path);
    // The line break in the pattern ends the number; without it an expected count of 3 would also
    // match 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount())))) << info.toStdString();
    // A4 is 210 x 297 mm, at 72 points per inch about 595.3 x 841.9. The pattern leaves room for
    // decimals in the width but wants the height to read 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595.* x 842")))) << "A4: " << info.toStdString();
    for (const QString& field :
        { QStringLiteral("Title:\\s+Rechnung 2025-4711"), QStringLiteral("Author:\\s+ZRP Tarvik .QEL-1.5.12"),
            QStringLiteral("Subject:\\s+Testbeleg"), QStringLiteral("Creator:\\s+Anwender Müller"),
            QStringLiteral("Keywords:\\s+Rechnung Kunde"), QStringLiteral("Encrypted:\\s+no") })
        EXPECT_TRUE(info.contains(QRegularExpression(field))) << field.toStdString() << "\n" << info.toStdString();

    // Page by page: headings, positions of that page, page numbers; the totals on the last page.
    qint64 total = 0;
    for (const Position& p : positions(60))
        total += p.nettoCents;
    for (const Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const QString n = QString::number(page.number);
        // The same number for -f and -l limits the extraction to this one page, so a text found
        // here is printed on it and not on a neighbour.
        const QString text = pdfText(path, { QStringLiteral("-f"), n, QStringLiteral("-l"), n });
        EXPECT_TRUE(text.contains(QLatin1String("Artikelbezeichnung")));
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("Seite:\\s+%1\\s+/\\s+%2").arg(n, QString::number(doc.pageCount())))))
            << text.toStdString();
        for (const QString& number : textsOf(page, QStringLiteral("txtArtikelNr")))
            EXPECT_TRUE(text.contains(number)) << number.toStdString();
        // Comparing two truth values checks both directions: the total must stand on the last page
        // and must be absent from the others. With 3 pages, pages 1 and 2 need false and page 3
        // needs true. The next two checks do the same for page 1.
        EXPECT_EQ(text.contains(euro(total)), page.number == doc.pageCount());
        EXPECT_EQ(text.contains(QLatin1String("Muster GmbH")), page.number == 1);
        EXPECT_EQ(text.contains(QStringLiteral("Müller & Söhne · Hauptstraße 1 · 12345 Große Stadt")), page.number == 1);
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
}

TEST(PdfOutput, PasswordsEncryptTheFileWithAes256)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("geschuetzt.pdf"));
    PdfOptions options;
    options.title = QStringLiteral("Geschützte Rechnung");
    options.ownerPassword = QStringLiteral("Eigentümer-Geheim");
    options.userPassword = QStringLiteral("leser123");
    writePdf(sixtyPositions(), path, options);

    int code = 0;
    const QString encryption = runTool(
        QStringLiteral("qpdf"), { QStringLiteral("--password=leser123"), QStringLiteral("--show-encryption"), path }, &code);
    EXPECT_EQ(code, 0) << encryption.toStdString();
    // Revision 6 of the PDF security handler together with the AESv3 crypt filter is the AES-256
    // encryption; an older revision would mean a weaker or outdated scheme.
    EXPECT_TRUE(encryption.contains(QLatin1String("R = 6"))) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QLatin1String("AESv3"))) << encryption.toStdString();

    for (const QString& password : { QStringLiteral("leser123"), QStringLiteral("Eigentümer-Geheim") }) {
        runTool(QStringLiteral("qpdf"), { QStringLiteral("--password=") + password, QStringLiteral("--check"), path }, &code);
        EXPECT_EQ(code, 0) << password.toStdString();
    }
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--password=falsch"), QStringLiteral("--check"), path }, &code);
    EXPECT_NE(code, 0);
    // Without --password qpdf tries the empty password, so this failure shows that the user
    // password is really needed and not just accepted.
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }, &code);
    EXPECT_NE(code, 0) << "opening needs the user password";
    // Here the exit code is the answer to a question: 0 means that a password is required. With
    // --check above, 0 means that the file opened and passed.
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--requires-password"), path }, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(pdfText(path, { QStringLiteral("-upw"), QStringLiteral("leser123") }).contains(QLatin1String("Testbeleg")));
    const QString info = pdfInfo(path, { QStringLiteral("-upw"), QStringLiteral("leser123") });
    EXPECT_TRUE(info.contains(QStringLiteral("Geschützte Rechnung"))) << info.toStdString();
}

TEST(PdfOutput, OwnerPasswordAloneLetsTheDocumentOpenButRestrictsChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eingeschraenkt.pdf"));
    PdfOptions options;
    options.ownerPassword = QStringLiteral("chef");
    writePdf(sixtyPositions(), path, options);
    int code = 0;
    // The file is encrypted but has an empty user password, which qpdf tries by itself. What the
    // owner password leaves in force are the permissions checked below.
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }, &code);
    EXPECT_EQ(code, 0) << "no password needed to open";
    const QString encryption = runTool(QStringLiteral("qpdf"), { QStringLiteral("--show-encryption"), path }, &code);
    EXPECT_TRUE(encryption.contains(QLatin1String("R = 6"))) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QLatin1String("modify other: not allowed"))) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QLatin1String("print high resolution: allowed"))) << encryption.toStdString();
}

TEST(PdfOutput, FailedRewriteLeavesTheExistingFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein PDF, aber wertvoller Inhalt");
    // Closing flushes the buffered bytes to disk, so protectPdf and the later comparison see the
    // full content.
    f.close();
    PdfOptions options;
    options.userPassword = QStringLiteral("x");
    EXPECT_THROW(protectPdf(path, options), EngineError);
    // Compared after the exception: the rewrite must not have truncated or replaced the file
    // before it found out that the content is no PDF.
    EXPECT_EQ(contents(path), QByteArray("kein PDF, aber wertvoller Inhalt"));
    // The folder "fehlt" does not exist, and writePdf has to report that with an exception.
    EXPECT_THROW(writePdf(sixtyPositions(), dir.filePath(QStringLiteral("fehlt/neu.pdf"))), EngineError);

    // An existing PDF rewritten with passwords stays readable with them.
    const QString good = dir.filePath(QStringLiteral("gut.pdf"));
    writePdf(sixtyPositions(), good);
    protectPdf(good, options);
    int code = 0;
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--password=x"), QStringLiteral("--check"), good }, &code);
    EXPECT_EQ(code, 0);
}

TEST(PrinterOutput, PrinterReceivesEveryPageOnItsPaper)
{
    QTemporaryDir dir;
    Report report(exampleDesign(), positionRows(positions(60)));
    report.design().orientation = Orientation::Landscape;
    const Document doc = report.layout();
    // The printer keeps its default page layout here, so the landscape size found below, 842 x
    // 595, must have come from the document through printDocument.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("drucker.pdf")));
    EXPECT_EQ(printDocument(doc, printer, false), PrintOutcome::Printed);
    // QPrinter completes its PDF when the painter ends, so reading the file now relies on
    // printDocument having finished painting before it returns.
    const QString info = pdfInfo(printer.outputFileName());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount())))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842.* x 595")))) << info.toStdString();
    const QString text = pdfText(printer.outputFileName());
    EXPECT_TRUE(text.contains(QLatin1String("ART-1060")));
}

TEST(PrinterOutput, PrintDialogIsShownOnceAndCancellingPrintsNothing)
{
    QTemporaryDir dir;
    const Document doc = sixtyPositions();
    for (const bool accept : { false, true }) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(accept ? QStringLiteral("ja.pdf") : QStringLiteral("nein.pdf"));
        printer.setOutputFileName(path);
        int dialogs = 0;
        QTimer timer;
        timer.setInterval(20);
        // The modal dialog holds printDocument in a nested event loop, where this timer still
        // fires and answers it. Ticks before the dialog appears find no modal widget and do
        // nothing. The timer repeats, so a second dialog would be answered and counted too.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                accept ? dialog->accept() : dialog->reject();
            }
        });
        // Has to run before printDocument, which does not return until the dialog has been
        // answered.
        timer.start();
        const PrintOutcome outcome = printDocument(doc, printer, true);
        timer.stop();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(outcome, accept ? PrintOutcome::Printed : PrintOutcome::Cancelled);
        // Each round has its own file name, so the cancelled round proves that not even an empty
        // file was created.
        EXPECT_EQ(QFile::exists(path), accept);
    }
}
