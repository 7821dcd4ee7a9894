// The blocking and release windows and the purchase-order dialog of the posting window, driven
// through Qt Test on SQLite and PostgreSQL.
#include "PostingWindowFixture.h"
#include "db/RowSet.h"
#include "support/ListEditorEvents.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A unit of 20 of batch article B with 5 of it blocked.
class BlockWindow : public PostingWindowTest {
protected:
    // Leaves 20 - 5 = 15 free in the unit, in article B and in batch CH7. The tests below derive
    // their figures from these three numbers.
    void SetUp() override
    {
        einheit = stock
                      .zugang(QStringLiteral("B"), QStringLiteral("20"), QStringLiteral("20"),
                          StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, QStringLiteral("CH7"))
                      .first();
        // The block is booked through a unit of work and committed here, before a window opens and
        // reads the quantities.
        db::UnitOfWork unit(db());
        lb::BuchungseinheitSperren(stock.session, unit, einheit, dez("5"), lb::Art::Sperre);
        unit.commit();
    }

    // Opens either the blocking or the release window and narrows its list to article B in
    // warehouse 1. The extra "template" keyword is required because the type of w depends on W.
    template <class W> std::unique_ptr<W> oeffnen()
    {
        auto w = std::make_unique<W>(stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        w->Aufruf();
        w->template control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setValue(1);
        w->template control<ui::LookupCombo>(QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("B"));
        return w;
    }
    // Types into the open editor and presses Enter; true when the editor closed.
    static bool tippen(warehouse::Bestandssperrfenster& w, const QString& text)
    {
        auto* editor = w.control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
        QLineEdit* line = editor->findChild<QLineEdit*>();
        // The editor opens with the offered quantity in it. Without selecting it first, typing 8
        // would add to the 15 instead of replacing it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // isVisibleTo() asks whether the editor would show if its window did. Most tests here
        // never show the window, and isVisible() would then be false even for an open editor.
        return !editor->isVisibleTo(&w);
    }
    // Reads one number of client 1. Table, column and condition are put into the statement as
    // text, because identifiers cannot be bound as parameters; the condition has to pick out a
    // single row.
    Decimal spalte(const char* tabelle, const char* spalte_, const char* wo)
    {
        return stock.zahl(QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = 1 AND %3")
                              .arg(QLatin1String(spalte_), QLatin1String(tabelle), QLatin1String(wo)));
    }

    // BuchungsID of the unit that SetUp received, for tests that must tell it from a second unit
    // of the same batch.
    qint64 einheit = 0;
};

TEST_F(BlockWindow, EditorOffersTheFreeQuantityAndBlocksWhatItTook)
{
    auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
    auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("15,00"));
    w->EditorOeffnen(0);
    EXPECT_EQ(w->control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), QStringLiteral("15"));
    // A refused entry leaves the editor open, so the next two calls type into the same editor
    // without opening it again.
    EXPECT_FALSE(tippen(*w, QStringLiteral("16"))); // more than is free: the editor stays
    EXPECT_FALSE(tippen(*w, QStringLiteral("x")));
    EXPECT_TRUE(tippen(*w, QStringLiteral("8")));
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("8,00"));
    lv->setSelectedRow(0);
    // The answer is queued beforehand because the question comes up inside Ausfuehren3().
    dialogs.answerYes(meldung(99));
    ASSERT_TRUE(w->Ausfuehren3());
    // 5 blocked by SetUp and 8 now make 13, and unit, article and batch must agree on it. The
    // stock stays at 20, since blocked goods are still in the warehouse.
    EXPECT_EQ(spalte("Buchungseinheiten", "Sperrmenge", "Charge = 'CH7'"), dez("13"));
    EXPECT_EQ(spalte("ArtikelstammLager", "Sperrmenge", "ArtikelNr = 'B'"), dez("13"));
    EXPECT_EQ(spalte("Chargenkonto", "Sperrmenge", "Charge = 'CH7'"), dez("13"));
    EXPECT_EQ(spalte("ArtikelstammLager", "Lagerbestand", "ArtikelNr = 'B'"), dez("20"));
    stock.orakel();
}

