// The money on the documents of a trading day: an order with positions at both VAT rates of
// the base data, a discount, a price per 100 units and a quantity in tenths, its confirmation,
// invoice, credit note, payment with cash discount and dunning, each figure computed by hand
// and read back from the printed PDF and from the lists of the windows.
#include "Arbeitsplatz.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "sales/mahnwesen/frmMahnungskontrolle.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"
#include "ui/TextBox.h"
#include "warehouse/engine/modEinkauf.h"

#include <QDate>
#include <QTest>
#include <functional>
#include <tuple>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");

class Geld : public Arbeitsplatz {
protected:
    // Every text of `steht` in the printed text (blanks simplified; the ligatures the PDF's font
    // sets, "ﬀ", read as their letters).
    static void enthaelt(QString gedruckt, const QStringList& steht)
    {
        gedruckt.replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
        for (const QString& s : steht)
            EXPECT_TRUE(gedruckt.contains(s)) << s.toStdString() << " not in: " << gedruckt.toStdString();
    }

    // One position typed into the order window's positions tab: article, warehouse, quantity,
    // then price, price unit, discount and VAT rate as the clerk overwrites what the price
    // finding proposed.
    struct Position {
        const char* artikel;
        const char* menge;
        const char* preis;
        const char* preiseinheit;
        const char* rabatt;
        const char* ust;
    };
    void position(QWidget* w, const Position& p)
    {
        SCOPED_TRACE(p.artikel);
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QString::fromUtf8(p.artikel));
        waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        tippen(w, QStringLiteral("txtDaten(12)"), QString::fromLatin1(p.menge));
        waehlen(w, QStringLiteral("cmbPreiseinheit"), QString::fromLatin1(p.preiseinheit));
        tippen(w, QStringLiteral("txtDaten(13)"), QString::fromLatin1(p.preis));
        tippen(w, QStringLiteral("txtDaten(14)"), QString::fromLatin1(p.rabatt));
        tippen(w, QStringLiteral("txtDaten(32)"), QString::fromLatin1(p.ust));
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    }

    // The order of Nordlicht Farben ("14 Tage 2 % Skonto, 30 Tage netto"):
    //   120 St glass cleaner at 355,00 per 100, 2,5 % discount, 19 %: 120 × 3,55 × 0,975 = 415,35
    //   2,5 Sack citric acid at 62,50, 7 %:                             2,5 × 62,50     = 156,25
    //   3 St acetone at 24,90, 19 %:                                    3 × 24,90       =  74,70
    // net 646,30; VAT 19 % on 490,05 = 93,11, 7 % on 156,25 = 10,94; VAT 104,05; gross 750,35.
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
        position(w, { "Glasreiniger, Flasche 1 l", "120", "355,00", "100", "2,5", "19" });
        position(w, { "Zitronensäure, Sack 25 kg", "2,5", "62,50", "1", "0", "7" });
        position(w, { "Aceton technisch, Kanister 10 l", "3", "24,90", "1", "0", "19" });
        auto* lv = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        EXPECT_EQ(lv ? lv->rowCount() : 0, 3) << dialogs.lastText().toStdString();
        // the positions as the list shows them: amounts, rates and the delivery date in German
        const QString termin = datum(ui::TextBox::parseDate(text(w, "txtDatum(3)")));
        const QStringList erwartet[] = { { "120", "355,00", "100", "415,35", "2,50", "19" },
            { "2,5", "62,50", "1", "156,25", "0,00", "7" }, { "3", "24,90", "1", "74,70", "0,00", "19" } };
        for (int r = 0; lv && r < lv->rowCount() && r < 3; ++r) {
            QStringList zellen;
            for (const char* kopf : { "Menge", "Preis:", "PE:", "Gesamt", "Rabatt", "USt." })
                zellen << lv->text(r, spalte(lv, QString::fromUtf8(kopf)));
            EXPECT_EQ(zellen, erwartet[r]) << r;
            EXPECT_EQ(lv->text(r, spalte(lv, QStringLiteral("Liefertermin"))), termin) << r;
        }
        EXPECT_EQ(text(w, "txtDaten(23)"), QStringLiteral("646,30"));
        schliessen(w);
        return nummer;
    }

    static int spalte(const ui::ListView* lv, const QString& kopf)
    {
        for (int c = 0; c < lv->columnCount(); ++c)
            if (lv->headerText(c) == kopf)
                return c;
        ADD_FAILURE() << "no column " << kopf.toStdString();
        return -1;
    }

    // Cells of the row `r` by the list's headers.
    static QStringList zellen(const ui::ListView* lv, int r, std::initializer_list<const char*> koepfe)
    {
        QStringList out;
        for (const char* kopf : koepfe)
            out << lv->text(r, spalte(lv, QString::fromUtf8(kopf)));
        return out;
    }

    // Released, processed, packed, delivered, posted and invoiced as the sales day does it;
    // the invoice's number.
    qint64 bisZurRechnung(
        qint64 auftrag, const char* nettogewicht = "206,20", const std::function<void(QWidget*, qint64)>& gepackt = {})
    {
        auto* kontrolle
            = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
        if (!kontrolle)
            return 0;
        waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
        zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0);
        dialogs.answerYes();
        funktion(kontrolle, QStringLiteral("Auftrag freigeben"));
        EXPECT_EQ(status("Auftragskopf", "AuftragsNr", auftrag), 15) << dialogs.lastText().toStdString();
        // the order confirmation: each position's net, its share of its rate's VAT and gross, the
        // totals, the cash discount of 2 % (15,01) and the VAT of each rate
        waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"));
        zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0);
        funktion(kontrolle, QStringLiteral("Auftragsbestätigung drucken"));
        enthaelt(gedruckt().simplified(), kBelegzahlen);
        schliessen(kontrolle);

        auto* verarbeiten = menue<sales::frmAuftragsVerarbeiten>(
            { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
        if (!verarbeiten)
            return 0;
        zeile(verarbeiten, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0);
        funktion(verarbeiten, QStringLiteral("Verarbeitung starten"));
        schliessen(verarbeiten);
        const qint64 packschein
            = zahlI(QStringLiteral("SELECT PackscheinNr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag });
        auto* packscheine = menue<sales::frmPackscheinVerarbeiten>({ kVerkauf, QStringLiteral("Packscheine") });
        if (!packscheine)
            return 0;
        zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0);
        funktion(packscheine, QStringLiteral("Packschein drucken"));
        gedruckt();
        if (gepackt)
            gepackt(packscheine, packschein);
        zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0);
        funktion(packscheine, QStringLiteral("Lieferschein erstellen"));
        schliessen(packscheine);
        const qint64 lieferschein = zahlI(
            QStringLiteral("SELECT LieferscheinNr FROM Lieferscheinkopf WHERE Mandant = 1 AND PackscheinNr = ?"), { packschein });
        auto* lieferscheine = menue<sales::frmLieferscheinVerarbeiten>({ kVerkauf, QStringLiteral("Lieferscheine") });
        if (!lieferscheine)
            return 0;
        // the delivery note: 2,5 Sack of 25 kg weigh 62,50 kg; the net weight of what it delivers,
        // the goods without their bottles and canisters (a bottle holds 1,00 kg, a canister of
        // Aceton 7,90 kg)
        zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0);
        funktion(lieferscheine, QStringLiteral("Lieferschein drucken"));
        enthaelt(gedruckt().simplified(),
            { QStringLiteral("2,50"), QStringLiteral("62,50 kg"),
                QStringLiteral("Nettogewicht in Kg: ") + QLatin1String(nettogewicht) });
        zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0);
        dialogs.answerYes(QStringLiteral("Lieferschein jetzt buchen"));
        funktion(lieferscheine, QStringLiteral("Lieferschein buchen"));
        steuer<ui::OptionButton>(lieferscheine, QStringLiteral("optStatus(1)"))->click();
        ruhen();
        zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0);
        funktion(lieferscheine, QStringLiteral("Rechnung erstellen"));
        schliessen(lieferscheine);
        return zahlI(
            QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND GutschriftJN = 0"),
            { auftrag });
    }

    // A credit note for `menge` of the invoice's position of `artikel`, written in "Gutschrift
    // aus Rechnung"; the invoice is looked for from `ab` on. Its number.
    qint64 gutschreiben(qint64 rechnung, const QString& artikel, const QString& menge, const QDate& ab)
    {
        auto* w = menue<sales::frmVKGutschriftAusRechnung>(
            { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Gutschrift aus Rechnung") });
        if (!w)
            return 0;
        tippen(w, QStringLiteral("txtDatum(0)"), datum(ab));
        // the typed date shows its week; choosing the site reads the invoices of the new range
        waehlen(w, QStringLiteral("cmbStandorte"), steuer<ui::LookupCombo>(w, QStringLiteral("cmbStandorte"))->text());
        if (zeile(w, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0) < 0
            || zeile(w, QStringLiteral("lvPositionen"), artikel) < 0)
            return 0;
        auto* lv = steuer<ui::ListView>(w, QStringLiteral("lvGutschriftspositionen"));
        lv->setChecked(0, true);
        Q_EMIT lv->rowDoubleClicked(0);
        w->mengeneditor()->setText(menge);
        QTest::keyClick(w->mengeneditor()->lineEdit(), Qt::Key_Return);
        ruhen();
        m_gutschriftszeile = zellen(lv, 0, { "Menge", "Netto", "Mwst", "Brutto" });
        funktion(w, QStringLiteral("Gutschrift erstellen"));
        EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
        schliessen(w);
        return zahlI(QStringLiteral("SELECT MAX(RechnungsNr) FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 1 AND "
                                    "BezugsRechnungsNr = ?"),
            { rechnung });
    }
    QStringList m_gutschriftszeile;

    // The figures of the order's confirmation and invoice.
    const QStringList kBelegzahlen { QStringLiteral("355,00 / 100 St 2,50% 19,00% 415,35 EUR 78,92 494,27 EUR"),
        QStringLiteral("62,50 / 1 Sack 0,00% 7,00% 156,25 EUR 10,94 167,19 EUR"),
        QStringLiteral("24,90 / 1 St 0,00% 19,00% 74,70 EUR 14,19 88,89 EUR"), QStringLiteral("Nettosumme: 646,30 EUR"),
        QStringLiteral("Mehrwertsteuer: 104,05 EUR"), QStringLiteral("Bruttosumme: 750,35 EUR"),
        QStringLiteral("./. Skonto: 15,01 EUR"), QStringLiteral("MwSt. 7 % auf 156,25: 10,94 EUR"),
        QStringLiteral("MwSt. 19 % auf 490,05: 93,11 EUR") };
};

// The order of two rates through its confirmation and invoice; one can of acetone credited
// (24,90 net, 4,73 VAT, 29,63 gross). The invoice then asks 750,35 - 29,63 = 720,72, less 2 %
// cash discount on that (14,41): 706,31 settles it, and with it its credit note, which is offset
// and never paid out.
TEST_F(Geld, AnOrderAtTwoRatesThroughItsInvoiceCreditNoteAndPayment)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    const qint64 rechnung = bisZurRechnung(auftrag);
    ASSERT_NE(rechnung, 0) << dialogs.lastText().toStdString();

    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    auto* lv = steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"));
    const char* const betraege[] = { "Nettopreis", "Mehrwersteuer", "Bruttopreis", "Skontobetrag", "Buchungsbetrag" };
    const auto zeileBetraege = [&](qint64 nummer) {
        const int r = zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(nummer), 0);
        QStringList out;
        for (const char* b : betraege)
            out << (r >= 0 ? lv->text(r, QLatin1String(b)) : QString());
        return out;
    };
    EXPECT_EQ(zeileBetraege(rechnung), (QStringList { "646,30", "104,05", "750,35", "735,34", "0,00" }));
    funktion(uebersicht, QStringLiteral("Drucken"));
    enthaelt(gedruckt().simplified(), kBelegzahlen);
    schliessen(uebersicht);

    const qint64 gutschrift
        = gutschreiben(rechnung, QStringLiteral("10010"), QStringLiteral("1"), QDate::currentDate().addDays(-2));
    ASSERT_NE(gutschrift, 0) << dialogs.lastText().toStdString();
    EXPECT_EQ(m_gutschriftszeile, (QStringList { "1", "24,90", "4,73", "29,63" }));

    uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    lv = steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"));
    steuer<ui::OptionButton>(uebersicht, QStringLiteral("optStatus(1)"))->click();
    ruhen();
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(gutschrift), 0), 0);
    funktion(uebersicht, QStringLiteral("Drucken"));
    enthaelt(gedruckt().simplified(),
        { QStringLiteral("24,90 / 1 St 0,00% 19,00% 24,90 EUR 4,73 29,63 EUR"), QStringLiteral("Bruttosumme: 29,63 EUR"),
            QStringLiteral("MwSt. 19 % auf 24,90: 4,73 EUR") });
    // offset against its invoice, the credit note is not offered for paying out
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(gutschrift), 0), 0);
    funktion(uebersicht, QStringLiteral("Zahlung buchen"));
    EXPECT_EQ(offen<sales::frmVKRechnungBuchen>(), nullptr);
    EXPECT_EQ(dialogs.lastText(), meldung(88));
    if (auto* z = offen<sales::frmVKRechnungBuchen>())
        schliessen(z);

    // the invoice asks what the credit note left, less the cash discount on that
    steuer<ui::OptionButton>(uebersicht, QStringLiteral("optStatus(0)"))->click();
    ruhen();
    EXPECT_EQ(zeileBetraege(rechnung), (QStringList { "646,30", "104,05", "750,35", "706,31", "0,00" }));
    funktion(uebersicht, QStringLiteral("Zahlung buchen"));
    auto* zahlung = offen<sales::frmVKRechnungBuchen>();
    ASSERT_NE(zahlung, nullptr) << dialogs.lastText().toStdString();
    QStringList dialog;
    for (const char* box : { "txtDaten(2)", "txtDaten(3)", "txtDaten(4)", "txtDaten(5)", "txtDaten(6)", "txtDaten(9)" })
        dialog << text(zahlung, box);
    EXPECT_EQ(dialog, (QStringList { "646,300", "104,050", "750,350", "706,310", "706,310", "0,000" }));
    dialogs.answerYes(meldung(80));
    funktion(zahlung, QStringLiteral("Zahlung buchen"));
    EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", rechnung), 150) << dialogs.lastText().toStdString();
    EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", gutschrift), 150) << "the credit note was settled with its invoice";
    if (auto* z = offen<sales::frmVKRechnungBuchen>())
        schliessen(z);
    schliessen(uebersicht);
}

