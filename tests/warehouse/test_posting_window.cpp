// The stock posting window driven as a person works in it, on SQLite and PostgreSQL: receipts
// split into units and placed on bins, transfers and issues from existing units, the rules of
// the posting type, the bin checks of a drop, the mandatory place, cancelling and closing.
#include "PostingWindowFixture.h"
#include "db/DbError.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Works the stock posting window from choosing a posting type to the committed stock and compares
// controls, dialogs and tables. buchungsart() decides the tab; a receipt is entered with zugang(),
// a transfer or issue by picking units, and the take-over writes scratch rows to tmpLagerbuchung.
// Those rows get a place by ablegen() or the place combos, then Verbuchen() turns them into units,
// journal rows and balances, or Abbrechen() discards them; an issue is committed by its take-over.
// Answers to questions are queued in dialogs before the call that asks them.
class PostingWindow : public PostingWindowTest { };

// The rows of a query: rows apart by " ", columns by ":", numbers with the places they need.
QString ids(db::Database& db, const QString& sql)
{
    QStringList out;
    const db::RowSet rs = db.query(sql);
    for (const db::Row r : rs) {
        QStringList spalten;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant v = r.value(c);
            // Numeric results can arrive as Decimal or as double. Both pass through the same
            // rounding, so one expected string such as "01-01-01:10" fits however the value was
            // delivered.
            const bool zahl = Decimal::isDecimal(v) || v.typeId() == QMetaType::Double;
            spalten.append(zahl ? lb::gerundet(*Decimal::fromVariant(v)).toString() : db::values::text(v));
        }
        out.append(spalten.join(QLatin1Char(':')));
    }
    // A query without rows gives an empty string.
    return out.join(QLatin1Char(' '));
}

// One batch goes through three postings, and each part builds on the stock the one before left: 20
// received as 10 and 10, then 4 of the first unit moved, then 3 of the same unit issued.
TEST_F(PostingWindow, BatchReceiptOnTwoBinsThenPartialTransferThenPartialIssue)
{
    // Switches transport confirmation on for receipts before the window reads the type; the commit
    // then has to leave transport log rows.
    stock.exec(QStringLiteral("UPDATE Buchungsarten SET TransportBestJN = 1 WHERE Mandant = 1 AND BuchungsartID = 4"));
    open();
    // receipt: 20 of batch article B in two units of 10 (2 kg each unit of quantity)
    buchungsart(4);
    ASSERT_EQ(reiter(), 0);
    zugang("B", QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("2024-05-17"));
    EXPECT_EQ(box("txtDaten(10)")->text(), QStringLiteral("10"));
    EXPECT_EQ(box("txtDaten(11)")->text(), QStringLiteral("0"));
    // 20 at 2 kg each.
    EXPECT_EQ(box("txtDaten(14)")->text(), QStringLiteral("40,00")); // kilograms in German form
    ASSERT_TRUE(window->ZugangUebernehmen());
    EXPECT_EQ(reiter(), 2);
    // The type stays locked while scratch rows are waiting, and is freed again after the commit.
    EXPECT_FALSE(frei("cmbBuchungsarten"));
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 2);
    // the article presets site, warehouse and area; the zone is chosen here
    combo("cmbLagerzonen")->setValue(1);
    ASSERT_TRUE(frei("optStellplatz(0)"));
    ASSERT_TRUE(ablegen(0, QStringLiteral("01-01-01")));
    ASSERT_TRUE(ablegen(1, QStringLiteral("01-01-02")));
    EXPECT_EQ(liste("lvEinlagern")->text(1, 10), QStringLiteral("01-01-02"));
    // Queued in the order they are asked. Question 35 comes before the commit; 43 follows when the
    // posting has gone through, as a failed commit further down shows no 43.
    dialogs.answerYes(meldung(35));
    dialogs.answerYes(meldung(43));
    ASSERT_TRUE(window->Verbuchen());
    EXPECT_TRUE(dialogs.messages().contains(meldung(36)));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(reiter(), 0);
    EXPECT_TRUE(frei("cmbBuchungsarten"));
    EXPECT_FALSE(combo("cmbBuchungsarten")->hasValue());

    EXPECT_EQ(ids(db(),
                  QStringLiteral("SELECT Stellplatz, Menge FROM Buchungseinheiten WHERE Mandant = 1 "
                                 "AND Charge = '2024-05-17' ORDER BY Stellplatz")),
        QStringLiteral("01-01-01:10 01-01-02:10"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Lagerbestand FROM Chargenkonto WHERE Mandant = 1 AND Charge = '2024-05-17'")),
        dez("20"));
    // Each bin carries its own unit: 10 at 2 kg.
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-02'")),
        dez("20"));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen WHERE Mandant = 1")), 2);
    // Two log rows, one for each unit, under one transport number for the whole commit.
    EXPECT_EQ(ids(db(), QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT TransportID) FROM Transportprotokoll WHERE Mandant = 1")),
        QStringLiteral("2:1"));
    // The counter takes the number the batch ends in, here 17 from 2024-05-17.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE Mandant = 1 AND ChargeID = 1")), 17);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    stock.orakel();
    // The unit is remembered by its id, because the transfer and the issue both reduce this same
    // row and the lists are searched by id.
    const qint64 aufEins
        = stock.anzahl(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 AND Stellplatz = '01-01-01'"));

    // transfer of 4 of the unit on 01-01-01 to the empty bin 01-01-03
    buchungsart(6);
    ASSERT_EQ(reiter(), 1);
    // A transfer lets several units be checked, while the issue below works on one clicked unit
    // and has no check boxes.
    ASSERT_TRUE(liste("lvMengen")->checkBoxes());
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("B"));
    combo("cmbCharge")->setValue(QStringLiteral("2024-05-17"));
    ASSERT_EQ(liste("lvMengen")->rowCount(), 2);
    window->EinheitMarkiert(einheitZeile(aufEins), true);
    EXPECT_EQ(box("txtDaten(21)")->text(), QStringLiteral("10,00"));
    box("txtDaten(22)")->setText(QStringLiteral("4"));
    // The weight follows the quantity to be moved, not the unit: 4 at 2 kg.
    EXPECT_EQ(box("txtDaten(25)")->text(), QStringLiteral("8,00"));
    ASSERT_TRUE(window->EntnahmeUebernehmen());
    ASSERT_EQ(reiter(), 2);
    // A partial transfer makes two scratch rows, the outgoing one first and the incoming one
    // second. The bin is therefore dropped on row 1.
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 2);
    zielZone();
    ASSERT_TRUE(ablegen(1, QStringLiteral("01-01-03")));
    dialogs.answerYes(meldung(35));
    dialogs.answerYes(meldung(43));
    ASSERT_TRUE(window->Verbuchen());
    // The source unit keeps its id and is reduced from 10 to 6.
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { aufEins }),
        dez("6"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND Stellplatz = '01-01-03' "
                                        "AND Menge > 0")),
        dez("4"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-03'")),
        dez("8"));
    // the transfer type keeps a transport log too: one number for the commit
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(DISTINCT TransportID) FROM Transportprotokoll WHERE Mandant = 1")), 2);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    stock.orakel();

    // issue of 3 of the same unit, committed at once
    buchungsart(7);
    ASSERT_EQ(reiter(), 1);
    ASSERT_FALSE(liste("lvMengen")->checkBoxes());
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("B"));
    combo("cmbCharge")->setValue(QStringLiteral("2024-05-17"));
    window->EinheitGeklickt(einheitZeile(aufEins));
    EXPECT_EQ(box("txtDaten(21)")->text(), QStringLiteral("6,00"));
    box("txtDaten(22)")->setText(QStringLiteral("3"));
    // An issue needs no target place, so the take-over asks question 44 and commits at once; the
    // tab does not change and Verbuchen() is not called.
    dialogs.answerYes(meldung(44));
    ASSERT_TRUE(window->EntnahmeUebernehmen());
    EXPECT_EQ(reiter(), 1);
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { aufEins }),
        dez("3"));
    // 20 received less 3 issued. The transfer in between changed the bins but not the article's
    // total.
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'B'")),
        dez("17"));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    stock.orakel();
}

