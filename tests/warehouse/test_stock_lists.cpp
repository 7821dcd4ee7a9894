// The stock lists: the warehouse and bin overviews show stock only and the stocktaking mark,
// the journal viewer passes exactly the filters chosen, the transport log needs both dates and
// prints its document, the exports stay in their folder and read back, the disposition window
// starts empty. Both engines.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "printing/engine/PrinterOutput.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/lists/Bestandsfenster.h"
#include "warehouse/lists/Protokollfenster.h"
#include "warehouse/lists/frmDispoliste.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;
namespace mi = warehouse::modInventur;

namespace {

// Stands in for the documentation callback that every window here takes; it ignores both arguments
// and reports success, so no test depends on documentation.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// A ";"-separated file as a spreadsheet reads it: UTF-8 with BOM, quoted cells with doubled
// quotes, CR LF line ends.
QList<QStringList> csvLesen(const QString& pfad)
{
    // A file that cannot be opened gives an empty list, which a caller notices through the row
    // count and not through an error.
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark left in the text would become part of the first cell, and a comparison
    // with the plain heading "Bereich" would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Three levels are built up: characters go into zelle, finished cells into zeile, finished
    // lines into zeilen. inQuotes decides whether a separator or a line end counts as structure or
    // as text.
    QList<QStringList> zeilen;
    QStringList zeile;
    QString zelle;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            // Looks one character ahead, because a quote inside a quoted cell is written twice.
            // The cell "Schrauben; ""M8""" reads as Schrauben; "M8": each pair adds one quote and
            // the extra ++i skips its second half, while the single quote at the end closes the
            // cell. This test has to come before the one for a closing quote.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                zelle += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                // Within quotes everything else is content, including ";" and line ends, so a cell
                // may span several lines.
                zelle += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u';') {
            zeile.append(zelle);
            zelle.clear();
        } else if (c == u'\r') {
        } else if (c == u'\n') {
            // Only a line feed outside quotes completes a row; the carriage return before it was
            // dropped by the empty branch above. The last row therefore needs its own line end to
            // be returned.
            zeile.append(zelle);
            zeilen.append(zeile);
            zeile.clear();
            zelle.clear();
        } else {
            zelle += c;
        }
    }
    return zeilen;
}

