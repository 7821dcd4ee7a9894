// The report designs of the business documents and lists: they load and validate, carry every
// section and control name that the print code, the label bindings and the stored layout rows
// reach by name, and lay out with no rows and with a few.

#include "printing/engine/DesignFile.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/Layout.h"
#include "printing/engine/Report.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing::engine;

namespace {

// The controls are looked up inside the named section, so a control that has moved to another
// section counts as missing.
struct Named {
    const char* section;
    QStringList controls;
};

// One design with the facts that the tests compare. The report name serves as resource name, as
// the expected name inside the design and as the name of the test case; the width is in twips.
struct DesignCase {
    const char* report;
    int width;
    Orientation orientation;
    QList<Named> names; // what code, bindings and captions reach by section and control name
};

// These groups are shared by several rows of the table below. Apart from letter case, the spelling
// has to match the designs exactly, because the lookup is by name.
const QStringList kSender = { QStringLiteral("lblAbsenderText") };
const QStringList kRecipient
    = { QStringLiteral("lblBrancheText"), QStringLiteral("lblName"), QStringLiteral("lblStrasse"), QStringLiteral("lblPlzOrt") };
// The purchase order does not use this group but lists four of its names itself, leaving out
// lblTourSpeditionText.
const QStringList kTerms = { QStringLiteral("lblLieferbedingungText"), QStringLiteral("lblVersandartText"),
    QStringLiteral("lblTourSpeditionText"), QStringLiteral("lblZahlungsartText"), QStringLiteral("lblZahlungsbedingungText") };
// The order matters: net, tax, gross, cash discount. The credit note takes mid(0, 3) and so drops
// the last one, which it does not have.
const QStringList kCurrency = { QStringLiteral("lblWNettoWaehrungText"), QStringLiteral("lblWaerungMehrwertsteuerText"),
    QStringLiteral("lblWaehrungBruttosummeText"), QStringLiteral("lblWaehrungSkontoBetragText") };
// Runs parallel to kCurrency, with the cash discount last, for the same mid(0, 3) in the credit
// note. A new name belongs before the last entry only if that cut is adapted.
const QStringList kSums = { QStringLiteral("txtSummeNettoPreis"), QStringLiteral("txtSummeMehrwertsteuer"),
    QStringLiteral("txtSummeBruttoPreis"), QStringLiteral("txtSummeSkontobetrag") };
const QStringList kRates
    = { QStringLiteral("lblMwstSatzText"), QStringLiteral("lblMwstSatzBetrag"), QStringLiteral("lblMwstSatzWaehrung") };
// The page numbering sits in the page footer of some designs, in the page header of others, and in
// the report header of the bill rptStueckliste, so the group is added to whichever section carries
// it.
const QStringList kPages
    = { QStringLiteral("lblPage"), QStringLiteral("lblSeiteVon"), QStringLiteral("lblBackPage"), QStringLiteral("lblSeiteBis") };
// Title, its shadow and the logo. Every row except the article label has this group in BKopf, and
// DesignFrame below checks how the three are placed.
const QStringList kHeading = { QStringLiteral("lblUeberschrift"), QStringLiteral("lblUeberschrift1"), QStringLiteral("Symbol1") };

// Lets a single name be appended to a list in the table. The chain is evaluated from left to
// right, so it must begin with a QStringList: kHeading + kSender + kRecipient + "lblKopftext"
// gives 3 + 1 + 4 + 1 = 9 names.
QStringList operator+(const QStringList& a, const char* b)
{
    return a + QStringList { QLatin1String(b) };
}

// Shortens the table. The names are read as Latin-1, which suits the control names as they are all
// ASCII; section names with ß go through fromUtf8() instead.
QStringList L(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QLatin1String(n);
    return out;
}

// The heading of the stocktaking reports. Only the two detail versions that are 8955 wide, for
// correction and valuation, are asked for without the remarks label.
QStringList stocktakingHead(bool remarks)
{
    QStringList l = kHeading + L({ "lblMandantText", "lblInventurNrText", "lblDatumAnlageText" });
    if (remarks)
        l << QStringLiteral("lblBemerkungenText");
    return l;
}

// Shared by the sales and purchase disposition lists, which carry the article's data in the page
// header. The overall list, rptLGDispolisteGesamt, has only lblStandort of these in its row.
const QStringList kDispoHead
    = L({ "lblStandort", "lblArtikelNrText", "lblArtikelBezText", "lblMengeneinheitText", "lblMeldebestandText",
        "lblLagerbestandText", "lblReserviertText", "lblGesperrtText", "lblVormerkungenText", "lblVerfuegbarkeitText" });

// The table behind both the parameterised tests and the first DesignFrame test; a design gets
// these checks only by having a row here. The order of sections within a row is free, since they
// are found by name. As a function-local static the table is built on first use, after the lists
// above it when called from this file's later initialisers, and the returned reference stays
// valid.
const std::vector<DesignCase>& cases()
{
    static const std::vector<DesignCase> all = {
        { "rptAngebot", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblKopftext" },
                { "SKopf", L({ "lblSachbearbeiterText", "lblAngebot", "lblDatumAnlage", "lblLieferterminText" }) },
                { "SFuß", kPages }, { "BFuß", L({ "lblFusstext" }) + kTerms + kCurrency + kSums + kRates } } },
        { "rptAuftrag", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblLieferanschriftText" + "lblKopftext" },
                { "SKopf",
                    L({ "lblSachbearbeiterText", "lblSachbearbeiterKundeText", "lblAuftrag", "lblDatumAnlage",
                        "lblKundenBestellNrText" }) },
                { "SFuß", kPages }, { "BFuß", L({ "lblFusstext" }) + kTerms + kCurrency + kSums + kRates } } },
        { "rptProforma", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblLieferanschriftText" + "lblKopftext" },
                { "SKopf",
                    L({ "lblSachbearbeiterText", "lblSachbearbeiterKundeText", "lblAuftrag", "lblDatumAnlage",
                        "lblKundenBestellNrText" }) },
                { "SFuß", kPages }, { "BFuß", L({ "lblFusstext" }) + kTerms + kCurrency + kSums + kRates } } },
        { "rptPackschein", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblKundenanschriftText" + "lblKopftext" },
                { "SKopf", L({ "lblPackschein", "lblAuftragsNr" }) + kPages }, { "BFuß", L({ "lblFusstext" }) } } },
        { "rptLieferschein", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblKundenanschriftText" + "lblKopftext" },
                { "SKopf", L({ "lblLieferschein", "lblAuftragsNr", "lblDatumAnlage" }) }, { "SFuß", kPages },
                { "BFuß", L({ "lblFusstext", "txtSummeNettogewicht", "txtSummeLiefermenge" }) } } },
        { "rptVKRechnung", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblLieferanschriftText" + "lblKopftext" },
                { "SKopf", L({ "lblRechnung", "lblAuftrag", "lblDatumAnlage" }) }, { "SFuß", kPages },
                { "BFuß", L({ "lblFusstext", "lblLieferterminText" }) + kTerms + kCurrency + kSums + kRates } } },
        { "rptVKGutschrift", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient },
                { "SKopf",
                    L({ "lblGutschrift", "lblAuftrag", "lblDatumAnlage", "lblBezugsrechnung", "lblBezugsrechnungDatum" }) },
                { "SFuß", kPages }, { "BFuß", kCurrency.mid(0, 3) + kSums.mid(0, 3) + kRates } } },
        { "rptVKMahnung", 9000, Orientation::Portrait,
            { { "BKopf",
                  kHeading + kSender
                      + L({ "lblBrancheText", "lblNameText", "lblStrasseText", "lblPlzOrtText", "lbldatumText",
                          "lblZahlbarBisText" }) },
                { "SKopf", L({ "lblMahnstufeText", "lblGebuehrenText", "lblWaehrungText", "lblRechnungsText" }) + kPages },
                { "BFuß",
                    L({ "txtRechnungsJahrNr", "txtRechnungsDatum", "txtRechnungsbetrag", "txtGutschriften", "txtBuchungsbetrag",
                        "txtOffenerBetrag", "txtMahngebuehr", "lblDatumUnterschrift" }) } } },
        { "rptVKProvision", 9015, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + L({ "lbldatumText", "lblNameText", "lblStrasseText", "lblPlzOrtText" }) },
                { "SKopf", kPages }, { "BFuß", L({ "lblwaehrungText", "txtSummeNettoPreis" }) } } },
        { "rptBestellung", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kSender + kRecipient + "lblLieferanschriftText" + "lblKopftext" },
                { "SKopf", L({ "lblBestellung", "lblDatumAnlage" }) }, { "SFuß", kPages },
                { "BFuß",
                    L({ "lblFusstext", "lblLieferbedingungText", "lblVersandartText", "lblZahlungsartText",
                        "lblZahlungsbedingungText" })
                        + kCurrency + kSums + kRates } } },
        { "rptEKRechnung", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kRecipient + "lblDatumAnlageText" }, { "SKopf", kPages },
                { "BFuß", kCurrency + kSums + kRates + "lblZahlungsbedingungText" } } },
        { "rptEKGutschrift", 9000, Orientation::Portrait,
            { { "BKopf", kHeading + kRecipient + "lblDatumAnlageText" }, { "SKopf", kPages },
                { "BFuß", kCurrency + kSums + kRates + "lblZahlungsbedingungText" } } },
        { "rptLGInventurZaehlliste", 9015, Orientation::Portrait,
            { { "BKopf", stocktakingHead(true) }, { "SFuß", kPages }, { "Detail", L({ "Figur1", "Text1" }) } } },
        { "rptLGInventurZaehllisteDetail", 9015, Orientation::Portrait,
            { { "BKopf", stocktakingHead(true) }, { "SFuß", kPages }, { "Detail", L({ "txtPos", "txtBuchungsID" }) } } },
        { "rptLGInventurKorrektur", 9015, Orientation::Portrait,
            { { "BKopf", stocktakingHead(true) }, { "SFuß", kPages },
                { "Detail", L({ "txtLagerMenge", "txtKorrekturMenge" }) } } },
        { "rptLGInventurKorrekturDetail", 8955, Orientation::Portrait,
            { { "BKopf", stocktakingHead(false) }, { "SFuß", kPages }, { "Detail", L({ "txtPos", "txtBuchungsID" }) } } },
        { "rptLGInventurBewertung", 9015, Orientation::Portrait,
            { { "BKopf", stocktakingHead(true) }, { "SFuß", kPages },
                { "Detail", L({ "txtBewertungsPreis", "txtWaehrung" }) } } },
        { "rptLGInventurBewertungDetail", 8955, Orientation::Portrait,
            { { "BKopf", stocktakingHead(false) }, { "SFuß", kPages },
                { "Detail", L({ "txtPos", "txtBuchungsID", "txtKorrekturMenge" }) } } },
        { "rptLGTransportprotokoll", 9030, Orientation::Portrait,
            { { "BKopf", kHeading + L({ "lblDatumText", "lblAnwenderText" }) }, { "SFuß", kPages } } },
        { "rptLGDispolisteVK", 13575, Orientation::Landscape,
            { { "BKopf", kHeading + L({ "lblLieferterminVonText", "lblLieferterminBisText" }) }, { "SKopf", kDispoHead + kPages },
                { "BFuß", L({ "lblSummeVerguegbarkeitGesamt", "txtSummeMenge", "txtSummeOffeneMenge" }) } } },
        { "rptLGDispolisteEK", 13545, Orientation::Landscape,
            { { "BKopf", kHeading + L({ "lblLieferterminVonText", "lblLieferterminBisText" }) }, { "SKopf", kDispoHead + kPages },
                { "BFuß", L({ "lblSummeVerguegbarkeitGesamt", "txtSummeMenge", "txtSummeOffeneMenge" }) } } },
        { "rptLGDispolisteGesamt", 13350, Orientation::Landscape,
            { { "BKopf", kHeading + L({ "lblLieferterminVonText", "lblLieferterminBisText" }) },
                { "SKopf", L({ "lblStandort" }) + kPages } } },
        { "rptStueckliste", 9000, Orientation::Portrait,
            { { "BKopf",
                  kHeading + L({ "lbldatumAnlageText", "lblBrancheText", "lblName", "lblStrasse", "lblPLZOrt" }) + kPages },
                { "SKopf",
                    L({ "txtStuecklisteNr", "txtVersion", "txtMengeneinheit", "txtVariante", "txtStuecklistenBez",
                        "txtStuecklistenart", "txtGebinde", "txtStandardpreis", "txtProduktionskosten", "txtMinProdktionsmenge",
                        "txtMaxProdktionsmenge", "txtBezugsmenge", "txtRuestmenge", "txtBemerkungen", "Symbol2" }) },
                { "BFuß", L({ "Funktion1" }) } } },
        { "rptArtikelEtikett", 3210, Orientation::Portrait,
            { { "Bereich2",
                  L({ "lblArtikelNr1", "lblArtikelNr2", "lblArtikelNrBezKurz", "lblArtikelNrBezLang", "lblArtikelNrPreis1",
                      "lblArtikelNrPreis2", "lblArtikelNrPreis3", "lblArtikelNrPreis4" }) },
                { "Bereich1", L({ "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9" }) } } },
    };
    return all;
}

