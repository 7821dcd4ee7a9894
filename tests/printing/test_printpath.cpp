/*
 * Runs modDrucken::Drucken from the settings row to the finished paper job, PDF file or preview,
 * against a test database. Each test prepares a row in ReportEinstellungen or leaves it out,
 * passes hand-built invoice or stocktaking rows, and then compares the returned DruckErgebnis with
 * the dialogs, the log, the document store and the output folder. The fixture's PrintContext
 * replaces the clock, the printer and the desktop opener by hooks, and the last two record into
 * lists of the fixture. Those lists and the dialogs keep growing during a test, so loops over
 * several cases clear what they check. PDF files are read back with command-line tools such as
 * qpdf and pdftotext, which the tests therefore need on the machine.
 */
#include "ExampleDocument.h"
#include "core/PasswordHash.h"
#include "printing/layout/ReportLayout.h"
#include "printing/modDrucken.h"
#include "services/ServiceTest.h"
#include "services/modLogbuch.h"
#include "services/modVerschluesseln.h"
#include "shell/documents/modDokumentenManagement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;
using tarvik::printing::test::runTool;

namespace {

// The fixed clock of the tests. With the file name format ddmmyyyy_hhmmss it becomes
// 03032025_140509, so the expected file names below depend on it; the one-digit day, month, minute
// and second also show the padding with zeros.
const QDateTime kMoment(QDate(2025, 3, 3), QTime(14, 5, 9));

struct Position {
    QString artikelNr;
    QString bezeichnung;
    double menge;
    double preis;
};

// The totals asserted in the invoice test are computed from these amounts, so changing a quantity
// or price means changing them too. The umlaut in the last name checks that text outside ASCII
// survives the way into the PDF and back.
const QList<Position> kPositionen {
    { QStringLiteral("SCH-0815"), QStringLiteral("Sechskantschraube M8 verzinkt"), 100, 0.25 },
    { QStringLiteral("MUT-4711"), QStringLiteral("Mutter M8 Edelstahl"), 100, 0.12 },
    { QStringLiteral("DUE-1000"), QStringLiteral("Dübel Nylon 10 mm"), 250, 4.5 },
};

// The rows of the invoice command for one invoice: the head values in every row, one row per
// position.
db::RowSet rechnung(const QVariant& auftragsNr = 815, const QVariant& sprache = QStringLiteral("DE"))
{
    // The values of appendRow below belong to these names by position alone. A column that is
    // inserted, removed or moved here needs the same change there, or every value behind it lands
    // under a wrong name.
    const QStringList columns { QStringLiteral("Rechnungsposition"), QStringLiteral("ArtikelNr"),
        QStringLiteral("ArtikelbezKurz"), QStringLiteral("MengeEinheit"), QStringLiteral("Preis"),
        QStringLiteral("PreisproEinheit"), QStringLiteral("Rabatt"), QStringLiteral("Ust"), QStringLiteral("NettoPreis"),
        QStringLiteral("Waehrung"), QStringLiteral("Mehrwersteuer"), QStringLiteral("BruttoPreis"),
        QStringLiteral("SkontoBetrag"), QStringLiteral("Skontoabzug"), QStringLiteral("KundenID"), QStringLiteral("MFusszeile1"),
        QStringLiteral("MFusszeile2"), QStringLiteral("MFusszeile3"), QStringLiteral("Anrede"), QStringLiteral("MName1"),
        QStringLiteral("MStrasse"), QStringLiteral("MPLZ"), QStringLiteral("MOrt"), QStringLiteral("KAnrede"),
        QStringLiteral("KName1"), QStringLiteral("KNamenszusatz"), QStringLiteral("KStrasse"), QStringLiteral("KPlz"),
        QStringLiteral("KOrt"), QStringLiteral("KLName1"), QStringLiteral("KLNamenszusatz"), QStringLiteral("KLStrasse"),
        QStringLiteral("KLPLZ"), QStringLiteral("KLOrt"), QStringLiteral("Rechnungkopftext"), QStringLiteral("RechnungsJahr"),
        QStringLiteral("RechnungsNr"), QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsNr"),
        QStringLiteral("DatumAnlage"), QStringLiteral("RechnungFusstext"), QStringLiteral("Liefertermin"),
        QStringLiteral("Lieferbedingung"), QStringLiteral("Versandart"), QStringLiteral("TSName1"),
        QStringLiteral("TSNamenszusatz"), QStringLiteral("Zahlungsart"), QStringLiteral("Zahlungsbedingung"),
        QStringLiteral("intCode"), QStringLiteral("DokumentenCode"), QStringLiteral("AnzahlRechnung"),
        QStringLiteral("SprachKuerzel"), QStringLiteral("Title") };
    db::RowSet rs(columns);
    int nr = 0;
    for (const Position& p : kPositionen) {
        // For the first position 100 * 0.25 = 25.00 net, which gives 4.75 tax and 29.75 gross in
        // the row below.
        const double netto = p.menge * p.preis;
        // Positions count from 1. Tests rely on some of the head values: two copies in
        // AnzahlRechnung, the order number 815 beside the invoice number 4711, and a null
        // KLNamenszusatz for the delivery address.
        rs.appendRow({ ++nr, p.artikelNr, p.bezeichnung, p.menge, p.preis, QStringLiteral("Stück"), 0.0, 0.19, netto,
            QStringLiteral("EUR"), netto * 0.19, netto * 1.19, 0.0, 0.0, 10042, QStringLiteral("Tarvik Handel GmbH"), QString(),
            QString(), QStringLiteral("Firma"), QStringLiteral("Tarvik Handel GmbH"), QStringLiteral("Hafenstraße 1"),
            QStringLiteral("20457"), QStringLiteral("Hamburg"), QStringLiteral("Firma"), QStringLiteral("Müller Maschinenbau"),
            QStringLiteral("GmbH & Co. KG"), QStringLiteral("Werkstraße 7"), QStringLiteral("80331"), QStringLiteral("München"),
            QStringLiteral("Müller Lager"), QVariant(), QStringLiteral("Lagerweg 2"), QStringLiteral("80999"),
            QStringLiteral("München"), QStringLiteral("Vielen Dank für Ihren Auftrag."), 2025, 4711, 2025, auftragsNr,
            QDateTime(QDate(2025, 3, 1), QTime()), QStringLiteral("Zahlbar ohne Abzug."), QStringLiteral("KW 12"),
            QStringLiteral("frei Haus"), QStringLiteral("Spedition"), QStringLiteral("Nordfracht"), QVariant(),
            QStringLiteral("Überweisung"), QStringLiteral("14 Tage netto"), 3, QStringLiteral("Müller Maschinenbau"), 2, sprache,
            QStringLiteral("Rechnung") });
    }
    return rs;
}

// The rows with one column set to another value in every row.
db::RowSet mitWert(const db::RowSet& rows, const QString& column, const QVariant& value)
{
    // Builds a copy and leaves the given rows alone, so calls can be nested to change several
    // columns. The name is compared exactly; one that matches no column gives an unchanged copy.
    db::RowSet out(rows.columns());
    for (const db::Row r : rows) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values.append(rows.columns()[c] == column ? value : r.value(c));
        out.appendRow(values);
    }
    return out;
}