// A quantity typed into the editor and posted without Enter is the quantity blocked, and the
// question names it; one beyond the offer stops the posting with its reason, nothing asked.
TEST_F(BlockWindow, AQuantityTypedWithoutEnterIsTheOneBlockedAndAsked)
{
    auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
    auto* editor = w->control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    // Does what tippen() does but leaves out the Enter, so the entry is still pending in the open
    // editor when the posting starts.
    const auto tippenOhneEnter = [&](const char* text) {
        w->EditorOeffnen(0);
        QLineEdit* line = editor->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(text));
    };
    tippenOhneEnter("16"); // more than the 15 free
    dialogs.clear();
    EXPECT_FALSE(w->Ausfuehren3());
    // Counts questions as well as messages, so one entry of kind Message shows that the
    // confirmation was never reached.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().kind == ScriptedDialogs::Shown::Message) << "the reason, no question";
    EXPECT_TRUE(editor->isVisibleTo(w.get()));
    EXPECT_EQ(spalte("Buchungseinheiten", "Sperrmenge", "Charge = 'CH7'"), dez("5"));

    tippenOhneEnter("10");
    dialogs.clear();
    // The expected question carries the typed 10. If the posting had used the row's offer, it
    // would name 15 and this answer would not match.
    dialogs.answerYes(meldung(99) + QStringLiteral("\n10"));
    ASSERT_TRUE(w->Ausfuehren3());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(editor->isVisibleTo(w.get()));
    for (const auto& [tabelle, wo] : { std::pair { "Buchungseinheiten", "Charge = 'CH7'" },
             std::pair { "ArtikelstammLager", "ArtikelNr = 'B'" }, std::pair { "Chargenkonto", "Charge = 'CH7'" } })
        EXPECT_EQ(spalte(tabelle, "Sperrmenge", wo), dez("15")) << tabelle;
    stock.orakel();
    EXPECT_TRUE(w->close());
}

// A quantity typed into the editor counts whatever takes the editor away (a header click, a row
// click, sorting, the wheel, the list read again, another window, closing): taken into its row,
// or refused with the number check's message and kept in the editor; never replaced.
TEST_F(BlockWindow, ATypedQuantityCountsWhateverTakesTheEditorAway)
{
    // The events to try are worked out from a probe window. The inner block destroys that window
    // before the loop opens its own.
    QList<EditorEreignis> ereignisse;
    {
        auto probe = oeffnen<warehouse::frmLagerbuchungSperre>();
        ereignisse = editorEreignisse({ probe.get(), probe->control<ui::ListView>(QStringLiteral("lvMengen")),
            probe->control<ui::TextBox>(QStringLiteral("txtDaten(1)")), 0, -1, [] {} });
    }
    for (const EditorEreignis e : std::as_const(ereignisse)) {
        for (const bool gueltig : { true, false }) {
            SCOPED_TRACE(name(e).toStdString() + (gueltig ? " 8" : " x"));
            // A fresh window for each combination. Nothing is posted in this test, so each one
            // starts again with 15 free.
            auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
            w->resize(1000, 600);
            // Focus changes, clicks and wheel events need a window that is shown and active,
            // unlike the tests that call its methods directly.
            w->show();
            QApplication::setActiveWindow(w.get());
            auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
            auto* editor = w->control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
            ASSERT_EQ(lv->rowCount(), 1);
            w->EditorOeffnen(0);
            ASSERT_TRUE(editor->isVisibleTo(w.get()));
            editorTippen(editor, gueltig ? QStringLiteral("8") : QStringLiteral("x"));
            dialogs.clear();
            // Closing with an entry that was refused also brings up question 1850. Answering No
            // keeps the window open, which is checked further down.
            if (e == EditorEreignis::Schliessen && !gueltig)
                dialogs.answerNo(meldung(1850));
            const bool geschlossen = editorEreignis(e, { w.get(), lv, editor, 0, -1, [&] { w->ListeLaden(); } });
            EXPECT_TRUE(dialogs.allAnswersUsed());
            if (gueltig) {
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                // The window has closed, so there is no row or editor left to check.
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_TRUE(geschlossen);
                    continue;
                }
                EXPECT_FALSE(editor->isVisibleTo(w.get()));
                if (e == EditorEreignis::Neufuellen)
                    continue; // read again, the row offers what is free
                EXPECT_EQ(w->zeilenmenge(0), dez("8")) << "the typed quantity was replaced";
                EXPECT_EQ(lv->text(0, 0), QStringLiteral("8,00"));
            } else {
                // One message even when closing also asked question 1850: messages() leaves
                // questions out, and allAnswersUsed() above covers that one.
                ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
                EXPECT_EQ(dialogs.messages().first(), meldung(15));
                if (e == EditorEreignis::Neufuellen) {
                    EXPECT_FALSE(editor->isVisibleTo(w.get())) << "its row is gone";
                    continue;
                }
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_FALSE(geschlossen);
                }
                // The refused "x" must not reach the row, which keeps its offer of 15, while the
                // editor still holds the text for correction.
                EXPECT_EQ(w->zeilenmenge(0), dez("15"));
                EXPECT_TRUE(editor->isVisibleTo(w.get())) << "the refused entry went";
                EXPECT_EQ(editor->text(), QStringLiteral("x"));
                // Escape gives up the refused entry and hides the editor.
                QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
                EXPECT_FALSE(editor->isVisibleTo(w.get()));
            }
        }
    }
}

