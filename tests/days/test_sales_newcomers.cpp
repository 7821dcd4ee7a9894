// What two newcomers met on their sales day at the screen of the demo database: the processing of
// an order says which positions it did not pack and why; a dialog closed gives the focus back to
// the window that opened it; the credit note's sum is that of the ticked lines; the confirmations
// name the invoice written and the pack quantity changed; the printed delivery note weighs its
// packaging and the printed credit note carries the customer's name addition.
#include "Arbeitsplatz.h"
#include "core/Decimal.h"
#include "db/RowSet.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/frame/Fields.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <tuple>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");

class Verkaufsneulinge : public Arbeitsplatz {
protected:
    // An order of Rheinchemie under "Kommissionsauftrag" (released at once, the stock reserved by
    // hand): 4 sacks of citric acid, then bottles of glass cleaner: 50 when the sacks are reserved
    // by hand in the reservation window (`vonHand`), else 5 more than the order window shows as
    // free in the warehouse. Its number and the bottles ordered.
    std::pair<qint64, Decimal> kommission(bool vonHand)
    {
        auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        if (!w)
            return {};
        const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
        waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Rheinchemie AG"));
        waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Kommissionsauftrag"));
        waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Rheinchemie AG"));
        karte(w, QStringLiteral("Positionen"));
        Decimal flaschen(50);
        for (const QString& artikel :
            { QStringLiteral("Zitronensäure, Sack 25 kg"), QStringLiteral("Glasreiniger, Flasche 1 l") }) {
            waehlen(w, QStringLiteral("cmbKundenArtikel"), artikel);
            waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
            const bool sack = artikel.startsWith(QStringLiteral("Zitronen"));
            if (!sack && !vonHand)
                flaschen = ui::TextBox::parseDecimal(text(w, "txtDaten(15)")).value_or(Decimal()) + Decimal(5);
            tippen(w, QStringLiteral("txtDaten(12)"), sack ? QStringLiteral("4") : flaschen.toGerman());
            klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        }
        auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        EXPECT_EQ(positionen ? positionen->rowCount() : 0, 2) << dialogs.lastText().toStdString();
        if (vonHand && positionen && positionen->rowCount() == 2) {
            // the sacks' position taken up again, "Reservieren", the sacks' first unit in the tree
            Q_EMIT positionen->rowDoubleClicked(0);
            ruhen();
            klicken(w, QStringLiteral("Reservieren"));
            auto* reservierung = offen<sales::frmAuftragReservierung>();
            EXPECT_NE(reservierung, nullptr) << dialogs.lastText().toStdString();
            if (reservierung) {
                const QString platz = wert(QStringLiteral("SELECT MIN(Stellplatz) FROM Buchungseinheiten WHERE Mandant = 1 "
                                                          "AND ArtikelNr = '10020'"))
                                          .toString();
                auto* baum = steuer<ui::TreeView>(reservierung, QStringLiteral("tvTable"));
                for (int i = 1; baum && i <= baum->nodeCount(); ++i)
                    if (baum->nodeText(i).startsWith(platz + QStringLiteral(" ( "))) {
                        baum->setCurrentNode(i);
                        Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
                        ruhen();
                        break;
                    }
                steuer<ui::CommandButton>(reservierung, QStringLiteral("cmdReservieren"))->click();
                ruhen();
                schliessen(reservierung);
            }
            EXPECT_EQ(zahlI(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = 1 AND "
                                           "AuftragsNr = ?"),
                          { nummer }),
                4);
        }
        dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
        schliessen(w);
        return { nummer, flaschen };
    }

    // An order of Nordlicht Farben under "Auftrag zur Prüfung", 50 bottles of glass cleaner and 6
    // cans of acetone, released in the order control and processed: its number and the number
    // of its packing slip.
    std::pair<qint64, qint64> verarbeitet()
    {
        auto* w = menue<sales::frmAuftrag>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        if (!w)
            return {};
        const qint64 auftrag = text(w, "txtDaten(0)").toLongLong();
        waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
        waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftrag zur Prüfung"));
        waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
        karte(w, QStringLiteral("Positionen"));
        for (const auto& [artikel, menge] :
            { std::pair { "Glasreiniger, Flasche 1 l", "50" }, std::pair { "Aceton technisch, Kanister 10 l", "6" } }) {
            waehlen(w, QStringLiteral("cmbKundenArtikel"), QString::fromUtf8(artikel));
            waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
            tippen(w, QStringLiteral("txtDaten(12)"), QString::fromLatin1(menge));
            klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        }
        schliessen(w);
        auto* k
            = menue<sales::frmAuftragskontrolle>({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
        if (!k)
            return {};
        waehlen(k, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"));
        if (zeile(k, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0) < 0)
            return {};
        dialogs.answerYes(meldung(56));
        funktion(k, QStringLiteral("Auftrag freigeben"));
        schliessen(k);
        verarbeiten(auftrag);
        return { auftrag,
            zahlI(QStringLiteral("SELECT PackscheinNr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }) };
    }

    // Runs "Verarbeitung starten" on the order in "Aufträge verarbeiten" (its list showing every
    // status) and closes the window.
    void verarbeiten(qint64 auftrag)
    {
        auto* v = menue<sales::frmAuftragsVerarbeiten>(
            { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") });
        ASSERT_NE(v, nullptr);
        ASSERT_GE(zeile(v, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
        funktion(v, QStringLiteral("Verarbeitung starten"));
        schliessen(v);
    }

    // The working window in front.
    QWidget* vorn()
    {
        QMdiSubWindow* sub = haupt().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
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
    // The lines of a printed text, trimmed.
    static QStringList zeilen(const QString& text)
    {
        QStringList out;
        for (const QString& z : text.split(u'\n'))
            out << z.trimmed();
        return out;
    }
};

// An order of which the sacks were reserved by hand: the processing packs the sacks only and its
// confirmation names the glass cleaner it left, as not reserved. Reserved by the processing
// itself where the warehouse holds fewer bottles than ordered: the bottles it could not reserve
// are named, as no free stock.
TEST_F(Verkaufsneulinge, TheProcessingNamesThePositionsItLeftAndWhy)
{
    for (const bool vonHand : { true, false }) {
        SCOPED_TRACE(vonHand ? "reserved by hand" : "no free stock");
        const auto [auftrag, flaschen] = kommission(vonHand);
        ASSERT_NE(auftrag, 0);
        dialogs.clear();
        verarbeiten(auftrag);
        const db::RowSet ps = db().query(QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE "
                                                        "Mandant = 1 AND AuftragsNr = ?"),
            { auftrag });
        ASSERT_EQ(ps.size(), 1) << dialogs.messages().join(u'|').toStdString();
        // one box: the packing slip, then each position left with its open quantity and why
        const QString erwartet = meldung(1464) + u' '
            + nr(ps.first().integer(QStringLiteral("PackscheinJahr")), ps.first().integer(QStringLiteral("PackscheinNr")))
            + QStringLiteral("\n\n") + meldung(1471) + QStringLiteral("\n2: 10030 Glasreiniger, Flasche 1 l, ")
            + services::frame::field::amountText(vonHand ? flaschen : Decimal(5)) + QStringLiteral(" St: ")
            + meldung(vonHand ? 1472 : 1473);
        EXPECT_TRUE(dialogs.messages().contains(erwartet))
            << "expected: " << erwartet.toStdString() << "\nshown: " << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(Packmenge) FROM Packscheinposition WHERE Mandant = 1 AND AuftragsNr = ? "
                                      "AND ArtikelNr = '10030'"),
                      { auftrag }),
            vonHand ? Decimal() : flaschen - Decimal(5));
        orakel();
    }
}

// A dialog closed with the X of its frame gives the focus back to the window that opened it, not
// to the delivery-note list opened before it: the payment of the invoice overview and the
// position editor of the packing slips.
TEST_F(Verkaufsneulinge, AClosedDialogGivesTheFocusBackToTheWindowThatOpenedIt)
{
    const QString vorZweiMonaten = datum(QDate::currentDate().addMonths(-2));
    const qint64 rechnung
        = zahlI(QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0"));
    const qint64 packschein = zahlI(QStringLiteral("SELECT MIN(PackscheinNr) FROM Packscheinkopf WHERE Mandant = 1"));
    ASSERT_NE(rechnung, 0);
    ASSERT_NE(packschein, 0);
    struct Fall {
        const char* name;
        QStringList menue;
        std::function<QWidget*(QWidget*)> oeffnen; // opens the dialog from the window, returns it
    };
    const Fall faelle[] = {
        { "payment", { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") },
            [&](QWidget* w) -> QWidget* {
                tippen(w, QStringLiteral("txtDatum(0)"), vorZweiMonaten);
                if (zeile(w, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0) < 0)
                    return nullptr;
                funktion(w, QStringLiteral("Zahlung buchen"));
                return offen<sales::frmVKRechnungBuchen>();
            } },
        { "packing-slip position", { kVerkauf, QStringLiteral("Packscheine") },
            [&](QWidget* w) -> QWidget* {
                tippen(w, QStringLiteral("txtDatum(0)"), vorZweiMonaten);
                steuer<ui::OptionButton>(w, QStringLiteral("optStatus(1)"))->click();
                ruhen();
                if (zeile(w, QStringLiteral("lvPackscheine"), QString::number(packschein), 0) < 0
                    || zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0) < 0)
                    return nullptr;
                Q_EMIT steuer<ui::ListView>(w, QStringLiteral("lvPositionen"))->rowDoubleClicked(0);
                ruhen();
                return offen<sales::frmPackscheinPositionBearbeiten>();
            } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* lieferscheine = menue({ kVerkauf, QStringLiteral("Lieferscheine") });
        QWidget* w = menue(f.menue);
        ASSERT_TRUE(lieferscheine && w);
        QApplication::setActiveWindow(&haupt());
        QWidget* dialog = f.oeffnen(w);
        ASSERT_NE(dialog, nullptr) << dialogs.lastText().toStdString();
        ASSERT_EQ(vorn(), dialog);
        QWidget* fokus = QApplication::focusWidget();
        schliessen(dialog);
        EXPECT_EQ(vorn(), w) << "in front: " << (vorn() ? vorn()->windowTitle().toStdString() : std::string("none"));
        fokus = QApplication::focusWidget();
        EXPECT_TRUE(fokus && w->isAncestorOf(fokus))
            << "the focus is on " << (fokus ? fokus->objectName().toStdString() : std::string("nothing"));
        for (QWidget* offenesFenster : fenster())
            schliessen(offenesFenster);
    }
}

// The credit note's "Summe Bruttobetrag" is what the ticked lines credit, at the quantity
// entered: nothing ticked 0,00; the demo's line of 4 cans 185,64, one can 46,41. The credit note
// printed carries Alpen Labor's name addition "Labor" on its line below the name, as the
// invoice does.
TEST_F(Verkaufsneulinge, TheCreditNoteSumsTheTickedLinesAndPrintsTheNameAddition)
{
    const qint64 rechnung
        = zahlI(QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 0"));
    ASSERT_NE(rechnung, 0);
    const QString vorZweiMonaten = datum(QDate::currentDate().addMonths(-2));
    auto* g = menue<sales::frmVKGutschriftAusRechnung>(
        { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Gutschrift aus Rechnung") });
    ASSERT_NE(g, nullptr);
    tippen(g, QStringLiteral("txtDatum(0)"), vorZweiMonaten);
    // the typed date shows its week; choosing the site reads the invoices of the new range
    waehlen(g, QStringLiteral("cmbStandorte"), steuer<ui::LookupCombo>(g, QStringLiteral("cmbStandorte"))->text());
    ASSERT_GE(zeile(g, QStringLiteral("lvRechnungen"), QString::number(rechnung), 0), 0);
    ASSERT_GE(zeile(g, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0), 0);
    auto* liste = steuer<ui::ListView>(g, QStringLiteral("lvGutschriftspositionen"));
    ASSERT_EQ(liste->rowCount(), 1);
    EXPECT_EQ(text(g, "txtDaten(2)"), QStringLiteral("0,00")) << "nothing is ticked";
    liste->setChecked(0, true);
    ruhen();
    EXPECT_EQ(text(g, "txtDaten(2)"), QStringLiteral("185,64"));
    Q_EMIT liste->rowDoubleClicked(0);
    g->mengeneditor()->setText(QStringLiteral("1"));
    QTest::keyClick(g->mengeneditor()->lineEdit(), Qt::Key_Return);
    ruhen();
    EXPECT_EQ(text(g, "txtDaten(2)"), QStringLiteral("46,41"));
    EXPECT_EQ(liste->text(0, 5), QStringLiteral("46,41"));
    bild(QStringLiteral("gutschrift_summe"));
    liste->setChecked(0, false);
    ruhen();
    EXPECT_EQ(text(g, "txtDaten(2)"), QStringLiteral("0,00"));
    liste->setChecked(0, true);
    ruhen();
    funktion(g, QStringLiteral("Gutschrift erstellen"));
    const qint64 gutschrift
        = zahlI(QStringLiteral("SELECT MAX(RechnungsNr) FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 1"));
    ASSERT_NE(gutschrift, 0) << dialogs.lastText().toStdString();
    schliessen(g);

    auto* uebersicht
        = menue<sales::frmVKRechnungUebersicht>({ kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") });
    ASSERT_NE(uebersicht, nullptr);
    steuer<ui::OptionButton>(uebersicht, QStringLiteral("optStatus(1)"))->click();
    ruhen();
    ASSERT_GE(zeile(uebersicht, QStringLiteral("lvRechnungen"), QString::number(gutschrift), 0), 0);
    funktion(uebersicht, QStringLiteral("Drucken"));
    const QString beleg = gedruckt();
    // the name, then the addition on a line of its own, then the street
    const QRegularExpression anschrift(QStringLiteral("Alpen Labor KG[^\\n]*\\n\\s*Labor(\\s{2,}[^\\n]*)?\\n\\s*Marienplatz 8"));
    EXPECT_TRUE(anschrift.match(beleg).hasMatch()) << beleg.toStdString();
    schliessen(uebersicht);
}

// The confirmations name what was written: the pack quantity changed (packing slip, position,
// article, before and after) and the invoice the delivery-note list wrote, by its number. The
// delivery note printed of the 30 bottles and 6 cans weighs their packaging: gross less net
// (33,00 - 30,00 = 3,00 and 51,00 - 47,40 = 3,60).
TEST_F(Verkaufsneulinge, ConfirmationsNameWhatWasWrittenAndTheDeliveryNoteWeighsThePackaging)
{
    const auto [auftrag, packschein] = verarbeitet();
    ASSERT_NE(packschein, 0) << dialogs.lastText().toStdString();
    const qint64 jahr = QDate::currentDate().year();
    auto* packscheine = menue<sales::frmPackscheinVerarbeiten>({ kVerkauf, QStringLiteral("Packscheine") });
    ASSERT_NE(packscheine, nullptr);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0), 0);
    Q_EMIT steuer<ui::ListView>(packscheine, QStringLiteral("lvPositionen"))->rowDoubleClicked(0);
    ruhen();
    auto* editor = offen<sales::frmPackscheinPositionBearbeiten>();
    ASSERT_NE(editor, nullptr);
    tippen(editor, QStringLiteral("txtDaten(7)"), QStringLiteral("30"));
    dialogs.clear();
    dialogs.answerYes(meldung(61));
    funktion(editor, QStringLiteral("Packmenge ändern"));
    EXPECT_EQ(dialogs.lastText(),
        meldung(1474) + QStringLiteral("\n") + nr(jahr, packschein)
            + QStringLiteral(" / 1, 10030 Glasreiniger, Flasche 1 l: 50,00 -> 30,00"));
    schliessen(editor);
    ASSERT_GE(zeile(packscheine, QStringLiteral("lvPackscheine"), QString::number(packschein), 0), 0);
    funktion(packscheine, QStringLiteral("Lieferschein erstellen"));
    schliessen(packscheine);
    const qint64 lieferschein = zahlI(
        QStringLiteral("SELECT LieferscheinNr FROM Lieferscheinkopf WHERE Mandant = 1 AND PackscheinNr = ?"), { packschein });
    ASSERT_NE(lieferschein, 0) << dialogs.lastText().toStdString();

    auto* lieferscheine = menue<sales::frmLieferscheinVerarbeiten>({ kVerkauf, QStringLiteral("Lieferscheine") });
    ASSERT_NE(lieferscheine, nullptr);
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    funktion(lieferscheine, QStringLiteral("Lieferschein drucken"));
    const QStringList gedruckteZeilen = zeilen(gedruckt());
    // each position's line of weights: single weight, packaging, gross, net
    for (const auto& [brutto, netto, verpackung] :
        { std::tuple { "33,00", "30,00", "3,00" }, std::tuple { "51,00", "47,40", "3,60" } }) {
        SCOPED_TRACE(brutto);
        const QRegularExpression gewichte(
            QStringLiteral("(^|\\s)%1\\s.*(^|\\s)%2(\\s|$)").arg(QString::fromLatin1(brutto), QString::fromLatin1(netto)));
        QString gefunden;
        for (const QString& z : gedruckteZeilen)
            if (gewichte.match(z).hasMatch())
                gefunden = z;
        ASSERT_FALSE(gefunden.isEmpty()) << gedruckteZeilen.join(u'\n').toStdString();
        EXPECT_TRUE(gefunden.split(QRegularExpression(QStringLiteral("\\s+"))).contains(QString::fromLatin1(verpackung)))
            << gefunden.toStdString();
    }
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    dialogs.answerYes(meldung(65));
    funktion(lieferscheine, QStringLiteral("Lieferschein buchen"));
    ASSERT_GE(zeile(lieferscheine, QStringLiteral("lvLieferscheine"), QString::number(lieferschein), 0), 0);
    dialogs.clear();
    funktion(lieferscheine, QStringLiteral("Rechnung erstellen"));
    const qint64 rechnung = zahlI(
        QStringLiteral("SELECT RechnungsNr FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND GutschriftJN = 0"),
        { auftrag });
    ASSERT_NE(rechnung, 0) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.lastText(), meldung(1470) + u' ' + nr(jahr, rechnung));
    schliessen(lieferscheine);
    orakel();
}

} // namespace