// Adds nothing to the GoogleTest base; it gives the three TEST_P tests a common suite name, so
// that one instantiation runs them all over the table.
class Designs : public ::testing::TestWithParam<DesignCase> { };

// Every column a design reads, with a value of the kind its format expects.
db::RowSet rowsFor(const ReportDesign& design, int count)
{
    // Collects the columns in the order the controls name them, without regard to letter case. A
    // column read twice, such as Menge by a detail field and by a total, must appear once.
    QStringList columns;
    for (const Section& s : design.sections)
        for (const Control& c : s.controls)
            if (!c.dataField.isEmpty() && !columns.contains(c.dataField, Qt::CaseInsensitive))
                columns << c.dataField;
    db::RowSet rows(columns);
    for (int i = 0; i < count; ++i) {
        QVariantList values;
        for (const QString& column : columns) {
            // The loops do not stop at the first match, so the last control that reads the column
            // decides its kind of value. A total in the report footer thus wins over a plain field
            // in the detail section and gets a number to add. The pointer is set in any case,
            // because the column names come from these same controls.
            const Control* c = nullptr;
            for (const Section& s : design.sections)
                for (const Control& candidate : s.controls)
                    if (candidate.dataField.compare(column, Qt::CaseInsensitive) == 0)
                        c = &candidate;
            // The order of the tests matters. A bar code needs characters of the Code 39 set; the
            // general text "EANCode 1" has lower-case letters and would stop the layout. A date
            // format is also a non-empty format, so it must be recognised before the numbers.
            // Three rows then give 10, 11 and 12 March, or 12.5, 25 and 37.5, or texts such as
            // "ArtikelNr 1".
            if (c->kind == ControlKind::Barcode)
                values << QStringLiteral("4006381333931");
            else if (c->format.contains(QLatin1String("yy")))
                values << QDateTime(QDate(2025, 3, 10 + i), QTime(0, 0));
            else if (!c->format.isEmpty() || c->kind == ControlKind::Function)
                values << 12.5 * (i + 1);
            else
                values << QStringLiteral("%1 %2").arg(column).arg(i + 1);
        }
        rows.appendRow(values);
    }
    // With a count of 0 the set still has its columns, so the empty report is laid out against
    // known column names.
    return rows;
}

} // namespace

