// The sales day of the demo client company as a newcomer works it at the screen: every step
// through the menus and the working windows as a person reads them, every print read back from
// the PDF the program writes without a printer, the stock oracle after every step that moves
// stock. The database is only read, to see what a step left behind.
#include "Arbeitsplatz.h"
#include "core/Decimal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "evaluations/modExcel.h"
#include "evaluations/umsatz/Umsatzfenster.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/frmAngebotskontrolle.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "sales/mahnwesen/frmMahnungskontrolle.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/modLogbuch.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");

class Verkaufstag : public Arbeitsplatz {
protected:
    // The order of Nordlicht Farben as the clerk types it in "Auftrag anlegen": the order type
    // that waits for its release, the glass cleaner by the customer's articles at the price of
    // the quantity's scale, and the acetone, a dangerous good. Returns its number.
    qint64 auftragErfassen()
    {
        auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        if (!w)
            return 0;
        const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
        waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
        waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftrag zur Prüfung"));
        waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
        bild(QStringLiteral("auftragskopf"));

        // the customer's articles: the glass cleaner; 50 bottles cost the list's 3,95, from
        // 100 on the scale gives 3,60
        karte(w, QStringLiteral("Positionen"));
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
        waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
        EXPECT_EQ(text(w, "txtDaten(13)"), QStringLiteral("3,95"));
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("120"));
        EXPECT_EQ(text(w, "txtDaten(13)"), QStringLiteral("3,60"));
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        // the acetone at the list's 24,90
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Aceton technisch, Kanister 10 l"));
        waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("6"));
        EXPECT_EQ(text(w, "txtDaten(13)"), QStringLiteral("24,90"));
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        EXPECT_EQ(positionen ? positionen->rowCount() : 0, 2) << dialogs.lastText().toStdString();
        bild(QStringLiteral("auftragspositionen"));
        EXPECT_EQ(status("Auftragskopf", "AuftragsNr", nummer), 10) << "waits for its release";
        schliessen(w);
        return nummer;
    }
};

