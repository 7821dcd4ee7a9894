// The report commands: their own connection, positional and named parameters, the columns every
// design and the print code read, and the values of the documents they deliver.

#include "core/Session.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommandList.h"
#include "printing/ReportCommands.h"
#include "printing/commands/Common.h"
#include "printing/engine/DesignFile.h"
#include "printing/engine/Report.h"
#include "report_seed.h"
#include "support/TestDatabase.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;
namespace seed = tarvik::printing::test::seed;

namespace {

// Rows are seeded through db() while the commands read over the container's own connection. A test
// that seeds or updates therefore has to have its data committed before it runs a command.
class ReportCommandsTest : public tarvik::test::DbTest {
protected:
    // The container on a second connection of the test database, as the program opens it.
    std::unique_ptr<ReportCommands> commands()
    {
        // The connection gets the registry of procedures before the container takes it over,
        // because this constructor receives nothing but the connection. The constructor that opens
        // its connection from a Session takes the same registry as its second argument.
        auto connection = database.openSecond();
        connection->setProcedures(&database.procedures());
        return std::make_unique<ReportCommands>(connection);
    }
};

// One call of a command for the column test. The arguments are bound by position, so their order
// matters as much as their values. An empty headColumns means that just the columns of the designs
// are checked for that command.
struct CommandCase {
    const char* command;
    QVariantList arguments; // in the command's order
    QStringList headColumns; // what the print code and the label bindings read from the first row
};

// The columns that steer the output rather than the page: printer, file name and format, passwords
// and the like. kMain and kList below append this list while the file's constants are being
// initialised, from top to bottom, so it has to stay above them.
const QStringList kSettings = { QStringLiteral("Title"), QStringLiteral("Printer"), QStringLiteral("PrinterObject"),
    QStringLiteral("ShowDialog"), QStringLiteral("FilePath"), QStringLiteral("Filename"), QStringLiteral("FileFormat"),
    QStringLiteral("FileExt"), QStringLiteral("Port"), QStringLiteral("OwnerPassword"), QStringLiteral("UserPassword"),
    QStringLiteral("ShowAfterCreate"), QStringLiteral("OverwriteJN"), QStringLiteral("ShowFolder"),
    QStringLiteral("ImportDatabaseJN") };

// Builds a column list from plain literals. They are read as UTF-8 because some names carry
// umlauts, such as "Verfügbarkeit"; read as Latin-1 the "ü" would become two characters and the
// lookup in the rows would fail.
QStringList cols(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromUtf8(n);
    return out;
}

const QStringList kSender = cols({ "Anrede", "MName1", "MStrasse", "MPLZ", "MOrt" });
const QStringList kTerms
    = cols({ "Lieferbedingung", "Versandart", "TSName1", "TSNamenszusatz", "Zahlungsart", "Zahlungsbedingung" });
// The head of a document that belongs to one partner: besides language, logo and output settings
// it has intCode and DokumentenCode, the key the document is filed under. kList is the same head
// without that key, for the stocktaking, transport and disposition lists.
const QStringList kMain = cols({ "SprachKuerzel", "Logo", "intCode", "DokumentenCode" }) + kSettings;
const QStringList kList = cols({ "SprachKuerzel", "Logo" }) + kSettings;
const QStringList kCustomer = cols({ "KAnrede", "KName1", "KNamenszusatz", "KStrasse", "KPlz", "KOrt" });
const QStringList kDelivery = cols({ "KLName1", "KLNamenszusatz", "KLStrasse", "KLPLZ", "KLOrt" });

// The calls the column test makes, one entry per command, with arguments that select the documents
// seed::all creates. The test walks this table and not reportCommandList(), so a new command is
// covered by it once it has an entry here.
const std::vector<CommandCase>& commandCases()
{
    const int m = seed::kMandant;
    const int y = seed::kJahr;
    // Built on the first call and then shared, so the reference returned stays valid for the rest
    // of the run and the loops of the column test can walk the same table twice.
    static const std::vector<CommandCase> all = {
        { "dbo_zrp_rpt_Bestellung", { m, seed::kLieferant, seed::kStandort, seed::kBestellNr, y },
            kMain + kSender
                + cols({ "LAnrede", "LName1", "LStrasse", "LPLZ", "LOrt", "MLName1", "MLStrasse", "MLPlz", "MLOrt", "Bestelljahr",
                    "BestellNr", "DatumAnlage", "Kopftext", "Fusstext", "Lieferbedingung", "Versandart", "Zahlungsart",
                    "Zahlungsbedingung", "Waehrung" }) },
        { "dbo_zrp_rpt_EK_Rechnung", { m, seed::kLieferant, seed::kStandort, seed::kEKRechnungsNr, y },
            kMain
                + cols({ "DatumAnlage", "Anrede", "MName1", "MStrasse", "MPLZ", "MOrt", "Waehrung", "Zahlungsbedingung",
                    "RechnungsNr", "RechnungsJahr" }) },
        { "dbo_zrp_rpt_VK_Auftrag", { m, seed::kKunde, seed::kStandort, seed::kAuftragsNr, y },
            kMain + kSender + kCustomer + kDelivery + kTerms
                + cols({ "Auftragskopftext", "PVorname", "PName1", "ANName1", "ANNamenszusatz", "AuftragsJahr", "AuftragsNr",
                    "DatumAnlage", "BestellNrKunde", "AuftragsFusstext", "Waehrung", "AnzahlAuftragsbestaetigung" }) },
        { "dbo_zrp_rpt_VK_Packschein", { m, seed::kKunde, seed::kStandort, seed::kPackscheinNr, y },
            kMain + kSender + kCustomer + kDelivery
                + cols({ "PackscheinJahr", "PackscheinNr", "AuftragsJahr", "AuftragsNr", "Packscheinkopftext",
                    "PackscheinFusstext", "AnzahlPackschein" }) },
        { "dbo_zrp_rpt_VK_Lieferschein", { m, seed::kLieferscheinNr, y },
            kMain + kSender + kCustomer + kDelivery
                + cols({ "LieferscheinJahr", "LieferscheinNr", "AuftragsJahr", "AuftragsNr", "DatumAnlage",
                    "Lieferscheinkopftext", "LieferscheinFusstext", "AnzahlLieferschein" }) },
        { "dbo_zrp_rpt_VK_Rechnung", { m, seed::kRechnungsNr, y },
            kMain + kSender + kCustomer + kDelivery + kTerms
                + cols({ "Rechnungkopftext", "RechnungsJahr", "RechnungsNr", "AuftragsJahr", "AuftragsNr", "DatumAnlage",
                    "RechnungFusstext", "Liefertermin", "Waehrung", "AnzahlRechnung", "PWDDokumente" }) },
        { "dbo_zrp_rpt_EK_Gutschrift", { m, seed::kLieferant, seed::kStandort, seed::kEKGutschriftNr, y },
            kMain
                + cols({ "DatumAnlage", "Anrede", "MName1", "MStrasse", "MPLZ", "MOrt", "Waehrung", "Zahlungsbedingung",
                    "BestellNr", "Bestelljahr" }) },
        { "dbo_zrp_rpt_VK_Proforma", { m, seed::kKunde, seed::kStandort, seed::kAuftragsNr, y },
            kMain + kSender + kCustomer + kDelivery + kTerms
                + cols({ "Auftragskopftext", "PVorname", "PName1", "ANName1", "ANNamenszusatz", "AuftragsJahr", "AuftragsNr",
                    "DatumAnlage", "BestellNrKunde", "AuftragsFusstext", "Waehrung" }) },
        { "dbo_zrp_rpt_LG_Inventur", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage", "Bemerkung" }) },
        { "dbo_zrp_rpt_LG_InventurDetail", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage", "Bemerkung" }) },
        { "dbo_zrp_rpt_LG_InventurBewertung", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage", "Bemerkung" }) },
        { "dbo_zrp_rpt_LG_InventurBewertungDetail", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage" }) },
        { "dbo_zrp_rpt_LG_InventurKorrektur", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage", "Bemerkung" }) },
        { "dbo_zrp_rpt_LG_InventurKorrekturDetail", { m, seed::kInventurID },
            kList + cols({ "MName1", "InventurID", "DatumAnlage" }) },
        { "dbo_zrp_rpt_VK_Mahnungen", { m, seed::kStandort, seed::kRechnungsNr, y, seed::kMahnstufe },
            kMain
                + cols({ "Anrede", "MName", "MStrasse", "MPLZ", "MOrt", "KAnrede", "KName", "KNamenszusatz", "KStrasse", "KPlz",
                    "KOrt", "DatumAnlage", "ZahlbarBis", "Mahnstufe", "Mahngebuehr", "Waehrung", "RechnungsJahr", "RechnungsNr",
                    "AuftragsNr", "AuftragsJahr" }) },
        { "dbo_zrp_rpt_LG_LagerTransportprotokoll", { m, seed::kTransportID, 0, 1 }, kList + cols({ "Anwender" }) },
        { "dbo_zrp_rpt_VK_ProvisionsAbrechnung", { m, seed::kAussendienst, seed::day(3, 1), seed::day(3, 31) },
            kMain
                + cols({ "MAnrede", "MName1", "MStrasse", "MPLZ", "MOrt", "DatumAnlage", "AName1", "AVorname", "AStrasse", "APlz",
                    "AOrt", "Waehrung", "AuftragsNr", "AuftragsJahr" }) },
        { "dbo_zrp_rpt_VK_Angebot", { m, seed::kInteressent, seed::kStandort, seed::kAngebotsNr, y },
            kMain + kSender + kTerms
                + cols({ "IAnrede", "IName1", "INamenszusatz", "IStrasse", "IPlz", "IOrt", "Angebotskopftext", "PVorname",
                    "PName1", "AngebotsJahr", "AngebotsNr", "DatumAnlage", "Liefertermin", "AngebotsFusstext", "Waehrung" }) },
        { "dbo_zrp_rpt_LG_DispolisteEK",
            { m, seed::day(3, 1), seed::day(3, 31), seed::kDispositionsschluessel, seed::kStandort, QStringLiteral("A-100") },
            kList
                + cols({ "LieferterminVon", "LieferterminBis", "Name1", "ArtikelNr", "ArtikelbezKurz", "Mengeneinheit",
                    "Meldebestand", "Lagerbestand", "Reserviermenge", "Sperrmenge", "Vormerkungen", "Verfügbarkeit",
                    "OffeneMenge" }) },
        { "dbo_zrp_rpt_LG_DispolisteVK",
            { m, seed::day(3, 1), seed::day(3, 31), seed::kDispositionsschluessel, 0, QStringLiteral("A-100") },
            kList
                + cols({ "LieferterminVon", "LieferterminBis", "Name1", "ArtikelNr", "ArtikelbezKurz", "Mengeneinheit",
                    "Meldebestand", "Lagerbestand", "Reserviermenge", "Sperrmenge", "Vormerkungen", "Verfügbarkeit",
                    "OffeneMenge" }) },
        { "dbo_zrp_rpt_LG_DispolisteGesamt",
            { m, seed::kStandort, seed::kDispositionsschluessel, seed::day(3, 1), seed::day(3, 31) },
            kList + cols({ "LieferterminVon", "LieferterminBis", "Name1" }) },
        { "dbo_zrp_rpt_ArtikelEtikett", { m, QStringLiteral("A-100") }, {} },
        { "dbo_zrp_rpt_Stueckliste", { m, seed::kStueckliste },
            cols({ "SprachKuerzel", "Logo", "DatumAnlage", "Anrede", "MName1", "MStrasse", "MPLZ", "MOrt", "StuecklistenNr",
                "Version", "Mengeneinheit", "Variante", "StuecklistenBezKurz", "StuecklistenArt", "Gebinde", "Standardpreis",
                "Produktionskosten", "MinFertigungsMenge", "MaxFertigungsMenge", "Bezugsmenge", "Ruestmenge", "Bemerkungen",
                "Dateiname" }) },
    };
    return all;
}

// Lists the data fields the controls of a design are bound to, section by section. Controls
// without a data field, such as plain captions, are skipped, and a field bound twice appears
// twice, which does no harm to a check for presence.
QStringList designColumns(const QString& report)
{
    QStringList out;
    const printing::engine::ReportDesign design = printing::engine::loadDesign(report);
    for (const auto& s : design.sections)
        for (const auto& c : s.controls)
            if (!c.dataField.isEmpty())
                out << c.dataField;
    return out;
}

// Turns a printed amount back into a number, so that totals can be checked against the text on the
// page: "1.234,56" gives 1234.56. A text that is not a German number records a failure and counts
// as 0, and the test goes on.
double german(const QString& text)
{
    bool ok = false;
    const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

// Rounds a double to the cent, half away from zero. The small push outwards makes up for halves
// that binary fractions hold slightly too low: 1.005 * 100 is 100.49999999999999, which would
// round to 100, but with the push it passes 100.5 and gives 1.01.
double cents(double v)
{
    return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0;
}

} // namespace

// A position's amounts in Decimal: net, VAT and gross each to the cent (half away from zero).
TEST(PositionAmounts, AreComputedExactlyAndRoundedToTheCent)
{
    // The amounts are written as text so that they reach Decimal exactly, without a detour through
    // a binary double. The result is dereferenced at once, so each text has to be a number with a
    // decimal point.
    const auto d = [](const char* c) { return *Decimal::parseC(QString::fromLatin1(c)); };
    // The discount (rabatt) and the cash discount (skonto) are in percent, the VAT rate (ust) is a
    // fraction. The second case runs 3 * 19.99 = 59.97, less 10 % = 53.973, so net 53.97; VAT
    // 10.2543 becomes 10.25, gross is 64.22, and 2 % of that, 1.2844, becomes 1.28.
    struct Case {
        const char* name;
        const char *menge, *preis, *preisProEinheit, *rabatt, *ust, *skonto;
        const char *net, *vat, *gross, *skontoBetrag;
    } cases[] = {
        { "12.00 per 10, 25 pieces, 19 %", "25", "12.00", "10", "0", "0.19", "0", "30.00", "5.70", "35.70", "0" },
        { "10 % discount, 2 % cash discount", "3", "19.99", "1", "10", "0.19", "2", "53.97", "10.25", "64.22", "1.28" },
        { "half a cent up", "1", "0.125", "1", "0", "0", "0", "0.13", "0", "0.13", "0" },
        { "credit: half a cent away from zero", "-1", "0.125", "1", "0", "0", "0", "-0.13", "0", "-0.13", "0" },
        { "no price unit counts as 1", "2", "1.10", "0", "0", "0.07", "0", "2.20", "0.15", "2.35", "0" },
        { "discount below 0.0001 % is none", "1", "100", "1", "0.00009", "0", "0", "100", "0", "100", "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printing::commands::Values v;
        printing::commands::DocumentAmounts amounts;
        // Each case is a document of a single position. The VAT of its rate then belongs wholly to
        // that position, so the expected VAT is simply net times rate, with no cent to share out
        // among several positions.
        amounts.add({ d(c.menge), d(c.preis), d(c.preisProEinheit), d(c.rabatt), d(c.ust), {} });
        // The 0 picks the position just added. The cash discount is passed here and not with the
        // position, as it comes from the payment terms of the whole document; it is taken from the
        // gross amount, after VAT.
        amounts.write(v, 0, d(c.skonto), QStringLiteral("kg"));
        EXPECT_EQ(Decimal::fromVariant(v.value(QStringLiteral("NettoPreis"))), d(c.net));
        EXPECT_EQ(Decimal::fromVariant(v.value(QStringLiteral("Mehrwersteuer"))), d(c.vat));
        EXPECT_EQ(Decimal::fromVariant(v.value(QStringLiteral("BruttoPreis"))), d(c.gross));
        EXPECT_EQ(Decimal::fromVariant(v.value(QStringLiteral("SkontoBetrag"))), d(c.skontoBetrag));
    }
}

TEST_F(ReportCommandsTest, TheContainerHoldsTheTwentyThreeCommandsAndEveryReportMeetsItsCommand)
{
    // Every report design has a command, every command is registered and feeds designs that exist.
    QStringList reports;
    // Walks the list from command to reports and checks both ends: the procedure has to be
    // registered, and each design has to load. The report names are gathered on the way for the
    // count below.
    for (const ReportCommandInfo& info : reportCommandList()) {
        EXPECT_TRUE(database.procedures().contains(info.procedure)) << info.procedure.toStdString();
        EXPECT_EQ(info.command, QStringLiteral("dbo_") + info.procedure);
        for (const QString& report : info.reports) {
            EXPECT_NO_THROW(printing::engine::loadDesign(report)) << report.toStdString();
            reports << report;
        }
    }
    // The two counts pin the list, so adding or removing a command or a report means changing them
    // here. There are more reports than commands because a command can feed several designs: the
    // invoice command also serves the credit note.
    EXPECT_EQ(reportCommandList().size(), 23);
    EXPECT_EQ(reports.size(), 24);
    // The subsystems register the procedures, printing lists them: a report procedure that is
    // registered but not listed could not be run through the container.
    for (const db::ProcedureInfo* info : database.procedures().list()) {
        // The registry holds procedures of other kinds too, so the check is limited to the report
        // procedures by their prefix. Case is ignored, so a procedure registered in another
        // spelling is not passed over.
        if (!info->name.startsWith(QLatin1String("zrp_rpt_"), Qt::CaseInsensitive))
            continue;
        // The registry knows the procedures without the "dbo_" prefix that the commands carry, so
        // procedureOf has to accept the bare name as well.
        EXPECT_NO_THROW(ReportCommands::procedureOf(info->name)) << info->name.toStdString();
    }
    // The report name is found whatever its case: it is asked for in small letters here, while the
    // design is called rptVKGutschrift. An unknown report gives an empty string and does not
    // throw, so callers have to test for that.
    EXPECT_EQ(commandOfReport(QStringLiteral("rptvkgutschrift")), QStringLiteral("dbo_zrp_rpt_VK_Rechnung"));
    EXPECT_TRUE(commandOfReport(QStringLiteral("rptUnbekannt")).isEmpty());
}

TEST_F(ReportCommandsTest, EveryCommandReturnsEveryColumnItsDesignsAndThePrintCodeRead)
{
    // The same container serves both passes, before and after seeding. The second pass therefore
    // also shows that a repeated run reads the database again and does not hand back the empty
    // result of the first.
    auto container = commands();
    // Before anything is seeded: the columns, no rows, and the designs lay out with them.
    for (const CommandCase& cc : commandCases()) {
        SCOPED_TRACE(cc.command);
        const db::RowSet& empty = container->run(QLatin1String(cc.command), cc.arguments);
        // The arguments name documents that do not exist yet, and that is no error: the result is
        // empty but still has its columns. The layout relies on this, because it looks up its
        // fields in the result even when there is nothing to print.
        EXPECT_TRUE(empty.isEmpty());
        for (const ReportCommandInfo& info : reportCommandList()) {
            if (info.command != QLatin1String(cc.command))
                continue;
            for (const QString& report : info.reports) {
                for (const QString& column : designColumns(report))
                    EXPECT_GE(empty.columnIndex(column), 0) << report.toStdString() << " reads " << column.toStdString();
                // Load and layout are tried on the empty result as well, so a design may not count
                // on a first row being there. How many pages come out is left open here; the
                // seeded pass below asks for at least one.
                EXPECT_NO_THROW(printing::engine::Report::load(report, empty).layout()) << report.toStdString();
            }
        }
    }

    // Called without a count, seed::all gives the invoice three positions. Tests that need more
    // pass the number as the second argument.
    seed::all(db());
    for (const CommandCase& cc : commandCases()) {
        SCOPED_TRACE(cc.command);
        const db::RowSet& rows = container->run(QLatin1String(cc.command), cc.arguments);
        // An assertion and not an expectation, because first() is read further down and needs a
        // row. It ends the whole test, so the commands after the failing one in the table are not
        // tried in that run.
        ASSERT_FALSE(rows.isEmpty());
        // These columns are checked apart from those of the designs because the print code reads
        // some of them without a control being bound to them, for instance the printer or the file
        // name.
        for (const QString& column : cc.headColumns)
            EXPECT_GE(rows.columnIndex(column), 0) << "no column " << column.toStdString();
        for (const ReportCommandInfo& info : reportCommandList()) {
            if (info.command != QLatin1String(cc.command))
                continue;
            for (const QString& report : info.reports) {
                for (const QString& column : designColumns(report))
                    EXPECT_GE(rows.columnIndex(column), 0) << report.toStdString() << " reads " << column.toStdString();
                // Declared ahead of the assertion because the macro runs its statement in a block
                // of its own; a document declared inside it would be gone before the page count is
                // read.
                printing::engine::Document doc;
                ASSERT_NO_THROW(doc = printing::engine::Report::load(report, rows).layout()) << report.toStdString();
                EXPECT_GE(doc.pageCount(), 1);
            }
        }
        // The language of the document names a caption column of the stored layout.
        if (rows.columnIndex(QStringLiteral("SprachKuerzel")) >= 0) {
            // The partners of the documents in the table are seeded as German, hence "DE". The
            // condition around it lets a command pass that has no language column.
            EXPECT_EQ(rows.first().text(QStringLiteral("SprachKuerzel")), QStringLiteral("DE"));
        }
    }
}

TEST_F(ReportCommandsTest, TheInvoiceCarriesItsPositionsAmountsAddressesTermsAndFilingKey)
{
    // Four positions in place of the usual three. The count has to match the loop below, which
    // takes its expected values from seed::position(n) for n from 1 to 4.
    seed::all(db(), 4);
    auto container = commands();
    const db::RowSet& rows
        = container->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kRechnungsNr, seed::kJahr });
    ASSERT_EQ(rows.size(), 4);
    // Collects the inputs of the same positions for services::document::Belegsummen, so that the
    // totals compared at the end are worked out from quantities and prices and not from the
    // printed amounts.
    QList<services::document::Position> positions;
    Decimal printedNet, printedVat, printedGross;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const db::Row r = rows.row(n - 1);
        const seed::Position p = seed::position(n);
        // The fields are quantity, price, price unit, discount in percent and VAT rate as a
        // fraction. The price unit of 1 means the price is per single unit, which is also why
        // PreisproEinheit reads "1 kg" below.
        positions.append({ Decimal::fromDouble(p.menge), Decimal::fromDouble(p.preis), 1, Decimal::fromDouble(p.rabatt),
            Decimal::fromDouble(p.ust), {} });
        EXPECT_EQ(r.integer(QStringLiteral("Rechnungsposition")), n);
        EXPECT_EQ(r.text(QStringLiteral("ArtikelNr")), p.artikel);
        // The expected net is worked out here a second time in plain doubles, independent of the
        // command. The discount comes off before the rounding, so each position is rounded once
        // and not after every factor.
        double net = p.menge * p.preis;
        if (p.rabatt > 0)
            net *= 1 - p.rabatt / 100;
        net = cents(net);
        // A position's VAT is its share of its rate's VAT: its own, give or take the cent that
        // rounding once per rate moves.
        const Decimal vat = r.decimal(QStringLiteral("Mehrwersteuer"));
        EXPECT_EQ(r.decimal(QStringLiteral("NettoPreis")), Decimal::fromDouble(net));
        // The one cent of play is needed because VAT is rounded per rate. Two positions of 0.13 at
        // 19 % have 0.0247 each, or 0.02 on their own, but together 0.26 gives 0.0494, or 0.05, so
        // one of them has to carry 0.03.
        EXPECT_LE((vat - Decimal::fromDouble(cents(net * p.ust))).abs(), Decimal::fromDouble(0.01));
        // Gross is checked against the VAT the row itself carries, not the VAT worked out here.
        // Net plus VAT has to equal gross on each printed line, also on the one that took the
        // extra cent.
        EXPECT_EQ(r.decimal(QStringLiteral("BruttoPreis")), Decimal::fromDouble(net) + vat);
        // The 2 is the percentage of the seeded payment terms, "14 Tage 2 % Skonto". It is taken
        // from the gross amount of the position and rounded to two places: a gross of 35.70 gives
        // 0.714 and so 0.71.
        EXPECT_EQ(r.decimal(QStringLiteral("SkontoBetrag")),
            ((Decimal::fromDouble(net) + vat) * Decimal(2)).divided(Decimal(100), 2, Rounding::HalfAwayFromZero));
        printedNet += r.decimal(QStringLiteral("NettoPreis"));
        printedVat += vat;
        printedGross += r.decimal(QStringLiteral("BruttoPreis"));
        // The "0,00%" formats multiply by 100: discount and VAT rate come as fractions.
        EXPECT_EQ(r.decimal(QStringLiteral("Rabatt")), Decimal::fromDouble(p.rabatt / 100));
        EXPECT_EQ(r.decimal(QStringLiteral("Ust")), Decimal::fromDouble(p.ust));
        EXPECT_EQ(r.text(QStringLiteral("PreisproEinheit")), QStringLiteral("1 kg"));
    }
    // The printed positions add up to the document's totals as its window shows them.
    const services::document::Summen totals = services::document::Belegsummen(positions);
    // Exact equality, without a tolerance. It holds for the VAT because the cents that rounding
    // moves are shared out among the positions; if each position rounded its VAT for itself, this
    // sum could miss the total by a cent or more.
    EXPECT_EQ(printedNet, totals.netto);
    EXPECT_EQ(printedVat, totals.mwst);
    EXPECT_EQ(printedGross, totals.brutto);
    // The data of the document's head is repeated on the rows of its positions, so the first row
    // is enough to read it from.
    const db::Row h = rows.first();
    EXPECT_EQ(h.text(QStringLiteral("KName1")), QStringLiteral("Müller Chemie AG"));
    EXPECT_EQ(h.text(QStringLiteral("KLOrt")), QStringLiteral("Duisburg"));
    EXPECT_EQ(h.text(QStringLiteral("Zahlungsbedingung")), QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"));
    EXPECT_EQ(h.text(QStringLiteral("TSName1")), QStringLiteral("Nordfracht"));
    EXPECT_EQ(h.text(QStringLiteral("Waehrung")), QStringLiteral("EUR"));
    // The delivery date arrives as finished text in German form, whereas DatumAnlage is a real
    // date that is formatted later. A change of type in either column would show up here.
    EXPECT_EQ(h.text(QStringLiteral("Liefertermin")), QStringLiteral("10.03.2025"));
    EXPECT_EQ(h.date(QStringLiteral("DatumAnlage")).date(), QDate(2025, 3, 14));
    EXPECT_EQ(h.integer(QStringLiteral("AnzahlRechnung")), 2);
    EXPECT_EQ(h.integer(QStringLiteral("intCode")), seed::kKunde);
    EXPECT_EQ(h.text(QStringLiteral("DokumentenCode")), QStringLiteral("MUELLER"));
    EXPECT_EQ(h.text(QStringLiteral("Title")), QStringLiteral("Rechnung"));
    EXPECT_EQ(h.text(QStringLiteral("Printer")), QStringLiteral("Standard"));
    EXPECT_EQ(h.text(QStringLiteral("MFusszeile3")),
        QStringLiteral("Hamburger Sparkasse · IBAN DE89 2005 0550 1234 5678 90 · BIC HASPDEHHXXX"));
}

TEST_F(ReportCommandsTest, TheCreditNoteComesFromTheInvoiceCommandWithTheCreditNoteSettings)
{
    seed::all(db());
    auto container = commands();
    const db::RowSet& rows
        = container->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kGutschriftNr, seed::kJahr });
    ASSERT_EQ(rows.size(), 2);
    // The flag, the report name and the title come from the row itself. The caller passes just a
    // document number and learns from the result whether it is an invoice or a credit note and
    // which design belongs to it.
    EXPECT_TRUE(rows.first().boolean(QStringLiteral("GutschriftJN")));
    EXPECT_EQ(rows.first().text(QStringLiteral("ReportName")), QStringLiteral("rptVKGutschrift"));
    EXPECT_EQ(rows.first().text(QStringLiteral("Title")), QStringLiteral("Gutschrift"));
    // Decimal() is zero, so this asks for a positive amount: the credit note's first position
    // comes out without a minus sign.
    EXPECT_GT(rows.first().decimal(QStringLiteral("BruttoPreis")), Decimal());
}

TEST_F(ReportCommandsTest, AnEnglishCustomersInvoiceIsInEnglishWithItsArticleNamesAndWithoutDeliveryAddress)
{
    seed::all(db());
    auto container = commands();
    const db::RowSet& rows
        = container->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kRechnungsNrGB, seed::kJahr });
    ASSERT_EQ(rows.size(), 1);
    const db::Row r = rows.first();
    EXPECT_EQ(r.text(QStringLiteral("SprachKuerzel")), QStringLiteral("GB"));
    EXPECT_EQ(r.text(QStringLiteral("ArtikelbezKurz")), QStringLiteral("Caustic soda 50 %"));
    // The columns have to be null and not merely empty. The same rule is checked for other
    // documents below: a delivery address that does not exist is not replaced by the customer's
    // own on an invoice.
    EXPECT_TRUE(r.isNull(QStringLiteral("KLName1")));
    EXPECT_TRUE(r.isNull(QStringLiteral("KAnrede")));
    // A customer without a document code is filed under its number.
    EXPECT_EQ(r.text(QStringLiteral("DokumentenCode")), QString::number(seed::kKundeEnglisch));
}

TEST_F(ReportCommandsTest, EachDocumentTakesItsRecipientTermsAndFilingKeyFromItsOwnPartner)
{
    seed::all(db());
    const int m = seed::kMandant;
    const int y = seed::kJahr;
    {
        // The order names no delivery address, the purchase order no delivery address of its own.
        db::UnitOfWork unit(db());
        // One change serves several cases below, because packing slip, delivery note and invoice
        // take their delivery address from the order. With the seeded address in place their KLOrt
        // would be "Duisburg", as other tests here expect.
        unit.exec(QStringLiteral("UPDATE Auftragskopf SET LieferadresseKundeID = NULL WHERE Mandant = ? AND AuftragsNr = ?"),
            { m, seed::kAuftragsNr });
        unit.exec(QStringLiteral("UPDATE Bestellkopf SET LieferadresseID = NULL WHERE Mandant = ?"), { m });
        // The commands read over another connection, so the changes have to be committed before
        // the container is asked. The block around the unit ends it before the first command runs.
        unit.commit();
    }
    // A QVariant without a value stands for "this column has to be null" in the table below.
    const QVariant null;
    const QString customerStreet = QStringLiteral("Industriestraße 5");
    // The type of an expected value decides how the column is read: int as an integer, double as a
    // Decimal, anything else as text. The cash discount is therefore written 2.0; a plain 2 would
    // be compared as an integer and would miss a fraction in the column.
    struct Case {
        const char* command;
        QVariantList arguments;
        std::vector<std::pair<const char*, QVariant>> expected;
    };
    const std::vector<Case> cases = {
        // Packing slip and delivery note send the goods to the customer's own address.
        { "dbo_zrp_rpt_VK_Packschein", { m, seed::kKunde, seed::kStandort, seed::kPackscheinNr, y },
            { { "KLName1", QStringLiteral("Müller Chemie AG") }, { "KLNamenszusatz", QStringLiteral("Einkauf") },
                { "KLStrasse", customerStreet }, { "KLPLZ", QStringLiteral("40210") }, { "KLOrt", QStringLiteral("Düsseldorf") },
                { "intCode", seed::kKunde }, { "DokumentenCode", QStringLiteral("MUELLER") } } },
        { "dbo_zrp_rpt_VK_Lieferschein", { m, seed::kLieferscheinNr, y },
            { { "KLStrasse", customerStreet }, { "KLOrt", QStringLiteral("Düsseldorf") },
                { "KName", QStringLiteral("Müller Chemie AG") } } },
        // Invoice, order confirmation and dunning letter print a delivery address only when there is one.
        { "dbo_zrp_rpt_VK_Rechnung", { m, seed::kRechnungsNr, y },
            { { "KLName1", null }, { "KLOrt", null }, { "KStrasse", customerStreet },
                { "Lieferbedingung", QStringLiteral("frei Haus") }, { "TSNamenszusatz", QStringLiteral("Tour 3") },
                { "Skontotage", 14 }, { "Skonto1", 2.0 } } },
        { "dbo_zrp_rpt_VK_Auftrag", { m, seed::kKunde, seed::kStandort, seed::kAuftragsNr, y },
            { { "KLOrt", null }, { "ANName1", QStringLiteral("Schmidt") }, { "PName1", QStringLiteral("Berger") },
                { "Versandart", QStringLiteral("Spedition") }, { "Zahlungsart", QStringLiteral("Überweisung") } } },
        { "dbo_zrp_rpt_VK_Mahnungen", { m, seed::kStandort, seed::kRechnungsNr, y, seed::kMahnstufe },
            { { "KLOrt", null }, { "KOrt", QStringLiteral("Düsseldorf") }, { "intCode", seed::kKunde } } },
        // The offer is filed under the prospect, which has no document code.
        { "dbo_zrp_rpt_VK_Angebot", { m, seed::kInteressent, seed::kStandort, seed::kAngebotsNr, y },
            { { "IName1", QStringLiteral("Neu Labor GmbH") }, { "IAnrede", QStringLiteral("Firma") },
                { "intCode", seed::kInteressent }, { "DokumentenCode", QString::number(seed::kInteressent) },
                { "Lieferbedingung", QStringLiteral("frei Haus") } } },
        // The purchase order without a delivery address of its own goes to its site.
        { "dbo_zrp_rpt_Bestellung", { m, seed::kLieferant, seed::kStandort, seed::kBestellNr, y },
            { { "MLName1", QStringLiteral("Zentrallager Hamburg") }, { "MLStrasse", QStringLiteral("Kai 3") },
                { "LName1", QStringLiteral("Chemiewerk Nord GmbH") }, { "LAnrede", QStringLiteral("Firma") },
                { "intCode", 70001 }, { "DokumentenCode", QStringLiteral("CWNORD") },
                { "Versandart", QStringLiteral("Spedition") } } },
        // The supplier invoice names its payment terms only.
        { "dbo_zrp_rpt_EK_Rechnung", { m, seed::kLieferant, seed::kStandort, seed::kEKRechnungsNr, y },
            { { "LName1", QStringLiteral("Chemiewerk Nord GmbH") }, { "LOrt", QStringLiteral("Hamburg") }, { "intCode", 70001 },
                { "DokumentenCode", QStringLiteral("CWNORD") },
                { "Zahlungsbedingung", QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto") }, { "Skontotage", 14 },
                { "Lieferbedingung", null }, { "Versandart", null }, { "Zahlungsart", null } } },
    };
    auto container = commands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const db::RowSet& rows = container->run(QLatin1String(c.command), c.arguments);
        ASSERT_FALSE(rows.isEmpty());
        // All rows are checked, not just the first, because the partner's data is repeated on each
        // position and a join that goes wrong could spoil later rows alone.
        for (const db::Row r : rows) {
            for (const auto& [column, expected] : c.expected) {
                const QString name = QString::fromUtf8(column);
                SCOPED_TRACE(column);
                // Null has to be asked for first. Left to the last branch, a null value would be
                // compared as an empty text, and a column holding an empty string could pass for a
                // missing one.
                if (expected.isNull())
                    EXPECT_TRUE(r.isNull(name)) << r.text(name).toStdString();
                else if (expected.typeId() == QMetaType::Int)
                    EXPECT_EQ(r.integer(name), expected.toInt());
                else if (expected.typeId() == QMetaType::Double)
                    EXPECT_EQ(r.decimal(name), Decimal::fromDouble(expected.toDouble()));
                else
                    EXPECT_EQ(r.text(name), expected.toString());
            }
        }
    }
}

TEST_F(ReportCommandsTest, PackingSlipAndDeliveryNoteShowTheStockUnitPlaceBatchAndWeights)
{
    seed::all(db());
    auto container = commands();
    const db::RowSet& slip = container->run(QStringLiteral("dbo_zrp_rpt_VK_Packschein"),
        { seed::kMandant, seed::kKunde, seed::kStandort, seed::kPackscheinNr, seed::kJahr });
    ASSERT_EQ(slip.size(), 3);
    EXPECT_EQ(slip.row(0).text(QStringLiteral("Charge")), QStringLiteral("CH-2501"));
    EXPECT_EQ(slip.row(0).text(QStringLiteral("Lagerzone")), QStringLiteral("Zone 1"));
    // The mark for an opened unit comes ready to print, as "X" or as empty text, and not as a
    // truth value. The first two rows cover both.
    EXPECT_EQ(slip.row(0).text(QStringLiteral("AnbruchJN")), QString());
    EXPECT_EQ(slip.row(1).text(QStringLiteral("AnbruchJN")), QStringLiteral("X"));
    EXPECT_EQ(slip.row(0).text(QStringLiteral("KLName1")), QStringLiteral("Müller Chemie AG"));
    EXPECT_EQ(slip.row(0).text(QStringLiteral("KLOrt")), QStringLiteral("Duisburg"));

    const db::RowSet& note
        = container->run(QStringLiteral("dbo_zrp_rpt_VK_Lieferschein"), { seed::kMandant, seed::kLieferscheinNr, seed::kJahr });
    ASSERT_EQ(note.size(), 3);
    const db::Row r = note.row(1); // position 2: B-200, 2.05 kg per unit, 3 units, 12.5 kg packaging
    const double qty = seed::position(2).menge;
    // For position 2 this is 3 * 2.05 + 12.5 = 18.65: the weight of the goods plus the packaging.
    // The line after it expects the packaging units on their own, 3 * 1.0 = 3.
    EXPECT_EQ(r.decimal(QStringLiteral("GwichtOhneME")), Decimal::fromDouble(qty * 2.05 + 12.5));
    EXPECT_EQ(r.decimal(QStringLiteral("GesamtgewichtPackmittelOhneME")), Decimal::fromDouble(qty * 1.0));
    // The transport wording for dangerous goods is put together into one text: UN number, name,
    // class and packing group, in that order.
    EXPECT_EQ(r.text(QStringLiteral("Satzbau")), QStringLiteral("UN 1824 Natriumhydroxidlösung, 8, II"));
    // The sum of the earlier command's rows is still there: each command keeps its own result.
    EXPECT_EQ(container->rs(QStringLiteral("dbo_zrp_rpt_VK_Packschein")).size(), 3);
}

TEST_F(ReportCommandsTest, TheTransportLogLeavesOutAreasWhenTheWindowSaysTheRowsHaveNone)
{
    seed::all(db());
    auto container = commands();
    const db::RowSet& rows
        = container->run(QStringLiteral("dbo_zrp_rpt_LG_LagerTransportprotokoll"), { seed::kMandant, seed::kTransportID, 0, 1 });
    ASSERT_EQ(rows.size(), 2);
    // Of the two flags at the end of the arguments, the first governs the area and is 0 here, so
    // Lagerbereich is empty while the zone is still filled. The second run sets it to 1 and gets
    // the area from the same rows.
    EXPECT_EQ(rows.first().text(QStringLiteral("Lagerbereich")), QString());
    EXPECT_EQ(rows.first().text(QStringLiteral("Lagerzone")), QStringLiteral("Zone 1"));
    EXPECT_EQ(rows.first().text(QStringLiteral("Anwender")), QStringLiteral("lager1"));
    EXPECT_EQ(rows.first().text(QStringLiteral("Buchungsart")), QStringLiteral("Wareneingang"));
    // The same command runs again here, and the container keeps one result per command. The checks
    // on the first result therefore all stand above this line.
    const db::RowSet& both
        = container->run(QStringLiteral("dbo_zrp_rpt_LG_LagerTransportprotokoll"), { seed::kMandant, seed::kTransportID, 1, 1 });
    EXPECT_EQ(both.first().text(QStringLiteral("Lagerbereich")), QStringLiteral("Regal A"));
}

TEST_F(ReportCommandsTest, StocktakingListsCountCorrectAndValueTheUnits)
{
    seed::all(db());
    auto container = commands();
    // Tenant and stocktaking number are all that the stocktaking commands take, so one argument
    // list serves the three calls of this test.
    const QVariantList args = { seed::kMandant, seed::kInventurID };
    EXPECT_EQ(container->run(QStringLiteral("dbo_zrp_rpt_LG_Inventur"), args).size(), 3);
    const db::RowSet& corrections = container->run(QStringLiteral("dbo_zrp_rpt_LG_InventurKorrekturDetail"), args);
    ASSERT_EQ(corrections.size(), 1); // only the unit counted differently
    EXPECT_EQ(corrections.first().integer(QStringLiteral("InventurPosition")), 2);
    // The stock on the books was 60 and the count gave 57.5. The list shows the old quantity and
    // the counted one next to each other, not the difference of 2.5.
    EXPECT_EQ(corrections.first().decimal(QStringLiteral("LagerMenge")), Decimal::fromDouble(60.0));
    EXPECT_EQ(corrections.first().decimal(QStringLiteral("KorrekturMenge")), Decimal::fromDouble(57.5));
    EXPECT_EQ(corrections.first().integer(QStringLiteral("BuchungsID")), 5002);
    const db::RowSet& valuation = container->run(QStringLiteral("dbo_zrp_rpt_LG_InventurBewertungDetail"), args);
    ASSERT_EQ(valuation.size(), 3);
    // The valuation goes by the count: position 2 is valued with the 57.5 that were found, not
    // with the 60 on the books. It lists all three units, also those whose count agreed.
    EXPECT_EQ(valuation.row(1).decimal(QStringLiteral("Menge")), Decimal::fromDouble(57.5));
    EXPECT_EQ(valuation.row(1).decimal(QStringLiteral("Bewertungspreis")), Decimal::fromDouble(2.4));
    EXPECT_EQ(valuation.row(1).text(QStringLiteral("Waehrung")), QStringLiteral("EUR"));
    EXPECT_EQ(valuation.row(1).text(QStringLiteral("Charge")), QStringLiteral("CH-2502"));
}

TEST_F(ReportCommandsTest, DispositionListsGiveTheOpenQuantitiesAndTheAvailableStockOfTheArticle)
{
    seed::all(db());
    auto container = commands();
    // Without a site: the article's totals 100 stock, 10 reserved, 5 blocked, 5 earmarked.
    const db::RowSet& sales = container->run(QStringLiteral("dbo_zrp_rpt_LG_DispolisteVK"),
        { seed::kMandant, seed::day(3, 1), seed::day(3, 31), seed::kDispositionsschluessel, 0, QStringLiteral("A-100") });
    // Order 17 delivered A-100 in full; only the English order's 30 are open.
    ASSERT_EQ(sales.size(), 1);
    // Available is what remains after every claim on the stock: 100 - 10 reserved - 5 blocked - 5
    // earmarked = 80. The 30 still open for the order are not taken off; they stand in a column of
    // their own.
    EXPECT_EQ(sales.first().decimal(QStringLiteral("Verfügbarkeit")), Decimal::fromDouble(80.0));
    EXPECT_EQ(sales.first().decimal(QStringLiteral("OffeneMenge")), Decimal::fromDouble(30.0));
    // The order number is delivered as one text of year and number, "2025-18", not as the two
    // separate columns of the order confirmation.
    EXPECT_EQ(sales.first().text(QStringLiteral("AuftragsNr")), QStringLiteral("2025-18"));
    EXPECT_EQ(sales.first().text(QStringLiteral("KNamenszusatz")), QStringLiteral("Smith Chemicals Ltd"));
    // The period asked for comes back on the rows as text, so the heading of the list can print it
    // without knowing the arguments of the call.
    EXPECT_EQ(sales.first().text(QStringLiteral("LieferterminVon")), QStringLiteral("01.03.2025"));
    // A period before the delivery dates selects nothing.
    EXPECT_TRUE(container
                    ->run(QStringLiteral("dbo_zrp_rpt_LG_DispolisteVK"),
                        { seed::kMandant, seed::day(1, 1), seed::day(1, 31), 0, 0, QStringLiteral("A-100") })
                    .isEmpty());
    const db::RowSet& purchase = container->run(QStringLiteral("dbo_zrp_rpt_LG_DispolisteEK"),
        { seed::kMandant, seed::day(3, 1), seed::day(3, 31), 0, seed::kStandort, QStringLiteral("B-200") });
    ASSERT_EQ(purchase.size(), 1);
    EXPECT_EQ(purchase.first().decimal(QStringLiteral("OffeneMenge")), Decimal::fromDouble(180.0));
    // In the purchase list Name1 is the name of the site that was asked for, not that of a
    // supplier.
    EXPECT_EQ(purchase.first().text(QStringLiteral("Name1")), QStringLiteral("Zentrallager Hamburg"));
    // With a site the stock is that of its units: 60 + 40.
    EXPECT_EQ(purchase.first().decimal(QStringLiteral("Lagerbestand")), Decimal::fromDouble(100.0));
    // The arguments stand in another order here: site and disposition key come first and the
    // period last, while the purchase and sales lists begin with the period. Values are bound by
    // position, so the order cannot be carried over from one list to the other.
    const db::RowSet& total = container->run(QStringLiteral("dbo_zrp_rpt_LG_DispolisteGesamt"),
        { seed::kMandant, seed::kStandort, 0, seed::day(3, 1), seed::day(3, 31) });
    ASSERT_EQ(total.size(), 3);
    // B-200: units of 60 and 40 in packs of 1000, both less than a full pack, so both broken
    // whatever their own mark says
    const db::Row b = total.row(1);
    EXPECT_EQ(b.decimal(QStringLiteral("AnzahlPaletten")), Decimal());
    EXPECT_EQ(b.decimal(QStringLiteral("AnzahlAnbruch")), Decimal::fromDouble(2.0));
    // This is the full quantity ordered. The purchase list above gives 180 as the open quantity of
    // the same article.
    EXPECT_EQ(b.decimal(QStringLiteral("Bestellmenge")), Decimal::fromDouble(200.0));
    EXPECT_EQ(b.text(QStringLiteral("Verpackung")), QStringLiteral("IBC"));
}

TEST_F(ReportCommandsTest, CommandsBindByPositionRefuseSurplusValuesAndUnknownNames)
{
    seed::all(db());
    auto container = commands();
    // The named form gives the same rows as the positional one.
    const db::RowSet byName = container->run(QStringLiteral("dbo_zrp_rpt_Bestellung"),
        db::Params { { QStringLiteral("MandantID"), seed::kMandant }, { QStringLiteral("BestellNr"), seed::kBestellNr },
            { QStringLiteral("Bestelljahr"), seed::kJahr } });
    // Supplier and site were left out of the named call, and a parameter that is not given does
    // not narrow the selection. The result is held as a copy, because the same command runs twice
    // more below while these rows are still read at the end of the test.
    EXPECT_EQ(byName.size(), 2);
    EXPECT_EQ(container
                  ->run(QStringLiteral("dbo_zrp_rpt_Bestellung"),
                      { seed::kMandant, seed::kLieferant, seed::kStandort, seed::kBestellNr, seed::kJahr })
                  .size(),
        2);
    // Another site selects nothing.
    EXPECT_TRUE(container
                    ->run(QStringLiteral("dbo_zrp_rpt_Bestellung"),
                        { seed::kMandant, seed::kLieferant, 99, seed::kBestellNr, seed::kJahr })
                    .isEmpty());
    // The invoice command takes three values. A fourth is refused with an error and not dropped,
    // so a call with a wrong argument list fails instead of printing some other document.
    EXPECT_THROW(
        container->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kRechnungsNr, seed::kJahr, 1 }),
        db::DbError);
    // The empty list is spelled out as QVariantList because bare braces would fit the positional
    // and the named form of run alike.
    EXPECT_THROW(container->run(QStringLiteral("dbo_zrp_rpt_Unbekannt"), QVariantList {}), db::DbError);
    // Names outside the list of report commands are turned away with the same error, so the
    // container cannot be used to run other procedures.
    EXPECT_THROW(container->run(QStringLiteral("zrp_Meldung"), QVariantList {}), db::DbError);
    // The purchase order's own delivery address.
    EXPECT_EQ(byName.first().text(QStringLiteral("MLName1")), QStringLiteral("Tarvik Wareneingang"));
    EXPECT_EQ(byName.first().integer(QStringLiteral("intCode")), 70001);
}

