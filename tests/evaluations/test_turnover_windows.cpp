// The turnover windows as a person uses them: what each choice queries, the mandatory year,
// the chart kinds, and the Excel workbook of every tab read back from the package. Both engines.
#include "UmsatzFixture.h"
#include "evaluations/modExcel.h"
#include "evaluations/umsatz/Umsatzfenster.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;
using evaluations::Umsatzfenster;
namespace mx = evaluations::modExcel;

namespace {

// Ignores the window and the name it is given and answers true, so the windows can be built
// without a real documentation callback.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Every window here is built from the one session, dialogs and search below, so messages add up
// over all windows of a test until dialogs.clear(). The tests hold their windows in local
// variables, which are gone before these members are.
class TurnoverWindows : public UmsatzFixture {
protected:
    TurnoverWindows()
    {
        session.strProgrammPfad = programm.path();
        // The two export folders are only named here, not created. They differ, which lets the
        // Excel test tell from the folder which window wrote a workbook.
        session.strPfadVerkauf = QDir(export_.path()).filePath(QStringLiteral("Verkauf"));
        session.strPfadEinkauf = QDir(export_.path()).filePath(QStringLiteral("Einkauf"));
        // The templates land in the temporary program folder under the names mx::Vorlage() gives.
        // The Excel tests read, compare and delete them there.
        mx::VorlagenErstellen(programm.path());
    }
    // Returns the supplier's window for true and the customer's for false, both through their
    // common base. Aufruf() has already run, so the lists are filled and no year is chosen yet.
    std::unique_ptr<Umsatzfenster> fenster(bool einkauf)
    {
        std::unique_ptr<Umsatzfenster> w;
        if (einkauf)
            w = std::make_unique<evaluations::frmLieferantenumsatz>(session, dialogs, search, kDoku);
        else
            w = std::make_unique<evaluations::frmKundenumsatz>(session, dialogs, search, kDoku);
        w->Aufruf();
        return w;
    }
    static ui::LookupCombo* combo(Umsatzfenster& w, const QString& name) { return w.control<ui::LookupCombo>(name); }
    // Sets the value and then emits clicked() by hand, as the signal a person's choice would send.
    // Call tab() first: what a choice queries depends on the current tab.
    static void waehlen(Umsatzfenster& w, const QString& name, const QString& wert)
    {
        auto* c = combo(w, name);
        c->setValue(wert);
        Q_EMIT c->clicked();
    }
    static void tab(Umsatzfenster& w, int t) { w.control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(t); }
    static QString box(Umsatzfenster& w, const QString& name) { return w.control<ui::TextBox>(name)->text(); }
    // Looks a message up by its number, so the tests compare numbers and do not repeat the
    // wording.
    QString meldung(int nr) { return services::modLogbuch::Meldung(session, db(), nr); }

