// The work lists of packing slips and delivery notes and the position editor through Qt Test,
// checking the database: the gates of their function boxes, rows made stale by a second
// workstation, and the packed-quantity correction. Both engines.
#include "DocumentFixture.h"
#include "db/RowSet.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "sales/mahnwesen/frmMahnungskontrolle.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "services/modLogbuch.h"
#include "support/ListEditorEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/Stoerungen.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;

// Each window constructor below takes a documentation callback. This one opens nothing and answers
// true, so a window can be built without any help file or viewer.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Common ground for the window tests: the session, the scripted dialogs and search, and a print
// counter. A test makes its documents through the fixture, builds a window on these members, calls
// einrichten() and then Aufruf(), and compares the window's controls with the database afterwards.
class DocumentWindows : public DocumentFixture {
protected:
    // The session gets the fixture's connection before a test body can build a window. The
    // statements a test runs itself and the windows' work therefore meet in the same database.
    DocumentWindows() { session.objConnection = database.shared(); }

    // A template, because it needs just two things of a window: setBerichtsbefehle() and
    // druckEinrichten. It belongs after construction and before the first entry that prints. The
    // callbacks keep a pointer to the fixture, so a window must not outlive the test, which the
    // local windows below keep to.
    template <typename W> void einrichten(W& w)
    {
        w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        w.druckEinrichten = [this](printing::PrintContext& ctx) {
            // Replaces the printing step of the context handed in. The document is not sent to a
            // printer. The call is counted and reported as Printed, which lets the window go on to
            // what follows a successful print, such as the status change.
            ctx.drucken = [this](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                ++gedruckt;
                return printing::engine::PrintOutcome::Printed;
            };
        };
    }
    // The tests compare whole message texts but name them by number. The wording is looked up at
    // run time, so a reworded message needs no change here.
    QString meldung(qint32 nr) { return services::modLogbuch::Meldung(session, db(), nr); }
    // The confirmation of the invoice written for the delivery note: message 1470 and the
    // invoice's year and number as the database holds them.
    QString rechnungGeschrieben(const sales::modVerkauf::Belegkette& k)
    {
        // GutschriftJN = 0 leaves credit notes out, so an invoice that has been credited still
        // gives one row. The delivery note is matched by client, number and year together.
        const db::RowSet r = db().query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = ? "
                                                       "AND LieferscheinNr = ? AND LieferscheinJahr = ? AND GutschriftJN = 0"),
            { k.mandant, k.lieferscheinNr, k.lieferscheinJahr });
        // With no invoice or with several, the result is a text that no message 1470 can equal.
        // The caller's comparison then fails and shows this text instead of reading from an empty
        // result.
        if (r.size() != 1)
            return QStringLiteral("no single invoice");
        // For an invoice 12 of 2026 the result is the text of message 1470, a blank and "2026-12":
        // the year comes first, then the number.
        return meldung(1470) + u' ' + QString::number(r.first().integer(QStringLiteral("RechnungsJahr"))) + u'-'
            + QString::number(r.first().integer(QStringLiteral("RechnungsNr")));
    }
    // Runs entry `id` on the list's row of document `nummer`.
    void ausfuehren(services::frame::MaintenanceWindow& w, const QString& liste, qint64 nummer, const char* id)
    {
        auto* lv = w.control<ui::ListView>(liste);
        // Stays -1 when no row carries the number, which the assertion below turns into a failure.
        int row = -1;
        // Column 0 of these lists holds the document number and is compared as text. The year is
        // not looked at, and the loop runs on after a hit, so with two rows of the same number the
        // last one would be taken.
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 0) == QString::number(nummer))
                row = r;
        // A fatal assertion leaves this helper only, not the test that called it. The entry is
        // then not run, but the caller's next checks still are, so look at the first failure
        // reported.
        ASSERT_GE(row, 0) << "document " << nummer << " not listed";
        // The entry acts on the marked row, so the row has to be marked before Ausfuehren().
        lv->setSelectedRow(row);
        w.Ausfuehren(QString::fromLatin1(id));
    }
    // Puts a document into a status directly, without the steps that normally lead there. Only the
    // named table changes: positions and the related documents keep their status. A list already
    // open still shows the old value until it is loaded again.
    void setze(const QString& tabelle, const QString& nummer, qint64 nr, qint64 status)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while status and number are bound. The row is found by client 1 and the number, without
        // the year.
        exec(QStringLiteral("UPDATE %1 SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND %2 = ?").arg(tabelle, nummer),
            { status, nr });
    }
    // The stock of article A for client 1. The query names no further key, so it relies on the
    // fixture having one stock row for the article.
    Decimal bestand()
    {
        return zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    }

    // Holds the answers given in advance and the boxes shown. A test calls clear() before a step
    // so that lastText() and messages() speak of that step alone, and scripts the answers after
    // the clear().
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    // Counts calls of the print callback. GoogleTest builds a new fixture object for each test, so
    // it starts at 0; a preview leaves it as it is, which is how the tests tell preview from
    // print.
    int gedruckt = 0;
};

// Takes one packing slip through the entries "1" to "4" of its list. The statuses are set in
// between with setze(), so each gate is met with a known value, and both the packing slip and its
// order are checked, because a step may write to one and not the other.
TEST_F(DocumentWindows, PackingSlipGates)
{
    const V::Belegkette k = packschein("10");
    sales::frmPackscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    const QString liste = QStringLiteral("lvPackscheine");
    auto* lv = w.control<ui::ListView>(liste);
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 8), QStringLiteral("40"));
    // A real click on the row's rectangle, not setSelectedRow(), so the way from the mouse to the
    // filled position list is covered as well.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(0)).center());
    EXPECT_EQ(w.control<ui::ListView>(QStringLiteral("lvPositionen"))->text(0, 4), QStringLiteral("10,00"));

    // "2" previews and changes nothing; "1" at 40 sets 50 on order and packing slip and prints
    ausfuehren(w, liste, k.packscheinNr, "2");
    EXPECT_EQ(gedruckt, 0);
    // The preview leaves the status at 40, which the next step needs: it is from 40 that "1" moves
    // packing slip and order to 50.
    EXPECT_EQ(packscheinstatus(k), 40);
    ausfuehren(w, liste, k.packscheinNr, "1");
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(packscheinstatus(k), 50);
    EXPECT_EQ(auftragsstatus(k), 50);
    // at 55 it prints only
    setze(QStringLiteral("Packscheinkopf"), QStringLiteral("PackscheinNr"), k.packscheinNr, 55);
    // The click loads the list again, so the row now carries the 55 just written. Without it the
    // window would still work with the row read earlier.
    w.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->click();
    ausfuehren(w, liste, k.packscheinNr, "1");
    EXPECT_EQ(gedruckt, 2);
    EXPECT_EQ(packscheinstatus(k), 55);
    // setze() moved only the packing slip to 55. The order still at 50 shows that this print wrote
    // to neither of them.
    EXPECT_EQ(auftragsstatus(k), 50);

    // "3" and "4" refused by the status shown: 60 gives 51, 60 and 300 give 83
    struct Fall {
        qint64 status;
        const char* id;
        qint32 meldung;
    };
    // Each case is a status, the entry tried on it and the refusal expected. Status 60 appears
    // twice because "3" and "4" refuse it with different messages.
    for (const Fall& f : { Fall { 60, "3", V::Meldung::SchonVerarbeitet }, Fall { 60, "4", V::Meldung::StornoNicht },
             Fall { 300, "4", V::Meldung::StornoNicht } }) {
        setze(QStringLiteral("Packscheinkopf"), QStringLiteral("PackscheinNr"), k.packscheinNr, f.status);
        // The refusal is to come from the status shown in the row, so the list must be read again
        // after setze(). With the old row the entry would be judged by the status of the case
        // before.
        w.PackscheineAnzeigen();
        dialogs.clear();
        ausfuehren(w, liste, k.packscheinNr, f.id);
        EXPECT_EQ(dialogs.lastText(), meldung(f.meldung)) << f.status << " " << f.id;
        // A refusal must leave the status as setze() wrote it. Checking the message alone would
        // miss a step that complains and writes all the same.
        EXPECT_EQ(packscheinstatus(k), f.status);
    }
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf")), 0);

    // "4" at 40: No changes nothing, Yes sets the order back to 15 and the packing slip to 300
    setze(QStringLiteral("Packscheinkopf"), QStringLiteral("PackscheinNr"), k.packscheinNr, 40);
    w.PackscheineAnzeigen();
    dialogs.clear();
    // The scripted answer names the text of message 73, the question asked before a cancellation.
    dialogs.answerNo(meldung(73));
    ausfuehren(w, liste, k.packscheinNr, "4");
    EXPECT_EQ(packscheinstatus(k), 40);
    // The No above changed nothing, so the row is still listed at 40 and the same entry can be run
    // again without a reload.
    dialogs.answerYes(meldung(73));
    ausfuehren(w, liste, k.packscheinNr, "4");
    EXPECT_EQ(packscheinstatus(k), 300);
    EXPECT_EQ(auftragsstatus(k), 15);
    // The cancellation has to reach the position as well as the head. The packing slip has one
    // position, hence the count of 1.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinposition WHERE Verarbeitungsstatus = 300")), 1);
}