// Common ground for the list tests: a database with stock, scripted dialogs and search in place of
// interactive ones, and a temporary export folder. The windows are locals of each test and are
// built on these members, so they are gone before the members are destroyed.
class StockLists : public DbTest {
protected:
    StockLists()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
        // All three export paths lead to the same temporary folder, so a test finds a file there
        // whichever path its window uses.
        stock.session.strPfadLager = exportDir.path();
        stock.session.strPfadEinkauf = exportDir.path();
        stock.session.strPfadVerkauf = exportDir.path();
        // Two users are needed so that the journal can be filtered by the person who booked; the
        // login names match the ones the tests put into session.strAnwender.
        stock.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName) VALUES "
                                  "(1, 1, 1, 'Müller', 'mueller'), (1, 2, 1, 'Schmidt', 'schmidt')"));
        stock.exec(QStringLiteral("UPDATE Artikelstamm SET LagerJN = 1 WHERE Mandant = 1"));
    }
    ui::LookupCombo* combo(QWidget& w, const char* name)
    {
        // The cast is unchecked, so w must really be a WorkingWindow, and T must be the control's
        // true type. The tests use the returned pointer directly, so a name has to exist in the
        // window.
        return static_cast<ui::WorkingWindow&>(w).control<ui::LookupCombo>(QString::fromLatin1(name));
    }
    QStringList spalte(ui::ListView* lv, int c)
    {
        // Returns the cells in display order, so comparing with a fixed list also fixes the row
        // order unless all values are equal.
        QStringList out;
        for (int r = 0; r < lv->rowCount(); ++r)
            out.append(lv->text(r, c));
        return out;
    }

    // Members are destroyed in reverse order, so the folder declared first is removed last, after
    // the stock and the scripted helpers.
    QTemporaryDir exportDir;
    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(StockLists, OverviewsShowStockOnlyAndTheStocktakingMark)
{
    // The fixture returns the ids of the units it booked; this one is kept because the stocktaking
    // below is started for exactly this unit.
    const qint64 a = stock
                         .zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"),
                             StockFixture::platz(QStringLiteral("01-01-01")))
                         .first();
    const qint64 leer = stock
                            .zugang(QStringLiteral("B"), QStringLiteral("4"), QStringLiteral("8"),
                                StockFixture::platz(QStringLiteral("01-01-02")), lb::Art::Frei, QStringLiteral("CH1"))
                            .first();
    stock.entnehmen(leer, QStringLiteral("4"), QStringLiteral("8")); // emptied unit and a movement unit of -4
    // A receipt at the warehouse itself, without a bin: it has to appear in the warehouse overview
    // and stay out of the bin overview.
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::lager());
    stock.exec(QStringLiteral("UPDATE Stellplaetze SET SperreJN = 1 WHERE Stellplatz = '01-01-01'"));
    // Only unit a is handed to the stocktaking, so one row must carry the mark and the other must
    // not. The returned id is needed later to close it.
    const qint64 inventur = mi::Starten(stock.session, db(), { 1, 1, 1, 1 }, {}, { a });

    warehouse::frmLageruebersicht lager(stock.session, dialogs, search, kDoku);
    lager.Aufruf();
    // Choosing the warehouse is enough to fill the list; no separate call to show it follows.
    combo(lager, "cmbLager")->setValue(QStringLiteral("1"));
    auto* lv = lager.control<ui::ListView>(QStringLiteral("lvLager"));
    // Of the bookings above, 10 of A at the bin and 5 of A at the warehouse remain. The check is
    // an ASSERT because the next lines read rows 0 and 1.
    ASSERT_EQ(lv->rowCount(), 2) << "no emptied and no movement unit";
    // The order of the two rows is not part of the test. The row with 10,00 is looked up, and as
    // there are only rows 0 and 1, the other one is 1 - markiert.
    const int markiert = lv->text(0, 5) == QStringLiteral("10,00") ? 0 : 1;
    EXPECT_EQ(lv->text(markiert, 5), QStringLiteral("10,00"));
    EXPECT_EQ(lv->text(1 - markiert, 5), QStringLiteral("5,00"));
    EXPECT_EQ(lv->text(markiert, 13), QStringLiteral("X"));
    EXPECT_EQ(lv->text(1 - markiert, 13), QString());
    EXPECT_EQ(lv->text(markiert, 14), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    warehouse::frmStellplatzUebersicht plaetze(stock.session, dialogs, search, kDoku);
    plaetze.Aufruf();
    combo(plaetze, "cmbLager")->setValue(QStringLiteral("1"));
    auto* sp = plaetze.control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    // The receipt of 5 has no bin and bin 01-01-02 was emptied, which leaves 01-01-01 alone.
    ASSERT_EQ(sp->rowCount(), 1) << "units on bins holding stock only";
    EXPECT_EQ(sp->text(0, 0), QStringLiteral("01-01-01"));
    EXPECT_EQ(sp->text(0, 9), QStringLiteral("20")) << "the bin's load as the windows show numbers";
    EXPECT_EQ(sp->text(0, 16), QStringLiteral("X")) << "the bin is locked";
    EXPECT_EQ(sp->text(0, 17), QStringLiteral("X"));

    // one article; unticking the article filter lists all again
    lager.control<ui::CheckBox>(QStringLiteral("chkArtikelVerwenden"))->setChecked(true);
    EXPECT_TRUE(combo(lager, "cmbLagerArtikelstamm")->isEnabled());
    // B was issued completely, so filtering by it must give no rows even though the article exists
    // and has bookings.
    combo(lager, "cmbLagerArtikelstamm")->setValue(QStringLiteral("B"));
    EXPECT_EQ(lv->rowCount(), 0);
    // The article combo keeps its value B here, so the two rows come back because of the unticked
    // box alone.
    lager.control<ui::CheckBox>(QStringLiteral("chkArtikelVerwenden"))->setChecked(false);
    EXPECT_EQ(lv->rowCount(), 2);

    mi::Abschliessen(stock.session, db(), inventur);
    combo(lager, "cmbLager")->setValue(QStringLiteral("1"));
    // Lists the rows anew after the stocktaking is closed. Both rows are expected to be blank in
    // columns 13 and 14, so their order does not matter.
    lager.ListeAnzeigen();
    EXPECT_EQ(spalte(lv, 13), (QStringList { "", "" }));
    EXPECT_EQ(spalte(lv, 14), (QStringList { "", "" }));
}

