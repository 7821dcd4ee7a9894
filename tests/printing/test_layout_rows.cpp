// The stored layout of the reports: the base rows reproduce every design in German and give its
// English captions; rows move, resize, restyle, rebind and hide what they name, and the first
// control with a row sets the report's page.

#include "core/Session.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommandList.h"
#include "printing/engine/DesignFile.h"
#include "printing/engine/Report.h"
#include "printing/layout/ReportLayout.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;
using namespace tarvik::printing::engine;

namespace {

// Fixture for tests of stored layouts. report() loads a fresh design and lays the stored rows over
// it, exec() changes those rows, and expectAsDesigned() compares a laid-out report with its
// untouched design. A row change therefore shows only in reports loaded after it; a Report already
// in hand keeps its values.
class LayoutRows : public tarvik::test::DbTest {
protected:
    void SetUp() override
    {
        // Registers the layout procedures only when zrp_Berichte is not there yet, so that a
        // database which already has them does not get them a second time.
        if (!database.procedures().contains(QStringLiteral("zrp_Berichte")))
            layout::registerLayoutProcedures(database.procedures());
        // BerichtLayoutLaden is given the session and no database, so the connection must be in
        // place before the first report() call.
        session.objConnection = database.shared();
    }

    // Loads the design first and then applies the rows for the language on top, so whatever no row
    // names stays as designed. The optional found receives the number of controls that had a row,
    // 0 when the report has none.
    Report report(const QString& name, const QString& language, int* found = nullptr)
    {
        Report r = Report::load(name);
        const int n = layout::BerichtLayoutLaden(session, r, name, language);
        if (found)
            *found = n;
        return r;
    }

    // Runs one statement in its own unit of work and commits before returning, so that the next
    // report() reads the change. The params fill the question marks in order. If the statement
    // throws, the commit is not reached.
    void exec(const QString& sql, const QVariantList& params)
    {
        db::UnitOfWork unit(db());
        unit.exec(sql, params);
        unit.commit();
    }

    // The report laid out from its stored rows in German is its design: page, sections and
    // every control's place, size, font, caption and column; every label has its row.
    void expectAsDesigned(const QString& name)
    {
        // The reference is a second, separate load that no row has touched; report() below changes
        // only its own copy.
        const ReportDesign designed = loadDesign(name);
        int found = 0;
        const Report laid = report(name, QStringLiteral("DE"), &found);
        const ReportDesign& d = laid.design();
        int labels = 0;
        for (const Section& s : designed.sections)
            for (const Control& c : s.controls)
                labels += c.kind == ControlKind::Label ? 1 : 0;
        // Only labels are counted because text boxes have no stored rows: a design with 20 labels
        // and 15 text boxes must give 20. A larger number would mean a row for something other
        // than a label.
        EXPECT_EQ(found, labels) << "every label has a row";
        EXPECT_EQ(d.reportWidth, designed.reportWidth);
        EXPECT_EQ(d.orientation, designed.orientation);
        EXPECT_EQ(d.marginLeft, designed.marginLeft);
        EXPECT_EQ(d.marginRight, designed.marginRight);
        EXPECT_EQ(d.marginTop, designed.marginTop);
        EXPECT_EQ(d.marginBottom, designed.marginBottom);
        EXPECT_EQ(d.title, designed.title);
        // Fatal, since the loops index both lists with the same i and j and would run past the
        // shorter one. A fatal failure leaves only this helper, so the calling test still goes on
        // to its next report.
        ASSERT_EQ(d.sections.size(), designed.sections.size());
        for (size_t i = 0; i < d.sections.size(); ++i) {
            const Section& a = designed.sections[i];
            const Section& b = d.sections[i];
            EXPECT_EQ(b.height, a.height) << a.name.toStdString();
            EXPECT_EQ(b.visible, a.visible) << a.name.toStdString();
            EXPECT_EQ(b.keepTogether, a.keepTogether) << a.name.toStdString();
            ASSERT_EQ(b.controls.size(), a.controls.size());
            for (size_t j = 0; j < a.controls.size(); ++j) {
                const Control& x = a.controls[j];
                const Control& y = b.controls[j];
                SCOPED_TRACE(x.name.toStdString());
                EXPECT_EQ(QRect(y.left, y.top, y.width, y.height), QRect(x.left, x.top, x.width, x.height));
                EXPECT_EQ(y.visible, x.visible);
                // Labels print one point smaller than stored, so this holds only if the row stores
                // one point more than the design: a label designed at 9 points needs a stored 10.
                EXPECT_EQ(y.font, x.font);
                EXPECT_EQ(y.alignment, x.alignment);
                EXPECT_EQ(y.foreColor, x.foreColor);
                EXPECT_EQ(y.canGrow, x.canGrow);
                EXPECT_EQ(y.caption, x.caption);
                EXPECT_EQ(y.dataField, x.dataField);
            }
        }
    }