// A date typed into the packing-slip list shows its week at once; the list follows at its next
// load (here the option clicked), not with every key.
TEST_F(DocumentWindows, APackingSlipListFollowsATypedDateAtItsNextLoad)
{
    packschein("10");
    sales::frmPackscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvPackscheine"));
    ASSERT_EQ(lv->rowCount(), 1);
    // Sixty days ahead is later than the packing slip made a moment ago. As a start date it must
    // empty the list at the next load, so one row before and none after tell clearly whether a
    // load took place.
    const QDate spaeter = QDate::currentDate().addDays(60);
    w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(spaeter);
    // The box beside the date shows the ISO week as QDate::weekNumber() gives it. It has to be
    // right before any load of the list.
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QString::number(spaeter.weekNumber()));
    EXPECT_EQ(lv->rowCount(), 1) << "the typed date loaded the list";
    // The click stands for any action that loads the list; only now may the date take effect.
    w.control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->click();
    EXPECT_EQ(lv->rowCount(), 0) << "the list does not follow the date";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The first packing slip takes the normal way. The second is changed behind the window's back, so
// its row still offers a step that is no longer allowed. That step must be refused by what the
// database holds, not by what the row shows.
TEST_F(DocumentWindows, PackingSlipDeliveryNoteOnceAndNotFromAStaleRow)
{
    const V::Belegkette k = packschein("10");
    // Both packing slips must exist before Aufruf(), since the window lists what it finds then.
    const V::Belegkette zweiter = packschein("5");
    sales::frmPackscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    const QString liste = QStringLiteral("lvPackscheine");
    ASSERT_EQ(w.control<ui::ListView>(liste)->rowCount(), 2);
    ausfuehren(w, liste, k.packscheinNr, "3");
    EXPECT_EQ(packscheinstatus(k), 60);
    EXPECT_EQ(auftragsstatus(k), 60);
    EXPECT_EQ(w.control<ui::ListView>(liste)->rowCount(), 1) << "gone from the list by status";

    // the second one was turned into a delivery note by another workstation meanwhile
    auto ctx = kontext();
    // Calls the sales function directly, as a second workstation would, so this window gets no
    // sign of it and its row stays stale. The assertion makes sure the rival delivery note really
    // exists; otherwise the refusal below would have no cause.
    ASSERT_TRUE(V::LieferscheinErstellen(
        ctx, 1, 1, zweiter.packscheinNr, zweiter.packscheinJahr, zweiter.auftragsNr, zweiter.auftragsJahr, 60, false, false)
                    .erledigt());
    dialogs.clear();
    ausfuehren(w, liste, zweiter.packscheinNr, "3");
    EXPECT_EQ(dialogs.lastText(), meldung(V::Meldung::SchonVerarbeitet));
    // One delivery note per packing slip: the first from the window, the second from the direct
    // call. A third would mean that the stale row had been turned into a document again.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf")), 2);
    reservierungenStimmen();
}

TEST_F(DocumentWindows, DeliveryNoteGates)
{
    // Article A starts with a stock of 50 and this delivery note is for 10. A posting that slipped
    // through one of the gates would therefore show as 40 in the check after the loop.
    const V::Belegkette k = lieferschein("10", false, false);
    sales::frmLieferscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    // A delivery note at this stage is looked for under the second status option. The click also
    // loads the list.
    w.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->click();
    const QString liste = QStringLiteral("lvLieferscheine");
    ASSERT_EQ(w.control<ui::ListView>(liste)->rowCount(), 1);

    struct Fall {
        qint64 status;
        const char* id;
        qint32 meldung; // 0: no message
    };
    // Entry "3" posts, "4" invoices and "5" cancels. The table pairs each with statuses in which
    // it must do nothing. At 125 the posting is refused without a word, so this case expects no
    // box of any kind, not just no message.
    for (const Fall& f :
        { Fall { 80, "3", V::Meldung::LieferscheinGebucht }, Fall { 90, "3", V::Meldung::RechnungVorhanden },
            Fall { 100, "3", V::Meldung::RechnungVorhanden }, Fall { 400, "3", V::Meldung::LieferscheinStorniert },
            Fall { 125, "3", 0 }, Fall { 70, "4", V::Meldung::RechnungNurGebucht }, Fall { 80, "5", V::Meldung::StornoNicht } }) {
        setze(QStringLiteral("Lieferscheinkopf"), QStringLiteral("LieferscheinNr"), k.lieferscheinNr, f.status);
        w.LieferscheineAnzeigen();
        dialogs.clear();
        ausfuehren(w, liste, k.lieferscheinNr, f.id);
        // Adds status and entry to the failures reported below it in this round. Without it a
        // failed comparison in the loop would not say which case it belongs to.
        SCOPED_TRACE(std::to_string(f.status) + " " + f.id);
        if (f.meldung) {
            EXPECT_EQ(dialogs.lastText(), meldung(f.meldung));
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
        EXPECT_EQ(lieferscheinstatus(k), f.status);
    }
    // Checked once after all the cases: neither the four refused postings nor the silent one took
    // the 10 pieces from the stock of 50.
    EXPECT_EQ(bestand(), Decimal(50)) << "nothing posted";
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 0);

    // "2" at 80 prints without a status change; at 60 it sets 70 on the six tables first
    setze(QStringLiteral("Lieferscheinkopf"), QStringLiteral("LieferscheinNr"), k.lieferscheinNr, 80);
    w.LieferscheineAnzeigen();
    ausfuehren(w, liste, k.lieferscheinNr, "2");
    EXPECT_EQ(gedruckt, 1);
    // At 80 the delivery note is already posted. A print that always wrote 70 would take it back
    // to a state in which it could be posted again.
    EXPECT_EQ(lieferscheinstatus(k), 80);
    setze(QStringLiteral("Lieferscheinkopf"), QStringLiteral("LieferscheinNr"), k.lieferscheinNr, 60);
    w.LieferscheineAnzeigen();
    ausfuehren(w, liste, k.lieferscheinNr, "2");
    EXPECT_EQ(gedruckt, 2);
    EXPECT_EQ(lieferscheinstatus(k), 70);
    // setze() touched only the delivery note, so the 70 on packing slip and order comes from the
    // print step itself.
    EXPECT_EQ(packscheinstatus(k), 70);
    EXPECT_EQ(auftragsstatus(k), 70);

    // "5" at 70 with Yes: delivery note 400, packing slip and order back to 55
    dialogs.clear();
    // Answers the cancellation question, message 72. The delivery note may still be cancelled here
    // because it stands at 70; at 80 the same entry was refused in the loop above.
    dialogs.answerYes(meldung(72));
    ausfuehren(w, liste, k.lieferscheinNr, "5");
    EXPECT_EQ(lieferscheinstatus(k), 400);
    EXPECT_EQ(packscheinstatus(k), 55);
    EXPECT_EQ(auftragsstatus(k), 55);
}

// Posting and invoicing are each done once from a current row and once from a row overtaken by
// another workstation. Stock, invoice count and commission count show whether a stale row caused a
// second booking.
TEST_F(DocumentWindows, DeliveryNotePostedAndInvoicedOnceAlsoFromStaleRows)
{
    // Provisionslauf 2 makes the commission fall due with the invoice.
    exec(QStringLiteral("UPDATE Aussendienst SET Provisionslauf = 2 WHERE AussendienstID = 7"));
    // A scale for representative 7 and customer 100 that starts at a turnover of 0, so any invoice
    // reaches it. Without such a row no commission is written, which the test after this one
    // relies on.
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 2, 0, 1)"));
    const V::Belegkette k = lieferschein("10", true, false);
    const V::Belegkette zweiter = lieferschein("5", false, false);
    sales::frmLieferscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    w.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->click();
    const QString liste = QStringLiteral("lvLieferscheine");

    // posted here: 80 and message 71
    dialogs.answerYes(meldung(65));
    ausfuehren(w, liste, k.lieferscheinNr, "3");
    EXPECT_EQ(lieferscheinstatus(k), 80);
    EXPECT_EQ(dialogs.lastText(), meldung(71));
    // 50 in stock less the 10 of the first delivery note.
    EXPECT_EQ(bestand(), Decimal(40));

    // the second one posted by another workstation while the list still shows 60
    auto ctx = kontext();
    // Posts the second delivery note without the window, which takes 5 from the stock: 40 becomes
    // 35. The list is deliberately not loaded again, so its row keeps the unposted status.
    ASSERT_TRUE(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, zweiter.lieferscheinNr, zweiter.lieferscheinJahr).erledigt());
    dialogs.clear();
    dialogs.answerYes(meldung(65));
    // Question 65 has its Yes ready, so the step is not held up by the person. What stops it must
    // be the status in the database.
    ausfuehren(w, liste, zweiter.lieferscheinNr, "3");
    EXPECT_EQ(dialogs.lastText(), meldung(V::Meldung::LieferscheinGebucht));
    EXPECT_FALSE(dialogs.messages().contains(meldung(71)));
    // 35 is right, 30 would mean the 5 pieces had been taken out twice.
    EXPECT_EQ(bestand(), Decimal(35)) << "issued once";

    // invoiced here, with the commission of Provisionslauf 2
    dialogs.clear();
    ausfuehren(w, liste, k.lieferscheinNr, "4");
    EXPECT_EQ(dialogs.lastText(), rechnungGeschrieben(k));
    EXPECT_EQ(lieferscheinstatus(k), 90);
    // The scale above is met, so the invoice leaves one commission row.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen")), 1);

    // the second invoiced meanwhile elsewhere: refused with 70, no second invoice, no 67 nor 1470
    w.LieferscheineAnzeigen();
    // The list was loaded just before, so the row shows the second note as posted and ready to be
    // invoiced. Only then is the invoice written elsewhere. In the other order the row would
    // already show the invoice and the stale case would not be tested.
    ASSERT_TRUE(V::VKRechungErstellen(
        ctx, 1, 1, zweiter.lieferscheinNr, zweiter.lieferscheinJahr, zweiter.auftragsNr, zweiter.auftragsJahr, false, false, 0, 0)
                    .erledigt());
    dialogs.clear();
    ausfuehren(w, liste, zweiter.lieferscheinNr, "4");
    EXPECT_EQ(dialogs.lastText(), meldung(V::Meldung::RechnungVorhanden));
    EXPECT_FALSE(dialogs.messages().contains(meldung(67)));
    // Message 1470 is followed by the year and number of the invoice, so its absence is checked by
    // the start of the text, not by equality.
    EXPECT_FALSE(dialogs.lastText().startsWith(meldung(1470)));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 2);
    orakel();
}

