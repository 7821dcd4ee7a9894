// A stocktaking of the demo's citric acid (its one unit of 30 Sack on a bin of the rack
// warehouse) while orders are on their way out of it, at the screen: orders typed, released and
// processed, their delivery notes made, posted or not, goods reserved by hand, then the bin
// counted short in "Inventur durchführen". What packing slips and delivery notes hold on the unit
// is what their postings will take off it: a count below it is refused, naming them, and
// changes nothing; a count below what is reserved for orders not yet packed cuts those, the order
// due last first, and leaves the packed and delivered orders whole. The database is only read, to
// check; the stock invariants are checked after every step.
#include "Lagertag.h"
#include "db/RowSet.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "ui/Buttons.h"
#include "ui/TabControl.h"
#include "ui/TreeView.h"
#include "warehouse/stocktaking/frmInventur.h"
#include "warehouse/stocktaking/frmInventurKontrolle.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");

class Inventurtag : public Lagertag {
protected:
    Inventurtag()
    {
        const db::RowSet u = db().query(QStringLiteral("SELECT BuchungsID, Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 "
                                                       "AND ArtikelNr = '10020' AND Menge > 0"));
        EXPECT_EQ(u.size(), 1);
        if (!u.isEmpty()) {
            einheit = u.first().integer(QStringLiteral("BuchungsID"));
            platz = u.first().text(QStringLiteral("Stellplatz"));
        }
    }

