/*
 * Checks how DruckerEinstellungenLaden builds the settings of one print job from the report's row
 * in ReportEinstellungen, the session and the data to be printed. A test fills a Zeile, einstellen
 * writes it to the table, and the loaded result is compared field by field. Passwords are stored
 * encrypted, so the fixture first creates a key in a temporary program folder that the session
 * points to. The last test goes one step further and applies the loaded page values to a report
 * design.
 */
#include "db/RowSet.h"
#include "printing/DruckEinstellungen.h"
#include "services/ServiceTest.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;

namespace {

// Passed in as the time of the print, so that file names with date and time can be compared
// exactly.
const QDateTime kMoment(QDate(2025, 3, 3), QTime(14, 5, 9));

// One settings row; the values not given stay as the table's defaults.
struct Zeile {
    // einstellen names each of these columns, so a QVariant left empty is written as NULL. The
    // plain row therefore has neither printer nor folder nor passwords.
    QVariant printer;
    QVariant printerObject;
    QVariant filePath;
    // Together with a folder and a PDF printer these three defaults give
    // Rechnung_03032025_140509.pdf.
    QVariant filename = QStringLiteral("Rechnung_");
    QVariant fileFormat = QStringLiteral("ddmmyyyy_hhmmss");
    QVariant fileExt = QStringLiteral("pdf");
    QVariant owner;
    QVariant user;
    int showDialog = 0;
    int showAfterCreate = 0;
    int showFolder = 0;
    int overwrite = 0;
    int importDatabase = 0;
    QVariant title = QStringLiteral("Rechnung");
};

class PrintSettings : public test::ServiceTest {
protected:
    PrintSettings()
    {
        // Shows up again at the end of the Author field of a PDF.
        session.strVersion = QStringLiteral("1.5.12");
        session.strDrucker = QStringLiteral("Drucker im Lager");
        session.strProgrammPfad = programm.path();
        // The key must lie in the folder the session names before verschluesselt is called. EXPECT
        // is used because the ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(services::modVerschluesseln::SchluesselAnlegen(programm.path()));
    }

    // Deletes first, so a test may set the same report several times in a loop and still find a
    // single row.
    void einstellen(const QString& report, const Zeile& z)
    {
        exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = ?"), { report });
        // The values are bound by position and must keep the order of the column list; DataMember
        // is the one fixed text among them.
        exec(QStringLiteral(
                 "INSERT INTO ReportEinstellungen (ReportName, DataMember, Title, Printer, PrinterObject, FilePath, Filename, "
                 "FileFormat, FileExt, ShowDialog, ShowAfterCreate, ShowFolder, OverwriteJN, ImportDatabaseJN, OwnerPassword, "
                 "UserPassword) VALUES (?, 'dbo_zrp_rpt_VK_Rechnung', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { report, z.title, z.printer, z.printerObject, z.filePath, z.filename, z.fileFormat, z.fileExt, z.showDialog,
                z.showAfterCreate, z.showFolder, z.overwrite, z.importDatabase, z.owner, z.user });
    }

    // Encrypts with the session's key, as the table holds passwords only in this form.
    QString verschluesselt(const QString& text) { return services::modVerschluesseln::Verschluesseln(session, text); }

    // Builds the single data row of a print; the values must stand in the order of the columns.
    static db::RowSet daten(const QStringList& columns, const QVariantList& values)
    {
        db::RowSet rs(columns);
        rs.appendRow(values);
        return rs;
    }

    QTemporaryDir programm;
    QTemporaryDir ausgabe;
};

} // namespace