    QTemporaryDir programm;
    QTemporaryDir export_;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(TurnoverWindows, EachChoiceQueriesOnlyWhenItsTabHasItsSelection)
{
    auto w = fenster(false);
    // Opening the window fills its lists without counting as a turnover query.
    EXPECT_EQ(w->abfragen(), 0);
    EXPECT_EQ(combo(*w, QStringLiteral("cmbMandanten"))->value(), QStringLiteral("1"));
    // The client company is chosen and locked, and the site and gross are preset, which leaves the
    // year as the first choice to make.
    EXPECT_FALSE(combo(*w, QStringLiteral("cmbMandanten"))->isEnabled());
    EXPECT_EQ(combo(*w, QStringLiteral("cmbStandorte"))->value(), QStringLiteral("1"));
    EXPECT_TRUE(w->control<ui::OptionButton>(QStringLiteral("optAuswahl(1)"))->isChecked());

    struct Schritt {
        int tab;
        const char* kombo; // "" a click on "Netto"
        const char* wert;
        int abfragen; // queries the step runs
    };
    // The steps build on each other, so their order matters. The year from the second step still
    // holds on the later tabs, where one choice is then enough for a query; tab 3 needs the
    // customer before the article. Five queries run in all: 0 + 1 + 1 + 1 + 0 + 1 + 1.
    const Schritt schritte[] = {
        { 1, "cmbJahr", "2026", 0 }, // the lists were emptied: tab 1 has no customer
        { 0, "cmbJahr", "2026", 1 },
        { 1, "cmbKunden", "100", 1 },
        { 2, "cmbArtikel", "A", 1 },
        { 3, "cmbKunden1", "100", 0 }, // fills the articles of the customer only
        { 3, "cmbKundenArtikel", "B", 1 },
        { 3, "", "", 1 },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(std::string(s.kombo) + " on tab " + std::to_string(s.tab));
        tab(*w, s.tab);
        // The counter runs on over the window's life, so a step is measured as a difference. It is
        // read after the tab switch, so a query caused by the switch alone would not count towards
        // the step.
        const int vorher = w->abfragen();
        // An empty kombo, recognised by its first character, stands for the click on "Netto"; wert
        // is not read then.
        if (*s.kombo)
            waehlen(*w, QString::fromLatin1(s.kombo), QString::fromLatin1(s.wert));
        else
            w->control<ui::OptionButton>(QStringLiteral("optAuswahl(0)"))->click();
        EXPECT_EQ(w->abfragen() - vorher, s.abfragen);
    }
    // This covers the steps without a query too: a selection that is not complete yet is passed
    // over without a message.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // what the tabs show: gross on tabs 0 to 2, net on tab 3 after the click on "Netto"
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatz(1)")), QStringLiteral("172,50"));
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatz(13)")), QStringLiteral("218,90"));
    // One marked and one unmarked box are checked, so marking all boxes or none would fail.
    EXPECT_TRUE(w->control<ui::TextBox>(QStringLiteral("txtUmsatz(1)"))->isMarked());
    EXPECT_FALSE(w->control<ui::TextBox>(QStringLiteral("txtUmsatz(3)"))->isMarked());
    // A month can be negative and keeps its sign in the box.
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatzKunde(3)")), QStringLiteral("-23,80"));
    EXPECT_EQ(box(*w, QStringLiteral("txtMengenArtikel(1)")), QStringLiteral("10,00"));
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatzKundeArtikel(1)")), QStringLiteral("50,00"));
    // Box 13 is the total below the twelve months: 60,00 against 50,00 in January leaves 10,00 for
    // the other months.
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatzKundeArtikel(13)")), QStringLiteral("60,00"));
    // The address keeps an empty third line between street and town. The Excel test expects the
    // same text, line breaks included, in a single cell.
    EXPECT_EQ(box(*w, QStringLiteral("txtKundenName(0)")), QStringLiteral("Alpha GmbH\nHafenweg 1\n\n20457 Hamburg"));
    EXPECT_EQ(box(*w, QStringLiteral("txtArtikel(1)")), QStringLiteral("Artikel B"));
    EXPECT_EQ(box(*w, QStringLiteral("txtME(1)")), QStringLiteral("St"));

    // a year chosen again on tab 1 empties its lists and keeps its figures
    tab(*w, 1);
    waehlen(*w, QStringLiteral("cmbJahr"), QStringLiteral("2026"));
    EXPECT_FALSE(combo(*w, QStringLiteral("cmbKunden"))->hasValue());
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatzKunde(3)")), QStringLiteral("-23,80"));

    // opened again: one set of rows in every list, nothing chosen, all boxes 0,00
    const int jahre = combo(*w, QStringLiteral("cmbJahr"))->rowCount();
    const int mandanten = combo(*w, QStringLiteral("cmbMandanten"))->rowCount();
    const int standorte = combo(*w, QStringLiteral("cmbStandorte"))->rowCount();
    w->Aufruf();
    // The counts were taken before the second Aufruf(). If it added its rows without emptying the
    // lists first, the two years would become four.
    EXPECT_EQ(jahre, 2);
    EXPECT_EQ(combo(*w, QStringLiteral("cmbJahr"))->rowCount(), jahre);
    EXPECT_EQ(combo(*w, QStringLiteral("cmbMandanten"))->rowCount(), mandanten);
    EXPECT_EQ(combo(*w, QStringLiteral("cmbStandorte"))->rowCount(), standorte);
    EXPECT_FALSE(combo(*w, QStringLiteral("cmbJahr"))->hasValue());
    EXPECT_EQ(box(*w, QStringLiteral("txtUmsatz(1)")), QStringLiteral("0,00"));
}

// The click has to stop before the query: message 11 appears once, the counter stays at 0, the
// year's combo takes the mandatory colour and the boxes keep 0,00.
TEST_F(TurnoverWindows, NetOrGrossBeforeAYearAsksForTheYear)
{
    for (const bool einkauf : { false, true }) {
        SCOPED_TRACE(einkauf ? "supplier" : "customer");
        // Both passes share the scripted dialogs; without this the supplier's pass would find
        // message 11 twice.
        dialogs.clear();
        auto w = fenster(einkauf);
        w->show();
        w->control<ui::OptionButton>(QStringLiteral("optAuswahl(0)"))->click();
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
        EXPECT_EQ(w->abfragen(), 0);
        EXPECT_EQ(ui::backColor(combo(*w, QStringLiteral("cmbJahr"))), ui::mandatoryYellow());
        EXPECT_EQ(box(*w, QStringLiteral("txtUmsatz(1)")), QStringLiteral("0,00"));
    }
}

TEST_F(TurnoverWindows, ChartOptionsDrawTheKindTheirCaptionNamesOnTheCurrentTabOnly)
{
    auto w = fenster(true);
    waehlen(*w, QStringLiteral("cmbJahr"), QStringLiteral("2026"));
    // Reads the kind from the first series, so a chart must hold one even before its tab's
    // selection is complete: tab 2 has no article chosen in this test.
    const auto art = [&](int t) { return w->chart(t)->chart()->series().first()->type(); };
    // the captions in German, as the rest of the window
    const struct {
        int option;
        QAbstractSeries::SeriesType art;
        // The 2D and 3D options share a series type, so only the caption tells them apart. The
        // bars run the other way round from the rest: 4 is 3D and 5 is 2D.
        const char* caption;
    } faelle[] = { { 0, QAbstractSeries::SeriesTypeArea, "2D-Fläche" }, { 1, QAbstractSeries::SeriesTypeArea, "3D-Fläche" },
        { 2, QAbstractSeries::SeriesTypeLine, "2D-Linie" }, { 3, QAbstractSeries::SeriesTypeLine, "3D-Linie" },
        { 4, QAbstractSeries::SeriesTypeBar, "3D-Balken" }, { 5, QAbstractSeries::SeriesTypeBar, "2D-Balken" } };
    tab(*w, 2);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.option);
        auto* option = w->control<ui::OptionButton>(ui::controlName(QStringLiteral("optGrafik"), f.option));
        // "Fläche" is held as UTF-8; read as Latin-1, its umlaut would become two characters and
        // the comparison would fail.
        EXPECT_EQ(option->text(), QString::fromUtf8(f.caption));
        option->click();
        EXPECT_EQ(art(2), f.art);
        // Tab 0 keeps the bar kind it starts with, whichever option is clicked on tab 2.
        EXPECT_EQ(art(0), QAbstractSeries::SeriesTypeBar);
    }
    tab(*w, 0);
    w->control<ui::OptionButton>(QStringLiteral("optGrafik(2)"))->click();
    EXPECT_EQ(art(0), QAbstractSeries::SeriesTypeLine);
    // Tab 2 still has the bars of option 5, the last one clicked in the loop.
    EXPECT_EQ(art(2), QAbstractSeries::SeriesTypeBar);
    // both series over the twelve months, and one set of axes however often the chart was drawn
    EXPECT_EQ(w->chart(0)->chart()->series().size(), 2);
    // Six clicks have redrawn this chart. A redraw that added its axes without removing the old
    // ones would leave more than one here.
    EXPECT_EQ(w->chart(2)->chart()->axes(Qt::Vertical).size(), 1);
    EXPECT_EQ(w->chart(0)->chart()->axes(Qt::Vertical).size(), 1);
}

