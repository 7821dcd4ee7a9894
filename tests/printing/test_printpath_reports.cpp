// Every report through its print path, fed by its own report command over a client company with
// one document of every kind: the label bindings meet the designs and the commands' columns, and
// each document is filed under its own kind, number and year.

#include "printing/ReportCommands.h"
#include "printing/layout/ReportLayout.h"
#include "printing/modDrucken.h"
#include "report_seed.h"
#include "services/ServiceTest.h"
#include "shell/documents/modDokumentenManagement.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;
namespace seed = tarvik::printing::test::seed;

namespace {

// One row per report. typ splits the table between the first two tests: rows with a non-zero typ
// print through modDrucken and are filed, rows with 0 print through modDrucken2. An empty kennung
// skips the check of the printed text.
struct Fall {
    const char* report;
    const char* befehl;
    QVariantList argumente;
    int typ; // document type it is filed under; 0 for the secondary path
    qint64 nummer; // filing number
    QString kennung; // a text the printed document shows: the number label, or the list's key
};

// Both path tests walk this same table and skip the half that is not theirs, so a new report needs
// just one row here.
std::vector<Fall> faelle()
{
    const int m = seed::kMandant;
    const int y = seed::kJahr;
    const int s = seed::kStandort;
    // The arguments are positional and must follow the parameter order of the command. The filing
    // number is often not the document's own: the packing slip prints 2025-30 but is filed under
    // the order, whose label reads 2025-17, and the purchase credit note under the purchase order.
    // Inventory lists and the transport protocol are filed under 0. Invoice and credit note share
    // one command, and only the number passed tells them apart.
    return {
        { "rptBestellung", "dbo_zrp_rpt_Bestellung", { m, seed::kLieferant, s, seed::kBestellNr, y }, 20, seed::kBestellNr,
            QStringLiteral("2025-55") },
        { "rptEKRechnung", "dbo_zrp_rpt_EK_Rechnung", { m, seed::kLieferant, s, seed::kEKRechnungsNr, y }, 30,
            seed::kEKRechnungsNr, QString() },
        { "rptEKGutschrift", "dbo_zrp_rpt_EK_Gutschrift", { m, seed::kLieferant, s, seed::kEKGutschriftNr, y }, 35,
            seed::kBestellNr, QString() },
        { "rptAuftrag", "dbo_zrp_rpt_VK_Auftrag", { m, seed::kKunde, s, seed::kAuftragsNr, y }, 50, seed::kAuftragsNr,
            QStringLiteral("2025-17") },
        { "rptProforma", "dbo_zrp_rpt_VK_Proforma", { m, seed::kKunde, s, seed::kAuftragsNr, y }, 51, seed::kAuftragsNr,
            QStringLiteral("2025-17") },
        { "rptPackschein", "dbo_zrp_rpt_VK_Packschein", { m, seed::kKunde, s, seed::kPackscheinNr, y }, 55, seed::kAuftragsNr,
            QStringLiteral("2025-30") },
        { "rptLieferschein", "dbo_zrp_rpt_VK_Lieferschein", { m, seed::kLieferscheinNr, y }, 60, seed::kAuftragsNr,
            QStringLiteral("2025-40") },
        { "rptVKRechnung", "dbo_zrp_rpt_VK_Rechnung", { m, seed::kRechnungsNr, y }, 70, seed::kAuftragsNr,
            QStringLiteral("2025-90") },
        { "rptVKGutschrift", "dbo_zrp_rpt_VK_Rechnung", { m, seed::kGutschriftNr, y }, 65, seed::kAuftragsNr,
            QStringLiteral("2025-91") },
        { "rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur", { m, seed::kInventurID }, 80, 0, QStringLiteral("Nr = 3") },
        { "rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail", { m, seed::kInventurID }, 85, 0,
            QStringLiteral("Nr = 3") },
        { "rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur", { m, seed::kInventurID }, 90, 0,
            QStringLiteral("Nr = 3") },
        { "rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail", { m, seed::kInventurID }, 90, 0,
            QStringLiteral("Nr = 3") },
        { "rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung", { m, seed::kInventurID }, 95, 0,
            QStringLiteral("Nr = 3") },
        { "rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail", { m, seed::kInventurID }, 100, 0,
            QStringLiteral("Nr = 3") },
        { "rptVKMahnung", "dbo_zrp_rpt_VK_Mahnungen", { m, s, seed::kRechnungsNr, y, seed::kMahnstufe }, 105, seed::kAuftragsNr,
            QStringLiteral("2025-90") },
        { "rptLGTransportprotokoll", "dbo_zrp_rpt_LG_LagerTransportprotokoll", { m, seed::kTransportID, 0, 1 }, 110, 0,
            QStringLiteral("03.03.2025") },
        { "rptVKProvision", "dbo_zrp_rpt_VK_ProvisionsAbrechnung", { m, seed::kAussendienst, seed::day(3, 1), seed::day(3, 31) },
            120, seed::kAuftragsNr, QString() },
        { "rptAngebot", "dbo_zrp_rpt_VK_Angebot", { m, seed::kInteressent, s, seed::kAngebotsNr, y }, 5, seed::kAngebotsNr,
            QStringLiteral("2025-12") },
        { "rptLGDispolisteEK", "dbo_zrp_rpt_LG_DispolisteEK",
            { m, seed::day(3, 1), seed::day(3, 31), seed::kDispositionsschluessel, s, QStringLiteral("A-100") }, 0, 0,
            QString() },
        { "rptLGDispolisteVK", "dbo_zrp_rpt_LG_DispolisteVK",
            { m, seed::day(3, 1), seed::day(3, 31), seed::kDispositionsschluessel, 0, QStringLiteral("A-100") }, 0, 0,
            QString() },
        { "rptLGDispolisteGesamt", "dbo_zrp_rpt_LG_DispolisteGesamt",
            { m, s, seed::kDispositionsschluessel, seed::day(3, 1), seed::day(3, 31) }, 0, 0, QString() },
        { "rptArtikelEtikett", "dbo_zrp_rpt_ArtikelEtikett", { m, QStringLiteral("A-100") }, 0, 0, QStringLiteral("A-100") },
        { "rptStueckliste", "dbo_zrp_rpt_Stueckliste", { m, seed::kStueckliste }, 0, 0, seed::kStueckliste },
    };
}

// Runs the reports with seeded data, a fixed clock and real filing; just the printer is replaced
// by a recorder. The constructor has everything ready before a test body starts.
class EveryReport : public tarvik::test::ServiceTest {
protected:
    EveryReport()
        : ctx(session, db(), dialogs)
    {
        // The layout procedures are added only if the registry does not hold them yet, so they are
        // not registered twice.
        db::ProcedureRegistry& registry = database.procedures();
        if (!registry.contains(QStringLiteral("zrp_Berichte")))
            layout::registerLayoutProcedures(registry);
        seed::all(db());
        // Must be the client the seed wrote its documents for, as the commands are called with the
        // same number.
        session.lngMandant = seed::kMandant;
        session.strDrucker = QStringLiteral("Lagerdrucker");
        // A fixed clock makes the PDF names predictable: 3 March 2025, 14:05:09 becomes
        // 03032025_140509.
        ctx.jetzt = [] { return QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)); };
        // Filing is the real one here, so the tests can read the resulting rows from Dokumente.
        ctx.ablegen = shell::modDokumentenManagement::Ablage(session, db(), dialogs);
        // Stands in for the printer: keeps the laid-out document and reports success, so that the
        // path continues as after a real print.
        ctx.drucken = [this](const engine::Document& document, const engine::PrintOptions&) {
            gedruckt.append(document);
            return engine::PrintOutcome::Printed;
        };
        befehle = std::make_unique<ReportCommands>(database.shared());
    }

    // Joins the texts of the pages into one list in page order, so a label is found on whichever
    // page it lands.
    static QStringList texte(const engine::Document& doc)
    {
        QStringList out;
        for (const engine::Page& page : doc.pages)
            out += page.texts();
        return out;
    }

    QTemporaryDir ausgabe;
    PrintContext ctx;
    std::unique_ptr<ReportCommands> befehle;
    // Filled only by the print callback, so it stays empty as long as output goes to a PDF.
    QList<engine::Document> gedruckt;
};

} // namespace