// The journal viewer: a filter is passed only when chosen, and narrows the rows.
struct Filter {
    // Also becomes the suffix of the test name, so it must be unique and may hold letters and
    // digits only, as GoogleTest requires.
    const char* name;
    // Pairs of combo name and value, set in the order given. The order matters for the structure:
    // warehouse first, then area, then zone, as the zone combo is disabled when the window opens.
    QList<std::pair<const char*, const char*>> kombos;
    int zeilen;
    QStringList parameter; // beside client, site and period
};

// GoogleTest finds this function by argument lookup and prints the name for a failing case;
// without it, the message would show the raw bytes of the struct.
void PrintTo(const Filter& f, std::ostream* os)
{
    *os << f.name;
}

// The counts rest on five bookings made in the test: A 10 and B 4 at bins, an issue of B, A 5 at
// the warehouse, and A 1 by schmidt. The zone keeps the three at bins, article B its receipt and
// issue, and A with mueller the 10 and the 5. "Lager" keeps all five, so only its parameter names
// set it apart from "Keiner". A change to the bookings has to be carried over to this table.
const QList<Filter> kFilter = {
    { "Keiner", {}, 5, {} },
    { "Lager", { { "cmbLager", "1" } }, 5, { "LagerIDVon", "LagerIDBis" } },
    { "Zone", { { "cmbLager", "1" }, { "cmbLagerbereiche", "1" }, { "cmbLagerzonen", "1" } }, 3,
        { "LagerIDVon", "LagerIDBis", "LagerbereichIDVon", "LagerbereichIDBis", "LagerzoneIDVon", "LagerzoneIDBis" } },
    { "Buchungsart", { { "cmbBuchungsarten", "7" } }, 1, { "BuchungsIDVon", "BuchungsIDBis" } },
    { "Artikel", { { "cmbLagerArtikelstamm", "B" } }, 2, { "ArtikelNrVon", "ArtikelNrBis" } },
    { "Anwender", { { "cmbAnwender", "schmidt" } }, 1, { "AnwenderVon", "AnwenderBis" } },
    { "ArtikelUndAnwender", { { "cmbLagerArtikelstamm", "A" }, { "cmbAnwender", "mueller" } }, 2,
        { "ArtikelNrVon", "ArtikelNrBis", "AnwenderVon", "AnwenderBis" } },
};

class JournalFilter : public StockLists, public ::testing::WithParamInterface<Filter> { };

// Runs once per entry of kFilter and checks both sides of a filter: the parameter names the window
// builds and the rows it then lists.
TEST_P(JournalFilter, ChosenFiltersNarrowTheJournal)
{
    const Filter& f = GetParam();
    // receipts at a bin (A, B) and at the warehouse (A), an issue of B (type 7), and a receipt by
    // another user
    stock.zugang(
        QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), StockFixture::platz(QStringLiteral("01-01-01")));
    const qint64 b = stock
                         .zugang(QStringLiteral("B"), QStringLiteral("4"), QStringLiteral("8"),
                             StockFixture::platz(QStringLiteral("01-01-02")), lb::Art::Frei, QStringLiteral("CH1"))
                         .first();
    stock.entnehmen(b, QStringLiteral("1"), QStringLiteral("2"));
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::lager());
    // The booking takes its user from the session, so the name is switched for one receipt only
    // and set back before the window opens.
    stock.session.strAnwender = QStringLiteral("schmidt");
    stock.zugang(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), StockFixture::lager());
    stock.session.strAnwender = QStringLiteral("mueller");

    warehouse::frmLagerbewegung w(stock.session, dialogs, search, kDoku);
    w.Aufruf();
    EXPECT_FALSE(combo(w, "cmbLagerzonen")->isEnabled());
    for (const auto& [name, wert] : f.kombos)
        combo(w, name)->setValue(QString::fromLatin1(wert));
    // Asks for the parameters directly, without running the query. The four names present for
    // every filter are taken out once each, so one passed twice would be left over and fail the
    // comparison.
    QStringList namen = w.Parameter(QDate::currentDate(), QDate::currentDate()).names();
    for (const char* immer : { "Mandant", "StandortID", "DatumBuchungVon", "DatumBuchungBis" })
        namen.removeOne(QString::fromLatin1(immer));
    // Both lists are sorted because the order of the parameters is not under test, only which ones
    // are there.
    namen.sort();
    QStringList erwartet = f.parameter;
    erwartet.sort();
    EXPECT_EQ(namen, erwartet);
    // Clicks the real button where other tests call Anzeigen, so the connection from button to
    // list is covered too. The date fields keep what the window put there on opening.
    QTest::mouseClick(w.control<QWidget>(QStringLiteral("cmdAnzeigen")), Qt::LeftButton);
    EXPECT_EQ(w.control<ui::ListView>(QStringLiteral("lvLagerbewegung"))->rowCount(), f.zeilen);
}

