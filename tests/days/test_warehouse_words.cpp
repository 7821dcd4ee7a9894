// What the warehouse windows say to a newcomer on the purchasing and warehouse day: a take-over
// button that stays grey says why beside it (how much is free, what the rest is held for), an
// issue, a block and a release name what they wrote, the movement journal names its first column
// by what it holds, and booking nothing on a supplier invoice's position is refused with a
// reason. Every step through the windows the menus open on the demo data.
#include "Lagertag.h"
#include "db/RowSet.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "ui/Buttons.h"
#include "ui/TabControl.h"
#include "ui/TreeView.h"
#include "warehouse/posting/frmLagerbuchung.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Lagerworte : public Lagertag {
protected:
    // The demo's unit of citric acid (10020, 30 Sack): its batch and number.
    QString demoCharge()
    {
        return db::values::text(
            wert(QStringLiteral(
                "SELECT MIN(Charge) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND Menge > 0")))
            .trimmed();
    }
    qint64 demoEinheit()
    {
        return zahlI(QStringLiteral(
            "SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = '10020' AND Menge > 0"));
    }

    // An order of Rheinchemie AG for `menge` Sack of citric acid, of the order type that leaves
    // the reservation to the clerk, reserved in the reservation window on the demo's unit.
    void reservieren(const QString& menge)
    {
        auto* w = menue<sales::frmAuftrag>(
            { QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
        ASSERT_NE(w, nullptr);
        const qint64 auftrag = text(w, "txtDaten(0)").toLongLong();
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Rheinchemie AG"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Kommissionsauftrag"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Rheinchemie AG"));
        karte(w, QStringLiteral("Positionen"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Zitronensäure, Sack 25 kg"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        Arbeitsplatz::tippen(w, QStringLiteral("txtDaten(12)"), menge);
        Arbeitsplatz::klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
        ASSERT_NE(positionen, nullptr);
        ASSERT_EQ(positionen->rowCount(), 1) << dialogs.lastText().toStdString();
        Q_EMIT positionen->rowDoubleClicked(0);
        ruhen();
        Arbeitsplatz::klicken(w, QStringLiteral("Reservieren"));
        auto* reservierung = offen<sales::frmAuftragReservierung>();
        ASSERT_NE(reservierung, nullptr) << dialogs.lastText().toStdString();
        const QString platz = wert(
            QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { demoEinheit() })
                                  .toString()
                                  .trimmed();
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
        ASSERT_EQ(zahl(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"),
                      { auftrag }),
            dez(menge.toLatin1().constData()));
        schliessen(reservierung);
        dialogs.clear();
        schliessen(w);
        orakel();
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
};

// 4 of the demo's 30 Sack are reserved for an order. The issue offers the 26 free; asked for 30,
// "Übernehmen" stays grey and the line above it says how much is free and that 4 are reserved.
// The issue of 5 is confirmed with what it wrote, and the movement journal lists it under its
// movement number.
TEST_F(Lagerworte, AnIssueSaysWhyItCannotTakeMoreAndWhatItPosted)
{
    reservieren(QStringLiteral("4"));
    const QString charge = demoCharge();
    const qint64 einheit = demoEinheit();

    auto* buchung = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(buchung, nullptr);
    buchungsart(buchung, QStringLiteral("Entnahme"));
    kombi(buchung, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(QStringLiteral("10020"));
    kombi(buchung, QStringLiteral("cmbCharge"))->setValue(charge);
    auto* mengen = liste(buchung, QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    EXPECT_EQ(mengen->text(0, 0), QStringLiteral("26,00")) << "the free quantity is offered";
    const QString einheitName = mengen->text(0, 5);
    zeileKlicken(*mengen, 0);

    auto* knopf = c<QAbstractButton>(buchung, QStringLiteral("cmdUebernehmen(1)"));
    auto* hinweis = c<QLabel>(buchung, QStringLiteral("lblHinweis(1)"));
    ASSERT_TRUE(knopf && hinweis);
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("30"));
    bild(QStringLiteral("entnahme-mehr-als-frei"));
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_TRUE(hinweis->isVisibleTo(buchung)) << "the grey button says nothing";
    EXPECT_EQ(hinweis->text(), meldung(215) + QStringLiteral(" 26,00. ") + meldung(1450) + QStringLiteral(" 4,00"));
    // nothing in the way: the line goes
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("5"));
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_FALSE(hinweis->isVisibleTo(buchung));

    dialogs.clear();
    dialogs.answerYes(meldung(44));
    klicken(buchung, QStringLiteral("cmdUebernehmen(1)"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.lastText(),
        meldung(1452) + QStringLiteral(" 5,00 ") + einheitName + QStringLiteral(", 10020, ") + charge + QStringLiteral(", ")
            + QString::number(einheit));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }), dez("25"));
    orakel();
    schliessen(buchung);

    // the journal: its first column holds the movement's number, and says so
    auto* journal = menuepunkt({ QStringLiteral("Auswertungen"), QStringLiteral("Lagerbewegungen") });
    ASSERT_NE(journal, nullptr);
    klicken(journal, QStringLiteral("cmdAnzeigen"));
    auto* lv = liste(journal, QStringLiteral("lvLagerbewegung"));
    ASSERT_GT(lv->rowCount(), 0);
    EXPECT_EQ(lv->headerText(0), QStringLiteral("Bewegungs-Nr"));
    const qint64 bewegung
        = zahlI(QStringLiteral("SELECT MAX(BewegungsID) FROM Lagerbewegungen WHERE Mandant = 1 AND ArtikelNr = '10020'"));
    ASSERT_GT(bewegung, 0);
    zeileMit(*lv, 0, QString::number(bewegung));
    schliessen(journal);
}

// A block and its release, and a quarantine, each confirmed with what it wrote: quantity and
// unit, article, batch, stock unit.
TEST_F(Lagerworte, BlockQuarantineAndReleaseNameWhatTheyWrote)
{
    const QString charge = demoCharge();
    const qint64 einheit = demoEinheit();
    const struct {
        bool sperren;
        bool quarantaene;
        const char* menge;
        int frage;
        int bestaetigung;
    } schritte[] = { { true, false, "3", 99, 1453 }, { false, false, "3", 98, 1455 }, { true, true, "2", 99, 1454 } };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.bestaetigung);
        auto* w = dynamic_cast<warehouse::Bestandssperrfenster*>(menuepunkt(
            { QStringLiteral("Lager"), s.sperren ? QStringLiteral("Bestand sperren") : QStringLiteral("Bestand freigeben") }));
        ASSERT_NE(w, nullptr);
        kombi(w, QStringLiteral("cmbLager"))->setValue(1);
        kombi(w, QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10020"));
        ruhen();
        if (s.quarantaene)
            klicken(w, QStringLiteral("optSperrArt(1)"));
        auto* lv = liste(w, QStringLiteral("lvMengen"));
        const int zeile = zeileMit(*lv, 3, charge);
        ASSERT_GE(zeile, 0);
        const QString einheitName = lv->text(zeile, 7);
        if (s.sperren) {
            doppelklick(*lv, zeile);
            auto* editor = feld(w, QStringLiteral("txtDaten(1)"));
            ASSERT_TRUE(editor->isVisibleTo(w));
            QLineEdit* line = editor->findChild<QLineEdit*>();
            line->selectAll();
            QTest::keyClicks(line, QString::fromLatin1(s.menge));
            QTest::keyClick(line, Qt::Key_Return);
            ruhen();
        }
        zeileKlicken(*lv, zeile);
        dialogs.clear();
        dialogs.answerYes(meldung(s.frage));
        funktion(w, s.sperren ? QStringLiteral("Sperre durchführen") : QStringLiteral("Freigabe durchführen"));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.lastText(),
            meldung(s.bestaetigung) + u' ' + QString::fromLatin1(s.menge) + QStringLiteral(",00 ") + einheitName
                + QStringLiteral(", 10020, ") + charge + QStringLiteral(", ") + QString::number(einheit));
        orakel();
        schliessen(w);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        Decimal());
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Quarantaenemenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        dez("2"));
}