// A representative paid at the invoice (Provisionslauf 2) without a scale for the customer: the
// commission has nothing to write, which is not the invoice's outcome: written and said so.
TEST_F(DocumentWindows, InvoiceForARepresentativeWithoutScaleIsWrittenAndSaidSo)
{
    // Sets the same commission timing as the test before but adds no scale, so the calculation
    // finds nothing to apply.
    exec(QStringLiteral("UPDATE Aussendienst SET Provisionslauf = 2 WHERE AussendienstID = 7"));
    const V::Belegkette k = lieferschein("10", true, true);
    sales::frmLieferscheinVerarbeiten w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    w.control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->click();
    ausfuehren(w, QStringLiteral("lvLieferscheine"), k.lieferscheinNr, "4");
    EXPECT_EQ(dialogs.lastText(), rechnungGeschrieben(k));
    EXPECT_FALSE(dialogs.messages().contains(meldung(V::Meldung::RechnungVorhanden)));
    EXPECT_EQ(lieferscheinstatus(k), 90);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE LieferscheinNr = ?"), { k.lieferscheinNr }), 1);
    // The empty commission table proves that the case really arose: the invoice was written
    // although there was no commission to go with it.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen")), 0);
}

// Follows one position of 10 through the editor: entry checks, each way of saying No, a change to
// 4 and at last the removal. After every step that must not write, the position and the booking
// unit are both checked, since a change has to keep the two in line.
TEST_F(DocumentWindows, PositionEditorChecksAsksAndCorrects)
{
    const V::Belegkette k = packschein("10");
    sales::frmPackscheinVerarbeiten liste(session, dialogs, search, kDoku);
    einrichten(liste);
    liste.Aufruf();
    auto* lvP = liste.control<ui::ListView>(QStringLiteral("lvPositionen"));
    auto* lvK = liste.control<ui::ListView>(QStringLiteral("lvPackscheine"));
    lvK->setSelectedRow(0);
    liste.PackscheinPositionenAnzeigen(0);
    ASSERT_EQ(lvP->rowCount(), 1);
    // Emits the list's double-click signal directly, which opens the editor on row 0 without
    // depending on mouse timing.
    Q_EMIT lvP->rowDoubleClicked(0);
    // geoeffnet() looks the window up by name. The cast gives null both when nothing was opened
    // and when another type was, so the assertion below covers the two.
    auto* w = dynamic_cast<sales::frmPackscheinPositionBearbeiten*>(
        liste.geoeffnet(QStringLiteral("frmPackscheinPositionBearbeiten")));
    ASSERT_NE(w, nullptr);
    // txtDaten(7) takes the quantity typed in, txtDaten(4) shows the quantity packed at present.
    auto* eingabe = w->control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    EXPECT_EQ(w->control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("10,00"));

    // entry checks: too much is cut to the packed quantity, text and negatives are emptied
    dialogs.clear();
    // 12 is more than the 10 packed: message 60 appears and the box is set to the largest quantity
    // allowed, shown as 10,00.
    eingabe->setText(QStringLiteral("12"));
    EXPECT_EQ(dialogs.lastText(), meldung(60));
    EXPECT_EQ(eingabe->text(), QStringLiteral("10,00"));
    for (const char* falsch : { "abc", "-1" }) {
        dialogs.clear();
        eingabe->setText(QString::fromLatin1(falsch));
        EXPECT_EQ(dialogs.lastText(), meldung(15)) << falsch;
        EXPECT_TRUE(eingabe->text().isEmpty()) << falsch;
    }
    // What "nothing changed" means here: the position still has 10 packed and unit einheitA still
    // has 10 reserved. The two stand in different tables, so a half-done change would show in one
    // of them.
    const auto unveraendert = [&] {
        EXPECT_EQ(zahlD(QStringLiteral("SELECT Packmenge FROM Packscheinposition WHERE PackscheinNr = ?"), { k.packscheinNr }),
            Decimal(10));
        EXPECT_EQ(zahlD(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheitA }),
            Decimal(10));
    };

    // No at 61, 62 or 17, or a cancelled change reason: nothing changes
    eingabe->setText(QStringLiteral("10"));
    // The quantity in the box equals the packed one, so three questions follow one another. nein
    // is the number of Yes answers before the No: 0 refuses at 61, 1 at 62 and 2 at 17.
    for (const int nein : { 0, 1, 2 }) {
        dialogs.clear();
        for (int i = 0; i < nein; ++i)
            dialogs.answerYes();
        dialogs.answerNo();
        w->Ausfuehren(QStringLiteral("1"));
        // Shows that the editor got exactly as far as the question meant. An unused answer would
        // mean that it stopped earlier, and the unchanged data would then prove nothing about this
        // question.
        EXPECT_TRUE(dialogs.allAnswersUsed()) << nein;
        unveraendert();
    }
    // With this flag set a change asks for its reason. The -1 in the next line stands for the
    // person cancelling that choice, which must stop the change although 61 was answered with Yes.
    w->bolAenderungsgrundAngeben = true;
    search.answerReason(-1);
    eingabe->setText(QStringLiteral("4"));
    dialogs.clear();
    dialogs.answerYes(meldung(61));
    w->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.lastText(), meldung(12));
    unveraendert();

    // 4: the unit and the reservation row give back 6
    w->bolAenderungsgrundAngeben = false;
    dialogs.clear();
    dialogs.answerYes(meldung(61));
    w->Ausfuehren(QStringLiteral("1"));
    // The quantity typed in is the new packed quantity: 10 becomes 4 and 6 are released. A
    // quantity below the packed one asks 61 alone, so one scripted answer is enough.
    EXPECT_EQ(w->control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("4,00"));
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheitA }), Decimal(4));
    EXPECT_FALSE(w->control<ui::TextBox>(QStringLiteral("txtStatus(1)"))->text().isEmpty()) << "change date shown";
    reservierungenStimmen();

    // the packed quantity itself with Yes, Yes, Yes removes the position and closes the window
    eingabe->setText(QStringLiteral("4"));
    dialogs.clear();
    // The position now holds 4, so typing 4 again means its removal, just as 10 did at the start.
    // The three questions come in the fixed order 61, 62, 17.
    dialogs.answerYes(meldung(61));
    dialogs.answerYes(meldung(62));
    dialogs.answerYes(meldung(17));
    w->Ausfuehren(QStringLiteral("1"));
    // what was removed: the packing slip and position, the article and the quantity released
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1475) + u'\n')) << dialogs.lastText().toStdString();
    // The message ends with the quantity released, which is the 4 still packed and not the 10 the
    // position began with.
    EXPECT_TRUE(dialogs.lastText().endsWith(QStringLiteral(": 4,00"))) << dialogs.lastText().toStdString();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinposition")), 0);
    // 10 less the 6 of the change and the 4 of the removal leaves nothing reserved.
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheitA }), Decimal());
    EXPECT_FALSE(w->isVisible());
    reservierungenStimmen();
}