// The rows with one more column, of the same value in every row.
db::RowSet mitSpalte(const db::RowSet& rows, const QString& column, const QVariant& value)
{
    // The new name goes to the end of the list, which is why its value must be appended after the
    // copied ones in each row.
    db::RowSet out(rows.columns() + QStringList { column });
    for (const db::Row r : rows) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values.append(r.value(c));
        values.append(value);
        out.appendRow(values);
    }
    return out;
}

// The rows of the stocktaking count list.
db::RowSet zaehlliste()
{
    // Matched by position with the values below, as for the invoice. There is no column for
    // copies, order number, code or password here, so this list also covers a report whose data
    // lack them.
    db::RowSet rs({ QStringLiteral("MName1"), QStringLiteral("InventurID"), QStringLiteral("DatumAnlage"),
        QStringLiteral("Bemerkung"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezLang"), QStringLiteral("Charge"),
        QStringLiteral("Verfalldatum"), QStringLiteral("Lager"), QStringLiteral("Lagerbereich"), QStringLiteral("Lagerzone"),
        QStringLiteral("Stellplatz"), QStringLiteral("Mengeneinheit"), QStringLiteral("SprachKuerzel"),
        QStringLiteral("Title") });
    rs.appendRow({ QStringLiteral("Tarvik Handel GmbH"), 17, QDateTime(QDate(2025, 2, 28), QTime()),
        QStringLiteral("Jahresinventur"), QStringLiteral("SCH-0815"), QStringLiteral("Sechskantschraube"), QStringLiteral("CH-1"),
        QVariant(), QStringLiteral("Hauptlager"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A1-01"),
        QStringLiteral("Stück"), QStringLiteral("DE"), QStringLiteral("Inventur") });
    return rs;
}

// What the printer was asked to do.
struct Druckauftrag {
    // Kept per call of the printer hook, so a test can compare printer name, copies and dialog
    // switch for each job separately.
    engine::PrintOptions options;
    QStringList texte; // every text of the document
};

// Extracts the text through pdftotext: "-layout" keeps what stands side by side on the page on one
// line, and "-" sends the result to the standard output. A non-zero exit code is recorded as a
// test failure, so this is only for files that are expected to open.
QString pdfText(const QString& path, const QString& password = {})
{
    QStringList args;
    // The option is left out for an empty password, so a file that turns out to be encrypted makes
    // the tool fail and the test with it.
    if (!password.isEmpty())
        args << QStringLiteral("-upw") << password;
    int code = 0;
    const QString text
        = runTool(QStringLiteral("pdftotext"), args << QStringLiteral("-layout") << path << QStringLiteral("-"), &code);
    EXPECT_EQ(code, 0) << text.toStdString();
    return text;
}

// Gives an empty array when the file cannot be opened, the same as for an empty file. A comparison
// with it therefore needs a second check that there is content at all.
QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture for the print tests. GoogleTest builds a new one for each test, so a test may overwrite
// hooks of ctx or settings of the session without restoring them; only the environment variables
// of the process outlive it.
class PrintPath : public tarvik::test::ServiceTest {
protected:
    // The inherited part with session, database and dialogs is built before the members, so ctx
    // can take them in the initializer list.
    PrintPath()
        : ctx(session, db(), dialogs)
    {
        session.strVersion = QStringLiteral("1.5.12");
        session.strDrucker = QStringLiteral("Drucker im Büro");
        session.strProgrammPfad = programm.path();
        // Uses the folder that session.strProgrammPfad has just been set to, and comes before any
        // test calls verschluesselt(), which works with that same session.
        EXPECT_TRUE(services::modVerschluesseln::SchluesselAnlegen(programm.path()));
        // Replaces the clock, so that file names and the year of filing can be predicted.
        ctx.jetzt = [] { return kMoment; };
        // Files into the test database. A test that wants filing to be impossible sets this hook
        // to null.
        ctx.ablegen = shell::modDokumentenManagement::Ablage(session, db(), dialogs);
        // Stands in for the printer: it stores the options and the texts of all pages in one list
        // and reports success. Each call adds one entry, so several copies show up either as
        // several entries or as a higher number in the options, and a test can tell the two apart.
        ctx.drucken = [this](const engine::Document& document, const engine::PrintOptions& options) {
            Druckauftrag job { options, {} };
            for (const engine::Page& page : document.pages)
                job.texte += page.texts();
            auftraege.append(job);
            return engine::PrintOutcome::Printed;
        };
        // Records the local path in place of starting a desktop program, and returns true so that
        // the print goes on as if the file had been opened.
        ctx.oeffner = [this](const QUrl& url) {
            geoeffnet.append(url.toLocalFile());
            return true;
        };
        // The client row has to exist before the preview test can set its Logo by an UPDATE.
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Tarvik Handel GmbH')"));
        // Registers the layout procedures only when the database does not know them yet, so that
        // they are not registered twice.
        if (!database.procedures().contains(QStringLiteral("zrp_Berichte")))
            layout::registerLayoutProcedures(database.procedures());
    }

    // The password columns of the settings and the PWDDokumente column of the data take encrypted
    // text, so tests pass their plain passwords through here first.
    QString verschluesselt(const QString& text) { return services::modVerschluesseln::Verschluesseln(session, text); }

    // Turns a report's settings into a PDF row writing into the output folder.
    void pdfZeile(
        const QString& report, const QString& dateiname, const QVariant& owner, const QVariant& user, int importieren = 1)
    {
        // Removing the old row first lets a test call this repeatedly, with one row per report
        // left and switches set by an earlier UPDATE gone.
        exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = ?"), { report });
        // The given name serves as Title and as the beginning of the file name: "Rechnung_" plus
        // the moment plus the extension gives Rechnung_03032025_140509.pdf. Files go to the
        // temporary output folder, and importieren decides whether the PDF is to be filed.
        exec(QStringLiteral(
                 "INSERT INTO ReportEinstellungen (ReportName, DataMember, Title, Printer, PrinterObject, FilePath, Filename, "
                 "FileFormat, FileExt, ImportDatabaseJN, OwnerPassword, UserPassword) "
                 "VALUES (?, 'x', ?, 'PDFCreator', 'PDFCreator.clsPDFCreatorOptions', ?, ?, 'ddmmyyyy_hhmmss', 'pdf', ?, ?, ?)"),
            { report, dateiname, ausgabe.path(), dateiname, importieren, owner, user });
    }

    // Turns the settings into a paper row with the given printer, which may be null, and the
    // dialog switch. ImportDatabaseJN is 1 here too, so an empty document store after a paper
    // print shows that the switch does not matter there.
    void papierZeile(const QString& report, const QVariant& printer, int dialog)
    {
        exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = ?"), { report });
        exec(QStringLiteral(
                 "INSERT INTO ReportEinstellungen (ReportName, DataMember, Printer, ShowDialog, FilePath, ImportDatabaseJN) "
                 "VALUES (?, 'x', ?, ?, ?, 1)"),
            { report, printer, dialog, ausgabe.path() });
    }

    // Sorted by ID, so that a test can address the documents by position, such as row(1) for the
    // second one.
    db::RowSet dokumente() { return db().query(QStringLiteral("SELECT * FROM Dokumente ORDER BY ID")); }

    // Joins both columns as "Funktion|Eintrag", so one comparison of lists checks the texts, their
    // number and their order.
    QStringList logEintraege()
    {
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID")))
            out.append(r.text(QStringLiteral("Funktion")) + u'|' + r.text(QStringLiteral("Eintrag")));
        return out;
    }

    // Plays the program folder, with the key and the logo file. Like the output folder it is
    // deleted together with the fixture.
    QTemporaryDir programm;
    QTemporaryDir ausgabe;
    // Declared after the temporary folders and handed to every print. Its hooks capture the
    // fixture by pointer, so it must not be used beyond the fixture's life.
    PrintContext ctx;
    QList<Druckauftrag> auftraege;
    QStringList geoeffnet;
};

} // namespace

// Follows one invoice through every station: result and dialog, encryption, text, document
// properties and the filed row. The encryption comes first because the later steps need the
// password to read the file.
TEST_F(PrintPath, InvoicePdfIsCompleteEncryptedAndFiledAsInvoice)
{
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), verschluesselt(QStringLiteral("Chef-Passwort")),
        verschluesselt(QStringLiteral("kunde42")));
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false);
    ASSERT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
    const QString pdf = QDir(ausgabe.path()).filePath(QStringLiteral("Rechnung_03032025_140509.pdf"));
    EXPECT_EQ(e.pdf, pdf);
    EXPECT_TRUE(auftraege.isEmpty()) << "a PDF row writes the file in place of a paper print";
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Das PDF-Dokument wurde im Dokumentenarchiv abgelegt.") });
    EXPECT_EQ(dialogs.shown().value(0).icon, ui::Icon::Information);

    // Encrypted: opening needs the user password; the owner password opens it too.
    int code = 0;
    // Opens the file with the user password. Revision 6 is the security handler of PDF 2.0, which
    // encrypts with AES-256; an older method would show a lower number.
    const QString encryption = runTool(
        QStringLiteral("qpdf"), { QStringLiteral("--password=kunde42"), QStringLiteral("--show-encryption"), pdf }, &code);
    EXPECT_EQ(code, 0) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QLatin1String("R = 6"))) << encryption.toStdString();
    // With this option qpdf answers through its exit code, and 0 means that a password is
    // required, not that the file could be opened.
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--requires-password"), pdf }, &code);
    EXPECT_EQ(code, 0) << "the file needs a password";
    // A full check under the owner password shows that this second password opens the file as
    // well.
    runTool(QStringLiteral("qpdf"), { QStringLiteral("--password=Chef-Passwort"), QStringLiteral("--check"), pdf }, &code);
    EXPECT_EQ(code, 0);

    const QString text = pdfText(pdf, QStringLiteral("kunde42"));
    // The space is matched loosely because the layout mode of pdftotext may put any number of
    // blanks between label and value.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Rechnungs-Nr\\.:?\\s+2025-4711")))) << text.toStdString();
    // the name, and the addition to it on the line below
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Müller Maschinenbau[^\\n]*\\n\\s*GmbH & Co\\. KG"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Werkstraße 7")));
    for (const Position& p : kPositionen) {
        EXPECT_TRUE(text.contains(p.artikelNr)) << p.artikelNr.toStdString();
        EXPECT_TRUE(text.contains(p.bezeichnung)) << p.bezeichnung.toStdString();
    }
    // 25,00 + 12,00 + 1.125,00 = 1.162,00 net; 1.382,78 gross.
    EXPECT_TRUE(text.contains(QStringLiteral("1.162,00"))) << text.toStdString();
    // 1.162,00 * 0,19 = 220,78 tax, and both together make the gross total. The separators are the
    // German ones, point for thousands and comma for decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("1.382,78"))) << text.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), { QStringLiteral("-upw"), QStringLiteral("kunde42"), pdf }, &code);
    // The version in the author entry is the one the fixture puts into session.strVersion.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+ZRP Tarvik .QEL-1.5.12")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+mueller")))) << info.toStdString();

    // Filed under the order's number and year as an invoice, with the complete file.
    const db::RowSet docs = dokumente();
    // Stops the test here when the number is wrong, since first() below needs a row.
    ASSERT_EQ(docs.size(), 1);
    const db::Row d = docs.first();
    EXPECT_EQ(e.dokument, d.integer(QStringLiteral("ID")));
    EXPECT_EQ(d.integer(QStringLiteral("FileType")), 70);
    // The number filed is the order number 815, not the invoice number 4711 that stands in the
    // file's text.
    EXPECT_EQ(d.integer(QStringLiteral("intNumber")), 815);
    EXPECT_EQ(d.integer(QStringLiteral("intYear")), 2025);
    EXPECT_EQ(d.integer(QStringLiteral("intCode")), 3);
    EXPECT_EQ(d.text(QStringLiteral("DocumentenCode")), QStringLiteral("Müller Maschinenbau"));
    EXPECT_EQ(d.text(QStringLiteral("Filename")), QStringLiteral("Rechnung_03032025_140509.pdf"));
    // The stored bytes must equal the file on disk, so what is filed is the finished, encrypted
    // file. Two empty arrays would be equal too, which the check for "%PDF" below rules out.
    EXPECT_EQ(d.bytes(QStringLiteral("Blob")), lesen(pdf));
    EXPECT_TRUE(lesen(pdf).startsWith("%PDF"));
    // The PWD column holds a hash of the owner password, so it is verified against the plain text
    // and not compared with it.
    EXPECT_TRUE(PasswordHash::verify(d.text(QStringLiteral("PWD")), QStringLiteral("Chef-Passwort")));
}

