// The sales windows as the newcomer met them at the screen on the demo database: a position typed
// into an order window is not lost when the order control opens the order again; the cash desk
// sells what the warehouse holds, and its invoice says what a counter sale is; the payment shows
// the credit note it deducts and says why it refuses an amount; a read-only order takes no
// entry; every confirmation names what was written; the lists show what the other windows did.
#include "Arbeitsplatz.h"
#include "core/Decimal.h"
#include "db/RowSet.h"
#include "evaluations/modExcel.h"
#include "evaluations/umsatz/Umsatzfenster.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/kontrolle/modAuftragskontrolle.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/frame/Fields.h"
#include "services/payment/PaymentDialog.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");

class Verkaufsschirm : public Arbeitsplatz {
protected:
    // An order of Nordlicht Farben for 50 bottles of glass cleaner under the order type that
    // waits for its release, typed in "Auftrag anlegen" and closed. Returns its number.
    qint64 auftragErfassen()
    {
        auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        if (!w)
            return 0;
        const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
        waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
        waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftrag zur Prüfung"));
        waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
        karte(w, QStringLiteral("Positionen"));
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
        waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        schliessen(w);
        return nummer;
    }
    sales::frmAuftragskontrolle* kontrolle(const QString& status)
    {
        auto* k
            = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
        if (k)
            waehlen(k, QStringLiteral("cmbVA"), status);
        return k;
    }
    // Whether the list `liste` of `fenster` shows a row whose first cell is `nummer` (looked at,
    // not clicked).
    bool gelistet(QWidget* fenster, const char* liste, qint64 nummer)
    {
        auto* lv = steuer<ui::ListView>(fenster, QString::fromLatin1(liste));
        for (int r = 0; lv && r < lv->rowCount(); ++r)
            if (lv->text(r, 0) == QString::number(nummer))
                return true;
        return false;
    }
    // Brings a working window to the front as a click on its frame does.
    void vorne(QWidget* fenster)
    {
        for (QMdiSubWindow* sub : haupt().mdiArea()->subWindowList())
            if (sub->widget() == fenster)
                haupt().mdiArea()->setActiveSubWindow(sub);
        ruhen();
    }
    static QString nr(qint64 jahr, qint64 nummer) { return QStringLiteral("%1-%2").arg(jahr).arg(nummer); }
};

// The order open in the order window with a position typed but not added, opened again from the
// order control: the window asks as closing does. "Abbrechen" keeps the window with the typed
// position; "Speichern" stores it and then shows the order again.
TEST_F(Verkaufsschirm, OpeningTheOrderAgainAsksAboutThePositionTypedButNotAdded)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    auto* k = kontrolle(QStringLiteral("Erfasst"));
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr) << dialogs.lastText().toStdString();
    karte(w, QStringLiteral("Positionen"));
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Aceton technisch, Kanister 10 l"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("6"));
    tippen(w, QStringLiteral("txtDatum(3)"), datum(QDate::currentDate().addDays(5)));

    // open for editing now: the control lists it under "In Bearbeitung"
    vorne(k);
    waehlen(k, QStringLiteral("cmbVA"), QStringLiteral("In Bearbeitung"));
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.clear();
    dialogs.answerYes(meldung(58));
    dialogs.answerSaveChanges(ui::SaveChoice::Stay);
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "opened again without a question";
    EXPECT_EQ(text(w, "txtDaten(12)"), QStringLiteral("6,00")) << "the typed position is gone";
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }), 1);

    // saved when asked, the order shows again with both positions
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes(meldung(58));
    dialogs.answerSaveChanges(ui::SaveChoice::Save);
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }), 2)
        << dialogs.lastText().toStdString() << " " << gelb(w).join(u'|').toStdString();
    ASSERT_EQ(offen<sales::frmAuftrag>(), w);
    EXPECT_EQ(steuer<ui::ListView>(w, QStringLiteral("lvPositionen"))->rowCount(), 2);
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 10);
    schliessen(k);
}

