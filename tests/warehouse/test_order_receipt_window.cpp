// Goods received against a purchase order through the posting window and its dialog
// "Bestellpositionen für Lagerbuchung", on the demo database and both engines: the dialog is
// opened by "Suchen", used as a person would and closed every way it can be, the position taken
// is the one of the row chosen however the list is sorted, and a receipt of that posting type
// is booked on its position or not at all.
#include "DemoPostingFixture.h"
#include "db/RowSet.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "ui/Buttons.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/modBuchungserfassung.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

enum class Weg { Doppelklick, Funktion, Schliessen };

struct Auswahl {
    const char* name;
    Weg weg;
};

void PrintTo(const Auswahl& a, std::ostream* os)
{
    *os << a.name;
}

const Auswahl kWege[] = {
    { "Doppelklick", Weg::Doppelklick },
    { "PositionUebernehmenUndAusfuehren", Weg::Funktion },
    { "FensterSchliessen", Weg::Schliessen },
};

class OrderReceiptWindow : public DemoPosting, public ::testing::WithParamInterface<Auswahl> {
protected:
    QString position(int nr, const char* spalte)
    {
        return db::values::text(db().scalar(
            QStringLiteral("SELECT %1 FROM Bestellposition WHERE Mandant = 1 AND BestellNr = 900 AND Bestellposition = ?")
                .arg(QLatin1String(spalte)),
            { nr }));
    }
    Decimal geliefert(int nr)
    {
        return zahl(QStringLiteral("SELECT Liefermenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = 900 AND "
                                   "Bestellposition = ?"),
            { nr });
    }
};