    Session session;
};

// The names come from the command list and not from the layout tables, so that a report whose rows
// are missing is still checked and fails instead of being passed over.
QStringList allReports()
{
    QStringList out;
    for (const ReportCommandInfo& info : reportCommandList())
        out << info.reports;
    return out;
}

// No rows, with every column the design reads.
db::RowSet noRows(const ReportDesign& design)
{
    // Controls without a data field are skipped, and names that differ only in case share one
    // column: two controls bound to NettoPreis and nettopreis add it once.
    QStringList columns;
    for (const Section& s : design.sections)
        for (const Control& c : s.controls)
            if (!c.dataField.isEmpty() && !columns.contains(c.dataField, Qt::CaseInsensitive))
                columns << c.dataField;
    return db::RowSet(columns);
}

// The layout row columns a synthetic row needs.
db::RowSet layoutRows()
{
    // The order here is the order in which addRow() gives its values; a column added, removed or
    // moved must change there too. There is no section column: a row is matched by control name,
    // and its section values go to the section that holds the control in the design.
    return db::RowSet({ QStringLiteral("ControlName"), QStringLiteral("ReportWidth"), QStringLiteral("Orientation"),
        QStringLiteral("BottomMargin"), QStringLiteral("LeftMargin"), QStringLiteral("TopMargin"), QStringLiteral("RightMargin"),
        QStringLiteral("Title"), QStringLiteral("SectionsForcePageBreak"), QStringLiteral("SectionsHeight"),
        QStringLiteral("SectionsKeepTogether"), QStringLiteral("SectionsVisible"), QStringLiteral("Visible"),
        QStringLiteral("BorderStyle"), QStringLiteral("PosTop"), QStringLiteral("PosLeft"), QStringLiteral("Height"),
        QStringLiteral("Width"), QStringLiteral("Font"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
        QStringLiteral("Italic"), QStringLiteral("Underline"), QStringLiteral("BackColor"), QStringLiteral("ForeColor"),
        QStringLiteral("Alignment"), QStringLiteral("CanGrow"), QStringLiteral("DataField"), QStringLiteral("Shape"),
        QStringLiteral("FunctionType"), QStringLiteral("DE"), QStringLiteral("GB") });
}

// One row: control, report page (width, orientation, margin), section height, position, font size,
// data field and captions.
void addRow(db::RowSet& rows, const char* control, int width, int orientation, int margin, int sectionHeight, int top, int left,
    double fontSize, const QVariant& dataField, const QVariant& de, const QVariant& gb, int sectionVisible = 1)
{
    // Values go by position into the 32 columns of layoutRows(). The one margin fills all four
    // sides, and height 300, width 2000, Arial and bold are the same in each row. Colours keep red
    // in the lowest byte, so 16777215 is white and 255 is red.
    rows.appendRow({ QLatin1String(control), width, orientation, margin, margin, margin, margin, QStringLiteral("Titel"), 0,
        sectionHeight, 1, sectionVisible, 1, 0, top, left, 300, 2000, QStringLiteral("Arial"), fontSize, 1, 0, 0, 16777215, 255,
        1, 0, dataField, QVariant(), QVariant(), de, gb });
}

} // namespace

TEST_F(LayoutRows, TheBaseRowsReproduceEveryDesignInGermanAndNameOnlyControlsTheDesignsHave)
{
    for (const QString& name : allReports()) {
        SCOPED_TRACE(name.toStdString());
        expectAsDesigned(name);
    }
    // Every stored control row names a control of its report in that section.
    const db::RowSet rows = db().query(QStringLiteral("SELECT ReportName, SectionName, ControlName FROM ReportSteuerelemente"));
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(rows.isEmpty());
    for (const db::Row r : rows) {
        ReportDesign design = loadDesign(r.text(QStringLiteral("ReportName")));
        const Section* s = design.findSection(r.text(QStringLiteral("SectionName")));
        // Fatal because the next check looks the control up through s.
        ASSERT_NE(s, nullptr) << r.text(QStringLiteral("SectionName")).toStdString();
        EXPECT_NE(s->findControl(r.text(QStringLiteral("ControlName"))), nullptr)
            << r.text(QStringLiteral("ReportName")).toStdString() << "." << r.text(QStringLiteral("ControlName")).toStdString();
    }
    // Every report has its settings row with its command.
    for (const QString& name : allReports()) {
        const db::RowSet s
            = db().query(QStringLiteral("SELECT DataMember, Printer FROM ReportEinstellungen WHERE ReportName = ?"), { name });
        // Exactly one: a missing row would leave first() nothing to read, and a duplicate would
        // make the report's settings ambiguous.
        ASSERT_EQ(s.size(), 1) << name.toStdString();
        EXPECT_EQ(s.first().text(QStringLiteral("DataMember")), commandOfReport(name));
        EXPECT_EQ(s.first().text(QStringLiteral("Printer")), QStringLiteral("Standard"));
    }
}

// A database laid out before the head texts moved to the report header, the invoice footer got
// its VAT lines and the dunning letter its figures: the upgrade brings its stored rows to the
// designs, so that its documents lay out as a new database's do.
TEST_F(LayoutRows, TheUpgradeBringsTheStoredRowsOfAnOlderDatabaseToTheDesigns)
{
    // Each report with the PosTop its head text is put back to, since the height of the old
    // position differs between reports. The statements that follow rebuild the older rows by hand.
    const std::pair<const char*, int> kopftexte[] = { { "rptAngebot", 1200 }, { "rptAuftrag", 1200 }, { "rptProforma", 1200 },
        { "rptPackschein", 600 }, { "rptLieferschein", 600 }, { "rptVKRechnung", 600 }, { "rptBestellung", 580 } };
    for (const auto& [name, top] : kopftexte)
        exec(
            QStringLiteral("UPDATE ReportSteuerelemente SET SectionName = 'SKopf', PosTop = ?, Height = 220 WHERE ReportName = ? "
                           "AND ControlName = 'lblKopftext'"),
            { top, QLatin1String(name) });
    exec(
        QStringLiteral("UPDATE ReportSektionen SET SectionsHeight = 2055 WHERE ReportName = 'rptVKRechnung' AND SectionName = ?"),
        { QStringLiteral("BFuß") });
    exec(QStringLiteral("UPDATE ReportSektionen SET SectionsHeight = 1590 WHERE ReportName = 'rptVKMahnung' AND SectionName = ?"),
        { QStringLiteral("BFuß") });
    exec(QStringLiteral("UPDATE ReportSteuerelemente SET PosTop = 1160 WHERE ReportName = 'rptVKMahnung' AND ControlName = "
                        "'lblDatumUnterschrift'"),
        {});
    // Takes only this number out of the list of applied migrations, so that the upgrade counts as
    // pending again while the others stay done.
    exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Nummer = 2073"), {});
    {
        // The old rows print the head text in the page header, with the report header's height
        // taken from the page header's row.
        Report alt = report(QStringLiteral("rptVKRechnung"), QStringLiteral("DE"));
        // Shows that the rows really are in the old state before the upgrade runs; otherwise the
        // comparison afterwards could pass without the migration having done anything.
        EXPECT_EQ(alt.section(QStringLiteral("BKopf")).height, 1320);
    }

    // apply() returns the migrations it ran. One is the upgrade made pending above; none would
    // mean it was not picked up, more that others were pending too.
    ASSERT_EQ(db::Migrations().apply(db()).size(), 1);
    for (const auto& [name, top] : kopftexte) {
        SCOPED_TRACE(name);
        expectAsDesigned(QLatin1String(name));
    }
    // The loop already covered the invoice, including its footer height, because rptVKRechnung is
    // among the head text reports. The dunning letter is not, so it is compared separately.
    SCOPED_TRACE("rptVKMahnung");
    expectAsDesigned(QStringLiteral("rptVKMahnung"));
}

TEST_F(LayoutRows, EnglishRowsGiveEnglishCaptionsAndARowMovesResizesAndRestylesItsLabel)
{
    struct Case {
        const char* report;
        const char* control;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        { "rptVKRechnung", "lblUeberschrift", "Rechnung", "Invoice" },
        { "rptVKRechnung", "lblNettoSumme", "Nettosumme:", "Net total:" },
        { "rptVKRechnung", "lblPage", "Seite:", "Page:" },
        { "rptLieferschein", "lblGesamtGewichtPackmittel", "Gesamtgewicht (Netto)", "Total weight (net)" },
        { "rptLGDispolisteEK", "lblBestellName", "Lieferant", "Supplier" },
        { "rptArtikelEtikett", "lblArtikelNrPreis1", "Preis 1", "Price 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(report(QLatin1String(c.report), QStringLiteral("DE")).control(QLatin1String(c.control)).caption,
            QString::fromUtf8(c.german));
        // Lower case on purpose: the language is accepted in either case, here gb and further down
        // GB.
        EXPECT_EQ(report(QLatin1String(c.report), QStringLiteral("gb")).control(QLatin1String(c.control)).caption,
            QString::fromUtf8(c.english));
    }

    // A changed row: position, size, font and captions of both languages.
    exec(QStringLiteral("UPDATE ReportSteuerelemente SET PosTop = ?, PosLeft = ?, Width = ?, FontSize = ?, Bold = 1, "
                        "Alignment = 2, ForeColor = ?, DE = ?, GB = ? WHERE ReportName = ? AND ControlName = ?"),
        { 420, 4100, 2500, 12, 255, QStringLiteral("Summe netto:"), QStringLiteral("Total excl. VAT:"),
            QStringLiteral("rptVKRechnung"), QStringLiteral("lblNettoSumme") });
    // One row serves both languages: place, size and style must come out the same, and only the
    // caption depends on the language.
    for (const auto& [language, caption] : { std::pair { QStringLiteral("DE"), QStringLiteral("Summe netto:") },
             std::pair { QStringLiteral("GB"), QStringLiteral("Total excl. VAT:") } }) {
        Report r = report(QStringLiteral("rptVKRechnung"), language);
        const Control& c = r.control(QStringLiteral("lblNettoSumme"));
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ(c.top, 420);
        EXPECT_EQ(c.left, 4100);
        EXPECT_EQ(c.width, 2500);
        EXPECT_DOUBLE_EQ(c.font.size, 11.0); // stored 12, labels print one point smaller
        EXPECT_TRUE(c.font.bold);
        // A stored Alignment of 2 is centred.
        EXPECT_EQ(c.alignment, Alignment::Center);
        // The stored 255 has its red part in the lowest byte and so gives pure red; read in the
        // usual RGB order it would be blue.
        EXPECT_EQ(c.foreColor, QColor(255, 0, 0));
        // The laid-out page shows it so.
        r.setData(noRows(r.design()));
        const Document doc = r.layout();
        // lblNettoSumme stands in the report footer, which prints at the end, hence the search on
        // the last page. Even without data rows the layout has to produce that page.
        const Item* item = doc.pages.back().find(QStringLiteral("lblNettoSumme"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, caption);
    }

    // No caption in the language: the label prints empty, with no fallback to German.
    exec(QStringLiteral("UPDATE ReportSteuerelemente SET GB = NULL WHERE ReportName = ? AND ControlName = ?"),
        { QStringLiteral("rptVKRechnung"), QStringLiteral("lblBruttosumme") });
    // The row is found, so its empty caption replaces the designed "Bruttosumme:". Only a control
    // without any row keeps the caption of its design.
    EXPECT_EQ(report(QStringLiteral("rptVKRechnung"), QStringLiteral("GB")).control(QStringLiteral("lblBruttosumme")).caption,
        QString());
    EXPECT_EQ(report(QStringLiteral("rptVKRechnung"), QStringLiteral("FR")).control(QStringLiteral("lblUeberschrift")).caption,
        QString());
    // Unlike FR, which is accepted and merely has no caption here, an unknown language is an error
    // and must not print a report full of empty labels.
    EXPECT_THROW(report(QStringLiteral("rptVKRechnung"), QStringLiteral("XX")), db::DbError);
    // The whole text has to be a known language; a value that merely begins with DE is refused
    // rather than cut down to it.
    EXPECT_THROW(report(QStringLiteral("rptVKRechnung"), QStringLiteral("DE; DROP")), db::DbError);
}

TEST_F(LayoutRows, AReportWithoutRowsKeepsItsDesignAndAHiddenSectionPrintsNothing)
{
    exec(QStringLiteral("DELETE FROM ReportSteuerelemente WHERE ReportName = ?"), { QStringLiteral("rptAngebot") });
    // Changes the settings of the report whose control rows were just deleted. The page values
    // reach a report only along with a control row, so the 5000 and the new title must not show up
    // below.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET ReportWidth = 5000, Title = ? WHERE ReportName = ?"),
        { QStringLiteral("Anders"), QStringLiteral("rptAngebot") });
    // Starts at -1 so that the 0 expected below can only have been set by the load.
    int found = -1;
    Report kept = report(QStringLiteral("rptAngebot"), QStringLiteral("GB"), &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(kept.design().reportWidth, 9000);
    EXPECT_EQ(kept.design().title, QStringLiteral("Angebot"));
    // English was asked for, yet the German caption stays: with no row there is nothing to replace
    // what the design says.
    EXPECT_EQ(kept.control(QStringLiteral("lblNettoSumme")).caption, QStringLiteral("Nettosumme:"));

    // The settings row's width and title come with the first row found.
    Report wide = report(QStringLiteral("rptAuftrag"), QStringLiteral("DE"));
    // wide was loaded before this update and changed after it, so the two together show that a
    // loaded report does not follow later changes to its rows.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET ReportWidth = 8500, Title = ?, Orientation = 2 WHERE ReportName = ?"),
        { QStringLiteral("AB"), QStringLiteral("rptAuftrag") });
    Report changed = report(QStringLiteral("rptAuftrag"), QStringLiteral("DE"));
    EXPECT_EQ(wide.design().reportWidth, 9000);
    EXPECT_EQ(changed.design().reportWidth, 8500);
    EXPECT_EQ(changed.design().title, QStringLiteral("AB"));
    EXPECT_EQ(changed.design().orientation, Orientation::Landscape);

    // A section stored as not visible hides every control in it.
    exec(QStringLiteral("UPDATE ReportSektionen SET SectionsVisible = 0 WHERE ReportName = ? AND SectionName = ?"),
        { QStringLiteral("rptAuftrag"), QStringLiteral("SFuß") });
    Report hidden = report(QStringLiteral("rptAuftrag"), QStringLiteral("DE"));
    EXPECT_FALSE(hidden.section(QStringLiteral("SFuß")).visible);
    hidden.setData(noRows(hidden.design()));
    const Document doc = hidden.layout();
    // Every page is searched, because a page footer could print on any of them.
    for (const Page& page : doc.pages)
        for (const Item& item : page.items)
            EXPECT_NE(item.section, QStringLiteral("SFuß")) << item.control.toStdString();
}

TEST_F(LayoutRows, TheFirstControlInSectionOrderSetsThePageAndLabelsPrintOnePointSmallerThanTextBoxes)
{
    ReportDesign design = loadDesign(QStringLiteral("rptVKRechnung"));
    db::RowSet rows = layoutRows();
    // Rows in another order than the design: the report footer's row comes first here, but the
    // report header's row is the first the walk through the sections meets.
    addRow(rows, "lblNettoSumme", 7000, 2, 500, 2100, 400, 100, 10, {}, QStringLiteral("Netto:"), QStringLiteral("Net:"));
    // This row sets the page, 8000 wide, portrait and with margins of 700, because its control is
    // in the first section that has a row. The 7000, landscape and 500 of the row added before it
    // are ignored.
    addRow(rows, "lblUeberschrift", 8000, 1, 700, 3300, 10, 20, 10, {}, QStringLiteral("Faktura"), QStringLiteral("Bill"));
    // The final 0 hides the section the control is in, Detail. Rows given directly may name a text
    // box, although the stored ones cover labels only.
    addRow(rows, "txNettoPreis", 6000, 2, 900, 700, 30, 4400, 10, QStringLiteral("BruttoPreis"), {}, {}, 0);
    // Changes design in place from the rows handed in, so the stored rows of rptVKRechnung play no
    // part in this test.
    const int found = layout::applyLayoutRows(session, design, rows, QStringLiteral("DE"));
    EXPECT_EQ(found, 3);
    EXPECT_EQ(design.reportWidth, 8000);
    EXPECT_EQ(design.orientation, Orientation::Portrait);
    EXPECT_EQ(design.marginLeft, 700);
    EXPECT_EQ(design.title, QStringLiteral("Titel"));
    EXPECT_EQ(design.section(QStringLiteral("BKopf")).height, 3300);
    // Page values come from one row alone, but section values come from the row of a control in
    // that section: the footer gets its 2100 from the row whose page values lost.
    EXPECT_EQ(design.section(QStringLiteral("BFuß")).height, 2100);
    EXPECT_FALSE(design.section(QStringLiteral("Detail")).visible);

    const Control& label = design.control(QStringLiteral("lblUeberschrift"));
    EXPECT_EQ(label.caption, QStringLiteral("Faktura"));
    EXPECT_DOUBLE_EQ(label.font.size, 9.0);
    EXPECT_EQ(label.font.family, QStringLiteral("Arial"));
    const Control& field = design.control(QStringLiteral("txNettoPreis"));
    // The stored 10 stays 10 for a text box, while the label above turned the same 10 into 9.
    EXPECT_DOUBLE_EQ(field.font.size, 10.0);
    EXPECT_EQ(field.dataField, QStringLiteral("BruttoPreis")); // rebound
    EXPECT_EQ(field.left, 4400);
    // A control without a row keeps its design.
    EXPECT_EQ(design.control(QStringLiteral("lblBruttosumme")).caption, QStringLiteral("Bruttosumme:"));
}

TEST_F(LayoutRows, TheLayoutProcedureAnswersForOneControlOrTheWholeReport)
{
    // With @strControl the procedure answers for that control alone, and the capitals show that
    // the name is matched regardless of case. Without it, as further down, it returns the rows of
    // the whole report.
    const db::RowSet one = db().call(QStringLiteral("zrp_Berichte"),
        db::Params { { QStringLiteral("@strName"), QStringLiteral("rptVKRechnung") },
            { QStringLiteral("@strControl"), QStringLiteral("LBLNETTOSUMME") } });
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().text(QStringLiteral("DE")), QStringLiteral("Nettosumme:"));
    EXPECT_EQ(one.first().text(QStringLiteral("GB")), QStringLiteral("Net total:"));
    // The width is kept with the report's settings and the captions with the control; the
    // procedure returns both in one row, which is why each control row carries the page values.
    EXPECT_EQ(one.first().integer(QStringLiteral("ReportWidth")), 9000);
    EXPECT_EQ(one.first().text(QStringLiteral("SectionName")), QStringLiteral("BFuß"));
    const db::RowSet all = db().call(
        QStringLiteral("zrp_Berichte"), db::Params { { QStringLiteral("@strName"), QStringLiteral("rptVKRechnung") } });
    QStringList controls;
    // Lowered because contains() compares case-sensitively by default, and the test should not
    // depend on how the names are stored.
    for (const db::Row r : all)
        controls << r.text(QStringLiteral("ControlName")).toLower();
    EXPECT_TRUE(controls.contains(QStringLiteral("lblueberschrift")));
    EXPECT_TRUE(controls.contains(QStringLiteral("lblnettosumme")));
    EXPECT_FALSE(controls.contains(QStringLiteral("txnettopreis"))); // text boxes keep their design
    // An unknown report gives an empty result and no error, the same answer as for a report that
    // has no rows.
    EXPECT_TRUE(
        db().call(QStringLiteral("zrp_Berichte"), db::Params { { QStringLiteral("@strName"), QStringLiteral("rptGibtEsNicht") } })
            .isEmpty());
}