// The line and area kinds put each month's point over its month's label, where the bar kind puts
// its bars: in the middle of the label's slot of the plot's width.
TEST_F(TurnoverWindows, LineAndAreaChartsPutEachMonthOverItsLabel)
{
    auto w = fenster(false);
    waehlen(*w, QStringLiteral("cmbJahr"), QStringLiteral("2026"));
    w->resize(1400, 900);
    w->show();
    // One option for the area kind and one for the line kind; 1 and 3 draw the same two series
    // types.
    for (const int option : { 0, 2 }) {
        SCOPED_TRACE(option);
        w->control<ui::OptionButton>(ui::controlName(QStringLiteral("optGrafik"), option))->click();
        QChartView* view = w->chart(0);
        view->resize(900, 500);
        // The new size reaches the chart's layout through the event loop, so the plot area is read
        // only after this.
        QCoreApplication::processEvents();
        QChart* c = view->chart();
        const QRectF plot = c->plotArea();
        // On a plot of almost no width all months would fall within the tolerance of one pixel,
        // and the checks below would prove nothing.
        ASSERT_GT(plot.width(), 100);
        QAbstractSeries* serie = c->series().first();
        for (int monat = 0; monat < 12; ++monat) {
            // The middle of the month's slot, counted from 0. With a plot 840 wide a slot is 70,
            // so January lies 35 from the left edge and December 805.
            const double mitte = plot.left() + (monat + 0.5) * plot.width() / 12;
            // Only x is compared, so the 0 for the value does not matter. The series is passed
            // because its own axes decide where a point lies.
            EXPECT_NEAR(c->mapToPosition(QPointF(monat, 0), serie).x(), mitte, 1.0) << "month " << monat + 1;
        }
    }
}

