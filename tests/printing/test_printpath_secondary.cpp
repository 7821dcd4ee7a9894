/*
 * Checks what modDrucken2 prints, row by row and box by box, using hand-built row sets instead of
 * the report commands. The fixture replaces printing and filing with callbacks that record the
 * documents, the print options and the number of filings. A test hands rows to Drucken and then
 * looks up controls by name on the first recorded page. Failures are read from the dialogs and
 * from the Logbuch table. The recorders grow over a whole test, so a test that prints in a loop
 * clears them or looks at the last entry.
 */
#include "printing/layout/ReportLayout.h"
#include "printing/modDrucken.h"
#include "services/ServiceTest.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;

namespace {

// QLocale::setDefault acts on the whole process. The destructor puts the old locale back even when
// a failed ASSERT leaves the test early, so later tests are not affected.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale& l)
        : saved(QLocale())
    {
        // saved was filled in the initializer list, before this line replaces the default it has
        // to remember.
        QLocale::setDefault(l);
    }
    ~LocaleGuard() { QLocale::setDefault(saved); }
    QLocale saved;
};

// Stock 100, reserved 10, blocked 5, earmarked 5; the open quantities of the rows.
db::RowSet dispoliste(const QList<double>& offen)
{
    // The values below are matched to these columns by position, so a new column needs its value
    // at the same place. The availability of 80 is the stock less the three deductions: 100 - 10 -
    // 5 - 5. An empty list of quantities gives a row set with columns but no rows.
    db::RowSet rs({ QStringLiteral("LieferterminVon"), QStringLiteral("LieferterminBis"), QStringLiteral("Name1"),
        QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"), QStringLiteral("Mengeneinheit"),
        QStringLiteral("Meldebestand"), QStringLiteral("Lagerbestand"), QStringLiteral("Reserviermenge"),
        QStringLiteral("Sperrmenge"), QStringLiteral("Vormerkungen"), QStringLiteral("Verfügbarkeit"),
        QStringLiteral("OffeneMenge"), QStringLiteral("AuftragsNr"), QStringLiteral("BestellNr"), QStringLiteral("KNamenszusatz"),
        QStringLiteral("LNamenszusatz"), QStringLiteral("Menge"), QStringLiteral("LieferMenge"), QStringLiteral("Liefertermin"),
        QStringLiteral("Lieferdatum"), QStringLiteral("SprachKuerzel") });
    // Braced lists are evaluated from left to right, so ++nr is done before nr is read and a row
    // carries the same number as order and purchase order: 1 and 1, then 2 and 2.
    int nr = 0;
    for (const double o : offen)
        rs.appendRow({ QDateTime(QDate(2025, 3, 1), QTime()), QDateTime(QDate(2025, 3, 31), QTime()),
            QStringLiteral("Zentrallager"), QStringLiteral("SCH-0815"), QStringLiteral("Sechskantschraube"),
            QStringLiteral("Stück"), 20, 100, 10, 5, 5, 80, o, ++nr, nr, QStringLiteral("Kunde"), QStringLiteral("Lieferant"), o,
            0, QDateTime(QDate(2025, 3, 10), QTime()), QDateTime(QDate(2025, 3, 10), QTime()), QStringLiteral("DE") });
    return rs;
}

