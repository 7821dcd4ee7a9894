// The manual reservation window opened from the order window on a stored position, and the
// order positions view, driven through their controls. Both engines.
#include "ControlFixture.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <QTest>

namespace tarvik::test {
namespace {

// Takes the place of the documentation handler in every window built here: it does nothing and
// reports success.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Holds both windows as members, because the order window reaches the reservation window through a
// plain pointer and the tests compare the state of both after each step. Messages gather in
// dialogs, where the tests read them.
class ReservationWindow : public ControlFixture {
protected:
    ReservationWindow()
    {
        // The windows work on the shared connection of the test database. It is set before any
        // window is built, since each one is given this session.
        session.objConnection = database.shared();
        session.strSprache = QStringLiteral("DE");
        // order type 12 allows manual reservation
        exec(QStringLiteral("UPDATE Auftragsarten SET ReservierenJN = 1 WHERE Mandant = 1 AND AuftragsartID = 12"));
    }

    // The order window on order `a`, its first position taken into the fields, the reservation
    // window reached through its button.
    sales::frmAuftragReservierung& ueberAuftrag(const sales::modAuftrag::Auftrag& a)
    {
        auftragsfenster
            = std::make_unique<sales::frmAuftrag>(services::frame::WindowContext { session, dialogs, search, kDoku, nullptr });
        reservierung = std::make_unique<sales::frmAuftragReservierung>(session, dialogs, search, kDoku);
        // The directory knows a single window name, so the second function can return the same
        // window whatever it is asked for. It hands out a plain pointer; ownership stays with the
        // fixture, which must outlive any use of the directory.
        auftragsfenster->setWindowDirectory({ [](const QString& n) { return n == QStringLiteral("frmAuftragReservierung"); },
            [this](const QString&) -> services::frame::MaintenanceWindow* { return reservierung.get(); }, {} });
        auftragsfenster->Aufruf(false, services::frame::DocumentKey { 1, 1, a.nummer, a.jahr, 100 });
        auto* liste = auftragsfenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a reference cannot do. After a failure here the helper therefore runs on.
        EXPECT_EQ(liste->rowCount(), 1);
        // Emits the list's signal directly instead of simulating the mouse, so the same handlers
        // run without the list having to be visible.
        Q_EMIT liste->rowDoubleClicked(0);
        auto* knopf = auftragsfenster->control<ui::CommandButton>(QStringLiteral("cmdReservieren"));
        EXPECT_TRUE(knopf->isEnabled());
        knopf->click();
        // A refusal by either window would leave a message here, so a failed opening shows at once
        // and not as a puzzling failure later in the test.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        return *reservierung;
    }

    // Clicks the tree node whose text begins with `text` (the first one).
    void klicke(sales::frmAuftragReservierung& w, const QString& text)
    {
        auto* baum = w.control<ui::TreeView>(QStringLiteral("tvTable"));
        // Nodes are numbered from 1. The search always covers the whole tree from the start,
        // whatever was clicked before.
        for (int i = 1; i <= baum->nodeCount(); ++i)
            if (baum->nodeText(i).startsWith(text)) {
                // The node is made current before the signal goes out, so that the handler finds
                // the same state as after a real click.
                baum->setCurrentNode(i);
                Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
                return;
            }
        // Records the failure but does not stop the test, which carries on with the earlier
        // choice.
        ADD_FAILURE() << "no node " << text.toStdString();
    }
    // The cast is not checked at run time, so w must really be a MaintenanceWindow. An index such
    // as the (3) in "txtArtikel(3)" is part of the control's name.
    ui::TextBox* box(QWidget& w, const char* name)
    {
        return static_cast<services::frame::MaintenanceWindow&>(w).control<ui::TextBox>(QString::fromLatin1(name));
    }