// On the supplier's invoice, "Position buchen" with the quantity 0 books nothing and says why:
// the position keeps its status and nothing is invoiced; the 40 delivered are booked after.
TEST_F(Lagerworte, BookingAnInvoicePositionOfNothingIsRefusedWithAReason)
{
    const qint64 nr = bestellen();
    ASSERT_GT(nr, 0);
    ASSERT_EQ(wareneingang(nr).size(), 2);

    auto* rechnung
        = menuepunkt<purchasing::frmEKRechnung>({ QStringLiteral("Einkauf"), QStringLiteral("Eingangsrechnung erfassen") });
    ASSERT_NE(rechnung, nullptr);
    kombi(rechnung, QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
    ruhen();
    tippen(feld(rechnung, QStringLiteral("txtDaten(4)")), QStringLiteral("LR-2026-119"));
    c<ui::TabControl>(rechnung, QStringLiteral("SStab"))->setCurrentIndex(1);
    auto* kandidaten = liste(rechnung, QStringLiteral("lvBestellung"));
    ASSERT_EQ(kandidaten->rowCount(), 2);
    for (int r = 0; r < kandidaten->rowCount(); ++r)
        kandidaten->setChecked(r, true);
    klicken(rechnung, QStringLiteral("cmbUebernehmen"));
    auto* positionen = liste(rechnung, QStringLiteral("lvPos"));
    ASSERT_EQ(positionen->rowCount(), 2) << dialogs.lastText().toStdString();
    int zeile = -1;
    for (int r = 0; r < positionen->rowCount(); ++r)
        if (positionen->key(r).toInt() == 1)
            zeile = r;
    const auto status = [&] {
        return zahl(QStringLiteral("SELECT MAX(p.Verarbeitungsstatus) FROM EKRechnungsposition p WHERE p.Mandant = 1 AND "
                                   "p.BestellNr = ? AND p.Bestellposition = 1"),
            { nr });
    };
    const Decimal vorher = status();
    zeileKlicken(*positionen, zeile);
    tippen(feld(rechnung, QStringLiteral("txtDaten(14)")), QStringLiteral("0"));
    dialogs.clear();
    klicken(rechnung, QStringLiteral("cmdRGPosBearbeiten"));
    EXPECT_TRUE(dialogs.lastText().contains(meldung(1456))) << dialogs.lastText().toStdString();
    EXPECT_EQ(status(), vorher) << "booking nothing moved the position's status";
    EXPECT_EQ(zahl(QStringLiteral("SELECT RechnungsMenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND "
                                  "Bestellposition = 1"),
                  { nr }),
        Decimal());
    // the delivered quantity books
    tippen(feld(rechnung, QStringLiteral("txtDaten(14)")), QStringLiteral("40"));
    klicken(rechnung, QStringLiteral("cmdRGPosBearbeiten"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT RechnungsMenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND "
                                  "Bestellposition = 1"),
                  { nr }),
        dez("40"));
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(rechnung);
}

} // namespace

