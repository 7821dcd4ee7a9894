// The order window at the screen on the demo database, reached through the menus as a person
// works: a customer entered in the customer window without a price basis clicked gets its
// orders, as does a customer of an older database that has none; a discount above 100 % is
// refused by its box; a position the database refuses is logged as the position's; and the
// figures beside the position (gross weight, available stock, the reservation window's stock)
// are those of the row chosen and of what was just reserved. Both engines.
#include "Arbeitsplatz.h"
#include "articles/frmKundenartikelstamm.h"
#include "core/Decimal.h"
#include "db/RowSet.h"
#include "partners/frmKundenLieferadressen.h"
#include "partners/frmKundenstamm.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <QToolButton>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kVerkauf = QStringLiteral("Verkauf");
const QStringList kAuftragAnlegen { kVerkauf, QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") };

class AuftragAmSchirm : public Arbeitsplatz {
protected:
    // The first row of a lookup combo, as a person picks the first entry of its list.
    void erste(QWidget* fenster, const char* combo)
    {
        auto* c = steuer<ui::LookupCombo>(fenster, QString::fromLatin1(combo));
        ASSERT_NE(c, nullptr);
        ASSERT_GT(c->rowCount(), 0) << combo;
        c->setFocus();
        c->setListIndex(0);
        Q_EMIT c->clicked();
        ruhen();
    }
    // A new order of `kunde` (its name as the list shows it) under the order type `art`, to its
    // delivery address of the same name; the positions tab in front.
    sales::frmAuftrag* neuerAuftrag(const QString& kunde, const QString& art)
    {
        auto* w = menue<sales::frmAuftrag>(kAuftragAnlegen);
        if (!w)
            return nullptr;
        waehlen(w, QStringLiteral("cmbKunden"), kunde);
        waehlen(w, QStringLiteral("cmbAuftragsarten"), art);
        waehlen(w, QStringLiteral("cmbKundeLieferadressen"), kunde);
        karte(w, QStringLiteral("Positionen"));
        return w;
    }
    qint64 positionen(qint64 auftrag)
    {
        return zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { auftrag });
    }
    Decimal dezimal(QWidget* fenster, const char* box)
    {
        return ui::TextBox::parseDecimal(text(fenster, box)).value_or(Decimal(-1));
    }
    // The unit on the article's first bin with room for `menge` in "Regallager Hafen": its bin.
    QString platzMit(const QString& artikel, int menge)
    {
        return wert(QStringLiteral("SELECT MIN(b.Stellplatz) FROM Buchungseinheiten b JOIN Lager l ON l.Mandant = b.Mandant AND "
                                   "l.LagerID = b.LagerID WHERE b.Mandant = 1 AND b.ArtikelNr = ? AND l.Lager = 'Regallager "
                                   "Hafen' AND b.Menge - COALESCE(b.Reserviermenge, 0) >= ?"),
            { artikel, menge })
            .toString();
    }
};