// A save of the position editor that fails: a change writes its log-book row with the detailed
// box, then message 4; a removal is told as the deletion service tells a failed deletion (28 for
// a refusal by the database's rules, else its log-book row with the box and message 5). Nothing
// changed, the window stays.
TEST_F(DocumentWindows, PositionEditorReportsAFailedChangeOrRemovalAsItsDescriptionSays)
{
    const V::Belegkette k = packschein("10");
    // One failing save. entfernen chooses removal or change, integritaet makes the refusal one of
    // the database's rules, and logbuchAuch lets the log book refuse as well. meldungen and
    // logbuch hold the boxes and log rows expected, in order.
    struct Fall {
        const char* was;
        bool entfernen;
        bool integritaet;
        bool logbuchAuch;
        QStringList meldungen;
        QStringList logbuch;
    };
    // Expected log rows are written as function and entry joined by "|", the form in which
    // Logbuchzeilen() is compared below.
    const QString speichern = QStringLiteral(
        "DatenAnlegenBearbeiten aus: frmPackscheinPositionBearbeiten|Fehler beim Speichern der Packscheinposition");
    const QString loeschen = QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    // When the log book refuses too, message 14 takes the place of the detailed box and no log row
    // is left. The closing message, 4 or 5, comes in either case. The integrity refusal gives 28
    // alone and is not logged.
    const QList<Fall> faelle {
        { "change", false, false, false, { QStringLiteral("box"), QStringLiteral("4") }, { speichern } },
        { "change, log book too", false, false, true, { QStringLiteral("14"), QStringLiteral("4") }, {} },
        { "removal", true, false, false, { QStringLiteral("box"), QStringLiteral("5") }, { loeschen } },
        { "removal, integrity", true, true, false, { QStringLiteral("28") }, {} },
        { "removal, log book too", true, false, true, { QStringLiteral("14"), QStringLiteral("5") }, {} },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh window for each case, so no entry or flag of the case before is carried over.
        // This works because no case changes the position.
        sales::frmPackscheinPositionBearbeiten w(session, dialogs, search, kDoku);
        w.Aufruf(1, k.packscheinNr, k.packscheinJahr, 1, QStringLiteral("Artikel A"), QStringLiteral("Stk"));
        // The packed quantity is 10: entering 10 takes the path of removal, entering 4 that of a
        // change.
        w.control<ui::TextBox>(QStringLiteral("txtDaten(7)"))->setText(f.entfernen ? QStringLiteral("10") : QStringLiteral("4"));
        // Set up after the window has loaded, so that the fault meets the save and not the reading
        // of the position.
        Stoerungen stoerungen(db());
        // A removal sends a DELETE to the position table and a change an UPDATE. Only the
        // statement belonging to the case is refused.
        stoerungen.verweigern(QStringLiteral("Packscheinposition"),
            f.entfernen ? QStringLiteral("DELETE") : QStringLiteral("UPDATE"), f.integritaet);
        if (f.logbuchAuch)
            stoerungen.logbuchVerweigern();
        dialogs.clear();
        qsizetype seen = 0;
        dialogs.answerYes(meldung(61));
        if (f.entfernen) {
            dialogs.answerYes(meldung(62));
            dialogs.answerYes(meldung(17));
        }
        w.Ausfuehren(QStringLiteral("1"));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(Boxen(dialogs, seen, session, db(), { 4, 5, 28 }), f.meldungen);
        EXPECT_EQ(Logbuchzeilen(db()), f.logbuch);
        // Takes the fault away before the next case sets up its own. The checks below only read,
        // so they show what the failed save left behind.
        stoerungen.entfernen();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(zahlD(QStringLiteral("SELECT Packmenge FROM Packscheinposition WHERE PackscheinNr = ?"), { k.packscheinNr }),
            Decimal(10));
        EXPECT_EQ(zahlD(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheitA }),
            Decimal(10));
        // Logbuchzeilen() returns the whole log, so the rows of this case must go before the next
        // one compares its own.
        exec(QStringLiteral("DELETE FROM Logbuch"));
    }
}

TEST_F(DocumentWindows, PositionEditorReadOnlyFrom60)
{
    const V::Belegkette k = packschein("10");
    // Written before the editor opens, because the editor sets its controls by the status it reads
    // at Aufruf().
    exec(QStringLiteral("UPDATE Packscheinposition SET Verarbeitungsstatus = 60"));
    sales::frmPackscheinPositionBearbeiten w(session, dialogs, search, kDoku);
    w.Aufruf(1, k.packscheinNr, k.packscheinJahr, 1, QStringLiteral("Artikel A"), QStringLiteral("Stk"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), QStringLiteral("Artikel A"));
    // The data is still shown, but both the entry box and the button that runs an entry are
    // closed, so a position at 60 can be looked at and not changed.
    EXPECT_FALSE(w.control(QStringLiteral("cmdAusfuehren"))->isEnabled());
    EXPECT_FALSE(w.control(QStringLiteral("txtDaten(7)"))->isEnabled());
    // another client's position of the same number is not shown
    sales::frmPackscheinPositionBearbeiten fremd(session, dialogs, search, kDoku);
    // Same number, year and position but client 2. If the client were left out of the lookup, the
    // box would show the 10 of client 1.
    fremd.Aufruf(2, k.packscheinNr, k.packscheinJahr, 1, {}, {});
    EXPECT_TRUE(fremd.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text().isEmpty());
}

// The editor's audit boxes show the dates as every window's audit boxes do, on either engine.
TEST_F(DocumentWindows, PositionEditorShowsItsAuditDatesFormatted)
{
    const V::Belegkette k = packschein("10");
    // The first time carries 39 milliseconds and the second none. Both must come out as day,
    // month, year and whole seconds, so the fraction may not show: 05:26:00.
    exec(QStringLiteral("UPDATE Packscheinposition SET DatumAnlage = ?, DatumAenderung = ?"),
        { QDateTime(QDate(2026, 12, 18), QTime(5, 26, 0, 39)), QDateTime(QDate(2026, 12, 19), QTime(7, 1, 2)) });
    sales::frmPackscheinPositionBearbeiten w(session, dialogs, search, kDoku);
    w.Aufruf(1, k.packscheinNr, k.packscheinJahr, 1, QStringLiteral("Artikel A"), QStringLiteral("Stk"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtStatus(0)"))->text(), QStringLiteral("18.12.2026 05:26:00"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtStatus(1)"))->text(), QStringLiteral("19.12.2026 07:01:02"));
}

// An invoice window on its single invoice of `k`, its invoice due tomorrow (payment terms of one
// cash-discount day).
class InvoiceWindows : public DocumentWindows {
protected:
    // Runs after the constructor of DocumentWindows. One net day in the payment terms makes an
    // invoice of today due tomorrow, which the due date and question 404 depend on.
    InvoiceWindows()
    {
        exec(QStringLiteral(
            "UPDATE Zahlungsbedingungen SET Skontotage = 1, Nettotage = 1 WHERE Mandant = 1 AND ZahlungsbedingungID = 1"));
        // Two dunning levels: 901 can be used and charges 5, 909 is locked by SperreJN = 1 and
        // serves the refusal.
        exec(
            QStringLiteral("INSERT INTO Mahnstufen (Mandant, MahnstufeID, Mahnstufe, Mahntage, Nachfrist, Mahngebuehr, SperreJN) "
                           "VALUES (1, 901, '1. Mahnung', 14, 7, 5, 0), (1, 909, 'Gesperrt', 0, 0, 0, 1)"));
    }
    // Hides the function of the same name in the base, so the invoice tests get the changed
    // payment terms without asking for them. The terms are set on the order once the invoice has
    // been made.
    V::Belegkette rechnung(const char* menge = "10", bool mitVertreter = false)
    {
        const V::Belegkette k = DocumentWindows::rechnung(menge, mitVertreter);
        exec(QStringLiteral("UPDATE Auftragskopf SET ZahlungsbedingungID = 1 WHERE Mandant = 1"));
        return k;
    }
    // Gives the invoice a total that is easy to follow: 980 pieces at 1 are 980 net, and 19
    // percent tax of 186,20 makes 1.166,20. Call it before a window loads the invoice.
    void preise(const V::Belegkette& k)
    {
        exec(QStringLiteral("UPDATE VKRechnungsposition SET Menge = 980, Preis = 1, PreisProeinheit = 1 WHERE RechnungsNr = ?"),
            { k.rechnungsNr });
    }
};