// Prints a protected invoice and then an unprotected list through the same context. A password,
// code or number kept from the first print would show up in the second file or its row.
TEST_F(PrintPath, NextPrintWithoutPasswordsCarriesNothingOver)
{
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), verschluesselt(QStringLiteral("Chef")),
        verschluesselt(QStringLiteral("kunde")));
    pdfZeile(QStringLiteral("rptLGInventurZaehlliste"), QStringLiteral("Inventur_"), QVariant(), QVariant());
    ASSERT_TRUE(modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false).fehlerfrei);
    const DruckErgebnis liste = modDrucken::Drucken(ctx, QStringLiteral("rptLGInventurZaehlliste"), zaehlliste(), false, false);
    ASSERT_TRUE(liste.fehlerfrei) << dialogs.lastText().toStdString();
    EXPECT_EQ(liste.pdf, QDir(ausgabe.path()).filePath(QStringLiteral("Inventur_03032025_140509.pdf")));

    int code = 0;
    const QString encryption = runTool(QStringLiteral("qpdf"), { QStringLiteral("--show-encryption"), liste.pdf }, &code);
    EXPECT_EQ(code, 0) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QLatin1String("File is not encrypted"))) << encryption.toStdString();
    const QString text = pdfText(liste.pdf);
    // 17 is the InventurID of the row, printed as the number of the list.
    EXPECT_TRUE(text.contains(QStringLiteral("Nr = 17"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jahresinventur")));

    // A list is filed under number 0, the year of the print, code 0 and "System", without password.
    const db::RowSet docs = dokumente();
    ASSERT_EQ(docs.size(), 2);
    // Row 0 is the invoice of the first print, row 1 the list.
    const db::Row d = docs.row(1);
    // The count list is filed under a type of its own, 80, where the invoice gets 70.
    EXPECT_EQ(d.integer(QStringLiteral("FileType")), 80);
    EXPECT_EQ(d.integer(QStringLiteral("intNumber")), 0);
    EXPECT_EQ(d.integer(QStringLiteral("intYear")), 2025);
    EXPECT_EQ(d.integer(QStringLiteral("intCode")), 0);
    EXPECT_EQ(d.text(QStringLiteral("DocumentenCode")), QStringLiteral("System"));
    EXPECT_TRUE(d.isNull(QStringLiteral("PWD")));
}

TEST_F(PrintPath, PaperPrintGoesToTheReportsPrinterWithItsCopies)
{
    struct Fall {
        QVariant printer;
        int dialog;
        int kopien;
        QString drucker; // expected printer; empty: no job
    };
    // A null printer and the name "Standard" both lead to the printer of the session, any other
    // name is used as it stands. The dialog switch alternates independently of the printer, and
    // the last case asks for no copy, which must give no job and still no error.
    const Fall faelle[] = {
        { QVariant(), 0, 2, QStringLiteral("Drucker im Büro") },
        { QStringLiteral("Standard"), 1, 3, QStringLiteral("Drucker im Büro") },
        { QStringLiteral("HP LaserJet Versand"), 0, 1, QStringLiteral("HP LaserJet Versand") },
        { QStringLiteral("HP LaserJet Versand"), 1, 0, QString() },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.printer.toString().toStdString() + " " + std::to_string(f.kopien));
        // The printer hook only appends, so jobs of the previous case would otherwise be counted
        // again.
        auftraege.clear();
        papierZeile(QStringLiteral("rptVKRechnung"), f.printer, f.dialog);
        // Replaces the two copies of the default rows by the number of this case.
        const db::RowSet rows = mitWert(rechnung(), QStringLiteral("AnzahlRechnung"), f.kopien);
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, false);
        EXPECT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
        // Without copies there is nothing more to compare, and the check for the number of copies
        // further down is skipped as well.
        if (f.drucker.isEmpty()) {
            EXPECT_TRUE(auftraege.isEmpty());
            continue;
        }
        ASSERT_EQ(auftraege.size(), f.kopien) << "each copy a job of its own";
        for (const Druckauftrag& job : std::as_const(auftraege)) {
            EXPECT_EQ(job.options.printerName, f.drucker);
            // Three copies are three jobs of one copy each, not one job with the number 3;
            // otherwise a printer would get nine.
            EXPECT_EQ(job.options.copies, 1);
            EXPECT_EQ(job.options.showDialog, f.dialog == 1) << "the print dialog again for every copy";
            EXPECT_TRUE(job.texte.contains(QStringLiteral("Mutter M8 Edelstahl")));
        }
        EXPECT_EQ(e.exemplare, f.kopien);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a paper print files nothing";
    EXPECT_EQ(dokumente().size(), 0);
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    EXPECT_EQ(QDir(ausgabe.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PrintPath, PreviewOpensInTheWorkAreaWithLabelsLogoAndCaptionAndDoesNotBlock)
{
    // One plain colour makes it possible to recognise the logo later by a single pixel.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPfad = programm.filePath(QStringLiteral("firma.png"));
    ASSERT_TRUE(logo.save(logoPfad));
    // The column holds the bare file name, so the picture has to be found through the program
    // folder, where it was saved above.
    exec(QStringLiteral("UPDATE Mandantenstamm SET Logo = 'firma.png' WHERE Mandant = 1"));

    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    // With a work area in the context the preview becomes one of its subwindows; the other preview
    // tests that leave this unset get a window without one.
    ctx.mdiArea = &area;
    // The last argument asks for the preview. The call has to return while the window is open, or
    // the checks below would not be reached.
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, true);
    ASSERT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
    ASSERT_TRUE(e.vorschau);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().first();
    EXPECT_EQ(sub->widget(), e.vorschau.data());
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("ZRP Tarvik .QEL [Rechnung]"));
    EXPECT_TRUE(auftraege.isEmpty());
    EXPECT_EQ(dokumente().size(), 0);

    const engine::Document& doc = e.vorschau->document();
    // Texts are compared as whole items here, not as parts of extracted PDF text, so blanks and
    // line breaks have to match exactly.
    const QStringList texte = doc.pages.front().texts();
    EXPECT_TRUE(texte.contains(QStringLiteral("Rechnungs-Nr.: 2025-4711"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Auftrags-Nr: 2025-815"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Firma Tarvik Handel GmbH Hafenstraße 1 20457 Hamburg")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Müller Lager \r\nLagerweg 2\r\n80999 München")))
        << "a blank for the missing name addition";
    // DatumAnlage of the rows, 1 March 2025, in the German form.
    EXPECT_TRUE(texte.contains(QStringLiteral("01.03.2025")));
    const engine::Item* symbol = doc.pages.front().find(QStringLiteral("Symbol1"));
    // Ends the test when the picture is missing, because the pointer is used in the next check.
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->image.pixelColor(5, 5), QColor(Qt::red)) << "the client company's logo";

    // Placed again when it becomes active after being moved; closing it ends it.
    sub->setGeometry(0, 0, 50, 50);
    // Taking the activation away first is necessary: setting the window that is already active
    // would change nothing, and there would be no activation for the preview to react to.
    area.setActiveSubWindow(nullptr);
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_GT(sub->width(), 50);
    sub->close();
    // The closed window is deleted by way of the event loop. Unlike a plain processEvents(), qWait
    // also delivers deferred deletions, so the pointer in the result can become null.
    QTest::qWait(20);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(e.vorschau);
}

TEST_F(PrintPath, PreviewWithoutTitleOrCopiesSaysReportInItsCaption)
{
    // The copies matter to a print only: a preview shows a document without them.
    const db::RowSet rows
        = mitWert(mitWert(rechnung(), QStringLiteral("Title"), QVariant()), QStringLiteral("AnzahlRechnung"), QVariant());
    // Runs without a work area, so the caption is read from the preview widget itself.
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, true);
    ASSERT_TRUE(e.vorschau);
    EXPECT_EQ(e.vorschau->windowTitle(), QStringLiteral("ZRP Tarvik .QEL [-Report]"));
    e.vorschau->close();
}

TEST_F(PrintPath, NamesItDoesNotPrintAndEmptyRowsDoNothing)
{
    // A name in the wrong case, an unknown one, one that is not printed through here, and a valid
    // name with columns but no rows. They are tried as print and as preview.
    const struct {
        QString name;
        db::RowSet rows;
    } faelle[] = {
        { QStringLiteral("rptvkrechnung"), rechnung() },
        { QStringLiteral("rptGibtEsNicht"), rechnung() },
        { QStringLiteral("rptStueckliste"), rechnung() },
        { QStringLiteral("rptVKRechnung"), db::RowSet(rechnung().columns()) },
    };
    for (const auto& f : faelle) {
        for (const bool vorschau : { false, true }) {
            const DruckErgebnis e = modDrucken::Drucken(ctx, f.name, f.rows, false, vorschau);
            // Doing nothing counts as success: there is no dialog, no job and no preview, and the
            // caller is not told of an error.
            EXPECT_TRUE(e.fehlerfrei);
            EXPECT_FALSE(e.vorschau);
        }
    }
    EXPECT_TRUE(auftraege.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(dokumente().size(), 0);
}

// A failure is logged and shows message 1002, followed by what a person can mend: the missing
// value by its name, the PDF file that could not be written.
TEST_F(PrintPath, FailuresAreLoggedAndShowMessage1002WithTheReason)
{
    // The settings are written once and then changed by the cases, so the cases are not
    // independent of each other.
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), QVariant(), QVariant());
    const QString nicht = QStringLiteral("Der Bericht konnte nicht gedruckt werden.\n");
    // A folder below the output folder that is not created. It is a usable path on this system, so
    // the print reports it; a missing or Windows path leads to the documents folder instead, as a
    // later test shows.
    const QString fehlt = ausgabe.filePath(QStringLiteral("fehlt"));
    struct Fall {
        QString was;
        db::RowSet rows;
        // Runs directly before the print of its case, and its effect stays for the cases that
        // follow.
        std::function<void()> vorher;
        QString meldung;
    };
    // The order matters. The last case still has the missing folder of the case before it, yet its
    // message names no file: the design without the label fails before the PDF is written. Its
    // message also ends after the first sentence, because a missing label is nothing the person at
    // the screen can mend.
    const Fall faelle[] = {
        { QStringLiteral("no order number"), rechnung(QVariant()), [] {},
            nicht + QStringLiteral("Es fehlt ein Pflichtwert: die Auftragsnummer (AuftragsNr)") },
        { QStringLiteral("no number of copies"), mitWert(rechnung(), QStringLiteral("AnzahlRechnung"), QVariant()), [] {},
            nicht + QStringLiteral("Es fehlt ein Pflichtwert: die Anzahl der Rechnungen beim Kunden (AnzahlRechnung)") },
        { QStringLiteral("PDF folder missing"), rechnung(),
            [this, fehlt] {
                exec(QStringLiteral("UPDATE ReportEinstellungen SET FilePath = ? WHERE ReportName = 'rptVKRechnung'"), { fehlt });
            },
            nicht + QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden: ")
                + QDir::toNativeSeparators(QDir(fehlt).filePath(QStringLiteral("Rechnung_03032025_140509.pdf"))) },
        { QStringLiteral("label the design lacks"), rechnung(),
            [this] {
                // Loads the real design and removes just the one label from the section SKopf, so
                // that the print comes upon a control it expects and does not find.
                ctx.entwurf = [](const QString& name) {
                    engine::ReportDesign d = engine::loadDesign(name);
                    auto& controls = d.section(QStringLiteral("SKopf")).controls;
                    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                       [](const engine::Control& c) { return c.name == u"lblRechnung"; }),
                        controls.end());
                    return d;
                };
            },
            QStringLiteral("Der Bericht konnte nicht gedruckt werden.") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was.toStdString());
        // Dialogs and log are emptied for each case, so that the comparisons below see exactly one
        // message and one entry.
        dialogs.clear();
        exec(QStringLiteral("DELETE FROM Logbuch"));
        f.vorher();
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), f.rows, false, false);
        EXPECT_FALSE(e.fehlerfrei);
        EXPECT_EQ(dialogs.messages(), QStringList { f.meldung });
        EXPECT_EQ(dialogs.shown().value(0).icon, ui::Icon::Critical);
        // The log entry is the same in all cases and names only the report; the reason is found in
        // the message.
        EXPECT_EQ(logEintraege(),
            QStringList { QStringLiteral("Drucken aus Modul modDrucken|Fehler beim Drucken des Berichts=rptVKRechnung") });
    }
    EXPECT_TRUE(auftraege.isEmpty());
    EXPECT_EQ(dokumente().size(), 0);
    EXPECT_EQ(QDir(ausgabe.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Without any printer a paper print becomes a PDF file, named after the report's title in the
// "PDF" folder of the documents, and the message says where; the data's document password
// protects it.
TEST_F(PrintPath, WithoutAPrinterAPaperPrintBecomesAPdfNamedInTheMessage)
{
    QTemporaryDir home;
    // The variables belong to the whole process, so their values are kept and put back at the end
    // for the tests that run later.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Qt on Linux derives the documents folder from the home folder and the user directories in
    // the configuration. With both pointing into an empty temporary folder it becomes "Documents"
    // below it, and the real one is left untouched.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Overrides the recording printer of the fixture and reports that there is none.
    ctx.drucken = [](const engine::Document&, const engine::PrintOptions&) { return engine::PrintOutcome::NoPrinter; };
    // Without a settings row there is no folder either, so the file has to go to the default
    // place.
    exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = 'rptVKRechnung'"));
    const db::RowSet rows = mitWert(rechnung(), QStringLiteral("AnzahlRechnung"), 3);
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, false);
    EXPECT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
    const QString pdf = home.filePath(QStringLiteral("Documents/PDF/Rechnung_03032025_140509.pdf"));
    EXPECT_EQ(e.pdf, pdf);
    // Three copies were asked for, but one file is written and no paper copy is counted.
    EXPECT_EQ(e.exemplare, 0);
    EXPECT_EQ(dialogs.messages(),
        QStringList { QStringLiteral("Es ist kein Drucker eingerichtet. Das Dokument wurde als PDF-Datei gespeichert:\n")
            + QDir::toNativeSeparators(pdf) });
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Rechnungs-Nr.: 2025-4711")));
    EXPECT_EQ(dokumente().size(), 0) << "not filed";

    // The same second again: a file of its own.
    const DruckErgebnis zweite = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, false);
    // The clock stands still, so the second print arrives at the same name and gets " (2)" in
    // place of overwriting the first file.
    EXPECT_EQ(zweite.pdf, home.filePath(QStringLiteral("Documents/PDF/Rechnung_03032025_140509 (2).pdf")));

    // The folder the report's settings name, with the placeholder printer.
    papierZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Standard"), 0);
    // The output folder is still empty, so the name comes without an added number.
    EXPECT_EQ(modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, false).pdf,
        QDir(ausgabe.path()).filePath(QStringLiteral("Rechnung_03032025_140509.pdf")));

    // A customer's document password applies to the file as to every PDF of the customer.
    const DruckErgebnis geschuetzt = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"),
        mitSpalte(rows, QStringLiteral("PWDDokumente"), verschluesselt(QStringLiteral("Kunde-7"))), false, false);
    // The path is taken from the result, because the plain name in this folder is already in use
    // by the print before.
    ASSERT_TRUE(QFileInfo(geschuetzt.pdf).isFile());
    EXPECT_FALSE(pdfText(geschuetzt.pdf, QStringLiteral("Kunde-7")).isEmpty());
    int code = 0;
    // Calls the tool directly, since pdfText() would record the expected non-zero exit code as a
    // failure.
    runTool(QStringLiteral("pdftotext"), { geschuetzt.pdf, QStringLiteral("-") }, &code);
    EXPECT_NE(code, 0) << "no text without the password";

    qputenv("HOME", oldHome);
    // qgetenv returns an empty value for an unset variable, so an empty one is removed again
    // rather than set to nothing.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// A PDF row without a folder, or with a folder of Windows ("C:\Temp"), writes into the folder
