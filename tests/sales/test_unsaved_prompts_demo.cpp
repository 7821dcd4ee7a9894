// What the sales windows tell a person on the demo database, both engines: an order whose entries
// are saved closes without asking about them; the packing-slip correction takes the new packed
// quantity and says so; a delivery note just posted stays in the work list for its invoice.
#include "db/RowSet.h"
#include "printing/PrintContext.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/modBelege.h"
#include "sales/kette/Verkaufskette.h"
#include "services/frame/WindowContext.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <string_view>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class SalesPrompts : public DemoTest {
protected:
    template <typename W> void drucker(W& w)
    {
        w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        w.druckEinrichten = [](printing::PrintContext& ctx) {
            ctx.drucken = [](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                return printing::engine::PrintOutcome::Printed;
            };
        };
    }
    V::Kontext kette()
    {
        return { session, db(), [](const V::Druck&) {} };
    }
    // An order of `menge` of the demo article under the standard order type, made into a packing
    // slip by the order processing.
    V::Belegkette packschein(const char* menge)
    {
        const sales::modAuftrag::Auftrag a = auftrag(1, { menge });
        auto ctx = kette();
        EXPECT_TRUE(V::PackscheinErstellen(ctx, a.mandant, kunde, session.lngStandort, a.nummer, a.jahr).erledigt());
        V::Belegkette k;
        k.mandant = a.mandant;
        k.standortID = session.lngStandort;
        k.auftragsNr = a.nummer;
        k.auftragsJahr = a.jahr;
        const db::RowSet ps = db().query(QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant "
                                                        "= ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { a.mandant, a.nummer, a.jahr });
        EXPECT_EQ(ps.size(), 1);
        if (!ps.isEmpty()) {
            k.packscheinNr = ps.first().integer(QStringLiteral("PackscheinNr"));
            k.packscheinJahr = qint32(ps.first().integer(QStringLiteral("PackscheinJahr")));
        }
        return k;
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

// A new order of the demo's first customer with a position of its customer article. On the
// positions tab the function box offers "Speichern" and it saves the position typed (with the
// head); a position added with "Hinzufügen" is saved as well; the grey "Reservieren" says why. Either way closing asks nothing
// afterwards (a question the script does not expect fails the test).
TEST_F(SalesPrompts, AnOrderSavedClosesWithoutAQuestion)
{
    const services::frame::WindowContext ctx { session, dialogs, search, kDoku, nullptr };
    sales::frmAuftrag w(ctx);
    services::frame::WindowDirectory verzeichnis;
    verzeichnis.exists = [](const QString& name) { return name == QStringLiteral("frmAuftragReservierung"); };
    w.setWindowDirectory(verzeichnis);
    w.Aufruf(true);
    w.show();
    const auto waehlen = [&w](const char* name, const QString& wert = {}) {
        auto* c = w.control<ui::LookupCombo>(QString::fromLatin1(name));
        if (!wert.isEmpty())
            c->setValue(wert);
        else if (!c->hasValue() && c->rowCount() > 0)
            c->setListIndex(0);
        ASSERT_TRUE(c->hasValue()) << name;
    };
    const auto positionen = [&] {
        return wert(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = ? AND ArtikelNr = '30010'"),
            { session.lngMandant })
            .toLongLong();
    };
    const qint64 vorher = positionen(); // the demo's own orders of the article
    waehlen("cmbKunden", QString::number(kunde));
    waehlen("cmbKundeLieferadressen");
    w.control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    // the customer's order type reserves nothing by hand: the grey button says so
    auto* reservieren = w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"));
    EXPECT_FALSE(reservieren->isEnabled());
    EXPECT_EQ(reservieren->toolTip(), meldung(1380));
    for (const char* menge : { "5", "7" }) {
        SCOPED_TRACE(menge);
        waehlen("cmbKundenArtikel", QStringLiteral("30010"));
        waehlen("cmbLager");
        w.control<ui::TextBox>(QStringLiteral("txtDaten(12)"))->setText(QString::fromLatin1(menge));
        dialogs.clear();
        if (menge == std::string_view("5")) {
            // the entry the box opens on
            EXPECT_EQ(w.control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->text(), QStringLiteral("Speichern"));
            w.Ausfuehren();
        } else {
            w.control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
        }
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(w.geaendert());
    }
    EXPECT_EQ(positionen(), vorher + 2);
    dialogs.clear();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The correction of a packing-slip position asks for the position's new packed quantity, and
// what is entered is the quantity the position keeps: 4 of 10 packed leaves 4, and the other 6
// go back to the stock unit.
TEST_F(SalesPrompts, ThePackingSlipCorrectionTakesTheNewPackedQuantity)
{
    const V::Belegkette k = packschein("10");
    const qint64 einheit
        = wert(QStringLiteral("SELECT BuchungsID FROM Packscheinposition WHERE Mandant = ? AND PackscheinNr = ?"),
            { k.mandant, k.packscheinNr })
              .toLongLong();
    const Decimal reserviertVorher
        = zahl(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit });
    sales::frmPackscheinPositionBearbeiten w(session, dialogs, search, kDoku);
    w.Aufruf(k.mandant, k.packscheinNr, k.packscheinJahr, 1, QStringLiteral("Glasreiniger"), QStringLiteral("St"));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("lblDaten(7)"))->text(), QStringLiteral("Neue Packmenge:"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("10,00"));

    // more than is packed: the message speaks of the new packed quantity
    dialogs.clear();
    w.control<ui::TextBox>(QStringLiteral("txtDaten(7)"))->setText(QStringLiteral("12"));
    EXPECT_EQ(dialogs.lastText(), meldung(60));
    EXPECT_TRUE(meldung(60).contains(QStringLiteral("neue Packmenge")));

    w.control<ui::TextBox>(QStringLiteral("txtDaten(7)"))->setText(QStringLiteral("4"));
    dialogs.clear();
    dialogs.answerYes(meldung(61));
    w.PackmengeAendern();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(zahl(QStringLiteral("SELECT Packmenge FROM Packscheinposition WHERE Mandant = ? AND PackscheinNr = ?"),
                  { k.mandant, k.packscheinNr }),
        Decimal(4));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }),
        reserviertVorher - Decimal(6));
    w.close();
}