// One bill of materials with a single position. The argument lands in Dateiname, so a test chooses
// between an existing picture, none at all (null) and a path without a file.
db::RowSet stueckliste(const QVariant& bild)
{
    db::RowSet rs({ QStringLiteral("DatumAnlage"), QStringLiteral("Anrede"), QStringLiteral("MName1"), QStringLiteral("MStrasse"),
        QStringLiteral("MPLZ"), QStringLiteral("MOrt"), QStringLiteral("StuecklistenNr"), QStringLiteral("Version"),
        QStringLiteral("Mengeneinheit"), QStringLiteral("Variante"), QStringLiteral("StuecklistenBezKurz"),
        QStringLiteral("StuecklistenArt"), QStringLiteral("Gebinde"), QStringLiteral("Standardpreis"),
        QStringLiteral("Produktionskosten"), QStringLiteral("MinFertigungsMenge"), QStringLiteral("MaxFertigungsMenge"),
        QStringLiteral("Bezugsmenge"), QStringLiteral("Ruestmenge"), QStringLiteral("Bemerkungen"), QStringLiteral("Dateiname"),
        QStringLiteral("StuecklistenPosition"), QStringLiteral("RohstoffNr"), QStringLiteral("RohstoffBez"),
        QStringLiteral("Menge"), QStringLiteral("MEPos"), QStringLiteral("BemerkungenPos"), QStringLiteral("SprachKuerzel") });
    rs.appendRow({ QDateTime(QDate(2025, 1, 15), QTime()), QStringLiteral("Firma"), QStringLiteral("Tarvik Handel GmbH"),
        QStringLiteral("Hafenstraße 1"), QStringLiteral("20457"), QStringLiteral("Hamburg"), QStringLiteral("ST-100"), 2,
        QStringLiteral("Stück"), QStringLiteral("A"), QStringLiteral("Montagesatz"), QStringLiteral("Fertigung"),
        QStringLiteral("Karton"), 12.5, 3.25, 10, 500, 1, 0.5, QStringLiteral("Nur geprüfte Teile"), bild, 1,
        QStringLiteral("SCH-0815"), QStringLiteral("Schraube"), 4, QStringLiteral("Stück"), QVariant(), QStringLiteral("DE") });
    return rs;
}

// Gives modDrucken2 a session with its own printer and a temporary program folder, and keeps what
// reaches the callbacks.
class SecondaryPath : public test::ServiceTest {
protected:
    SecondaryPath()
        : ctx(session, db(), dialogs)
    {
        session.strDrucker = QStringLiteral("Drucker im Lager");
        session.strProgrammPfad = programm.path();
        // Both lists get one entry per job, so the same index in auftraege and dokumente belongs
        // to the same print.
        ctx.drucken = [this](const engine::Document& document, const engine::PrintOptions& options) {
            auftraege.append(options);
            dokumente.append(document);
            return engine::PrintOutcome::Printed;
        };
        // Answers as if the document had been filed under ID 1. Only the counter shows a test that
        // filing was asked for.
        ctx.ablegen = [this](const Ablage&) -> std::optional<qint64> {
            ++abgelegt;
            return 1;
        };
        if (!database.procedures().contains(QStringLiteral("zrp_Berichte")))
            layout::registerLayoutProcedures(database.procedures());
    }

    QString text(const engine::Document& doc, const QString& control)
    {
        const engine::Item* item = doc.pages.front().find(control);
        return item ? item->text : QStringLiteral("<none>");
    }

    QTemporaryDir programm;
    PrintContext ctx;
    QList<engine::PrintOptions> auftraege;
    QList<engine::Document> dokumente;
    int abgelegt = 0;
};

} // namespace