INSTANTIATE_TEST_SUITE_P(Lagerbewegungen, JournalFilter, ::testing::ValuesIn(kFilter),
    [](const ::testing::TestParamInfo<Filter>& p) { return std::string(p.param.name); });

TEST_F(StockLists, JournalRefusesABadDateAndClearingTheSiteLocksTheStructure)
{
    stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), StockFixture::lager());
    warehouse::frmLagerbewegung w(stock.session, dialogs, search, kDoku);
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvLagerbewegung"));
    // Well formed but not a date in the calendar, so checking the pattern alone would let it
    // through.
    w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("31.02.2026"));
    w.Anzeigen();
    // The expected text is fetched by its message number, so rewording the message does not break
    // the test.
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 114));
    EXPECT_EQ(lv->rowCount(), 0);
    // The same window is used again with a valid date, which shows that a refusal does not block
    // the next attempt.
    w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    w.Anzeigen();
    EXPECT_EQ(lv->rowCount(), 1);
    combo(w, "cmbLager")->setValue(QStringLiteral("1"));
    combo(w, "cmbLagerbereiche")->setValue(QStringLiteral("1"));
    // Index -1 means no selection. The warehouse and area chosen just before have to be emptied as
    // well as locked, or they would go on filtering for a site no longer chosen.
    combo(w, "cmbStandorte")->setListIndex(-1);
    for (const char* name : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" }) {
        EXPECT_FALSE(combo(w, name)->isEnabled()) << name;
        EXPECT_FALSE(combo(w, name)->hasValue()) << name;
    }
}

// The booking time of the journal and of the transport log reads alike on both engines: a date
// with its time, not the text an engine may hand.
TEST_F(StockLists, JournalAndTransportLogShowTheBookingTimeFormatted)
{
    stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), StockFixture::lager());
    // Accepts "05.03.2026 14:07:09" and also "05.03.2026", as the time part is optional, but not
    // an ISO text such as "2026-03-05T14:07:09". The anchors at both ends rule out additional text
    // around the date.
    const QRegularExpression form(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"));
    warehouse::frmLagerbewegung journal(stock.session, dialogs, search, kDoku);
    journal.Aufruf();
    journal.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    journal.Anzeigen();
    auto* lv = journal.control<ui::ListView>(QStringLiteral("lvLagerbewegung"));
    ASSERT_EQ(lv->rowCount(), 1);
    // The booking time is taken from the last column, counted from columnCount(), so columns added
    // before it do not disturb the test.
    EXPECT_TRUE(form.match(lv->text(0, lv->columnCount() - 1)).hasMatch()) << lv->text(0, lv->columnCount() - 1).toStdString();
    warehouse::frmTransportprotokoll transport(stock.session, dialogs, search, kDoku);
    transport.Aufruf();
    transport.control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate());
    transport.Anzeigen();
    auto* tv = transport.control<ui::ListView>(QStringLiteral("lvTransportprotokoll"));
    ASSERT_GE(tv->rowCount(), 1);
    EXPECT_TRUE(form.match(tv->text(0, tv->columnCount() - 1)).hasMatch()) << tv->text(0, tv->columnCount() - 1).toStdString();
}