// The sorted row and the unit behind it must stay together. If the window took the row number for
// the unsorted list, it would block the 15 free of the first unit, which would then stand at 20
// instead of 5.
TEST_F(BlockWindow, ASortedListBlocksTheUnitChosen)
{
    const qint64 zweite = stock
                              .zugang(QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("3"),
                                  StockFixture::platz(QStringLiteral("01-01-02")), lb::Art::Frei, QStringLiteral("CH7"))
                              .first();
    auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
    auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 2);
    // The order has to be numeric: as text, "15,00" would come before "3,00".
    lv->setSort(0, Qt::AscendingOrder); // 3 before 15
    // Column 19 carries the BuchungsID, which proves that the top row is the second unit before it
    // is selected.
    ASSERT_EQ(lv->text(0, 19), QString::number(zweite));
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(99));
    ASSERT_TRUE(w->Ausfuehren3());
    // The second unit had nothing blocked, so its whole quantity of 3 is taken.
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { zweite }), dez("3"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }), dez("5"));
}

TEST_F(BlockWindow, EscapeAndAClickElsewhereHideTheEditor)
{
    auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
    auto* editor = w->control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    w->EditorOeffnen(0);
    ASSERT_TRUE(editor->isVisibleTo(w.get()));
    QTest::keyClick(editor->findChild<QLineEdit*>(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisibleTo(w.get()));
    w->EditorOeffnen(0);
    auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
    // Three pixels above the lower edge, below the single row, so the click meets empty space. It
    // goes to the viewport because that is the widget which receives a list's mouse events.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(5, lv->viewport()->height() - 3));
    EXPECT_FALSE(editor->isVisibleTo(w.get()));
    // nothing chosen, nothing asked: the quantity stays the offer
    EXPECT_EQ(w->zeilenmenge(0), dez("15"));
}

TEST_F(BlockWindow, QuarantineLeavesStockAndAnUneditedRowPostsAtFullPrecision)
{
    // Unit, article and batch are raised to the same value so that the three stay consistent. With
    // 5 blocked, 25.12345 - 5 = 20.12345 is free.
    stock.exec(QStringLiteral("UPDATE Buchungseinheiten SET Menge = 25.12345 WHERE BuchungsID = ?"), { einheit });
    stock.exec(QStringLiteral("UPDATE ArtikelstammLager SET Lagerbestand = 25.12345 WHERE ArtikelNr = 'B'"));
    stock.exec(QStringLiteral("UPDATE Chargenkonto SET Lagerbestand = 25.12345 WHERE Charge = 'CH7'"));
    auto w = oeffnen<warehouse::frmLagerbuchungSperre>();
    // Switches from blocking to quarantine before the row is read, so the posting raises
    // Quarantaenemenge and not Sperrmenge.
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("optSperrArt(1)")), Qt::LeftButton);
    auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("20,12"));
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(99));
    ASSERT_TRUE(w->Ausfuehren3());
    // The list shows 20,12, yet 20.1235 is posted. An unedited row must therefore post the
    // quantity behind it; going by the displayed text would leave a remainder of the unit
    // unblocked.
    EXPECT_EQ(spalte("Buchungseinheiten", "Quarantaenemenge", "Charge = 'CH7'"), dez("20.1235"));
    EXPECT_EQ(spalte("ArtikelstammLager", "Quarantaenemenge", "ArtikelNr = 'B'"), dez("20.1235"));
    EXPECT_EQ(spalte("ArtikelstammLager", "Lagerbestand", "ArtikelNr = 'B'"), dez("25.1235"));
    EXPECT_EQ(lv->rowCount(), 0); // nothing left to block
}