// Works on one invoice from its first print to the refusals of dunning and payment. alleStatus()
// is used where a step must move all related tables together, rechnungsstatus() where the head
// alone was set.
TEST_F(InvoiceWindows, OverviewPrintsAndMarksDunningAndPaymentGates)
{
    const V::Belegkette k = rechnung();
    preise(k);
    // The first argument is false for the normal overview; the reprint test further down passes
    // true.
    sales::frmVKRechnungUebersicht w(false, session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    const QString liste = QStringLiteral("lvRechnungen");
    auto* lv = w.control<ui::ListView>(liste);
    ASSERT_EQ(lv->rowCount(), 1);
    // the overview shows money to the cent, as the total below it
    EXPECT_EQ(lv->text(0, 23), QStringLiteral("1.166,20"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("1.166,20"));
    EXPECT_EQ(lv->text(0, 6), QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));

    // "1" previews only; "2" at 90 marks all eight tables printed, again it stays 100
    ausfuehren(w, liste, k.rechnungsNr, "1");
    // The preview may not touch any table. The print count of 1 after the next entry also shows
    // that the preview was not counted.
    alleStatus(k, 90);
    ausfuehren(w, liste, k.rechnungsNr, "2");
    EXPECT_EQ(gedruckt, 1);
    alleStatus(k, 100);
    ausfuehren(w, liste, k.rechnungsNr, "2");
    EXPECT_EQ(gedruckt, 2);
    // A second print is allowed and counted but leaves the tables at 100.
    alleStatus(k, 100);

    // dunning: due tomorrow asks 404 (No: no dialog); Yes opens the dialog on the invoice
    dialogs.clear();
    dialogs.answerNo(meldung(404));
    ausfuehren(w, liste, k.rechnungsNr, "5");
    // After No the dialog must not have been created at all, so the lookup by name has to give
    // null.
    EXPECT_EQ(w.geoeffnet(QStringLiteral("frmMahnungErstellen")), nullptr);
    dialogs.answerYes(meldung(404));
    ausfuehren(w, liste, k.rechnungsNr, "5");
    auto* mahnung = dynamic_cast<sales::frmMahnungErstellen*>(w.geoeffnet(QStringLiteral("frmMahnungErstellen")));
    ASSERT_NE(mahnung, nullptr);
    // The dialog names its invoice as year and number, for example "2026 - 12", which shows that
    // it was opened on the marked row.
    EXPECT_EQ(mahnung->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(),
        QStringLiteral("%1 - %2").arg(k.rechnungsJahr).arg(k.rechnungsNr));

    // payment refused at 126 (87) and 150 (82); dunning refused at 150 (84)
    for (const auto& [status, id, nr] :
        { std::tuple { 126, "6", 87 }, std::tuple { 150, "6", 82 }, std::tuple { 150, "5", 84 } }) {
        // No WHERE is needed, as this test has a single invoice. Only the head is changed, and the
        // reload in the next line brings the status into the row.
        exec(QStringLiteral("UPDATE VKRechnungskopf SET Verarbeitungsstatus = ?"), { status });
        w.RechnungenAnzeigen();
        dialogs.clear();
        ausfuehren(w, liste, k.rechnungsNr, id);
        EXPECT_EQ(dialogs.lastText(), meldung(nr)) << status << id;
    }
    // printed at 150 it stays paid
    ausfuehren(w, liste, k.rechnungsNr, "2");
    // A normal print moves 90 to 100. An invoice at 150 must not be pulled back to 100, or it
    // would count as unpaid again.
    EXPECT_EQ(rechnungsstatus(k), 150);
}

// The work lists keep the row the person marked when a print reloads them: the next step runs
// on it (no message 1382), in the packing slips, the delivery notes and the invoice overview.
TEST_F(InvoiceWindows, AListKeepsItsMarkedRowWhenAPrintReloadsIt)
{
    // Describes one work list so that the three windows can share the loop: how to make a document
    // for it, how to build the window, and the names of its list and print entry. Packing slips
    // print with "1", the other two with "2".
    struct Fall {
        const char* fenster;
        std::function<qint64()> beleg; // makes a document and gives its number
        std::function<std::unique_ptr<sales::Verkaufslistenfenster>()> machen;
        const char* liste;
        const char* drucken; // the entry that prints and reloads the list
    };
    const QList<Fall> faelle = {
        { "Packscheine", [&] { return packschein("2").packscheinNr; },
            [&] { return std::make_unique<sales::frmPackscheinVerarbeiten>(session, dialogs, search, kDoku); }, "lvPackscheine",
            "1" },
        { "Lieferscheine", [&] { return lieferschein("2", false, false).lieferscheinNr; },
            [&] { return std::make_unique<sales::frmLieferscheinVerarbeiten>(session, dialogs, search, kDoku); },
            "lvLieferscheine", "2" },
        { "Rechnungsübersicht", [&] { return rechnung("2").rechnungsNr; },
            [&] { return std::make_unique<sales::frmVKRechnungUebersicht>(false, session, dialogs, search, kDoku); },
            "lvRechnungen", "2" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        // Two documents are made and the second one is used. With a single row, a list that simply
        // marked its first row after loading would pass unnoticed.
        f.beleg();
        const qint64 nummer = f.beleg();
        std::unique_ptr<sales::Verkaufslistenfenster> w = f.machen();
        einrichten(*w);
        // The windows are held by their common base here. Naming MaintenanceWindow picks its form
        // of Aufruf, which takes a bool, and calls it without virtual dispatch.
        w->MaintenanceWindow::Aufruf(false);
        auto* lv = w->control<ui::ListView>(QString::fromLatin1(f.liste));
        ASSERT_GE(lv->rowCount(), 2);
        // The counter runs on through the whole test, so it is set back for each window.
        gedruckt = 0;
        dialogs.clear();
        ausfuehren(*w, QString::fromLatin1(f.liste), nummer, f.drucken);
        EXPECT_EQ(gedruckt, 1);
        ASSERT_GE(lv->selectedRow(), 0) << "the marked row is lost";
        EXPECT_EQ(lv->text(lv->selectedRow(), 0), QString::number(nummer));
        // the next step runs on it
        w->Ausfuehren(QString::fromLatin1(f.drucken));
        // The entry before this was run on the window itself and not through ausfuehren(), which
        // would have marked the row anew and so hidden a lost mark.
        EXPECT_EQ(gedruckt, 2);
        EXPECT_FALSE(dialogs.messages().contains(meldung(1382))) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(InvoiceWindows, PaymentDialogPostsOrStaysOpen)
{
    // Provisionslauf 3 ties the commission to the payment: none after a part payment, one when the
    // invoice is paid in full.
    exec(QStringLiteral("UPDATE Aussendienst SET Provisionslauf = 3 WHERE AussendienstID = 7"));
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 2, 0, 1)"));
    const V::Belegkette k = rechnung("10", true);
    preise(k);
    sales::frmVKRechnungUebersicht w(false, session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    const QString liste = QStringLiteral("lvRechnungen");
    // Runs the payment entry and gives back the dialog it opened, or null if none was. It is
    // called again after a posting, because the finished dialog is not used a second time.
    const auto dialog = [&] {
        ausfuehren(w, liste, k.rechnungsNr, "6");
        return dynamic_cast<sales::frmVKRechnungBuchen*>(w.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
    };

    // 500 of 1166.20: part-paid, the flag, 81; no commission yet
    auto* d = dialog();
    ASSERT_NE(d, nullptr);
    auto* betrag = d->control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    // The dialog proposes the whole open amount, so the person only has to type for a part
    // payment.
    EXPECT_EQ(betrag->text(), QStringLiteral("1.166,200"));
    betrag->setText(QStringLiteral("500"));
    dialogs.clear();
    dialogs.answerNo(meldung(80));
    d->Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(rechnungsstatus(k), 90) << "No at 80 posts nothing";
    // The overview's two flags tell what the dialog did. They must stay unset when question 80 is
    // answered with No.
    EXPECT_FALSE(w.bolTeilgebuchtJN);
    dialogs.answerYes(meldung(80));
    d->Ausfuehren(QStringLiteral("3"));
    EXPECT_TRUE(w.bolTeilgebuchtJN);
    EXPECT_FALSE(w.bolGebuchtJN);
    EXPECT_EQ(dialogs.lastText(), meldung(81));
    alleStatus(k, 125);
    // The scale exists and the representative is on the invoice, so the missing row is due to the
    // invoice being only part paid.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen")), 0);

    // a date that is no date is refused before the question
    d = dialog();
    // The amount proposed is now what is left: 1.166,20 less 500 is 666,20.
    EXPECT_EQ(d->control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->text(), QStringLiteral("666,200"));
    // February has no 31st day. No answer to question 80 is scripted, since message 114 has to
    // come before it.
    d->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("31.02.2020"));
    dialogs.clear();
    d->Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(114));

    // a posting that fails: no status, no flag, no 81, the dialog stays open
    d->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    // This user name of 60 characters makes the posting fail after question 80 has been answered,
    // so the test reaches the write itself and not an entry check.
    session.strAnwender = QString(60, u'x');
    dialogs.clear();
    dialogs.answerYes(meldung(80));
    // Still true from the part payment above. It is reset so that the check below can tell whether
    // the failed posting set it again.
    w.bolTeilgebuchtJN = false;
    d->Ausfuehren(QStringLiteral("3"));
    EXPECT_FALSE(dialogs.messages().contains(meldung(81)));
    EXPECT_FALSE(w.bolGebuchtJN || w.bolTeilgebuchtJN);
    alleStatus(k, 125);

    // the rest: paid, 150 on all eight tables, the commission once
    session.strAnwender = QStringLiteral("kasse");
    dialogs.clear();
    dialogs.answerYes(meldung(80));
    // The same dialog object is used again after the failure. It kept its entries, so a corrected
    // user name is enough to post the remaining 666,20.
    d->Ausfuehren(QStringLiteral("3"));
    EXPECT_TRUE(w.bolGebuchtJN);
    alleStatus(k, 150);
    // Exactly one row: the failed attempt left none behind, and the full payment wrote it once.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen")), 1);
}

// The payment dialog is modal: the overview that opened it takes no input until it is closed.
// Its amounts show three places.
TEST_F(InvoiceWindows, PaymentDialogIsModalAndShowsThreePlaces)
{
    const V::Belegkette k = rechnung();
    preise(k);
    sales::frmVKRechnungUebersicht w(false, session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    ASSERT_TRUE(w.isEnabled());
    ausfuehren(w, QStringLiteral("lvRechnungen"), k.rechnungsNr, "6");
    auto* d = dynamic_cast<sales::frmVKRechnungBuchen*>(w.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
    ASSERT_NE(d, nullptr);
    // The dialog is not run with an event loop of its own here, so its modality is seen by the
    // overview being disabled while it is open.
    EXPECT_FALSE(w.isEnabled()) << "the list behind the dialog takes no input";
    const auto text = [&](const char* box) { return d->control<ui::TextBox>(QString::fromLatin1(box))->text(); };
    EXPECT_EQ(text("txtDaten(5)"), QStringLiteral("1.166,200"));
    EXPECT_EQ(text("txtDaten(6)"), QStringLiteral("1.166,200"));
    EXPECT_EQ(text("txtDaten(9)"), QStringLiteral("0,000"));
    auto* betrag = d->control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    betrag->setText(QStringLiteral("500,5"));
    // Setting the text does not format it. The box brings the amount to three places when it loses
    // the focus, which the signal stands for: 500,5 becomes 500,500.
    Q_EMIT betrag->focusOut();
    EXPECT_EQ(betrag->text(), QStringLiteral("500,500"));
    d->FensterSchliessen();
    // Closing without a posting must give the overview back too; otherwise the person would be
    // left with a list that takes no input.
    EXPECT_TRUE(w.isEnabled()) << "closed without a posting, the list is free again";
    alleStatus(k, 90);
}

// An amount too large for its column, typed into the payment dialog after a part payment, is
// refused at its box: one that no column keeps before the question, one whose total would leave
// the column after it; the dialog stays open and nothing is written.
TEST_F(InvoiceWindows, HugeAmountIsRefusedAtItsBox)
{
    const V::Belegkette k = rechnung();
    preise(k);
    sales::frmVKRechnungUebersicht w(false, session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    const QString liste = QStringLiteral("lvRechnungen");
    ausfuehren(w, liste, k.rechnungsNr, "6");
    auto* d = dynamic_cast<sales::frmVKRechnungBuchen*>(w.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
    ASSERT_NE(d, nullptr);
    auto* betrag = d->control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    // A first payment of 500 is needed so that a later amount can be acceptable by itself and
    // still push the total over the limit.
    betrag->setText(QStringLiteral("500"));
    dialogs.answerYes(meldung(80));
    d->Ausfuehren(QStringLiteral("3"));
    alleStatus(k, 125);
    ausfuehren(w, liste, k.rechnungsNr, "6");
    // The posting finished the first dialog, so both pointers are fetched anew from the one opened
    // now.
    d = dynamic_cast<sales::frmVKRechnungBuchen*>(w.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
    ASSERT_NE(d, nullptr);
    betrag = d->control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    const auto buchungen = [&] { return zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungBuchungen")); };
    const qint64 vorher = buchungen();

    for (const auto& [eingabe, gefragt] :
        { std::pair { "99.999.999.999.999.999", false }, std::pair { "9.223.372.036.854,775807", false },
            std::pair { "100.000.000.000", false }, std::pair { "99.999.999.999,9999", true } }) {
        SCOPED_TRACE(eingabe);
        QLineEdit* zeile = betrag->lineEdit();
        // Selecting everything makes the keys replace the entry left from the case before. The
        // amount is typed key by key, as a person would do it, so any check during typing is
        // passed through as well.
        zeile->selectAll();
        QTest::keyClicks(zeile, QString::fromUtf8(eingabe));
        dialogs.clear();
        if (gefragt)
            dialogs.answerYes(meldung(80));
        d->Ausfuehren(QStringLiteral("3"));
        const QStringList texte = dialogs.messages();
        ASSERT_FALSE(texte.isEmpty());
        // The message is made of the field's name in front and the text of number 130 at the end,
        // so the two parts are checked separately.
        EXPECT_TRUE(texte.last().endsWith(meldung(130))) << texte.join(u'|').toStdString();
        EXPECT_TRUE(texte.last().startsWith(QStringLiteral("Buchungsbetrag"))) << texte.last().toStdString();
        EXPECT_FALSE(texte.contains(meldung(81)));
        // Compares the pointer: the dialog must be the same one, not one closed and opened again.
        EXPECT_EQ(w.geoeffnet(QStringLiteral("frmVKRechnungBuchen")), d) << "the dialog stays open";
        alleStatus(k, 125);
        EXPECT_EQ(buchungen(), vorher);
        // The head keeps the sum of payments. It must still be the 500 of the first posting, in
        // step with the unchanged number of bookings.
        EXPECT_EQ(zahlD(QStringLiteral("SELECT Buchungsbetrag FROM VKRechnungskopf WHERE RechnungsNr = ?"), { k.rechnungsNr }),
            dez("500"));
    }
}

TEST_F(InvoiceWindows, ReprintTouchesNoStatusAndExportsUnderAPlainName)
{
    const V::Belegkette k = rechnung();
    // Only the invoice head is raised to 100, the order stays at 90. A reprint that wrote statuses
    // like a normal print would lift the order to 100 too.
    exec(QStringLiteral("UPDATE VKRechnungskopf SET Verarbeitungsstatus = 100"));
    QTemporaryDir ordner;
    // The export goes into the session's sales folder. A temporary directory keeps the file away
    // from real data and is deleted with the object.
    session.strPfadVerkauf = ordner.path();
    sales::frmVKRechnungUebersicht w(true, session, dialogs, search, kDoku);
    einrichten(w);
    QString geoeffnet;
    // Takes the place of opening the file in another program: it notes the path and reports
    // success, so the test can compare what would have been opened.
    w.setOeffner([&geoeffnet](const QUrl& pfad) {
        geoeffnet = pfad.toLocalFile();
        return true;
    });
    w.Aufruf();
    const QString liste = QStringLiteral("lvRechnungen");
    ausfuehren(w, liste, k.rechnungsNr, "2");
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(rechnungsstatus(k), 100);
    EXPECT_EQ(auftragsstatus(k), 90) << "the reprint sets nothing";

    dialogs.clear();
    dialogs.answerYes(meldung(1600));
    ausfuehren(w, liste, k.rechnungsNr, "7");
    const QString standort = w.control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->text();
    // The name is built from the site and the date range the window starts with, two days back to
    // thirty days ahead. On 18.12.2026 the range part would be [16.12.2026-17.01.2027].
    const QString name = QStringLiteral("Verka-%1-[%2-%3].csv")
                             .arg(standort, QDate::currentDate().addDays(-2).toString(QStringLiteral("dd.MM.yyyy")),
                                 QDate::currentDate().addDays(30).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(QFile::exists(QDir(ordner.path()).filePath(name))) << name.toStdString();
    // The file handed to the opener has to be the one that was written, not merely some file in
    // the folder.
    EXPECT_EQ(QFileInfo(geoeffnet).fileName(), name);
}

// Creates a notice, tries to create it twice, then prints, settles and deletes it in the control
// window. The number of rows in Mahnungen is followed throughout.
TEST_F(InvoiceWindows, DunningDialogAndControl)
{
    const V::Belegkette k = rechnung();
    sales::frmMahnungErstellen d(session, dialogs, search, kDoku);
    d.Aufruf(100, k.rechnungsNr, k.rechnungsJahr, 1, 1, QStringLiteral("Kunde"));
    auto* stufen = d.control<ui::LookupCombo>(QStringLiteral("cmbMahnstufen"));
    const auto anzahl = [&] { return zahlI(QStringLiteral("SELECT COUNT(*) FROM Mahnungen")); };

    dialogs.clear();
    d.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(11)) << "no level chosen";
    stufen->setValue(QStringLiteral("909"));
    dialogs.clear();
    d.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(999));
    stufen->setValue(QStringLiteral("901"));
    // Choosing the level alone fills in its fee, the 5 set for level 901 in the constructor.
    EXPECT_EQ(d.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("5,00"));
    dialogs.clear();
    d.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(400));
    EXPECT_EQ(anzahl(), 1);
    // the same level again: 403, then 401, no row
    sales::frmMahnungErstellen noch(session, dialogs, search, kDoku);
    noch.Aufruf(100, k.rechnungsNr, k.rechnungsJahr, 1, 1, QStringLiteral("Kunde"));
    noch.control<ui::LookupCombo>(QStringLiteral("cmbMahnstufen"))->setValue(QStringLiteral("901"));
    dialogs.clear();
    noch.Ausfuehren(QStringLiteral("3"));
    // The complete list of messages is compared, so the order counts: first the reason that this
    // level exists already, then that no notice was made.
    EXPECT_EQ(dialogs.messages(), QStringList({ meldung(403), meldung(401) }));
    EXPECT_EQ(anzahl(), 1);

    // Remembers the connection object itself. The comparison at the end shows that none of the
    // control window's steps replaced it with another.
    db::Database* verbindung = session.objConnection.get();
    sales::frmMahnungskontrolle w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvMahnungen"));
    ASSERT_EQ(lv->rowCount(), 1);
    // Only the first four characters are compared, so whatever the cell shows behind the amount
    // does not matter.
    EXPECT_EQ(lv->text(0, 4).left(4), QStringLiteral("5,00"));
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("4"));
    EXPECT_EQ(gedruckt, 1);
    // The row is marked anew before each entry, so no step depends on the mark surviving the one
    // before.
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("6"));
    EXPECT_EQ(lv->text(0, 7), QStringLiteral("X"));
    dialogs.clear();
    dialogs.answerNo(meldung(17));
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("5"));
    // No at 17 keeps the notice. The Yes that follows then deletes the same row.
    EXPECT_EQ(anzahl(), 1);
    dialogs.answerYes(meldung(17));
    lv->setSelectedRow(0);
    w.Ausfuehren(QStringLiteral("5"));
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_EQ(session.objConnection.get(), verbindung) << "the shared connection stays the same object";
}

// Dunning steps that fail are logged as the dunning module's steps, each with what the person
// is told: the creation with 3 and then 401, the mark and the deletion with 13.
TEST_F(InvoiceWindows, FailedDunningStepsAreLoggedAsTheirOwn)
{
    const V::Belegkette k = rechnung();
    // Made directly through the module, because the test needs an existing notice and not the way
    // to it.
    ASSERT_TRUE(sales::modMahnwesen::MahnungErstellen(db(), session, { 1, 1, 901, k.rechnungsNr, k.rechnungsJahr }).erledigt());
    // Both control windows list the notice before its table goes.
    sales::frmMahnungskontrolle markieren(session, dialogs, search, kDoku);
    sales::frmMahnungskontrolle loeschen(session, dialogs, search, kDoku);
    // Two windows are used, one for marking and one for deleting. Each keeps its own loaded and
    // marked row, so the failure of one step cannot take the row away from the other.
    for (auto* w : { &markieren, &loeschen }) {
        einrichten(*w);
        w->Aufruf();
        ASSERT_EQ(w->control<ui::ListView>(QStringLiteral("lvMahnungen"))->rowCount(), 1);
        w->control<ui::ListView>(QStringLiteral("lvMahnungen"))->setSelectedRow(0);
    }
    // PostgreSQL refuses to drop a table that other objects depend on unless CASCADE is given;
    // SQLite does not know that word in DROP TABLE. After this any statement on Mahnungen fails
    // with a real database error.
    db().execDirect(QStringLiteral("DROP TABLE Mahnungen")
        + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    sales::frmMahnungErstellen erstellen(session, dialogs, search, kDoku);
    erstellen.Aufruf(100, k.rechnungsNr, k.rechnungsJahr, 1, 1, QStringLiteral("Kunde"));
    erstellen.control<ui::LookupCombo>(QStringLiteral("cmbMahnstufen"))->setValue(QStringLiteral("901"));

    struct Fall {
        const char* schritt;
        std::function<void()> ausfuehren;
        QList<qint32> meldungen; // each with the error icon
        const char* funktion;
        const char* eintrag;
    };
    const QList<Fall> faelle {
        { "create", [&] { erstellen.Ausfuehren(QStringLiteral("3")); }, { 3, 401 }, "MahnungErstellen aus Modul: modMahnwesen",
            "Fehler beim Speichern der Mahnung" },
        { "mark settled", [&] { markieren.Ausfuehren(QStringLiteral("6")); }, { 13 }, "MahnungErledigtJN aus Modul: modMahnwesen",
            "Fehler beim setzten des Kennzeichen ErledigtJN" },
        { "delete",
            [&] {
                // The Yes is scripted inside the step, because the loop clears the dialogs just
                // before it runs the step.
                dialogs.answerYes(meldung(17));
                loeschen.Ausfuehren(QStringLiteral("5"));
            },
            { 13 }, "MahnungLoeschen aus Modul: modMahnwesen", "Fehler beim Löschen der Mahnung" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        // The number of log rows before the step is also the index of the first row the step adds,
        // as rows count from 0: with 3 rows present the new one is row 3.
        const qint64 vorher = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
        dialogs.clear();
        f.ausfuehren();
        // The step's own messages come first; a list read again afterwards may tell its own.
        QList<std::pair<QString, ui::Icon>> gezeigt;
        // Questions are left out and only messages kept, so that question 17 of the deletion does
        // not shift the comparison.
        for (const ScriptedDialogs::Shown& m : dialogs.shown())
            if (m.kind == ScriptedDialogs::Shown::Message)
                gezeigt.append({ m.text, m.icon });
        ASSERT_GE(gezeigt.size(), f.meldungen.size());
        for (qsizetype i = 0; i < f.meldungen.size(); ++i) {
            EXPECT_EQ(gezeigt.at(i).first, meldung(f.meldungen.at(i))) << i;
            EXPECT_EQ(gezeigt.at(i).second, ui::Icon::Critical) << i;
        }
        // Ascending order is what makes the index in vorher point at the step's own entry. A later
        // entry, written by a list that loads again, stands behind it and is not looked at.
        const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID"));
        ASSERT_GT(log.size(), vorher);
        EXPECT_EQ(log.row(vorher).text(QStringLiteral("Funktion")), QString::fromUtf8(f.funktion));
        EXPECT_EQ(log.row(vorher).text(QStringLiteral("Eintrag")), QString::fromUtf8(f.eintrag));
    }
}

TEST_F(InvoiceWindows, CreditNoteFromTickedRows)
{
    const V::Belegkette k = rechnung("10");
    // Five pieces at 12,50, so that a part of them can be credited and the result checked by hand.
    exec(QStringLiteral("UPDATE VKRechnungsposition SET Menge = 5, Preis = 12.50, PreisProeinheit = 1 WHERE RechnungsNr = ?"),
        { k.rechnungsNr });
    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    rechnungen->setSelectedRow(0);
    w.PositionenAnzeigen(0);
    auto* positionen = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("0,00")) << "nothing ticked";
    // Positions are taken over by being selected; in the credit list below it is the tick that
    // counts. The two marks are separate, which is why the copied row is not credited yet.
    positionen->topLevelItem(0)->setSelected(true);
    w.GutschriftspositionenUebernehmen();
    auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(gutschrift->rowCount(), 1);

    // nothing ticked: 77, no head
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.lastText(), meldung(77));
    // No credit note head may be left behind when there is no position to go with it.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE GutschriftJN = 1")), 0);

    // ticked, quantity 4 in the editor: 59,50 gross shown and written
    gutschrift->setChecked(0, true);
    w.MengeBearbeiten(0);
    auto* editor = w.mengeneditor();
    // A child of a window that was not shown reports isVisible() as false in Qt, so the editor has
    // to be visible only when the window itself is.
    EXPECT_TRUE(editor->isVisible() || !w.isVisible());
    editor->setText(QStringLiteral("4"));
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    // 4 times 12,50 is 50,00 net. With 19 percent tax of 9,50 that is 59,50, shown in column 5
    // with the tax in column 7.
    EXPECT_EQ(gutschrift->text(0, 5), QStringLiteral("59,50"));
    EXPECT_EQ(gutschrift->text(0, 7), QStringLiteral("9,50"));
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
    // Sums the positions of all credit notes, joined by client, number and year, so the invoice's
    // own position is left out and a second credit note by mistake would double the sum.
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(PosBetrag) FROM VKRechnungsposition p JOIN VKRechnungskopf h ON h.Mandant = "
                                   "p.Mandant AND h.RechnungsNr = p.RechnungsNr AND h.RechnungsJahr = p.RechnungsJahr WHERE "
                                   "h.GutschriftJN = 1")),
        dez("59.50"));
}

// A credit note the database refuses: the log-book row and the detailed box carry the database's
// error number and text, and the message says that no credit note was made, not that no position
// was ticked (77 is for that alone). Nothing is written.
TEST_F(InvoiceWindows, AFailedCreditNoteCarriesTheDatabasesNumberAndSaysSo)
{
    rechnung("10");
    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    rechnungen->setSelectedRow(0);
    w.PositionenAnzeigen(0);
    w.control<ui::ListView>(QStringLiteral("lvPositionen"))->topLevelItem(0)->setSelected(true);
    w.GutschriftspositionenUebernehmen();
    auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(gutschrift->rowCount(), 1);
    gutschrift->setChecked(0, true);
    const bool pg = db().engine() == db::Engine::PostgreSQL;
    // Both engines get a trigger that refuses the insertion of positions. PostgreSQL needs a
    // function for it, while SQLite raises the error in the trigger body. The fault sits on the
    // positions, so a head written before them has to be taken back.
    if (pg) {
        db().execDirect(QStringLiteral("CREATE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'Stoerung'; "
                                       "END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral(
            "CREATE TRIGGER stoerung BEFORE INSERT ON VKRechnungsposition FOR EACH ROW EXECUTE FUNCTION stoerung()"));
    } else {
        db().execDirect(QStringLiteral(
            "CREATE TRIGGER stoerung BEFORE INSERT ON VKRechnungsposition BEGIN SELECT RAISE(FAIL, 'Stoerung'); END"));
    }
    const qint64 vorher = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    // Dropped at once after the step. PostgreSQL names the table when a trigger is dropped, SQLite
    // does not.
    db().execDirect(
        pg ? QStringLiteral("DROP TRIGGER stoerung ON VKRechnungsposition") : QStringLiteral("DROP TRIGGER stoerung"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE GutschriftJN = 1")), 0);
    ASSERT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), vorher + 1);
    const db::RowSet log
        = db().query(QStringLiteral("SELECT Funktion, ErrNummer, ErrDescription FROM Logbuch ORDER BY LogbuchID DESC"));
    // The number is read from the log row because it depends on the engine. The test only demands
    // that it is not 0 and that the box below shows the same one.
    const qint32 nummer = qint32(log.first().integer(QStringLiteral("ErrNummer")));
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("GutschriftAusRechnung aus Modul modVerkauf"));
    EXPECT_NE(nummer, 0);
    EXPECT_TRUE(log.first().text(QStringLiteral("ErrDescription")).contains(QStringLiteral("Stoerung")));
    // Two boxes and no more: the detailed one with the database's error, then the plain statement
    // that no credit note was made.
    ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(meldung(13))) << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Error Number: %1").arg(nummer)))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[1].text, meldung(1732));
    EXPECT_EQ(dialogs.shown()[1].icon, ui::Icon::Critical);
}