// The dialog sorted by "Position" shows position 2 (10020) first; the row chosen there is the
// position taken, and the receipt books it; closing the dialog takes nothing. Neither way of
// closing brings the program down.
TEST_P(OrderReceiptWindow, TheRowChosenIsThePositionBookedAndTheDialogClosesCleanly)
{
    bestellung();
    open();
    buchungsart("Wareneingang aus Bestellung");
    ASSERT_EQ(reiter(), 0);
    combo("cmbLieferanten")->setValue(QStringLiteral("70001"));
    ASSERT_TRUE(combo("cmbLieferanten")->hasValue());
    bool gezeigt = false;
    imDialog([&](QWidget& dialog) {
        auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        ASSERT_NE(fenster, nullptr);
        gezeigt = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bestellpositionen für Lagerbuchung"));
        auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        ASSERT_EQ(lv->rowCount(), 2);
        QHeaderView* kopf = lv->header();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
            QPoint(kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2, kopf->height() / 2));
        ASSERT_EQ(lv->text(0, 1), QStringLiteral("2"));
        ASSERT_EQ(lv->text(0, 2), QStringLiteral("10020"));
        const QPoint zeile = lv->visualItemRect(lv->topLevelItem(0)).center();
        switch (GetParam().weg) {
        case Weg::Doppelklick:
            doppelklick(*lv, 0);
            break;
        case Weg::Funktion:
            QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, zeile);
            fenster->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QStringLiteral("2"));
            QTest::mouseClick(fenster->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
            break;
        case Weg::Schliessen:
            dialog.close();
            break;
        }
        EXPECT_FALSE(dialog.isVisible());
    });
    klicken("cmdSuchen(0)");
    ASSERT_TRUE(gezeigt);
    QApplication::processEvents();

    if (GetParam().weg == Weg::Schliessen) {
        EXPECT_FALSE(combo("cmbLagerArtikelstamm")->hasValue());
        EXPECT_EQ(box("txtDaten(3)")->text(), QString());
        EXPECT_EQ(box("txtDaten(4)")->text(), QString());
        window->close();
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
        return;
    }
    EXPECT_EQ(combo("cmbLagerArtikelstamm")->value(), QStringLiteral("10020"));
    EXPECT_EQ(box("txtDaten(3)")->text(), QStringLiteral("900"));
    EXPECT_EQ(box("txtDaten(4)")->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(8)")->text()), dez("60"));
    // 60 Sack of a new batch in two units of 30, each as heavy as the demo's own 30 Sack
    box("txtDaten(6)")->setText(QStringLiteral("ZS-900"));
    box("txtDaten(9)")->setText(QStringLiteral("2"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(14)")->text()), dez("1500"));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(reiter(), 2);
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 2);
    combo("cmbLagerzonen")->setListIndex(0);
    ASSERT_TRUE(ablegen(0));
    ASSERT_TRUE(ablegen(1));
    dialogs.answerYes(meldung(35));
    dialogs.answerNo(meldung(43));
    klicken("cmdVerbuchen");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(dialogs.messages().contains(meldung(36)));
    EXPECT_FALSE(dialogs.messages().contains(meldung(42)));
    EXPECT_EQ(geliefert(2), dez("60"));
    EXPECT_EQ(position(2, "Verarbeitungsstatus"), QStringLiteral("60"));
    EXPECT_EQ(geliefert(1), Decimal());
    EXPECT_EQ(position(1, "Verarbeitungsstatus"), QStringLiteral("30"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT SUM(Gewicht) FROM Buchungseinheiten WHERE Mandant = 1 AND BelegNr = 900")), dez("1500"));
    orakel();
}

INSTANTIATE_TEST_SUITE_P(Lager, OrderReceiptWindow, ::testing::ValuesIn(kWege),
    [](const ::testing::TestParamInfo<Auswahl>& p) { return std::string(p.param.name); });

class OrderReceiptRule : public DemoPosting { };

// "Wareneingang aus Bestellung" without the position chosen by "Suchen", or with another
// article or supplier than the position's, is refused with its message and writes nothing; the
// stock engine refuses such a receipt as well.
TEST_F(OrderReceiptRule, AReceiptFromAPurchaseOrderNeedsItsPosition)
{
    bestellung();
    open();
    buchungsart("Wareneingang aus Bestellung");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10020"));
    ASSERT_TRUE(combo("cmbLagerArtikelstamm")->hasValue());
    box("txtDaten(6)")->setText(QStringLiteral("ZS-1"));
    box("txtDaten(8)")->setText(QStringLiteral("10"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    klicken("cmdUebernehmen(0)");
    EXPECT_EQ(dialogs.lastText(), meldung(warehouse::Lagerfehler::BestellpositionNoetig));
    EXPECT_EQ(reiter(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);

    // the position taken, then the article changed to another: refused as well
    imDialog([](QWidget& dialog) {
        auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        ASSERT_NE(fenster, nullptr);
        auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        ASSERT_EQ(lv->rowCount(), 2);
        doppelklick(*lv, 1);
    });
    combo("cmbLieferanten")->setValue(QStringLiteral("70001"));
    klicken("cmdSuchen(0)");
    ASSERT_EQ(box("txtDaten(4)")->text(), QStringLiteral("2"));
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10010"));
    box("txtDaten(6)")->setText(QStringLiteral("ZS-1"));
    box("txtDaten(8)")->setText(QStringLiteral("10"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    dialogs.clear();
    klicken("cmdUebernehmen(0)");
    EXPECT_EQ(dialogs.lastText(), meldung(warehouse::Lagerfehler::BestellpositionNoetig));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    // back to the position's article: taken over onto position 2
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10020"));
    box("txtDaten(6)")->setText(QStringLiteral("ZS-1"));
    box("txtDaten(8)")->setText(QStringLiteral("10"));
    box("txtDaten(9)")->setText(QStringLiteral("1"));
    klicken("cmdUebernehmen(0)");
    EXPECT_EQ(reiter(), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE BelegNr = 900 AND BelegPosition = 2")), 1);
    dialogs.answerYes(meldung(38));
    window->close();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);

    namespace lb = warehouse::modLagerbuchung;
    lb::Zugang z;
    z.buchungsartID = lb::Buchungsart::Bestellung;
    z.artikelNr = QStringLiteral("10020");
    z.ort = { 1, 1, 1, 1, {} };
    z.mengeProPack = 5;
    z.menge = 5;
    try {
        warehouse::modBuchungserfassung::ZugangUebernehmen(session, db(), z, { 1, Decimal(5), 0, {} });
        ADD_FAILURE() << "a receipt of posting type 8 without its position was written";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::BestellpositionNoetig);
    }
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    orakel();
}

// The take-over fills the supplier's batch and the own batch each from its own column: a position
// without an own batch leaves the own batch empty, however the supplier's reads.
TEST_F(OrderReceiptRule, TheOwnBatchIsThePositionsOwnBatchOrEmpty)
{
    struct Fall {
        const char* eigene; // ChargeEigene of the position; nullptr: Null
        const char* lieferant; // ChargeLieferant
        const char* txt5; // supplier batch box
        const char* txt6; // own batch box
    };
    const Fall faelle[] = {
        { nullptr, "L-77", "L-77", "" },
        { "", "L-77", "L-77", "" },
        { "E-12", "L-77", "L-77", "E-12" },
        { "E-12", nullptr, "", "E-12" },
    };
    bestellung();
    open();
    buchungsart("Wareneingang aus Bestellung");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.eigene ? f.eigene : "Null") + " / " + (f.lieferant ? f.lieferant : "Null"));
        const auto wert = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        stock.exec(QStringLiteral("UPDATE Bestellposition SET ChargeEigene = ?, ChargeLieferant = ? WHERE Mandant = 1 AND "
                                  "BestellNr = 900 AND Bestellposition = 2"),
            { wert(f.eigene), wert(f.lieferant) });
        box("txtDaten(6)")->setText(QStringLiteral("vorher"));
        imDialog([](QWidget& dialog) {
            auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
            ASSERT_NE(fenster, nullptr);
            auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
            ASSERT_EQ(lv->rowCount(), 2);
            const int zeile = lv->text(0, 1) == QStringLiteral("2") ? 0 : 1;
            doppelklick(*lv, zeile);
        });
        combo("cmbLieferanten")->setValue(QStringLiteral("70001"));
        klicken("cmdSuchen(0)");
        ASSERT_EQ(box("txtDaten(4)")->text(), QStringLiteral("2"));
        EXPECT_EQ(box("txtDaten(5)")->text(), QString::fromLatin1(f.txt5));
        EXPECT_EQ(box("txtDaten(6)")->text(), QString::fromLatin1(f.txt6));
    }
}

// More than ordered, in several units: 75 Sack on position 2 (60 ordered), taken over in two
// full units of 37 and a partial one of 1. The commit books each unit on the position in turn
// (37, 74, 75): part-received, then received, and received it stays; the head follows its
// positions (position 1 is still open). Only the supplier invoice that books it makes it
// invoiced (90).
TEST_F(OrderReceiptRule, AnOverDeliveryInSeveralUnitsStaysReceivedUntilItsSupplierInvoice)
{
    bestellung();
    open();
    buchungsart("Wareneingang aus Bestellung");
    combo("cmbLieferanten")->setValue(QStringLiteral("70001"));
    imDialog([](QWidget& dialog) {
        auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        ASSERT_NE(fenster, nullptr);
        auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 1) == QStringLiteral("2"))
                doppelklick(*lv, r);
    });
    klicken("cmdSuchen(0)");
    ASSERT_EQ(box("txtDaten(4)")->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::TextBox::parseDecimal(box("txtDaten(8)")->text()), dez("60"));
    box("txtDaten(6)")->setText(QStringLiteral("ZS-901"));
    box("txtDaten(8)")->setText(QStringLiteral("75"));
    box("txtDaten(9)")->setText(QStringLiteral("2"));
    EXPECT_EQ(box("txtDaten(11)")->text(), QStringLiteral("1")) << "a partial unit";
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(reiter(), 2) << dialogs.lastText().toStdString();
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 3);
    // 925 kg, 925 kg and 25 kg: the small one beside a big one on its bin
    combo("cmbLagerzonen")->setListIndex(0);
    const int klein = zeileMitMenge("1");
    ASSERT_GE(klein, 0);
    QString platz;
    ASSERT_TRUE(ablegen(klein, &platz));
    const int erste = klein == 0 ? 1 : 0;
    ASSERT_TRUE(ablegenAuf(erste, platz));
    ASSERT_TRUE(ablegen(3 - klein - erste));
    dialogs.answerYes(meldung(35));
    dialogs.answerNo(meldung(43));
    klicken("cmdVerbuchen");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(dialogs.messages().contains(meldung(36))) << dialogs.lastText().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND BelegNr = 900")), 3);
    const auto status = [&](const char* tabelle, int position) {
        return anzahl(
            QStringLiteral("SELECT Verarbeitungsstatus FROM %1 WHERE Mandant = 1 AND BestellNr = 900 AND Bestelljahr = ?")
                    .arg(QLatin1String(tabelle))
                + (position ? QStringLiteral(" AND Bestellposition = %1").arg(position) : QString()),
            { jahr });
    };
    EXPECT_EQ(zahl(QStringLiteral("SELECT Liefermenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = 900 AND "
                                  "Bestellposition = 2")),
        dez("75"));
    EXPECT_EQ(status("Bestellposition", 2), 60);
    EXPECT_EQ(status("Bestellkopf", 0), 50);
    orakel();

    // the supplier invoice takes the position over and books the 75 delivered: invoiced
    namespace rg = purchasing::modEKRechnung;
    rg::Kopf kopf;
    kopf.mandant = 1;
    kopf.standort = session.lngStandort;
    kopf.lieferantID = QStringLiteral("70001");
    kopf.rechnungsNrLieferant = QStringLiteral("ER-900");
    kopf.anwender = session.strAnwender;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const rg::DocumentKey rechnung = rg::Uebernehmen(db(), kopf, { { 900, jahr, 2 } }, jetzt);
    EXPECT_EQ(status("Bestellposition", 2), 70);
    EXPECT_EQ(rg::PositionBuchen(db(), rechnung, 1, { dez("75"), dez("41"), Decimal(), QString() }, jetzt, session.strAnwender),
        rg::Buchungsergebnis::Gebucht);
    EXPECT_EQ(status("Bestellposition", 2), 90);
    EXPECT_EQ(status("Bestellposition", 1), 30);
    EXPECT_EQ(status("Bestellkopf", 0), 80) << "position 1 is not invoiced yet";
}

} // namespace

