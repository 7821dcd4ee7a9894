// A commission order of the demo database, through the windows, both engines: part of its
// position is reserved by hand; reopened, the order window keeps the position's quantity (the
// box is locked and says why, a save of another quantity is refused); once the packing slip is
// made, the reservation window neither reserves more nor deletes; and the chain delivers and
// invoices no more than was ordered. The stock oracle holds after each step. A reserved natural
// rebate is bound as the article is.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class ReservedOrderDemo : public DemoTest {
protected:
    // The order window on `a` as the order control opens it, its position taken into the fields
    // by a double click.
    sales::frmAuftrag& oeffnen(const sales::modAuftrag::Auftrag& a)
    {
        fenster
            = std::make_unique<sales::frmAuftrag>(services::frame::WindowContext { session, dialogs, search, kDoku, nullptr });
        fenster->setWindowDirectory({ [](const QString& n) { return n == QStringLiteral("frmAuftragReservierung"); },
            [this](const QString&) -> services::frame::MaintenanceWindow* {
                reservierung = std::make_unique<sales::frmAuftragReservierung>(session, dialogs, search, kDoku);
                return reservierung.get();
            },
            {} });
        fenster->Aufruf(false, services::frame::DocumentKey { 1, session.lngStandort, a.nummer, a.jahr, kunde });
        auto* liste = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
        EXPECT_EQ(liste->rowCount(), 1);
        Q_EMIT liste->rowDoubleClicked(0);
        return *fenster;
    }
    void schliessen()
    {
        dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
        if (reservierung)
            reservierung->close();
        fenster->close();
        reservierung.reset();
        fenster.reset();
    }
    // "Reservieren" in the order window, then in the reservation window the unit on its bin
    // clicked and `menge` typed and reserved.
    sales::frmAuftragReservierung& reservieren(const char* menge)
    {
        fenster->control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
        EXPECT_TRUE(reservierung);
        sales::frmAuftragReservierung& w = *reservierung;
        auto* baum = w.control<ui::TreeView>(QStringLiteral("tvTable"));
        bool gefunden = false;
        for (int i = 1; i <= baum->nodeCount() && !gefunden; ++i)
            if (baum->nodeText(i).startsWith(platz + QStringLiteral(" ("))) {
                baum->setCurrentNode(i);
                Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
                gefunden = true;
            }
        EXPECT_TRUE(gefunden) << "no node for bin " << platz.toStdString();
        w.control<ui::TextBox>(QStringLiteral("txtArtikel(3)"))->setText(QString::fromLatin1(menge));
        w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
        return w;
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    Decimal position(const sales::modAuftrag::Auftrag& a, const char* spalte)
    {
        return zahl(QStringLiteral("SELECT %1 FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?")
                        .arg(QString::fromLatin1(spalte)),
            { a.nummer, a.jahr });
    }
    Decimal zeilen(const sales::modAuftrag::Auftrag& a)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr "
                                   "= ? AND AuftragsJahr = ?"),
            { a.nummer, a.jahr });
    }
    qint64 status(const sales::modAuftrag::Auftrag& a)
    {
        return wert(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })
            .toLongLong();
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
    StockFixture stock { db(), false };
    std::unique_ptr<sales::frmAuftrag> fenster;
    std::unique_ptr<sales::frmAuftragReservierung> reservierung;
    QString platz; // the bin of the unit reserved on
};