TEST_F(PrintSettings, PlaceholderPrinterPrintsOnTheSessionsPrinterWithoutPdf)
{
    struct Fall {
        QString sprache;
        QVariant printer;
        QString platzhalter;
    };
    // A NULL or empty printer becomes the placeholder of the session language: "Standard" for DE
    // and 1031, "Default" for GB. A placeholder that is already stored is kept as it is, even in a
    // session of the other language.
    const Fall faelle[] = {
        { QStringLiteral("DE"), QVariant(), QStringLiteral("Standard") },
        { QStringLiteral("1031"), QStringLiteral(""), QStringLiteral("Standard") },
        { QStringLiteral("GB"), QVariant(), QStringLiteral("Default") },
        { QStringLiteral("DE"), QStringLiteral("Default"), QStringLiteral("Default") },
        { QStringLiteral("GB"), QStringLiteral("Standard"), QStringLiteral("Standard") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache.toStdString() + " " + f.printer.toString().toStdString());
        session.strSprache = f.sprache;
        // Apart from the printer this row has what a PDF needs: driver object, folder, owner
        // password and filing. This shows that the placeholder alone decides.
        Zeile z;
        z.printer = f.printer;
        z.printerObject = QStringLiteral("PDFCreator.clsPDFCreatorOptions");
        z.filePath = ausgabe.path();
        z.owner = verschluesselt(QStringLiteral("geheim"));
        z.importDatabase = 1;
        z.showDialog = 1;
        einstellen(QStringLiteral("rptVKRechnung"), z);
        const DruckEinstellungen e = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), {}, kMoment);
        // Printer keeps the placeholder from the settings, while drucker holds the device that is
        // really used.
        EXPECT_EQ(e.Printer, f.platzhalter);
        EXPECT_EQ(e.drucker, QStringLiteral("Drucker im Lager"));
        // With the placeholder the PDF part is dropped: no file, no password, no filing. Dialog
        // flag and title apply to paper as well and stay.
        EXPECT_FALSE(e.pdf);
        EXPECT_TRUE(e.Output.isEmpty());
        EXPECT_TRUE(e.OwnerPassword.isEmpty());
        EXPECT_FALSE(e.ImportDatabase);
        EXPECT_TRUE(e.ShowDialog);
        EXPECT_EQ(e.Title, QStringLiteral("Rechnung"));
    }
}

TEST_F(PrintSettings, PdfRowGivesFileNamePasswordsAndDocumentInformation)
{
    Zeile z;
    z.printer = QStringLiteral("PDFCreator");
    z.printerObject = QStringLiteral("PDFCreator.clsPDFCreatorOptions");
    z.filePath = ausgabe.path();
    z.owner = verschluesselt(QStringLiteral("Eigentümer"));
    z.user = verschluesselt(QStringLiteral("leser"));
    z.showAfterCreate = 1;
    z.overwrite = 1;
    z.importDatabase = 1;
    einstellen(QStringLiteral("rptVKRechnung"), z);

    const DruckEinstellungen e = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), {}, kMoment);
    EXPECT_TRUE(e.pdf);
    EXPECT_EQ(e.drucker, QStringLiteral("PDFCreator"));
    // Folder, file name, formatted time and extension are joined: ddmmyyyy_hhmmss turns 3 March
    // 2025, 14:05:09 into 03032025_140509.
    EXPECT_EQ(e.Output, QDir(ausgabe.path()).filePath(QStringLiteral("Rechnung_03032025_140509.pdf")));
    // The loaded settings hold the passwords in plain text. The umlaut checks that encoding
    // survives the way through the table.
    EXPECT_EQ(e.OwnerPassword, QStringLiteral("Eigentümer"));
    EXPECT_EQ(e.UserPassword, QStringLiteral("leser"));
    EXPECT_EQ(e.Author, QStringLiteral("ZRP Tarvik .QEL-1.5.12"));
    EXPECT_EQ(e.Creator, QStringLiteral("mueller"));
    // The flags carry other names than their columns: ShowAfterCreate arrives as ShowPDF,
    // OverwriteJN as ConfirmOverwrite and ShowFolder as OpenFolder.
    EXPECT_TRUE(e.ShowPDF);
    EXPECT_TRUE(e.ConfirmOverwrite);
    EXPECT_FALSE(e.OpenFolder);
    EXPECT_TRUE(e.ImportDatabase);
    EXPECT_EQ(e.kopien, 1) << "no copies column in the data";

    // The customer's document password replaces the user password of that print.
    const db::RowSet kunde = daten(
        { QStringLiteral("PWDDokumente"), QStringLiteral("AnzahlRechnung") }, { verschluesselt(QStringLiteral("kunde-7")), 3 });
    // The settings row is unchanged, so differences to the first result come from the data row
    // alone.
    const DruckEinstellungen k = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), kunde, kMoment);
    EXPECT_EQ(k.UserPassword, QStringLiteral("kunde-7"));
    // Only the user password is replaced; the owner password still comes from the settings row.
    EXPECT_EQ(k.OwnerPassword, QStringLiteral("Eigentümer"));
    EXPECT_EQ(k.kopien, 3);
    // A customer without a password, here NULL, leaves the user password of the settings row in
    // force.
    const db::RowSet ohne = daten({ QStringLiteral("PWDDokumente"), QStringLiteral("AnzahlRechnung") }, { QVariant(), 1 });
    EXPECT_EQ(DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), ohne, kMoment).UserPassword,
        QStringLiteral("leser"));
}

