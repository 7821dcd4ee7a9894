// The supplier invoice windows through their controls: the take-over of ticked order positions,
// the booking on the positions tab with its checks, the edit mode's rows, the order control's
// function "9", the payment dialog. Both engines.
#include "InvoiceFixture.h"
#include "db/NumberRanges.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "purchasing/rechnung/frmEKRechnungBuchen.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <limits>

namespace tarvik::test {
namespace {

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class SupplierInvoiceWindows : public InvoiceFixture {
protected:
    SupplierInvoiceWindows()
    {
        session.objConnection = database.shared();
        exec(QStringLiteral("UPDATE Lieferanten SET ZahlungsbedingungID = 85 WHERE Mandant = 1 AND LieferantID = 'L1'"));
    }
    template <typename C> C* c(QWidget& w, const char* name) { return w.findChild<C*>(QString::fromLatin1(name)); }
    QString meldung(int nr) { return services::modLogbuch::Meldung(session, db(), nr); }
    int anzahl(const char* tabelle)
    {
        return wert(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabelle)).toInt();
    }
    // Seven received positions on orders 1 (positions 1–4) and 2 (positions 1–3).
    void sieben()
    {
        kopf(1);
        kopf(2);
        for (int p = 1; p <= 4; ++p)
            position(1, p, "10");
        for (int p = 1; p <= 3; ++p)
            position(2, p, "20");
    }
    void neueRechnung(purchasing::frmEKRechnung& w, const QString& rgNr)
    {
        w.Aufruf(true);
        c<ui::LookupCombo>(w, "cmbLieferanten")->setValue(QStringLiteral("L1"));
        c<ui::TextBox>(w, "txtDaten(4)")->setText(rgNr);
    }
    // A click on a row of the positions list, and the booking of the chosen position (its button).
    void waehlen(purchasing::frmEKRechnung& w, int zeile) { Q_EMIT c<ui::ListView>(w, "lvPos")->rowClicked(zeile); }
    bool buchen(purchasing::frmEKRechnung& w) { return w.saveLine(w.settings().documentLines()); }
    void ankreuzen(purchasing::frmEKRechnung& w, std::initializer_list<int> zeilen)
    {
        auto* lv = c<ui::ListView>(w, "lvBestellung");
        for (int z : zeilen)
            lv->setChecked(z, true);
    }