    // Declared before the windows because members are destroyed in reverse order: the windows that
    // were given dialogs and search go first.
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<sales::frmAuftrag> auftragsfenster;
    std::unique_ptr<sales::frmAuftragReservierung> reservierung;
};

TEST_F(ReservationWindow, ReservingFromTheTreeLocksTheOrderPositionWhenFull)
{
    // The order of 15 fits on neither unit, 12.5 or 5, but on both together, 17.5. That forces two
    // reservations and lets the test see the state in between.
    const qint64 u = einheitAn(QStringLiteral("A"), "12.5", 2, 1, 1, QStringLiteral("01-01"));
    const qint64 v = einheitAn(QStringLiteral("A"), "5", 2, 2);
    const sales::modAuftrag::Auftrag a = auftrag(12, { "15" });
    // Has to happen before ueberAuftrag, as the windows are opened on the stored position.
    exec(QStringLiteral("UPDATE Auftragsposition SET VersandLagerID = 2 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    sales::frmAuftragReservierung& w = ueberAuftrag(a);

    EXPECT_EQ(box(w, "txtArtikel(0)")->text(), QStringLiteral("A"));
    EXPECT_EQ(box(w, "txtArtikel(3)")->text(), QStringLiteral("15"));
    EXPECT_EQ(box(w, "txtArtikel(5)")->text(), QStringLiteral("17,50"));
    // no natural rebate: its reserve button is locked
    EXPECT_FALSE(w.control(QStringLiteral("cmdNRReservieren"))->isEnabled());

    // a zone node chooses nothing: 49
    klicke(w, QStringLiteral("Zone 1"));
    w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
    EXPECT_TRUE(dialogs.lastText().startsWith(services::modLogbuch::Meldung(session, db(), 49)));

    // 12.3 on the unit of 12.5
    klicke(w, QStringLiteral("01-01"));
    EXPECT_EQ(w.gewaehlteEinheit(), u);
    // Less than the unit holds and less than the order needs, so 0.2 stays free on the unit and 15
    // - 12.3 = 2.7 stays open. The window puts that open quantity back into the field as the next
    // proposal.
    box(w, "txtArtikel(3)")->setText(QStringLiteral("12,3"));
    w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 3), QString::number(u));
    EXPECT_EQ(box(w, "txtArtikel(3)")->text(), QStringLiteral("2,7"));
    EXPECT_EQ(reserviert(u), dez("12.3"));
    // partly reserved: the order window's position is fixed, not yet fully reserved
    EXPECT_FALSE(auftragsfenster->bolReservierung);
    EXPECT_FALSE(auftragsfenster->control(QStringLiteral("cmbLager"))->isEnabled());
    // and it cannot be deleted while it holds a reservation
    dialogs.clear();
    // The refusal is checked twice, by message 50 and by the row still being in the table.
    auftragsfenster->control<ui::CommandButton>(QStringLiteral("cmdLoeschen"))->click();
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(session, db(), 50));
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer }), 1);

    // typing more than open: 54 and the open quantity
    dialogs.clear();
    // Setting the text is enough to set off the check, with no button pressed. 3 is more than the
    // open 2.7, so the field falls back to 2,7. The messages were cleared first so that the text
    // read next belongs to this step.
    box(w, "txtArtikel(3)")->setText(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(session, db(), 54) + QStringLiteral(" 2,7"));
    EXPECT_EQ(box(w, "txtArtikel(3)")->text(), QStringLiteral("2,7"));

    // the rest on the unit of area B: fully reserved, the order window's four controls locked
    klicke(w, QStringLiteral("Gang B"));
    // This takes the first node in the whole tree that begins so, not the first below Gang B. The
    // comparison with v confirms that the right unit was hit.
    klicke(w, QStringLiteral("No Charge"));
    EXPECT_EQ(w.gewaehlteEinheit(), v);
    // No quantity is typed: the click uses the 2,7 that the refused entry left in the field, which
    // fits on the unit of 5.
    w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
    EXPECT_EQ(lv->rowCount(), 2);
    EXPECT_TRUE(auftragsfenster->bolReservierung);
    EXPECT_FALSE(w.control(QStringLiteral("cmdReservieren"))->isEnabled());
    for (const char* c : { "cmbLager", "cmbKundenArtikel", "txtDaten(12)", "txtDatum(3)" })
        EXPECT_FALSE(auftragsfenster->control(QString::fromLatin1(c))->isEnabled()) << c;

    // ticking both and deleting gives everything back and frees the order window's controls
    lv->setChecked(0, true);
    lv->setChecked(1, true);
    // The command works on the ticked rows, so both ticks have to be set before it runs.
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_EQ(reserviert(u), Decimal());
    EXPECT_EQ(reserviert(v), Decimal());
    EXPECT_FALSE(auftragsfenster->bolReservierung);
    EXPECT_TRUE(auftragsfenster->control(QStringLiteral("cmbLager"))->isEnabled());
    orakel();
}