TEST_F(StockLists, TransportLogNeedsBothDatesAndPrintsItsDocument)
{
    stock.zugang(
        QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), StockFixture::platz(QStringLiteral("01-01-01")));
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::lager());
    warehouse::frmTransportprotokoll w(stock.session, dialogs, search, kDoku);
    w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    QList<printing::engine::Document> gedruckt;
    // Replaces the printing step with one that stores the document and reports it as printed, so
    // no printer is needed. The callback refers to the local list gedruckt and may only run while
    // this test does.
    w.druckEinrichten = [&](printing::PrintContext& ctx) {
        ctx.drucken = [&](const printing::engine::Document& d, const printing::engine::PrintOptions&) {
            gedruckt.append(d);
            return printing::engine::PrintOutcome::Printed;
        };
    };
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvTransportprotokoll"));
    // Empties one of the two dates on purpose; the list has to stay empty although both receipts
    // were booked today.
    w.control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setText(QString());
    w.Anzeigen();
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "an empty date asks nothing and lists nothing";
    w.control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate());
    w.Anzeigen();
    ASSERT_EQ(lv->rowCount(), 2);
    // nothing selected: no document
    w.Ausfuehren(QStringLiteral("4"));
    // Both rows are listed at this point, so it is the lacking selection that keeps the document
    // from being printed.
    EXPECT_TRUE(gedruckt.isEmpty());
    // Column 3 is empty for the receipt booked without a bin. That tells the two rows apart
    // without relying on their order.
    const int ohne = lv->text(0, 3).isEmpty() ? 0 : 1;
    const int mitPlatz = 1 - ohne;
    // The second value is the number shown in the row's first column. The last two are 0 and 0 for
    // the row without a bin and 1 and 1 for the one with it, so a missing bin is passed as zeros
    // and not left out.
    EXPECT_EQ(w.TransportbelegWerte(ohne), (QVariantList { 1, lv->text(ohne, 0).toLongLong(), 0, 0 }));
    EXPECT_EQ(w.TransportbelegWerte(mitPlatz), (QVariantList { 1, lv->text(mitPlatz, 0).toLongLong(), 1, 1 }));
    lv->setSelectedRow(ohne);
    w.Ausfuehren(QStringLiteral("4"));
    EXPECT_EQ(gedruckt.size(), 1);
}

// Export names keep their parts but stay one file inside the export folder, and read back.
TEST_F(StockLists, ExportsStayInTheirFolderAndReadBack)
{
    // The site name becomes part of the file name, so it is given a slash, a parent folder step
    // and a colon, which must not act as a path.
    stock.exec(QStringLiteral("UPDATE Standorte SET Name1 = 'Nord/../:West' WHERE Mandant = 1 AND StandortID = 1"));
    // Holds the separator and the quote character in one value, which is the hard case for writing
    // a cell and reading it back.
    stock.exec(
        QStringLiteral("UPDATE Artikelstamm SET ArtikelbezKurz = 'Schrauben; \"M8\"' WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    stock.zugang(QStringLiteral("A"), QStringLiteral("1234.5"), QStringLiteral("20"), StockFixture::lager());
    warehouse::frmLageruebersicht lager(stock.session, dialogs, search, kDoku);
    // Takes the place of opening the exported file, so no outside program starts during the test.
    lager.setOeffner([](const QUrl&) { return true; });
    lager.Aufruf();
    combo(lager, "cmbLager")->setValue(QStringLiteral("1"));
    auto* lv = lager.control<ui::ListView>(QStringLiteral("lvLager"));
    ASSERT_EQ(lv->rowCount(), 1);
    // The answer has to be queued before the export runs, because the question comes up during the
    // call.
    dialogs.answerNo(services::modLogbuch::Meldung(stock.session, db(), 1600));
    lager.Ausfuehren(QStringLiteral("3"));
    // Lists only files directly in the folder. Had the slash in the site name led into another
    // folder, the count would not be 1.
    const QStringList dateien = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1) << dialogs.lastText().toStdString();
    EXPECT_FALSE(dateien.first().contains(u'/'));
    EXPECT_TRUE(dateien.first().endsWith(QStringLiteral("_West.csv"))) << dateien.first().toStdString();
    EXPECT_TRUE(dateien.first().contains(QStringLiteral("Nord_"))) << dateien.first().toStdString();
    const QList<QStringList> csv = csvLesen(QDir(exportDir.path()).filePath(dateien.first()));
    // One heading line and one stock row. The row is compared with the texts on screen, so 1234.5
    // must be exported just as the list shows it.
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv.at(0).at(0), QStringLiteral("Bereich"));
    EXPECT_EQ(csv.at(1), lv->rowTexts(0));
    EXPECT_EQ(csv.at(1).at(3), QStringLiteral("Schrauben; \"M8\""));

    // the journal's name takes the dates as read: "dd.MM.yyyy" between "-[" and "]"
    warehouse::frmLagerbewegung journal(stock.session, dialogs, search, kDoku);
    journal.setOeffner([](const QUrl&) { return true; });
    journal.Aufruf();
    journal.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("1.2.2026"));
    journal.Anzeigen();
    dialogs.answerNo();
    journal.Ausfuehren(QStringLiteral("3"));
    const QStringList danach = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(danach.size(), 2);
    // The folder is listed by name, not by age, so the new file may stand on either side of the
    // first one. If the known file is at 0 the new one is at 1, otherwise at 0.
    const QString neu = danach.at(danach.first() == dateien.first() ? 1 : 0);
    // The entry "1.2.2026" must appear as 01.02.2026, which shows that the name is built from the
    // date as read and not from the text typed. The end date was not touched and is today.
    EXPECT_TRUE(
        neu.endsWith(QStringLiteral("-[01.02.2026-%1].csv").arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))))
        << neu.toStdString();
}