TEST_F(PrintSettings, NamedPrinterWithoutPdfDriverIsAPaperPrinter)
{
    Zeile z;
    // PrinterObject stays NULL in this row. A folder and a file name are set, but without the
    // driver object they do not make it a PDF job.
    z.printer = QStringLiteral("HP LaserJet Büro");
    z.filePath = ausgabe.path();
    einstellen(QStringLiteral("rptLieferschein"), z);
    const DruckEinstellungen e = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptLieferschein"), {}, kMoment);
    EXPECT_FALSE(e.pdf);
    EXPECT_EQ(e.drucker, QStringLiteral("HP LaserJet Büro"));
    // The missing driver object is filled with the placeholder, while the printer keeps its own
    // name.
    EXPECT_EQ(e.PrinterObject, QStringLiteral("Standard"));
}

TEST_F(PrintSettings, PdfFileNameIsAPlainNameInsideTheFolder)
{
    struct Fall {
        QVariant filePath;
        QString filename, format, ext;
        QString erwartet; // relative to the output folder; empty: no output file
    };
    // Name, time and extension are put together first, then only the part after the last separator
    // counts. In the last case "..\Rechnung_" with 140509 and "pdf/../x" leaves just "x". A slash
    // at the end of the folder is not doubled, and an empty format adds no time.
    const Fall faelle[] = {
        { ausgabe.path(), QStringLiteral("Rechnung_"), QStringLiteral("ddmmyyyy_hhmmss"), QStringLiteral("pdf"),
            QStringLiteral("Rechnung_03032025_140509.pdf") },
        { QString(ausgabe.path() + u'/'), QStringLiteral("Liste"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("pdf"),
            QStringLiteral("Liste2025-03-03.pdf") },
        { ausgabe.path(), QStringLiteral("../../etc/Rechnung_"), QString(), QStringLiteral("pdf"),
            QStringLiteral("Rechnung_.pdf") },
        { ausgabe.path(), QStringLiteral("..\\Rechnung_"), QStringLiteral("hhmmss"), QStringLiteral("pdf/../x"),
            QStringLiteral("x") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.filename.toStdString());
        Zeile z;
        z.printer = QStringLiteral("PDF");
        z.printerObject = QStringLiteral("PDF.Options");
        z.filePath = f.filePath;
        z.filename = f.filename;
        z.fileFormat = f.format;
        z.fileExt = f.ext;
        einstellen(QStringLiteral("rptVKRechnung"), z);
        const DruckEinstellungen e = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), {}, kMoment);
        // Comparing the full path shows that the file lies directly in the output folder, whatever
        // folders the name contained.
        EXPECT_EQ(e.Output, f.erwartet.isEmpty() ? QString() : QDir(ausgabe.path()).filePath(f.erwartet));
    }
}

