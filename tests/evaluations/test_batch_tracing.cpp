// Batch tracing: a batch received against a purchase order through the stock engine, then
// reserved, delivered and invoiced through the sales chain, shows in both trees with its
// documents and their partners; the grouping of the tracing rows into batch nodes. Both engines.
#include "ChainFixture.h"
#include "db/RowSet.h"
#include "evaluations/chargen/frmChargenverfolgung.h"
#include "evaluations/modBaum.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;
namespace lb = warehouse::modLagerbuchung;
namespace mc = evaluations::modChargenverfolgung;

namespace {

// Stands in for the documentation callback the form's constructor asks for; it opens nothing and
// reports success.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Adds the purchasing side to the sales chain of ChainFixture: a supplier and an open order for 10
// of article "A". The receipt is left to wareneingang(), so a test decides when stock appears.
class BatchTracing : public ChainFixture {
protected:
    BatchTracing()
    {
        session.objConnection = database.shared();
        session.lngStandort = 1;
        session.strSprache = QStringLiteral("DE");
        // Country 2 is what the form later has to show as "Österreich" in the address fields.
        exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1, Strasse, PLZ, ORT, LandID) VALUES (1, 'L100', "
                            "'Chemie Nord', 'Kai 3', '28195', 'Bremen', 2)"));
        exec(QStringLiteral(
            "INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, Verarbeitungsstatus) "
            "VALUES (1, 700, 2026, 1, 'L100', 40)"));
        // The supplier's batch LX-9 stands on the order position and again on the receipt.
        exec(QStringLiteral(
            "INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, LieferantID, "
            "Verarbeitungsstatus, ArtikelNr, Menge, ChargeLieferant) VALUES (1, 700, 2026, 1, 1, 'L100', 10, 'A', 10, "
            "'LX-9')"));
    }

    // The receipt of 10 of "A" in batch CH-A against purchase-order position 700/2026/1.
    void wareneingang()
    {
        // Posting takes two steps: the receipt is first recorded as a temporary booking and
        // committed, then the engine posts it by the IDs returned.
        lb::Zugang z;
        z.buchungsartID = lb::Buchungsart::Bestellung;
        z.artikelNr = QStringLiteral("A");
        z.ort = { 1, 1, 0, 0, {} };
        z.charge = QStringLiteral("CH-A");
        z.verfalldatum = QDate(2027, 6, 30);
        z.chargeLieferant = QStringLiteral("LX-9");
        z.datumBewegung = QDate::currentDate();
        z.mengeneinheitID = 1;
        z.mengeProPack = dez("10");
        z.menge = dez("10");
        z.gesamtgewicht = dez("10");
        z.lieferantID = QStringLiteral("L100");
        // Number, position and year together name the order position. They must match the row
        // inserted in the constructor, or the batch could not be traced back to its order.
        z.belegNr = 700;
        z.belegPosition = 1;
        z.bestelljahr = 2026;
        z.belegdatum = QDate(2026, 5, 4);
        z.preis = dez("2");
        db::UnitOfWork unit(db());
        const QList<qint64> tmp = lb::tmpLagerbuchung(session, unit, z, 1, 0);
        unit.commit();
        // Exactly one booking is expected for the single receipt. ASSERT_EQ can stand here only
        // because the method returns void.
        ASSERT_EQ(lb::Buchungseinheiten(session, db(), { tmp, lb::Art::Frei, true, false }).buchungsIDs.size(), 1);
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

// The texts of the direct children in tree order, without deeper levels, so a test can compare a
// node's whole content at once.
QStringList texte(const ui::TreeView& baum, int knoten)
{
    QStringList out;
    for (const int k : baum.nodeChildren(knoten))
        out.append(baum.nodeText(k));
    return out;
}

TEST_F(BatchTracing, ABatchShowsItsPurchaseAndSalesDocumentsWithTheirPartners)
{
    // The receipt has to come first: the sale below takes its 4 pieces from this stock.
    wareneingang();
    exec(QStringLiteral(
        "INSERT INTO EKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, StandortID, LieferantID) VALUES (1, 55, "
        "2026, 1, 'L100')"));
    // The supplier's invoice is written straight to the tables. It names order position
    // 700/2026/1, which links it to the batch.
    exec(
        QStringLiteral("INSERT INTO EKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, StandortID, "
                       "LieferantID, BestellNr, Bestelljahr, Bestellposition, ArtikelNr) VALUES (1, 55, 2026, 1, 1, 'L100', 700, "
                       "2026, 1, 'A')"));
    const sales::modAuftrag::Auftrag a = auftrag(auftragsart({ false, false, false, false, true, true }), { "4" });
    // Without a completed run there would be no invoice to look up below, so the test stops here.
    ASSERT_EQ(verarbeiten(a).ausgang, sales::modVerkauf::Ausgang::Erledigt);
    // The sales chain assigns the invoice number itself, so it is read back through the order
    // instead of being assumed.
    const qint64 rechnung
        = zahlI(QStringLiteral("SELECT RechnungsNr FROM VKRechnungsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    const qint64 rechnungsjahr = zahlI(
        QStringLiteral("SELECT RechnungsJahr FROM VKRechnungsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });

    evaluations::frmChargenverfolgung w(session, dialogs, search, kDoku);
    w.Aufruf();
    // The third option is preselected; it fills both trees, purchases above and sales below.
    EXPECT_TRUE(w.control<ui::OptionButton>(QStringLiteral("optAuswahl(2)"))->isChecked());
    auto* artikel = w.control<ui::LookupCombo>(QStringLiteral("cmbArtikelCharge"));
    artikel->setValue(QStringLiteral("A"));
    ASSERT_TRUE(artikel->hasValue());
    // The click is emitted by hand so that the form reacts to the chosen article. The batch list
    // is checked straight afterwards.
    Q_EMIT artikel->clicked();
    auto* charge = w.control<ui::LookupCombo>(QStringLiteral("cmbCharge"));
    ASSERT_EQ(charge->rowCount(), 1);
    // No batch has been chosen yet, so this shows all batches of the article, here only CH-A.
    w.Anzeigen();

    auto* oben = w.control<ui::TreeView>(QStringLiteral("tvTable"));
    auto* unten = w.control<ui::TreeView>(QStringLiteral("tvTableVK"));
    // Guards the index access below; on failure the messages the form raised are printed, which
    // usually name the cause.
    ASSERT_GE(oben->nodeCount(), 2) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(oben->nodeText(1), QStringLiteral("Charge: CH-A"));
    EXPECT_TRUE(oben->isNodeExpanded(1)); // a single row opens its batch
    // value(0) gives 0 instead of crashing when the batch has no children, so a missing node ends
    // in a failed comparison.
    const int bestellung = oben->nodeChildren(1).value(0);
    EXPECT_EQ(oben->nodeText(bestellung), QStringLiteral("Bestellung: 2026-700 (Position: 1)"));
    // The whole list is compared, so the order of the information nodes counts too. The stock is
    // the 10 received less the 4 sold.
    EXPECT_EQ(texte(*oben, bestellung),
        (QStringList { QStringLiteral("Charge Lieferant: LX-9"), QStringLiteral("Rechnung: 55"),
            QStringLiteral("Verfalldatum: 30.06.2027"), QStringLiteral("Liefermenge: 10 St"), QStringLiteral("Bestand: 6 St") }));
    EXPECT_EQ(oben->nodeSelectedImage(oben->nodeChildren(bestellung).first()), QStringLiteral("LS"));

    ASSERT_GE(unten->nodeCount(), 2);
    EXPECT_EQ(unten->nodeText(1), QStringLiteral("Charge: CH-A"));
    const int auftragsknoten = unten->nodeChildren(1).value(0);
    EXPECT_EQ(unten->nodeText(auftragsknoten), QStringLiteral("Auftrag: %1-%2 (Position: 1)").arg(a.jahr).arg(a.nummer));
    EXPECT_EQ(texte(*unten, auftragsknoten).value(0), QStringLiteral("Rechnung: %1-%2").arg(rechnungsjahr).arg(rechnung));
    // The sales side shows the quantity of this order, 4, and not the 10 of the receipt.
    EXPECT_EQ(texte(*unten, auftragsknoten).value(2), QStringLiteral("Menge: 4 St"));

    // Reads the box anew on each call, so the same index can be checked before and after a click.
    const auto feld = [&](int i) { return w.control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(); };
    // Clicking a document node fills the boxes with its number, year and partner, here the
    // supplier's address.
    Q_EMIT oben->nodeClicked(bestellung, oben->nodeKey(bestellung));
    EXPECT_EQ(feld(4), QStringLiteral("700"));
    EXPECT_EQ(feld(3), QStringLiteral("2026"));
    EXPECT_EQ(feld(5), QStringLiteral("Chemie Nord"));
    EXPECT_EQ(feld(7), QStringLiteral("28195 / Bremen"));
    EXPECT_EQ(feld(8), QString::fromUtf8("Österreich"));
    // The same boxes now take the customer and the sales order, replacing the supplier's data.
    Q_EMIT unten->nodeClicked(auftragsknoten, unten->nodeKey(auftragsknoten));
    EXPECT_EQ(feld(5), QStringLiteral("Kunde Hundert"));
    EXPECT_EQ(feld(4), QString::number(a.nummer));
    // a batch or information node changes nothing
    Q_EMIT unten->nodeClicked(1, unten->nodeKey(1));
    // An information node is clicked with an empty key. The customer must stay in the boxes,
    // although this node belongs to the supplier's order.
    Q_EMIT oben->nodeClicked(oben->nodeChildren(bestellung).first(), QString());
    EXPECT_EQ(feld(5), QStringLiteral("Kunde Hundert"));

    // "Einkauf" lists the article received against the purchase order
    w.control<ui::OptionButton>(QStringLiteral("optAuswahl(0)"))->click();
    // Chosen again after the switch, because the article must also be found in the list this
    // option offers.
    artikel->setValue(QStringLiteral("A"));
    EXPECT_TRUE(artikel->hasValue());

    // one batch chosen: the document nodes open; "Verkauf" puts sales into the upper tree
    w.control<ui::OptionButton>(QStringLiteral("optAuswahl(1)"))->click();
    EXPECT_TRUE(unten->isHidden());
    artikel->setValue(QStringLiteral("A"));
    Q_EMIT artikel->clicked();
    charge->setValue(QStringLiteral("CH-A"));
    // With a batch chosen, its click alone builds the tree; Anzeigen() is not called again.
    Q_EMIT charge->clicked();
    // Node 1 is the batch, node 2 its first document, which is now the sales order although this
    // is the upper tree.
    EXPECT_EQ(oben->nodeText(2), QStringLiteral("Auftrag: %1-%2 (Position: 1)").arg(a.jahr).arg(a.nummer));
    EXPECT_TRUE(oben->isNodeExpanded(2));
    // Choosing a batch also fills its own data, expiry date and supplier's batch, without a click
    // in the tree.
    EXPECT_EQ(feld(1), QStringLiteral("30.06.2027"));
    EXPECT_EQ(feld(2), QStringLiteral("LX-9"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // nothing of another batch: "Nichts gefunden ..."
    const db::RowSet leer = db().call(QStringLiteral("zrp_mod_ST_Chargenfuehrung"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") },
            { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@Charge"), QStringLiteral("CH-X") },
            { QStringLiteral("@bolEinkaufJN"), true } });
    EXPECT_TRUE(leer.isEmpty());
}

// Builds rows like those the tracing procedure delivers, one per entry of chargen, so the grouping
// can be tested without a database. An empty list gives a result with columns but no rows.
db::RowSet zeilen(const QStringList& chargen, const QString& lieferant = {})
{
    db::RowSet rs(QStringList { QStringLiteral("Charge"), QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"),
        QStringLiteral("Bestellposition"), QStringLiteral("ChargeLieferant"), QStringLiteral("RechnungsNr"),
        QStringLiteral("Verfalldatum"), QStringLiteral("Liefermenge"), QStringLiteral("Mengeneinheit"),
        QStringLiteral("Lagerbestand") });
    // Every row gets its own order number, 10, 11 and so on, so each counts as a separate document
    // even within one batch.
    int n = 0;
    for (const QString& c : chargen)
        rs.appendRow({ c, 10 + n++, 2026, 1, lieferant, QVariant(), QVariant(), 5, QStringLiteral("St"), 5 });
    return rs;
}

// Grouping looks only at the row before: "A, A, B" gives two roots with 2 and 1 documents, while
// "A, B, A" gives three, because the second "A" no longer follows the first. The rows must
// therefore arrive sorted by batch if each batch is to appear once.
TEST(BatchTracingTree, ConsecutiveRowsOfABatchShareOneNode)
{
    // Makes the label number visible in the node text, so the expected texts do not depend on a
    // language.
    const evaluations::Beschriftung label = [](int id) { return QStringLiteral("L%1 ").arg(id); };
    const struct {
        QStringList chargen;
        QList<int> belegeJeWurzel;
    } faelle[] = {
        { { "A", "A", "B" }, { 2, 1 } }, { { "A", "B", "A" }, { 1, 1, 1 } },
        { { "", "", "B" }, { 2, 1 } }, // a first row without a batch opens its own node
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.chargen.join(QLatin1Char(',')).toStdString());
        const QList<evaluations::Knoten> w = mc::Aufbauen(zeilen(f.chargen), true, false, label);
        QList<int> belege;
        for (const evaluations::Knoten& k : w) {
            belege.append(int(k.kinder.size()));
            // All cases have three rows and no chosen batch, so every root stays closed.
            EXPECT_FALSE(k.offen);
        }
        EXPECT_EQ(belege, f.belegeJeWurzel);
        // For the row without a batch the text is just the label, "L0 ".
        EXPECT_EQ(w.first().text, QStringLiteral("L0 ") + f.chargen.first());
    }
    // information nodes: four without the supplier's batch, five with it, the batch first
    EXPECT_EQ(mc::Aufbauen(zeilen({ "A" }), true, false, label).first().kinder.first().kinder.size(), 4);
    // The last flag says that a batch was chosen. It opens the document nodes, while the batch
    // node opens because there is only one row.
    const QList<evaluations::Knoten> mit = mc::Aufbauen(zeilen({ "A" }, QStringLiteral("S-1")), true, true, label);
    ASSERT_EQ(mit.first().kinder.first().kinder.size(), 5);
    EXPECT_EQ(mit.first().kinder.first().kinder.first().text, QStringLiteral("L2 S-1"));
    EXPECT_TRUE(mit.first().offen); // one row
    EXPECT_TRUE(mit.first().kinder.first().offen); // a batch was chosen
    // No rows give no roots at all, not an empty batch node.
    EXPECT_TRUE(mc::Aufbauen(zeilen({}), true, false, label).isEmpty());
}

} // namespace