namespace {

// A transfer of 10 of the demo's Sack: the rows to be placed show their quantities in the one
// form of the list's numbers, with two decimals like the weights beside them.
TEST_F(Lagerworte, TheRowsToPlaceShowTheirQuantitiesInOneForm)
{
    const QString charge = demoCharge();
    auto* buchung = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(buchung, nullptr);
    buchungsart(buchung, QStringLiteral("Umbuchung"));
    kombi(buchung, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(QStringLiteral("10020"));
    kombi(buchung, QStringLiteral("cmbCharge"))->setValue(charge);
    auto* mengen = liste(buchung, QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    mengen->setChecked(0, true);
    tippen(feld(buchung, QStringLiteral("txtDaten(22)")), QStringLiteral("10"));
    klicken(buchung, QStringLiteral("cmdUebernehmen(1)"));
    auto* einlagern = liste(buchung, QStringLiteral("lvEinlagern"));
    ASSERT_EQ(einlagern->rowCount(), 2);
    const int menge = spalteMit(*einlagern, QStringLiteral("Menge"));
    const int gewicht = spalteMit(*einlagern, QStringLiteral("Gesamtgewicht in Kg"));
    QStringList gezeigt;
    for (int r = 0; r < einlagern->rowCount(); ++r) {
        gezeigt << einlagern->text(r, menge);
        EXPECT_EQ(einlagern->text(r, gewicht).section(u',', 1).size(), 2) << einlagern->text(r, gewicht).toStdString();
    }
    gezeigt.sort();
    EXPECT_EQ(gezeigt, (QStringList { QStringLiteral("-10,00"), QStringLiteral("10,00") }));
    dialogs.answerYes(meldung(38));
    klicken(buchung, QStringLiteral("cmdAbbruch"));
    schliessen(buchung);
}

// The batch tracing's box "Chargen-Nr.:" shows the batch chosen, not its expiry date.
TEST_F(Lagerworte, TheBatchBoxShowsTheBatchNumber)
{
    const QString charge = demoCharge();
    auto* verfolgung = menuepunkt({ QStringLiteral("Auswertungen"), QStringLiteral("Chargenverfolgung") });
    ASSERT_NE(verfolgung, nullptr);
    c<QAbstractButton>(verfolgung, QStringLiteral("optAuswahl(0)"))->click();
    waehlen(kombi(verfolgung, QStringLiteral("cmbArtikelCharge")), QStringLiteral("10020"));
    auto* box = kombi(verfolgung, QStringLiteral("cmbCharge"));
    waehlen(box, charge);
    EXPECT_EQ(box->text(), charge);
    schliessen(verfolgung);
}

} // namespace
