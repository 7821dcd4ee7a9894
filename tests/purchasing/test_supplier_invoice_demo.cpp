// Supplier invoices on the demo database, from a purchase order entered in its window and goods
// received on it: the quantity proposed for booking, the order head's status over all its
// positions, the due date by the payment term's net days, and an invoice that cannot be taken
// over without its due date, and the overview's steps on an invoice that another workstation moved
// on meanwhile. Both engines.
#include "DemoPurchaseFixture.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"
#include "ui/ListView.h"

namespace tarvik::test {
namespace {

class SupplierInvoiceDemo : public DemoPurchase {
protected:
    // An order of 120 of article 10020 (position 1) and 10 of article 10010 (position 2), of which
    // 60 and 10 have arrived.
    services::frame::DocumentKey bestellt()
    {
        purchasing::frmBestellung& w = bestellungOeffnen();
        kopf(w);
        EXPECT_TRUE(position(w, "10020", "120"));
        EXPECT_TRUE(position(w, "10010", "10"));
        const services::frame::DocumentKey k = w.belegSchluessel();
        bestellung.reset();
        geliefert(k, 1, "60");
        geliefert(k, 2, "10");
        return k;
    }
    qint64 kopfstatus(const services::frame::DocumentKey& k)
    {
        return zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND BestellNr = ?"),
            { k.mandant, k.nummer });
    }
    // A new invoice with both positions taken over; the window stands on its positions tab.
    void uebernommen(purchasing::frmEKRechnung& w, const char* faelligkeit = nullptr)
    {
        w.Aufruf(true);
        c<ui::LookupCombo>(w, "cmbLieferanten")->setValue(QStringLiteral("70001"));
        box(w, "txtDaten(4)")->setText(QStringLiteral("LR-4711"));
        if (faelligkeit)
            box(w, "txtDaten(9)")->setText(QString::fromLatin1(faelligkeit));
        auto* lv = c<ui::ListView>(w, "lvBestellung");
        ASSERT_EQ(lv->rowCount(), 2);
        for (int r = 0; r < lv->rowCount(); ++r)
            lv->setChecked(r, true);
        w.Uebernehmen();
    }
    // A click on the row of invoice position `position`, and the booking of the chosen position.
    void waehlen(purchasing::frmEKRechnung& w, int position)
    {
        Q_EMIT c<ui::ListView>(w, "lvPos")->rowClicked(zeile(w, position));
    }
    bool buchen(purchasing::frmEKRechnung& w) { return w.saveLine(w.settings().documentLines()); }
    // The row of invoice position `position` in the positions list.
    int zeile(purchasing::frmEKRechnung& w, int position)
    {
        auto* lv = c<ui::ListView>(w, "lvPos");
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->key(r).toInt() == position)
                return r;
        ADD_FAILURE() << "invoice position " << position << " not listed";
        return -1;
    }
};

TEST_F(SupplierInvoiceDemo, ProposesWhatWasDeliveredAndTheHeadFollowsAllPositions)
{
    const services::frame::DocumentKey k = bestellt();
    purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
    uebernommen(w);
    ASSERT_EQ(c<ui::ListView>(w, "lvPos")->rowCount(), 2);
    EXPECT_EQ(kopfstatus(k), 80);
    // the supplier's "14 Tage 2 % Skonto, 30 Tage netto": due 30 days after the invoice date
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DatumFaelligkeit FROM EKRechnungskopf")).toDateTime().date(),
        QDate::currentDate().addDays(30));

    // position 1: 60 of the 120 ordered have come, and 60 are proposed
    waehlen(w, 1);
    EXPECT_EQ(Decimal::parse(box(w, "txtDaten(14)")->text()), Decimal(60));
    ASSERT_TRUE(buchen(w));
    // position 2 in full: its order position is invoiced, the order is not while position 1 has
    // 60 of 120
    waehlen(w, 2);
    EXPECT_EQ(Decimal::parse(box(w, "txtDaten(14)")->text()), Decimal(10));
    ASSERT_TRUE(buchen(w));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellposition WHERE Mandant = ? AND BestellNr = ? AND "
                                  "Bestellposition = 2"),
                  { k.mandant, k.nummer }),
        90);
    EXPECT_EQ(kopfstatus(k), 80);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// An order position of 0,8 invoiced by two bookings of 0,7 and 0,1 is invoiced in full on both