// A customer entered in the customer window, its delivery address and its article added from
// there, saved without a click on a price option: it is stored with the default basis "aus
// Preisliste" (as the ABC class is stored with "A"), and its order is entered and saved. A
// customer of an older database that has no basis at all orders with the same default.
TEST_F(AuftragAmSchirm, ACustomerSavedWithoutAPriceOptionGetsItsOrder)
{
    QToolButton* modus = haupt().btnBearbeiten();
    ASSERT_NE(modus, nullptr);
    ASSERT_EQ(modus->text(), QStringLiteral("Bearbeiten"));
    modus->click(); // "Anlage"
    auto* k = menue<partners::frmKundenstamm>(
        { QStringLiteral("Adressen"), QStringLiteral("Kunden"), QStringLiteral("Kundenstamm") });
    ASSERT_NE(k, nullptr);
    modus->click(); // back to "Bearbeiten" for the windows opened from here
    // the country first: choosing it empties the postcode
    for (const char* c : { "cmbAnreden", "cmbLaender", "cmbZahlungsarten", "cmbZahlungsbedingungen" })
        erste(k, c);
    for (auto [box, eingabe] : { std::pair { "txtDaten(0)", "88001" }, { "txtDaten(2)", "Hafenkontor Test GmbH" },
             { "txtDaten(3)", "Einkauf" }, { "txtDaten(4)", "Kaistraße 4" }, { "txtDaten(5)", "Hamburg" },
             { "txtDaten(7)", "040 123456" }, { "cmbPLZ", "20457" } })
        tippen(k, QString::fromLatin1(box), QString::fromUtf8(eingabe));
    // no price option clicked: the window shows its default, as it does for the ABC class
    karte(k, QStringLiteral("Konditionen 2"));
    EXPECT_EQ(ui::checkedOption(k, QStringLiteral("optPreise")), 0);
    EXPECT_EQ(ui::checkedOption(k, QStringLiteral("optABC")), 0);
    dialogs.clear();
    funktion(k, QStringLiteral("Speichern"));
    ASSERT_EQ(dialogs.lastText(), meldung(0)) << gelb(k).join(u'|').toStdString() << " " << logbuch().toStdString();
    const qint64 kunde = 88001;
    EXPECT_EQ(zahlI(QStringLiteral("SELECT VKPreis FROM Kunden WHERE Mandant = 1 AND KundenID = ?"), { kunde }), 0);

    // its delivery address and its article, each in the window the customer window opens
    karte(k, QStringLiteral("Lieferadressen"));
    klicken(k, QStringLiteral("Lieferadresse hinzufügen"));
    auto* adresse = offen<partners::frmKundenLieferadressen>();
    ASSERT_NE(adresse, nullptr) << dialogs.lastText().toStdString();
    erste(adresse, "cmbLaender");
    for (auto [box, eingabe] : { std::pair { "txtDaten(2)", "Hafenkontor Test GmbH" }, { "txtDaten(3)", "Wareneingang" },
             { "txtDaten(4)", "Kaistraße 6" }, { "txtDaten(5)", "Hamburg" }, { "txtDaten(7)", "040 654321" },
             { "cmbPLZ", "20457" } })
        tippen(adresse, QString::fromLatin1(box), QString::fromUtf8(eingabe));
    dialogs.clear();
    funktion(adresse, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.lastText(), meldung(0)) << gelb(adresse).join(u'|').toStdString();
    schliessen(adresse);
    karte(k, QStringLiteral("Artikel"));
    klicken(k, QStringLiteral("Artikel hinzufügen"));
    auto* artikel = offen<articles::frmKundenartikelstamm>();
    ASSERT_NE(artikel, nullptr) << dialogs.lastText().toStdString();
    waehlen(artikel, QStringLiteral("cmbVerkaufsArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    tippen(artikel, QStringLiteral("txtDaten(3)"), QStringLiteral("HK-GR-1"));
    tippen(artikel, QStringLiteral("txtDaten(4)"), QStringLiteral("Glasreiniger 1 l"));
    dialogs.clear();
    funktion(artikel, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.lastText(), meldung(0)) << gelb(artikel).join(u'|').toStdString();
    schliessen(artikel);
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(k);

    // the order: entered, its price basis the customer's, and saved
    const auto bestellen = [&](const QString& name) -> qint64 {
        auto* w = neuerAuftrag(name, QStringLiteral("Auftrag zur Prüfung"));
        if (!w)
            return 0;
        const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
        EXPECT_EQ(ui::checkedOption(w, QStringLiteral("optPreise")), 0) << name.toStdString();
        if (!steuer<ui::LookupCombo>(w, QStringLiteral("cmbTourSpeditionen"))->hasValue())
            erste(w, "cmbTourSpeditionen");
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
        waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("5"));
        dialogs.clear();
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        EXPECT_EQ(steuer<ui::ListView>(w, QStringLiteral("lvPositionen"))->rowCount(), 1)
            << name.toStdString() << ": " << dialogs.messages().join(u'|').toStdString() << " " << logbuch().toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
        schliessen(w);
        return nummer;
    };
    const qint64 neu = bestellen(QStringLiteral("Hafenkontor Test GmbH"));
    EXPECT_EQ(positionen(neu), 1);
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT PreisfindungID FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ? AND KundenID = ?"),
            { neu, kunde }),
        0);

    // a customer of an older database, saved when the window gave no default
    exec(QStringLiteral("UPDATE Kunden SET VKPreis = NULL WHERE Mandant = 1 AND Name1 = 'Alpen Labor KG'"));
    const qint64 alt = bestellen(QStringLiteral("Alpen Labor KG"));
    EXPECT_EQ(positionen(alt), 1);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT PreisfindungID FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { alt }), 0);
}