TEST_F(PrintSettings, EveryJobStartsFromItsOwnRowAndNothingCarriesOver)
{
    // The first job has both passwords and filing; the second row, on the same PDF printer, has
    // none of them. Anything left over from the first load would show in the second.
    Zeile mit;
    mit.printer = QStringLiteral("PDF");
    mit.printerObject = QStringLiteral("PDF.Options");
    mit.filePath = ausgabe.path();
    mit.owner = verschluesselt(QStringLiteral("eigen"));
    mit.user = verschluesselt(QStringLiteral("leser"));
    mit.importDatabase = 1;
    einstellen(QStringLiteral("rptVKRechnung"), mit);
    Zeile ohne;
    ohne.printer = QStringLiteral("PDF");
    ohne.printerObject = QStringLiteral("PDF.Options");
    ohne.filePath = ausgabe.path();
    ohne.filename = QStringLiteral("Inventur_");
    ohne.title = QVariant();
    einstellen(QStringLiteral("rptLGInventurZaehlliste"), ohne);

    const DruckEinstellungen erste = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), {}, kMoment);
    // Makes sure the first job really had a password, as the empty fields checked next would prove
    // nothing otherwise.
    ASSERT_EQ(erste.OwnerPassword, QStringLiteral("eigen"));
    const DruckEinstellungen zweite
        = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptLGInventurZaehlliste"), {}, kMoment);
    EXPECT_TRUE(zweite.OwnerPassword.isEmpty());
    EXPECT_TRUE(zweite.UserPassword.isEmpty());
    EXPECT_FALSE(zweite.ImportDatabase);
    // A NULL title becomes an empty one and does not fall back to the title of the job before.
    EXPECT_TRUE(zweite.Title.isEmpty());
    EXPECT_TRUE(zweite.Output.endsWith(QStringLiteral("/Inventur_03032025_140509.pdf"))) << zweite.Output.toStdString();

    // A report without a settings row prints plainly on the session's printer.
    exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = 'rptAngebot'"));
    // Having no row at all is no error: the settings fall back to a paper print without dialog or
    // title.
    const DruckEinstellungen keine = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptAngebot"), {}, kMoment);
    EXPECT_FALSE(keine.pdf);
    EXPECT_EQ(keine.drucker, QStringLiteral("Drucker im Lager"));
    EXPECT_FALSE(keine.ShowDialog);
    EXPECT_TRUE(keine.Title.isEmpty());
}

TEST_F(PrintSettings, CopiesComeFromTheReportsCopiesColumn)
{
    // NULL in the copies column leaves kopien without a value, which is different from a report
    // that has no such column and gets 1.
    const db::RowSet ohne = daten({ QStringLiteral("AnzahlLieferschein") }, { QVariant() });
    EXPECT_FALSE(DruckerEinstellungenLaden(session, db(), QStringLiteral("rptLieferschein"), ohne, kMoment).kopien.has_value());
    // A zero is a number like any other and is passed on as 0, not taken for a missing value.
    const db::RowSet null = daten({ QStringLiteral("AnzahlLieferschein") }, { 0 });
    EXPECT_EQ(DruckerEinstellungenLaden(session, db(), QStringLiteral("rptLieferschein"), null, kMoment).kopien, 0);
    // Reports without a copies column print once, whatever the rows hold.
    const db::RowSet fremd = daten({ QStringLiteral("AnzahlRechnung") }, { 5 });
    // AnzahlRechnung belongs to the invoice, so its 5 is not used for the offer.
    EXPECT_EQ(DruckerEinstellungenLaden(session, db(), QStringLiteral("rptAngebot"), fremd, kMoment).kopien, 1);
}

TEST_F(PrintSettings, MarginsWidthAndOrientationOfTheRowOverTheDesign)
{
    // Written directly because Zeile has no fields for margins, width and orientation.
    exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = 'rptAngebot'"));
    exec(QStringLiteral(
        "INSERT INTO ReportEinstellungen (ReportName, DataMember, TopMargin, LeftMargin, RightMargin, BottomMargin, "
        "ReportWidth, Orientation) VALUES ('rptAngebot', 'dbo_zrp_rpt_VK_Angebot', 1440, 720.4, 566.9291, NULL, 10000, 2)"));
    const DruckEinstellungen e = DruckerEinstellungenLaden(session, db(), QStringLiteral("rptAngebot"), {}, kMoment);
    engine::ReportDesign design;
    // A value the row cannot produce, so it is clear afterwards that NULL left the design's margin
    // alone.
    design.marginBottom = 999;
    e.seiteAnwenden(design);
    // Stored fractions are rounded to the nearest whole number: 720.4 gives 720 and 566.9291 gives
    // 567.
    EXPECT_EQ(design.marginTop, 1440);
    EXPECT_EQ(design.marginLeft, 720);
    EXPECT_EQ(design.marginRight, 567);
    EXPECT_EQ(design.marginBottom, 999) << "Null keeps the design's";
    EXPECT_EQ(design.reportWidth, 10000);
    // The stored 2 selects landscape.
    EXPECT_EQ(design.orientation, engine::Orientation::Landscape);
}