// One export folder for purchases and sales: the customer's and the supplier's workbook of a tab
// are still two files, each holding its own window's figures.
TEST_F(TurnoverWindows, TheCustomerAndTheSupplierWorkbooksAreTwoFilesInOneExportFolder)
{
    // With both folders equal, only the file name can keep the workbooks apart.
    session.strPfadEinkauf = session.strPfadVerkauf;
    QMap<QString, double> januar; // path: the January value its window showed
    for (const bool einkauf : { false, true })
        for (const int t : { 0, 2 }) {
            SCOPED_TRACE(std::string(einkauf ? "supplier" : "customer") + " tab " + std::to_string(t));
            auto w = fenster(einkauf);
            tab(*w, t);
            waehlen(*w, QStringLiteral("cmbJahr"), QStringLiteral("2026"));
            // The year is enough for tab 0; tab 2 has no figures until an article is chosen too.
            if (t == 2)
                waehlen(*w, QStringLiteral("cmbArtikel"), QStringLiteral("A"));
            const QString pfad = w->AuswertungExcel();
            ASSERT_FALSE(pfad.isEmpty());
            // Checked before the insert, which would replace the entry of an equal path without a
            // word.
            EXPECT_FALSE(januar.contains(pfad)) << pfad.toStdString();
            januar.insert(pfad, w->werte(t).umsatz[0].toDouble());
        }
    EXPECT_EQ(januar.size(), 4);
    // The files are read back only after all four exports, so one that overwrote an earlier
    // workbook would show here. Row 10, column 2 is January's value.
    for (auto it = januar.cbegin(); it != januar.cend(); ++it)
        EXPECT_EQ(mx::ZelleLesen(it.key(), 10, 2), QVariant(it.value())) << it.key().toStdString();
    EXPECT_EQ(mx::Exportname(false, 2), QStringLiteral("Verkauf_Umsatz_Artikel.xlsx"));
    EXPECT_EQ(mx::Exportname(true, 2), QStringLiteral("Umsatz_Artikel.xlsx"));
}

TEST_F(TurnoverWindows, CaptionsFollowTheLanguage)
{
    // Set before the window is built and opened, so its captions are written in this language from
    // the start.
    session.strSprache = QStringLiteral("GB");
    auto w = fenster(true);
    EXPECT_EQ(ui::caption(w->control(QStringLiteral("lblDaten(2)"))), QStringLiteral("Invoice year:"));
    EXPECT_EQ(ui::caption(w->control(QStringLiteral("lblDatenLieferantArtikel(13)"))), QStringLiteral("Total:"));
    EXPECT_EQ(
        w->control<ui::TabControl>(QStringLiteral("SSTab"))->tabCaption(3), QStringLiteral("Turnover (Supplier / article)"));
}

// One case of the export test: which window, and which of its tabs 0 to 3.
struct Export {
    bool einkauf;
    int tab;
};