    // An order of Nordlicht Farben for `menge` Sack of citric acid under the order type `art`,
    // due in `tage` days, as the clerk types it in "Auftrag anlegen"; `danach` runs on the window
    // before it closes. Returns its number.
    qint64 auftrag(const QString& art, const char* menge, int tage, const std::function<void(QWidget*)>& danach = {})
    {
        auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        if (!w)
            return 0;
        const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbAuftragsarten"), art);
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
        karte(w, QStringLiteral("Positionen"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Zitronensäure, Sack 25 kg"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        Arbeitsplatz::tippen(w, QStringLiteral("txtDaten(12)"), QString::fromLatin1(menge));
        Arbeitsplatz::tippen(w, QStringLiteral("txtDatum(3)"), datum(QDate::currentDate().addDays(tage)));
        Arbeitsplatz::klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        EXPECT_EQ(positionen ? positionen->rowCount() : 0, 1) << dialogs.lastText().toStdString();
        if (danach)
            danach(w);
        schliessen(w);
        return nummer;
    }

    // The saved position reserved by hand in the reservation window, from the unit on the bin.
    void vonHandReservieren(QWidget* w)
    {
        auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        ASSERT_NE(positionen, nullptr);
        Q_EMIT positionen->rowDoubleClicked(0);
        ruhen();
        Arbeitsplatz::klicken(w, QStringLiteral("Reservieren"));
        auto* reservierung = offen<sales::frmAuftragReservierung>();
        ASSERT_NE(reservierung, nullptr) << dialogs.lastText().toStdString();
        auto* baum = steuer<ui::TreeView>(reservierung, QStringLiteral("tvTable"));
        ASSERT_NE(baum, nullptr);
        int knoten = 0;
        for (int i = 1; i <= baum->nodeCount() && knoten == 0; ++i)
            if (baum->nodeText(i).startsWith(platz + QStringLiteral(" ( ")))
                knoten = i;
        ASSERT_NE(knoten, 0) << "no unit on bin " << platz.toStdString();
        baum->setCurrentNode(knoten);
        Q_EMIT baum->nodeClicked(knoten, baum->nodeKey(knoten));
        ruhen();
        steuer<ui::CommandButton>(reservierung, QStringLiteral("cmdReservieren"))->click();
        ruhen();
        orakel();
        schliessen(reservierung);
    }

    // Released in the order control and processed: reserved by the chain and packed.
    void freigebenUndPacken(qint64 nr)
    {
        auto* kontrolle
            = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
        ASSERT_NE(kontrolle, nullptr);
        Arbeitsplatz::waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
        ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(nr), 0), 0);
        dialogs.answerYes();
        Arbeitsplatz::funktion(kontrolle, QStringLiteral("Auftrag freigeben"));
        EXPECT_EQ(status("Auftragskopf", "AuftragsNr", nr), 15) << dialogs.lastText().toStdString();
        schliessen(kontrolle);
        auto* verarbeiten = menue<sales::frmAuftragsVerarbeiten>(
            { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
        ASSERT_NE(verarbeiten, nullptr);
        ASSERT_GE(zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(nr), 0), 0);
        Arbeitsplatz::funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
        EXPECT_EQ(status("Auftragskopf", "AuftragsNr", nr), 40) << dialogs.lastText().toStdString();
        orakel();
        schliessen(verarbeiten);
    }

    // The packing slip of an order; its delivery note made in "Packscheine". Returns the note.
    qint64 packschein(qint64 auftragNr)
    {
        return zahlI(
            QStringLiteral("SELECT PackscheinNr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftragNr });
    }
    qint64 lieferscheinErstellen(qint64 auftragNr)
    {
        const qint64 ps = packschein(auftragNr);
        auto* packscheine = menue<sales::frmPackscheinVerarbeiten>({ kVerkauf, QStringLiteral("Packscheine") });
        if (!packscheine)
            return 0;
        EXPECT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(ps), 0), 0);
        Arbeitsplatz::funktion(packscheine, QStringLiteral("Lieferschein erstellen"));
        EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftragNr), 60) << dialogs.lastText().toStdString();
        schliessen(packscheine);
        return zahlI(
            QStringLiteral("SELECT LieferscheinNr FROM Lieferscheinkopf WHERE Mandant = 1 AND PackscheinNr = ?"), { ps });
    }
    // The delivery note posted in "Lieferscheine": the goods leave the unit.
    void buchen(qint64 lieferschein)
    {
        auto* lieferscheine = menue<sales::frmLieferscheinVerarbeiten>({ kVerkauf, QStringLiteral("Lieferscheine") });
        ASSERT_NE(lieferscheine, nullptr);
        ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
        dialogs.answerYes(QStringLiteral("Lieferschein jetzt buchen"));
        Arbeitsplatz::funktion(lieferscheine, QStringLiteral("Lieferschein buchen"));
        EXPECT_EQ(status("Lieferscheinkopf", "LieferscheinNr", lieferschein), 80) << dialogs.lastText().toStdString();
        orakel();
        schliessen(lieferscheine);
    }

    // "Inventur durchführen" over the bin of the citric acid, started; the count tab shown.
    warehouse::frmInventur* inventurStarten()
    {
        auto* inventur = menuepunkt<warehouse::frmInventur>(
            { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur durchführen") });
        if (!inventur)
            return nullptr;
        kombi(inventur, QStringLiteral("cmbLager"))->setValue(1);
        kombi(inventur, QStringLiteral("cmbLagerbereiche"))->setValue(1);
        kombi(inventur, QStringLiteral("cmbLagerzonen"))->setValue(1);
        ruhen();
        auto* bestand = liste(inventur, QStringLiteral("lvStellplaetze"));
        int zeile = -1;
        for (int s = 0; s < bestand->columnCount() && zeile < 0; ++s)
            for (int r = 0; r < bestand->rowCount() && zeile < 0; ++r)
                if (bestand->text(r, s) == platz)
                    zeile = r;
        EXPECT_GE(zeile, 0) << platz.toStdString();
        if (zeile < 0)
            return nullptr;
        bestand->setChecked(zeile, true);
        Lagertag::klicken(inventur, QStringLiteral("cmdUebernehmen"));
        Lagertag::klicken(inventur, QStringLiteral("cmdStarten"));
        EXPECT_TRUE(inventur->gestartet()) << dialogs.lastText().toStdString();
        c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->setCurrentIndex(2);
        return inventur;
    }
    // The count of the unit typed into its row: a double click opens the editor, Enter takes it.
    void zaehlen(warehouse::frmInventur* inventur, const QString& anzahl)
    {
        auto* korrektur = liste(inventur, QStringLiteral("lvBestandKorrektur"));
        ASSERT_EQ(korrektur->rowCount(), 1);
        Lagertag::doppelklick(*korrektur, 0);
        auto* editor = feld(inventur, QStringLiteral("txtDaten(0)"));
        ASSERT_TRUE(editor->isVisibleTo(inventur));
        QLineEdit* line = editor->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, anzahl);
        QTest::keyClick(line, Qt::Key_Return);
        ruhen();
    }

    // What the unit holds, and what is reserved on it.
    Decimal menge()
    {
        return zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    }
    Decimal reserviert()
    {
        return zahl(
            QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    }
    // What an order's reservation rows hold on the unit.
    Decimal zeilen(qint64 auftragNr)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND "
                                   "AuftragsNr = ? AND BuchungsID = ?"),
            { auftragNr, einheit });
    }

    // The unit's journal rows in their order, as "type:quantity:document".
    QStringList journal()
    {
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral("SELECT BuchungsartID, Menge, BelegNr FROM Lagerbewegungen WHERE "
                                                         "Mandant = 1 AND BuchungsID = ? ORDER BY BewegungsID"),
                 { einheit }))
            out.append(QStringLiteral("%1:%2:%3")
                           .arg(r.text(QStringLiteral("BuchungsartID")), r.decimal(QStringLiteral("Menge")).toString(),
                               r.text(QStringLiteral("BelegNr"))));
        return out;
    }
    // The count shown in the row of the correction list.
    static Decimal gezaehlt(warehouse::frmInventur* inventur)
    {
        auto* korrektur = liste(inventur, QStringLiteral("lvBestandKorrektur"));
        if (korrektur->rowCount() != 1) {
            ADD_FAILURE() << korrektur->rowCount() << " rows in the count list";
            return Decimal(-1);
        }
        return ui::TextBox::parseDecimal(korrektur->text(0, spalteMit(*korrektur, QStringLiteral("Menge"))))
            .value_or(Decimal(-1));
    }
    // The row of a stocktaking in the control window: its status number and text.
    QString kontrolle(qint64 inventurID)
    {
        auto* k = menuepunkt<warehouse::frmInventurKontrolle>(
            { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventurkontrolle") });
        if (!k)
            return {};
        auto* lv = liste(k, QStringLiteral("lvUebersicht"));
        const int row = lv->findKey(QString::number(inventurID));
        const QString out = row < 0 ? QString() : lv->text(row, 2) + u' ' + lv->text(row, 3);
        schliessen(k);
        return out;
    }

    qint64 einheit = 0;
    QString platz;
};

// Two orders, 18 and 12 Sack, packed and their delivery notes made: all 30 Sack of the bin are
// on their way out. Counted 28, the correction is refused and names both packing slips and
// delivery notes, which must be cancelled first; nothing changes. The bin counted again at 30
// closes the stocktaking, and both notes post in full.
TEST_F(Inventurtag, ACountBelowTwoDeliveryNotesIsRefusedNamingThem)
{
    const qint64 x = auftrag(QStringLiteral("Auftrag zur Prüfung"), "18", 2);
    const qint64 y = auftrag(QStringLiteral("Auftrag zur Prüfung"), "12", 9);
    ASSERT_NE(x, 0);
    ASSERT_NE(y, 0);
    freigebenUndPacken(x);
    freigebenUndPacken(y);
    const qint64 lsX = lieferscheinErstellen(x);
    const qint64 lsY = lieferscheinErstellen(y);
    ASSERT_NE(lsX, 0);
    ASSERT_NE(lsY, 0);
    ASSERT_EQ(zeilen(x), dez("18"));
    ASSERT_EQ(zeilen(y), dez("12"));
    ASSERT_EQ(reserviert(), dez("30"));

    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    zaehlen(inventur, QStringLiteral("28"));
    dialogs.clear();
    Lagertag::klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    bild(QStringLiteral("inventur-belege"));
    const int jahr = QDate::currentDate().year();
    const QString beleg = QStringLiteral("%1: %2-%3 / %2-%4  %5");
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.lastText(),
        meldung(sales::modAuftrag::kMeldungBelegeUeberZaehlung) + u'\n'
            + beleg.arg(einheit).arg(jahr).arg(packschein(x)).arg(lsX).arg(QStringLiteral("18")) + u'\n'
            + beleg.arg(einheit).arg(jahr).arg(packschein(y)).arg(lsY).arg(QStringLiteral("12")));
    // nothing written: the unit, its reservation, the orders' rows, the count's position
    EXPECT_EQ(menge(), dez("30"));
    EXPECT_EQ(reserviert(), dez("30"));
    EXPECT_EQ(zeilen(x), dez("18"));
    EXPECT_EQ(zeilen(y), dez("12"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ?"),
                  { inventur->inventurID() }),
        dez("30"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = '10020'")), dez("30"));
    EXPECT_TRUE(c<QWidget>(inventur, QStringLiteral("cmdDurchfuehren"))->isEnabled());
    orakel();

    // counted again: the 30 are there
    zaehlen(inventur, QStringLiteral("30"));
    Lagertag::klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    EXPECT_FALSE(c<QWidget>(inventur, QStringLiteral("cmdDurchfuehren"))->isEnabled()) << dialogs.lastText().toStdString();
    Lagertag::klicken(inventur, QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(inventur->abgeschlossen());
    schliessen(inventur);
    buchen(lsY);
    buchen(lsX);
    EXPECT_EQ(menge(), Decimal());
    EXPECT_EQ(reserviert(), Decimal());
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(Liefermenge) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr IN (?, ?)"),
                  { x, y }),
        dez("30"));
    EXPECT_TRUE(fenster().isEmpty());
}

// On the unit: 4 Sack delivered already to an order due in 30 days (its reservation row stays as
// its history), 10 packed for an order due in 20 days, and 6 and 5 reserved by hand for orders
// due in 5 and 10 days, not yet packed. The bin counted at 15 holds 6 less than is reserved:
// the order due in 10 days loses its 5 and the one due in 5 days 1; the packed order and the
// delivered one keep their rows, and the packed one is delivered in full afterwards.
TEST_F(Inventurtag, ACountBelowTheReservationCutsTheOrdersNotYetPackedLatestDueFirst)
{
    const qint64 geliefert = auftrag(QStringLiteral("Auftrag zur Prüfung"), "4", 30);
    ASSERT_NE(geliefert, 0);
    freigebenUndPacken(geliefert);
    buchen(lieferscheinErstellen(geliefert));
    ASSERT_EQ(zeilen(geliefert), dez("4"));
    ASSERT_EQ(menge(), dez("26"));
    const qint64 gepackt = auftrag(QStringLiteral("Auftrag zur Prüfung"), "10", 20);
    ASSERT_NE(gepackt, 0);
    freigebenUndPacken(gepackt);
    const auto vonHand = [this](QWidget* w) { vonHandReservieren(w); };
    const qint64 frueh = auftrag(QStringLiteral("Kommissionsauftrag"), "6", 5, vonHand);
    const qint64 spaet = auftrag(QStringLiteral("Kommissionsauftrag"), "5", 10, vonHand);
    ASSERT_EQ(zeilen(frueh), dez("6"));
    ASSERT_EQ(zeilen(spaet), dez("5"));
    ASSERT_EQ(reserviert(), dez("21"));

    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    zaehlen(inventur, QStringLiteral("15"));
    dialogs.clear();
    dialogs.answerYes(meldung(warehouse::modInventur::kMeldungReservierungKuerzen));
    Lagertag::klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(c<QWidget>(inventur, QStringLiteral("cmdDurchfuehren"))->isEnabled()) << dialogs.lastText().toStdString();
    EXPECT_EQ(menge(), dez("15"));
    EXPECT_EQ(reserviert(), dez("15"));
    EXPECT_EQ(zeilen(spaet), Decimal());
    EXPECT_EQ(zeilen(frueh), dez("5"));
    EXPECT_EQ(zeilen(gepackt), dez("10"));
    EXPECT_EQ(zeilen(geliefert), dez("4"));
    orakel();
    Lagertag::klicken(inventur, QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(inventur->abgeschlossen());
    schliessen(inventur);

    buchen(lieferscheinErstellen(gepackt));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { gepackt }),
        dez("10"));
    EXPECT_EQ(menge(), dez("5"));
    EXPECT_EQ(reserviert(), dez("5"));
    EXPECT_EQ(zeilen(geliefert), dez("4"));
    EXPECT_TRUE(fenster().isEmpty());
}