// From the order to its invoice: released, reserved by the processing, packed, delivered with
// the dangerous-goods line, posted, invoiced and printed with what a German invoice states,
// partly credited with a printed credit note and paid in two parts.
TEST_F(Verkaufstag, FromTheOrderToThePaidInvoiceAndItsCreditNote)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    ASSERT_TRUE(fenster().isEmpty());

    // the order control releases it
    auto* kontrolle
        = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes();
    funktion(kontrolle, QStringLiteral("Auftrag freigeben"));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 15) << dialogs.lastText().toStdString();
    schliessen(kontrolle);

    // processing reserves the stock by itself and writes the packing slip
    auto* verarbeiten
        = menue<sales::frmAuftragsVerarbeiten>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
    ASSERT_NE(verarbeiten, nullptr);
    ASSERT_GE(zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 40) << dialogs.lastText().toStdString();
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }),
        126);
    orakel();
    schliessen(verarbeiten);
    const qint64 packschein
        = zahlI(QStringLiteral("SELECT PackscheinNr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag });
    ASSERT_NE(packschein, 0);

    // the packing slip: printed for the warehouse, then the delivery note made of it
    auto* packscheine = menue<sales::frmPackscheinVerarbeiten>({ kVerkauf, QStringLiteral("Packscheine") });
    ASSERT_NE(packscheine, nullptr);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
    funktion(packscheine, QStringLiteral("Packschein drucken"));
    const QString packzettel = gedruckt();
    EXPECT_TRUE(packzettel.contains(QStringLiteral("Glasreiniger"))) << packzettel.toStdString();
    EXPECT_EQ(status("Packscheinkopf", "PackscheinNr", packschein), 50);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
    funktion(packscheine, QStringLiteral("Lieferschein erstellen"));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 60) << dialogs.lastText().toStdString();
    schliessen(packscheine);
    const db::RowSet ls = db().query(QStringLiteral("SELECT LieferscheinNr, DatumAnlage FROM Lieferscheinkopf WHERE Mandant = 1 "
                                                    "AND PackscheinNr = ?"),
        { packschein });
    ASSERT_EQ(ls.size(), 1);
    const qint64 lieferschein = ls.first().integer(QStringLiteral("LieferscheinNr"));

    // the delivery note: printed with the dangerous-goods line of the acetone, posted (the
    // stock leaves the bins), and invoiced; posted, it is listed under "Alles Anzeigen"
    auto* lieferscheine = menue<sales::frmLieferscheinVerarbeiten>({ kVerkauf, QStringLiteral("Lieferscheine") });
    ASSERT_NE(lieferscheine, nullptr);
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    funktion(lieferscheine, QStringLiteral("Lieferschein drucken"));
    const QString lieferzettel = gedruckt();
    EXPECT_TRUE(lieferzettel.contains(QStringLiteral("UN 1090"))) << lieferzettel.toStdString();
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    dialogs.answerYes(QStringLiteral("Lieferschein jetzt buchen"));
    funktion(lieferscheine, QStringLiteral("Lieferschein buchen"));
    EXPECT_EQ(status("Lieferscheinkopf", "LieferscheinNr", lieferschein), 80) << dialogs.lastText().toStdString();
    orakel();
    steuer<ui::OptionButton>(lieferscheine, QStringLiteral("optStatus(1)"))->click();
    ruhen();
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    funktion(lieferscheine, QStringLiteral("Rechnung erstellen"));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 90) << dialogs.lastText().toStdString();
    schliessen(lieferscheine);
    const qint64 rechnung = zahlI(
        QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND GutschriftJN = 0"),
        { auftrag });
    ASSERT_NE(rechnung, 0);

    // the invoice printed: the seller's tax numbers, the bank, the delivery note with its date,
    // the due date of "14 Tage 2 % Skonto, 30 Tage netto" and the amounts (120 x 3,60 + 6 x
    // 24,90 = 581,40 net, 110,47 VAT, 691,87)
    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    const int zeileRechnung = zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0);
    ASSERT_GE(zeileRechnung, 0);
    {
        // the row's amounts as money reads them, and the week it falls due in, not the week it
        // was written in
        auto* lv = steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"));
        for (const auto& [spalte, steht] : { std::pair { "Nettopreis", "581,40" }, std::pair { "Bruttopreis", "691,87" },
                 std::pair { "Mehrwersteuer", "110,47" }, std::pair { "Buchungsbetrag", "0,00" } })
            EXPECT_EQ(lv->text(zeileRechnung, QLatin1String(spalte)), QString::fromLatin1(steht)) << spalte;
        EXPECT_EQ(lv->text(zeileRechnung, 6), datum(QDate::currentDate().addDays(30)));
        EXPECT_EQ(lv->text(zeileRechnung, 7), QString::number(QDate::currentDate().addDays(30).weekNumber()));
    }
    funktion(uebersicht, QStringLiteral("Drucken"));
    const QString beleg = gedruckt().simplified();
    for (const QString& steht :
        { QStringLiteral("DE812345674"), QStringLiteral("22/123/45678"), QStringLiteral("Commerzbank Hamburg"),
            QStringLiteral("COBADEHHXXX"), QString(QStringLiteral("Zahlbar bis: ") + datum(QDate::currentDate().addDays(30))),
            QStringLiteral("Lieferschein-Nr.: %1-%2").arg(QDate::currentDate().year()).arg(lieferschein),
            QString(QStringLiteral("Lieferdatum: ") + datum(ls.first().date(QStringLiteral("DatumAnlage")).date())),
            QStringLiteral("581,40"), QStringLiteral("110,47"), QStringLiteral("691,87") })
        EXPECT_TRUE(beleg.contains(steht)) << steht.toStdString() << " not in: " << beleg.toStdString();
    EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", rechnung), 100);
    schliessen(uebersicht);

    // a credit note for two bottles of glass cleaner that came back broken
    auto* gutschrift = menue<sales::frmVKGutschriftAusRechnung>(
        { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Gutschrift aus Rechnung") });
    ASSERT_NE(gutschrift, nullptr);
    ASSERT_GE(zeile(gutschrift, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    ASSERT_GE(zeile(gutschrift, QStringLiteral("lvPositionen"), QStringLiteral("10030")), 0);
    auto* positionen = steuer<ui::ListView>(gutschrift, QStringLiteral("lvGutschriftspositionen"));
    ASSERT_NE(positionen, nullptr);
    ASSERT_EQ(positionen->rowCount(), 1);
    positionen->setChecked(0, true);
    Q_EMIT positionen->rowDoubleClicked(0);
    auto* menge = gutschrift->mengeneditor();
    menge->setText(QStringLiteral("2"));
    QTest::keyClick(menge->lineEdit(), Qt::Key_Return);
    ruhen();
    funktion(gutschrift, QStringLiteral("Gutschrift erstellen"));
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
    // the credited row has left the credit list: clicking "Ausführen" once more, as a clerk
    // unsure whether it worked does, writes no second credit note
    EXPECT_EQ(positionen->rowCount(), 0);
    funktion(gutschrift, QStringLiteral("Gutschrift erstellen"));
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND GutschriftJN = 1"),
            { auftrag }),
        1);
    schliessen(gutschrift);
    const qint64 gutschriftNr = zahlI(
        QStringLiteral("SELECT MAX(RechnungsNr) FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND GutschriftJN = 1"),
        { auftrag });
    ASSERT_NE(gutschriftNr, 0);

    // printed from the overview's credit notes: 2 x 3,60 = 7,20 net, 8,57 gross, naming the
    // invoice it credits
    uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    steuer<ui::OptionButton>(uebersicht, QStringLiteral("optStatus(1)"))->click();
    ruhen();
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(gutschriftNr), 0), 0);
    funktion(uebersicht, QStringLiteral("Drucken"));
    const QString gutschein = gedruckt().simplified();
    for (const QString& steht : { QStringLiteral("Gutschrift"), QStringLiteral("7,20"), QStringLiteral("8,57"),
             QStringLiteral("Zu Rechnungs-Nr.: %1-%2").arg(QDate::currentDate().year()).arg(rechnung) })
        EXPECT_TRUE(gutschein.contains(steht)) << steht.toStdString() << " not in: " << gutschein.toStdString();
    steuer<ui::OptionButton>(uebersicht, QStringLiteral("optStatus(0)"))->click();
    ruhen();

    // paid in two parts: 400,00 first, then the rest the dialog proposes, within the 14 days:
    // the invoice asks its gross less the credit note (691,87 - 8,57 = 683,30), less the 2 %
    // discount on that (13,67), less what was paid (669,63 - 400,00 = 269,63)
    for (const auto& [betrag, danach] : { std::pair { "400,00", 125 }, std::pair { "", 150 } }) {
        SCOPED_TRACE(betrag);
        ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
        funktion(uebersicht, QStringLiteral("Zahlung buchen"));
        auto* zahlung = offen<sales::frmVKRechnungBuchen>();
        ASSERT_NE(zahlung, nullptr) << dialogs.lastText().toStdString();
        if (*betrag)
            tippen(zahlung, QStringLiteral("txtDaten(6)"), QString::fromLatin1(betrag));
        else
            EXPECT_EQ(text(zahlung, "txtDaten(6)").left(6), QStringLiteral("269,63"));
        // the customer and the terms are read from their beginning; the amount that settles
        // the invoice is not called the discount
        for (const char* box : { "txtDaten(1)", "txtDaten(7)" })
            EXPECT_EQ(steuer<ui::TextBox>(zahlung, QString::fromLatin1(box))->lineEdit()->cursorPosition(), 0) << box;
        EXPECT_EQ(steuer<QLabel>(zahlung, QStringLiteral("lblDaten(5)"))->text(), QStringLiteral("Betrag nach Skonto:"));
        EXPECT_EQ(text(zahlung, "txtDaten(5)"), QStringLiteral("669,630"));
        bild(QStringLiteral("zahlung"));
        dialogs.answerYes(meldung(80));
        funktion(zahlung, QStringLiteral("Zahlung buchen"));
        EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", rechnung), danach) << dialogs.lastText().toStdString();
        // posted, the dialog closes with its frame
        EXPECT_EQ(offen<sales::frmVKRechnungBuchen>(), nullptr);
        EXPECT_TRUE(leereRahmen().isEmpty()) << leereRahmen().join(u'|').toStdString();
        if (offen<sales::frmVKRechnungBuchen>())
            schliessen(offen<sales::frmVKRechnungBuchen>());
    }
    schliessen(uebersicht);
    orakel();
}