// The posting type decides the tab, the receipt's article list and whether prices may be entered.
struct Artfall {
    const char* name;
    int id;
    // These five flags are written to the posting type; the fields after them are what the window
    // must make of them.
    bool zugang, abgang, umbuchung, ekPreis, vkPreis;
    int reiter;
    int artikel; // rows of the receipt article list
    bool preise; // price fields free
    bool lieferant; // supplier free
};

// Lets googletest print the case's name instead of the bytes of the struct. It has to stay in the
// namespace of Artfall to be found.
void PrintTo(const Artfall& f, std::ostream* os)
{
    *os << f.name;
}

class PostingTypes : public PostingWindowTest, public ::testing::WithParamInterface<Artfall> { };

TEST_P(PostingTypes, ChooseTabArticlesAndPriceFields)
{
    const Artfall& f = GetParam();
    // An order for 10 of article A with nothing delivered yet. Type 8 lists the articles of open
    // orders, so its receipt list has one row where an ordinary receipt has two.
    stock.exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                              "Verarbeitungsstatus) VALUES (1, 500, 2025, 1, 'L100', 10)"));
    stock.exec(QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                              "LieferantID, Verarbeitungsstatus, ArtikelNr, Menge, Liefermenge) "
                              "VALUES (1, 500, 2025, 1, 1, 'L100', 10, 'A', 10, 0)"));
    // The flags are changed on an existing type and before open(), so that the window loads them
    // with its types.
    stock.exec(QStringLiteral("UPDATE Buchungsarten SET ZugangJN = ?, AbgangJN = ?, UmbuchungJN = ?, EKPreisJN = ?, "
                              "VKPreisJN = ? WHERE Mandant = 1 AND BuchungsartID = ?"),
        { f.zugang, f.abgang, f.umbuchung, f.ekPreis, f.vkPreis, f.id });
    open();
    buchungsart(f.id);
    EXPECT_EQ(reiter(), f.reiter);
    // The other tabs must be hidden, not merely left in the background.
    EXPECT_EQ(reiterSichtbar(), QList<int> { f.reiter });
    EXPECT_EQ(combo("cmbLagerArtikelstamm")->rowCount(), f.artikel);
    EXPECT_EQ(frei("txtDaten(7)"), f.preise);
    EXPECT_EQ(frei("cmbWahrung"), f.preise);
    EXPECT_EQ(frei("cmbLieferanten"), f.lieferant);
    EXPECT_EQ(liste("lvMengen")->checkBoxes(), f.umbuchung);
}

// Transfer or issue wins over receipt: type 4 with Zugang and Umbuchung opens tab 1 and leaves the
// receipt list empty. The purchase price flag frees the price fields, while the sales price flag
// alone does not. Type 8 gets its order list and free supplier when it is a receipt; as an issue
// it behaves like type 7. Without flags tab 0 appears with everything locked.
const Artfall kArten[] = {
    { "ReceiptWithPurchasePrice", 4, true, false, false, true, false, 0, 2, true, false },
    { "ReceiptWithoutPurchasePriceEvenWithSalesPrice", 4, true, false, false, false, true, 0, 2, false, false },
    { "TransferAndReceiptShowTransfer", 4, true, false, true, true, false, 1, 0, true, false },
    { "ReceiptAndIssueShowTransferTabWithoutArticles", 4, true, true, false, false, false, 1, 0, false, false },
    { "Issue", 7, false, true, false, false, false, 1, 0, false, false },
    { "FromPurchaseOrdersListsTheirArticles", 8, true, false, false, true, false, 0, 1, true, true },
    { "TypeEightWithoutReceiptIsAnyType", 8, false, true, false, false, false, 1, 0, false, false },
    { "NoFlagsLeavesEverythingLocked", 4, false, false, false, false, false, 0, 0, false, false },
};
// The case names become part of the test names, so they must be unique and hold letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Lager, PostingTypes, ::testing::ValuesIn(kArten),
    [](const ::testing::TestParamInfo<Artfall>& i) { return std::string(i.param.name); });

// Quantity and units → the scratch rows; the rows weigh the total the window shows.
struct Aufteilfall {
    const char* menge;
    const char* einheiten;
    const char* zeilen; // the rows' quantities
    int mengeneinheit; // 91 kg, 92 t (1000 kg)
    // Whether the article is weighed by its density; written to DichteJN for the case.
    bool dichte;
    const char* gesamt; // kg
};

