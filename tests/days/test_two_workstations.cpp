// Two workstations on the same stock: the order desk and the dispatch office work the demo
// database at the same time, each with its own connection and main window, on the citric acid of
// which the demo holds one unit of 30 sacks. Each step either is done or tells the person in the
// system's own words what happened; the stock never goes below nothing and no more is reserved
// than there is.
#include "Lagertag.h"
#include "db/RowSet.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QDate>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");
const QString kSaeure = QStringLiteral("10020"); // "Zitronensäure, Sack 25 kg": one unit of 30 sacks

class ZweiArbeitsplaetze : public Lagertag {
protected:
    ZweiArbeitsplaetze() { zweiterArbeitsplatz(); }

    // What the units of the citric acid hold (an issue's movement unit, negative, holds nothing).
    Decimal bestand(const char* spalte)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND "
                                   "Ursprungsmenge > 0")
                        .arg(QLatin1String(spalte)),
            { kSaeure });
    }
    Decimal reserviert(qint64 auftrag)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr "
                                   "= ?"),
            { auftrag });
    }
    qint64 status(qint64 auftrag)
    {
        return wert(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag })
            .toLongLong();
    }
    qint64 packscheine(qint64 auftrag)
    {
        return wert(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag })
            .toLongLong();
    }
    // No unit holds less than nothing, nor more reserved than it holds.
    void nieUnterNull()
    {
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND Ursprungsmenge > 0 AND "
                                      "(Menge < 0 OR COALESCE(Reserviermenge, 0) > Menge)"))
                      .toLongLong(),
            0);
        orakel();
    }
    // Every message a person was shown is one of the system's texts.
    void nurSystemtexte(const ScriptedDialogs& d)
    {
        for (const QString& text : d.messages())
            for (const char* technisch : { "SQL", "sqlite", "constraint", "UNIQUE", "database is locked", "violates", "ERROR" })
                EXPECT_FALSE(text.contains(QLatin1String(technisch), Qt::CaseInsensitive)) << text.toStdString();
    }

    // An order of `menge` sacks of citric acid for Rheinchemie AG under "Standardauftrag" (released
    // at once), typed in the order window of the workstation `zweiter` or the first. Its number.
    qint64 auftragErfassen(bool zweiter, const QString& menge)
    {
        const QStringList pfad { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") };
        auto* w = zweiter ? menue2<sales::frmAuftrag>(pfad) : menue<sales::frmAuftrag>(pfad);
        if (!w) {
            ADD_FAILURE() << "no order window";
            return 0;
        }
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Rheinchemie AG"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Standardauftrag"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Rheinchemie AG"));
        karte(w, QStringLiteral("Positionen"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Zitronensäure, Sack 25 kg"));
        Arbeitsplatz::waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        Arbeitsplatz::tippen(w, QStringLiteral("txtDaten(12)"), menge);
        Arbeitsplatz::klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        const qint64 nummer = w->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text().toLongLong();
        EXPECT_EQ(steuer<ui::ListView>(w, QStringLiteral("lvPositionen"))->rowCount(), 1)
            << (zweiter ? dialogs2 : dialogs).lastText().toStdString();
        schliessen(w);
        return nummer;
    }
    // "Aufträge verarbeiten" of either workstation with the order marked.
    sales::frmAuftragsVerarbeiten* verarbeitung(bool zweiter, qint64 auftrag)
    {
        const QStringList pfad { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") };
        auto* w = zweiter ? menue2<sales::frmAuftragsVerarbeiten>(pfad) : menue<sales::frmAuftragsVerarbeiten>(pfad);
        if (w) {
            EXPECT_GE(zeile(w, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
        }
        return w;
    }
    // "Lagerbuchungen" of either workstation with "Entnahme" of the citric acid and its unit
    // clicked: the list shows the unit as it was when the window read it.
    warehouse::frmLagerbuchung* entnahme(bool zweiter)
    {
        const QStringList pfad { QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") };
        auto* w = zweiter ? menue2<warehouse::frmLagerbuchung>(pfad) : menuepunkt<warehouse::frmLagerbuchung>(pfad);
        if (!w) {
            ADD_FAILURE() << "no stock-posting window";
            return nullptr;
        }
        auto* arten = kombi(w, QStringLiteral("cmbBuchungsarten"));
        for (int r = 0; r < arten->rowCount(); ++r)
            if (arten->cell(r, 2) == QStringLiteral("Entnahme"))
                arten->setListIndex(r);
        ruhen();
        kombi(w, QStringLiteral("cmbLagerArtikelstamm1"))->setValue(kSaeure);
        ruhen();
        auto* mengen = liste(w, QStringLiteral("lvMengen"));
        EXPECT_EQ(mengen->rowCount(), 1);
        if (mengen->rowCount() == 1)
            zeileKlicken(*mengen, 0);
        return w;
    }
};

// Both desks sell 20 of the 30 sacks and process their orders, each from a list it read before
// the other processed: the first is packed whole; the second is told that only part could be
// reserved and holds the 10 that were left.
TEST_F(ZweiArbeitsplaetze, TwoOrdersForMoreThanTheStockHold)
{
    const qint64 erster = auftragErfassen(false, QStringLiteral("20"));
    const qint64 zweiter = auftragErfassen(true, QStringLiteral("20"));
    ASSERT_NE(erster, 0);
    ASSERT_NE(zweiter, 0);
    ASSERT_NE(erster, zweiter) << "both desks drew the same order number";

    auto* hier = verarbeitung(false, erster);
    auto* dort = verarbeitung(true, zweiter);
    ASSERT_TRUE(hier && dort);
    Arbeitsplatz::funktion(hier, QStringLiteral("Verarbeitung starten"));
    EXPECT_EQ(status(erster), 40) << dialogs.lastText().toStdString();
    dialogs2.clear();
    Arbeitsplatz::funktion(dort, QStringLiteral("Verarbeitung starten"));
    EXPECT_TRUE(dialogs2.messages().contains(meldung(sales::modVerkauf::Meldung::TeilweiseReserviert)))
        << dialogs2.messages().join(u'|').toStdString();
    EXPECT_EQ(reserviert(erster), Decimal(20));
    EXPECT_EQ(reserviert(zweiter), Decimal(10));
    EXPECT_EQ(bestand("Reserviermenge"), Decimal(30));
    nieUnterNull();
    nurSystemtexte(dialogs);
    nurSystemtexte(dialogs2);
    schliessen(hier);
    schliessen(dort);
}

// Both desks start the processing of the same order from their lists: the first writes the packing
// slip, the second is told that the order has one already, and no second slip is written.
TEST_F(ZweiArbeitsplaetze, TheSameOrderProcessedAtBothDesks)
{
    const qint64 auftrag = auftragErfassen(false, QStringLiteral("12"));
    ASSERT_NE(auftrag, 0);
    auto* hier = verarbeitung(false, auftrag);
    auto* dort = verarbeitung(true, auftrag);
    ASSERT_TRUE(hier && dort);
    Arbeitsplatz::funktion(hier, QStringLiteral("Verarbeitung starten"));
    ASSERT_EQ(status(auftrag), 40) << dialogs.lastText().toStdString();
    dialogs2.clear();
    Arbeitsplatz::funktion(dort, QStringLiteral("Verarbeitung starten"));
    EXPECT_EQ(dialogs2.lastText(), meldung(sales::modVerkauf::Meldung::SchonVerarbeitet))
        << dialogs2.messages().join(u'|').toStdString();
    EXPECT_EQ(packscheine(auftrag), 1);
    EXPECT_EQ(reserviert(auftrag), Decimal(12));
    nieUnterNull();
    nurSystemtexte(dialogs2);
    schliessen(hier);
    schliessen(dort);
}

// Both stock keepers issue 20 sacks from the one unit of 30, each from the list of units it read
// before the other posted: the first issue is posted, the second is refused with the system's
// message and the unit keeps its 10 sacks.
TEST_F(ZweiArbeitsplaetze, TwoIssuesFromTheSameUnit)
{
    auto* hier = entnahme(false);
    auto* dort = entnahme(true);
    ASSERT_TRUE(hier && dort);
    for (auto* w : { hier, dort })
        tippen(feld(w, QStringLiteral("txtDaten(22)")), QStringLiteral("20"));

    dialogs.answerYes(meldung(44));
    klicken(hier, QStringLiteral("cmdUebernehmen(1)"));
    EXPECT_EQ(bestand("Menge"), Decimal(10)) << dialogs.lastText().toStdString();

    dialogs2.clear();
    dialogs2.answerYes(meldung(44));
    klicken(dort, QStringLiteral("cmdUebernehmen(1)"));
    EXPECT_EQ(bestand("Menge"), Decimal(10)) << dialogs2.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs2.messages().isEmpty()) << "the refused issue said nothing";
    nieUnterNull();
    nurSystemtexte(dialogs2);
    schliessen(hier);
    schliessen(dort);
}

// The dispatch office starts the processing of an order from a list it read before the order desk
// opened that order again to change it: the processing is refused with the system's message and
// packs nothing, and the order desk's change is saved and packed afterwards.
TEST_F(ZweiArbeitsplaetze, AnOrderOpenedForChangeIsNotProcessedBehindTheDesk)
{
    const qint64 auftrag = auftragErfassen(false, QStringLiteral("10"));
    ASSERT_NE(auftrag, 0);
    auto* dort = verarbeitung(true, auftrag);
    ASSERT_NE(dort, nullptr);

    // the order desk opens the order again from the order control
    auto* kontrolle = menue({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    Arbeitsplatz::waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"));
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes();
    Arbeitsplatz::funktion(kontrolle, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr) << dialogs.lastText().toStdString();

    // the dispatch office's list still shows it released
    dialogs2.clear();
    Arbeitsplatz::funktion(dort, QStringLiteral("Verarbeitung starten"));
    EXPECT_EQ(packscheine(auftrag), 0) << "an order open for its change was packed";
    EXPECT_EQ(dialogs2.lastText(), meldung(sales::modVerkauf::Meldung::ImFensterGeoeffnet))
        << dialogs2.messages().join(u'|').toStdString();
    EXPECT_EQ(reserviert(auftrag), Decimal());

    // the order desk raises the quantity to 25 and saves the position
    karte(w, QStringLiteral("Positionen"));
    auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    Q_EMIT positionen->rowDoubleClicked(0);
    ruhen();
    dialogs.clear();
    Arbeitsplatz::tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("25"));
    Arbeitsplatz::klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(Menge) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }),
        Decimal(25))
        << dialogs.messages().join(u'|').toStdString();
    schliessen(w);
    schliessen(kontrolle);
    EXPECT_EQ(status(auftrag), 15) << "the order keeps its status when the window closes";

    // processed now, from the list read again
    schliessen(dort);
    dort = verarbeitung(true, auftrag);
    ASSERT_NE(dort, nullptr);
    dialogs2.clear();
    Arbeitsplatz::funktion(dort, QStringLiteral("Verarbeitung starten"));
    EXPECT_EQ(packscheine(auftrag), 1) << dialogs2.messages().join(u'|').toStdString();
    EXPECT_EQ(reserviert(auftrag), Decimal(25));
    nieUnterNull();
    nurSystemtexte(dialogs);
    nurSystemtexte(dialogs2);
    schliessen(dort);
}

// An order window left open at the order desk while the dispatch office releases its editing in
// the order control and packs the order: the window's change of a position is refused with the
// system's message, and the packed order keeps what its packing slip holds.
TEST_F(ZweiArbeitsplaetze, AWindowLeftOpenCannotChangeAnOrderPackedMeanwhile)
{
    const qint64 auftrag = auftragErfassen(false, QStringLiteral("10"));
    ASSERT_NE(auftrag, 0);
    auto* kontrolle = menue({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
    ASSERT_NE(kontrolle, nullptr);
    Arbeitsplatz::waehlen(kontrolle, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"));
    ASSERT_GE(zeile(kontrolle, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs.answerYes();
    Arbeitsplatz::funktion(kontrolle, QStringLiteral("Auftrag bearbeiten"));
    auto* w = offen<sales::frmAuftrag>();
    ASSERT_NE(w, nullptr) << dialogs.lastText().toStdString();
    ASSERT_EQ(status(auftrag), 35);

    // the dispatch office releases the editing and packs the order
    auto* freigabe = menue2({ kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftragskontrolle") });
    ASSERT_NE(freigabe, nullptr);
    Arbeitsplatz::waehlen(freigabe, QStringLiteral("cmbVA"), QStringLiteral("In Bearbeitung"));
    ASSERT_GE(zeile(freigabe, QStringLiteral("lvAuftraege"), QString::number(auftrag), 0), 0);
    dialogs2.answerYes();
    Arbeitsplatz::funktion(freigabe, QStringLiteral("Bearbeitung freigeben"));
    ASSERT_EQ(status(auftrag), 15) << dialogs2.messages().join(u'|').toStdString();
    schliessen(freigabe);
    auto* dort = verarbeitung(true, auftrag);
    ASSERT_NE(dort, nullptr);
    Arbeitsplatz::funktion(dort, QStringLiteral("Verarbeitung starten"));
    ASSERT_EQ(packscheine(auftrag), 1) << dialogs2.messages().join(u'|').toStdString();
    schliessen(dort);

    // the order desk raises the quantity to 25 in the window it left open: the packing slip's
    // reservation keeps the quantity box locked, and the save is refused all the same
    karte(w, QStringLiteral("Positionen"));
    auto* positionen = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_EQ(positionen->rowCount(), 1);
    Q_EMIT positionen->rowDoubleClicked(0);
    ruhen();
    EXPECT_FALSE(steuer<ui::TextBox>(w, QStringLiteral("txtDaten(12)"))->isEnabled());
    dialogs.clear();
    Arbeitsplatz::tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("25"));
    Arbeitsplatz::klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(Menge) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag }),
        Decimal(10))
        << "a packed order was changed behind its packing slip";
    EXPECT_TRUE(dialogs.messages().contains(meldung(1384))) << dialogs.messages().join(u'|').toStdString();
    nurSystemtexte(dialogs);
    // a change that was not saved is thrown away on closing
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
    EXPECT_GE(status(auftrag), 40) << "the closing window put back a status over the packing slip";
    schliessen(kontrolle);
    nieUnterNull();
}

// The list windows' functions work on the marked row: "Ausführen" with none marked says so instead
// of doing nothing.
TEST_F(ZweiArbeitsplaetze, AFunctionWithoutAMarkedRowSaysSo)
{
    // a packing slip for its list, an order waiting for its processing
    const qint64 gepackt = auftragErfassen(false, QStringLiteral("5"));
    auto* hier = verarbeitung(false, gepackt);
    ASSERT_NE(hier, nullptr);
    Arbeitsplatz::funktion(hier, QStringLiteral("Verarbeitung starten"));
    ASSERT_EQ(status(gepackt), 40) << dialogs.lastText().toStdString();
    schliessen(hier);
    const qint64 wartet = auftragErfassen(false, QStringLiteral("5"));
    const auto lieferscheine = [&] { return wert(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf")).toLongLong(); };
    const qint64 vorher = lieferscheine();

    struct Fall {
        QStringList pfad;
        const char* liste;
        const char* eintrag;
        QString zeitraumAb; // a list that begins further back
    };
    const QString zweiMonate = QDate::currentDate().addMonths(-2).toString(QStringLiteral("dd.MM.yyyy"));
    for (const Fall& f : { Fall { { kVerkauf, QStringLiteral("Packscheine") }, "lvPackscheine", "Lieferschein erstellen", {} },
             Fall { { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Aufträge verarbeiten") }, "lvAuftraege",
                 "Verarbeitung starten", {} },
             Fall { { kVerkauf, QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsübersicht") }, "lvRechnungen",
                 "Zahlung buchen", zweiMonate } }) {
        SCOPED_TRACE(f.eintrag);
        QWidget* w = menue(f.pfad);
        ASSERT_NE(w, nullptr);
        if (!f.zeitraumAb.isEmpty())
            Arbeitsplatz::tippen(w, QStringLiteral("txtDatum(0)"), f.zeitraumAb);
        auto* lv = steuer<ui::ListView>(w, QString::fromLatin1(f.liste));
        ASSERT_NE(lv, nullptr);
        ASSERT_GT(lv->rowCount(), 0);
        lv->setSelectedRow(-1);
        dialogs.clear();
        Arbeitsplatz::funktion(w, QString::fromUtf8(f.eintrag));
        EXPECT_EQ(dialogs.lastText(), meldung(1382)) << dialogs.messages().join(u'|').toStdString();
        schliessen(w);
    }
    EXPECT_EQ(lieferscheine(), vorher);
    EXPECT_EQ(status(wartet), 15);
    EXPECT_EQ(offen<sales::frmVKRechnungBuchen>(), nullptr);
}

} // namespace