// The bin counted 28 and the window closed before the correction ("Ja" to the question, which
// says the counts are kept): opened again from the menu, the wizard offers the stocktaking left
// open and shows the 28. Corrected, the unit holds 28, the receipt's journal row still says 30
// and the 2 missing are a stocktaking row of their own; the confirmation names the position;
// closed, the control window shows the stocktaking "Abgeschlossen", as the message says.
TEST_F(Inventurtag, CountsAreKeptWhenTheWindowClosesAndTheStocktakingIsContinued)
{
    const QStringList gebucht = journal();
    ASSERT_FALSE(gebucht.isEmpty());
    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    const qint64 id = inventur->inventurID();
    zaehlen(inventur, QStringLiteral("28"));
    dialogs.answerYes(meldung(1433));
    schliessen(inventur);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(kontrolle(id), QStringLiteral("10 Begonnen"));
    EXPECT_EQ(menge(), dez("30")) << "nothing corrected yet";

    dialogs.answerYes(meldung(1430));
    inventur = menuepunkt<warehouse::frmInventur>(
        { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur durchführen") });
    ASSERT_NE(inventur, nullptr);
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "the stocktaking left open is offered";
    ASSERT_TRUE(inventur->gestartet());
    EXPECT_EQ(inventur->inventurID(), id);
    EXPECT_EQ(c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->currentIndex(), 2);
    EXPECT_EQ(gezaehlt(inventur), dez("28"));
    bild(QStringLiteral("inventur-fortgesetzt"));

    dialogs.clear();
    Lagertag::klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    EXPECT_FALSE(c<QWidget>(inventur, QStringLiteral("cmdDurchfuehren"))->isEnabled()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1431))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("\nPosition 1: 10020"))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("30 -> 28"))) << dialogs.lastText().toStdString();
    EXPECT_EQ(menge(), dez("28"));
    EXPECT_EQ(journal(), gebucht + QStringList { QStringLiteral("10:-2:%1").arg(id) });
    orakel();

    Lagertag::klicken(inventur, QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(inventur->abgeschlossen());
    EXPECT_EQ(dialogs.lastText(), meldung(201));
    schliessen(inventur);
    EXPECT_EQ(kontrolle(id), QStringLiteral("50 Abgeschlossen"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND InventurJN = 1")), Decimal());
    EXPECT_TRUE(fenster().isEmpty());
}

// A stocktaking left open is continued from the control window ("Inventur fortsetzen") with its
// counts; once closed, the control window says it cannot be continued.
TEST_F(Inventurtag, TheControlWindowContinuesAStocktakingLeftOpen)
{
    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    const qint64 id = inventur->inventurID();
    zaehlen(inventur, QStringLiteral("31"));
    dialogs.answerYes(meldung(1433));
    schliessen(inventur);

    auto* k = menuepunkt<warehouse::frmInventurKontrolle>(
        { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventurkontrolle") });
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvUebersicht"), QString::number(id), 0), 0);
    Arbeitsplatz::funktion(k, QStringLiteral("Inventur fortsetzen"));
    inventur = offen<warehouse::frmInventur>();
    ASSERT_NE(inventur, nullptr) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(inventur->inventurID(), id);
    EXPECT_EQ(gezaehlt(inventur), dez("31"));
    Lagertag::klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    EXPECT_EQ(menge(), dez("31"));
    Lagertag::klicken(inventur, QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(inventur->abgeschlossen());
    schliessen(inventur);
    orakel();

    // closed: continuing it is refused with the reason, and the list read again shows it closed
    ASSERT_GE(zeile(k, QStringLiteral("lvUebersicht"), QString::number(id), 0), 0);
    dialogs.clear();
    Arbeitsplatz::funktion(k, QStringLiteral("Inventur fortsetzen"));
    EXPECT_EQ(dialogs.lastText(), meldung(warehouse::modInventur::kMeldungAbgeschlossen));
    EXPECT_EQ(offen<warehouse::frmInventur>(), nullptr);
    auto* lv = liste(k, QStringLiteral("lvUebersicht"));
    EXPECT_EQ(lv->text(lv->findKey(QString::number(id)), 2), QStringLiteral("50"));
    schliessen(k);
    EXPECT_TRUE(fenster().isEmpty());
}

// A stocktaking continued from the control window while its wizard is still open, minimized
// behind the control window: the wizard comes back in front with the focus and its counts.
TEST_F(Inventurtag, TheWizardContinuedWhileOpenComesToTheFront)
{
    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    const qint64 id = inventur->inventurID();
    zaehlen(inventur, QStringLiteral("31"));
    inventur->parentWidget()->showMinimized();
    ruhen();

    auto* k = menuepunkt<warehouse::frmInventurKontrolle>(
        { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventurkontrolle") });
    ASSERT_NE(k, nullptr);
    ASSERT_GE(zeile(k, QStringLiteral("lvUebersicht"), QString::number(id), 0), 0);
    dialogs.clear();
    Arbeitsplatz::funktion(k, QStringLiteral("Inventur fortsetzen"));
    ruhen();
    bild(QStringLiteral("fortgesetzt"));
    EXPECT_EQ(offen<warehouse::frmInventur>(), inventur) << dialogs.lastText().toStdString();
    EXPECT_TRUE(vorneMitFokus(inventur));
    EXPECT_EQ(inventur->inventurID(), id);
    EXPECT_EQ(gezaehlt(inventur), dez("31"));
    dialogs.answerYes(meldung(1433));
    schliessen(inventur);
    schliessen(k);
}

// The count list printed from the wizard shows the expiry date of the unit whole, year and all,
// as the stocktaking's own date in its head.
TEST_F(Inventurtag, TheCountListShowsTheDatesWhole)
{
    const QDate verfall = db::values::date(wert(QStringLiteral("SELECT Verfalldatum FROM Buchungseinheiten WHERE Mandant = 1 "
                                                               "AND BuchungsID = ?"),
                                               { einheit }))
                              .date();
    ASSERT_TRUE(verfall.isValid()) << "the demo's citric acid has an expiry date";
    auto* inventur = inventurStarten();
    ASSERT_NE(inventur, nullptr);
    c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->setCurrentIndex(3);
    Lagertag::klicken(inventur, QStringLiteral("cmdDrucken(0)"));
    const QString zaehlliste = gedruckt();
    // the article's line: its number, then the expiry date as a word of its own
    const QString zeile = zaehlliste.mid(zaehlliste.indexOf(QStringLiteral("10020")));
    const QStringList woerter = zeile.left(zeile.indexOf(u'\n')).split(u' ', Qt::SkipEmptyParts);
    EXPECT_TRUE(woerter.contains(datum(verfall))) << zaehlliste.toStdString();
    EXPECT_TRUE(zaehlliste.contains(datum(QDate::currentDate()))) << zaehlliste.toStdString();
    dialogs.answerYes(meldung(1433));
    schliessen(inventur);
}

} // namespace