TEST_F(PostingWindow, ReceiptRowsAddUpToQuantityAndWeight)
{
    // Density and unit weight are both set to values that give different totals, so the result
    // shows which one was used.
    stock.exec(QStringLiteral("UPDATE Artikelstamm SET Dichte = 0.8, Gewicht = 1.25 WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    // The units get whole numbers and the rest makes one more row: 100 in 3 gives 33 three times
    // and 1. Where the rest fills whole units there are more of them, as 10 in 4 gives five rows
    // of 2; 5 in 12 gives five rows of 1. For 2.5 t the weight is 2500 kg by density, but 2.5 ×
    // 1000 × 1.25 = 3125 kg by unit weight.
    const Aufteilfall faelle[] = {
        { "10", "4", "2 2 2 2 2", 91, false, "12.5" },
        { "100", "3", "33 33 33 1", 91, false, "125" },
        { "90", "3", "30 30 30", 91, false, "112.5" },
        { "5", "12", "1 1 1 1 1", 91, false, "6.25" },
        { "2.5", "12", "1 1 0.5", 92, true, "2500" },
        { "0.5", "1", "0.5", 92, false, "625" },
        { "2.5", "12", "1 1 0.5", 92, false, "3125" },
    };
    open();
    // All cases share one window, so each ends by cancelling its receipt; leftover scratch rows
    // would enter the sums of the next.
    for (const Aufteilfall& f : faelle) {
        SCOPED_TRACE(std::string(f.menge) + " / " + f.einheiten);
        stock.exec(QStringLiteral("UPDATE Artikelstamm SET DichteJN = ? WHERE Mandant = 1 AND ArtikelNr = 'A'"), { f.dichte });
        buchungsart(4);
        combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("A"));
        combo("cmbMengeneinheit")->setValue(f.mengeneinheit);
        // The table writes decimals with a point, the box expects the German comma: "2.5" is typed
        // as "2,5".
        box("txtDaten(8)")->setText(QString::fromLatin1(f.menge).replace(QLatin1Char('.'), QLatin1Char(',')));
        box("txtDaten(9)")->setText(QString::fromLatin1(f.einheiten));
        ASSERT_TRUE(window->ZugangUebernehmen());
        EXPECT_EQ(
            ids(db(), QStringLiteral("SELECT Menge FROM tmpLagerbuchung ORDER BY tmpBuchungsID")), QString::fromLatin1(f.zeilen));
        // The split must not lose weight through rounding: the rows' sum and the total shown in
        // the window both have to equal the expected kilograms.
        EXPECT_EQ(stock.zahl(QStringLiteral("SELECT SUM(Gewicht) FROM tmpLagerbuchung")), dez(f.gesamt));
        EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(14)")->text()), dez(f.gesamt));
        dialogs.answerYes(meldung(38));
        window->Abbrechen();
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    }
}

// Three units of 10 of article A on bin 01-01-01.
class PostingTransfer : public PostingWindowTest {
protected:
    void SetUp() override
    {
        // The units are posted before the window opens and the article is chosen, so the list can
        // load them. Their ids are kept in list order for the tests to name.
        einheiten = stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"),
            StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, {}, 3);
        open();
        buchungsart(6);
        combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("A"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on rows
        // 0 to 2.
        ASSERT_EQ(liste("lvMengen")->rowCount(), 3);
    }
    QList<qint64> einheiten;
};

TEST_F(PostingTransfer, QuantityFillsCheckedUnitsInOrder)
{
    for (int r = 0; r < 3; ++r)
        window->EinheitMarkiert(r, true);
    // 15 of the 30 checked: the first unit gives its 10, the second the missing 5, and the third
    // gets no scratch row.
    box("txtDaten(22)")->setText(QStringLiteral("15"));
    ASSERT_TRUE(window->EntnahmeUebernehmen());
    // Each unit touched yields a pair, outgoing negative and incoming positive, both under the
    // transfer type 6.
    EXPECT_EQ(ids(db(),
                  QStringLiteral("SELECT BuchungsID, BuchungsartID, Menge FROM tmpLagerbuchung "
                                 "ORDER BY tmpBuchungsID")),
        QStringLiteral("%1:6:-10 %1:6:10 %2:6:-5 %2:6:5").arg(einheiten[0]).arg(einheiten[1]));
}

TEST_F(PostingTransfer, MergeTakesCheckedUnitsWholeIntoOneIncomingRow)
{
    window->EinheitMarkiert(0, true);
    EXPECT_FALSE(frei("chkEinheitZusammen")); // one unit cannot be merged
    window->EinheitMarkiert(2, true);
    ASSERT_TRUE(frei("chkEinheitZusammen"));
    // Merging takes the units whole, so the quantity is no longer a choice: the box is locked and
    // shows the sum, 10 + 10.
    window->control<QAbstractButton>(QStringLiteral("chkEinheitZusammen"))->click();
    EXPECT_FALSE(frei("txtDaten(22)"));
    EXPECT_EQ(box("txtDaten(22)")->text(), QStringLiteral("20"));
    ASSERT_TRUE(window->EntnahmeUebernehmen());
    // A merge is not written as type 6: each source leaves with type 2, and a single row of type 1
    // brings in the whole 20.
    EXPECT_EQ(ids(db(), QStringLiteral("SELECT BuchungsartID, Menge FROM tmpLagerbuchung ORDER BY tmpBuchungsID")),
        QStringLiteral("2:-10 2:-10 1:20"));
}

TEST_F(PostingTransfer, TakeOverNeedsAQuantityWithinTheSelection)
{
    window->EinheitMarkiert(0, true);
    window->EinheitMarkiert(1, true);
    // The two checked units hold 20, which is still allowed while 20,0001 is not. At the lower end
    // 0,0001 is the smallest quantity accepted here; 0,00009 lies below the four decimals.
    for (const auto& [menge, frei_] : { std::pair { "20", true }, std::pair { "20,0001", false }, std::pair { "0,00009", false },
             std::pair { "0,0001", true }, std::pair { "abc", false } }) {
        box("txtDaten(22)")->setText(QString::fromLatin1(menge));
        EXPECT_EQ(frei("cmdUebernehmen(1)"), frei_) << menge;
    }
    // The box still holds "abc" from the last case, so the call itself must refuse too, not just
    // the button.
    EXPECT_FALSE(window->EntnahmeUebernehmen());
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
}

// The transfer's word beside its grey "Übernehmen" goes by the receipt's rule: 22 for a negative
// quantity, 15 for no number, none for an empty box.
TEST_F(PostingTransfer, TheHintNamesANegativeOrNoNumberAndNothingForAnEmptyBox)
{
    window->EinheitMarkiert(0, true);
    auto* hinweis = window->control<QLabel>(QStringLiteral("lblHinweis(1)"));
    for (const auto& [menge, meldung_] : { std::pair { "-3", 22 }, std::pair { "", 0 }, std::pair { "abc", 15 } }) {
        SCOPED_TRACE(menge);
        // Each case starts from a valid quantity and a free button, so the change below is due to
        // the new entry and not to the case before.
        box("txtDaten(22)")->setText(QStringLiteral("5"));
        ASSERT_TRUE(frei("cmdUebernehmen(1)"));
        box("txtDaten(22)")->setText(QString::fromLatin1(menge));
        EXPECT_FALSE(frei("cmdUebernehmen(1)"));
        // Asks whether the label itself is hidden within the window, which does not depend on the
        // window being on the screen.
        EXPECT_EQ(hinweis->isVisibleTo(window.get()), meldung_ != 0);
        EXPECT_EQ(hinweis->text(), meldung_ ? meldung(meldung_) : QString());
    }
}

TEST_F(PostingWindow, BatchArticleMergesOnlyWithAChosenBatch)
{
    // Both units belong to batch X1.
    stock.zugang(QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("10"), StockFixture::platz(QStringLiteral("01-01-01")),
        lb::Art::Frei, QStringLiteral("X1"), 2);
    open();
    buchungsart(6);
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("B"));
    ASSERT_EQ(liste("lvMengen")->rowCount(), 2);
    window->EinheitMarkiert(0, true);
    window->EinheitMarkiert(1, true);
    // Although both units carry the same batch, merging stays locked: the rule goes by the batch
    // chosen in the combo, not by the batches of the checked units.
    EXPECT_FALSE(frei("chkEinheitZusammen"));
    combo("cmbCharge")->setValue(QStringLiteral("X1"));
    // The units are checked again after the batch has been chosen, and then the same selection may
    // be merged.
    window->EinheitMarkiert(0, true);
    window->EinheitMarkiert(1, true);
    EXPECT_TRUE(frei("chkEinheitZusammen"));
}

// A drop of a bin onto a scratch row of 300 kg (a receipt of 300 of article A).
struct Ablagefall {
    const char* name;
    int maxGewicht; // of the bin "Z"
    const char* vorher; // the row's bin before ("" none)
    int geplant; // kg planned on "Z" by another user's row
    bool angenommen;
};

void PrintTo(const Ablagefall& f, std::ostream* os)
{
    *os << f.name;
}