// "PDF" of the person's documents, made when it is missing.
TEST_F(PrintPath, PdfWithoutUsableFolderGoesToThePdfFolderInTheDocuments)
{
    QTemporaryDir home;
    // Kept for the restoration at the end, as in the test before; the documents folder is again
    // moved into a temporary home.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), QVariant(), QVariant());
    const QString ordner = home.filePath(QStringLiteral("Documents/PDF"));
    for (const QVariant& pfad : { QVariant(), QVariant(QStringLiteral("C:\\Temp")) }) {
        SCOPED_TRACE(pfad.toString().toStdString());
        // Deleting the folder before each case shows that the print creates it, and keeps the file
        // of the first case from forcing another name on the second.
        QDir(ordner).removeRecursively();
        exec(QStringLiteral("UPDATE ReportEinstellungen SET FilePath = ? WHERE ReportName = 'rptVKRechnung'"), { pfad });
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false);
        EXPECT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
        EXPECT_EQ(e.pdf, QDir(ordner).filePath(QStringLiteral("Rechnung_03032025_140509.pdf")));
        EXPECT_TRUE(QFileInfo(e.pdf).isFile());
    }
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(PrintPath, PdfThatCannotBeFiledShowsMessage106AndStaysOnDisk)
{
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), QVariant(), QVariant());
    // Both switches are on, so the opener is to be called for the file and then for its folder.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET ShowAfterCreate = 1, ShowFolder = 1 WHERE ReportName = 'rptVKRechnung'"));
    // With no filing hook the document cannot be filed although the settings ask for it.
    ctx.ablegen = nullptr;
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false);
    // The print itself still counts as successful. The failed filing shows only in the message and
    // in the empty document number.
    EXPECT_TRUE(e.fehlerfrei);
    EXPECT_FALSE(e.dokument.has_value());
    // The order is checked as well: the warning 109 comes before the attempt to file, the message
    // about the failure after it.
    EXPECT_EQ(dialogs.messages(),
        (QStringList { services::modLogbuch::Meldung(session, db(), 109),
            QStringLiteral("Das PDF-Dokument konnte nicht im Dokumentenarchiv abgelegt werden.") }))
        << "the file is opened and filed: message 109 first";
    EXPECT_TRUE(QFile::exists(e.pdf));
    EXPECT_EQ(geoeffnet, (QStringList { e.pdf, ausgabe.path() })) << "the file and its folder, opened through the desktop";
}