// Each report is previewed first and then written as a PDF from the same rows, so both outputs are
// checked against one run of its command.
TEST_F(EveryReport, MainPathFilesEachDocumentUnderItsKindNumberAndYear)
{
    for (const Fall& f : faelle()) {
        if (f.typ == 0)
            continue;
        const QString report = QString::fromLatin1(f.report);
        SCOPED_TRACE(f.report);
        // The messages are compared as a complete list at the end of the pass, so those of the
        // previous report must go first.
        dialogs.clear();
        // Turns the report's existing settings row into a PDF job that is also filed. The report
        // name is part of the file name, which keeps the files apart although the clock stands
        // still.
        exec(QStringLiteral(
                 "UPDATE ReportEinstellungen SET Printer = 'PDFCreator', PrinterObject = 'PDFCreator.clsPDFCreatorOptions', "
                 "FilePath = ?, Filename = ?, FileFormat = 'ddmmyyyy_hhmmss', FileExt = 'pdf', ImportDatabaseJN = 1 "
                 "WHERE ReportName = ?"),
            { ausgabe.path(), QString(report + u'_'), report });
        const db::RowSet& rows = befehle->run(QString::fromLatin1(f.befehl), f.argumente);
        // Without rows the checks below would say nothing about the bindings, so the case stops
        // here.
        ASSERT_FALSE(rows.isEmpty());

        // The preview shows the bound labels.
        const DruckErgebnis vorschau = modDrucken::Drucken(ctx, report, rows, false, true);
        // On failure the newest log entry is printed, since the result itself only tells that
        // something went wrong.
        ASSERT_TRUE(vorschau.fehlerfrei)
            << db().scalar(QStringLiteral("SELECT ErrDescription FROM Logbuch ORDER BY LogbuchID DESC")).toString().toStdString();
        ASSERT_TRUE(vorschau.vorschau);
        if (!f.kennung.isEmpty()) {
            const QStringList t = texte(vorschau.vorschau->document());
            // filter matches substrings, so the number is also found behind a caption in the same
            // label.
            EXPECT_TRUE(t.filter(f.kennung).size() > 0) << t.join(u'|').toStdString();
        }
        vorschau.vorschau->close();

        // The last argument now is false, which asks for output instead of a preview.
        const DruckErgebnis druck = modDrucken::Drucken(ctx, report, rows, false, false);
        ASSERT_TRUE(druck.fehlerfrei);
        EXPECT_EQ(druck.pdf, QDir(ausgabe.path()).filePath(report + QStringLiteral("_03032025_140509.pdf")));
        ASSERT_TRUE(druck.dokument.has_value());
        // Reads back exactly the row whose ID the print returned, not just some row with fitting
        // values.
        const db::RowSet doc = db().query(
            QStringLiteral("SELECT FileType, intNumber, intYear, Mandant FROM Dokumente WHERE ID = ?"), { *druck.dokument });
        ASSERT_EQ(doc.size(), 1);
        EXPECT_EQ(doc.first().integer(QStringLiteral("FileType")), f.typ);
        EXPECT_EQ(doc.first().integer(QStringLiteral("intNumber")), f.nummer);
        // Holds for the inventory lists too, although their commands take no year.
        EXPECT_EQ(doc.first().integer(QStringLiteral("intYear")), 2025);
        EXPECT_EQ(doc.first().integer(QStringLiteral("Mandant")), seed::kMandant);
        // Exactly one message is allowed, so this also shows that the preview filed nothing and
        // stayed silent.
        EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Das PDF-Dokument wurde im Dokumentenarchiv abgelegt.") });
    }
    EXPECT_TRUE(gedruckt.isEmpty());
}

