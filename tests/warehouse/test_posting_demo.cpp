// The stock posting and blocking windows on the demo database, both engines: what the demo's
// articles and units weigh when they are received, transferred and issued; a bin dropped onto
// the outgoing row of a transfer; units placed on a bin and then placed again by choosing the
// place; closing the window with entries not posted; blocking a unit that is partly reserved.
// The stock invariants are checked after every posting.
#include "DemoPostingFixture.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "ui/Buttons.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

namespace lb = warehouse::modLagerbuchung;

// A receipt of a demo article in one of the demo's units: the single weight the window proposes
// and the weight of the whole receipt.
struct Wiegefall {
    const char* name;
    const char* artikel;
    const char* einheit;
    const char* menge;
    const char* einheiten;
    const char* einzelgewicht;
    const char* gesamt;
};

void PrintTo(const Wiegefall& f, std::ostream* os)
{
    *os << f.name;
}

const Wiegefall kWiegefaelle[] = {
    // "Sack zu 25 kg": 25 kg a Sack, the Sack's factor 25 is no second factor
    { "SackInSack", "10020", "Sack", "60", "2", "25", "1500" },
    // the same article counted in kilograms: a kilogram weighs a kilogram
    { "SackInKilogramm", "10020", "kg", "100", "1", "1", "100" },
    // a can of 8.5 kg, counted in pieces (a unit without kg factor)
    { "KanisterInStueck", "10010", "St", "10", "2", "8,5", "85" },
    // raw material in kilograms
    { "RohstoffInKilogramm", "20010", "kg", "250", "1", "1", "250" },
};

class ReceiptWeight : public DemoPosting, public ::testing::WithParamInterface<Wiegefall> { };

TEST_P(ReceiptWeight, OneRuleForTheWholeReceiptAndItsUnits)
{
    const Wiegefall& f = GetParam();
    open();
    buchungsart("Wareneingang");
    EXPECT_FALSE(box("txtDaten(12)")->isEnabled()) << "nothing to weigh before an article is chosen";
    combo("cmbLagerArtikelstamm")->setValue(QString::fromLatin1(f.artikel));
    combo("cmbMengeneinheit")->setValue(einheit(f.einheit));
    box("txtDaten(6)")->setText(QStringLiteral("WG-1")); // the batch of a batch article
    box("txtDaten(8)")->setText(QString::fromLatin1(f.menge));
    box("txtDaten(9)")->setText(QString::fromLatin1(f.einheiten));
    EXPECT_EQ(box("txtDaten(12)")->text(), QString::fromLatin1(f.einzelgewicht));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(14)")->text()), dez(f.gesamt));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(reiter(), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(Gewicht) FROM tmpLagerbuchung")), dez(f.gesamt));
    dialogs.answerYes(meldung(38));
    klicken("cmdAbbruch");
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
}

INSTANTIATE_TEST_SUITE_P(Lager, ReceiptWeight, ::testing::ValuesIn(kWiegefaelle),
    [](const ::testing::TestParamInfo<Wiegefall>& p) { return std::string(p.param.name); });

class DemoPostingWindow : public DemoPosting {
protected:
    Decimal belegt(const QString& platz)
    {
        return zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = ?"), { platz });
    }
    QString platzVon(qint64 einheit)
    {
        return db::values::text(db().scalar(
            QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }));
    }
    void verbuchen()
    {
        dialogs.answerYes(meldung(35));
        dialogs.answerYes(meldung(43));
        klicken("cmdVerbuchen");
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_TRUE(dialogs.messages().contains(meldung(36)));
        dialogs.clear();
    }
    // Checks the unit of the list that shows the unit (transfer: its check box; withdrawal: a click).
    void einheitWaehlen(qint64 einheit)
    {
        auto* lv = liste("lvMengen");
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 18) == QString::number(einheit)) {
                if (lv->checkBoxes())
                    lv->setChecked(r, true);
                else
                    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(r)).center());
                return;
            }
        ADD_FAILURE() << "unit " << einheit << " is not listed";
    }
};