TEST_F(PrintPath, ExistingPdfIsReplacedOnlyWhenThePersonAgrees)
{
    // The last argument switches filing off, so no message about the archive mixes with the
    // question about overwriting.
    pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), QVariant(), QVariant(), 0);
    exec(QStringLiteral("UPDATE ReportEinstellungen SET OverwriteJN = 1 WHERE ReportName = 'rptVKRechnung'"));
    const QString pdf = QDir(ausgabe.path()).filePath(QStringLiteral("Rechnung_03032025_140509.pdf"));
    {
        // The inner block closes the file, so its content is on disk before the print looks at it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // The answer is registered for a dialog that mentions this file name, and has to be set before
    // the print that asks.
    dialogs.answerNo(QStringLiteral("Rechnung_03032025_140509.pdf"));
    // A refusal gives a result without a path, and the old content stays as it was.
    EXPECT_TRUE(modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false).pdf.isEmpty());
    EXPECT_EQ(lesen(pdf), QByteArray("alt"));
    dialogs.answerYes(QStringLiteral("Rechnung_03032025_140509.pdf"));
    EXPECT_EQ(modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, false).pdf, pdf);
    EXPECT_TRUE(lesen(pdf).startsWith("%PDF"));
    // Both answers must have been used, which proves that the question came up each time.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(PrintPath, LanguageOfTheDocumentIsThePartnersWhenItsCaptionsExist)
{
    // The session speaks English here, so that a fallback to its language can be told from the
    // German of the partner.
    session.strSprache = QStringLiteral("GB");
    struct Fall {
        QVariant sprache;
        QString erwartet;
    };
    // "DE" overrides the session, and "gb" shows that case does not matter. "XX" has no captions
    // and null names no language, so both end with the language of the session.
    const Fall faelle[] = {
        { QStringLiteral("DE"), QStringLiteral("Rechnungs-Nr.: 2025-4711") },
        { QStringLiteral("gb"), QStringLiteral("Invoice no.: 2025-4711") },
        { QStringLiteral("XX"), QStringLiteral("Invoice no.: 2025-4711") },
        { QVariant(), QStringLiteral("Invoice no.: 2025-4711") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache.toString().toStdString());
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(815, f.sprache), false, true);
        ASSERT_TRUE(e.vorschau) << dialogs.lastText().toStdString();
        EXPECT_TRUE(e.vorschau->document().pages.front().texts().contains(f.erwartet));
        e.vorschau->close();
    }
}