// The order control opens the order ("Auftrag bearbeiten") under the person's menu rights, as
// the menu does: without the right to the order window it says so and opens nothing (the order
// is not marked open either); with the right the order opens for editing.
TEST_F(Verkaufstag, TheOrderControlOpensTheOrderOnlyWithTheRightToTheOrderWindow)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    // The administrator's right as the menu-rights editor keeps it, read by the menu build.
    const auto recht = [&](bool aktiviert) {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = ? WHERE Mandant = ? AND PersonalID = ? AND "
                                 "keyName = 'keyAuftragAnlegen'"),
            { aktiviert ? 1 : 0, session.lngMandant, session.lngPersonalID });
        unit.commit();
        haupt().MenueAufbauen(false);
    };
    recht(false);
    auto* kontrolle
        = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(kontrolle, QStringLiteral("Auftrag bearbeiten"));
    EXPECT_EQ(offen<sales::frmAuftrag>(), nullptr);
    EXPECT_EQ(dialogs.lastText(), meldung(1420));
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 10);

    recht(true);
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(kontrolle, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "txtDaten(0)").toLongLong(), auftrag);
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 35);
    schliessen(w);
    EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 10);
    schliessen(kontrolle);
}

// The reservation by hand: an order of the type that leaves the reservation to the clerk,
// reserved in the reservation window from the order window's position, and packed from what
// was reserved.
TEST_F(Verkaufstag, AnOrderReservedByHandInTheReservationWindow)
{
    auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
    ASSERT_NE(w, nullptr);
    const qint64 auftrag = text(w, "txtDaten(0)").toLongLong();
    waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Rheinchemie AG"));
    waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Kommissionsauftrag"));
    waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Rheinchemie AG"));
    karte(w, QStringLiteral("Positionen"));
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Zitronensäure, Sack 25 kg"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("4"));
    EXPECT_EQ(text(w, "txtDaten(13)"), QStringLiteral("62,50"));
    klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_NE(positionen, nullptr);
    ASSERT_EQ(positionen->rowCount(), 1) << dialogs.lastText().toStdString();

    // the saved position taken up again, and "Reservieren"
    Q_EMIT positionen->rowDoubleClicked(0);
    ruhen();
    klicken(w, QStringLiteral("Reservieren"));
    auto* reservierung = offen<sales::frmAuftragReservierung>();
    ASSERT_NE(reservierung, nullptr) << dialogs.lastText().toStdString();
    bild(QStringLiteral("reservierung"));
    // the sacks' unit in the stock tree, under its bin
    const QString platz = wert(QStringLiteral("SELECT MIN(Stellplatz) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = "
                                              "'10020'"))
                              .toString();
    auto* baum = steuer<ui::TreeView>(reservierung, QStringLiteral("tvTable"));
    ASSERT_NE(baum, nullptr);
    int knoten = 0;
    QStringList gezeigt;
    for (int i = 1; i <= baum->nodeCount(); ++i) {
        gezeigt << baum->nodeText(i);
        if (knoten == 0 && baum->nodeText(i).startsWith(platz + QStringLiteral(" ( ")))
            knoten = i;
    }
    ASSERT_NE(knoten, 0) << "no unit on bin " << platz.toStdString() << " in the tree: " << gezeigt.join(u'|').toStdString();
    baum->setCurrentNode(knoten);
    Q_EMIT baum->nodeClicked(knoten, baum->nodeKey(knoten));
    ruhen();
    EXPECT_EQ(text(reservierung, "txtArtikel(3)"), QStringLiteral("4"));
    dialogs.clear();
    steuer<ui::CommandButton>(reservierung, QStringLiteral("cmdReservieren"))->click();
    ruhen();
    // the confirmation alone, naming what was reserved
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(1393) + QStringLiteral(" 4,00 Sack, 10020, ")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }),
        4);
    EXPECT_TRUE(w->bolReservierung) << "fully reserved";
    orakel();
    schliessen(reservierung);
    // the reservation saved everything the order window shows: it closes without a question
    dialogs.clear();
    schliessen(w);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
    for (QWidget* f : fenster())
        ADD_FAILURE() << "left open: " << f->windowTitle().toStdString();

    // processing packs what was reserved by hand and reserves nothing more
    auto* verarbeiten
        = menue<sales::frmAuftragsVerarbeiten>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
    ASSERT_NE(verarbeiten, nullptr);
    ASSERT_GE(zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
    EXPECT_GE(status("Auftragskopf", "AuftragsNr", auftrag), 40) << dialogs.lastText().toStdString();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT SUM(p.Packmenge) FROM Packscheinposition p WHERE p.Mandant = 1 AND p.AuftragsNr = "
                                   "?"),
                  { auftrag }),
        4);
    orakel();
    schliessen(verarbeiten);
}

