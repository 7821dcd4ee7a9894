// The stock overview of an article over the stock the engine keeps: after receipts,
// reservations, blocked and quarantined receipts, a transfer and an issue the site totals are the
// article's stock and each site's batch rows add up to the batch accounts; the tree's shape for
// each depth with its fallbacks; the window's totals and availability. Both engines.
#include "StockFixture.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "evaluations/bestand/frmBestandsUebersicht.h"
#include "evaluations/modBaum.h"
#include "evaluations/procedures.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;
namespace mb = evaluations::modBestand;

namespace {

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class StockOverview : public DbTest {
protected:
    StockOverview()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
        stock.session.strSprache = QStringLiteral("DE");
        stock.exec(QStringLiteral("UPDATE Artikelstamm SET LagerJN = 1 WHERE Mandant = 1"));
        stock.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 2, 'Aussenlager')"));
        stock.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 2, 2, 'Freilager')"));
    }

    // Batch CH1: 10 into bin 01-01-01, 2 of it reserved, 3 moved to bin 01-01-02, 3 more into
    // quarantine in zone A without a bin; CH2: 5 blocked into bin 01-01-02; CH3: 4 at the second
    // site (a warehouse without areas), 1 issued.
    void bewegen()
    {
        const qint64 u1 = stock
                              .zugang(QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("10"),
                                  StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, QStringLiteral("CH1"))
                              .first();
        db::UnitOfWork::retrying(db(),
            [&](db::UnitOfWork& unit) { StockFixture::reservieren(stock.session, unit, u1, QStringLiteral("B"), dez("2")); });
        stock.umbuchen(u1, QStringLiteral("3"), QStringLiteral("3"), StockFixture::platz(QStringLiteral("01-01-02")));
        stock.zugang(QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("3"), { 1, 1, 1, 1, {} }, lb::Art::Quarantaene,
            QStringLiteral("CH1"));
        stock.zugang(QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("5"),
            StockFixture::platz(QStringLiteral("01-01-02")), lb::Art::Sperrbestand, QStringLiteral("CH2"));
        const qint64 u3 = stock
                              .zugang(QStringLiteral("B"), QStringLiteral("4"), QStringLiteral("4"), { 2, 2, 0, 0, {} },
                                  lb::Art::Frei, QStringLiteral("CH3"))
                              .first();
        stock.entnehmen(u3, QStringLiteral("1"), QStringLiteral("1"));
        stock.orakel();
    }

    mb::Uebersicht baum(mb::Tiefe tiefe, const QString& charge = {})
    {
        return mb::Aufbauen(db(), 1, QStringLiteral("B"), charge, tiefe, [](int id) { return QStringLiteral("L%1").arg(id); });
    }

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

// The tree as text, places and batch rows only: "text[child,child]".
QString form(const QList<evaluations::Knoten>& knoten)
{
    QStringList teile;
    for (const evaluations::Knoten& k : knoten) {
        if (k.bild == QLatin1String("amount"))
            continue;
        const QString kinder = form(k.kinder);
        teile.append(k.text + (kinder.isEmpty() ? QString() : QLatin1Char('[') + kinder + QLatin1Char(']')));
    }
    return teile.join(QLatin1Char(','));
}

