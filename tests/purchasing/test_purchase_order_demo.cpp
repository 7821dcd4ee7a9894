// The purchase order window on the demo database, driven as a person drives it: numbers the
// position cannot take, the position delivery date after a head saved by function "1", the
// mandatory position boxes, choosing, changing and deleting listed positions, and the preview
// of an order without delivery terms. Both engines.
#include "DemoPurchaseFixture.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"

#include <QTest>

namespace tarvik::test {
namespace {

class PurchaseOrderDemo : public DemoPurchase { };

TEST_F(PurchaseOrderDemo, NegativeQuantityOrPriceIsRefusedWithMessage22)
{
    struct Fall {
        const char* menge;
        const char* preis;
    };
    for (const Fall& f : { Fall { "-5", "41,00" }, Fall { "5", "-3" } }) {
        SCOPED_TRACE(std::string(f.menge) + " / " + f.preis);
        dialogs.clear();
        purchasing::frmBestellung& w = bestellungOeffnen();
        kopf(w);
        // leaving the quantity: a negative one is named, and no minimum-quantity question comes
        c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QStringLiteral("10020"));
        box(w, "txtDaten(8)")->setText(QString::fromLatin1(f.menge));
        w.MengePruefen();
        box(w, "txtDaten(9)")->setText(QString::fromLatin1(f.preis));
        EXPECT_FALSE(w.saveLine(0));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        for (const QString& m : dialogs.messages())
            EXPECT_TRUE(m.endsWith(meldung(22))) << m.toStdString();
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")), 0);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(PurchaseOrderDemo, HeadSavedByFunctionOneTakesItsFirstPosition)
{
    purchasing::frmBestellung& w = bestellungOeffnen();
    kopf(w);
    w.Ausfuehren(QStringLiteral("1"));
    ASSERT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")), 1);
    // the position is delivered on the head's date, and the first one saves
    EXPECT_EQ(box(w, "txtDatum(1)")->text(), box(w, "txtDatum(0)")->text());
    const qsizetype vorher = dialogs.messages().size();
    EXPECT_TRUE(position(w, "10020", "60"));
    EXPECT_EQ(dialogs.messages().size(), vorher) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")), 1);
}

TEST_F(PurchaseOrderDemo, FunctionTwoOnThePositionsTabMarksThePositionBoxes)
{
    purchasing::frmBestellung& w = bestellungOeffnen();
    kopf(w);
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(1);
    w.Ausfuehren(QStringLiteral("2"));
    const QColor gelb(255, 250, 155);
    for (const char* name :
        { "cmbLieferantenArtikel", "cmbMengeneinheit", "cmbPreiseinheit", "cmbLager", "txtDaten(8)", "txtDaten(9)" })
        EXPECT_EQ(c<ui::TextBase>(w, name)->backColor(), gelb) << name;
}

TEST_F(PurchaseOrderDemo, ListedPositionsAreChosenChangedAndDeletedByTheirNumber)
{
    purchasing::frmBestellung& w = bestellungOeffnen();
    kopf(w);
    ASSERT_TRUE(position(w, "10020", "120"));
    ASSERT_TRUE(position(w, "10010", "10"));
    auto* lv = c<ui::ListView>(w, "lvPositionen");
    ASSERT_EQ(lv->rowCount(), 2);
    // column 2 names the article by its short name
    const QString kurz = db().scalar(QStringLiteral("SELECT ArtikelbezKurz FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = "
                                                    "'10020'"),
                                 { session.lngMandant })
                             .toString();
    EXPECT_EQ(lv->text(0, 2), kurz);

    // a double click on position 1 takes it into the entry, with its number
    w.show();
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(2);
    const QPoint zeile0 = lv->visualItemRect(lv->topLevelItem(0)).center();
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, zeile0);
    EXPECT_EQ(w.chosenNumber(0), 1);
    EXPECT_EQ(box(w, "txtDaten(6)")->text(), QStringLiteral("1"));
    // another article on the chosen position is a new position, under the next number
    c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QStringLiteral("20010"));
    box(w, "txtDaten(8)")->setText(QStringLiteral("7"));
    box(w, "txtDaten(9)")->setText(QStringLiteral("1,00"));
    ASSERT_TRUE(w.saveLine(0));
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT Bestellposition, ArtikelNr FROM Bestellposition ORDER BY Bestellposition"));
    ASSERT_EQ(rs.size(), 3);
    EXPECT_EQ(rs.row(0).text(QStringLiteral("ArtikelNr")), QStringLiteral("10020"));
    EXPECT_EQ(rs.row(2).integer(QStringLiteral("Bestellposition")), 3);
    EXPECT_EQ(rs.row(2).text(QStringLiteral("ArtikelNr")), QStringLiteral("20010"));