TEST_F(BlockWindow, ReleaseLowersUnitArticleAndBatchByTheSameQuantity)
{
    auto w = oeffnen<warehouse::frmLagerbuchungFreigabe>();
    auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 1);
    // Column 1 holds the blocked quantity, which is the upper limit in this window: 6 is refused
    // below and 2 is accepted.
    EXPECT_EQ(lv->text(0, 1), QStringLiteral("5,00"));
    // no row selected: nothing happens
    lv->setSelectedRow(-1);
    EXPECT_FALSE(w->Ausfuehren3());
    w->EditorOeffnen(0);
    EXPECT_FALSE(tippen(*w, QStringLiteral("6")));
    EXPECT_TRUE(tippen(*w, QStringLiteral("2")));
    // Answering No must leave the block at 5 although 2 was already taken into the row.
    dialogs.answerNo(meldung(98));
    EXPECT_FALSE(w->Ausfuehren3());
    EXPECT_EQ(spalte("Buchungseinheiten", "Sperrmenge", "Charge = 'CH7'"), dez("5"));
    // Reading the list again discards the typed 2, so the row offers the full 5 and the release
    // below ends at zero, not at 3.
    w->ListeLaden();
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(98));
    ASSERT_TRUE(w->Ausfuehren3());
    // Decimal() is zero. A release that missed one of the three tables would leave 5 in it.
    for (const auto& [tabelle, wo] : { std::pair { "Buchungseinheiten", "Charge = 'CH7'" },
             std::pair { "ArtikelstammLager", "ArtikelNr = 'B'" }, std::pair { "Chargenkonto", "Charge = 'CH7'" } })
        EXPECT_EQ(spalte(tabelle, "Sperrmenge", wo), Decimal()) << tabelle;
    EXPECT_EQ(lv->rowCount(), 0);
    stock.orakel();
}

// The server has ended the session (PostgreSQL) when the blocking or release is asked for: its
// question cannot be read, and the posting's lost-connection path tells it (its log-book row and
// message 55); nothing is blocked or released.
TEST_F(BlockWindow, AQuestionThatCannotBeReadOnALostConnectionPostsNothing)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    // Both windows can run on the same data, because neither posts anything and the 5 from SetUp
    // stays blocked.
    for (const bool freigabe : { false, true }) {
        SCOPED_TRACE(freigabe ? "release" : "block");
        std::unique_ptr<warehouse::Bestandssperrfenster> w;
        if (freigabe)
            w = oeffnen<warehouse::frmLagerbuchungFreigabe>();
        else
            w = oeffnen<warehouse::frmLagerbuchungSperre>();
        auto* lv = w->control<ui::ListView>(QStringLiteral("lvMengen"));
        ASSERT_EQ(lv->rowCount(), 1);
        lv->setSelectedRow(0);
        const qint64 logbuch = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        dialogs.clear();
        {
            // A second connection ends the first, whose process number is read through db(). With
            // a timeout, pg_terminate_backend waits up to 60 seconds for the process to go and
            // returns true only once it has, so the posting cannot still find a living session.
            const std::shared_ptr<db::Database> admin = database.openSecond();
            const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            ASSERT_TRUE(
                admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        }
        // Starts as true so that a posting which throws cannot pass for one that returned false.
        bool gebucht = true;
        try {
            gebucht = w->Ausfuehren3();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the failure left the step: " << e.what();
        }
        EXPECT_FALSE(gebucht);
        // Collected from shown(), which includes questions. A list holding only message 55 shows
        // that the confirmation was never put.
        QStringList meldungen;
        for (const ScriptedDialogs::Shown& b : dialogs.shown())
            meldungen.append(b.text);
        EXPECT_EQ(meldungen, QStringList { meldung(55) });
        // This count is read after the session was ended, so the connection must be answering
        // again by now, with the one new log row in place.
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
        for (const auto& [tabelle, wo] : { std::pair { "Buchungseinheiten", "Charge = 'CH7'" },
                 std::pair { "ArtikelstammLager", "ArtikelNr = 'B'" }, std::pair { "Chargenkonto", "Charge = 'CH7'" } })
            EXPECT_EQ(spalte(tabelle, "Sperrmenge", wo), dez("5")) << tabelle;
    }
}

// The purchase-order dialog and what the posting window does with its choice.
class OrderDialog : public PostingWindowTest {
protected:
    void SetUp() override
    {
        // Gives the supplier a street that the address box of the dialog can be searched for.
        stock.exec(QStringLiteral("UPDATE Lieferanten SET Strasse = 'Hafenweg 1' WHERE Mandant = 1"));
        stock.exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                                  "Verarbeitungsstatus) VALUES (1, 500, 2025, 1, 'L100', 10)"));
        // Position 3 has 12 ordered and 4 delivered, so 8 are still open. That is the quantity the
        // dialog has to hand over.
        stock.exec(
            QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                           "LieferantID, Verarbeitungsstatus, ArtikelNr, Menge, Liefermenge, Preis, PreisProeinheit, "
                           "Lieferdatum, LagerID, MengeneinheitID) "
                           "VALUES (1, 500, 2025, 3, 1, 'L100', 10, 'A', 12, 4, 2.5, 1, '2026-01-05 00:00:00.000', 1, 91)"));
    }
    // The argument presets the supplier: "L100" lists its positions at once, while "0" or an empty
    // string opens the dialog without one.
    std::unique_ptr<warehouse::frmBestellpositionenLager> dialog(const QString& lieferant)
    {
        auto d = std::make_unique<warehouse::frmBestellpositionenLager>(
            stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        d->Aufruf(lieferant);
        return d;
    }
};