// The demo's invoice of six weeks ago to Alpen Labor is due: a dunning of the first level,
// its letter printed from the dunning control.
TEST_F(Verkaufstag, TheInvoiceDueIsDunned)
{
    const db::RowSet faellig = db().query(
        QStringLiteral("SELECT RechnungsNr, DatumAnlage FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0"));
    ASSERT_EQ(faellig.size(), 1);
    const qint64 rechnung = faellig.first().integer(QStringLiteral("RechnungsNr"));
    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    // the list begins a week back: the clerk goes back two months
    tippen(uebersicht, QStringLiteral("txtDatum(0)"), datum(QDate::currentDate().addMonths(-2)));
    const int r = zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0);
    ASSERT_GE(r, 0);
    // due after the net days of "30 Tage netto"
    EXPECT_EQ(steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"))->text(r, 6),
        datum(faellig.first().date(QStringLiteral("DatumAnlage")).date().addDays(30)));
    funktion(uebersicht, QStringLiteral("Mahnung erstellen"));
    auto* mahnung = offen<sales::frmMahnungErstellen>();
    ASSERT_NE(mahnung, nullptr) << dialogs.lastText().toStdString();
    waehlen(mahnung, QStringLiteral("cmbMahnstufen"), QStringLiteral("1. Mahnung"));
    funktion(mahnung, QStringLiteral("Mahnung erstellen"));
    EXPECT_EQ(dialogs.lastText(), meldung(400));
    // made, the dialog closes with its frame
    EXPECT_EQ(offen<sales::frmMahnungErstellen>(), nullptr);
    EXPECT_TRUE(leereRahmen().isEmpty()) << leereRahmen().join(u'|').toStdString();
    if (offen<sales::frmMahnungErstellen>())
        schliessen(offen<sales::frmMahnungErstellen>());
    schliessen(uebersicht);

    auto* mahnungen = menue<sales::frmMahnungskontrolle>({ kVerkauf, QStringLiteral("Mahnungen") });
    ASSERT_NE(mahnungen, nullptr);
    ASSERT_GE(zeile(mahnungen, QStringLiteral("lvMahnungen"), QString::number(rechnung)), 0);
    funktion(mahnungen, QStringLiteral("Mahnschreiben drucken"));
    const QString brief = gedruckt().simplified();
    for (const QString& steht :
        { QStringLiteral("Alpen Labor KG"), QStringLiteral("1. Mahnung"), QString::number(rechnung), QStringLiteral("185,64") })
        EXPECT_TRUE(brief.contains(steht)) << steht.toStdString() << " not in: " << brief.toStdString();
    schliessen(mahnungen);
}