TEST_F(StockOverview, SiteTotalsAreTheArticlesStockAndBatchRowsItsBatchAccounts)
{
    bewegen();
    const mb::Uebersicht u = baum(mb::Standorte);
    const db::RowSet artikel
        = db().query(QStringLiteral("SELECT Lagerbestand, Reserviermenge, Quarantaenemenge, Sperrmenge, "
                                    "Vormerkungen FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'B'"));
    const char* const spalten[] = { "Lagerbestand", "Reserviermenge", "Quarantaenemenge", "Sperrmenge", "Vormerkungen" };
    Decimal frei = lb::gerundet(artikel.first().decimal(QStringLiteral("Lagerbestand")));
    for (int i = 0; i < 5; ++i) {
        const Decimal soll = lb::gerundet(artikel.first().decimal(QString::fromLatin1(spalten[i])));
        EXPECT_EQ(u.summen[std::size_t(i)], soll) << spalten[i];
        if (i > 0)
            frei -= soll;
    }
    EXPECT_EQ(u.summen[5], frei);
    EXPECT_EQ(u.summen[0], dez("21"));
    EXPECT_EQ(u.summen[5], dez("11"));

    // per site and batch, added over the sites: the batch account
    const db::RowSet zeilen = evaluations::Bestand(db(),
        db::Params { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("ArtikelNr"), QStringLiteral("B") } },
        evaluations::Ebene::Standort, true);
    for (const db::Row c : db().query(QStringLiteral("SELECT * FROM Chargenkonto WHERE Mandant = 1 AND ArtikelNr = 'B'"))) {
        SCOPED_TRACE(c.text(QStringLiteral("Charge")).toStdString());
        for (const char* spalte : { "Menge", "Reserviermenge", "Quarantaenemenge", "Sperrmenge", "Vormerkungen" }) {
            Decimal summe;
            for (const db::Row r : zeilen)
                if (r.text(QStringLiteral("Charge")) == c.text(QStringLiteral("Charge")))
                    summe += r.decimal(QString::fromLatin1(spalte));
            const QString konto
                = QLatin1String(spalte) == QLatin1String("Menge") ? QStringLiteral("Lagerbestand") : QString::fromLatin1(spalte);
            EXPECT_EQ(summe, lb::gerundet(c.decimal(konto))) << spalte;
        }
    }
    // one batch: its account alone
    const mb::Uebersicht ch2 = baum(mb::Standorte, QStringLiteral("CH2"));
    EXPECT_EQ(ch2.summen[0], dez("5"));
    EXPECT_EQ(ch2.summen[3], dez("5"));
    EXPECT_EQ(ch2.summen[5], Decimal());
    EXPECT_TRUE(baum(mb::Standorte, QStringLiteral("CH9")).wurzeln.isEmpty());
}

TEST_F(StockOverview, DepthGivesTheTreeWithItsFallbacks)
{
    bewegen();
    const struct {
        mb::Tiefe tiefe;
        const char* form;
    } faelle[] = {
        { mb::Standorte, "Zentrallager[CH1 ( 13 St ),CH2 ( 5 St )],Aussenlager[CH3 ( 3 St )]" },
        { mb::Lager, "Zentrallager[Regallager ( 18 )[CH1 ( 13 St ),CH2 ( 5 St )]],Aussenlager[Freilager ( 3 )[CH3 ( 3 St )]]" },
        // areas carry their quantities; a warehouse without areas shows its batch rows
        { mb::Lagerbereiche, "Zentrallager[Regallager ( 18 )[Halle 1]],Aussenlager[Freilager ( 3 )[CH3 ( 3 St )]]" },
        // below the zone: the zone's batch rows for the stock without a bin name, then one node per
        // bin and batch
        { mb::Stellplaetze,
            "Zentrallager[Regallager ( 18 )[Halle 1[Zone A[CH1 ( 13 St ),CH2 ( 5 St ),01-01-01 ( 7 St ),01-01-02 ( 3 St "
            "),01-01-02 ( 5 "
            "St )]]]],Aussenlager[Freilager ( 3 )[CH3 ( 3 St )]]" },
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.tiefe));
        const mb::Uebersicht u = baum(f.tiefe);
        EXPECT_EQ(form(u.wurzeln), QString::fromLatin1(f.form));
        EXPECT_EQ(u.summen[0], dez("21")); // the totals are the sites' whatever the depth
    }
    // quantity nodes: an area at the deepest level shows its five; a bin's batch row adds its batch
    const mb::Uebersicht bereiche = baum(mb::Lagerbereiche);
    QStringList mengen;
    for (const evaluations::Knoten& k : bereiche.wurzeln.first().kinder.first().kinder.first().kinder)
        mengen.append(k.text);
    EXPECT_EQ(mengen, (QStringList { "L1: 18", "L2: 5", "L3: 3", "L5: 0", "L4: 2" }));
    const mb::Uebersicht stellplaetze = baum(mb::Stellplaetze);
    const evaluations::Knoten& bin = stellplaetze.wurzeln.first().kinder.first().kinder.first().kinder.first().kinder.at(2);
    ASSERT_EQ(bin.kinder.size(), 6);
    EXPECT_EQ(bin.kinder.last().text, QStringLiteral("L7: CH1"));
}