TEST_F(ReportCommandsTest, TheContainerOpensItsOwnConnectionFromTheReportConnectionText)
{
    seed::all(db());
    Session session;
    // The session carries both the program's open connection and the text for the report
    // connection. The container has to use the second; the comparison of addresses at the end of
    // this block shows that it does not borrow the first.
    session.objConnection = database.shared();
    session.strReportConnection = database.connectionText();
    ReportCommands container(session, &database.procedures());
    const db::RowSet& rows
        = container.run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kRechnungsNr, seed::kJahr });
    EXPECT_EQ(rows.size(), 3);
    EXPECT_NE(&container.connection(), session.objConnection.get());

    Session without;
    // Creating a container from a session without any connection does not fail. The error comes
    // with the first run, so that is where a caller has to expect it.
    ReportCommands none(without, &database.procedures());
    EXPECT_THROW(none.run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { 1, 1, 1 }), db::DbError);
}

TEST_F(ReportCommandsTest, AnInvoiceOfSixtyPositionsPrintsOverSeveralPagesWithRepeatedHeadingsPageNumbersAndTotals)
{
    seed::all(db(), 60);
    auto container = commands();
    const db::RowSet& rows
        = container->run(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { seed::kMandant, seed::kRechnungsNr, seed::kJahr });
    ASSERT_EQ(rows.size(), 60);
    const printing::engine::Document doc = printing::engine::Report::load(QStringLiteral("rptVKRechnung"), rows).layout();
    // At least three pages are needed so that one of them is neither first nor last. On two pages
    // a heading or footer missing from the middle pages would go unnoticed. It has to be an
    // assertion, since the rest of the test builds on it.
    ASSERT_GE(doc.pageCount(), 3);
    const int pages = doc.pageCount();

    QStringList numbers;
    // The sums are taken from the text printed on the pages, not from the rows. They thus include
    // whatever the formatting did to the amounts, and a position lost at a page break would be
    // missing from them.
    double net = 0, vat = 0, gross = 0;
    for (const auto& page : doc.pages) {
        SCOPED_TRACE(page.number);
        for (const auto* item : page.itemsOf(QStringLiteral("txtPos")))
            numbers << item->text;
        for (const auto* item : page.itemsOf(QStringLiteral("txNettoPreis")))
            net += german(item->text);
        for (const auto* item : page.itemsOf(QStringLiteral("txtMehrwertsteuer")))
            vat += german(item->text);
        for (const auto* item : page.itemsOf(QStringLiteral("txtBruttoPreis")))
            gross += german(item->text);
        // The column headings and the invoice number stand on every page.
        EXPECT_NE(page.find(QStringLiteral("lblArtikelBez")), nullptr);
        EXPECT_NE(page.find(QStringLiteral("lblBruttoPreis")), nullptr);
        EXPECT_NE(page.find(QStringLiteral("lblRechnung")), nullptr);
        // "Seite: n / N"
        ASSERT_NE(page.find(QStringLiteral("lblSeiteVon")), nullptr);
        EXPECT_EQ(page.find(QStringLiteral("lblSeiteVon"))->text, QString::number(page.number));
        EXPECT_EQ(page.find(QStringLiteral("lblSeiteBis"))->text, QString::number(pages));
        // What is drawn: the numbers, not the placeholders broken over lines of a narrow box.
        EXPECT_EQ(page.find(QStringLiteral("lblSeiteVon"))->lines, QStringList { QString::number(page.number) });
        EXPECT_EQ(page.find(QStringLiteral("lblSeiteBis"))->lines, QStringList { QString::number(pages) });
        // The address only on the first page; the footer lines of the company on every page.
        EXPECT_EQ(page.find(QStringLiteral("lblName")) != nullptr, page.number == 1);
        ASSERT_NE(page.find(QStringLiteral("txtFusszeile1")), nullptr);
        EXPECT_TRUE(page.find(QStringLiteral("txtFusszeile1"))->text.startsWith(QStringLiteral("Tarvik Testhandel GmbH")));
    }
    QStringList expected;
    for (int n = 1; n <= 60; ++n)
        expected << QString::number(n);
    // The comparison covers order as well as content: 1 to 60, each once. It fails if a page break
    // drops a position, prints one twice or puts one out of turn.
    EXPECT_EQ(numbers, expected);

    // The totals: on the last page only, each the sum of the printed position amounts.
    for (const char* total : { "txtSummeNettoPreis", "txtSummeMehrwertsteuer", "txtSummeBruttoPreis", "txtSummeSkontobetrag" }) {
        // Two checks work together here: one item in the whole document, and that item found on
        // the last page. Between them they rule out a total repeated on earlier pages.
        const auto items = doc.itemsOf(QLatin1String(total));
        ASSERT_EQ(items.size(), 1u) << total;
        EXPECT_NE(doc.pages.back().find(QLatin1String(total)), nullptr) << total;
    }
    // The tolerance absorbs the error of adding sixty doubles but lies far below a cent, so a
    // total that is off by a single cent still fails.
    EXPECT_NEAR(german(doc.itemsOf(QStringLiteral("txtSummeNettoPreis"))[0]->text), net, 0.001);
    EXPECT_NEAR(german(doc.itemsOf(QStringLiteral("txtSummeMehrwertsteuer"))[0]->text), vat, 0.001);
    EXPECT_NEAR(german(doc.itemsOf(QStringLiteral("txtSummeBruttoPreis"))[0]->text), gross, 0.001);
    EXPECT_NEAR(net + vat, gross, 0.001);
    // The cash discount is the gross total's, rounded once, as the invoice list settles the
    // invoice: not the sum of the positions' own discounts.
    Decimal brutto;
    // Added up in Decimal because the result is compared as text below and has to be exact.
    // Rounding once matters: two positions of 10.30 gross at 2 % give 0.206 each, or 0.21 + 0.21 =
    // 0.42, while the total of 20.60 gives 0.412 and so 0.41.
    for (const db::Row r : rows)
        brutto += r.decimal(QStringLiteral("BruttoPreis"));
    EXPECT_EQ(doc.itemsOf(QStringLiteral("txtSummeSkontobetrag"))[0]->text,
        printing::commands::amountText(services::document::Skontoabzug(brutto, Decimal(2))));
    // The hidden discount column prints nowhere.
    EXPECT_TRUE(doc.itemsOf(QStringLiteral("txtSkontoBetrag")).empty());
}