// The demo's invoice to Alpen Labor of six weeks ago (4 x 39,00 = 156,00 net, 185,64 gross,
// "30 Tage netto") with one can credited (39,00 + 7,41 = 46,41): the dunning letter asks the
// 139,23 left, and that amount paid settles the invoice, which is then no longer dunned.
TEST_F(Geld, TheDunningAsksWhatTheCreditNoteLeft)
{
    const db::RowSet faellig = db().query(
        QStringLiteral("SELECT RechnungsNr, DatumAnlage FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0"));
    ASSERT_EQ(faellig.size(), 1);
    const qint64 rechnung = faellig.first().integer(QStringLiteral("RechnungsNr"));
    const QDate ab = QDate::currentDate().addMonths(-2);
    const qint64 gutschrift = gutschreiben(rechnung, QStringLiteral("30010"), QStringLiteral("1"), ab);
    ASSERT_NE(gutschrift, 0) << dialogs.lastText().toStdString();
    EXPECT_EQ(m_gutschriftszeile, (QStringList { "1", "39,00", "7,41", "46,41" }));

    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    tippen(uebersicht, QStringLiteral("txtDatum(0)"), datum(ab));
    const int r = zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0);
    ASSERT_GE(r, 0);
    EXPECT_EQ(
        steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"))->text(r, u"Skontobetrag"), QStringLiteral("139,23"));
    funktion(uebersicht, QStringLiteral("Mahnung erstellen"));
    auto* mahnung = offen<sales::frmMahnungErstellen>();
    ASSERT_NE(mahnung, nullptr) << dialogs.lastText().toStdString();
    waehlen(mahnung, QStringLiteral("cmbMahnstufen"), QStringLiteral("1. Mahnung"));
    funktion(mahnung, QStringLiteral("Mahnung erstellen"));
    EXPECT_EQ(dialogs.lastText(), meldung(400));
    if (auto* m = offen<sales::frmMahnungErstellen>())
        schliessen(m);

    auto* mahnungen = menue<sales::frmMahnungskontrolle>({ kVerkauf, QStringLiteral("Mahnungen") });
    ASSERT_NE(mahnungen, nullptr);
    ASSERT_GE(zeile(mahnungen, QStringLiteral("lvMahnungen"), QString::number(rechnung)), 0);
    funktion(mahnungen, QStringLiteral("Mahnschreiben drucken"));
    enthaelt(gedruckt().simplified(),
        { QStringLiteral("Rechnungsbetrag: 185,64 EUR"), QStringLiteral("Gutschriften: 46,41 EUR"),
            QStringLiteral("Bereits bezahlt: 0,00 EUR"), QStringLiteral("Offener Betrag: 139,23 EUR") });
    schliessen(mahnungen);

    // the customer pays what the letter asks
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    funktion(uebersicht, QStringLiteral("Zahlung buchen"));
    auto* zahlung = offen<sales::frmVKRechnungBuchen>();
    ASSERT_NE(zahlung, nullptr) << dialogs.lastText().toStdString();
    EXPECT_EQ(text(zahlung, "txtDaten(6)"), QStringLiteral("139,230"));
    tippen(zahlung, QStringLiteral("txtDaten(6)"), QStringLiteral("139,23"));
    dialogs.answerYes(meldung(80));
    funktion(zahlung, QStringLiteral("Zahlung buchen"));
    EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", rechnung), 150) << dialogs.lastText().toStdString();
    if (auto* z = offen<sales::frmVKRechnungBuchen>())
        schliessen(z);
    // paid, it is dunned no more
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    funktion(uebersicht, QStringLiteral("Mahnung erstellen"));
    EXPECT_EQ(offen<sales::frmMahnungErstellen>(), nullptr);
    EXPECT_EQ(dialogs.lastText(), meldung(84));
    if (auto* m = offen<sales::frmMahnungErstellen>())
        schliessen(m);
    schliessen(uebersicht);
}