TEST_F(EveryReport, SecondaryPathPrintsItsReportsAndFilesNothing)
{
    for (const Fall& f : faelle()) {
        if (f.typ != 0)
            continue;
        const QString report = QString::fromLatin1(f.report);
        SCOPED_TRACE(f.report);
        // The count below must cover this report alone.
        gedruckt.clear();
        const db::RowSet& rows = befehle->run(QString::fromLatin1(f.befehl), f.argumente);
        const DruckErgebnis druck = modDrucken2::Drucken(ctx, report, rows, true, false);
        ASSERT_TRUE(druck.fehlerfrei)
            << db().scalar(QStringLiteral("SELECT ErrDescription FROM Logbuch ORDER BY LogbuchID DESC")).toString().toStdString();
        ASSERT_EQ(gedruckt.size(), 1);
        if (!f.kennung.isEmpty()) {
            EXPECT_TRUE(texte(gedruckt[0]).filter(f.kennung).size() > 0) << texte(gedruckt[0]).join(u'|').toStdString();
        }
    }
    // Neither dialogs nor table are cleared inside the loop, so these two checks cover the whole
    // run. Filing is connected for real in this fixture, so the zero means that the path did not
    // use it.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Dokumente")).toInt(), 0);
}

TEST_F(EveryReport, DocumentsAreLaidOutInThePartnersLanguage)
{
    // The session language is set against the expected one, so a layout that followed the session
    // would fail in both cases.
    struct Sprachfall {
        QVariantList argumente;
        QString sessionSprache;
        QString erwartet; // the invoice's number label
    };
    // An English session must still print the German customer's invoice with "Rechnungs-Nr.", and
    // a German session the other invoice with "Invoice no.".
    const Sprachfall sprachfaelle[] = {
        { { seed::kMandant, seed::kRechnungsNr, seed::kJahr }, QStringLiteral("GB"), QStringLiteral("Rechnungs-Nr.: 2025-90") },
        { { seed::kMandant, seed::kRechnungsNrGB, seed::kJahr }, QStringLiteral("DE"), QStringLiteral("Invoice no.: 2025-92") },
    };
    for (const Sprachfall& f : sprachfaelle) {
        SCOPED_TRACE(f.erwartet.toStdString());
        session.strSprache = f.sessionSprache;
        const DruckErgebnis e = modDrucken::Drucken(ctx, QStringLiteral("rptVKRechnung"),
            befehle->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), f.argumente), false, true);
        ASSERT_TRUE(e.vorschau);
        // contains on a list compares whole entries, so caption and number must stand in one label
        // with exactly this text.
        EXPECT_TRUE(texte(e.vorschau->document()).contains(f.erwartet)) << texte(e.vorschau->document()).join(u'|').toStdString();
        e.vorschau->close();
    }
}
