// The purchasing and warehouse day of the demo client company, as a newcomer works it at the
// screen: a purchase order typed and printed, the goods received against it onto the bins of
// the rack warehouse, a transfer, a block and its release, an issue; the supplier's invoice for
// what came and its payment; a stocktaking with a difference and its lists; the supplier's
// turnover, the stock of an article, the stock list, and the batch received that day traced
// back to its order. Every step through the windows the menus open; the database is only read,
// to check, and the stock invariants are checked after every posting.
#include "Lagertag.h"
#include "db/RowSet.h"
#include "evaluations/bestand/frmBestandsUebersicht.h"
#include "evaluations/chargen/frmChargenverfolgung.h"
#include "evaluations/umsatz/Umsatzfenster.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/TabControl.h"
#include "ui/TreeView.h"
#include "warehouse/lists/frmDispoliste.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchung.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"
#include "warehouse/stocktaking/frmInventur.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <optional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Einkaufslagertag : public Lagertag {
protected:
    Decimal bestellt(qint64 nr, int position, const char* spalte)
    {
        return zahl(QStringLiteral("SELECT %1 FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND Bestelljahr = ? "
                                   "AND Bestellposition = ?")
                        .arg(QLatin1String(spalte)),
            { nr, jahr, position });
    }
    Decimal belegt(const QString& platz)
    {
        return zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = ?"), { platz });
    }
    // What the units of an article's batch hold in a column.
    Decimal einheit(const char* artikel, const QString& charge, const char* spalte)
    {
        return zahl(QStringLiteral("SELECT SUM(%1) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Charge = ? "
                                   "AND Menge > 0")
                        .arg(QLatin1String(spalte)),
            { QString::fromLatin1(artikel), charge });
    }
    static QStringList baumtexte(QTreeWidget& baum)
    {
        QStringList texte;
        std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* i) {
            texte << i->text(0);
            for (int k = 0; k < i->childCount(); ++k)
                gehen(i->child(k));
        };
        for (int k = 0; k < baum.topLevelItemCount(); ++k)
            gehen(baum.topLevelItem(k));
        return texte;
    }
    // Chooses the stock-posting window's posting type by its name, as a person picks it.
    static void buchungsart(QWidget* w, const QString& name)
    {
        auto* arten = kombi(w, QStringLiteral("cmbBuchungsarten"));
        for (int r = 0; r < arten->rowCount(); ++r)
            if (arten->cell(r, 2) == name) {
                arten->setListIndex(r);
                ruhen();
                return;
            }
        ADD_FAILURE() << "no posting type " << name.toStdString();
    }
    // The supplier's invoice "LR-2026-118" for what came of the day's order, as the manual enters
    // it: the tool bar on "Anlage", supplier 70001, every delivered position taken over and booked
    // with the quantity proposed (what was delivered: 40 Sack, 60 cans). `nachUebernahme` sees the
    // window once the positions are taken over. The window is closed, the tool bar back on
    // "Bearbeiten".
    void rechnungErfassen(const std::function<void(QWidget*)>& nachUebernahme = {})
    {
        QToolButton* modus = haupt().btnBearbeiten();
        ASSERT_NE(modus, nullptr);
        ASSERT_EQ(modus->text(), QStringLiteral("Bearbeiten"));
        modus->click();
        auto* rechnung
            = menuepunkt<purchasing::frmEKRechnung>({ QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnung erfassen") });
        ASSERT_NE(rechnung, nullptr);
        auto* tabs = c<ui::TabControl>(rechnung, QStringLiteral("SStab"));
        EXPECT_FALSE(c<QLabel>(rechnung, QStringLiteral("lblHinweis"))->isVisible());
        kombi(rechnung, QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
        ruhen();
        tippen(feld(rechnung, QStringLiteral("txtDaten(4)")), QStringLiteral("LR-2026-118"));
        ASSERT_TRUE(tabs->isTabVisible(1));
        ASSERT_TRUE(tabs->isTabEnabled(1));
        tabs->setCurrentIndex(1);
        auto* kandidaten = liste(rechnung, QStringLiteral("lvBestellung"));
        ASSERT_EQ(kandidaten->rowCount(), 2);
        for (int r = 0; r < kandidaten->rowCount(); ++r)
            kandidaten->setChecked(r, true);
        klicken(rechnung, QStringLiteral("cmbUebernehmen"));
        auto* positionen = liste(rechnung, QStringLiteral("lvPos"));
        ASSERT_EQ(positionen->rowCount(), 2) << dialogs.lastText().toStdString();
        if (nachUebernahme)
            nachUebernahme(rechnung);
        for (const auto& [position, menge] : { std::pair { 1, "40" }, std::pair { 2, "60" } }) {
            int zeile = -1;
            for (int r = 0; r < positionen->rowCount(); ++r)
                if (positionen->key(r).toInt() == position)
                    zeile = r;
            zeileKlicken(*positionen, zeile);
            EXPECT_EQ(ui::TextBox::parseDecimal(feld(rechnung, QStringLiteral("txtDaten(14)"))->text()), dez(menge)) << position;
            klicken(rechnung, QStringLiteral("cmdRGPosBearbeiten"));
        }
        bild(QStringLiteral("rechnung"));
        // Closing still asks to save what the bookings saved already; whoever answers, nothing is lost.
        dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
        schliessen(rechnung);
        modus->click(); // back to "Bearbeiten"
    }

    // Pays the invoice chosen in the invoice overview with the amount proposed; `frage` answers the
    // question whether the order is closed with it, when it comes.
    void bezahlen(QWidget* uebersicht, std::optional<bool> frage)
    {
        imDialog([&](QWidget& dialog) {
            dialogs.answerYes(meldung(80));
            if (frage)
                *frage ? dialogs.answerYes(meldung(1447)) : dialogs.answerNo(meldung(1447));
            funktion(&dialog, QStringLiteral("Zahlung buchen"));
        });
        funktion(uebersicht, QStringLiteral("Zahlung buchen"));
        EXPECT_TRUE(dialogGezeigt());
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }

    // Whether "Wareneingang aus Bestellung" offers position `position` of order `nr` to receive,
    // and with which open quantity (ordered, received) its list shows.
    std::optional<std::pair<QString, QString>> imWareneingang(qint64 nr, int position)
    {
        auto* w = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
        if (!w)
            return std::nullopt;
        buchungsart(w, QStringLiteral("Wareneingang aus Bestellung"));
        kombi(w, QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
        std::optional<std::pair<QString, QString>> gefunden;
        imDialog([&](QWidget& dialog) {
            auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
            ASSERT_NE(fenster, nullptr);
            auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
            for (int r = 0; r < lv->rowCount(); ++r)
                if (lv->text(r, 0) == QString::number(nr) && lv->text(r, 1) == QString::number(position))
                    gefunden = std::pair { lv->text(r, spalteMit(*lv, QStringLiteral("Menge"))),
                        lv->text(r, spalteMit(*lv, QStringLiteral("Liefermenge"))) };
        });
        klicken(w, QStringLiteral("cmdSuchen(0)"));
        EXPECT_TRUE(dialogGezeigt());
        schliessen(w);
        return gefunden;
    }

    // Whether the purchase list of the disposition lists names order `nr` for article `artikel`.
    bool inDisposition(qint64 nr, const QString& artikel)
    {
        auto* dispo = menuepunkt<warehouse::frmDispoliste>({ QStringLiteral("Artikel"), QStringLiteral("Dispositionslisten") });
        if (!dispo)
            return false;
        kombi(dispo, QStringLiteral("cmbDisposchluessel"))->setListIndex(0);
        ruhen();
        auto* artikelliste = liste(dispo, QStringLiteral("lvDispo"));
        zeileKlicken(*artikelliste, zeileMit(*artikelliste, 0, artikel));
        auto* einkauf = liste(dispo, QStringLiteral("lvEinkauf"));
        bool da = false;
        for (int r = 0; r < einkauf->rowCount(); ++r)
            da = da || einkauf->text(r, 0) == QString::number(nr);
        schliessen(dispo);
        return da;
    }

    // Opens the count editor of a row with a double click, types the count and takes it with Enter.
    void eingeben(QWidget* fenster, ui::ListView& lv, int zeile, const QString& editorName, const QString& text)
    {
        doppelklick(lv, zeile);
        auto* editor = feld(fenster, editorName);
        ASSERT_TRUE(editor->isVisibleTo(fenster)) << editorName.toStdString();
        QLineEdit* line = editor->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        ruhen();
    }
};

// Morning: the purchase order, its print, the goods received against it on the bins, a transfer,
// a block and its release, an issue.
TEST_F(Einkaufslagertag, OrderReceiveMoveBlockReleaseAndIssue)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(bestellt(nr, 1, "Menge"), dez("80"));
    EXPECT_EQ(bestellt(nr, 1, "Preis"), dez("41"));
    EXPECT_EQ(bestellt(nr, 2, "Menge"), dez("60"));
    EXPECT_EQ(bestellt(nr, 2, "Preis"), dez("14.2"));

    // printed from the purchase order control
    auto* kontrolle
        = menuepunkt<purchasing::frmBestellkontrolle>({ QStringLiteral("Einkauf"), QStringLiteral("Bestellkontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    auto* bestellungen = liste(kontrolle, QStringLiteral("lvBestellungen"));
    EXPECT_EQ(kombi(kontrolle, QStringLiteral("cmbVA"))->text(), QStringLiteral("Erfasst"));
    zeileKlicken(*bestellungen, zeileMit(*bestellungen, 0, QString::number(nr)));
    funktion(kontrolle, QStringLiteral("Bestellung drucken"));
    const QString pdf = gedruckt();
    // the delivery address with its line for the goods-in, our article number and the supplier's
    // under their own headings, the receiving warehouse in full
    for (const QString& teil : { QStringLiteral("Bestellung %1-%2").arg(jahr).arg(nr), QStringLiteral("Lieferanten-Nr.:"),
             QStringLiteral("Lieferanschrift:"), QStringLiteral("Wareneingang Halle 1"), QStringLiteral("Artikel-Nr (Eigene)"),
             QStringLiteral("Artikel-Nr (Lieferant)"), QStringLiteral("Zugangslager"), QStringLiteral("Regallager Hafen"),
             QStringLiteral("Zitronensäure"), QStringLiteral("ZS-25"), QStringLiteral("80,00"), QStringLiteral("41,00"),
             QStringLiteral("3.280,00"), QStringLiteral("ACE-10"), QStringLiteral("852,00"), QStringLiteral("4.132,00"),
             QStringLiteral("4.917,08") })
        EXPECT_TRUE(pdf.contains(teil)) << teil.toStdString() << " not in the printed order:\n" << pdf.toStdString();
    // printed, the order is at 30: the list follows it there and keeps it marked
    EXPECT_EQ(kombi(kontrolle, QStringLiteral("cmbVA"))->text(), QStringLiteral("Gedruckt"));
    const int gedruckteZeile = zeileMit(*bestellungen, 0, QString::number(nr));
    ASSERT_GE(gedruckteZeile, 0) << "the printed order left the list";
    EXPECT_EQ(bestellungen->selectedRow(), gedruckteZeile);
    EXPECT_EQ(bestellungen->text(gedruckteZeile, u"Verarbeitungsstatus"), QStringLiteral("30"));
    schliessen(kontrolle);

    // the goods: one pallet of each, on bins of their own; the order knows what came
    const QStringList chargen = wareneingang(nr);
    ASSERT_EQ(chargen.size(), 2);
    EXPECT_EQ(bestellt(nr, 1, "Liefermenge"), dez("40"));
    EXPECT_EQ(bestellt(nr, 2, "Liefermenge"), dez("60"));
    EXPECT_EQ(bestellt(nr, 1, "Verarbeitungsstatus"), dez("50")) << "partly delivered";
    EXPECT_EQ(bestellt(nr, 2, "Verarbeitungsstatus"), dez("60")) << "fully delivered";
    // the positions still weigh by the unit of their quantity: the order's weight stays 2,510 kg
    EXPECT_EQ(bestellt(nr, 1, "Gewicht"), dez("25"));
    EXPECT_EQ(bestellt(nr, 2, "Gewicht"), dez("8.5"));
    EXPECT_EQ(einheit("10020", chargen.at(0), "Gewicht"), dez("1000"));
    EXPECT_EQ(einheit("10010", chargen.at(1), "Gewicht"), dez("510"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = '10020'")), dez("70"));
    EXPECT_TRUE(fenster().isEmpty()) << "the posting window closes after the posting";

    // 10 Sack moved to another bin: 250 kg go with them
    const QString quelle = db::values::text(
        wert(QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND Charge = ? "
                            "AND Menge > 0"),
            { chargen.at(0) }));
    auto* buchung = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(buchung, nullptr);
    buchungsart(buchung, QStringLiteral("Umbuchung"));
    kombi(buchung, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(QStringLiteral("10020"));
    kombi(buchung, QStringLiteral("cmbCharge"))->setValue(chargen.at(0));
    auto* mengen = liste(buchung, QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    mengen->setChecked(0, true);
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("10"));
    EXPECT_EQ(ui::TextBox::parseDecimal(feld(buchung, QStringLiteral("txtDaten(25)"))->text()), dez("250"));
    klicken(buchung, QStringLiteral("cmdUebernehmen(1)"));
    // where to: site, warehouse, area and zone
    kombi(buchung, QStringLiteral("cmbStandorte"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLager"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLagerbereiche"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLagerzonen"))->setValue(1);
    ruhen();
    auto* einlagern = liste(buchung, QStringLiteral("lvEinlagern"));
    int zugang = -1;
    for (int r = 0; r < einlagern->rowCount(); ++r)
        if (ui::TextBox::parseDecimal(einlagern->text(r, 14)) == dez("10"))
            zugang = r;
    ASSERT_GE(zugang, 0) << "the incoming row of the transfer";
    const QString ziel = ablegen(buchung, zugang);
    bild(QStringLiteral("umbuchung"));
    verbuchen(buchung);
    EXPECT_EQ(belegt(quelle), dez("750"));
    EXPECT_EQ(belegt(ziel), dez("250"));

    // 12 cans of acetone blocked, and released again
    for (const bool sperren : { true, false }) {
        SCOPED_TRACE(sperren ? "block" : "release");
        auto* w = dynamic_cast<warehouse::Bestandssperrfenster*>(menuepunkt(
            { QStringLiteral("Lager"), sperren ? QStringLiteral("Bestand sperren") : QStringLiteral("Bestand freigeben") }));
        ASSERT_NE(w, nullptr);
        kombi(w, QStringLiteral("cmbLager"))->setValue(1);
        kombi(w, QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10010"));
        ruhen();
        auto* lv = liste(w, QStringLiteral("lvMengen"));
        const int zeile = zeileMit(*lv, 3, chargen.at(1));
        // offered: all 60 to block, the 12 blocked to release
        EXPECT_EQ(lv->text(zeile, sperren ? 0 : 1), sperren ? QStringLiteral("60,00") : QStringLiteral("12,00"));
        if (sperren)
            eingeben(w, *lv, zeile, QStringLiteral("txtDaten(1)"), QStringLiteral("12"));
        zeileKlicken(*lv, zeile);
        dialogs.answerYes(meldung(sperren ? 99 : 98));
        funktion(w, sperren ? QStringLiteral("Sperre durchführen") : QStringLiteral("Freigabe durchführen"));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(einheit("10010", chargen.at(1), "Sperrmenge"), sperren ? dez("12") : Decimal());
        EXPECT_EQ(einheit("10010", chargen.at(1), "Menge"), dez("60"));
        orakel();
        schliessen(w);
    }

    // 5 cans issued
    buchung = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(buchung, nullptr);
    buchungsart(buchung, QStringLiteral("Entnahme"));
    kombi(buchung, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(QStringLiteral("10010"));
    kombi(buchung, QStringLiteral("cmbCharge"))->setValue(chargen.at(1));
    mengen = liste(buchung, QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    zeileKlicken(*mengen, 0);
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("5"));
    dialogs.answerYes(meldung(44));
    klicken(buchung, QStringLiteral("cmdUebernehmen(1)"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(einheit("10010", chargen.at(1), "Menge"), dez("55"));
    EXPECT_EQ(einheit("10010", chargen.at(1), "Gewicht"), dez("467.5"));
    orakel();
    schliessen(buchung);
    EXPECT_TRUE(fenster().isEmpty());
}

// Afternoon: the supplier's invoice for what came, its payment, the supplier's turnover, the stock
// of the citric acid and the stock list printed, and the batch received that day traced to its
// order.
TEST_F(Einkaufslagertag, InvoicePaymentTurnoverStockAndBatch)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    const QStringList chargen = wareneingang(nr);
    ASSERT_EQ(chargen.size(), 2);

    // the invoice: opened as the tool bar stands ("Bearbeiten"), the window walks the invoices and
    // says how a new one is entered; the tab to take positions over is not there
    const QStringList menue { QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnung erfassen") };
    auto* rechnung = menuepunkt<purchasing::frmEKRechnung>(menue);
    ASSERT_NE(rechnung, nullptr);
    auto* tabs = c<ui::TabControl>(rechnung, QStringLiteral("SStab"));
    EXPECT_FALSE(tabs->isTabVisible(1));
    auto* hinweis = c<QLabel>(rechnung, QStringLiteral("lblHinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("„Anlage“"))) << hinweis->text().toStdString();
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("„Bestellübersicht“"))) << hinweis->text().toStdString();
    schliessen(rechnung);
    // as it says: the tool bar on "Anlage", the window opened again; what was delivered is
    // proposed, 40 of the 80 Sack and the 60 cans
    rechnungErfassen();
    EXPECT_EQ(bestellt(nr, 1, "Rechnungsmenge"), dez("40"));
    EXPECT_EQ(bestellt(nr, 2, "Rechnungsmenge"), dez("60"));
    EXPECT_EQ(bestellt(nr, 2, "Verarbeitungsstatus"), dez("90"));
    EXPECT_LT(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ?"), { nr }),
        dez("90"))
        << "40 of 80 Sack are not invoiced yet";

    // paid from the invoice overview: 1,640.00 + 852.00 net, 2,965.48 gross; the order stays open
    // for the second pallet, as the clerk answers
    auto* uebersicht = menuepunkt<purchasing::frmEKRechnungUebersicht>(
        { QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnungen Übersicht") });
    ASSERT_NE(uebersicht, nullptr);
    auto* rechnungen = liste(uebersicht, QStringLiteral("lvRechnungen"));
    ASSERT_EQ(rechnungen->rowCount(), 1);
    zeileKlicken(*rechnungen, 0);
    QString brutto; // 19 % on 2,492.00
    imDialog([&](QWidget& dialog) {
        bild(QStringLiteral("rechnung-buchen"));
        EXPECT_EQ(ui::TextBox::parseDecimal(feld(&dialog, QStringLiteral("txtDaten(2)"))->text()), dez("2492"));
        brutto = feld(&dialog, QStringLiteral("txtDaten(4)"))->text();
        // proposed: what settles it, the gross less the supplier's 2 % discount
        EXPECT_EQ(ui::TextBox::parseDecimal(feld(&dialog, QStringLiteral("txtDaten(6)"))->text()), dez("2906.17"));
        dialogs.answerYes(meldung(80));
        dialogs.answerNo(meldung(1447));
        funktion(&dialog, QStringLiteral("Zahlung buchen"));
    });
    funktion(uebersicht, QStringLiteral("Zahlung buchen"));
    EXPECT_TRUE(dialogGezeigt());
    EXPECT_EQ(ui::TextBox::parseDecimal(brutto), dez("2965.48"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf WHERE Mandant = 1")), dez("150"));
    // the column and the total say that they show the amount after discount
    const int nachSkonto = rechnungen->columnNamed(u"Betrag nach Skonto");
    ASSERT_GE(nachSkonto, 0);
    EXPECT_EQ(rechnungen->text(0, nachSkonto), QStringLiteral("2.906,17"));
    EXPECT_EQ(c<QLabel>(uebersicht, QStringLiteral("lblDaten(6)"))->text(), QStringLiteral("Summe Rechnungen (nach Skonto):"));
    EXPECT_EQ(feld(uebersicht, QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("2.906,17"));
    schliessen(uebersicht);
    // paid, the order still expects its 40 Sack outstanding
    EXPECT_LT(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ?"), { nr }),
        dez("110"));

    // the supplier's turnover of this month
    auto* umsatz = dynamic_cast<evaluations::Umsatzfenster*>(
        menuepunkt({ QStringLiteral("Auswertungen"), QStringLiteral("Lieferantenumsatz") }));
    ASSERT_NE(umsatz, nullptr);
    c<ui::TabControl>(umsatz, QStringLiteral("SSTab"))->setCurrentIndex(1);
    waehlen(kombi(umsatz, QStringLiteral("cmbJahr")), QString::number(jahr));
    waehlen(kombi(umsatz, QStringLiteral("cmbLieferanten")), QStringLiteral("70001"));
    bild(QStringLiteral("lieferantenumsatz"));
    const int monat = QDate::currentDate().month();
    EXPECT_EQ(feld(umsatz, QStringLiteral("txtUmsatzLieferant(%1)").arg(monat))->text(), QStringLiteral("2.965,48"));
    EXPECT_EQ(feld(umsatz, QStringLiteral("txtMengenLieferant(%1)").arg(monat))->text(), QStringLiteral("100,00"));
    schliessen(umsatz);

    // the stock of the citric acid: the demo's 30 Sack and the 40 that came
    auto* bestand
        = menuepunkt<evaluations::frmBestandsUebersicht>({ QStringLiteral("Auswertungen"), QStringLiteral("Bestandsübersicht") });
    ASSERT_NE(bestand, nullptr);
    kombi(bestand, QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10020"));
    klicken(bestand, QStringLiteral("cmdAnzeigen"));
    bild(QStringLiteral("bestandsuebersicht"));
    EXPECT_EQ(ui::TextBox::parseDecimal(feld(bestand, QStringLiteral("txtDaten(3)"))->text()), dez("70"));
    const QStringList knoten = baumtexte(*c<ui::TreeView>(bestand, QStringLiteral("tvTable")));
    EXPECT_TRUE(knoten.join(u'|').contains(chargen.at(0))) << knoten.join(u'|').toStdString();
    schliessen(bestand);

    // the stock list of the goods kept on pallets, printed
    auto* dispo = menuepunkt<warehouse::frmDispoliste>({ QStringLiteral("Artikel"), QStringLiteral("Dispositionslisten") });
    ASSERT_NE(dispo, nullptr);
    kombi(dispo, QStringLiteral("cmbDisposchluessel"))->setListIndex(0);
    ruhen();
    EXPECT_EQ(kombi(dispo, QStringLiteral("cmbDisposchluessel"))->currentCell(2), QStringLiteral("Lagerware"));
    // the order left open when it was paid is still an open purchase: the article's purchase list
    // and the totals count its 80 Sack ordered, 40 of them received
    auto* artikelliste = liste(dispo, QStringLiteral("lvDispo"));
    zeileKlicken(*artikelliste, zeileMit(*artikelliste, 0, QStringLiteral("10020")));
    auto* einkauf = liste(dispo, QStringLiteral("lvEinkauf"));
    EXPECT_GE(zeileMit(*einkauf, 0, QString::number(nr)), 0) << "the order left open is no open purchase";
    c<QAbstractButton>(dispo, QStringLiteral("chkAlleArtikel"))->click();
    ruhen();
    auto* gesamt = liste(dispo, QStringLiteral("lvGesamt"));
    const int zitronensaeure = zeileMit(*gesamt, 0, QStringLiteral("10020"));
    ASSERT_GE(zitronensaeure, 0);
    EXPECT_EQ(ui::TextBox::parseDecimal(gesamt->text(zitronensaeure, gesamt->columnNamed(u"Bestellmenge"))), dez("80"));
    EXPECT_EQ(ui::TextBox::parseDecimal(gesamt->text(zitronensaeure, gesamt->columnNamed(u"Liefermenge"))), dez("40"));
    funktion(dispo, QStringLiteral("Gesamtliste drucken"));
    const QString liste_ = gedruckt();
    EXPECT_TRUE(liste_.contains(QStringLiteral("Gedruckt am: ") + datum(QDate::currentDate()))) << liste_.toStdString();
    // per article its pallet (units, gross and net weight) and its stock: 30 + 40 Sack, 40 + 60
    // cans; the demo's 30 Sack and 40 cans are less than a pallet: the rest, 750 kg and 340 kg
    for (const QString& teil : { QStringLiteral("Zitronensäure, Sack 25 kg"), QStringLiteral("1.025,00"),
             QStringLiteral("1.000,00"), QStringLiteral("70,00"), QStringLiteral("750,00"), QStringLiteral("Aceton technisch"),
             QStringLiteral("535,00"), QStringLiteral("510,00"), QStringLiteral("100,00"), QStringLiteral("340,00") })
        EXPECT_TRUE(liste_.contains(teil)) << teil.toStdString() << " not in the stock list:\n" << liste_.toStdString();
    schliessen(dispo);

    // the batch of the citric acid received today, traced to its order
    auto* verfolgung
        = menuepunkt<evaluations::frmChargenverfolgung>({ QStringLiteral("Auswertungen"), QStringLiteral("Chargenverfolgung") });
    ASSERT_NE(verfolgung, nullptr);
    c<QAbstractButton>(verfolgung, QStringLiteral("optAuswahl(0)"))->click();
    waehlen(kombi(verfolgung, QStringLiteral("cmbArtikelCharge")), QStringLiteral("10020"));
    waehlen(kombi(verfolgung, QStringLiteral("cmbCharge")), chargen.at(0));
    bild(QStringLiteral("chargenverfolgung"));
    const QString baum = baumtexte(*c<ui::TreeView>(verfolgung, QStringLiteral("tvTable"))).join(u'|');
    for (const QString& zeile : QStringList { QStringLiteral("Charge: ") + chargen.at(0),
             QStringLiteral("Bestellung: %1-%2 (Position: 1)").arg(jahr).arg(nr), QStringLiteral("Liefermenge: 40 Sack") })
        EXPECT_TRUE(baum.split(u'|').contains(zeile)) << zeile.toStdString() << " not in " << baum.toStdString();
    schliessen(verfolgung);
    EXPECT_TRUE(fenster().isEmpty());
}

// A partly delivered order paid: the payment names the 40 Sack still to come and asks whether the
// order is closed with it. "Ja" closes it; "Nein" posts the payment and leaves the order open for
// the rest, where the goods receipt and the disposition lists still find it. On the way, the
// invoice's positions show what was delivered before anything is booked and name their values as
// order values, the overview keeps its row after printing, and closing a paid invoice says so.
TEST_F(Einkaufslagertag, PayingAPartlyDeliveredOrderAsksWhetherItIsClosed)
{
    for (const bool abschliessen : { true, false }) {
        SCOPED_TRACE(abschliessen ? "Ja" : "Nein");
        const qint64 nr = bestellen();
        ASSERT_GT(nr, 0);
        ASSERT_EQ(wareneingang(nr).size(), 2);
        rechnungErfassen([&](QWidget* rechnung) {
            auto* positionen = liste(rechnung, QStringLiteral("lvPos"));
            const int geliefert = spalteMit(*positionen, QStringLiteral("Liefermenge"));
            for (const auto& [position, menge] : { std::pair { 1, "40" }, std::pair { 2, "60" } })
                for (int r = 0; r < positionen->rowCount(); ++r) {
                    if (positionen->key(r).toInt() == position) {
                        EXPECT_EQ(ui::TextBox::parseDecimal(positionen->text(r, geliefert)), dez(menge)) << position;
                    }
                }
            // the values of the positions and of the candidates say that they are order values
            EXPECT_GE(spalteMit(*positionen, QStringLiteral("Bestell-/Rechnungswert")), 0);
            EXPECT_GE(spalteMit(*liste(rechnung, QStringLiteral("lvBestellung")), QStringLiteral("Bestellwert")), 0);
            EXPECT_EQ(feld(rechnung, QStringLiteral("txtDaten(12)"))->text(), QStringLiteral("4.132,00"));
            for (const char* label : { "lblDaten(30)", "lblDaten(40)" })
                EXPECT_EQ(c<QLabel>(rechnung, QString::fromLatin1(label))->text(),
                    QStringLiteral("Summe Bestellwert (bestellte Menge):"));
        });
        const qint64 rg = zahlI(QStringLiteral("SELECT MAX(RechnungsNr) FROM EKRechnungskopf WHERE Mandant = 1"));

        auto* uebersicht = menuepunkt<purchasing::frmEKRechnungUebersicht>(
            { QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnungen Übersicht") });
        ASSERT_NE(uebersicht, nullptr);
        auto* rechnungen = liste(uebersicht, QStringLiteral("lvRechnungen"));
        zeileKlicken(*rechnungen, zeileMit(*rechnungen, 0, QString::number(rg)));
        // printed, the invoice stays chosen: the payment needs no second click
        funktion(uebersicht, QStringLiteral("Rechnung drucken"));
        EXPECT_TRUE(gedruckt().contains(QStringLiteral("LR-2026-118")));
        ASSERT_GE(rechnungen->selectedRow(), 0) << "the printed invoice is no longer chosen";
        EXPECT_EQ(rechnungen->text(rechnungen->selectedRow(), 0), QString::number(rg));
        dialogs.clear();
        bezahlen(uebersicht, abschliessen);
        // the question named what is still to come, and only that
        QString frage;
        for (const ScriptedDialogs::Shown& d : dialogs.shown())
            if (d.text.startsWith(meldung(1447)))
                frage = d.text;
        EXPECT_TRUE(frage.contains(QStringLiteral("10020 Zitronensäure, Sack 25 kg: 40,00 Sack"))) << frage.toStdString();
        EXPECT_FALSE(frage.contains(QStringLiteral("10010"))) << frage.toStdString();
        EXPECT_EQ(
            zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ?"), { rg }),
            dez("150"));
        // paid, closing is refused as for every invoice closed already (75)
        dialogs.clear();
        funktion(uebersicht, QStringLiteral("Rechnung abschließen"));
        EXPECT_EQ(dialogs.lastText(), meldung(75));
        schliessen(uebersicht);

        // the acetone delivered in full is done with; the citric acid as answered
        EXPECT_EQ(bestellt(nr, 2, "Verarbeitungsstatus"), dez("150"));
        const Decimal kopf
            = zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ?"), { nr });
        if (abschliessen) {
            EXPECT_EQ(bestellt(nr, 1, "Verarbeitungsstatus"), dez("150"));
            EXPECT_EQ(kopf, dez("150"));
        } else {
            EXPECT_LT(bestellt(nr, 1, "Verarbeitungsstatus"), dez("110"));
            EXPECT_LT(kopf, dez("110"));
        }
        const auto offen = imWareneingang(nr, 1);
        EXPECT_EQ(offen.has_value(), !abschliessen) << "the goods receipt offers the rest";
        if (offen) {
            EXPECT_EQ(ui::TextBox::parseDecimal(offen->second), dez("40")) << "received of the 80 Sack";
        }
        EXPECT_EQ(inDisposition(nr, QStringLiteral("10020")), !abschliessen) << "the disposition expects the rest";
        orakel();
    }
    EXPECT_TRUE(fenster().isEmpty());
}

// The block window's quantity editor refuses what the unit cannot give, with the reason and the
// most it can take, and keeps the input for correcting; the release window likewise.
TEST_F(Einkaufslagertag, BlockEditorRefusesMoreThanTheUnitOffers)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    const QStringList chargen = wareneingang(nr);
    ASSERT_EQ(chargen.size(), 2);
    struct Fall {
        bool sperren;
        const char* zuviel;
        int meldung;
        const char* angebot; // what the message names as the most
    };
    for (const Fall& f : { Fall { true, "70", 1457, "60,00 St" }, Fall { false, "20", 1458, "12,00 St" } }) {
        SCOPED_TRACE(f.sperren ? "block" : "release");
        auto* w = dynamic_cast<warehouse::Bestandssperrfenster*>(menuepunkt(
            { QStringLiteral("Lager"), f.sperren ? QStringLiteral("Bestand sperren") : QStringLiteral("Bestand freigeben") }));
        ASSERT_NE(w, nullptr);
        kombi(w, QStringLiteral("cmbLager"))->setValue(1);
        kombi(w, QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10010"));
        ruhen();
        auto* lv = liste(w, QStringLiteral("lvMengen"));
        const int zeile = zeileMit(*lv, 3, chargen.at(1));
        dialogs.clear();
        eingeben(w, *lv, zeile, QStringLiteral("txtDaten(1)"), QString::fromLatin1(f.zuviel));
        auto* editor = feld(w, QStringLiteral("txtDaten(1)"));
        EXPECT_EQ(dialogs.lastText(), meldung(f.meldung) + u' ' + QString::fromLatin1(f.angebot));
        EXPECT_TRUE(editor->isVisibleTo(w)) << "the editor closed";
        EXPECT_EQ(editor->text().trimmed(), QString::fromLatin1(f.zuviel)) << "the input is lost";
        if (f.sperren) {
            // corrected, it is taken and blocked
            QLineEdit* line = editor->findChild<QLineEdit*>();
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("12"));
            QTest::keyClick(line, Qt::Key_Return);
            ruhen();
            EXPECT_FALSE(editor->isVisibleTo(w));
            EXPECT_EQ(lv->text(zeile, 0), QStringLiteral("12,00"));
            zeileKlicken(*lv, zeile);
            dialogs.answerYes(meldung(99));
            funktion(w, QStringLiteral("Sperre durchführen"));
            EXPECT_TRUE(dialogs.allAnswersUsed());
            EXPECT_EQ(einheit("10010", chargen.at(1), "Sperrmenge"), dez("12"));
        } else {
            // closed with the refused quantity still in the editor: told again, and let go
            dialogs.clear();
            dialogs.answerYes(meldung(1850));
        }
        schliessen(w);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    orakel();
}

// 20 Sack received on a Europalette: the bin carries the unit's weight, the 500 kg of the goods;
// the pallet's empty weight (25 kg) stays with the unit and is not put on the bin. After the
// take-over the focus stands where placing begins, not on "Löschen".
TEST_F(Einkaufslagertag, BinCarriesTheUnitsWeightAndTheFocusWaitsForThePlace)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    auto* w = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(w, nullptr);
    buchungsart(w, QStringLiteral("Wareneingang aus Bestellung"));
    kombi(w, QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
    imDialog([&](QWidget& dialog) {
        auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        ASSERT_NE(fenster, nullptr);
        auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        doppelklick(*lv, zeileMit(*lv, 1, QStringLiteral("1")));
    });
    klicken(w, QStringLiteral("cmdSuchen(0)"));
    tippen(feld(w, QStringLiteral("txtDaten(8)")), QStringLiteral("20"));
    tippen(feld(w, QStringLiteral("txtDaten(9)")), QStringLiteral("1"));
    klicken(w, QStringLiteral("cmdChargennummer"));
    const QString charge = feld(w, QStringLiteral("txtDaten(6)"))->text();
    EXPECT_EQ(kombi(w, QStringLiteral("cmbPackmittelID"))->text(), QStringLiteral("Europalette"));
    EXPECT_EQ(ui::TextBox::parseDecimal(feld(w, QStringLiteral("txtPackmittel(0)"))->text()), dez("25"));
    EXPECT_EQ(ui::TextBox::parseDecimal(feld(w, QStringLiteral("txtDaten(14)"))->text()), dez("500"));
    klicken(w, QStringLiteral("cmdUebernehmen(0)"));
    EXPECT_EQ(c<ui::TabControl>(w, QStringLiteral("SSTab"))->currentIndex(), 2);
    QWidget* fokus = w->focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_NE(fokus, c<QWidget>(w, QStringLiteral("cmdLoeschen"))) << "the focus stands on \"Löschen\"";
    EXPECT_TRUE(c<QWidget>(w, QStringLiteral("cmbLagerzonen"))->isAncestorOf(fokus)
        || fokus == c<QWidget>(w, QStringLiteral("cmbLagerzonen")))
        << "the focus is on " << fokus->objectName().toStdString();
    kombi(w, QStringLiteral("cmbLagerzonen"))->setListIndex(0);
    auto* einlagern = liste(w, QStringLiteral("lvEinlagern"));
    ASSERT_EQ(einlagern->rowCount(), 1);
    EXPECT_EQ(einlagern->text(0, 13), QStringLiteral("500,00")) << "the weight the bin's check counts";
    bild(QStringLiteral("einlagern-fokus"));
    const QString platz = ablegen(w, 0);
    verbuchen(w);
    EXPECT_EQ(einheit("10020", charge, "Gewicht"), dez("500"));
    EXPECT_EQ(einheit("10020", charge, "Packartgewicht"), dez("25"));
    EXPECT_EQ(belegt(platz), dez("500"));
}

// 70 Sack of citric acid in units of 30 (the demo's), 20 and 20 (of the 40 received, 20 moved on)
// with 40 Sack a full pallet: the printed total list counts no full pallet and three broken ones.
// While moving, the take-over button keeps its place when the hint above it comes and goes.
TEST_F(Einkaufslagertag, StockListCountsPalletsByTheirPack)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    const QStringList chargen = wareneingang(nr);
    ASSERT_EQ(chargen.size(), 2);
    auto* buchung = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(buchung, nullptr);
    buchungsart(buchung, QStringLiteral("Umbuchung"));
    kombi(buchung, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(QStringLiteral("10020"));
    kombi(buchung, QStringLiteral("cmbCharge"))->setValue(chargen.at(0));
    auto* mengen = liste(buchung, QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    mengen->setChecked(0, true);
    QWidget* knopf = c<QWidget>(buchung, QStringLiteral("cmdUebernehmen(1)"));
    auto* hinweis = c<QLabel>(buchung, QStringLiteral("lblHinweis(1)"));
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("20"));
    ASSERT_FALSE(hinweis->isVisible());
    const QRect ort = knopf->geometry();
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("50"));
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(knopf->geometry(), ort) << "the button moved with the hint";
    bild(QStringLiteral("umbuchung-hinweis"));
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("20"));
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_EQ(knopf->geometry(), ort);
    klicken(buchung, QStringLiteral("cmdUebernehmen(1)"));
    kombi(buchung, QStringLiteral("cmbStandorte"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLager"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLagerbereiche"))->setValue(1);
    kombi(buchung, QStringLiteral("cmbLagerzonen"))->setValue(1);
    ruhen();
    auto* einlagern = liste(buchung, QStringLiteral("lvEinlagern"));
    int zugang = -1;
    for (int r = 0; r < einlagern->rowCount(); ++r)
        if (ui::TextBox::parseDecimal(einlagern->text(r, 14)) == dez("20"))
            zugang = r;
    ASSERT_GE(zugang, 0);
    ablegen(buchung, zugang);
    verbuchen(buchung);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND "
                                  "Menge > 0")),
        dez("3"));

    auto* dispo = menuepunkt<warehouse::frmDispoliste>({ QStringLiteral("Artikel"), QStringLiteral("Dispositionslisten") });
    ASSERT_NE(dispo, nullptr);
    kombi(dispo, QStringLiteral("cmbDisposchluessel"))->setListIndex(0);
    ruhen();
    c<QAbstractButton>(dispo, QStringLiteral("chkAlleArtikel"))->click();
    ruhen();
    auto* gesamt = liste(dispo, QStringLiteral("lvGesamt"));
    const int zeile = zeileMit(*gesamt, 0, QStringLiteral("10020"));
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(ui::TextBox::parseDecimal(gesamt->text(zeile, spalteMit(*gesamt, QStringLiteral("Anzahl Pack")))), Decimal());
    EXPECT_EQ(ui::TextBox::parseDecimal(gesamt->text(zeile, spalteMit(*gesamt, QStringLiteral("Auftragsmenge")))), Decimal());
    funktion(dispo, QStringLiteral("Gesamtliste drucken"));
    const QString pdf = gedruckt();
    // the article's two lines: number, per pallet, full pallets and their weight, broken ones, ...;
    // then its name, gross and net pallet weight, stock and the broken ones' rest
    const QStringList zeilen = pdf.split(u'\n');
    QStringList nummer, name;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen.at(i).startsWith(QStringLiteral("10020 "))) {
            nummer = zeilen.at(i).simplified().split(u' ');
            for (qsizetype k = i + 1; k < zeilen.size() && name.isEmpty(); ++k)
                if (zeilen.at(k).startsWith(QStringLiteral("Zitronensäure")))
                    name = zeilen.at(k).mid(QStringLiteral("Zitronensäure, Sack 25 kg").size()).simplified().split(u' ');
        }
    ASSERT_GE(nummer.size(), 5) << pdf.toStdString();
    EXPECT_EQ(nummer.mid(1, 4), (QStringList { "40,00", "0,00", "0,00", "3,00" })) << nummer.join(u' ').toStdString();
    ASSERT_GE(name.size(), 4) << pdf.toStdString();
    EXPECT_EQ(name.mid(2, 2), (QStringList { "70,00", "1.750,00" })) << name.join(u' ').toStdString();
    schliessen(dispo);
}

// Evening: the bin of the demo's citric acid counted, two Sack short, the stock corrected, the
// stocktaking closed and its lists printed.
TEST_F(Einkaufslagertag, StocktakingWithADifference)
{
    const QString platz = db::values::text(
        wert(QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND Menge > 0")));
    const QString charge = db::values::text(
        wert(QStringLiteral("SELECT Charge FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND Menge > 0")));
    auto* inventur = menuepunkt<warehouse::frmInventur>(
        { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur durchführen") });
    ASSERT_NE(inventur, nullptr);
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
    ASSERT_GE(zeile, 0) << platz.toStdString();
    bestand->setChecked(zeile, true);
    klicken(inventur, QStringLiteral("cmdUebernehmen"));
    feld(inventur, QStringLiteral("txtInventur(1)"))->setText(QStringLiteral("Stichprobe Zitronensäure"));
    klicken(inventur, QStringLiteral("cmdStarten"));
    ASSERT_TRUE(inventur->gestartet()) << dialogs.lastText().toStdString();

    c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->setCurrentIndex(3);
    klicken(inventur, QStringLiteral("cmdDrucken(0)"));
    const QString zaehlliste = gedruckt();
    // counted blind: article, batch and place, and no quantity to copy
    for (const QString& teil : { QStringLiteral("Inventur - Zählliste"), QStringLiteral("Stichprobe Zitronensäure"),
             QStringLiteral("10020"), platz, charge, QStringLiteral("Sack") })
        EXPECT_TRUE(zaehlliste.contains(teil)) << teil.toStdString() << " not in the counting list:\n"
                                               << zaehlliste.toStdString();

    c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->setCurrentIndex(2);
    auto* korrektur = liste(inventur, QStringLiteral("lvBestandKorrektur"));
    ASSERT_EQ(korrektur->rowCount(), 1);
    eingeben(inventur, *korrektur, 0, QStringLiteral("txtDaten(0)"), QStringLiteral("28"));
    klicken(inventur, QStringLiteral("cmdDurchfuehren"));
    bild(QStringLiteral("inventur-korrektur"));
    EXPECT_EQ(einheit("10020", charge, "Menge"), dez("28"));
    EXPECT_EQ(einheit("10020", charge, "Gewicht"), dez("700"));
    EXPECT_EQ(belegt(platz), dez("700"));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = '10020'")), dez("28"));
    orakel();
    klicken(inventur, QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(inventur->abgeschlossen());

    c<ui::TabControl>(inventur, QStringLiteral("SSTab"))->setCurrentIndex(3);
    klicken(inventur, QStringLiteral("cmdDrucken(1)"));
    const QString korrekturliste = gedruckt();
    for (const QString& teil : { QStringLiteral("10020"), QStringLiteral("30,00"), QStringLiteral("28,00") })
        EXPECT_TRUE(korrekturliste.contains(teil)) << teil.toStdString() << " not in the correction list:\n"
                                                   << korrekturliste.toStdString();
    schliessen(inventur);
    orakel();
}

} // namespace