TEST_F(StockLists, DispositionWindowStartsEmptyUntilAKeyIsChosen)
{
    stock.exec(QStringLiteral("INSERT INTO Dispositionsschluessel (Mandant, DispositionsschluesselID, Dispositionsschluessel) "
                              "VALUES (1, 77, 'A')"));
    // Gives every article of the client the same key, so choosing 77 has to bring up both A and B.
    // The minimum stock of 3 comes back below as 3,00.
    stock.exec(
        QStringLiteral("UPDATE ArtikelstammLager SET DispositionsschluesselID = 77, Mindestbestand = 3 WHERE Mandant = 1"));
    stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), StockFixture::lager());
    const qint64 b = stock
                         .zugang(QStringLiteral("B"), QStringLiteral("4"), QStringLiteral("8"), StockFixture::lager(),
                             lb::Art::Frei, QStringLiteral("CH1"))
                         .first();
    // Issues all that was received of B. Its row stays in the disposition list with 0,00, while
    // the totals leave it out.
    stock.entnehmen(b, QStringLiteral("4"), QStringLiteral("8"));
    warehouse::frmDispoliste w(stock.session, dialogs, search, kDoku);
    w.Aufruf();
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text(), QStringLiteral("01.01.2007"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->date(), QDate::currentDate().addDays(7));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("1"));
    auto* dispo = w.control<ui::ListView>(QStringLiteral("lvDispo"));
    // The articles already carry the key and A has stock, so the list is empty only because no key
    // has been chosen yet.
    EXPECT_EQ(dispo->rowCount(), 0);
    combo(w, "cmbDisposchluessel")->setValue(QStringLiteral("77"));
    ASSERT_EQ(dispo->rowCount(), 2);
    // stock at the site counts the units holding stock only: B is emptied
    EXPECT_EQ(spalte(dispo, 2), (QStringList { "10,00", "0,00" }));
    EXPECT_EQ(dispo->text(0, 8), QStringLiteral("3,00"));
    // the totals are exported only with "Alle Artikel verwenden"
    w.Ausfuehren(QStringLiteral("7"));
    // Without the tick the action only brings up message 97; the tick is set afterwards to reach
    // the totals.
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 97));
    w.control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->setChecked(true);
    EXPECT_EQ(
        w.control<ui::Frame>(QStringLiteral("frmEinkauf"))->title(), QStringLiteral("Einkaufsaktivitäten - Verkaufsaktivitäten"));
    EXPECT_EQ(w.control<ui::ListView>(QStringLiteral("lvGesamt"))->rowCount(), 1) << "B has neither stock nor orders";
    w.control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->setChecked(false);
    // The blank at the end belongs to the expected title; trimming it in the window would fail
    // this line.
    EXPECT_EQ(w.control<ui::Frame>(QStringLiteral("frmEinkauf"))->title(), QStringLiteral("Einkaufsaktivitäten "));
}

} // namespace