TEST_P(Designs, LoadsValidatesAndCarriesEveryNameTheCodeAndTheBindingsReach)
{
    const DesignCase& dc = GetParam();
    const ReportDesign design = loadDesign(QLatin1String(dc.report));
    // The name stored inside the design has to agree with the resource name it was loaded by.
    EXPECT_EQ(design.name, QLatin1String(dc.report));
    // Run on the loaded design itself, so the rules are checked here whatever loading does.
    EXPECT_NO_THROW(design.validate());
    EXPECT_EQ(design.reportWidth, dc.width);
    EXPECT_EQ(design.orientation, dc.orientation);
    // The printed area fits the paper beside the margins.
    EXPECT_LE(design.marginLeft + design.reportWidth + design.marginRight, design.pageWidth());

    for (const Named& named : dc.names) {
        const Section* s = design.findSection(QString::fromUtf8(named.section));
        // Ends the test for this design when a section is missing, since the loop below
        // dereferences it. Missing controls are only recorded, so one run lists them all.
        ASSERT_NE(s, nullptr) << dc.report << " has no section " << named.section;
        for (const QString& control : named.controls) {
            // The code writes some names in another letter case than the design.
            EXPECT_NE(s->findControl(control.toLower()), nullptr)
                << dc.report << "." << named.section << "." << control.toStdString();
        }
    }
}