// The counter sale: the cash customer's sale runs through to its printed invoice.
TEST_F(Verkaufstag, ACashSaleThroughToItsInvoice)
{
    auto* kasse = menue<sales::frmAuftragKasse>({ kVerkauf, QStringLiteral("Kasse") });
    ASSERT_NE(kasse, nullptr);
    waehlen(kasse, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    // the article's name, longer than its box, is read from its beginning
    EXPECT_EQ(text(kasse, "txtDaten(3)"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    EXPECT_EQ(steuer<ui::TextBox>(kasse, QStringLiteral("txtDaten(3)"))->lineEdit()->cursorPosition(), 0);
    tippen(kasse, QStringLiteral("txtDaten(4)"), QStringLiteral("3"));
    EXPECT_EQ(text(kasse, "txtDaten(6)"), QStringLiteral("3,95"));
    klicken(kasse, QStringLiteral("Hinzufügen"));
    auto* liste = steuer<ui::ListView>(kasse, QStringLiteral("lvAuftraege"));
    ASSERT_EQ(liste->rowCount(), 1) << dialogs.lastText().toStdString();
    // the VAT rate as the box above shows it: 19, not the stored share "0.19"
    EXPECT_EQ(liste->text(0, 5), QStringLiteral("19"));
    EXPECT_EQ(liste->text(0, 8), QStringLiteral("14,10"));
    bild(QStringLiteral("kasse"));
    funktion(kasse, QStringLiteral("Verkauf abschließen"));
    const QString beleg = gedruckt().simplified();
    // 3 x 3,95 = 11,85 net, 2,25 VAT, 14,10
    for (const QString& steht : { QStringLiteral("Barverkauf"), QStringLiteral("11,85"), QStringLiteral("14,10") })
        EXPECT_TRUE(beleg.contains(steht)) << steht.toStdString() << " not in: " << beleg.toStdString();
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0")), 2);
    orakel();
    for (QWidget* f : fenster())
        schliessen(f);
}

// An offer to a prospect, printed from the offer control; a sales contract of a customer over
// a year's quantity of glass cleaner.
TEST_F(Verkaufstag, AnOfferAndAContract)
{
    auto* angebot = menue<sales::frmAngebot>({ kVerkauf, QStringLiteral("Angebote"), QStringLiteral("Angebot anlegen") });
    ASSERT_NE(angebot, nullptr);
    const qint64 nummer = text(angebot, "txtDaten(0)").toLongLong();
    waehlen(angebot, QStringLiteral("cmbInteressenten"), QStringLiteral("Weser Lacke GmbH"));
    tippen(angebot, QStringLiteral("txtDatum"), datum(QDate::currentDate().addDays(5)));
    waehlen(angebot, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    tippen(angebot, QStringLiteral("txtDaten(6)"), QStringLiteral("200"));
    klicken(angebot, QStringLiteral("Hinzufügen"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Mandant = 1 AND AngebotsNr = ?"), { nummer }), 1)
        << dialogs.lastText().toStdString() << " " << gelb(angebot).join(u' ').toStdString();
    schliessen(angebot);
    auto* angebote
        = menue<sales::frmAngebotskontrolle>({ kVerkauf, QStringLiteral("Angebote"), QStringLiteral("Angebotskontrolle") });
    ASSERT_NE(angebote, nullptr);
    waehlen(angebote, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
    ASSERT_GE(zeile(angebote, QStringLiteral("lvAngebote"), QString::number(nummer), 0), 0);
    funktion(angebote, QStringLiteral("Drucken"));
    const QString brief = gedruckt().simplified();
    EXPECT_TRUE(brief.contains(QStringLiteral("Weser Lacke GmbH"))) << brief.toStdString();
    EXPECT_TRUE(brief.contains(QStringLiteral("Glasreiniger"))) << brief.toStdString();
    schliessen(angebote);

    // the contract, typed in create mode (the tool bar's "Bearbeiten" clicked to "Anlage")
    QToolButton* modus = haupt().btnBearbeiten();
    ASSERT_NE(modus, nullptr);
    if (modus->text() == QStringLiteral("Bearbeiten"))
        modus->click();
    auto* kontrakt = menue<sales::frmKontrakte>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Kontrakte") });
    ASSERT_NE(kontrakt, nullptr);
    tippen(kontrakt, QStringLiteral("txtDaten(2)"), QStringLiteral("Glasreiniger 2027"));
    steuer<ui::OptionButton>(kontrakt, QStringLiteral("optKontraktArt(0)"))->click(); // "Verkauf"
    ruhen();
    karte(kontrakt, QStringLiteral("Verkauf"));
    tippen(kontrakt, QStringLiteral("txtDatum(0)"), datum(QDate::currentDate()));
    tippen(kontrakt, QStringLiteral("txtDatum(1)"), datum(QDate::currentDate().addYears(1)));
    waehlen(kontrakt, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
    waehlen(kontrakt, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    tippen(kontrakt, QStringLiteral("txtDaten(12)"), QStringLiteral("2400"));
    waehlen(kontrakt, QStringLiteral("cmbMengeneinheitB"), QStringLiteral("St"));
    tippen(kontrakt, QStringLiteral("txtDaten(13)"), QStringLiteral("3,40"));
    waehlen(kontrakt, QStringLiteral("cmbPreiseinheitA"), QStringLiteral("1"));
    funktion(kontrakt, QStringLiteral("Speichern"));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE Mandant = 1 AND Kontrakt = ? AND KundenID = 1 AND "
                                   "ArtikelNr = '10030' AND KontraktMenge = 2400"),
                  { QStringLiteral("Glasreiniger 2027") }),
        1)
        << dialogs.lastText().toStdString() << " " << gelb(kontrakt).join(u' ').toStdString();
    schliessen(kontrakt);
}

// At the end of the day: the customer's turnover of the year and its Excel workbook.
TEST_F(Verkaufstag, TheCustomersTurnoverAndItsWorkbook)
{
    evaluations::modExcel::VorlagenErstellen(session.strProgrammPfad);
    auto* umsatz = menue<evaluations::frmKundenumsatz>({ QStringLiteral("Auswertungen"), QStringLiteral("Kundenumsatz") });
    ASSERT_NE(umsatz, nullptr);
    auto* tabs = steuer<ui::TabControl>(umsatz, QStringLiteral("SSTab"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    ruhen();
    const QString jahr = QString::number(QDate::currentDate().addDays(-42).year());
    waehlen(umsatz, QStringLiteral("cmbJahr"), jahr);
    waehlen(umsatz, QStringLiteral("cmbKunden"), QStringLiteral("Alpen Labor KG"));
    // the demo's invoice: 4 x 39,00 = 156,00 net, 185,64 gross in its month
    const int monat = QDate::currentDate().addDays(-42).month();
    EXPECT_EQ(text(umsatz, QStringLiteral("txtUmsatzKunde(%1)").arg(monat).toLatin1().constData()), QStringLiteral("185,64"));
    bild(QStringLiteral("kundenumsatz"));
    dialogs.answerNo();
    funktion(umsatz, QStringLiteral("Nach Excel exportieren"));
    const QDir ablage(session.strPfadVerkauf);
    const QStringList mappen = ablage.entryList({ QStringLiteral("*.xlsx") }, QDir::Files);
    ASSERT_EQ(mappen.size(), 1) << ablage.absolutePath().toStdString() << " " << dialogs.lastText().toStdString();
    const QString mappe = ablage.filePath(mappen.first());
    EXPECT_EQ(evaluations::modExcel::ZelleLesen(mappe, 3, 2), QVariant(jahr.toDouble()));
    EXPECT_EQ(evaluations::modExcel::ZelleLesen(mappe, 9 + monat, 2), QVariant(185.64));
    schliessen(umsatz);
}

} // namespace