// A purchase order of Elbe Rohstoffe ("14 Tage 2 % Skonto, 30 Tage netto"):
//   80 Sack citric acid at 41,00, 3 % discount: 80 × 41,00 × 0,97 = 3.181,60
//   60 St acetone at 1.420,00 per 100:          60 × 14,20         =   852,00
// net 4.033,60, 19 % VAT 766,38 (604,50 and 161,88 by position), gross 4.799,98, cash
// discount 2 % 96,00. The demo's articles are all at the full rate, and a purchase position
// takes its article's rate. The goods arrive in full and the supplier invoice books them.
TEST_F(Geld, APurchaseOrderWithDiscountAndPriceUnitThroughItsSupplierInvoice)
{
    auto* w = menue<purchasing::frmBestellung>({ QStringLiteral("Einkauf"), QStringLiteral("Bestellung erfassen") });
    ASSERT_NE(w, nullptr);
    waehlen(w, QStringLiteral("cmbLieferanten"), QStringLiteral("Elbe Rohstoffe GmbH"));
    waehlen(w, QStringLiteral("cmbLieferadressen"), QStringLiteral("Tarvik Demo Handel GmbH"));
    steuer<ui::TabControl>(w, QStringLiteral("SStab"))->setCurrentIndex(1);
    ruhen();
    for (const auto& [artikel, menge, preis, einheit, rabatt] :
        { std::tuple { "10020", "80", "41,00", "1", "3" }, std::tuple { "10010", "60", "1.420,00", "100", "0" } }) {
        SCOPED_TRACE(artikel);
        steuer<ui::LookupCombo>(w, QStringLiteral("cmbLieferantenArtikel"))->setValue(QString::fromLatin1(artikel));
        ruhen();
        tippen(w, QStringLiteral("txtDaten(8)"), QString::fromLatin1(menge));
        waehlen(w, QStringLiteral("cmbPreiseinheit"), QString::fromLatin1(einheit));
        tippen(w, QStringLiteral("txtDaten(9)"), QString::fromLatin1(preis));
        tippen(w, QStringLiteral("txtDaten(10)"), QString::fromLatin1(rabatt));
        steuer<ui::CommandButton>(w, QStringLiteral("cmdHinzufuegen"))->click();
        ruhen();
    }
    auto* lv = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_EQ(lv->rowCount(), 2) << dialogs.lastText().toStdString() << " " << gelb(w).join(u' ').toStdString();
    EXPECT_EQ(zellen(lv, 0, { "Menge", "Preis", "PE", "Rabatt", "Wert", "USt" }),
        (QStringList { "80", "41,00", "1", "3,00", "3.181,60", "19" }));
    EXPECT_EQ(zellen(lv, 1, { "Menge", "Preis", "PE", "Rabatt", "Wert", "USt" }),
        (QStringList { "60", "1.420,00", "100", "0,00", "852,00", "19" }));
    steuer<ui::TabControl>(w, QStringLiteral("SStab"))->setCurrentIndex(2);
    ruhen();
    EXPECT_EQ(text(w, "txtDaten(16)"), QStringLiteral("4.033,60"));
    const qint64 nr = text(w, "txtDaten(0)").toLongLong();
    schliessen(w);
    ASSERT_GT(nr, 0);

    auto* kontrolle = menue<QWidget>({ QStringLiteral("Einkauf"), QStringLiteral("Bestellkontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvBestellungen"), QString::number(nr), 0), 0);
    funktion(kontrolle, QStringLiteral("Bestellung drucken"));
    // the discount stands on the printed order beside the price it lowers
    enthaelt(gedruckt().simplified(),
        { QStringLiteral("Preis / PE Rabatt Ust. Nettopreis MwSt. Bruttopreis"),
            QStringLiteral("80,00 41,00 / 1 Sack 3,00% 19% 3.181,60 EUR 604,50 EUR 3.786,10 EUR"),
            QStringLiteral("60,00 1.420,00 / 100 St 0,00% 19% 852,00 EUR 161,88 EUR 1.013,88 EUR"),
            QStringLiteral("Nettosumme: 4.033,60 EUR"), QStringLiteral("Mehrwertsteuer: 766,38 EUR"),
            QStringLiteral("Bruttosumme: 4.799,98 EUR"), QStringLiteral("./. Skonto: 96,00 EUR"),
            QStringLiteral("MwSt. 19 % auf 4.033,60: 766,38 EUR") });
    schliessen(kontrolle);

    // the goods arrive in full, as the stock commit books them
    {
        db::UnitOfWork unit(db());
        const qint32 jahr = QDate::currentDate().year();
        for (const auto& [position, menge] : { std::pair { 1, 80 }, std::pair { 2, 60 } })
            ASSERT_TRUE(warehouse::modEinkauf::EKBestellpositionLieferung(unit,
                { 1, qint32(session.lngStandort), QStringLiteral("70001"), nr, jahr, position }, Decimal(menge), Decimal()));
        warehouse::modEinkauf::BestellStatusUeberpruefen(unit, 1, session.lngStandort, QStringLiteral("70001"), nr, jahr);
        unit.commit();
    }

    auto* rg = menue<purchasing::frmEKRechnung>({ QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnung erfassen") });
    ASSERT_NE(rg, nullptr);
    waehlen(rg, QStringLiteral("cmbLieferanten"), QStringLiteral("Elbe Rohstoffe GmbH"));
    tippen(rg, QStringLiteral("txtDaten(4)"), QStringLiteral("LR-4711"));
    steuer<ui::TabControl>(rg, QStringLiteral("SStab"))->setCurrentIndex(1);
    ruhen();
    auto* kandidaten = steuer<ui::ListView>(rg, QStringLiteral("lvBestellung"));
    ASSERT_EQ(kandidaten->rowCount(), 2) << dialogs.lastText().toStdString();
    EXPECT_EQ(zellen(kandidaten, 0, { "Liefermenge", "Preis", "PE", "Rabatt", "Bestellwert" }),
        (QStringList { "80,00", "41,00", "1", "3,00", "3.181,60" }));
    EXPECT_EQ(zellen(kandidaten, 1, { "Liefermenge", "Preis", "PE", "Rabatt", "Bestellwert" }),
        (QStringList { "60,00", "1.420,00", "100", "0,00", "852,00" }));
    EXPECT_EQ(text(rg, "txtDaten(11)"), QStringLiteral("4.033,60"));
    for (int r = 0; r < kandidaten->rowCount(); ++r)
        kandidaten->setChecked(r, true);
    klicken(rg, QStringLiteral("Übernehmen"));
    // each position booked as delivered, at the order's price and discount
    auto* pos = steuer<ui::ListView>(rg, QStringLiteral("lvPos"));
    ASSERT_EQ(pos->rowCount(), 2) << dialogs.lastText().toStdString();
    for (int r = 0; r < 2; ++r) {
        Q_EMIT pos->rowClicked(r);
        ruhen();
        klicken(rg, QStringLiteral("Position buchen"));
    }
    EXPECT_EQ(zellen(pos, 0, { "Rechnungsmenge", "Rechnungspreis", "Rabatt", "Bestell-/Rechnungswert" }),
        (QStringList { "80", "41,00", "3,00", "3.181,60" }));
    EXPECT_EQ(zellen(pos, 1, { "Rechnungsmenge", "Rechnungspreis", "Rabatt", "Bestell-/Rechnungswert" }),
        (QStringList { "60", "1.420,00", "0,00", "852,00" }));
    EXPECT_EQ(text(rg, "txtDaten(13)"), QStringLiteral("4.033,60"));
    schliessen(rg);

    // the overview: net, gross, VAT and what settles it within the 14 days (4.799,98 - 96,00);
    // the booking slip printed with the discount beside the price
    auto* ue = menue<QWidget>({ QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnungen Übersicht") });
    ASSERT_NE(ue, nullptr);
    auto* lvr = steuer<ui::ListView>(ue, QStringLiteral("lvRechnungen"));
    const int r = zeile(ue, QStringLiteral("lvRechnungen"), QStringLiteral("LR-4711"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(zellen(lvr, r, { "Netto", "Mwst", "Brutto", "Betrag nach Skonto", "Gebucht" }),
        (QStringList { "4.033,60", "766,38", "4.799,98", "4.703,98", "0,00" }));
    funktion(ue, QStringLiteral("Rechnung drucken"));
    enthaelt(gedruckt().simplified(),
        { QStringLiteral("Preis / PE Rabatt Ust. Nettopreis MwSt. Bruttopreis"),
            QStringLiteral("80,00 41,00 / 1 Sack 3,00% 19% 3.181,60 EUR 604,50 EUR 3.786,10 EUR"),
            QStringLiteral("60,00 1.420,00 / 100 St 0,00% 19% 852,00 EUR 161,88 EUR 1.013,88 EUR"),
            QStringLiteral("Nettosumme: 4.033,60 EUR"), QStringLiteral("Mehrwertsteuer: 766,38 EUR"),
            QStringLiteral("Bruttosumme: 4.799,98 EUR"), QStringLiteral("./. Skonto: 96,00 EUR"),
            QStringLiteral("MwSt. 19 % auf 4.033,60: 766,38 EUR") });
    schliessen(ue);
}

// Only 100 of the 120 bottles go out: the invoice bills what was delivered.
//   100 × 3,55 × 0,975 = 346,125 → 346,13 (the cent rounded up from a half)
//   19 % on 346,13 + 74,70 = 420,83: 79,96, shared 65,77 and 14,19 (the cent the positions'
//   own rounding lost goes to the one rounded down the most); 7 % on 156,25: 10,94
// net 577,08, VAT 90,90, gross 667,98, cash discount 2 % 13,36, settled by 654,62 within the
// 14 days of the discount only.
TEST_F(Geld, APartialDeliveryIsInvoicedAsDeliveredAndItsDiscountEndsWithItsDays)
{
    const qint64 auftrag = auftragErfassen();
    ASSERT_NE(auftrag, 0);
    const qint64 rechnung = bisZurRechnung(auftrag, "186,20", [this](QWidget* packscheine, qint64 packschein) {
        ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
        auto* lv = steuer<ui::ListView>(packscheine, QStringLiteral("lvPositionen"));
        const int r = zeile(packscheine, QStringLiteral("lvPositionen"), QStringLiteral("10030"));
        ASSERT_GE(r, 0);
        Q_EMIT lv->rowDoubleClicked(r);
        ruhen();
        auto* editor = offen<sales::frmPackscheinPositionBearbeiten>();
        ASSERT_NE(editor, nullptr) << dialogs.lastText().toStdString();
        tippen(editor, QStringLiteral("txtDaten(7)"), QStringLiteral("100"));
        dialogs.answerYes();
        funktion(editor, QStringLiteral("Packmenge ändern"));
        if (auto* e = offen<sales::frmPackscheinPositionBearbeiten>())
            schliessen(e);
    });
    ASSERT_NE(rechnung, 0) << dialogs.lastText().toStdString();
    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    const int r = zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0);
    ASSERT_GE(r, 0);
    QStringList betraege;
    for (const char* spalte : { "Nettopreis", "Mehrwersteuer", "Bruttopreis", "Skontobetrag" })
        betraege << steuer<ui::ListView>(uebersicht, QStringLiteral("lvRechnungen"))->text(r, QLatin1String(spalte));
    EXPECT_EQ(betraege, (QStringList { "577,08", "90,90", "667,98", "654,62" }));
    funktion(uebersicht, QStringLiteral("Drucken"));
    enthaelt(gedruckt().simplified(),
        { QStringLiteral("100,00 355,00 / 100 St 2,50% 19,00% 346,13 EUR 65,77 411,90 EUR"),
            QStringLiteral("62,50 / 1 Sack 0,00% 7,00% 156,25 EUR 10,94 167,19 EUR"),
            QStringLiteral("24,90 / 1 St 0,00% 19,00% 74,70 EUR 14,19 88,89 EUR"), QStringLiteral("Nettosumme: 577,08 EUR"),
            QStringLiteral("Mehrwertsteuer: 90,90 EUR"), QStringLiteral("Bruttosumme: 667,98 EUR"),
            QStringLiteral("./. Skonto: 13,36 EUR"), QStringLiteral("MwSt. 7 % auf 156,25: 10,94 EUR"),
            QStringLiteral("MwSt. 19 % auf 420,83: 79,96 EUR") });

    // the discounted 654,62 booked as paid on the 15th day, after the 14 days of the discount,
    // leaves the invoice part-paid; the 13,36 the discount would have taken settle it
    for (const auto& [betrag, danach] : { std::pair { "654,62", 125 }, std::pair { "13,36", 150 } }) {
        SCOPED_TRACE(betrag);
        ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
        funktion(uebersicht, QStringLiteral("Zahlung buchen"));
        auto* zahlung = offen<sales::frmVKRechnungBuchen>();
        ASSERT_NE(zahlung, nullptr) << dialogs.lastText().toStdString();
        tippen(zahlung, QStringLiteral("txtDatum(0)"), datum(QDate::currentDate().addDays(15)));
        tippen(zahlung, QStringLiteral("txtDaten(6)"), QString::fromLatin1(betrag));
        dialogs.answerYes(meldung(80));
        funktion(zahlung, QStringLiteral("Zahlung buchen"));
        EXPECT_EQ(status("VKRechnungskopf", "RechnungsNr", rechnung), danach) << dialogs.lastText().toStdString();
        if (auto* z = offen<sales::frmVKRechnungBuchen>())
            schliessen(z);
    }
    schliessen(uebersicht);
}

} // namespace