    // One received position of 100 on order 1, taken over into a new invoice shown on the positions tab.
    void eineUebernommen(purchasing::frmEKRechnung& w, const char* rgNr)
    {
        kopf(1);
        position(1, 1, "100");
        neueRechnung(w, QString::fromLatin1(rgNr));
        ankreuzen(w, { 0 });
        ASSERT_TRUE(w.Uebernehmen());
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(SupplierInvoiceWindows, TakeOverOfTickedRows)
{
    sieben();
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    auto* tabs = c<ui::TabControl>(w, "SStab");
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(c<ui::LookupCombo>(w, "cmbStandorte")->value(), QStringLiteral("1"));
    // entry "1" before any take-over writes nothing
    c<ui::LookupCombo>(w, "cmbLieferanten")->setValue(QStringLiteral("L1"));
    c<ui::TextBox>(w, "txtDaten(4)")->setText(QStringLiteral("RE-1"));
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(anzahl("EKRechnungskopf"), 0);
    // the supplier brings its payment term with the discount days and the due date
    EXPECT_EQ(c<ui::LookupCombo>(w, "cmbZahlungsbedingungen")->value(), QStringLiteral("85"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(5)")->text(), QStringLiteral("14"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(9)")->text(), QDate::currentDate().addDays(14).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(tabs->isTabEnabled(1));
    auto* lv = c<ui::ListView>(w, "lvBestellung");
    ASSERT_EQ(lv->rowCount(), 7);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(11)")->text(), QStringLiteral("1.000,00")); // 4 x 100 + 3 x 200

    // no supplier invoice number: message 11, nothing written
    c<ui::TextBox>(w, "txtDaten(4)")->setText(QString());
    ankreuzen(w, { 1, 4, 6 });
    dialogs.forbidMessages(false);
    EXPECT_FALSE(w.Uebernehmen());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(anzahl("EKRechnungskopf"), 0);
    dialogs.clear();

    c<ui::TextBox>(w, "txtDaten(4)")->setText(QStringLiteral("RE-1"));
    ASSERT_TRUE(w.Uebernehmen());
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT r.Rechnungsposition, r.BestellNr, r.Bestellposition, k.RechnungsNrLieferant, "
                                    "k.ZahlungsbedingungID FROM EKRechnungsposition r JOIN EKRechnungskopf k ON "
                                    "k.Mandant = r.Mandant AND k.RechnungsNr = r.RechnungsNr AND k.RechnungsJahr = "
                                    "r.RechnungsJahr WHERE r.Mandant = 1 AND r.RechnungsNr = 1 ORDER BY "
                                    "r.Rechnungsposition"));
    ASSERT_EQ(rs.size(), 3);
    // list rows 2, 5 and 7: order 1 position 2, order 2 positions 1 and 3
    const std::pair<int, int> erwartet[] = { { 1, 2 }, { 2, 1 }, { 2, 3 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rs.row(i).integer(QStringLiteral("Rechnungsposition")), i + 1);
        EXPECT_EQ(rs.row(i).integer(QStringLiteral("BestellNr")), erwartet[i].first);
        EXPECT_EQ(rs.row(i).integer(QStringLiteral("Bestellposition")), erwartet[i].second);
        EXPECT_EQ(bpStatus(erwartet[i].first, erwartet[i].second), 70);
    }
    EXPECT_EQ(rs.first().text(QStringLiteral("RechnungsNrLieferant")), QStringLiteral("RE-1"));
    EXPECT_EQ(rs.first().integer(QStringLiteral("ZahlungsbedingungID")), 85);
    EXPECT_EQ(bkStatus(1), 80);
    EXPECT_EQ(bkStatus(2), 80);
    EXPECT_EQ(bpStatus(1, 1), 60);
    // the new invoice on tab 2
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(0)")->text(), QStringLiteral("1"));
    EXPECT_EQ(c<ui::ListView>(w, "lvPos")->rowCount(), 3);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(12)")->text(), QStringLiteral("500,00"));

    // a second take-over: a second head, again from position 1
    tabs->setCurrentIndex(1);
    ankreuzen(w, { 0 });
    ASSERT_TRUE(w.Uebernehmen());
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(0)")->text(), QStringLiteral("2"));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Rechnungsposition FROM EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = 2")).toInt(),
        1);

    // entry "1" on tab 0 changes the shown head's terms, not its numbers
    tabs->setCurrentIndex(0);
    c<ui::TextBox>(w, "txtDaten(10)")->setText(QStringLiteral("Skonto beachten"));
    c<ui::CheckBox>(w, "chkGutschriftJN")->setValue(1);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    const db::RowSet hSet
        = db().query(QStringLiteral("SELECT Bemerkungen, GutschriftJN, RechnungsNrLieferant FROM EKRechnungskopf WHERE "
                                    "Mandant = 1 AND RechnungsNr = 2"));
    const db::Row h = hSet.first();
    EXPECT_EQ(h.text(QStringLiteral("Bemerkungen")), QStringLiteral("Skonto beachten"));
    EXPECT_TRUE(h.boolean(QStringLiteral("GutschriftJN")));
    EXPECT_EQ(h.text(QStringLiteral("RechnungsNrLieferant")), QStringLiteral("RE-1"));
    EXPECT_TRUE(db::values::isNull(
        wert(QStringLiteral("SELECT Bemerkungen FROM EKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = 1"))));
}

TEST_F(SupplierInvoiceWindows, TakeOverFailingAtTheSecondPositionWritesNothing)
{
    sieben();
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    neueRechnung(w, QStringLiteral("RE-9"));
    ankreuzen(w, { 0, 1, 2 });
    // a fully invoiced position cannot be ticked
    exec(QStringLiteral("UPDATE Bestellposition SET Verarbeitungsstatus = 90 WHERE Mandant = 1 AND BestellNr = 2 AND "
                        "Bestellposition = 3"));
    w.BestellpositionenAnzeigen();
    ankreuzen(w, { 0, 1, 2, 6 });
    EXPECT_FALSE(c<ui::ListView>(w, "lvBestellung")->isChecked(6));
    stoerung(QStringLiteral("EKRechnungsposition"), QStringLiteral("INSERT"), QStringLiteral("NEW.Rechnungsposition = 2"));
    dialogs.forbidMessages(false);
    EXPECT_FALSE(w.Uebernehmen());
    entstoeren();
    // the log writer's detailed box, and no message after it
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13)));
    EXPECT_EQ(anzahl("EKRechnungskopf"), 0);
    EXPECT_EQ(anzahl("EKRechnungsposition"), 0);
    EXPECT_EQ(bpStatus(1, 1), 60);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("EKRG")), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Funktion LIKE 'EKRechnungsPositionAnlegen%'")).toInt(), 1);
}

// The invoice numbers' range has given its last number: the take-over is refused with the
// system's message naming the range, without a log-book row, and writes nothing.
TEST_F(SupplierInvoiceWindows, TakeOverFromARangeAtItsEndShowsTheRangesMessage)
{
    sieben();
    exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'ekrg', ?)"),
        { std::numeric_limits<qint64>::max() });
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    neueRechnung(w, QStringLiteral("RE-9"));
    ankreuzen(w, { 0, 1 });
    dialogs.forbidMessages(false);
    EXPECT_FALSE(w.Uebernehmen());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1495) + QStringLiteral(" EKRG, 1") });
    EXPECT_EQ(anzahl("EKRechnungskopf"), 0);
    EXPECT_EQ(anzahl("EKRechnungsposition"), 0);
    EXPECT_EQ(anzahl("Logbuch"), 0);
    EXPECT_EQ(bpStatus(1, 1), 60);
}