// Joins the window fixture with the parameter, so that one test body runs once for each row of
// kAblagen.
class PostingDrop : public PostingWindowTest, public ::testing::WithParamInterface<Ablagefall> { };

TEST_P(PostingDrop, BinTakesTheRowOnlyWithinItsFreeWeight)
{
    const Ablagefall& f = GetParam();
    stock.stellplatz(QStringLiteral("Z"), f.maxGewicht);
    if (f.geplant) {
        // The planned row has to belong to another user, so the session takes the name meier while
        // it is written and returns to mueller before the window opens.
        stock.session.strAnwender = QStringLiteral("meier");
        stock.zugangVorbereiten(QStringLiteral("A"), QString::number(f.geplant), QString::number(f.geplant),
            StockFixture::platz(QStringLiteral("Z")));
        stock.session.strAnwender = QStringLiteral("mueller");
    }
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("300"), QStringLiteral("1"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    combo("cmbLagerzonen")->setValue(1);
    if (*f.vorher) {
        ASSERT_TRUE(ablegen(0, QString::fromLatin1(f.vorher)));
    }
    // Drops whatever the first placing showed, so that message 40 below can come from the second
    // drop alone.
    dialogs.clear();
    EXPECT_EQ(ablegen(0, QStringLiteral("Z")), f.angenommen);
    EXPECT_EQ(dialogs.messages().contains(meldung(40)), !f.angenommen);
    // A refused drop must leave the row where it was. It is therefore counted on Z when the drop
    // was accepted or when it had been placed on Z before.
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Anwender = 'mueller' AND Stellplatz = 'Z'")),
        f.angenommen || QLatin1String(f.vorher) == QLatin1String("Z") ? 1 : 0);
}

// The row weighs 300 kg. A limit of 500 takes it, 299 does not, and with 300 kg already planned
// 600 would exceed 500. A row that comes from another bin is measured alone, 300 against 500, and
// is accepted despite the planned weight. Dropping it again on its own bin is refused and it stays
// there.
const Ablagefall kAblagen[] = {
    { "NoBinFits", 500, "", 0, true },
    { "NoBinTooHeavy", 299, "", 0, false },
    { "PlannedWeightCounts", 500, "", 300, false },
    { "SameBinAgainIsRefused", 500, "Z", 0, false },
    { "FromAnotherBinCountsOnlyTheRow", 500, "01-01-01", 300, true },
};
INSTANTIATE_TEST_SUITE_P(Lager, PostingDrop, ::testing::ValuesIn(kAblagen),
    [](const ::testing::TestParamInfo<Ablagefall>& i) { return std::string(i.param.name); });

TEST_F(PostingWindow, DropAcceptsOnlyTheBinsOfTheChosenZone)
{
    // a bin of the same name in another zone of the warehouse
    stock.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                              "VALUES (1, 1, 1, 2, 1, 'Zone B')"));
    // The namesake in zone 2 takes 10 kg at most. If the window looked up the bin by name alone,
    // the row of 300 kg could be refused or planned in the wrong zone.
    stock.exec(QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                              "GewichtMax, GewichtBelegt, GewichtFrei) VALUES (1, 1, 1, 2, '01-01-03', 1, 10, 0, 10)"));
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("300"), QStringLiteral("1"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    combo("cmbLagerzonen")->setValue(1);
    // the bin of zone 2 neither refuses the row nor is planned with it
    EXPECT_TRUE(ablegen(0, QStringLiteral("01-01-03")));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT LagerzoneID FROM tmpLagerbuchung WHERE Stellplatz = '01-01-03'")), 1);
    // a drag of plain text from outside the window is not a bin
    QMimeData text;
    text.setText(QStringLiteral("01-01-02"));
    EXPECT_FALSE(window->StellplatzAblegen(0, text));
    // nor is the key of another zone
    QMimeData fremd;
    // The key has five parts separated by tabs, in the order client, warehouse, area, zone and
    // bin. The fourth names zone 2 while zone 1 is chosen.
    fremd.setData(QString::fromLatin1(warehouse::frmLagerbuchung::kStellplatzTyp), QByteArray("1\t1\t1\t2\t01-01-03"));
    EXPECT_FALSE(window->StellplatzAblegen(0, fremd));
    // The count stays at one: the two refused drops neither added a row nor took the bin away.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Stellplatz = '01-01-03'")), 1);
}

TEST_F(PostingWindow, ADropOnTheListTakesOnlyABinOfTheProgramsOwnType)
{
    open();
    window->resize(1100, 760);
    // The list needs a real layout here, because the events are aimed at the position of an item;
    // the pending events are processed before that position is read.
    window->show();
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("1"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    combo("cmbLagerzonen")->setValue(1);
    window->StellplaetzeLaden(false);
    // Makes sure that list row 0, dragged further down, is the bin the last query looks for.
    ASSERT_EQ(liste("lvStellplaetze")->text(0, 0), QStringLiteral("01-01-01"));
    auto* einlagern = liste("lvEinlagern");
    QApplication::processEvents();
    const QPoint zeile = einlagern->visualItemRect(einlagern->topLevelItem(0)).center();
    // The events go to the viewport, where an item view receives its drags. The drop is sent even
    // when the enter was refused, so the row must stay without a bin in that case as well. The
    // result tells whether the enter was accepted.
    const auto senden = [&](QMimeData* daten) {
        QDragEnterEvent enter(zeile, Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(einlagern->viewport(), &enter);
        QDropEvent drop(QPointF(zeile), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(einlagern->viewport(), &drop);
        return enter.isAccepted();
    };
    QMimeData text;
    text.setText(QStringLiteral("01-01-01"));
    EXPECT_FALSE(senden(&text));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Stellplatz IS NOT NULL")), 0);
    // The caller owns the drag data here because no real drag takes it over.
    std::unique_ptr<QMimeData> platz(window->StellplatzZiehen(0));
    EXPECT_TRUE(senden(platz.get()));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Stellplatz = '01-01-01'")), 1);
}

// Posting needs site and warehouse, the area when the warehouse has areas, the zone when the
// area has zones.
TEST_F(PostingWindow, PostingNeedsThePlaceTheWarehouseHas)
{
    // Warehouse 2 has no areas, and area 2 of warehouse 1 has no zones; together with the existing
    // places this gives each level a case where it is missing.
    stock.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 2, 1, 'Blocklager')"));
    stock.exec(QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) "
                              "VALUES (1, 1, 2, 1, 'Halle 2')"));
    struct Fall {
        // 0 means that this level is left unchosen.
        int lager, bereich, zone;
        bool gebucht;
    };
    // Warehouse 1 with area 1 is not enough because that area has a zone, while area 2 and
    // warehouse 2 are complete without one. The last case chooses the site alone and is refused.
    const Fall faelle[] = { { 1, 1, 0, false }, { 1, 2, 0, true }, { 1, 1, 1, true }, { 2, 0, 0, true }, { 0, 0, 0, false } };
    open();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.lager << "/" << f.bereich << "/" << f.zone);
        buchungsart(4);
        zugang("A", QStringLiteral("5"), QStringLiteral("1"));
        ASSERT_TRUE(window->ZugangUebernehmen());
        // The article has preset a place. Taking the site away and choosing it again discards
        // that, so a level given as 0 really is empty.
        combo("cmbStandorte")->setListIndex(-1);
        combo("cmbStandorte")->setValue(1);
        if (f.lager)
            combo("cmbLager")->setValue(f.lager);
        if (f.bereich)
            combo("cmbLagerbereiche")->setValue(f.bereich);
        if (f.zone)
            combo("cmbLagerzonen")->setValue(f.zone);
        dialogs.clear();
        // Answers are queued for the complete places alone. With a place missing, message 11 has
        // to come before any question.
        if (f.gebucht) {
            dialogs.answerYes(meldung(35));
            dialogs.answerYes(meldung(43));
        }
        // Counted anew for each case, since the accepted ones leave their unit in the table.
        const qint64 vorher = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten"));
        EXPECT_EQ(window->Verbuchen(), f.gebucht);
        EXPECT_EQ(dialogs.messages().contains(meldung(11)), !f.gebucht);
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten")), vorher + (f.gebucht ? 1 : 0));
        // The refused rows are still waiting and keep the posting type locked; they are cancelled
        // before the next case chooses it.
        if (!f.gebucht) {
            dialogs.answerYes(meldung(38));
            window->Abbrechen();
        }
    }
    stock.orakel();
}