// 40 sacks at the cash desk where the warehouse has fewer free: the desk offers what is free and
// sells that, so the total on the screen is the invoice's and nothing is reported as reserved
// only in part afterwards.
TEST_F(Verkaufsschirm, TheCashDeskSellsWhatTheWarehouseHolds)
{
    auto* kasse = menue<sales::frmAuftragKasse>({ kVerkauf, QStringLiteral("Kasse") });
    ASSERT_NE(kasse, nullptr);
    waehlen(kasse, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Zitronensäure, Sack 25 kg"));
    waehlen(kasse, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    const Decimal frei = ui::TextBox::parseDecimal(text(kasse, "txtDaten(8)")).value_or(Decimal());
    ASSERT_GT(frei, Decimal());
    const Decimal menge = frei + Decimal(6);
    tippen(kasse, QStringLiteral("txtDaten(4)"), menge.toGerman());
    auto* liste = steuer<ui::ListView>(kasse, QStringLiteral("lvAuftraege"));

    // not taken: nothing added
    dialogs.clear();
    dialogs.answerNo(meldung(1461));
    klicken(kasse, QStringLiteral("Hinzufügen"));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "the quantity over the stock was added without a word";
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(meldung(1460) + u' ' + frei.toGerman()))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(liste->rowCount(), 0);

    // taken: the free quantity is sold
    dialogs.answerYes(meldung(1461));
    klicken(kasse, QStringLiteral("Hinzufügen"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    ASSERT_EQ(liste->rowCount(), 1) << dialogs.lastText().toStdString();
    EXPECT_EQ(liste->text(0, 3), frei.toGerman());
    const QString gesamt = text(kasse, "txtDaten(9)");

    dialogs.clear();
    funktion(kasse, QStringLiteral("Verkauf abschließen"));
    EXPECT_FALSE(dialogs.messages().contains(meldung(sales::modVerkauf::Meldung::TeilweiseReserviert)))
        << dialogs.messages().join(u'|').toStdString();
    const QString beleg = gedruckt().simplified();
    EXPECT_TRUE(beleg.contains(gesamt)) << gesamt.toStdString() << " not in: " << beleg.toStdString();
    orakel();
    for (QWidget* f : fenster())
        schliessen(f);
}

// A sale over the counter is paid in cash and picked up: its order and its printed invoice say
// so, not the payment and dispatch of an order on account that the cash customer's defaults name.
TEST_F(Verkaufsschirm, ACounterSaleIsPaidInCashAndPickedUp)
{
    auto* kasse = menue<sales::frmAuftragKasse>({ kVerkauf, QStringLiteral("Kasse") });
    ASSERT_NE(kasse, nullptr);
    waehlen(kasse, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    tippen(kasse, QStringLiteral("txtDaten(4)"), QStringLiteral("3"));
    klicken(kasse, QStringLiteral("Hinzufügen"));
    const qint64 auftrag = text(kasse, "txtDaten(0)").toLongLong();
    ASSERT_NE(auftrag, 0) << dialogs.lastText().toStdString();
    funktion(kasse, QStringLiteral("Verkauf abschließen"));
    const QString beleg = gedruckt().simplified();
    // what a counter sale is: cash, picked up, ex works; not the cash customer's account terms
    for (const QString& steht : { QStringLiteral("Bar"), QStringLiteral("Selbstabholung"), QStringLiteral("EXW") })
        EXPECT_TRUE(beleg.contains(steht)) << steht.toStdString() << " not in: " << beleg.toStdString();
    for (const QString& nicht : { QStringLiteral("Überweisung"), QStringLiteral("DAP") })
        EXPECT_FALSE(beleg.contains(nicht)) << nicht.toStdString() << " in: " << beleg.toStdString();
    const db::RowSet kopf
        = db().query(QStringLiteral("SELECT z.Zahlungsart, v.Versandart FROM Auftragskopf k JOIN Zahlungsarten z ON "
                                    "z.Mandant = k.Mandant AND z.ZahlungsartID = k.ZahlungsartID JOIN Versandarten v "
                                    "ON v.Mandant = k.Mandant AND v.VersandartID = k.VersandartID WHERE k.Mandant = 1 "
                                    "AND k.AuftragsNr = ?"),
            { auftrag });
    ASSERT_EQ(kopf.size(), 1);
    EXPECT_EQ(kopf.first().text(QStringLiteral("Zahlungsart")), QStringLiteral("Bar"));
    EXPECT_EQ(kopf.first().text(QStringLiteral("Versandart")), QStringLiteral("Selbstabholung"));
    for (QWidget* f : fenster())
        schliessen(f);
}

// The demo's invoice to Alpen Labor with one of its four bottles credited: the payment shows the
// credit note it deducts, by number and amount; letters in the amount and a negative amount are
// refused at the box, before the question whether to post.
TEST_F(Verkaufsschirm, ThePaymentShowsTheCreditNoteAndRefusesAnAmountThatIsNone)
{
    const qint64 rechnung
        = zahlI(QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0"));
    ASSERT_NE(rechnung, 0);
    const QString vorZweiMonaten = datum(QDate::currentDate().addMonths(-2));

    auto* gutschrift = menue<sales::frmVKGutschriftAusRechnung>(
        { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Gutschrift aus Rechnung") });
    ASSERT_NE(gutschrift, nullptr);
    tippen(gutschrift, QStringLiteral("txtDatum(0)"), vorZweiMonaten);
    // the typed date shows its week; choosing the site reads the invoices of the new range
    waehlen(
        gutschrift, QStringLiteral("cmbStandorte"), steuer<ui::LookupCombo>(gutschrift, QStringLiteral("cmbStandorte"))->text());
    ASSERT_GE(zeile(gutschrift, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    ASSERT_GE(zeile(gutschrift, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0), 0);
    auto* positionen = steuer<ui::ListView>(gutschrift, QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    positionen->setChecked(0, true);
    Q_EMIT positionen->rowDoubleClicked(0);
    auto* menge = gutschrift->mengeneditor();
    menge->setText(QStringLiteral("1"));
    QTest::keyClick(menge->lineEdit(), Qt::Key_Return);
    ruhen();
    dialogs.clear();
    funktion(gutschrift, QStringLiteral("Gutschrift erstellen"));
    const qint64 gutschriftNr = zahlI(
        QStringLiteral(
            "SELECT MAX(RechnungsNr) FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 1 AND BezugsRechnungsNr = ?"),
        { rechnung });
    ASSERT_NE(gutschriftNr, 0) << dialogs.lastText().toStdString();
    const QString gutschriftText = nr(QDate::currentDate().year(), gutschriftNr);
    // the confirmation names the credit note written
    EXPECT_EQ(dialogs.lastText(), meldung(1466) + u' ' + gutschriftText);
    schliessen(gutschrift);
    const Decimal gutgeschrieben
        = zahl(QStringLiteral(
                   "SELECT SUM(PosBetrag) FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND RechnungsJahr = ?"),
            { gutschriftNr, QDate::currentDate().year() });
    ASSERT_GT(gutgeschrieben, Decimal());

    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    tippen(uebersicht, QStringLiteral("txtDatum(0)"), vorZweiMonaten);
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    funktion(uebersicht, QStringLiteral("Zahlung buchen"));
    auto* zahlung = offen<sales::frmVKRechnungBuchen>();
    ASSERT_NE(zahlung, nullptr) << dialogs.lastText().toStdString();
    // the gross, less the credit note shown, is what settles the invoice
    EXPECT_EQ(text(zahlung, "txtDaten(12)"), services::paymentAmountText(gutgeschrieben));
    EXPECT_EQ(text(zahlung, "txtDaten(13)"), gutschriftText);
    const Decimal brutto = ui::TextBox::parseDecimal(text(zahlung, "txtDaten(4)")).value_or(Decimal());
    EXPECT_EQ(text(zahlung, "txtDaten(5)"), services::paymentAmountText(brutto - gutgeschrieben));
    bild(QStringLiteral("zahlung_gutschrift"));

    // no question is scripted: one asked would fail the test
    for (const auto& [betrag, meldungNr] : { std::pair { "zehn", 15 }, std::pair { "-5,00", 22 } }) {
        SCOPED_TRACE(betrag);
        tippen(zahlung, QStringLiteral("txtDaten(6)"), QString::fromUtf8(betrag));
        dialogs.clear();
        funktion(zahlung, QStringLiteral("Zahlung buchen"));
        EXPECT_TRUE(dialogs.lastText().endsWith(meldung(meldungNr))) << dialogs.lastText().toStdString();
        EXPECT_EQ(
            zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungBuchungen WHERE Mandant = 1 AND RechnungsNr = ?"), { rechnung }),
            0);
    }
    schliessen(zahlung);
    schliessen(uebersicht);
}

// An order held at the dispatch office opens read-only at the order desk: no box takes an entry,
// also not a position taken into the fields.
TEST_F(Verkaufsschirm, AnOrderOpenedReadOnlyTakesNoEntry)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    zweiterArbeitsplatz();
    auto* dort = dynamic_cast<sales::frmAuftragskontrolle*>(
        menue2({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") }));
    ASSERT_NE(dort, nullptr);
    waehlen(dort, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
    ASSERT_GE(zeile(dort, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(dort, QStringLiteral("Auftrag bearbeiten"));
    ASSERT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 35) << dialogs2.lastText().toStdString();

    auto* k = kontrolle(QStringLiteral("In Bearbeitung"));
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes(meldung(58));
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->schreibgeschuetzt()) << dialogs.lastText().toStdString();

    const auto nimmtNichts = [&](const char* wo) {
        const QList<QWidget*> controls = w->indexedControls();
        const QStringList namen = w->indexedNames();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QString& name = namen.at(i);
            if (name.startsWith(QLatin1String("txtStatus")) || name == QLatin1String("cmbFunktion"))
                continue;
            QWidget* c = controls.at(i);
            const auto* box = qobject_cast<ui::TextBase*>(c);
            const bool eingabe = box || qobject_cast<ui::LookupCombo*>(c) || qobject_cast<ui::CheckBox*>(c)
                || qobject_cast<ui::OptionButton*>(c);
            if (eingabe && c->isEnabled() && !(box && box->isLocked()))
                ADD_FAILURE() << wo << ": " << name.toStdString() << " takes an entry";
        }
    };
    nimmtNichts("head");
    auto* bestellNr = steuer<ui::TextBox>(w, QStringLiteral("txtDaten(9)"));
    const QString vorher = bestellNr->text();
    QTest::keyClicks(bestellNr->lineEdit(), QStringLiteral("X"));
    EXPECT_EQ(bestellNr->text(), vorher);

    karte(w, QStringLiteral("Positionen"));
    auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    Q_EMIT positionen->rowDoubleClicked(0);
    ruhen();
    nimmtNichts("position");
    schliessen(w);
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 35) << "the holder's mark stays";
    schliessen(k);
}

// Each step says what it wrote: the release names the order, the processing its packing slip,
// the packing slip list the delivery note, the turnover window the workbook's file.
TEST_F(Verkaufsschirm, ConfirmationsNameWhatWasWritten)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    const qint64 jahr
        = zahlI(QStringLiteral("SELECT AuftragsJahr FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag });
    auto* k = kontrolle(QStringLiteral("Erfasst"));
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes(meldung(56));
    funktion(k, QStringLiteral("Auftrag freigeben"));
    EXPECT_EQ(dialogs.lastText(), meldung(1463) + u' ' + nr(jahr, auftrag));
    schliessen(k);

    auto* verarbeiten
        = menue<sales::frmAuftragsVerarbeiten>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
    ASSERT_NE(verarbeiten, nullptr);
    ASSERT_GE(zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.clear();
    funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
    const db::RowSet ps = db().query(
        QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"),
        { auftrag });
    ASSERT_EQ(ps.size(), 1) << dialogs.lastText().toStdString();
    const qint64 packschein = ps.first().integer(QStringLiteral("PackscheinNr"));
    EXPECT_TRUE(
        dialogs.messages().contains(meldung(1464) + u' ' + nr(ps.first().integer(QStringLiteral("PackscheinJahr")), packschein)))
        << dialogs.messages().join(u'|').toStdString();
    schliessen(verarbeiten);

    auto* packscheine = menue<sales::frmPackscheinVerarbeiten>({ kVerkauf, QStringLiteral("Packscheine") });
    ASSERT_NE(packscheine, nullptr);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
    dialogs.clear();
    funktion(packscheine, QStringLiteral("Lieferschein erstellen"));
    const db::RowSet ls = db().query(
        QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf WHERE Mandant = 1 AND PackscheinNr = ?"),
        { packschein });
    ASSERT_EQ(ls.size(), 1) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.lastText(),
        meldung(1465) + u' '
            + nr(ls.first().integer(QStringLiteral("LieferscheinJahr")), ls.first().integer(QStringLiteral("LieferscheinNr"))));
    schliessen(packscheine);

    evaluations::modExcel::VorlagenErstellen(session.strProgrammPfad);
    auto* umsatz = menue<evaluations::frmKundenumsatz>({ QStringLiteral("Auswertungen"), QStringLiteral("Kundenumsatz") });
    ASSERT_NE(umsatz, nullptr);
    dialogs.clear();
    dialogs.answerNo(meldung(1468));
    funktion(umsatz, QStringLiteral("Nach Excel exportieren"));
    const QDir ablage(session.strPfadVerkauf);
    const QStringList mappen = ablage.entryList({ QStringLiteral("*.xlsx") }, QDir::Files);
    ASSERT_EQ(mappen.size(), 1) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1467) + u' ')) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(mappen.first())) << dialogs.lastText().toStdString();
    schliessen(umsatz);
}

// The order control shows what the windows did: after its own "Auftrag bearbeiten" the order is
// no longer listed as entered, and brought to the front again after the order was processed
// elsewhere, its released orders no longer list it.
TEST_F(Verkaufsschirm, TheOrderControlShowsWhatTheWindowsDid)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    auto* k = kontrolle(QStringLiteral("Erfasst"));
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(gelistet(k, "lvAuftraege", auftrag)) << "the control still lists the order opened for editing as entered";
    schliessen(w);

    // released from the list of entered orders, then processed in its own window
    vorne(k);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes(meldung(56));
    funktion(k, QStringLiteral("Auftrag freigeben"));
    waehlen(k, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"));
    ASSERT_TRUE(gelistet(k, "lvAuftraege", auftrag));
    auto* verarbeiten
        = menue<sales::frmAuftragsVerarbeiten>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
    ASSERT_NE(verarbeiten, nullptr);
    ASSERT_GE(zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
    ASSERT_GE(status("Auftragskopf", "AuftragsNr", auftrag), 40) << dialogs.lastText().toStdString();
    vorne(k);
    EXPECT_FALSE(gelistet(k, "lvAuftraege", auftrag)) << "the control still lists the processed order as released";
    schliessen(verarbeiten);
    schliessen(k);
}

// The order processing list open in front while another workstation releases an order: chosen
// again through its menu entry, the list is read afresh and offers the released order at once,
// as the control windows do.
TEST_F(Verkaufsschirm, TheProcessingListOpenedAgainShowsAnOrderReleasedMeanwhile)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    const QStringList pfad { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") };
    auto* verarbeiten = menue<sales::frmAuftragsVerarbeiten>(pfad);
    ASSERT_NE(verarbeiten, nullptr);
    EXPECT_FALSE(gelistet(verarbeiten, "lvAuftraege", auftrag)) << "an order waiting for its release is offered";

    // the other workstation releases it
    const qint32 jahr = qint32(
        zahlI(QStringLiteral("SELECT AuftragsJahr FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }));
    using K = sales::modAuftragskontrolle::Ergebnis;
    ASSERT_EQ(sales::modAuftragskontrolle::StatusAendern(session, db(),
                  services::frame::DocumentKey { 1, session.lngStandort, auftrag, jahr, QVariant() },
                  sales::modAuftragskontrolle::Schritt::Freigeben)
                  .ausgang,
        K::Ausgang::Geaendert);
    ASSERT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 15);

    ASSERT_EQ(menue<sales::frmAuftragsVerarbeiten>(pfad), verarbeiten);
    EXPECT_TRUE(gelistet(verarbeiten, "lvAuftraege", auftrag)) << "the released order shows only after \"Nach Status\"";
    schliessen(verarbeiten);
}

// An order released meanwhile, opened from the order control with "Auftrag bearbeiten": the
// question whether to edit it all the same, answered "Ja" on the real message box, and the order
// window is in front with the focus in it, as it is where no question is asked; the control list
// stays behind it once the screen has given the main window its focus back.
TEST_F(Verkaufsschirm, TheOrderOpenedAfterTheQuestionComesToTheFront)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    auto* k = kontrolle(QStringLiteral("Erfasst"));
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes(meldung(56));
    funktion(k, QStringLiteral("Auftrag freigeben"));
    ASSERT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 15);

    waehlen(k, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"));
    ASSERT_GE(zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.clear();
    dialogs.answerYesOnScreen(meldung(58));
    funktion(k, QStringLiteral("Auftrag bearbeiten"));
    // the desktop gives the main window its activation back once the box has gone (a window
    // manager does so; the bare virtual screen does not)
    haupt().activateWindow();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(25);
        ruhen();
    }
    bild(QStringLiteral("nach-der-frage"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr) << dialogs.lastText().toStdString();
    QMdiSubWindow* aktiv = haupt().mdiArea()->activeSubWindow();
    ASSERT_NE(aktiv, nullptr);
    EXPECT_EQ(aktiv->widget(), w) << "in front: " << aktiv->windowTitle().toStdString();
    const QList<QMdiSubWindow*> stapel = haupt().mdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stapel.isEmpty());
    EXPECT_EQ(stapel.last()->widget(), w) << "on top: " << stapel.last()->windowTitle().toStdString();
    QWidget* fokus = QApplication::focusWidget();
    EXPECT_TRUE(w->isAncestorOf(fokus)) << "the focus is in " << (fokus ? fokus->metaObject()->className() : "nothing");
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
    schliessen(k);
}

// The reservation window opened from the order window's position comes in front of the order
// window and takes the focus, as every window opened from another one does.
TEST_F(Verkaufsschirm, TheReservationWindowOpensInFrontWithTheFocus)
{
    auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
    ASSERT_NE(w, nullptr);
    waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Rheinchemie AG"));
    waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Kommissionsauftrag"));
    waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Rheinchemie AG"));
    karte(w, QStringLiteral("Positionen"));
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Zitronensäure, Sack 25 kg"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("4"));
    klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_NE(positionen, nullptr);
    ASSERT_EQ(positionen->rowCount(), 1) << dialogs.lastText().toStdString();
    Q_EMIT positionen->rowDoubleClicked(0);
    ruhen();

    // opened the first time, again while it is open behind the order window, and again after the
    // person minimized it
    sales::frmAuftragReservierung* r = nullptr;
    for (const char* mal : { "opened", "open behind", "minimized" }) {
        SCOPED_TRACE(mal);
        if (r && QByteArray(mal) == "minimized")
            r->parentWidget()->showMinimized();
        if (r)
            vorne(w);
        klicken(w, QStringLiteral("Reservieren"));
        ruhen();
        bild(QStringLiteral("reservierung"));
        r = offen<sales::frmAuftragReservierung>();
        ASSERT_NE(r, nullptr) << dialogs.lastText().toStdString();
        EXPECT_TRUE(vorneMitFokus(r));
    }
    schliessen(r);
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
}

} // namespace