TEST_P(Designs, ControlsLieInsideTheirSectionsAndTheReportWidth)
{
    const ReportDesign design = loadDesign(QLatin1String(GetParam().report));
    for (const Section& s : design.sections) {
        for (const Control& c : s.controls) {
            // Failures in this loop then name the section and the control, for example
            // BKopf.lblName, and not just two numbers.
            SCOPED_TRACE(QString(s.name + QLatin1Char('.') + c.name).toStdString());
            EXPECT_GE(c.left, 0);
            // Controls are placed relative to the report's left edge, so the margins do not enter
            // here. Unlike the height check below, this also covers hidden controls and lines.
            EXPECT_LE(c.left + c.width, design.reportWidth);
            // Hidden sections and controls take no part in the height check, and lines are exempt
            // from it too.
            if (s.visible && c.visible && c.kind != ControlKind::Line) {
                // Can-grow boxes may start smaller than their text but never outside the band.
                EXPECT_LE(c.top + (c.canGrow ? 0 : c.height), std::max(s.height, 1)) << "section height " << s.height;
            }
        }
    }
}

TEST_P(Designs, LaysOutWithoutRowsAndWithAFewRows)
{
    const ReportDesign design = loadDesign(QLatin1String(GetParam().report));
    // No rows is the case of an empty list, where headers and footers stand alone; three rows also
    // exercise the totals and repeated detail bands.
    for (int count : { 0, 3 }) {
        SCOPED_TRACE(count);
        Report report(design, rowsFor(design, count));
        // Declared outside the macro, because ASSERT_NO_THROW puts its statement in a block of its
        // own and a document declared there would be gone afterwards.
        Document doc;
        ASSERT_NO_THROW(doc = report.layout());
        // Even a report without rows has to give a page, on which the headings can appear.
        ASSERT_GE(doc.pageCount(), 1);
        // Items from the detail section carry the index of their row, from 0; a negative index
        // marks an item that belongs to no row and is not counted.
        int detailItems = 0;
        for (const Page& page : doc.pages)
            for (const Item& item : page.items)
                if (item.row >= 0)
                    ++detailItems;
        if (count == 0) {
            EXPECT_EQ(detailItems, 0);
        } else {
            EXPECT_GT(detailItems, 0);
        }
    }
}