// A discount above 100 % is refused by its box with the system's message, and by the save:
// nothing is stored, nothing goes to the log book. A position the database refuses (here: an
// article whose master row holds a negative gross weight) is logged as the position's.
TEST_F(AuftragAmSchirm, TheDiscountBoxRefusesMoreThan100PercentAndAFailedPositionIsLoggedAsThePositions)
{
    auto* w = neuerAuftrag(QStringLiteral("Nordlicht Farben GmbH"), QStringLiteral("Auftrag zur Prüfung"));
    ASSERT_NE(w, nullptr);
    const qint64 nummer = text(w, "txtDaten(0)").toLongLong();
    const qint64 logbuchVorher = zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
    for (const char* rabatt : { "125", "100,01", "-5" }) {
        dialogs.clear();
        tippen(w, QStringLiteral("txtDaten(14)"), QString::fromLatin1(rabatt));
        const QString gemeldet = dialogs.messages().join(u'|');
        EXPECT_TRUE(!gemeldet.isEmpty() && gemeldet.contains(meldung(1392))) << rabatt << ": " << gemeldet.toStdString();
        dialogs.clear();
        klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        EXPECT_FALSE(dialogs.messages().isEmpty()) << rabatt << ": saved";
        EXPECT_EQ(positionen(nummer), 0) << rabatt;
    }
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuchVorher) << logbuch().toStdString();
    // 100 % is a discount still: the position is stored with value 0
    tippen(w, QStringLiteral("txtDaten(14)"), QStringLiteral("100"));
    dialogs.clear();
    klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    EXPECT_EQ(positionen(nummer), 1) << dialogs.messages().join(u'|').toStdString();

    // the database fails on the article's last-sale figures: the log book names the position
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Aceton technisch, Kanister 10 l"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("2"));
    db().execDirect(QStringLiteral("ALTER TABLE ArtikelstammVerkauf RENAME TO ArtikelstammVerkaufWeg"));
    dialogs.clear();
    klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    EXPECT_EQ(positionen(nummer), 1);
    const db::RowSet zeile = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC LIMIT 1"));
    ASSERT_FALSE(zeile.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zeile.first().text(QStringLiteral("Funktion")),
        QStringLiteral("AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftrag"));
    EXPECT_EQ(zeile.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Auftragsposition"));
    db().execDirect(QStringLiteral("ALTER TABLE ArtikelstammVerkaufWeg RENAME TO ArtikelstammVerkauf"));
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
}

// The gross weight is the article's chosen, not the one chosen before.
TEST_F(AuftragAmSchirm, TheGrossWeightIsTheChosenArticles)
{
    auto* w = neuerAuftrag(QStringLiteral("Nordlicht Farben GmbH"), QStringLiteral("Auftrag zur Prüfung"));
    ASSERT_NE(w, nullptr);
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    const std::pair<const char*, const char*> faelle[] = { { "Aceton technisch, Kanister 10 l", "8,50" },
        { "Zitronensäure, Sack 25 kg", "25,00" }, { "Glasreiniger, Flasche 1 l", "1,10" } };
    for (const auto& [artikel, gewicht] : faelle) {
        waehlen(w, QStringLiteral("cmbKundenArtikel"), QString::fromUtf8(artikel));
        EXPECT_EQ(text(w, "txtDaten(3)"), QString::fromLatin1(gewicht)) << artikel << " chosen";
        tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("2"));
        EXPECT_EQ(text(w, "txtDaten(3)"), QString::fromLatin1(gewicht)) << artikel << " with its quantity";
    }
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
}