// With the same article in both trees, text and unit cannot tell them apart; only the tree a node
// stands in decides whether a reservation counts for the article or for the rebate.
TEST_F(ReservationWindow, TheNaturalRebateTreeReservesForTheRebateAlone)
{
    const qint64 u = einheit(QStringLiteral("A"), "10");
    const sales::modAuftrag::Auftrag a = auftrag(12, { "4" });
    // the rebate article is the position's own article: both trees list the same unit
    exec(QStringLiteral("UPDATE Auftragsposition SET NaturalArtikelNr = 'A', Naturalmenge = 1 WHERE Mandant = 1 AND AuftragsNr = "
                        "?"),
        { a.nummer });
    sales::frmAuftragReservierung w(session, dialogs, search, kDoku);
    // Opened directly, without an order window, so the position's data come in as arguments. They
    // must agree with the stored position: article A with 4, rebate article A with 1.
    w.Aufruf(qint32(a.nummer), a.jahr, 1, 1, 1, 1, QStringLiteral("A"), QStringLiteral("Artikel A"), dez("4"),
        QStringLiteral("A"), QStringLiteral("Artikel A"), dez("1"), dez("10"));
    auto* baum = w.control<ui::TreeView>(QStringLiteral("tvTable"));
    // Root nodes have parent 0. The first belongs to the article, the second to the rebate. As
    // their texts are equal, klicke would always stop at the first, so the second tree is reached
    // by its number.
    QList<int> wurzeln;
    for (int i = 1; i <= baum->nodeCount(); ++i)
        if (baum->nodeParent(i) == 0)
            wurzeln.append(i);
    ASSERT_EQ(wurzeln.size(), 2);
    EXPECT_EQ(baum->nodeText(wurzeln[0]), baum->nodeText(wurzeln[1]));
    EXPECT_EQ(box(w, "txtNRArtikel(5)")->text(), QStringLiteral("10,00"));
    // a unit of the rebate tree is no choice for the article's button
    baum->setCurrentNode(wurzeln[1] + 1);
    Q_EMIT baum->nodeClicked(wurzeln[1] + 1, baum->nodeKey(wurzeln[1] + 1));
    EXPECT_EQ(w.gewaehlteArt(), 2);
    EXPECT_EQ(w.gewaehlteEinheit(), u);
    // The click must reserve nothing. The single row expected after the rebate button is pressed
    // confirms that as well.
    w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(session, db(), 49));
    w.control<ui::CommandButton>(QStringLiteral("cmdNRReservieren"))->click();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(w.stand().zeilen.size(), 1);
    EXPECT_TRUE(w.stand().zeilen[0].naturalrabatt);
    // Article and rebate are summed apart: the rebate has its 1, the article still 0. That is why
    // the article's field goes on proposing the full 4, while the unit itself counts 1 as
    // reserved.
    EXPECT_EQ(w.stand().nrReserviert, dez("1"));
    EXPECT_EQ(w.stand().reserviert, Decimal());
    // the rebate is fully reserved: its button locks, the article's stays free
    EXPECT_FALSE(w.control(QStringLiteral("cmdNRReservieren"))->isEnabled());
    EXPECT_TRUE(w.control(QStringLiteral("cmdReservieren"))->isEnabled());
    EXPECT_EQ(box(w, "txtArtikel(3)")->text(), QStringLiteral("4"));
    EXPECT_EQ(reserviert(u), dez("1"));
}