// What a PDF print tells, by the settings' switches and the copies column: message 109 (warning)
// when the file is opened and filed, 105 when filed; a copies column of 0 opens nothing, but a
// file to be filed is still written and filed.
TEST_F(PrintPath, PdfMessagesAndFilingBySwitchesAndCopies)
{
    // One combination of the switches with what is expected of it; the expectations are kept apart
    // because dialogs, opening, filing and writing do not follow the same switch.
    struct Fall {
        const char* was;
        int oeffnen; // ShowAfterCreate
        int ablegen; // ImportDatabaseJN
        int kopien;
        QStringList meldungen; // "number:icon"
        bool geoeffnet; // the file opened
        int abgelegt; // rows of the document store
        bool datei; // a PDF file written
    };
    const QString info = QString::number(int(ui::Icon::Information));
    const QString warnung = QString::number(int(ui::Icon::Warning));
    // With no copy but both switches on, the warning 109 still appears although no file is opened,
    // since it follows the switches and not the copies. With no copy and no filing there is no use
    // for a file, so none is written.
    const QList<Fall> faelle {
        { "opened and filed", 1, 1, 2, { QStringLiteral("109:") + warnung, QStringLiteral("105:") + info }, true, 1, true },
        { "filed only", 0, 1, 1, { QStringLiteral("105:") + info }, false, 1, true },
        { "opened only", 1, 0, 1, {}, true, 0, true },
        { "no copy, filed", 0, 1, 0, { QStringLiteral("105:") + info }, false, 1, true },
        { "no copy, opened and filed", 1, 1, 0, { QStringLiteral("109:") + warnung, QStringLiteral("105:") + info }, false, 1,
            true },
        { "no copy, not filed", 1, 0, 0, {}, false, 0, false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        exec(QStringLiteral("DELETE FROM Dokumente"));
        // The clock stands still, so a file of the previous case would have the same name and
        // would also falsify the check whether one was written.
        for (const QString& datei : QDir(ausgabe.path()).entryList(QDir::Files))
            QFile::remove(ausgabe.filePath(datei));
        dialogs.clear();
        geoeffnet.clear();
        // Writes the row anew with the filing switch of this case; ShowAfterCreate is set
        // afterwards, because the new row does not contain it.
        pdfZeile(QStringLiteral("rptVKRechnung"), QStringLiteral("Rechnung_"), QVariant(), QVariant(), f.ablegen);
        exec(QStringLiteral("UPDATE ReportEinstellungen SET ShowAfterCreate = ? WHERE ReportName = 'rptVKRechnung'"),
            { f.oeffnen });
        const db::RowSet rows = mitWert(rechnung(), QStringLiteral("AnzahlRechnung"), f.kopien);
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rows, false, false);
        EXPECT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
        QStringList gezeigt;
        for (const auto& d : dialogs.shown()) {
            QString name = d.text;
            // Translates a known text back to its number, for example to "105:" and the number of
            // the icon. Any other text stays as it is, so an unexpected dialog appears in full
            // when the comparison fails.
            for (qint32 n : { 105, 106, 109 })
                if (d.text == services::modLogbuch::Meldung(session, db(), n))
                    name = QString::number(n);
            gezeigt.append(name + u':' + QString::number(int(d.icon)));
        }
        EXPECT_EQ(gezeigt, f.meldungen);
        EXPECT_EQ(!geoeffnet.isEmpty(), f.geoeffnet);
        EXPECT_EQ(dokumente().size(), f.abgelegt);
        EXPECT_EQ(!QDir(ausgabe.path()).entryList(QDir::Files).isEmpty(), f.datei);
        // The type can only be read when a row is expected, as first() needs one.
        if (f.abgelegt) {
            EXPECT_EQ(dokumente().first().integer(QStringLiteral("FileType")), 70);
        }
    }
}