// The credit list holds the person's work: a date typed into the selection shows its week and
// leaves the ticked rows and their edited quantities as they are; choosing the site loads the
// invoices again.
TEST_F(InvoiceWindows, ATypedDateKeepsTheTickedCreditLines)
{
    const V::Belegkette k = rechnung("10");
    exec(QStringLiteral("UPDATE VKRechnungsposition SET Menge = 5, Preis = 12.50, PreisProeinheit = 1 WHERE RechnungsNr = ?"),
        { k.rechnungsNr });
    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    einrichten(w);
    w.Aufruf();
    auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    rechnungen->setSelectedRow(0);
    w.PositionenAnzeigen(0);
    auto* positionen = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    positionen->topLevelItem(0)->setSelected(true);
    w.GutschriftspositionenUebernehmen();
    auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(gutschrift->rowCount(), 1);
    gutschrift->setChecked(0, true);
    w.MengeBearbeiten(0);
    w.mengeneditor()->setText(QStringLiteral("4"));
    QTest::keyClick(w.mengeneditor()->lineEdit(), Qt::Key_Return);
    // Confirms that the changed quantity is in the row before any date is typed, so that a loss
    // further down can be put down to the date.
    ASSERT_EQ(gutschrift->text(0, 3), QStringLiteral("4"));

    for (int i : { 0, 1 }) {
        SCOPED_TRACE(i);
        // The start moves 40 days back and the end 40 days ahead. The range only grows, so today's
        // invoice still belongs to it when the list is loaded again at the end.
        const QDate tag = QDate::currentDate().addDays(i == 0 ? -40 : 40);
        auto* datum = w.control<ui::TextBox>(QStringLiteral("txtDatum(%1)").arg(i));
        datum->setText(QString());
        // Typed key by key, so the box passes through many incomplete dates on the way. None of
        // them may load the lists either.
        QTest::keyClicks(datum->lineEdit(), tag.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(), QString::number(tag.weekNumber()));
        ASSERT_EQ(gutschrift->rowCount(), 1) << "the typed date threw the credit lines away";
        EXPECT_TRUE(gutschrift->isChecked(0));
        EXPECT_EQ(gutschrift->text(0, 3), QStringLiteral("4"));
        EXPECT_EQ(gutschrift->text(0, 5), QStringLiteral("59,50"));
        EXPECT_EQ(rechnungen->rowCount(), 1);
        EXPECT_EQ(positionen->rowCount(), 1);
    }
    // The total comes from the ticked rows and their quantities: 4 times 12,50 plus tax, untouched
    // by the two dates.
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("59,50"));
    // the ticked line is credited as it stands
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(p.Menge) FROM VKRechnungsposition p JOIN VKRechnungskopf h ON h.Mandant = "
                                   "p.Mandant AND h.RechnungsNr = p.RechnungsNr AND h.RechnungsJahr = p.RechnungsJahr WHERE "
                                   "h.GutschriftJN = 1")),
        Decimal(4));

    // the site chosen again (the one it shows) reads the invoices of the typed range
    positionen->topLevelItem(0)->setSelected(true);
    // Fills the credit list again, so that the next step has something to clear.
    w.GutschriftspositionenUebernehmen();
    ASSERT_EQ(gutschrift->rowCount(), 1);
    // The signal is emitted without a change of value: choosing the site already shown is enough
    // to load the invoices.
    Q_EMIT w.control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->clicked();
    EXPECT_EQ(gutschrift->rowCount(), 0);
    EXPECT_EQ(positionen->rowCount(), 0);
    // The invoice is listed again while the two lists that hang on a chosen invoice are empty.
    EXPECT_EQ(rechnungen->rowCount(), 1);
}