TEST_F(SupplierInvoiceWindows, BookingOnThePositionsTab)
{
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    ASSERT_NO_FATAL_FAILURE(eineUebernommen(w, "RE-2"));
    auto* menge = c<ui::TextBox>(w, "txtDaten(14)");
    auto* rabatt = c<ui::TextBox>(w, "txtDaten(16)");
    waehlen(w, 0);
    // the open quantity and the order price are proposed
    EXPECT_EQ(menge->text(), QStringLiteral("100"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(15)")->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(c<QWidget>(w, "cmdRGPosBearbeiten")->isEnabled());

    // refused entries: letters (15), a negative quantity (22), no discount (11)
    dialogs.forbidMessages(false);
    const std::tuple<const char*, const char*, int> falsch[] = { { "abc", "0", 15 }, { "-5", "0", 22 }, { "60", "", 11 } };
    for (const auto& [m, r, nr] : falsch) {
        dialogs.clear();
        menge->setText(QString::fromLatin1(m));
        rabatt->setText(QString::fromLatin1(r));
        EXPECT_FALSE(buchen(w)) << m;
        ASSERT_EQ(dialogs.messages().size(), 1) << m;
        EXPECT_TRUE(dialogs.messages().first().endsWith(meldung(nr))) << m;
    }
    EXPECT_EQ(bpMenge(1, 1), Decimal());

    dialogs.clear();
    menge->setText(QStringLiteral("60"));
    rabatt->setText(QStringLiteral("0"));
    ASSERT_TRUE(buchen(w));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const DocumentKey k { 1, 1, 1, QDate::currentDate().year(), QStringLiteral("L1") };
    EXPECT_EQ(rpStatus(k, 1), 80);
    EXPECT_EQ(bpMenge(1, 1), dez("60"));
    auto* lv = c<ui::ListView>(w, "lvPos");
    EXPECT_EQ(lv->text(0, 13), QStringLiteral("80"));
    EXPECT_EQ(lv->text(0, 7), QStringLiteral("60"));
    // 40 remain open; booking them reaches the ordered quantity and locks the position
    waehlen(w, 0);
    EXPECT_EQ(menge->text(), QStringLiteral("40"));
    ASSERT_TRUE(buchen(w));
    EXPECT_EQ(bpStatus(1, 1), 90);
    EXPECT_EQ(bkStatus(1), 90);
    waehlen(w, 0);
    EXPECT_FALSE(c<QWidget>(w, "cmdRGPosBearbeiten")->isEnabled());
}

TEST_F(SupplierInvoiceWindows, EntryTwoMarksTheMandatoryBoxesOfTheTabInFront)
{
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    ASSERT_NO_FATAL_FAILURE(eineUebernommen(w, "RE-3"));
    const auto gelb = [&](const char* name) { return c<ui::TextBox>(w, name)->backColor() == ui::mandatoryYellow(); };
    auto* tabs = c<ui::TabControl>(w, "SStab");
    // the head's boxes on the head tab, the booking's boxes on the positions tab
    tabs->setCurrentIndex(0);
    w.Ausfuehren(QStringLiteral("2"));
    EXPECT_TRUE(gelb("txtDaten(4)"));
    EXPECT_FALSE(gelb("txtDaten(14)"));
    tabs->setCurrentIndex(2);
    w.Ausfuehren(QStringLiteral("2"));
    for (const char* box : { "txtDaten(14)", "txtDaten(15)", "txtDaten(16)" })
        EXPECT_TRUE(gelb(box)) << box;
    EXPECT_FALSE(gelb("txtDaten(17)"));
}

TEST_F(SupplierInvoiceWindows, EditModeWalksTheClientsInvoicesAndBooksAnotherSitesHead)
{
    kopf(1, 2);
    position(1, 1, "100", "10", "0.19", 2);
    const DocumentKey k = uebernehmen({ { 1, kJahr, 1 } }, 2);
    // client 2's invoice with a higher number
    exec(QStringLiteral("INSERT INTO EKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, StandortID, LieferantID) VALUES "
                        "(2, 7, ?, 1, 'L1')"),
        { kJahr });
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    w.Aufruf(false);
    EXPECT_EQ(w.belegSchluessel(), k);
    w.Navigieren(3); // last
    EXPECT_EQ(w.belegSchluessel(), k) << "another client's invoice is never shown";
    EXPECT_FALSE(c<ui::TabControl>(w, "SStab")->isTabVisible(1));
    EXPECT_EQ(c<ui::LookupCombo>(w, "cmbStandorte")->value(), QStringLiteral("2"));
    // the log-in site is 1; the head's own key addresses its positions
    ASSERT_EQ(c<ui::ListView>(w, "lvPos")->rowCount(), 1);
    waehlen(w, 0);
    c<ui::TextBox>(w, "txtDaten(14)")->setText(QStringLiteral("100"));
    ASSERT_TRUE(buchen(w));
    EXPECT_EQ(bpMenge(1, 1), dez("100"));
    EXPECT_EQ(rpStatus(k, 1), 90);
}

TEST_F(SupplierInvoiceWindows, OrderControlOpensTheInvoiceOnTheOrdersSupplier)
{
    kopf(1);
    position(1, 1, "10");
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    exec(QStringLiteral("UPDATE Bestellkopf SET Verarbeitungsstatus = 40, Lieferdatum = ? WHERE Mandant = 1"), { heute });
    purchasing::frmBestellkontrolle kontrolle(session, dialogs, search, kDoku);
    purchasing::frmEKRechnung rechnung(session, dialogs, search, kDoku);
    services::frame::WindowDirectory verzeichnis;
    verzeichnis.open = [&](const QString& name) -> services::frame::MaintenanceWindow* {
        return name == QStringLiteral("frmEKRechnung") ? &rechnung : nullptr;
    };
    kontrolle.setWindowDirectory(verzeichnis);
    kontrolle.Aufruf();
    // a status range that holds the released order
    auto* va = c<ui::LookupCombo>(kontrolle, "cmbVA");
    auto* lv = c<ui::ListView>(kontrolle, "lvBestellungen");
    for (int i = 0; i < va->rowCount() && lv->rowCount() == 0; ++i)
        va->setListIndex(i);
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    kontrolle.Ausfuehren(QStringLiteral("9"));
    EXPECT_TRUE(rechnung.bolAnlegen());
    EXPECT_EQ(c<ui::LookupCombo>(rechnung, "cmbLieferanten")->value(), QStringLiteral("L1"));
    EXPECT_FALSE(c<ui::LookupCombo>(rechnung, "cmbLieferanten")->isEnabled());
    EXPECT_FALSE(c<ui::LookupCombo>(rechnung, "cmbStandorte")->isEnabled());
    EXPECT_EQ(c<ui::ListView>(rechnung, "lvBestellung")->rowCount(), 1);
}

TEST_F(SupplierInvoiceWindows, PaymentDialogChecksPostsAndStaysOpenOnFailure)
{
    const DocumentKey k = rechnung1190();
    services::PaymentInvoice r;
    r.mandant = 1;
    r.rechnungsNr = k.nummer;
    r.jahr = k.jahr;
    r.netto = dez("1000");
    r.mwst = dez("190");
    r.brutto = dez("1190");
    r.skonto = dez("1166.20");
    r.faelligkeit = QDate(kJahr, 3, 24);
    purchasing::frmEKRechnungBuchen d(session, db(), dialogs, kDoku);
    d.Laden(r);
    auto* betrag = c<ui::TextBox>(d, "txtDaten(6)");
    // the amounts with three places ("##,##0.000"), the posting amount again when it is left
    EXPECT_EQ(betrag->text(), QStringLiteral("1.166,200"));
    EXPECT_EQ(c<ui::TextBox>(d, "txtDaten(4)")->text(), QStringLiteral("1.190,000"));
    EXPECT_EQ(c<ui::TextBox>(d, "txtDaten(9)")->text(), QStringLiteral("0,000"));
    EXPECT_TRUE(d.isModal());
    betrag->setText(QStringLiteral("1166,2"));
    Q_EMIT betrag->focusOut();
    EXPECT_EQ(betrag->text(), QStringLiteral("1.166,200"));
    // the function box opens on the posting, not on the documentation, and its button is free
    EXPECT_EQ(c<ui::LookupCombo>(d, "cmbFunktion")->value(), QStringLiteral("3"));
    EXPECT_TRUE(c<QWidget>(d, "cmdAusfuehren")->isEnabled());
    // with no entry chosen the button is locked
    c<ui::LookupCombo>(d, "cmbFunktion")->setListIndex(-1);
    EXPECT_FALSE(c<QWidget>(d, "cmdAusfuehren")->isEnabled());
    c<ui::LookupCombo>(d, "cmbFunktion")->setValue(QStringLiteral("3"));
    dialogs.forbidMessages(false);

    // an amount or a date that is not one is refused before anything is asked
    for (const auto& [box, eingabe, nr] :
        { std::tuple { "txtDaten(6)", "zwölf", 15 }, { "txtDaten(8)", "31.02.2026", 114 }, { "txtDatum(0)", "morgen", 114 } }) {
        auto* feld = c<ui::TextBox>(d, box);
        const QString vorher = feld->text();
        feld->setText(QString::fromUtf8(eingabe));
        dialogs.clear();
        EXPECT_FALSE(d.Buchen()) << box;
        ASSERT_EQ(dialogs.messages().size(), 1) << box;
        EXPECT_TRUE(dialogs.messages().first().endsWith(meldung(nr))) << box;
        feld->setText(vorher);
    }
    EXPECT_EQ(rkStatus(k), 10);

    // a posting that fails: no flag, no 81, the invoice as it was
    dialogs.clear();
    betrag->setText(QStringLiteral("500"));
    stoerung(QStringLiteral("EKRechnungBuchungen"), QStringLiteral("INSERT"), QStringLiteral("NEW.Betrag > 0"));
    dialogs.answerYes();
    EXPECT_FALSE(d.Buchen());
    entstoeren();
    EXPECT_FALSE(d.bolGebuchtJN || d.bolTeilgebuchtJN);
    ASSERT_EQ(dialogs.messages().size(), 1); // the log writer's detailed box
    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13)));
    EXPECT_EQ(rkStatus(k), 10);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1")), Decimal());

    // a part payment
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_TRUE(d.Buchen());
    EXPECT_TRUE(d.bolTeilgebuchtJN);
    EXPECT_FALSE(d.bolGebuchtJN);
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(81) });
    EXPECT_EQ(rkStatus(k), 125);
    EXPECT_EQ(bkStatus(1), 125);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The dialog's flags say what the posting that just ran made of the invoice, and nothing else:
// both False when it opens (also when it posted before), after a "Nein" to message 80 (the dialog
// stays open) and when it is closed without posting; after a posting the one of the status the
// posted total reached: 150 (paid) when it reaches the settling amount, exactly as shown and
// also beyond it, else 125 (part-paid), a posting of 0 too. The proposal is what is still open.
TEST_F(SupplierInvoiceWindows, PaymentDialogFlagsFollowThePostingThatRan)
{
    const DocumentKey k = rechnung1190();
    services::PaymentInvoice r;
    r.mandant = 1;
    r.rechnungsNr = k.nummer;
    r.jahr = k.jahr;
    r.netto = dez("1000");
    r.mwst = dez("190");
    r.brutto = dez("1190");
    r.skonto = dez("1166.20");
    r.faelligkeit = QDate(kJahr, 3, 24);
    dialogs.forbidMessages(false);
    purchasing::frmEKRechnungBuchen d(session, db(), dialogs, kDoku);
    const auto flaggen = [&] { return std::pair { d.bolGebuchtJN, d.bolTeilgebuchtJN }; };
    const std::pair keine { false, false };
    // posted so far as the invoice and the overview hold it, the dialog opened on it
    const auto oeffnen = [&](const char* gebucht) {
        exec(QStringLiteral("UPDATE EKRechnungskopf SET Buchungsbetrag = ?, Verarbeitungsstatus = ? WHERE Mandant = 1"),
            { dez(gebucht).toVariant(), dez(gebucht).isZero() ? 10 : 125 });
        r.gebucht = dez(gebucht);
        d.Laden(r);
    };

    // "Nein" to the question: nothing posted, both flags False, the dialog still open
    oeffnen("0");
    d.show();
    dialogs.clear();
    dialogs.answerNo(meldung(80));
    EXPECT_FALSE(d.Buchen());
    EXPECT_EQ(flaggen(), keine);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(rkStatus(k), 10);
    // closed without posting: both False
    d.reject();
    EXPECT_EQ(flaggen(), keine);
    EXPECT_EQ(rkStatus(k), 10);

    struct Fall {
        const char* gebucht; // posted so far
        const char* vorschlag; // the amount proposed
        const char* betrag; // the amount posted (empty: the proposal)
        int status;
    };
    const Fall faelle[] = {
        { "0", "1.166,200", "", 150 },
        { "0", "1.166,200", "500", 125 },
        { "500", "666,200", "", 150 },
        { "500", "666,200", "666,19", 125 },
        { "0", "1.166,200", "2000", 150 },
        { "0", "1.166,200", "0", 125 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.gebucht) + " posted, " + (*f.betrag ? f.betrag : f.vorschlag) + " posting");
        // the flags of the posting before are gone once the dialog opens again
        oeffnen(f.gebucht);
        EXPECT_EQ(flaggen(), keine);
        auto* betrag = c<ui::TextBox>(d, "txtDaten(6)");
        EXPECT_EQ(betrag->text(), QString::fromUtf8(f.vorschlag));
        if (*f.betrag)
            betrag->setText(QString::fromLatin1(f.betrag));
        dialogs.clear();
        dialogs.answerYes(meldung(80));
        EXPECT_TRUE(d.Buchen()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(flaggen(), (std::pair { f.status == 150, f.status == 125 }));
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(81) });
        EXPECT_EQ(rkStatus(k), f.status);
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A failed save of the invoice head (a change on the head tab, or the head a take-over writes),
// of a take-over's position and of a payment: the log-book row names what failed, the log
// writer's detailed box shows it, and nothing follows; message 3 or 4 only when that row cannot
// be written either (after the log writer's own message 14). Nothing is written.
TEST_F(SupplierInvoiceWindows, FailedSavesAreLoggedWithTheDetailedBox)
{
    // a received position for the take-overs, which all fail, and an invoice to change and pay
    kopf(1);
    position(1, 1, "100");
    const DocumentKey k = rechnung1190(2);
    const auto zeilen = [&] { return wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(); };
    const auto uebernahme = [&](const char* tabelle) {
        purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
        neueRechnung(w, QStringLiteral("RE-5"));
        auto* lv = c<ui::ListView>(w, "lvBestellung");
        for (int r = 0; r < lv->rowCount(); ++r)
            lv->setChecked(r, lv->text(r, u"Bestell-Nr") == QStringLiteral("1"));
        stoerung(QLatin1String(tabelle), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
        EXPECT_FALSE(w.Uebernehmen());
    };
    struct Fall {
        const char* was;
        std::function<void()> speichern; // makes the save fail and runs it
        QString funktion;
        QString eintrag;
        qint32 ohneLogbuch; // the message when the log-book row cannot be written
    };
    const QList<Fall> faelle = {
        { "the head changed",
            [&] {
                purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
                w.Aufruf(false);
                ASSERT_EQ(w.belegSchluessel(), k);
                c<ui::TabControl>(w, "SStab")->setCurrentIndex(0);
                c<ui::TextBox>(w, "txtDaten(10)")->setText(QStringLiteral("geprueft"));
                stoerung(QStringLiteral("EKRechnungskopf"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
                w.Ausfuehren(QStringLiteral("1"));
            },
            QStringLiteral("EKRechnungskopfAnlegenBearbeiten aus: frmEKRechnung"),
            QStringLiteral("Fehler beim Speichern des Rechnungskopfes"), 4 },
        { "the head of a take-over", [&] { uebernahme("EKRechnungskopf"); },
            QStringLiteral("EKRechnungskopfAnlegenBearbeiten aus: frmEKRechnung"),
            QStringLiteral("Fehler beim Speichern des Rechnungskopfes"), 3 },
        { "a position of a take-over", [&] { uebernahme("EKRechnungsposition"); },
            QStringLiteral("EKRechnungsPositionAnlegen aus: frmEKRechnung"),
            QStringLiteral("Fehler beim Speichern der Rechnungsposition"), 3 },
        { "a payment",
            [&] {
                services::PaymentInvoice r;
                r.mandant = 1;
                r.rechnungsNr = k.nummer;
                r.jahr = k.jahr;
                r.skonto = dez("1166.20");
                r.faelligkeit = QDate(kJahr, 3, 24);
                purchasing::frmEKRechnungBuchen d(session, db(), dialogs, kDoku);
                d.Laden(r);
                stoerung(QStringLiteral("EKRechnungBuchungen"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
                dialogs.answerYes(meldung(80));
                EXPECT_FALSE(d.Buchen());
                EXPECT_FALSE(d.bolGebuchtJN || d.bolTeilgebuchtJN);
            },
            QStringLiteral("EKRechnungBuchen aus Modul modEinkauf"),
            QStringLiteral("Fehler beim buchen der Rechnung: %1-%2").arg(k.nummer).arg(k.jahr), 3 },
    };
    const auto stand = [&] {
        return QStringList { QString::number(anzahl("EKRechnungskopf")), QString::number(anzahl("EKRechnungsposition")),
            QString::number(anzahl("EKRechnungBuchungen")),
            db::values::text(wert(QStringLiteral("SELECT Bemerkungen FROM EKRechnungskopf WHERE Mandant = 1"))),
            db::values::text(wert(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1"))),
            QString::number(bpStatus(1, 1)), QString::number(db::NumberRanges::show(db(), 1, QStringLiteral("EKRG"))) };
    };
    dialogs.forbidMessages(false);
    for (const Fall& f : faelle) {
        for (const bool logbuch : { true, false }) {
            SCOPED_TRACE(std::string(f.was) + (logbuch ? "" : ", the log book refusing too"));
            const int vorher = zeilen();
            const QStringList daten = stand();
            if (!logbuch)
                stoerung(QStringLiteral("Logbuch"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
            dialogs.clear();
            f.speichern();
            entstoeren();
            EXPECT_TRUE(dialogs.allAnswersUsed());
            EXPECT_EQ(stand(), daten);
            if (logbuch) {
                ASSERT_EQ(zeilen(), vorher + 1);
                const db::RowSet eintraege
                    = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
                const db::Row zeile = eintraege.first();
                EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), f.funktion);
                EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), f.eintrag);
                ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
                const QString box = dialogs.messages().first();
                EXPECT_TRUE(box.startsWith(meldung(13))) << box.toStdString();
                EXPECT_TRUE(box.contains(QStringLiteral("Function: ") + f.funktion)) << box.toStdString();
            } else {
                EXPECT_EQ(zeilen(), vorher);
                ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
                EXPECT_TRUE(dialogs.messages()[0].startsWith(
                    meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                    << dialogs.messages()[0].toStdString();
                EXPECT_EQ(dialogs.messages()[1], meldung(f.ohneLogbuch));
            }
        }
    }
}

// A booking on the positions tab that fails: its log-book row with the detailed box and no
// message after it; only when the log book refuses the row too, message 14 and then 4. The
// position stays as it was and can be booked afterwards.
TEST_F(SupplierInvoiceWindows, AFailedBookingShowsTheDetailedBoxAndAMessageOnlyWithoutItsLogRow)
{
    purchasing::frmEKRechnung w(session, dialogs, search, kDoku);
    ASSERT_NO_FATAL_FAILURE(eineUebernommen(w, "RE-9"));
    const DocumentKey k { 1, 1, 1, QDate::currentDate().year(), QStringLiteral("L1") };
    const QString funktion = QStringLiteral("EKRechnungsPositionBearbeiten aus: frmEKRechnung");
    dialogs.forbidMessages(false);
    for (const bool logbuch : { true, false }) {
        SCOPED_TRACE(logbuch ? "log row written" : "the log book refusing too");
        const int vorher = wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt();
        waehlen(w, 0);
        c<ui::TextBox>(w, "txtDaten(14)")->setText(QStringLiteral("60"));
        c<ui::TextBox>(w, "txtDaten(16)")->setText(QStringLiteral("0"));
        stoerung(QStringLiteral("EKRechnungsposition"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
        if (!logbuch)
            stoerung(QStringLiteral("Logbuch"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
        dialogs.clear();
        EXPECT_FALSE(buchen(w));
        entstoeren();
        EXPECT_EQ(rpStatus(k, 1), 10);
        EXPECT_EQ(bpMenge(1, 1), Decimal());
        if (logbuch) {
            EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), vorher + 1);
            ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(dialogs.shown().first().text.startsWith(meldung(13)));
            EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("Function: ") + funktion));
            EXPECT_EQ(dialogs.shown().first().icon, ui::Icon::Critical);
        } else {
            ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(
                dialogs.messages()[0].startsWith(meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                << dialogs.messages()[0].toStdString();
            EXPECT_EQ(dialogs.messages()[1], meldung(4));
            EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        }
    }
    waehlen(w, 0);
    c<ui::TextBox>(w, "txtDaten(14)")->setText(QStringLiteral("60"));
    c<ui::TextBox>(w, "txtDaten(16)")->setText(QStringLiteral("0"));
    EXPECT_TRUE(buchen(w));
    EXPECT_EQ(bpMenge(1, 1), dez("60"));
}

// An amount too large for its column, typed into the payment dialog, is refused at its box:
// before the question when no column keeps it, after it when the total would leave the column;
// a negative one before the question, as negative (22), not as no number. The dialog stays
// open; nothing is written.
TEST_F(SupplierInvoiceWindows, HugeAmountIsRefusedAtItsBox)
{
    const DocumentKey k = rechnung1190();
    ASSERT_TRUE(zahlen(k, "500").gebucht);
    services::PaymentInvoice r;
    r.mandant = 1;
    r.rechnungsNr = k.nummer;
    r.jahr = k.jahr;
    r.skonto = dez("1166.20");
    r.gebucht = dez("500");
    r.faelligkeit = QDate(kJahr, 3, 24);
    purchasing::frmEKRechnungBuchen d(session, db(), dialogs, kDoku);
    d.Laden(r);
    d.show();
    dialogs.forbidMessages(false);
    const auto stand = [&] {
        return QStringList { wert(QStringLiteral("SELECT Buchungsbetrag FROM EKRechnungskopf WHERE Mandant = 1")).toString(),
            QString::number(rkStatus(k)), wert(QStringLiteral("SELECT COUNT(*) FROM EKRechnungBuchungen")).toString() };
    };
    const QStringList vorher = stand();
    QLineEdit* zeile = c<ui::TextBox>(d, "txtDaten(6)")->lineEdit();
    for (const auto& [eingabe, gefragt, nr] :
        { std::tuple { "99.999.999.999.999.999", false, 130 }, std::tuple { "9.223.372.036.854,775807", false, 130 },
            std::tuple { "100.000.000.000", false, 130 }, std::tuple { "99.999.999.999,9999", true, 130 },
            std::tuple { "-500", false, 22 }, std::tuple { "-0,01", false, 22 } }) {
        SCOPED_TRACE(eingabe);
        zeile->selectAll();
        QTest::keyClicks(zeile, QString::fromUtf8(eingabe));
        dialogs.clear();
        if (gefragt)
            dialogs.answerYes(meldung(80));
        EXPECT_TRUE(d.Ausfuehren(QStringLiteral("3")));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        const QString text = dialogs.messages().last();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Buchungsbetrag")) && text.endsWith(meldung(nr))) << text.toStdString();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_FALSE(d.bolGebuchtJN || d.bolTeilgebuchtJN);
        EXPECT_EQ(stand(), vorher);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// Closing ("3") an invoice that is closed, part-paid or paid already: message 75 at each of these
// statuses, and nothing changes.
TEST_F(SupplierInvoiceWindows, ClosingFromClosedOnGivesMessage75)
{
    const DocumentKey k = rechnung1190();
    exec(QStringLiteral("UPDATE EKRechnungskopf SET DatumFaelligkeit = ? WHERE Mandant = 1"),
        { QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)) });
    purchasing::frmEKRechnungUebersicht w(session, dialogs, search, kDoku);
    w.Aufruf();
    auto* lv = c<ui::ListView>(w, "lvRechnungen");
    for (const int status : { 110, 125, 150 }) {
        SCOPED_TRACE(status);
        exec(QStringLiteral("UPDATE EKRechnungskopf SET Verarbeitungsstatus = ? WHERE Mandant = 1"), { status });
        w.RechnungenAnzeigen();
        ASSERT_EQ(lv->rowCount(), 1);
        lv->setSelectedRow(0);
        dialogs.clear();
        w.Ausfuehren(QStringLiteral("3"));
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(75) });
        EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Information);
        EXPECT_EQ(rkStatus(k), status);
    }
}

TEST_F(SupplierInvoiceWindows, OverviewClosesAndPaysThroughTheDialog)
{
    const DocumentKey k = rechnung1190();
    exec(QStringLiteral("UPDATE EKRechnungskopf SET DatumFaelligkeit = ? WHERE Mandant = 1"),
        { QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)) });
    purchasing::frmEKRechnungUebersicht w(session, dialogs, search, kDoku);
    services::PaymentInvoice gezeigt;
    w.setZahlungsoeffner([&](const services::PaymentInvoice& r) {
        gezeigt = r;
        purchasing::frmEKRechnungBuchen d(session, db(), dialogs, kDoku);
        d.Laden(r);
        dialogs.answerYes();
        d.Buchen();
        return std::pair { d.bolGebuchtJN, d.bolTeilgebuchtJN };
    });
    w.Aufruf();
    auto* lv = c<ui::ListView>(w, "lvRechnungen");
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 16), QStringLiteral("1.166,20"));
    EXPECT_EQ(lv->text(0, 14), QStringLiteral("1.190,00"));
    EXPECT_EQ(lv->text(0, 10), QStringLiteral("1"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(2)")->text(), QStringLiteral("1.166,20"));
    EXPECT_TRUE(c<QWidget>(w, "cmdAusfuehren")->isEnabled());
    // credit notes: none, and the button is off
    c<ui::OptionButton>(w, "optStatus(1)")->click();
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_FALSE(c<QWidget>(w, "cmdAusfuehren")->isEnabled());
    c<ui::OptionButton>(w, "optStatus(0)")->click();
    ASSERT_EQ(lv->rowCount(), 1);

    dialogs.forbidMessages(false);
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(45));
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(rkStatus(k), 110);
    EXPECT_EQ(bkStatus(1), 110);
    EXPECT_EQ(lv->text(0, 6), QStringLiteral("110"));
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(75) });

    // a closed invoice is still paid; the dialog gets the amounts as numbers
    dialogs.clear();
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("6"));
    EXPECT_EQ(gezeigt.skonto, dez("1166.20"));
    EXPECT_EQ(gezeigt.brutto, dez("1190"));
    EXPECT_TRUE(w.bolGebuchtJN);
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(81) });
    EXPECT_EQ(rkStatus(k), 150);
    EXPECT_EQ(rpStatus(k, 1), 150);
    EXPECT_EQ(bpStatus(1, 1), 150);
    EXPECT_EQ(bkStatus(1), 150);
    EXPECT_EQ(lv->text(0, 17), QStringLiteral("1.166,20"));
    dialogs.clear();
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("6"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(82) });

    // a date that is no date empties the list; the total stays
    c<ui::TextBox>(w, "txtDatum(0)")->setText(QStringLiteral("31.02."));
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(2)")->text(), QStringLiteral("1.166,20"));
    EXPECT_FALSE(c<QWidget>(w, "cmdAusfuehren")->isEnabled());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace tarvik::test