TEST_F(TurnoverWindows, ExcelFillsTheFirstSheetOfTheTabsWorkbook)
{
    const Export faelle[]
        = { { false, 0 }, { false, 1 }, { false, 2 }, { false, 3 }, { true, 0 }, { true, 1 }, { true, 2 }, { true, 3 } };
    for (const Export& f : faelle) {
        SCOPED_TRACE(std::string(f.einkauf ? "supplier" : "customer") + " tab " + std::to_string(f.tab));
        auto w = fenster(f.einkauf);
        const QString partner = QString::fromLatin1(f.einkauf ? "cmbLieferanten" : "cmbKunden");
        tab(*w, f.tab);
        // The year comes first, because choosing it on tab 1 empties that tab's customer or
        // supplier list.
        waehlen(*w, QStringLiteral("cmbJahr"), QStringLiteral("2026"));
        if (f.tab == 1)
            waehlen(*w, partner, f.einkauf ? QStringLiteral("L1") : QStringLiteral("100"));
        if (f.tab == 2)
            waehlen(*w, QStringLiteral("cmbArtikel"), QStringLiteral("A"));
        if (f.tab == 3) {
            // The combo on tab 3 has the name of the one on tab 1 with a "1" added, as in
            // cmbKunden1. It fills the article list, so it has to be chosen before the article.
            waehlen(*w, partner + QLatin1Char('1'), f.einkauf ? QStringLiteral("L1") : QStringLiteral("100"));
            waehlen(*w, QString::fromLatin1(f.einkauf ? "cmbLieferantenArtikel" : "cmbKundenArtikel"), QStringLiteral("A"));
        }
        const QString vorlage = QDir(programm.path()).filePath(mx::Vorlage(f.einkauf, f.tab));
        QFile v(vorlage);
        ASSERT_TRUE(v.open(QIODevice::ReadOnly));
        // The template's bytes from before the export, compared again at the end of the case.
        const QByteArray vorlageVorher = v.readAll();
        v.close();

        const QString pfad = w->AuswertungExcel();
        ASSERT_FALSE(pfad.isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QFileInfo(pfad).absolutePath(),
            QFileInfo(f.einkauf ? session.strPfadEinkauf : session.strPfadVerkauf).absoluteFilePath());
        // Row and column count from 1, so (10, 2) is B10. Each call names the file, so the later
        // calls see what the second export wrote.
        const auto zelle = [&](int r, int c) { return mx::ZelleLesen(pfad, r, c); };
        EXPECT_EQ(zelle(1, 1), QVariant(QStringLiteral("Mandant:")));
        EXPECT_EQ(zelle(1, 2), QVariant(QStringLiteral("Handel 1")));
        EXPECT_EQ(zelle(2, 2), QVariant(QStringLiteral("Nord")));
        EXPECT_EQ(zelle(3, 2), QVariant(2026.0)); // a number
        EXPECT_EQ(zelle(4, 1), QVariant(QStringLiteral("Brutto")));
        EXPECT_EQ(zelle(9, 2), QVariant(QStringLiteral("Werte")));
        EXPECT_EQ(zelle(9, 3), QVariant(QStringLiteral("Mengen")));
        EXPECT_EQ(zelle(10, 1), QVariant(QStringLiteral("Januar:")));
        EXPECT_EQ(zelle(21, 1), QVariant(QStringLiteral("Dezember:")));
        EXPECT_EQ(zelle(24, 1), QVariant(QStringLiteral("Summe:")));
        // the figures of the boxes as numbers rounded to two decimals
        const evaluations::modUmsatz::Monate& m = w->werte(f.tab);
        // Months count from 1 and the arrays from 0: January is row 10 and index 0, December row
        // 21 and index 11.
        for (int monat = 1; monat <= 12; ++monat) {
            EXPECT_EQ(zelle(9 + monat, 2), QVariant(m.umsatz[std::size_t(monat - 1)].toDouble())) << monat;
            EXPECT_EQ(zelle(9 + monat, 3), QVariant(m.menge[std::size_t(monat - 1)].toDouble())) << monat;
        }
        // Without this the comparisons above would also pass for a window that had loaded nothing.
        EXPECT_FALSE(m.summeUmsatz.isZero());
        if (f.tab == 0) {
            EXPECT_FALSE(zelle(5, 1).isValid()); // rows 5 and 6 untouched
        }
        if (f.tab == 1) {
            EXPECT_EQ(zelle(5, 1), QVariant(QString::fromLatin1(f.einkauf ? "Lieferant" : "Kunde")));
            EXPECT_EQ(zelle(5, 2),
                QVariant(f.einkauf ? QStringLiteral("Lieferant Eins\nWerkstr. 5\n\n28195 Bremen")
                                   : QStringLiteral("Alpha GmbH\nHafenweg 1\n\n20457 Hamburg")));
        }
        if (f.tab == 2) {
            EXPECT_EQ(zelle(5, 2), QVariant(QStringLiteral("Artikel A")));
        }
        // Row 6 is used on tab 3 alone, where row 5 is taken by the customer or supplier and the
        // article needs a row of its own.
        if (f.tab < 3) {
            EXPECT_FALSE(zelle(6, 1).isValid());
        } else {
            EXPECT_EQ(zelle(6, 2), QVariant(QStringLiteral("Artikel A")));
        }
        // the rest of the package as the template has it, the template itself unchanged
        for (const char* teil : { "xl/styles.xml", "xl/worksheets/sheet2.xml" })
            EXPECT_EQ(mx::Teil(pfad, QString::fromLatin1(teil)), mx::Teil(vorlage, QString::fromLatin1(teil))) << teil;
        // The total stays a formula in the sheet and is not replaced by a number.
        EXPECT_TRUE(mx::Teil(pfad, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>SUM(B10:B21)</f>"));
        // This flag makes Excel recalculate on opening, so the total fits the newly written months
        // and not a stored result.
        EXPECT_TRUE(mx::Teil(pfad, QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
        ASSERT_TRUE(v.open(QIODevice::ReadOnly));
        EXPECT_EQ(v.readAll(), vorlageVorher);
        v.close();

        // a cell typed beside the table stays through the next export, which writes the table anew
        mx::ZellenSetzen(pfad, { { 30, 5, QStringLiteral("Notiz") }, { 10, 2, 999 } });
        ASSERT_EQ(w->AuswertungExcel(), pfad);
        EXPECT_EQ(zelle(30, 5), QVariant(QStringLiteral("Notiz")));
        // The 999 put into B10 has to give way to January's figure, which shows that the second
        // export really wrote the table.
        EXPECT_EQ(zelle(10, 2), QVariant(m.umsatz[0].toDouble()));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TurnoverWindows, ExcelAsksToOpenTheWorkbookAndAMissingTemplateSaysWhich)
{
    auto w = fenster(false);
    QList<QUrl> geoeffnet;
    // Records the address in place of opening it and reports success, so no other program starts
    // during the test.
    w->setOeffner([&](const QUrl& url) {
        geoeffnet.append(url);
        return true;
    });
    dialogs.answerYes(meldung(1468));
    // No year has been chosen in this window, and the export still writes a workbook.
    ASSERT_TRUE(w->Ausfuehren(QStringLiteral("3")));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.first().toLocalFile().endsWith(QStringLiteral("Verkauf/Verkauf_Umsatz_Gesamt.xlsx")));

    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        // Tab 0's workbook already exists from the export above, yet a missing template is still
        // reported.
        QFile::remove(QDir(programm.path()).filePath(mx::Vorlage(false, t)));
        dialogs.clear();
        tab(*w, t);
        w->Ausfuehren(QStringLiteral("3")); // no question 1468 is scripted: one would fail the test
        // The message number follows the tab, from 300 for tab 0 to 303 for tab 3.
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(300 + t) });
    }
    EXPECT_EQ(geoeffnet.size(), 1);

    // a workbook that cannot be written: a log-book row with the detailed box, no question
    mx::VorlagenErstellen(programm.path());
    // The templates are back, so the missing path is the only cause left. The window is already
    // open and has to take the path from the session at export time.
    session.strPfadVerkauf.clear();
    dialogs.clear();
    tab(*w, 0);
    EXPECT_TRUE(w->AuswertungExcel().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("AuswertungExcel aus: frmKundenumsatz")))
        << dialogs.messages().first().toStdString();
    // The log-book row carries the same procedure and window name as the message, and the failure
    // is logged once only.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Funktion = 'AuswertungExcel aus: frmKundenumsatz'"))
                  .toInt(),
        1);
}

} // namespace