// Letters (or a negative number) in the credit quantity are named with the number check's
// message when Enter takes them; the editor stays open and the row keeps its quantity.
TEST_F(InvoiceWindows, ALetterInTheCreditQuantitySaysWhy)
{
    rechnung("10");
    sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
    einrichten(w);
    // This window is shown, because isVisible() is asked of the editor below and is false for a
    // child of a hidden window.
    w.show();
    w.Aufruf();
    auto* rechnungen = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    rechnungen->setSelectedRow(0);
    w.PositionenAnzeigen(0);
    auto* positionen = w.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    positionen->topLevelItem(0)->setSelected(true);
    w.GutschriftspositionenUebernehmen();
    auto* gutschrift = w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    gutschrift->setChecked(0, true);
    const QString menge = gutschrift->text(0, 3);
    struct Fall {
        const char* eingabe;
        qint32 meldung;
    };
    // Text that is no number gives message 15, even when it begins with a digit as in "4x". A
    // negative number is one, and is refused with 22.
    for (const Fall& f : { Fall { "4x", 15 }, Fall { "vier", 15 }, Fall { "-2", 22 } }) {
        SCOPED_TRACE(f.eingabe);
        w.MengeBearbeiten(0);
        auto* editor = w.mengeneditor();
        ASSERT_TRUE(editor->isVisible());
        editor->setText(QString());
        QTest::keyClicks(editor->lineEdit(), QString::fromLatin1(f.eingabe));
        dialogs.clear();
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(dialogs.messages().size(), 1) << "Enter took the entry without a word";
        // The text may carry something in front, such as the name of the field, so only its end is
        // compared.
        EXPECT_TRUE(dialogs.messages().first().endsWith(meldung(f.meldung))) << dialogs.messages().first().toStdString();
        EXPECT_TRUE(editor->isVisible()) << "the editor closed";
        EXPECT_EQ(gutschrift->text(0, 3), menge);
        // Escape gives up the refused entry and closes the editor, so the next case can open it
        // afresh on the same row.
        QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
    }
    w.close();
}