// engines, in SQL as well: SQLite had added the bookings as doubles (0,7999999999999999), less
// than the 0,8 ordered.
TEST_F(SupplierInvoiceDemo, TwoBookingsMakingTheOrderedQuantityInvoiceItInFull)
{
    purchasing::frmBestellung& b = bestellungOeffnen();
    kopf(b);
    // below the article's minimum order quantity: the person takes it all the same
    dialogs.answerYes(QStringLiteral("Mindestbestellmenge"));
    ASSERT_TRUE(position(b, "10020", "0,8"));
    ASSERT_TRUE(dialogs.allAnswersUsed());
    ASSERT_TRUE(position(b, "10010", "10"));
    const services::frame::DocumentKey k = b.belegSchluessel();
    bestellung.reset();
    geliefert(k, 1, "0.8");
    geliefert(k, 2, "10");
    purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
    uebernommen(w);
    for (const char* menge : { "0,7", "0,1" }) {
        SCOPED_TRACE(menge);
        waehlen(w, 1);
        box(w, "txtDaten(14)")->setText(QString::fromLatin1(menge));
        ASSERT_TRUE(buchen(w));
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestellposition WHERE Mandant = ? AND BestellNr = ? AND "
                                  "Bestellposition = 1 AND RechnungsMenge = Menge AND Liefermenge = Menge"),
                  { k.mandant, k.nummer }),
        1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM EKRechnungsposition r JOIN Bestellposition b ON b.Mandant = r.Mandant "
                                  "AND b.BestellNr = r.BestellNr AND b.Bestellposition = r.Bestellposition WHERE r.Mandant = ? "
                                  "AND r.BestellNr = ? AND r.Bestellposition = 1 AND r.RechnungsMenge = b.Menge"),
                  { k.mandant, k.nummer }),
        1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellposition WHERE Mandant = ? AND BestellNr = ? AND "
                                  "Bestellposition = 1"),
                  { k.mandant, k.nummer }),
        90);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SupplierInvoiceDemo, AnInvoiceWithoutDueDateIsNotTakenOver)
{
    bestellt();
    purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
    uebernommen(w, "");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM EKRechnungskopf")), 0);
    // with its due date it is, and the overview lists it in the period of that date
    dialogs.clear();
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(0);
    box(w, "txtDaten(9)")->setDate(QDate::currentDate().addDays(20));
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(1);
    for (int r = 0; r < c<ui::ListView>(w, "lvBestellung")->rowCount(); ++r)
        c<ui::ListView>(w, "lvBestellung")->setChecked(r, true);
    ASSERT_TRUE(w.Uebernehmen());
    purchasing::frmEKRechnungUebersicht u(session, dialogs, search, kDemoDoku);
    u.Aufruf();
    u.RechnungenAnzeigen();
    EXPECT_EQ(c<ui::ListView>(u, "lvRechnungen")->rowCount(), 1);
}

// Closing the invoice closes the order positions it references: the question names what they
// still expect (60 of the 120 Sack of 10020 have not come), so that nobody gives it up unawares.
// Answered No, nothing changes; an order delivered in full is asked about with the plain question.
TEST_F(SupplierInvoiceDemo, ClosingNamesWhatTheOrderStillExpects)
{
    const services::frame::DocumentKey k = bestellt();
    {
        purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
        uebernommen(w);
        for (const int position : { 1, 2 }) {
            waehlen(w, position);
            ASSERT_TRUE(buchen(w)) << position;
        }
    }
    dialogs.clear();
    purchasing::frmEKRechnungUebersicht u(session, dialogs, search, kDemoDoku);
    u.Aufruf();
    auto* lv = c<ui::ListView>(u, "lvRechnungen");
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    dialogs.answerNo(meldung(1440));
    u.Ausfuehren(QStringLiteral("3"));
    ASSERT_TRUE(dialogs.allAnswersUsed());
    const QString frage = dialogs.shown().last().text;
    EXPECT_TRUE(frage.contains(QStringLiteral("10020 Zitronensäure"))) << frage.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral(": 60,00 Sack"))) << frage.toStdString();
    EXPECT_FALSE(frage.contains(QStringLiteral("10010"))) << "the acetone came in full: " << frage.toStdString();
    EXPECT_EQ(kopfstatus(k), 80);
    // the rest arrives: nothing is given up, and the plain question is asked
    geliefert(k, 1, "60");
    dialogs.answerYes(meldung(45));
    u.Ausfuehren(QStringLiteral("3"));
    ASSERT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().last().text, meldung(45));
    EXPECT_EQ(kopfstatus(k), 110);
}