// Reserved by hand: the reservation window's totals and the order window's available stock
// show the stock as it is after the reservation, and the confirmation names what was written.
TEST_F(AuftragAmSchirm, AfterAReservationBothWindowsShowTheNewStock)
{
    auto* w = neuerAuftrag(QStringLiteral("Rheinchemie AG"), QStringLiteral("Kommissionsauftrag"));
    ASSERT_NE(w, nullptr);
    waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("10"));
    klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    auto* liste = steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    ASSERT_EQ(liste->rowCount(), 1) << dialogs.lastText().toStdString();
    Q_EMIT liste->rowDoubleClicked(0);
    ruhen();
    const Decimal verfuegbar = dezimal(w, "txtDaten(15)");
    ASSERT_GE(verfuegbar, Decimal(10));

    klicken(w, QStringLiteral("Reservieren"));
    auto* r = offen<sales::frmAuftragReservierung>();
    ASSERT_NE(r, nullptr) << dialogs.lastText().toStdString();
    const Decimal reserviertVorher = dezimal(r, "txtArtikel(6)");
    const Decimal frei = dezimal(r, "txtArtikel(10)");
    const QString platz = platzMit(QStringLiteral("10030"), 10);
    ASSERT_FALSE(platz.isEmpty());
    auto* baum = steuer<ui::TreeView>(r, QStringLiteral("tvTable"));
    int knoten = 0;
    for (int i = 1; i <= baum->nodeCount() && knoten == 0; ++i)
        if (baum->nodeText(i).startsWith(platz + QStringLiteral(" (")))
            knoten = i;
    ASSERT_NE(knoten, 0) << "no unit on bin " << platz.toStdString();
    baum->setCurrentNode(knoten);
    Q_EMIT baum->nodeClicked(knoten, baum->nodeKey(knoten));
    ruhen();
    dialogs.clear();
    steuer<ui::CommandButton>(r, QStringLiteral("cmdReservieren"))->click();
    ruhen();
    const db::RowSet zeile = db().query(QStringLiteral("SELECT r.BuchungsID, r.Menge FROM AuftragsReservierungen r JOIN "
                                                       "Auftragskopf k ON k.Mandant = r.Mandant AND k.AuftragsNr = r.AuftragsNr "
                                                       "WHERE r.Mandant = 1 AND k.KundenID = (SELECT KundenID FROM Kunden WHERE "
                                                       "Mandant = 1 AND Name1 = 'Rheinchemie AG')"));
    ASSERT_EQ(zeile.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zeile.first().decimal(QStringLiteral("Menge")), Decimal(10));
    // the reservation window's totals, and the order window's available stock
    EXPECT_EQ(dezimal(r, "txtArtikel(6)"), reserviertVorher + Decimal(10));
    EXPECT_EQ(dezimal(r, "txtArtikel(10)"), frei - Decimal(10));
    EXPECT_EQ(dezimal(w, "txtDaten(15)"), verfuegbar - Decimal(10));
    // the confirmation: quantity and unit, article, batch, stock unit, warehouse
    EXPECT_EQ(dialogs.messages(),
        QStringList { meldung(1393)
            + QStringLiteral(" 10,00 St, 10030, -, %1, Regallager Hafen")
                  .arg(zeile.first().integer(QStringLiteral("BuchungsID"))) });
    orakel();
    schliessen(r);
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
}

} // namespace