// 60 Sack of 10020 received in two units of 30 weigh 750 kg each, as the demo's own 30 Sack do,
// and fit its empty bins; a transfer of 10 Sack moves 250 kg, a withdrawal of 5 Sack takes 125 kg;
// a single weight typed over the proposal is the one posted.
TEST_F(DemoPostingWindow, ReceiptTransferAndIssueWeighTheSameWay)
{
    const qint64 demoeinheit = einheitVon("10020");
    EXPECT_EQ(zahl(QStringLiteral("SELECT Gewicht FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { demoeinheit }),
        dez("750"));
    open();
    buchungsart("Wareneingang");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10020"));
    ASSERT_EQ(combo("cmbMengeneinheit")->value().toInt(), einheit("Sack"));
    EXPECT_TRUE(box("txtDaten(12)")->isEnabled());
    EXPECT_FALSE(box("txtDaten(12)")->isLocked()) << "the single weight takes typing";
    EXPECT_TRUE(box("txtDaten(13)")->isLocked());
    // the pallet's empty and greatest stacking weight and the receipt's weight in German form
    EXPECT_EQ(box("txtPackmittel(0)")->text(), QStringLiteral("25,00"));
    EXPECT_EQ(box("txtPackmittel(1)")->text(), QStringLiteral("4.000,00"));
    box("txtDaten(6)")->setText(QStringLiteral("ZS-2024-01"));
    box("txtDaten(8)")->setText(QStringLiteral("60"));
    box("txtDaten(9)")->setText(QStringLiteral("2"));
    EXPECT_EQ(box("txtDaten(14)")->text(), QStringLiteral("1.500,00"));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(reiter(), 2);
    combo("cmbLagerzonen")->setListIndex(0);
    QString a;
    QString b;
    ASSERT_TRUE(ablegen(0, &a));
    ASSERT_TRUE(ablegen(1, &b));
    verbuchen();
    EXPECT_EQ(belegt(a), dez("750"));
    EXPECT_EQ(belegt(b), dez("750"));
    orakel();

    // transfer of 10 Sack of the unit on bin a to another empty bin: 250 kg go with them
    const qint64 aufA = anzahl(
        QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 AND Stellplatz = ? AND Menge > 0"), { a });
    buchungsart("Umbuchung");
    ASSERT_EQ(reiter(), 1);
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("10020"));
    combo("cmbCharge")->setValue(QStringLiteral("ZS-2024-01"));
    einheitWaehlen(aufA);
    box("txtDaten(22)")->setText(QStringLiteral("10"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(25)")->text()), dez("250"));
    klicken("cmdUebernehmen(1)");
    ASSERT_EQ(reiter(), 2);
    zielWaehlen();
    QString c;
    ASSERT_TRUE(ablegen(zeileMitMenge("10"), &c));
    verbuchen();
    EXPECT_EQ(belegt(a), dez("500"));
    EXPECT_EQ(belegt(c), dez("250"));
    orakel();

    // withdrawal of 5 Sack from the unit on bin c: 125 kg leave
    const qint64 aufC = anzahl(
        QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 AND Stellplatz = ? AND Menge > 0"), { c });
    buchungsart("Entnahme");
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("10020"));
    combo("cmbCharge")->setValue(QStringLiteral("ZS-2024-01"));
    einheitWaehlen(aufC);
    box("txtDaten(22)")->setText(QStringLiteral("5"));
    dialogs.answerYes(meldung(44));
    klicken("cmdUebernehmen(1)");
    EXPECT_EQ(belegt(c), dez("125"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Gewicht FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { aufC }), dez("125"));
    orakel();

    // a single weight typed over the proposal: 10 Sack of 26 kg
    buchungsart("Wareneingang");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10020"));
    box("txtDaten(6)")->setText(QStringLiteral("ZS-2024-02"));
    box("txtDaten(8)")->setText(QStringLiteral("10"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    box("txtDaten(12)")->setText(QStringLiteral("26"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(14)")->text()), dez("260"));
    klicken("cmdUebernehmen(0)");
    combo("cmbLagerzonen")->setListIndex(0);
    QString d;
    ASSERT_TRUE(ablegen(0, &d));
    verbuchen();
    EXPECT_EQ(belegt(d), dez("260"));
    orakel();
}

// A bin dropped onto the outgoing row of a transfer is refused and the row keeps the bin of its
// unit; the incoming row takes it. After the posting the source bin carries the weight of what
// is left on it.
TEST_F(DemoPostingWindow, ABinDroppedOnTheOutgoingRowIsRefused)
{
    const qint64 kanister = einheitVon("10010"); // 20 St of 8.5 kg: 170 kg, beside a second unit of 20
    const QString quelle = platzVon(kanister);
    ASSERT_EQ(belegt(quelle), dez("340"));
    open();
    buchungsart("Umbuchung");
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("10010"));
    combo("cmbCharge")
        ->setValue(db::values::text(db().scalar(
            QStringLiteral("SELECT Charge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { kanister })));
    einheitWaehlen(kanister);
    box("txtDaten(22)")->setText(QStringLiteral("4"));
    klicken("cmdUebernehmen(1)");
    ASSERT_EQ(reiter(), 2);
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 2);
    zielWaehlen();
    const int ab = zeileMitMenge("-4");
    const int zu = zeileMitMenge("4");
    ASSERT_GE(ab, 0);
    ASSERT_GE(zu, 0);
    QString ziel;
    EXPECT_FALSE(ablegen(ab, &ziel));
    EXPECT_EQ(dialogs.lastText(), meldung(warehouse::Lagerfehler::AbgangBleibt));
    EXPECT_EQ(liste("lvEinlagern")->text(zeileMitMenge("-4"), 10), quelle);
    ASSERT_TRUE(ablegenAuf(zeileMitMenge("4"), ziel));
    verbuchen();
    EXPECT_EQ(belegt(quelle), dez("306"));
    EXPECT_EQ(belegt(ziel), dez("34"));
    orakel();

    // the engine keeps an outgoing row where it is, whoever asks
    const QList<qint64> zeilen = [&] {
        db::UnitOfWork unit(db());
        QList<qint64> ids;
        ids << lb::tmpLagerumbuchung(session, unit, { kanister, 6, dez("2"), dez("17"), true, true, {}, {}, 0, 0, {} });
        unit.commit();
        return ids;
    }();
    try {
        db::UnitOfWork unit(db());
        lb::TmpEinheitStellplatzSetzen(session, unit, zeilen.first(), { 1, 1, 1, 1, ziel });
        unit.commit();
        ADD_FAILURE() << "an outgoing row was placed on another bin";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::AbgangBleibt);
    }
    EXPECT_EQ(db::values::text(db().scalar(
                  QStringLiteral("SELECT Stellplatz FROM tmpLagerbuchung WHERE tmpBuchungsID = ?"), { zeilen.first() })),
        quelle);
}

// Units dragged onto a bin, and then placed again by choosing site, warehouse, area and zone,
// are posted at the zone the window shows.
TEST_F(DemoPostingWindow, UnitsPlacedAgainByChoosingThePlaceArePostedWhereTheWindowShows)
{
    open();
    buchungsart("Wareneingang");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10030"));
    box("txtDaten(8)")->setText(QStringLiteral("50"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(reiter(), 2);
    zielWaehlen();
    ASSERT_TRUE(ablegen(0));
    zielWaehlen();
    const qint32 zone = combo("cmbLagerzonen")->value().toInt();
    ASSERT_GT(zone, 0);
    EXPECT_EQ(liste("lvEinlagern")->text(0, 8), QString::number(zone));
    verbuchen();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10030' AND "
                                    "Buchungstext IS NULL AND LagerzoneID = ?"),
                  { zone }),
        1);
    orakel();
}

// Closing the window with entries not posted asks as "Abbruch" does: No keeps them and the
// window, Yes discards them.
TEST_F(DemoPostingWindow, ClosingWithEntriesNotPostedAsksFirst)
{
    open();
    buchungsart("Wareneingang");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10030"));
    box("txtDaten(8)")->setText(QStringLiteral("12"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 1);
    dialogs.answerNo(meldung(38));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 1);
    EXPECT_EQ(liste("lvEinlagern")->rowCount(), 1);
    dialogs.answerYes(meldung(38));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    // a window without entries closes without a question
    open();
    EXPECT_TRUE(window->close());
    orakel();
}

// A unit of 30 Sack with 12 reserved for an order: the block window offers the 18 a block can
// take and blocks them; when a further reservation comes in after the list was read, the block
// takes what is left and says how much that was.
TEST_F(DemoPostingWindow, BlockingAPartlyReservedUnitOffersAndSaysWhatItBlocks)
{
    const qint64 sack = einheitVon("10020");
    const auto reservieren = [&](const char* menge) {
        db::UnitOfWork unit(db());
        StockFixture::reservieren(session, unit, sack, QStringLiteral("10020"), dez(menge));
        unit.commit();
    };
    reservieren("12");
    warehouse::frmLagerbuchungSperre w(session, dialogs, search, [](QWidget&, const QString&) { return true; });
    w.Aufruf();
    w.show();
    w.control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setListIndex(0);
    w.control<ui::LookupCombo>(QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10020"));
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("18,00"));
    doppelklick(*lv, 0);
    auto* editor = w.control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    ASSERT_TRUE(editor->isVisibleTo(&w));
    EXPECT_EQ(ui::TextBox::parseDecimal(editor->text()), dez("18"));
    QLineEdit* zeile = editor->findChild<QLineEdit*>();
    zeile->selectAll();
    QTest::keyClicks(zeile, QStringLiteral("19"));
    QTest::keyClick(zeile, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisibleTo(&w)) << "more than a block can take stays in the editor";
    QTest::keyClick(zeile, Qt::Key_Escape);
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(99));
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("3")));
    EXPECT_FALSE(dialogs.messages().contains(meldung(warehouse::Lagerfehler::TeilGebucht) + QStringLiteral(" 18")));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("18"));
    EXPECT_EQ(lv->rowCount(), 0) << "nothing left to block";
    orakel();

    // released again, the list read, then 5 more reserved elsewhere: 13 are blocked, and said so
    {
        db::UnitOfWork unit(db());
        lb::BuchungseinheitSperren(session, unit, sack, dez("-18"), lb::Art::Sperre);
        unit.commit();
    }
    w.ListeLaden();
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("18,00"));
    reservieren("5");
    lv->setSelectedRow(0);
    dialogs.clear();
    dialogs.answerYes(meldung(99));
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("3")));
    EXPECT_EQ(dialogs.lastText(), meldung(warehouse::Lagerfehler::TeilGebucht) + QStringLiteral(" 13"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("13"));
    orakel();
    w.close();
}

} // namespace