TEST_F(PostingWindow, UnreadablePriceOrDateIsNamedAndNothingIsTakenOver)
{
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("1"));
    // One entry that cannot be read for each field: a broken number, a negative price, a day
    // February does not have, and a word in place of a date.
    const std::pair<const char*, const char*> faelle[]
        = { { "txtDaten(7)", "12,x" }, { "txtDaten(23)", "-3" }, { "txtDatum(0)", "31.02.2026" }, { "txtDatum(2)", "morgen" } };
    for (const auto& [feld, eingabe] : faelle) {
        SCOPED_TRACE(feld);
        const QString vorher = box(feld)->text();
        box(feld)->setText(QString::fromLatin1(eingabe));
        dialogs.clear();
        EXPECT_FALSE(window->ZugangUebernehmen());
        EXPECT_EQ(dialogs.shown().size(), 1);
        // The wrong entry stays in the box for the user to correct.
        EXPECT_EQ(box(feld)->text(), QString::fromLatin1(eingabe));
        // The old text is put back so that the next case has one wrong field again, and so that
        // the take-over at the end can succeed.
        box(feld)->setText(vorher);
    }
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    EXPECT_TRUE(window->ZugangUebernehmen());
}

TEST_F(PostingWindow, ADeletedReceiptRowRaisesNoBatchCounter)
{
    open();
    buchungsart(4);
    // If the counter were raised at the take-over, this batch would leave 815 behind.
    zugang("B", QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("L-0815"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    // ZeileLoeschen() works on the selected row and asks question 39 first.
    liste("lvEinlagern")->setSelectedRow(0);
    dialogs.answerYes(meldung(39));
    window->ZeileLoeschen();
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 0);
    // a receipt of another batch is posted (choosing the article again frees the entry)
    combo("cmbLagerArtikelstamm")->setListIndex(-1);
    zugang("B", QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("L-0009"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    combo("cmbLagerzonen")->setValue(1);
    dialogs.answerYes(meldung(35));
    // Answering no to 43 does not undo the posting: Verbuchen() still returns true.
    dialogs.answerNo(meldung(43));
    ASSERT_TRUE(window->Verbuchen());
    // 9 comes from L-0009, the batch that was posted; the deleted row's 815 left no trace.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE Mandant = 1 AND ChargeID = 1")), 9);
}

TEST_F(PostingWindow, CancelAnsweredNoKeepsEverythingClosingDeletesOnlyThisLogInsRows)
{
    // the same user logged in a second time has rows of its own
    Session zweite = stock.session;
    // The copy keeps the user and changes the login number, 7 in the fixture, to 8. Rows must
    // therefore be told apart by login and not by user name.
    zweite.lngLoginNr = 8;
    {
        db::UnitOfWork unit(db());
        lb::Zugang z;
        z.buchungsartID = 4;
        z.artikelNr = QStringLiteral("A");
        z.mengeProPack = dez("1");
        z.menge = dez("1");
        lb::tmpLagerbuchung(zweite, unit, z, 1, 0);
        // The row has to be committed before the window opens, so that it exists for good when
        // closing deletes the other rows.
        unit.commit();
    }
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("6"), QStringLiteral("2"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    dialogs.answerNo(meldung(38));
    window->Abbrechen();
    EXPECT_EQ(liste("lvEinlagern")->rowCount(), 2);
    EXPECT_EQ(reiter(), 2);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE LoginNr = 7")), 2);
    // Declining the deletion of a single row must likewise leave both rows in the table.
    dialogs.answerNo(meldung(39));
    window->ZeileLoeschen();
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE LoginNr = 7")), 2);
    // closing asks as cancelling does
    dialogs.answerYes(meldung(38));
    window->close();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE LoginNr = 7")), 0);
    // The row of the second login survives although it belongs to the same user.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE LoginNr = 8")), 1);
}

TEST_F(PostingWindow, ASortedUnitListStillTakesTheUnitClicked)
{
    const lb::Lagerort platz = StockFixture::platz(QStringLiteral("01-01-01"));
    const qint64 klein = stock.zugang(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("4"), platz).first();
    const qint64 gross = stock.zugang(QStringLiteral("A"), QStringLiteral("9"), QStringLiteral("9"), platz).first();
    open();
    buchungsart(7);
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("A"));
    liste("lvMengen")->setSort(0, Qt::DescendingOrder);
    // The larger unit was posted second but now stands first, so a window that took the row number
    // as the order of loading would pick the wrong unit.
    ASSERT_EQ(einheitZeile(gross), 0);
    window->EinheitGeklickt(0);
    EXPECT_EQ(box("txtDaten(21)")->text(), QStringLiteral("9,00"));
    box("txtDaten(22)")->setText(QStringLiteral("2"));
    dialogs.answerYes(meldung(44));
    ASSERT_TRUE(window->EntnahmeUebernehmen());
    // 9 less 2 leaves 7 on the larger unit and the smaller keeps its 4. The ids follow the order
    // of posting, so the smaller comes first.
    EXPECT_EQ(ids(db(),
                  QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID IN (%1, %2) ORDER BY BuchungsID")
                      .arg(klein)
                      .arg(gross)),
        QStringLiteral("4 7"));
}

TEST_F(PostingWindow, RefusedIssueLeavesNoRowBehind)
{
    const qint64 einheit = stock
                               .zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"),
                                   StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    open();
    buchungsart(7);
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("A"));
    window->EinheitGeklickt(einheitZeile(einheit));
    box("txtDaten(22)")->setText(QStringLiteral("4"));
    // meanwhile another workstation reserves the unit
    stock.exec(
        QStringLiteral("UPDATE Buchungseinheiten SET Reserviermenge = 8 WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    // The article's balance gets the same reservation as its unit, so the two still agree when the
    // engine reads them.
    stock.exec(QStringLiteral("UPDATE ArtikelstammLager SET Reserviermenge = 8 WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    dialogs.answerYes(meldung(44));
    // The list was loaded before the reservation and still offered 10. The refusal has to come
    // from the values read at the commit: 10 less 8 leaves 2, and 4 are wanted.
    EXPECT_FALSE(window->EntnahmeUebernehmen());
    // message 48 with the engine's reason: what the unit holds free and what was to be taken
    EXPECT_TRUE(dialogs.messages().contains(meldung(48) + u'\n'
        + QStringLiteral("Die Buchungseinheit %1 hat nur 2 frei und unreserviert; entnommen werden sollten 4.").arg(einheit)))
        << dialogs.messages().join(u'|').toStdString();
    // The issue's scratch row must go with the refusal; otherwise the next attempt would find it.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }), dez("10"));
    // the list shows what is left to take
    EXPECT_EQ(liste("lvMengen")->text(einheitZeile(einheit), 0), QStringLiteral("2,00"));
}

// The word beside the grey "Übernehmen" of a receipt names what is wrong with the box just
// changed: 22 for a negative number, 15 for no number; an empty box needs no word, the button
// waits all the same.
TEST_F(PostingWindow, TheReceiptHintNamesANegativeOrNoNumberAndNothingForAnEmptyBox)
{
    struct Fall {
        const char* box;
        const char* eingabe;
        int hinweis; // 0: none
    };
    const Fall faelle[] = {
        { "txtDaten(8)", "-5", 22 },
        { "txtDaten(9)", "-1", 22 },
        { "txtDaten(8)", "", 0 },
        { "txtDaten(9)", "", 0 },
        { "txtDaten(8)", "fünf", 15 },
    };
    open();
    buchungsart(4);
    auto* hinweis = window->control<QLabel>(QStringLiteral("lblHinweis(0)"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.box) + " \"" + f.eingabe + "\"");
        // Fills the receipt completely again, so the button is free before each wrong entry and
        // the hint belongs to the box changed last.
        zugang("A", QStringLiteral("5"), QStringLiteral("2"));
        ASSERT_TRUE(frei("cmdUebernehmen(0)"));
        // The entry is read as UTF-8 because "fünf" holds an umlaut.
        box(f.box)->setText(QString::fromUtf8(f.eingabe));
        EXPECT_FALSE(frei("cmdUebernehmen(0)"));
        EXPECT_EQ(hinweis->isVisibleTo(window.get()), f.hinweis != 0);
        EXPECT_EQ(hinweis->text(), f.hinweis ? meldung(f.hinweis) : QString());
    }
}

// Units "0" skip the split and leave the button as it was, but price and weight still follow the
// quantity; the take-over then writes what the boxes hold: the partial unit with the whole
// quantity, or, with no partial unit either, message 213 and nothing.
TEST_F(PostingWindow, NoUnitsStillWeighAndPriceAndTheTakeOverSaysWhy)
{
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("2")); // 2 units of 2 and a partial one of 1
    box("txtDaten(7)")->setText(QStringLiteral("2"));
    combo("cmbPreiseinheit")->setListIndex(0);
    combo("cmbWahrung")->setListIndex(0);
    ASSERT_EQ(box("txtDaten(11)")->text(), QStringLiteral("1"));
    // The units are set to 0 before the quantity changes, so the split is skipped for the 6 and
    // the partial unit of 1 from the first entry remains.
    box("txtDaten(9)")->setText(QStringLiteral("0"));
    box("txtDaten(8)")->setText(QStringLiteral("6"));
    EXPECT_TRUE(frei("cmdUebernehmen(0)")) << "the button keeps its state";
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(14)")->text()), dez("6")) << "6 of 1 kg";
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(15)")->text()), dez("12")) << "6 at 2";

    box("txtDaten(11)")->setText(QStringLiteral("0"));
    dialogs.clear();
    // With neither whole units nor a partial one there is nothing to carry the 6, so the take-over
    // refuses.
    EXPECT_FALSE(window->ZugangUebernehmen());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(213) });
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);

    box("txtDaten(11)")->setText(QStringLiteral("1"));
    dialogs.clear();
    ASSERT_TRUE(window->ZugangUebernehmen());
    // One scratch row with the full 6, marked as one partial unit.
    EXPECT_EQ(ids(db(), QStringLiteral("SELECT Menge, AnzahlAnbruch FROM tmpLagerbuchung")), QStringLiteral("6:1"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT SUM(Gewicht) FROM tmpLagerbuchung")), dez("6"));
}

// The quantity per pack and the partial unit are proposed and can be typed over once an article
// is chosen; the take-over writes the units as typed when they make the quantity, and refuses
// them with message 213 when they do not.
TEST_F(PostingWindow, TheComputedUnitBoxesCanBeTypedOverOnceAnArticleIsChosen)
{
    open();
    buchungsart(4);
    EXPECT_FALSE(frei("txtDaten(10)"));
    EXPECT_FALSE(frei("txtDaten(11)"));
    zugang("A", QStringLiteral("10"), QStringLiteral("2"));
    for (const char* b : { "txtDaten(10)", "txtDaten(11)" }) {
        EXPECT_TRUE(frei(b)) << b;
        EXPECT_FALSE(box(b)->isLocked()) << b;
    }
    EXPECT_EQ(box("txtDaten(10)")->text(), QStringLiteral("5"));
    box("txtDaten(10)")->setText(QStringLiteral("5"));
    // Two units of 5 already make the 10, so a partial unit has no quantity left and the take-over
    // must refuse.
    box("txtDaten(11)")->setText(QStringLiteral("1")); // 2 × 5 leave nothing for it
    dialogs.clear();
    EXPECT_FALSE(window->ZugangUebernehmen());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(213) });
    box("txtDaten(10)")->setText(QStringLiteral("4"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    // Two units of 4 leave 2 for the one partial unit, which makes 4 + 4 + 2 = 10 again.
    EXPECT_EQ(ids(db(), QStringLiteral("SELECT Menge FROM tmpLagerbuchung ORDER BY tmpBuchungsID")), QStringLiteral("4 4 2"));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT SUM(Menge) FROM tmpLagerbuchung")), dez("10"));
    for (const char* b : { "txtDaten(8)", "txtDaten(9)", "txtDaten(10)", "txtDaten(11)" })
        EXPECT_FALSE(frei(b)) << b << " is locked after the take-over";
}

// Leaving the price shows it with two decimals and thousands points.
TEST_F(PostingWindow, ThePriceIsFormattedOnLeaving)
{
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("1"));
    // The point separates thousands and the third decimal is rounded, so 0,126 becomes 0,13. An
    // empty price stays empty and does not turn into 0,00.
    const std::pair<const char*, const char*> faelle[]
        = { { "1234,5", "1.234,50" }, { "7", "7,00" }, { "0,126", "0,13" }, { "", "" } };
    for (const auto& [eingabe, gezeigt] : faelle) {
        SCOPED_TRACE(eingabe);
        box("txtDaten(7)")->setText(QString::fromLatin1(eingabe));
        // Setting the text does not format it. The signal is sent by hand, so the test needs no
        // real change of focus.
        Q_EMIT box("txtDaten(7)")->focusOut();
        EXPECT_EQ(box("txtDaten(7)")->text(), QString::fromLatin1(gezeigt));
    }
}

} // namespace

// A posting the commit refuses or that fails says why, with the log-book row its routine names:
// an article whose stock data row is missing (saved with "Lager", the tab never saved) is refused
// with message 37 and the engine's reason, the commit's row naming it; a commit the database
// refuses writes the commit's row ("Buchungseinheiten aus: modLagerbuchung") with the detailed box
// and the database's number, then 37; a journal row the database refuses writes the journal's row
// with the box, then 41 and 37. Nothing is posted, the scratch rows stay. A purchase-order
// position that is gone is message 42 with the critical icon, and the posting goes through.
// Both engines.
TEST_F(PostingWindow, ARefusedOrFailedCommitSaysWhyWithItsLogRow)
{
    const bool pg = database.engine() == db::Engine::PostgreSQL;
    // Makes the next insert into the table fail inside the database. PostgreSQL needs a function
    // for its trigger, which is replaced on the second use; SQLite raises the error in the trigger
    // body.
    const auto stoeren = [&](const QString& tabelle) {
        if (pg) {
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                           "'Stoerung'; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON ") + tabelle
                + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION stoerung()"));
        } else {
            db().execDirect(QStringLiteral("CREATE TRIGGER stoerung BEFORE INSERT ON ") + tabelle
                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
        }
    };
    // PostgreSQL names a trigger together with its table, SQLite by its name alone.
    const auto entstoeren = [&](const QString& tabelle) {
        db().execDirect(pg ? QStringLiteral("DROP TRIGGER stoerung ON ") + tabelle : QStringLiteral("DROP TRIGGER stoerung"));
    };
    const QString grund = QStringLiteral("Der Artikel \"A\" hat keine Lagerdaten (ArtikelstammLager).");
    struct Fall {
        const char* was;
        QString tabelle; // refusing inserts; empty: the article's stock row is missing
        QString funktion, eintrag;
        QList<qint32> danach; // after the detailed box
    };
    // The refusal by the engine is logged with its own reason, the failures of the database with
    // the text of the routine that was writing. The journal's failure brings two messages, its own
    // 41 and then 37 for the whole posting.
    const Fall faelle[] = {
        { "the stock data row missing", {}, QStringLiteral("Buchungseinheiten aus: modLagerbuchung"), grund, {} },
        { "the units refused", QStringLiteral("Buchungseinheiten"), QStringLiteral("Buchungseinheiten aus: modLagerbuchung"),
            QStringLiteral("Fehler beim schreiben der Tabelle Buchungseinheiten"), { 37 } },
        { "the journal refused", QStringLiteral("Lagerbewegungen"), QStringLiteral("Lagerbewegung aus: modLagerbuchung"),
            QStringLiteral("Fehler beim schreiben der Lagerbewegung"), { 41, 37 } },
    };
    stock.exec(QStringLiteral("UPDATE Buchungsarten SET ProtokollierungJN = 1 WHERE Mandant = 1 AND BuchungsartID = 4"));
    open();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        buchungsart(4);
        zugang("A", QStringLiteral("5"), QStringLiteral("1"));
        ASSERT_TRUE(window->ZugangUebernehmen());
        zielZone();
        // The counts are taken after the take-over and before the disturbance, so equality below
        // means that the commit left neither units behind nor scratch rows missing.
        const qint64 einheiten = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten"));
        const qint64 zeilen = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung"));
        const qint64 logbuch = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        // The disturbance comes after the take-over, so it strikes the commit and not the entry.
        if (f.tabelle.isEmpty())
            stock.exec(QStringLiteral("DELETE FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'"));
        else
            stoeren(f.tabelle);
        dialogs.clear();
        dialogs.answerYes(meldung(35));
        EXPECT_FALSE(window->Verbuchen());
        // Removed at once, before the next posting writes to the same table.
        if (!f.tabelle.isEmpty())
            entstoeren(f.tabelle);
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten")), einheiten);
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), zeilen);
        ASSERT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
        // Newest row first, so first() is the one this commit wrote.
        const db::RowSet log
            = db().query(QStringLiteral("SELECT Funktion, Eintrag, ErrNummer FROM Logbuch ORDER BY LogbuchID DESC"));
        const db::Row zeile = log.first();
        EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), f.funktion);
        EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), f.eintrag);
        const QList<ScriptedDialogs::Shown> boxen = dialogs.shown();
        ASSERT_FALSE(boxen.isEmpty());
        if (f.tabelle.isEmpty()) {
            // the refusal: message 37 with the engine's reason, nothing else
            ASSERT_EQ(boxen.size(), 2) << dialogs.messages().join(u'|').toStdString(); // the question 35 and 37
            EXPECT_EQ(boxen[1].text, meldung(37) + u'\n' + grund);
            EXPECT_EQ(boxen[1].icon, ui::Icon::Question);
            EXPECT_EQ(zeile.integer(QStringLiteral("ErrNummer")), 37);
            // The stock data row is put back because the following cases post the same article and
            // must fail for their own reason.
            stock.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, StandortID, LagerID, LagerbereichID) "
                                      "VALUES (1, 'A', 1, 1, 1)"));
        } else {
            // the database's failure: its number in the row and in the detailed box, then the
            // messages
            const qint32 nummer = qint32(zeile.integer(QStringLiteral("ErrNummer")));
            // Neither zero nor the message number 37, which the refusal logs: the row must carry
            // the database's own error number.
            EXPECT_NE(nummer, 0);
            EXPECT_NE(nummer, 37);
            // Question 35 and the detailed box, then the messages: three dialogs when the units
            // are refused, four when the journal is.
            ASSERT_EQ(boxen.size(), 2 + f.danach.size()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(boxen[1].text.startsWith(meldung(13))) << boxen[1].text.toStdString();
            EXPECT_TRUE(boxen[1].text.contains(QStringLiteral("Function: ") + f.funktion)) << boxen[1].text.toStdString();
            EXPECT_TRUE(boxen[1].text.contains(QStringLiteral("Error Number: %1").arg(nummer))) << boxen[1].text.toStdString();
            for (qsizetype i = 0; i < f.danach.size(); ++i) {
                EXPECT_EQ(boxen[2 + i].text, meldung(f.danach[i]));
                // Message 37 carries the question icon, whereas 41 is shown as critical.
                EXPECT_EQ(boxen[2 + i].icon, f.danach[i] == 37 ? ui::Icon::Question : ui::Icon::Critical);
            }
        }
        dialogs.answerYes(meldung(38));
        window->Abbrechen();
    }

    // a purchase-order position that is gone: 42 with the critical icon, the unit is posted
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("1"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    zielZone();
    // The scratch row is tied to order 999 after the take-over, so the missing position is noticed
    // during the commit.
    stock.exec(QStringLiteral("UPDATE tmpLagerbuchung SET LieferantID = 'L100', BelegNr = 999, BelegPosition = 1, "
                              "Belegdatum = ? WHERE Mandant = 1"),
        { QDateTime::currentDateTime() });
    dialogs.clear();
    dialogs.answerYes(meldung(35));
    dialogs.answerYes(meldung(43));
    EXPECT_TRUE(window->Verbuchen());
    bool gezeigt = false;
    // Message 42 appears among the questions, so it is searched for rather than expected at a
    // fixed position.
    for (const ScriptedDialogs::Shown& b : dialogs.shown()) {
        if (b.text == meldung(42)) {
            gezeigt = true;
            EXPECT_EQ(b.icon, ui::Icon::Critical);
        }
    }
    EXPECT_TRUE(gezeigt) << dialogs.messages().join(u'|').toStdString();
    stock.orakel();
}