    // a deletion asks, and then says that the position was deleted
    w.chooseLine(0, { 2 });
    dialogs.clear();
    dialogs.answerYes(meldung(17));
    c<ui::CommandButton>(w, "cmdLoeschen")->click();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(2) });
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")), 2);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Position 1 of two deleted: the position box still shows 1, and the next position takes that
// number, the first free one from the number shown, not the one after the highest.
TEST_F(PurchaseOrderDemo, AfterADeletionTheNextPositionTakesTheNumberTheBoxShows)
{
    purchasing::frmBestellung& w = bestellungOeffnen();
    kopf(w);
    ASSERT_TRUE(position(w, "10020", "120"));
    ASSERT_TRUE(position(w, "10010", "10"));
    auto* lv = c<ui::ListView>(w, "lvPositionen");
    ASSERT_EQ(lv->rowCount(), 2);

    // position 1 taken into the entry by a double click on its row, and deleted
    w.show();
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(2);
    const QPoint zeile0 = lv->visualItemRect(lv->topLevelItem(0)).center();
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, zeile0);
    ASSERT_EQ(w.chosenNumber(0), 1);
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(1);
    dialogs.clear();
    dialogs.answerYes(meldung(17));
    QTest::mouseClick(c<ui::CommandButton>(w, "cmdLoeschen"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(2) });
    ASSERT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")), 1);
    EXPECT_EQ(box(w, "txtDaten(6)")->text(), QStringLiteral("1"));

    // the next position is saved under the number the box shows
    c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QStringLiteral("20010"));
    box(w, "txtDaten(8)")->setText(QStringLiteral("7"));
    box(w, "txtDaten(9)")->setText(QStringLiteral("1,00"));
    QTest::mouseClick(c<ui::CommandButton>(w, "cmdHinzufuegen"), Qt::LeftButton);
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT Bestellposition, ArtikelNr FROM Bestellposition ORDER BY Bestellposition"));
    ASSERT_EQ(rs.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rs.row(0).integer(QStringLiteral("Bestellposition")), 1);
    EXPECT_EQ(rs.row(0).text(QStringLiteral("ArtikelNr")), QStringLiteral("20010"));
    EXPECT_EQ(rs.row(1).integer(QStringLiteral("Bestellposition")), 2);
    EXPECT_EQ(box(w, "txtDaten(6)")->text(), QStringLiteral("2"));
}