// Under "Nach Status" a delivery note posted in the work list stays listed and chosen, so its
// invoice follows from the same list without looking for it under "Alles Anzeigen".
TEST_F(SalesPrompts, APostedDeliveryNoteStaysListedForItsInvoice)
{
    const V::Belegkette ps = packschein("3");
    auto ctx = kette();
    const V::Ergebnis ls = V::LieferscheinErstellen(
        ctx, ps.mandant, ps.standortID, ps.packscheinNr, ps.packscheinJahr, ps.auftragsNr, ps.auftragsJahr, 60, false, false);
    ASSERT_TRUE(ls.erledigt());

    sales::frmLieferscheinVerarbeiten w(session, dialogs, search, kDoku);
    drucker(w);
    w.Aufruf();
    w.show();
    ASSERT_TRUE(w.control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->value()) << "the list opens by status";
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvLieferscheine"));
    const auto zeile = [&] {
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 0) == QString::number(ls.nummer))
                return r;
        return -1;
    };
    ASSERT_GE(zeile(), 0);
    lv->setSelectedRow(zeile());
    dialogs.answerYes(meldung(65));
    w.Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(71));
    ASSERT_GE(zeile(), 0) << "the posted delivery note is still listed";
    EXPECT_EQ(lv->selectedRow(), zeile());
    EXPECT_EQ(lv->text(zeile(), 8), QStringLiteral("80"));

    dialogs.clear();
    w.Ausfuehren(QStringLiteral("4"));
    // the invoice written, by its number
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1470) + u' ')) << dialogs.lastText().toStdString();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = ? AND LieferscheinNr = ? AND "
                                  "LieferscheinJahr = ?"),
                  { ps.mandant, ls.nummer, ls.jahr })
                  .toLongLong(),
        1);
    EXPECT_LT(zeile(), 0) << "invoiced, it has no work left here";
    w.close();
}

} // namespace
} // namespace tarvik::test