// The report name becomes the last part of the test name, so a single design can be picked with a
// filter. GoogleTest requires these names to be unique and made of plain letters and digits, which
// means a report may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(AllReports, Designs, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<DesignCase>& p) { return std::string(p.param.report); });

TEST(DesignFrame, EveryDesignHasTheFiveSectionsInOrderAndTheHeadingPairWithItsShadow)
{
    for (const DesignCase& dc : cases()) {
        ReportDesign design = loadDesign(QLatin1String(dc.report));
        SCOPED_TRACE(dc.report);
        // The article label has no page frame: three sections, another font and no heading pair,
        // so the remaining checks do not apply to it.
        if (design.name == QLatin1String("rptArtikelEtikett")) {
            ASSERT_EQ(design.sections.size(), 3u);
            EXPECT_EQ(design.font.family, QStringLiteral("Arial"));
            continue;
        }
        // Must hold before the loop, which indexes five sections without a further check.
        ASSERT_EQ(design.sections.size(), 5u);
        const QStringList names = { QStringLiteral("BKopf"), QStringLiteral("SKopf"), QStringLiteral("Detail"),
            QStringLiteral("SFuß"), QStringLiteral("BFuß") };
        const SectionKind kinds[] = { SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
            SectionKind::PageFooter, SectionKind::ReportFooter };
        for (int i = 0; i < 5; ++i) {
            // Position counts here, not just presence: the names and kinds are compared pairwise
            // in the order the sections are stored.
            EXPECT_EQ(design.sections[size_t(i)].name, names[i]);
            EXPECT_EQ(design.sections[size_t(i)].kind, kinds[i]);
        }
        EXPECT_EQ(design.font.family, QStringLiteral("Trebuchet MS"));
        const Control& title = design.findSection(QStringLiteral("BKopf"))->control(QStringLiteral("lblUeberschrift"));
        const Control& shadow = design.findSection(QStringLiteral("BKopf"))->control(QStringLiteral("lblUeberschrift1"));
        // The heading is drawn by two labels with the same text, so a caption changed in one must
        // be changed in the other, or the shadow shows different words.
        EXPECT_EQ(title.caption, shadow.caption);
        EXPECT_FALSE(title.caption.isEmpty());
        // The shadow lies 30 twips to the right and 15 below the title, which is 1.5 and 0.75
        // points, in light grey.
        EXPECT_EQ(shadow.left - title.left, 30);
        EXPECT_EQ(shadow.top - title.top, 15);
        EXPECT_EQ(shadow.foreColor, QColor(224, 224, 224));
        const Control& logo = design.findSection(QStringLiteral("BKopf"))->control(QStringLiteral("Symbol1"));
        EXPECT_EQ(logo.kind, ControlKind::Image);
        EXPECT_EQ(logo.width, 1830);
        EXPECT_EQ(logo.height, 1830);
        // The square logo ends flush with the right edge of the report: at a width of 9000 its
        // left edge is at 7170. Changing a report's width therefore means moving the logo as well.
        EXPECT_EQ(logo.left + logo.width, design.reportWidth);
        // Every function of every design is a sum.
        for (const Section& s : design.sections)
            for (const Control& c : s.controls)
                if (c.kind == ControlKind::Function) {
                    EXPECT_EQ(c.function, FunctionType::Sum) << c.name.toStdString();
                }
    }
}