// The server ends the session while a posting is committed (PostgreSQL), here as its journal row
// is written: the lost connection is told as everywhere, with its log-book row and message 55,
// not as a journal row not written (41) or a posting refused (37). Nothing is posted, the scratch
// rows stay.
TEST_F(PostingWindow, ALostConnectionWhilePostingShowsMessage55)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    stock.exec(QStringLiteral("UPDATE Buchungsarten SET ProtokollierungJN = 1 WHERE Mandant = 1 AND BuchungsartID = 4"));
    open();
    buchungsart(4);
    zugang("A", QStringLiteral("5"), QStringLiteral("1"));
    ASSERT_TRUE(window->ZugangUebernehmen());
    zielZone();
    const qint64 einheiten = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten"));
    const qint64 logbuch = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    // the server ends the session that writes the journal row
    db().execDirect(QStringLiteral("CREATE FUNCTION sitzung_beenden() RETURNS trigger AS $$ BEGIN PERFORM "
                                   "pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql"));
    // The session ends inside the commit's own insert, after question 35 has been answered and
    // before the posting is complete.
    db().execDirect(QStringLiteral(
        "CREATE TRIGGER sitzung_beenden BEFORE INSERT ON Lagerbewegungen FOR EACH ROW EXECUTE FUNCTION sitzung_beenden()"));
    dialogs.clear();
    dialogs.answerYes(meldung(35));
    EXPECT_FALSE(window->Verbuchen());
    // The trigger is dropped over a second connection, since the session that committed has just
    // been ended.
    const std::shared_ptr<db::Database> admin = database.openSecond();
    admin->execDirect(QStringLiteral("DROP TRIGGER sitzung_beenden ON Lagerbewegungen"));
    QStringList meldungen;
    // Question 35 is left out, so message 55 has to be the one message shown.
    for (const ScriptedDialogs::Shown& b : dialogs.shown())
        if (b.kind == ScriptedDialogs::Shown::Message)
            meldungen.append(b.text);
    EXPECT_EQ(meldungen, QStringList { meldung(55) });
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten")), einheiten);
    // The scratch rows were written before the commit began and must outlive its failure, so the
    // posting can be tried again.
    EXPECT_GT(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    ASSERT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ErrNummer FROM Logbuch ORDER BY LogbuchID DESC")).toInt(),
        db::DbError::ConnectionFailedNumber);
}