TEST_F(StockOverview, WindowShowsTotalsAndAvailabilityInTheSessionsFormat)
{
    stock.exec(
        QStringLiteral("INSERT INTO Buchungseinheiten (Mandant, BuchungsID, ArtikelNr, StandortID, LagerID, Menge, "
                       "Reserviermenge, Quarantaenemenge, Sperrmenge, Vormerkungen) VALUES (1, 9001, 'A', 1, 1, 10, 2, 1, 0.5, "
                       "1.5)"));
    evaluations::frmBestandsUebersicht w(stock.session, dialogs, search, kDoku);
    w.Aufruf();
    const auto feld = [&](int i) { return w.control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(); };
    EXPECT_EQ(feld(3), QStringLiteral("0,00"));
    auto* artikel = w.control<ui::LookupCombo>(QStringLiteral("cmbLagerArtikelstamm"));
    artikel->setValue(QStringLiteral("A"));
    ASSERT_TRUE(artikel->hasValue());
    Q_EMIT artikel->clicked(); // no batches: shown at once
    EXPECT_FALSE(w.control<ui::LookupCombo>(QStringLiteral("cmbCharge"))->isEnabled());
    EXPECT_EQ((QStringList { feld(3), feld(4), feld(5), feld(6), feld(7), feld(8) }),
        (QStringList { "10", "2", "1", "0,5", "1,5", "5" }));
    auto* tree = w.control<ui::TreeView>(QStringLiteral("tvTable"));
    EXPECT_EQ(tree->nodeText(1), QStringLiteral("Zentrallager"));
    EXPECT_EQ(tree->nodeText(3), QStringLiteral("Bestand: 10")); // the label from the database

    // depth boxes: each level only below a ticked one, every click clears the deeper ones
    const auto box = [&](const char* name) { return w.control<ui::CheckBox>(QString::fromLatin1(name)); };
    EXPECT_FALSE(box("chkLagerbereich")->isEnabled());
    box("chkLager")->click();
    box("chkLagerbereich")->click();
    box("chkLagerzone")->click();
    box("chkStellplaetze")->click();
    EXPECT_TRUE(box("chkStellplaetze")->isChecked());
    box("chkLager")->click(); // unticked: the three below unticked and locked
    for (const char* name : { "chkLagerbereich", "chkLagerzone", "chkStellplaetze" }) {
        EXPECT_FALSE(box(name)->isChecked()) << name;
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    box("chkLager")->click(); // ticked again: only the next level is free
    EXPECT_TRUE(box("chkLagerbereich")->isEnabled());
    EXPECT_FALSE(box("chkLagerzone")->isEnabled());

    // an article without stock: "Nichts gefunden ..." and the totals 0,00
    artikel->setValue(QStringLiteral("B"));
    Q_EMIT artikel->clicked();
    EXPECT_TRUE(w.control<ui::LookupCombo>(QStringLiteral("cmbCharge"))->isEnabled()); // managed in batches
    w.control<ui::CommandButton>(QStringLiteral("cmdAnzeigen"))->click();
    EXPECT_EQ(tree->nodeCount(), 1);
    EXPECT_EQ(tree->nodeText(1), QStringLiteral("Nichts gefunden ..."));
    EXPECT_EQ(feld(8), QStringLiteral("0,00"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