TEST_F(OrderDialog, SupplierZeroOpensEmptyAndAnEmptyListClosesWithoutAChoice)
{
    auto d = dialog(QStringLiteral("0"));
    EXPECT_FALSE(d->control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->hasValue());
    auto* lv = d->control<ui::ListView>(QStringLiteral("lvPositionen"));
    EXPECT_EQ(lv->rowCount(), 0);
    bool zu = false;
    QObject::connect(d.get(), &warehouse::frmBestellpositionenLager::Geschlossen, [&] { zu = true; });
    // The signal is emitted directly with row -1 because an empty list has no row to double-click.
    // The dialog must close all the same, with ergebnis() left empty.
    Q_EMIT lv->rowDoubleClicked(-1);
    EXPECT_TRUE(zu);
    EXPECT_FALSE(d->ergebnis());
    // choosing the supplier lists its open positions
    auto d2 = dialog(QString());
    d2->control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("L100"));
    EXPECT_EQ(d2->control<ui::ListView>(QStringLiteral("lvPositionen"))->rowCount(), 1);
    EXPECT_TRUE(d2->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text().contains(QStringLiteral("Hafenweg 1")));
}

TEST_F(OrderDialog, TakenPositionArrivesInTheWindowAndItsOrderYearInTheCommit)
{
    auto d = dialog(QStringLiteral("L100"));
    auto* lv = d->control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    d->Uebernehmen();
    ASSERT_TRUE(d->ergebnis());
    EXPECT_EQ(d->ergebnis()->bestelljahr, 2025);
    // 12 ordered less 4 delivered.
    EXPECT_EQ(d->ergebnis()->menge, dez("8"));

    open();
    // Starts as "-" so that a callback never reached can be told from one called with an empty
    // supplier, which is what is expected.
    QString gefragt = QStringLiteral("-");
    // Stands in for opening the dialog and returns the choice already made in d. It captures d and
    // gefragt by reference, so both must still exist when Suchen() calls it.
    window->setBestellauswahl([&](const QString& lieferant) {
        gefragt = lieferant;
        return d->ergebnis();
    });
    buchungsart(8);
    ASSERT_EQ(reiter(), 0);
    window->Suchen(0);
    EXPECT_EQ(gefragt, QString());
    EXPECT_EQ(combo("cmbLagerArtikelstamm")->value(), QStringLiteral("A"));
    EXPECT_EQ(combo("cmbLieferanten")->value(), QStringLiteral("L100"));
    EXPECT_EQ(box("txtDaten(3)")->text(), QStringLiteral("500"));
    EXPECT_EQ(box("txtDaten(4)")->text(), QStringLiteral("3"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(8)")->text()), dez("8"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    // The order year has no box among those checked above, so it is read from the temporary
    // booking row. anzahl() serves here to fetch a single integer, not a count.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT Bestelljahr FROM tmpLagerbuchung")), 2025);
    // The receipt needs a zone to go to before Verbuchen() is called; the order position supplies
    // only the warehouse.
    combo("cmbLagerzonen")->setValue(1);
    dialogs.answerYes(meldung(35));
    dialogs.answerNo(meldung(43));
    ASSERT_TRUE(window->Verbuchen());
    // 4 delivered before plus the 8 received complete the 12 ordered.
    EXPECT_EQ(
        stock.zahl(QStringLiteral("SELECT Liefermenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = 500")), dez("12"));
    EXPECT_FALSE(dialogs.messages().contains(meldung(42)));
    EXPECT_FALSE(window->isVisible());

    // a second choice of nothing leaves the window as it is
    open();
    // An empty optional is what the dialog yields when it closes without a choice; article and
    // order number must then stay blank.
    window->setBestellauswahl([](const QString&) { return std::optional<warehouse::Bestellposition>(); });
    buchungsart(8);
    window->Suchen(0);
    EXPECT_FALSE(combo("cmbLagerArtikelstamm")->hasValue());
    EXPECT_EQ(box("txtDaten(3)")->text(), QString());
}

} // namespace