TEST_F(ReservedOrderDemo, AReservedPositionKeepsItsQuantityAndTheChainDeliversNoMoreThanOrdered)
{
    // the demo article's first unit in warehouse 1 with enough free
    const db::RowSet einheit = db().query(QStringLiteral("SELECT BuchungsID, Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 "
                                                         "AND ArtikelNr = ? AND LagerID = 1 AND Menge - COALESCE(Reserviermenge, "
                                                         "0) >= 10 ORDER BY BuchungsID"),
        { kArtikel });
    ASSERT_FALSE(einheit.isEmpty());
    platz = einheit.first().text(QStringLiteral("Stellplatz"));
    // "Kommissionsauftrag": released at once, its goods reserved by hand, the chain stops at
    // the released packing slip
    const sales::modAuftrag::Auftrag a = auftrag(5, { "10" });

    // 4 of 10 reserved by hand
    oeffnen(a);
    EXPECT_TRUE(fenster->control(QStringLiteral("txtDaten(12)"))->isEnabled());
    sales::frmAuftragReservierung& r = reservieren("4");
    EXPECT_EQ(r.control<ui::ListView>(QStringLiteral("lvPositionen"))->rowCount(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(zeilen(a), Decimal(4));
    EXPECT_FALSE(fenster->bolReservierung) << "only part reserved";
    schliessen();
    EXPECT_EQ(status(a), 15);
    stock.orakel();

    // reopened: the quantity, warehouse, article and delivery date are locked and say why
    oeffnen(a);
    for (const char* c : { "txtDaten(12)", "cmbLager", "cmbKundenArtikel", "txtDatum(3)" }) {
        EXPECT_FALSE(fenster->control(QString::fromLatin1(c))->isEnabled()) << c;
        EXPECT_EQ(fenster->control(QString::fromLatin1(c))->toolTip(), meldung(1391)) << c;
    }
    // a quantity that gets into the box all the same is not saved
    dialogs.clear();
    fenster->control<ui::TextBox>(QStringLiteral("txtDaten(12)"))->setText(QStringLiteral("2"));
    fenster->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
    EXPECT_EQ(dialogs.lastText(), meldung(1390));
    EXPECT_EQ(position(a, "Menge"), Decimal(10));
    schliessen();
    EXPECT_EQ(status(a), 15);

    // the order type makes and releases the packing slip: the 4 reserved are packed
    V::Kontext ctx { session, db(), [](const V::Druck&) {} };
    const V::Ergebnis ps = V::PackscheinErstellen(ctx, 1, kunde, session.lngStandort, a.nummer, a.jahr);
    ASSERT_EQ(ps.ausgang, V::Ausgang::Erledigt) << ps.fehler.toStdString();
    EXPECT_EQ(status(a), 55);
    stock.orakel();

    // opened again at 55: the reservation window neither reserves more nor deletes
    oeffnen(a);
    dialogs.clear();
    sales::frmAuftragReservierung& spaet = reservieren("2");
    EXPECT_EQ(dialogs.lastText(), meldung(57));
    auto* lv = spaet.control<ui::ListView>(QStringLiteral("lvPositionen"));
    ASSERT_EQ(lv->rowCount(), 1);
    dialogs.clear();
    lv->setChecked(0, true);
    spaet.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(57));
    EXPECT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(zeilen(a), Decimal(4));
    schliessen();
    EXPECT_EQ(status(a), 55);
    stock.orakel();

    // delivery note, posting and invoice: 4 delivered and invoiced of the 10 ordered
    const V::Ergebnis ls
        = V::LieferscheinErstellen(ctx, 1, session.lngStandort, ps.nummer, ps.jahr, a.nummer, a.jahr, 90, false, false);
    ASSERT_EQ(ls.ausgang, V::Ausgang::Erledigt) << ls.fehler.toStdString();
    EXPECT_EQ(status(a), 90);
    EXPECT_EQ(position(a, "Menge"), Decimal(10));
    EXPECT_EQ(position(a, "Liefermenge"), Decimal(4));
    EXPECT_EQ(position(a, "RechnungsMenge"), Decimal(4));
    stock.orakel();
}

// The glass cleaner carries a natural rebate (its sales data: 1 bottle for every 5, as the
// article window stores it). 10 + 2 reserved by hand: the rebate is bound like the article, in
// the window (its boxes locked, saying why) and where the position is written (the window's save
// and the order routine both refuse a changed rebate quantity or article); the chain then packs,
// delivers and invoices what the position says.
TEST_F(ReservedOrderDemo, AReservedNaturalRebateKeepsItsArticleAndQuantity)
{
    exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET NaturalrabattJN = 1, NaturalArtikelNr = ?, NaturalAbMenge = 5, "
                        "Naturalmenge = 1, NaturalPreis = 0 WHERE Mandant = 1 AND ArtikelNr = ?"),
        { kArtikel, kArtikel });
    platz
        = wert(QStringLiteral("SELECT MIN(Stellplatz) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND LagerID = 1 "
                              "AND Menge - COALESCE(Reserviermenge, 0) >= 12"),
            { kArtikel })
              .toString();
    ASSERT_FALSE(platz.isEmpty());
    const sales::modAuftrag::Auftrag a = auftrag(5, { "10" });

    // the rebate article chosen and the quantity left again: the rebate of 10 bottles is 2,
    // saved with the position
    oeffnen(a);
    auto* nrArtikel = fenster->control<ui::LookupCombo>(QStringLiteral("cmbNaturalarabattArtikel"));
    ASSERT_TRUE(nrArtikel->isEnabled()) << "the article carries no rebate";
    nrArtikel->setValue(kArtikel);
    auto* menge = fenster->control<ui::TextBox>(QStringLiteral("txtDaten(12)"));
    menge->setText(QStringLiteral("10"));
    Q_EMIT menge->focusOut();
    EXPECT_EQ(fenster->control<ui::LookupCombo>(QStringLiteral("cmbNaturalarabattArtikel"))->value(), kArtikel);
    EXPECT_EQ(fenster->control<ui::TextBox>(QStringLiteral("txtDaten(19)"))->text(), QStringLiteral("2"));
    dialogs.clear();
    fenster->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
    EXPECT_EQ(position(a, "Naturalmenge"), Decimal(2)) << dialogs.messages().join(u'|').toStdString();
    Q_EMIT fenster->control<ui::ListView>(QStringLiteral("lvPositionen"))->rowDoubleClicked(0);

    // 10 of the article and 2 of the rebate reserved by hand, each on its own tree
    sales::frmAuftragReservierung& r = reservieren("10");
    auto* baum = r.control<ui::TreeView>(QStringLiteral("tvTable"));
    int nr = 0;
    for (int i = 1; i <= baum->nodeCount(); ++i)
        if (baum->nodeText(i).startsWith(platz + QStringLiteral(" (")))
            nr = i; // the last one: the rebate's tree follows the article's
    ASSERT_NE(nr, 0);
    baum->setCurrentNode(nr);
    Q_EMIT baum->nodeClicked(nr, baum->nodeKey(nr));
    r.control<ui::TextBox>(QStringLiteral("txtNRArtikel(3)"))->setText(QStringLiteral("2"));
    r.control<ui::CommandButton>(QStringLiteral("cmdNRReservieren"))->click();
    EXPECT_EQ(zeilen(a), Decimal(12)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(fenster->bolReservierung);
    EXPECT_TRUE(fenster->bolNRReservierung);
    // the rebate's boxes are locked as the article's are, and say why
    for (const char* c : { "txtDaten(19)", "cmbNaturalarabattArtikel", "txtDaten(12)" }) {
        EXPECT_FALSE(fenster->control(QString::fromLatin1(c))->isEnabled()) << c;
        EXPECT_EQ(fenster->control(QString::fromLatin1(c))->toolTip(), meldung(1391)) << c;
    }
    schliessen();
    stock.orakel();

    // a rebate quantity or article that gets into its box all the same is not saved
    const std::pair<const char*, const char*> aenderungen[]
        = { { "txtDaten(19)", "1" }, { "cmbNaturalarabattArtikel", "10010" } };
    for (const auto& [box, eingabe] : aenderungen) {
        oeffnen(a);
        if (auto* t = fenster->control<ui::TextBox>(QString::fromLatin1(box));
            t && !fenster->control<ui::LookupCombo>(QString::fromLatin1(box)))
            t->setText(QString::fromLatin1(eingabe));
        else
            fenster->control<ui::LookupCombo>(QString::fromLatin1(box))->setValue(QString::fromLatin1(eingabe));
        dialogs.clear();
        fenster->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
        EXPECT_EQ(dialogs.lastText(), meldung(1390)) << box;
        schliessen();
    }
    // nor by the order routine (the cash desk's and the demo's way)
    const db::RowSet gespeichert
        = db().query(QStringLiteral("SELECT * FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { a.nummer, a.jahr });
    ASSERT_EQ(gespeichert.size(), 1);
    const db::Row g = gespeichert.first();
    for (const auto& [anderer, andere] : { std::pair { "10030", "1" }, { "10010", "2" }, { "", "" } }) {
        sales::modAuftrag::Position p;
        p.artikelNr = g.text(QStringLiteral("ArtikelNr"));
        p.menge = g.decimal(QStringLiteral("Menge"));
        p.preis = g.decimal(QStringLiteral("Preis"));
        p.preisProEinheitID = g.value(QStringLiteral("PreisProEinheitID"));
        p.mengeneinheitID = g.value(QStringLiteral("MengeneinheitID"));
        p.versandLagerID = g.value(QStringLiteral("VersandLagerID"));
        p.ust = g.decimal(QStringLiteral("ust"));
        p.liefertermin = g.date(QStringLiteral("Liefertermin")).date();
        p.naturalArtikelNr = QString::fromLatin1(anderer);
        p.naturalmenge = *andere ? Decimal::parseC(QString::fromLatin1(andere))->toVariant() : QVariant();
        p.reserviert = p.nrReserviert = true;
        db::UnitOfWork unit(db());
        try {
            sales::modAuftrag::PositionSpeichern(session, unit, a, session.lngStandort, 1, p, 15);
            ADD_FAILURE() << "the rebate " << anderer << " x " << andere << " was saved";
        } catch (const sales::modAuftrag::Auftragsfehler& e) {
            EXPECT_EQ(e.meldung(), sales::modAuftrag::Auftragsfehler::ReservierungBindet) << anderer;
        }
    }
    EXPECT_EQ(position(a, "Naturalmenge"), Decimal(2));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT NaturalArtikelNr FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })
            .toString(),
        kArtikel);

    // packed, delivered and invoiced as the position says: 10 and 2 of the rebate
    V::Kontext ctx { session, db(), [](const V::Druck&) {} };
    const V::Ergebnis ps = V::PackscheinErstellen(ctx, 1, kunde, session.lngStandort, a.nummer, a.jahr);
    ASSERT_EQ(ps.ausgang, V::Ausgang::Erledigt) << ps.fehler.toStdString();
    const V::Ergebnis ls
        = V::LieferscheinErstellen(ctx, 1, session.lngStandort, ps.nummer, ps.jahr, a.nummer, a.jahr, 90, false, false);
    ASSERT_EQ(ls.ausgang, V::Ausgang::Erledigt) << ls.fehler.toStdString();
    EXPECT_EQ(position(a, "Liefermenge"), Decimal(10));
    EXPECT_EQ(position(a, "NRLiefermenge"), Decimal(2));
    stock.orakel();
}

} // namespace
} // namespace tarvik::test