// A quantity typed into the credit editor counts whatever takes the editor away (a header click,
// a row click, sorting, the wheel, the list filled afresh, another window, closing): it is taken
// (and credited), or refused with the number check's message and kept in the editor; never
// replaced by the row's old quantity.
TEST_F(InvoiceWindows, ATypedCreditQuantityCountsWhateverTakesTheEditorAway)
{
    rechnung("10");
    // Reads the quantity of the newest credit note. Several valid cases each write one from the
    // same invoice, so the highest number has to come first.
    const auto gutgeschrieben = [&] {
        return zahlD(QStringLiteral("SELECT p.Menge FROM VKRechnungsposition p JOIN VKRechnungskopf h ON h.Mandant = p.Mandant "
                                    "AND h.RechnungsNr = p.RechnungsNr AND h.RechnungsJahr = p.RechnungsJahr WHERE "
                                    "h.GutschriftJN = 1 ORDER BY h.RechnungsNr DESC"));
    };
    QList<EditorEreignis> ereignisse;
    {
        // the events of the window, read from an open editor
        sales::frmVKGutschriftAusRechnung w(session, dialogs, search, kDoku);
        // The list of events is asked of a window that is thrown away at the end of the block. The
        // cases then run in windows of their own, which an event may close.
        ereignisse = editorEreignisse(
            { &w, w.control<ui::ListView>(QStringLiteral("lvGutschriftspositionen")), w.mengeneditor(), 0, -1, [] {} });
    }
    for (const EditorEreignis e : std::as_const(ereignisse)) {
        // Each event is tried with a quantity that can be taken ("1") and one that cannot ("x"),
        // because the outcome differs: the first must be kept, the second must be refused and left
        // to be corrected.
        for (const bool gueltig : { true, false }) {
            SCOPED_TRACE(name(e).toStdString() + (gueltig ? " 1" : " x"));
            auto w = std::make_unique<sales::frmVKGutschriftAusRechnung>(session, dialogs, search, kDoku);
            einrichten(*w);
            // Shown at a fixed size, since several events are clicks or wheel turns on the list
            // and need real positions.
            w->resize(1000, 800);
            w->show();
            w->Aufruf();
            QApplication::setActiveWindow(w.get());
            auto* rechnungen = w->control<ui::ListView>(QStringLiteral("lvRechnungen"));
            ASSERT_EQ(rechnungen->rowCount(), 1);
            rechnungen->setSelectedRow(0);
            w->PositionenAnzeigen(0);
            auto* positionen = w->control<ui::ListView>(QStringLiteral("lvPositionen"));
            ASSERT_EQ(positionen->rowCount(), 1);
            positionen->topLevelItem(0)->setSelected(true);
            w->GutschriftspositionenUebernehmen();
            auto* gutschrift = w->control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
            ASSERT_EQ(gutschrift->rowCount(), 1);
            gutschrift->setChecked(0, true);
            const QString vorher = gutschrift->text(0, 3);
            w->MengeBearbeiten(0);
            auto* editor = w->mengeneditor();
            // isVisibleTo() asks whether the editor would show if its window did. The answer
            // therefore does not depend on the window itself being on the screen.
            ASSERT_TRUE(editor->isVisibleTo(w.get()));
            editorTippen(editor, gueltig ? QStringLiteral("1") : QStringLiteral("x"));
            // All that the event helper needs. The last member is the way to fill the list afresh,
            // here by showing the positions of the invoice again.
            const OffenerEditor offen { w.get(), gutschrift, editor, 0, -1, [&] { w->PositionenAnzeigen(0); } };
            dialogs.clear();
            // Closing with an entry that cannot be taken asks 1850; No keeps the window open. The
            // other combinations ask nothing, so no answer is scripted for them.
            if (e == EditorEreignis::Schliessen && !gueltig)
                dialogs.answerNo(meldung(1850)); // the window stays with the entry
            const bool geschlossen = editorEreignis(e, offen);
            EXPECT_TRUE(dialogs.allAnswersUsed());
            if (gueltig) {
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_TRUE(geschlossen);
                    continue;
                }
                // Filling afresh empties the credit list, so there is no row left to compare or to
                // credit. That no message appeared has been checked above.
                if (e == EditorEreignis::Neufuellen)
                    continue; // the credit list is chosen again from the positions
                ASSERT_EQ(gutschrift->rowCount(), 1);
                EXPECT_EQ(gutschrift->text(0, 3), QStringLiteral("1")) << "the typed quantity was replaced";
                EXPECT_FALSE(editor->isVisibleTo(w.get()));
                // The event may have been a click on the row, so the tick is set again before
                // crediting.
                gutschrift->setChecked(0, true);
                w->Ausfuehren(QStringLiteral("1"));
                EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
                // The quantity in the database decides: the row could show 1 while the credit note
                // was still written with the old quantity.
                EXPECT_EQ(gutgeschrieben(), dez("1")) << "credited other than typed";
            } else {
                ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
                EXPECT_TRUE(dialogs.messages().first().endsWith(meldung(15))) << dialogs.messages().first().toStdString();
                // When the list is filled afresh the row of the entry no longer exists. The
                // refusal is still told once, but the editor has nothing to stay open on.
                if (e == EditorEreignis::Neufuellen) {
                    EXPECT_FALSE(editor->isVisibleTo(w.get())) << "its row is gone";
                    continue;
                }
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_FALSE(geschlossen);
                }
                ASSERT_EQ(gutschrift->rowCount(), 1);
                // The refused "x" is not written into the row, and the row's old quantity is not
                // put back into the editor either, so the person can see and correct what was
                // typed.
                EXPECT_EQ(gutschrift->text(0, 3), vorher);
                EXPECT_TRUE(editor->isVisibleTo(w.get())) << "the refused entry went";
                EXPECT_EQ(editor->text(), QStringLiteral("x"));
                QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
                EXPECT_FALSE(editor->isVisibleTo(w.get()));
            }
        }
    }
}

} // namespace
} // namespace tarvik::test