// The server has ended the session (PostgreSQL) when a step of the posting window reads its
// question or its mandatory check's message before it writes: the step takes the window's
// lost-connection path (its log-book row and message 55), nothing is posted or discarded, the
// scratch rows stay, and a window asked to close stays open.
TEST_F(PostingWindow, AStepThatReadsFirstOnALostConnectionTellsItAndKeepsTheScratchRows)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const qint64 einheit = stock
                               .zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"),
                                   StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    // Common preparation for the steps that work on waiting rows: 6 of article A in two units,
    // with the first row selected because deleting needs a selection.
    const auto erfasst = [this] {
        buchungsart(4);
        zugang("A", QStringLiteral("6"), QStringLiteral("2"));
        ASSERT_TRUE(window->ZugangUebernehmen());
        ASSERT_GT(liste("lvEinlagern")->rowCount(), 0);
        liste("lvEinlagern")->setSelectedRow(0);
    };
    // vorbereiten runs while the connection is alive and tun after it has ended; funktion is the
    // routine the log row must name.
    struct Schritt {
        const char* name;
        std::function<void()> vorbereiten;
        std::function<void()> tun;
        const char* funktion;
    };
    const Schritt schritte[] = {
        { "post", erfasst, [this] { window->Verbuchen(); }, "cmdVerbuchen_Click" },
        { "cancel", erfasst, [this] { window->Abbrechen(); }, "cmdAbbruch_Click" },
        { "delete", erfasst, [this] { window->ZeileLoeschen(); }, "cmdLoeschen_Click" },
        { "close", erfasst, [this] { window->close(); }, "Form_QueryUnload" },
        // a batch article's receipt without its batch number
        { "receipt take-over",
            [this] {
                buchungsart(4);
                zugang("B", QStringLiteral("5"), QStringLiteral("1"));
                box("txtDaten(6)")->setText(QString());
            },
            [this] { window->ZugangUebernehmen(); }, "cmdUebernehmen_Click" },
        { "issue",
            [this, einheit] {
                buchungsart(7);
                combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("A"));
                window->EinheitGeklickt(einheitZeile(einheit));
                box("txtDaten(22)")->setText(QStringLiteral("1"));
            },
            [this] { window->EntnahmeUebernehmen(); }, "cmdUebernehmen_Click" },
    };
    // Number of rows and sum of quantities together, so a changed quantity is noticed as well as a
    // missing row. COALESCE gives 0 for an empty table, where SUM alone would be null.
    const QString inhalt = QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Menge), 0) FROM %1");
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        open();
        s.vorbereiten();
        const QString einheiten = ids(db(), inhalt.arg(QStringLiteral("Buchungseinheiten")));
        const QString zeilen = ids(db(), inhalt.arg(QStringLiteral("tmpLagerbuchung")));
        const qint64 logbuch = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        dialogs.clear();
        {
            const std::shared_ptr<db::Database> admin = database.openSecond();
            // The process number is asked over the connection that is to end, while it still
            // answers.
            const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            // With a timeout the call waits, here up to 60000 milliseconds, and returns true once
            // the session is really gone. Without the wait the step could still reach a living
            // connection.
            ASSERT_TRUE(
                admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        }
        // The window has to handle the failure itself. An exception that gets out is recorded as a
        // failure and the remaining steps still run.
        try {
            s.tun();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the failure left the step: " << e.what();
        }
        QStringList meldungen;
        for (const ScriptedDialogs::Shown& b : dialogs.shown())
            meldungen.append(b.text);
        // All dialogs count here, questions too: the step fails while reading its text, so message
        // 55 is the first thing the user sees.
        EXPECT_EQ(meldungen, QStringList { meldung(55) });
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
        const db::RowSet zeile = db().query(QStringLiteral("SELECT Funktion, ErrNummer FROM Logbuch ORDER BY LogbuchID DESC"));
        if (!zeile.isEmpty()) {
            EXPECT_EQ(zeile.first().text(QStringLiteral("Funktion")),
                QString::fromLatin1(s.funktion) + QStringLiteral(" aus: frmLagerbuchung"));
            EXPECT_EQ(zeile.first().integer(QStringLiteral("ErrNummer")), db::DbError::ConnectionFailedNumber);
        }
        EXPECT_EQ(ids(db(), inhalt.arg(QStringLiteral("Buchungseinheiten"))), einheiten);
        EXPECT_EQ(ids(db(), inhalt.arg(QStringLiteral("tmpLagerbuchung"))), zeilen);
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
        dialogs.clear();
        // The kept scratch rows are removed by hand, so that the next step's window starts without
        // them.
        stock.exec(QStringLiteral("DELETE FROM tmpLagerbuchung"));
        window.reset();
    }
}