// No unit is created, yet the window must still open without a message, which ueberAuftrag checks.
// The tree then holds one node with the notice in place of units, and the quantity field is locked
// along with the button.
TEST_F(ReservationWindow, NothingInStockLocksTheReserveButtons)
{
    const sales::modAuftrag::Auftrag a = auftrag(12, { "3" });
    sales::frmAuftragReservierung& w = ueberAuftrag(a);
    auto* baum = w.control<ui::TreeView>(QStringLiteral("tvTable"));
    ASSERT_EQ(baum->nodeCount(), 1);
    EXPECT_EQ(baum->nodeText(1), QStringLiteral("Nichts gefunden ..."));
    EXPECT_FALSE(w.control(QStringLiteral("cmdReservieren"))->isEnabled());
    EXPECT_FALSE(w.control(QStringLiteral("txtArtikel(3)"))->isEnabled());
}

TEST_F(ReservationWindow, PositionsViewShowsGrossValuesAndTheReservationsOfThePositionClicked)
{
    einheit(QStringLiteral("A"), "10");
    const sales::modAuftrag::Auftrag a = auftrag(12, { "2", "3" }, false, QStringLiteral("A"), "10");
    // Only position 1 gets a price of 50 for one unit. Position 2 keeps 12.00 for 10, so the view
    // has to divide by a different number in each row.
    exec(QStringLiteral("UPDATE Auftragsposition SET Preis = 50, PreisProeinheit = 1 WHERE Mandant = 1 AND AuftragsNr = ? AND "
                        "Auftragsposition = 1"),
        { a.nummer });
    // If this reservation failed, the later check for one row in the lower list would fail for the
    // wrong reason, so the test stops here.
    ASSERT_TRUE(
        reservieren(position(a, "2"), zahlI(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten")), "2").reserviert());
    sales::frmAuftragspositionenAnzeigen w(session, dialogs, search, kDoku);
    w.AufrufBeleg(false, { 1, 1, a.nummer, a.jahr, 100 }, {});
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    auto* lvR = w.control<ui::ListView>(QStringLiteral("lvReservierPositionen"));
    ASSERT_EQ(lv->rowCount(), 2);
    EXPECT_EQ(lv->text(0, 8), QStringLiteral("107,10")); // 2 x 50 less 10 %, plus 19 %
    EXPECT_EQ(lv->text(1, 8), QStringLiteral("3,86")); // 3 x 12.00 / 10 less 10 %, plus 19 %
    EXPECT_EQ(lv->text(0, 4), QStringLiteral("0,00"));
    EXPECT_EQ(lv->text(0, 5), QStringLiteral("0,00"));
    // The total of both rows: 107.10 + 3.86. Position 2 is 3.24 net and 3.8556 with tax before
    // rounding.
    EXPECT_EQ(box(w, "txtDaten(4)")->text(), QStringLiteral("110,96"));
    EXPECT_EQ(box(w, "txtDaten(0)")->text(), QString::number(a.nummer));
    EXPECT_TRUE(box(w, "txtDaten(3)")->text().startsWith(QStringLiteral("Kunde Hundert")))
        << box(w, "txtDaten(3)")->text().toStdString();
    // Nothing is shown before a row is clicked, so the row found afterwards comes from the click.
    EXPECT_EQ(lvR->rowCount(), 0);
    // Item views receive the mouse on their viewport, and visualItemRect is given in its
    // coordinates. A row can be wider than the visible part, so the rectangle is cut to the
    // viewport first; otherwise its centre could lie outside and the click would miss.
    QTest::mouseClick(
        lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(0)).intersected(lv->viewport()->rect()).center());
    ASSERT_EQ(lvR->rowCount(), 1);
    EXPECT_EQ(lvR->text(0, 9), QStringLiteral("Manuell"));
    // Position 2 has no reservation, so this click must empty the lower list: each click replaces
    // what was shown and adds nothing to it.
    QTest::mouseClick(
        lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(1)).intersected(lv->viewport()->rect()).center());
    EXPECT_EQ(lvR->rowCount(), 0);
}

} // namespace
} // namespace tarvik::test