TEST_F(PurchaseOrderDemo, PreviewWithoutDeliveryTermsPrintsThemEmpty)
{
    {
        purchasing::frmBestellung& w = bestellungOeffnen();
        kopf(w, false);
        ASSERT_TRUE(position(w, "10020", "60"));
        bestellung.reset();
    }
    purchasing::frmBestellkontrolle k(session, dialogs, search, kDemoDoku);
    k.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    int gedruckt = 0;
    k.druckEinrichten = [&gedruckt](printing::PrintContext& ctx) {
        ctx.drucken = [&gedruckt](const printing::engine::Document&, const printing::engine::PrintOptions&) {
            ++gedruckt;
            return printing::engine::PrintOutcome::Printed;
        };
    };
    k.Aufruf();
    box(k, "txtDatum(0)")->setDate(QDate::currentDate().addDays(-30));
    box(k, "txtDatum(1)")->setDate(QDate::currentDate().addDays(60));
    k.BestellungenAnzeigen();
    auto* lv = c<ui::ListView>(k, "lvBestellungen");
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    k.Ausfuehren(QStringLiteral("8"));
    EXPECT_EQ(gedruckt, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The control opens on the entered orders and its status box says so; printing moves an order to
// 30, and the list follows it there: the box shows "Gedruckt" and the order stays listed and
// marked, as the person printed it.
TEST_F(PurchaseOrderDemo, PrintedOrderStaysListedUnderItsNewStatus)
{
    services::frame::DocumentKey k;
    {
        purchasing::frmBestellung& w = bestellungOeffnen();
        kopf(w);
        ASSERT_TRUE(position(w, "10020", "60"));
        k = w.belegSchluessel();
        bestellung.reset();
    }
    purchasing::frmBestellkontrolle kontrolle(session, dialogs, search, kDemoDoku);
    kontrolle.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    kontrolle.druckEinrichten = [](printing::PrintContext& ctx) {
        ctx.drucken = [](const printing::engine::Document&, const printing::engine::PrintOptions&) {
            return printing::engine::PrintOutcome::Printed;
        };
    };
    kontrolle.Aufruf();
    auto* status = c<ui::LookupCombo>(kontrolle, "cmbVA");
    EXPECT_EQ(status->text(), QStringLiteral("Erfasst"));
    auto* lv = c<ui::ListView>(kontrolle, "lvBestellungen");
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    kontrolle.Ausfuehren(QStringLiteral("8"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND BestellNr = ?"),
                  { k.mandant, k.nummer }),
        30);
    EXPECT_EQ(status->text(), QStringLiteral("Gedruckt"));
    ASSERT_EQ(lv->rowCount(), 1) << "the printed order left the list";
    EXPECT_EQ(lv->selectedRow(), 0);
    EXPECT_EQ(lv->text(0, u"BestellNr"), QString::number(k.nummer));
    EXPECT_EQ(lv->text(0, u"Verarbeitungsstatus"), QStringLiteral("30"));
    EXPECT_TRUE(c<QWidget>(kontrolle, "cmdAusfuehren")->isEnabled());
    // printed again at 30 it stays where it is
    kontrolle.Ausfuehren(QStringLiteral("8"));
    EXPECT_EQ(status->text(), QStringLiteral("Gedruckt"));
    EXPECT_EQ(lv->rowCount(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// A print that fails ("8": the printer refuses the job) has said so and leaves the order as it
// was: not marked printed.
TEST_F(PurchaseOrderDemo, AFailedPrintLeavesTheOrderUnprinted)
{
    services::frame::DocumentKey k;
    {
        purchasing::frmBestellung& w = bestellungOeffnen();
        kopf(w);
        ASSERT_TRUE(position(w, "10020", "60"));
        k = w.belegSchluessel();
        bestellung.reset();
    }
    purchasing::frmBestellkontrolle kontrolle(session, dialogs, search, kDemoDoku);
    kontrolle.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    kontrolle.druckEinrichten = [](printing::PrintContext& ctx) {
        ctx.drucken
            = [](const printing::engine::Document&, const printing::engine::PrintOptions&) -> printing::engine::PrintOutcome {
            throw std::runtime_error("the printer refused the job");
        };
    };
    kontrolle.Aufruf();
    auto* lv = c<ui::ListView>(kontrolle, "lvBestellungen");
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    dialogs.clear();
    kontrolle.Ausfuehren(QStringLiteral("8"));
    EXPECT_FALSE(dialogs.shown().isEmpty()) << "the failed print said nothing";
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND BestellNr = ?"),
                  { k.mandant, k.nummer }),
        10);
}

} // namespace
} // namespace tarvik::test