// Closing a preview brings the window that printed it to the front again, not the next window
// of the work area.
TEST_F(PrintPath, ClosingAPreviewActivatesTheWindowThatPrinted)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    // The other window was opened first: the work area would bring it to the front.
    auto* anderes = new QWidget;
    auto* druckend = new QWidget;
    QMdiSubWindow* anderesSub = area.addSubWindow(anderes);
    QMdiSubWindow* druckendSub = area.addSubWindow(druckend);
    anderesSub->show();
    druckendSub->show();
    area.setActiveSubWindow(druckendSub);
    ctx.mdiArea = &area;
    // Names the window that prints. This is what the preview has to go back to, since the work
    // area by itself would choose another one.
    ctx.parent = druckend;
    const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, true);
    ASSERT_TRUE(e.vorschau);
    // Lets the pending activation take place, so that the preview is the active window when it is
    // asked for.
    QApplication::processEvents();
    QMdiSubWindow* vorschau = area.activeSubWindow();
    ASSERT_NE(vorschau, nullptr);
    ASSERT_EQ(vorschau->widget(), e.vorschau.data()) << "the preview in front";

    vorschau->close();
    QTest::qWait(20);
    EXPECT_FALSE(e.vorschau);
    // The printing window was opened second, so this result cannot come from falling back to the
    // first window.
    EXPECT_EQ(area.activeSubWindow(), druckendSub);

    // A preview closed while another window is in front leaves that one in front.
    const DruckErgebnis zweite = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"), rechnung(), false, true);
    ASSERT_TRUE(zweite.vorschau);
    QApplication::processEvents();
    // Brings the other window to the front while the preview is still open, so that closing it
    // must not change the activation.
    area.setActiveSubWindow(anderesSub);
    // The widget of the preview sits inside its subwindow, and it is the subwindow that has to be
    // closed for the work area to notice.
    qobject_cast<QMdiSubWindow*>(zweite.vorschau->parentWidget())->close();
    QTest::qWait(20);
    EXPECT_EQ(area.activeSubWindow(), anderesSub);
}