// An invoice taken over and its positions booked holds nothing unsaved: closing asks nothing (a
// question the script does not expect fails the test), also after the head was saved once more.
TEST_F(SupplierInvoiceDemo, AnInvoiceSavedClosesWithoutAQuestion)
{
    bestellt();
    purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
    uebernommen(w);
    w.show();
    for (const int position : { 1, 2 }) {
        waehlen(w, position);
        ASSERT_TRUE(buchen(w)) << position;
    }
    dialogs.clear();
    EXPECT_FALSE(w.geaendert());
    c<ui::TabControl>(w, "SStab")->setCurrentIndex(0);
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.lastText(), meldung(1));
    dialogs.clear();
    EXPECT_FALSE(w.geaendert());
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The overview's "2" (print, then 30) and "3" (close) on an invoice that another workstation moved
// on since the list was read change nothing: the list shows the invoice as it is now, and message
// 4 says that the step was not made.
TEST_F(SupplierInvoiceDemo, OverviewStepsOnAnInvoiceMovedMeanwhileChangeNothingAndSaySo)
{
    const services::frame::DocumentKey k = bestellt();
    {
        purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
        uebernommen(w);
    }
    purchasing::frmEKRechnungUebersicht u(session, dialogs, search, kDemoDoku);
    u.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    u.druckEinrichten = [](printing::PrintContext& ctx) {
        ctx.drucken = [](const printing::engine::Document&, const printing::engine::PrintOptions&) {
            return printing::engine::PrintOutcome::Printed;
        };
    };
    u.Aufruf();
    auto* lv = c<ui::ListView>(u, "lvRechnungen");
    const auto rechnungsstatus = [&] { return zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf")); };
    struct Fall {
        const char* was;
        const char* eintrag;
        qint32 gelistet; // the status the list shows
        qint32 jetzt; // the status another workstation set meanwhile
    };
    const Fall faelle[] = {
        { "printed with the list at 10, printed meanwhile", "2", 10, 30 },
        { "closed with the list at 10, printed meanwhile", "3", 10, 30 },
        { "closed with the list at 30, closed meanwhile", "3", 30, 110 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        exec(QStringLiteral("UPDATE EKRechnungskopf SET Verarbeitungsstatus = ?"), { f.gelistet });
        u.RechnungenAnzeigen();
        ASSERT_EQ(lv->rowCount(), 1);
        lv->setSelectedRow(0);
        ASSERT_EQ(lv->text(0, u"Verarbeitungsstatus"), QString::number(f.gelistet));
        exec(QStringLiteral("UPDATE EKRechnungskopf SET Verarbeitungsstatus = ?"), { f.jetzt });
        dialogs.clear();
        if (QLatin1String(f.eintrag) == QLatin1String("3"))
            dialogs.answerYes(); // closing asks first
        u.Ausfuehren(QString::fromLatin1(f.eintrag));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(4) });
        EXPECT_EQ(rechnungsstatus(), f.jetzt);
        EXPECT_EQ(kopfstatus(k), 80) << "the order is not closed";
        EXPECT_EQ(lv->text(0, u"Verarbeitungsstatus"), QString::number(f.jetzt)) << "the list shows it as it is now";
    }
}

// A print that fails ("2": the printer refuses the job) has said so and leaves the invoice as it
// was: not marked printed.
TEST_F(SupplierInvoiceDemo, AFailedPrintLeavesTheInvoiceUnprinted)
{
    bestellt();
    {
        purchasing::frmEKRechnung w(session, dialogs, search, kDemoDoku);
        uebernommen(w);
    }
    purchasing::frmEKRechnungUebersicht u(session, dialogs, search, kDemoDoku);
    u.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    u.druckEinrichten = [](printing::PrintContext& ctx) {
        ctx.drucken
            = [](const printing::engine::Document&, const printing::engine::PrintOptions&) -> printing::engine::PrintOutcome {
            throw std::runtime_error("the printer refused the job");
        };
    };
    u.Aufruf();
    auto* lv = c<ui::ListView>(u, "lvRechnungen");
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    ASSERT_EQ(lv->text(0, u"Verarbeitungsstatus"), QStringLiteral("10"));
    dialogs.clear();
    u.Ausfuehren(QStringLiteral("2"));
    EXPECT_FALSE(dialogs.shown().isEmpty()) << "the failed print said nothing";
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf")), 10);
}

} // namespace
} // namespace tarvik::test