// A search closed without taking a position changes nothing: the article stays, and the row
// already taken over keeps the bin it was placed on (the place follows a position taken, not
// a search given up).
TEST_F(OrderReceiptRule, ASearchGivenUpKeepsThePlannedRowOnItsBin)
{
    bestellung();
    open();
    buchungsart("Wareneingang aus Bestellung");
    combo("cmbLieferanten")->setValue(QStringLiteral("70001"));
    imDialog([&](QWidget& dialog) {
        auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        ASSERT_NE(fenster, nullptr);
        doppelklick(*fenster->control<ui::ListView>(QStringLiteral("lvPositionen")), 0);
    });
    klicken("cmdSuchen(0)");
    const QString artikel = combo("cmbLagerArtikelstamm")->value();
    ASSERT_FALSE(artikel.isEmpty());
    box("txtDaten(6)")->setText(QStringLiteral("ZS-901"));
    klicken("cmdUebernehmen(0)");
    ASSERT_EQ(liste("lvEinlagern")->rowCount(), 1);
    combo("cmbLagerzonen")->setListIndex(0);
    QString platz;
    ASSERT_TRUE(ablegen(0, &platz));
    const QString geplant
        = QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Stellplatz = ? AND LagerzoneID IS NOT NULL");
    ASSERT_EQ(anzahl(geplant, { platz }), 1);

    window->control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(0);
    QApplication::processEvents();
    bool gezeigt = false;
    imDialog([&](QWidget& dialog) {
        gezeigt = true;
        dialog.close();
    });
    klicken("cmdSuchen(0)");
    ASSERT_TRUE(gezeigt);
    QApplication::processEvents();
    EXPECT_EQ(combo("cmbLagerArtikelstamm")->value(), artikel);
    EXPECT_EQ(anzahl(geplant, { platz }), 1) << "the planned row lost its bin";
}