TEST(DesignFrame, TheCreditNoteLeavesOutTheDeliveryAndPaymentLinesOfTheInvoice)
{
    ReportDesign invoice = loadDesign(QStringLiteral("rptVKRechnung"));
    ReportDesign credit = loadDesign(QStringLiteral("rptVKGutschrift"));
    // Each name is looked up in both designs. Finding it in the invoice proves that the name is
    // spelled correctly; without that, a typing error would pass as absent from the credit note.
    for (const char* name :
        { "lblLieferanschriftText", "lblLieferanschrift", "lblRechnung", "lblZahlungsbedingung", "lblVersandart",
            "lblZahlungsart", "lblLieferbedingung", "lblLieferbedingungText", "lblVersandartText", "lblZahlungsartText",
            "lblZahlungsbedingungText", "lblTourSpedition", "lblTourSpeditionText", "lblLiefertermin", "lblLieferterminText",
            // nor the order's invoice texts and the cash discount
            "lblKopftext", "lblFusstext", "lblSkonto", "txtSummeSkontobetrag", "lblWaehrungSkontoBetragText" }) {
        EXPECT_NE(invoice.findControl(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(credit.findControl(QLatin1String(name)), nullptr) << name;
    }
    // The two designs resemble each other closely, so the captions confirm that each one prints
    // its own title.
    EXPECT_EQ(credit.findSection(QStringLiteral("BKopf"))->control(QStringLiteral("lblUeberschrift")).caption,
        QStringLiteral("Gutschrift"));
    EXPECT_EQ(invoice.findSection(QStringLiteral("BKopf"))->control(QStringLiteral("lblUeberschrift")).caption,
        QStringLiteral("Rechnung"));
    // The discount is the gross total's, as the command delivers it in every row: not a sum of
    // the positions' own discounts, which each round to the cent.
    const Control& skonto = invoice.control(QStringLiteral("txtSummeSkontobetrag"));
    // A plain field although its name looks like a total. For example, three positions of 10.20 at
    // 2 % round to 0.20 each, 0.60 together, whereas 2 % of 30.60 rounds to 0.61.
    EXPECT_EQ(skonto.kind, ControlKind::Field);
    EXPECT_EQ(skonto.dataField, QStringLiteral("Skontoabzug"));
    // The discount of the single position stays in the design but is not printed.
    EXPECT_FALSE(invoice.control(QStringLiteral("txtSkontoBetrag")).visible);
}

TEST(DesignFrame, TheDispositionListsDifferInTheirPartnerAndNumberColumns)
{
    // Both lists are built alike and even share control names such as lblBestellmenge, so the
    // captions are what tells the reader whether customers or suppliers are meant.
    ReportDesign sales = loadDesign(QStringLiteral("rptLGDispolisteVK"));
    ReportDesign purchase = loadDesign(QStringLiteral("rptLGDispolisteEK"));
    EXPECT_EQ(sales.control(QStringLiteral("lblBestellmenge")).caption, QStringLiteral("Auftragsmenge"));
    EXPECT_EQ(purchase.control(QStringLiteral("lblBestellmenge")).caption, QStringLiteral("Bestellmenge"));
    EXPECT_EQ(sales.control(QStringLiteral("lblBestellName")).caption, QStringLiteral("Kunden"));
    EXPECT_EQ(purchase.control(QStringLiteral("lblBestellName")).caption, QStringLiteral("Lieferant"));
    EXPECT_EQ(sales.control(QStringLiteral("lblAuftrag")).caption, QStringLiteral("Auftragsjahr-Nr"));
    EXPECT_EQ(purchase.control(QStringLiteral("lblBestellNrPos")).caption, QStringLiteral("Bestelljahr-Nr"));
    // The purchase list has its number under lblBestellNrPos; leftover controls of the sales order
    // would read a column that belongs to the other list.
    EXPECT_EQ(purchase.findControl(QStringLiteral("lblAuftrag")), nullptr);
    EXPECT_EQ(purchase.findControl(QStringLiteral("txtAuftragsNr")), nullptr);
    // The totals are bound to the same two columns in both lists, so whatever supplies the rows
    // must name them Menge and OffeneMenge for sales and purchase alike.
    for (ReportDesign* d : { &sales, &purchase }) {
        EXPECT_EQ(d->control(QStringLiteral("txtSummeMenge")).dataField, QStringLiteral("Menge"));
        EXPECT_EQ(d->control(QStringLiteral("txtSummeOffeneMenge")).dataField, QStringLiteral("OffeneMenge"));
    }
}

TEST(ArticleLabel, PrintsTheBarCodeBelowThePricesAndNoneForAnEmptyCode)
{
    const ReportDesign design = loadDesign(QStringLiteral("rptArtikelEtikett"));
    // The values in appendRow() below are matched to these names by position, so both lists must
    // keep the same order.
    QStringList columns = { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr2"), QStringLiteral("ArtikelBezKurz"),
        QStringLiteral("ArtikelBezLang"), QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"), QStringLiteral("VKPreis3"),
        QStringLiteral("VKPreis4"), QStringLiteral("EANCode") };
    // The same label is laid out once with a code and once with a null string; the prices must
    // print either way.
    for (const QString& code : { QStringLiteral("4006381333931"), QString() }) {
        db::RowSet rows(columns);
        rows.appendRow({ QStringLiteral("A-100"), QStringLiteral("NL50"), QStringLiteral("Natronlauge"),
            QStringLiteral("Natronlauge 50 %"), 1.5, 2.5, 3.5, 4.5, code });
        const Document doc = Report(design, rows).layout();
        ASSERT_EQ(doc.pageCount(), 1);
        const Page& page = doc.pages[0];
        const Item* bars = page.find(QStringLiteral("Text5"));
        const Item* price = page.find(QStringLiteral("Text9"));
        ASSERT_NE(price, nullptr);
        // Text9 shows the fourth price: 4.5 from the row is printed with a decimal comma and two
        // places.
        EXPECT_EQ(price->text, QStringLiteral("4,50"));
        if (code.isEmpty()) {
            // Either no item at all or an item without bars is accepted; what matters is that
            // nothing is drawn for an empty code.
            EXPECT_TRUE(bars == nullptr || bars->bars.empty());
        } else {
            // Stops here when the item is missing, as the following lines dereference it.
            ASSERT_NE(bars, nullptr);
            EXPECT_EQ(bars->kind, ItemKind::Bars);
            EXPECT_FALSE(bars->bars.empty());
            // Vertical positions grow downwards, so a top edge at or beyond the bottom of the
            // price means that the code lies beneath it without overlapping.
            EXPECT_GE(bars->rect.top(), price->rect.bottom());
        }
        // The label is as wide as its design and the paper is a label, not a sheet.
        EXPECT_LT(doc.pageWidth, 4000);
    }
}