// The open quantities are 30 and 20. The sales list subtracts them from the availability, 80 - 50
// = 30, and the purchase list adds them, 80 + 50 = 130.
TEST_F(SecondaryPath, DispositionListsPrintTheAvailabilityOverTheDeliveryPeriod)
{
    // The expected texts use the decimal comma, so the default locale is fixed rather than taken
    // from the machine.
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    struct Fall {
        QString report;
        QString verfuegbar;
    };
    const Fall faelle[] = {
        { QStringLiteral("rptLGDispolisteVK"), QStringLiteral("30,00") },
        { QStringLiteral("rptLGDispolisteEK"), QStringLiteral("130,00") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.report.toStdString());
        // Leaves just this report's document in the list, so that front is the right one.
        dokumente.clear();
        const DruckErgebnis e = modDrucken2::Drucken(ctx, f.report, dispoliste({ 30, 20 }), true, false);
        ASSERT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
        ASSERT_EQ(dokumente.size(), 1);
        const engine::Document& doc = dokumente.front();
        EXPECT_EQ(text(doc, QStringLiteral("lblSummeVerguegbarkeitGesamt")), f.verfuegbar);
        // Stock is a property of the article and repeats in both rows; it must be shown once as
        // 100 and not be added up to 200.
        EXPECT_EQ(text(doc, QStringLiteral("lblLagerbestandText")), QStringLiteral("100,00"));
        EXPECT_EQ(text(doc, QStringLiteral("lblStandort")), QStringLiteral("Standort: Zentrallager"));
        EXPECT_EQ(text(doc, QStringLiteral("lblLieferterminVonText")), QStringLiteral("01.03.2025"));
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SecondaryPath, EmptyListShowsNothingButTheArticleLabelIsShownWithoutRows)
{
    // Columns without rows: even with the preview requested, nothing comes back and no job is
    // sent.
    EXPECT_FALSE(
        modDrucken2::Drucken(ctx, QStringLiteral("rptLGDispolisteGesamt"), db::RowSet(dispoliste({}).columns()), true, true)
            .vorschau);
    EXPECT_TRUE(auftraege.isEmpty());

    // The label command's columns without a row.
    const db::RowSet etikett({ QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr2"), QStringLiteral("ArtikelBezKurz"),
        QStringLiteral("ArtikelBezLang"), QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"), QStringLiteral("VKPreis3"),
        QStringLiteral("VKPreis4"), QStringLiteral("EANCode") });
    // The article label is the exception and is laid out although its row set is empty.
    const DruckErgebnis vorschau = modDrucken2::Drucken(ctx, QStringLiteral("rptArtikelEtikett"), etikett, false, true);
    ASSERT_TRUE(vorschau.vorschau) << db().scalar(QStringLiteral("SELECT ErrDescription FROM Logbuch")).toString().toStdString();
    vorschau.vorschau->close();
    const DruckErgebnis druck = modDrucken2::Drucken(ctx, QStringLiteral("rptArtikelEtikett"), etikett, false, false);
    EXPECT_TRUE(druck.fehlerfrei) << dialogs.lastText().toStdString();
    // One job from two calls: the preview went past the print callback and only the second call
    // printed.
    EXPECT_EQ(auftraege.size(), 1);
    // Names of the main path are not printed here.
    EXPECT_FALSE(modDrucken2::Drucken(ctx, QStringLiteral("rptLGInventurZaehlliste"), dispoliste({ 1 }), false, true).vorschau);
    // Covers the empty list and the foreign report name as well: both are passed over silently.
    // The foreign name was given a row, so its missing preview is not due to empty data.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SecondaryPath, BillOfMaterialsPicturePrintsOrFails)
{
    // A single solid colour makes one pixel enough to recognise the picture, wherever scaling puts
    // its edges.
    QImage bild(30, 30, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    const QString pfad = programm.filePath(QStringLiteral("stueckliste.png"));
    ASSERT_TRUE(bild.save(pfad));

    ASSERT_TRUE(modDrucken2::Drucken(ctx, QStringLiteral("rptStueckliste"), stueckliste(pfad), false, false).fehlerfrei)
        << dialogs.lastText().toStdString();
    // The pointer leads into the recorded document, so it is used before the next print adds to
    // the list.
    const engine::Item* symbol = dokumente.last().pages.front().find(QStringLiteral("Symbol2"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(text(dokumente.last(), QStringLiteral("txtStuecklisteNr")), QStringLiteral("ST-100"));
    EXPECT_EQ(text(dokumente.last(), QStringLiteral("lblDatumAnlageText")), QStringLiteral("15.01.2025"));
    // Numbers in German notation, whatever the workstation's locale.
    for (const auto& [box, shown] :
        { std::pair { "txtStandardpreis", "12,50" }, { "txtProduktionskosten", "3,25" }, { "txtMinProdktionsmenge", "10,00" },
            { "txtMaxProdktionsmenge", "500,00" }, { "txtBezugsmenge", "1,00" }, { "txtRuestmenge", "0,50" } })
        EXPECT_EQ(text(dokumente.last(), QString::fromLatin1(box)), QString::fromLatin1(shown)) << box;

    // A null file name is no error: the report prints, only without a picture.
    ASSERT_TRUE(modDrucken2::Drucken(ctx, QStringLiteral("rptStueckliste"), stueckliste(QVariant()), false, false).fehlerfrei);
    const engine::Item* leer = dokumente.last().pages.front().find(QStringLiteral("Symbol2"));
    // Either form of "no picture" is accepted: the item is left out, or it is there with a null
    // image.
    EXPECT_TRUE(leer == nullptr || leer->image.isNull()) << "no picture, not the design's placeholder";

    // Remembered because a path to a missing file must stop the report before it reaches the
    // printer, leaving the number of jobs unchanged.
    const int vorher = int(auftraege.size());
    EXPECT_FALSE(modDrucken2::Drucken(
        ctx, QStringLiteral("rptStueckliste"), stueckliste(programm.filePath(QStringLiteral("fehlt.png"))), false, false)
                     .fehlerfrei);
    EXPECT_EQ(auftraege.size(), vorher);
    // The only message of the whole test, so the two successful prints above showed none.
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Der Bericht konnte nicht gedruckt werden.") });
    // The log names the module, which tells a failure here from one in modDrucken.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Funktion FROM Logbuch")).toString(), QStringLiteral("Drucken aus Modul modDrucken2"));
}

TEST_F(SecondaryPath, ArticleLabelShowsTheWholeNameAndEachNumberCaptionOnce)
{
    // Both texts are far longer than a normal label line, so the layout has to wrap and shrink
    // them.
    const QString name = QStringLiteral("Edelstahl-Sechskantschraube mit Flansch und Sperrverzahnung, verzinkt, M12 x 80");
    db::RowSet etikett({ QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr2"), QStringLiteral("ArtikelBezKurz"),
        QStringLiteral("ArtikelBezLang"), QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"), QStringLiteral("VKPreis3"),
        QStringLiteral("VKPreis4"), QStringLiteral("EANCode") });
    const QString lang
        = QStringLiteral("Sechskantschraube DIN 933 aus Edelstahl A2 mit Vollgewinde, M12 x 80 mm, Packung zu 50 Stück");
    etikett.appendRow(QVariantList {
        QStringLiteral("A-1"), QStringLiteral("SK-12"), name, lang, 1.5, 2.5, 3.5, 4.5, QStringLiteral("4006381333931") });
    ASSERT_TRUE(modDrucken2::Drucken(ctx, QStringLiteral("rptArtikelEtikett"), etikett, false, false).fehlerfrei)
        << dialogs.lastText().toStdString();
    const engine::Document& doc = dokumente.last();
    // The label shows two article numbers, and each needs its own caption.
    EXPECT_NE(text(doc, QStringLiteral("lblArtikelNr1")), text(doc, QStringLiteral("lblArtikelNr2")));
    for (const auto& [box, whole] : { std::pair { "Text3", name }, { "Text4", lang } }) {
        const engine::Item* item = doc.pages.front().find(QString::fromLatin1(box));
        ASSERT_NE(item, nullptr) << box;
        // Joining the lines with blanks must give back the full text, so lines may break only at
        // blanks and no word may be cut or dropped.
        EXPECT_EQ(item->lines.join(u' '), whole) << box << ": every word printed";
        // The height used is the line count times the line height. The half unit allows for
        // rounding.
        EXPECT_LE(double(item->lines.size()) * item->lineHeight, item->rect.height() + 0.5) << box << ": inside its box";
        EXPECT_LT(item->font.size, 8.25) << box << ": set smaller";
    }
}

TEST_F(SecondaryPath, UsesItsOwnSettingsButNeverWritesOrFilesAPdf)
{
    QTemporaryDir ausgabe;
    // The row is replaced instead of updated, so columns not named below hold the table's defaults
    // and nothing from before.
    exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = 'rptStueckliste'"));
    // Names a PDF printer, a folder, a file name and filing, which is what the main path needs to
    // write and file a PDF. Here only title and dialog flag may have an effect.
    exec(QStringLiteral(
             "INSERT INTO ReportEinstellungen (ReportName, DataMember, Title, Printer, PrinterObject, FilePath, Filename, "
             "FileExt, ShowDialog, ImportDatabaseJN) VALUES ('rptStueckliste', 'x', 'Stückliste intern', 'PDFCreator', "
             "'PDFCreator.clsPDFCreatorOptions', ?, 'SL_', 'pdf', 1, 1)"),
        { ausgabe.path() });
    ASSERT_TRUE(modDrucken2::Drucken(ctx, QStringLiteral("rptStueckliste"), stueckliste(QVariant()), false, false).fehlerfrei);
    ASSERT_EQ(auftraege.size(), 1);
    // The printer named in the row is passed over in favour of the session's.
    EXPECT_EQ(auftraege[0].printerName, QStringLiteral("Drucker im Lager"));
    EXPECT_TRUE(auftraege[0].showDialog);
    EXPECT_EQ(dokumente[0].caption, QStringLiteral("ZRP Tarvik .QEL [Stückliste intern]"));
    EXPECT_EQ(abgelegt, 0);
    // Hidden files are listed too, so a leftover temporary file would also be noticed.
    EXPECT_EQ(QDir(ausgabe.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
