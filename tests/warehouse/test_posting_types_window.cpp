// The posting-type window as a person uses it: clicks on the flags and what the boxes show,
// saving a new type, and the system types that stay journalled, unlocked and undeletable.
#include "StockFixture.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmBuchungsarten.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Drives the posting-type window through mouse clicks and checks what the boxes show, what reaches
// the Buchungsarten table and which dialogs appear. A test opens a fresh window with open(),
// changes flags with click(), saves or deletes with run() and compares checked(), single controls
// or query results. The window works on the fixture's session and the shared database, so SQL
// executed before open() shapes the rows it loads. Expected questions have to be answered in
// dialogs before run() is called, because the click is handled before run() returns.
const QStringList kBoxen { "chkZugangJN", "chkAbgangJN", "chkUmbuchungJN", "chkProtokollierungJN", "chkTransportbestätigungJN",
    "chkSystemJN", "chkEinkaufJN", "chkVerkaufJN", "chkDruchschnittJN", "chkWareneingangssperreJN" };

class PostingTypesWindow : public DbTest {
protected:
    PostingTypesWindow()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
    }

    // Replaces the window held by the fixture, so control pointers fetched from an earlier one are
    // dead afterwards and must be fetched again. With true the window starts on a new type, with
    // false on the first existing one.
    warehouse::frmBuchungsarten& open(bool anlegen)
    {
        window = std::make_unique<warehouse::frmBuchungsarten>(
            stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf(anlegen);
        return *window;
    }
    void click(const QString& box)
    {
        auto* b = window->control<ui::CheckBox>(box);
        ASSERT_NE(b, nullptr) << box.toStdString();
        // The click lands near the left edge at half height, where the check mark is drawn. The
        // middle of a wide box could lie beyond its label, where a check box does not react.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // The checked boxes, in the order of kBoxen.
    QStringList checked()
    {
        QStringList on;
        // Comparison with the expected list depends on order, so expectations follow kBoxen and
        // not the order of the clicks. chkSperreJN is not in that list and has to be checked by
        // itself.
        for (const QString& b : kBoxen)
            if (window->control<ui::CheckBox>(b)->isChecked())
                on.append(b);
        return on;
    }
    // In these tests "1" saves the shown type and "2" deletes it.
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    // Declared last and therefore destroyed first, before the session, dialogs and search that
    // were passed to its constructor.
    std::unique_ptr<warehouse::frmBuchungsarten> window;
};

struct Klickfolge {
    QStringList klicks;
    QStringList boxen;
};

TEST_F(PostingTypesWindow, ClicksKeepTheFlagsRules)
{
    // A transfer implies receipt and issue: clicking Umbuchung then Abgang first checks all three,
    // then clears Abgang and with it Umbuchung, leaving Zugang. Setting both halves sets the
    // transfer, but switching the transfer off leaves both halves on. Transport confirmation
    // switches journalling on and leaves it on when it goes. Of purchase, sales and average price
    // the last one clicked stays.
    const QList<Klickfolge> faelle = {
        { { "chkUmbuchungJN" }, { "chkZugangJN", "chkAbgangJN", "chkUmbuchungJN" } },
        { { "chkUmbuchungJN", "chkAbgangJN" }, { "chkZugangJN" } },
        { { "chkZugangJN", "chkAbgangJN" }, { "chkZugangJN", "chkAbgangJN", "chkUmbuchungJN" } },
        { { "chkUmbuchungJN", "chkUmbuchungJN" }, { "chkZugangJN", "chkAbgangJN" } },
        { { "chkTransportbestätigungJN" }, { "chkProtokollierungJN", "chkTransportbestätigungJN" } },
        { { "chkTransportbestätigungJN", "chkTransportbestätigungJN" }, { "chkProtokollierungJN" } },
        { { "chkEinkaufJN", "chkVerkaufJN" }, { "chkVerkaufJN" } },
        { { "chkEinkaufJN", "chkVerkaufJN", "chkDruchschnittJN" }, { "chkDruchschnittJN" } },
        { { "chkWareneingangssperreJN" }, { "chkWareneingangssperreJN" } },
    };
    for (const Klickfolge& f : faelle) {
        SCOPED_TRACE(f.klicks.join(u',').toStdString());
        open(true);
        for (const QString& k : f.klicks)
            click(k);
        EXPECT_EQ(checked(), f.boxen);
    }
    // the blocking reason goes with the receipt block
    open(true);
    auto* grund = window->control<ui::LookupCombo>(QStringLiteral("cmbSperrgrund"));
    EXPECT_TRUE(!grund->isEnabled());
    click(QStringLiteral("chkWareneingangssperreJN"));
    EXPECT_TRUE(grund->isEnabled());
    // A reason is chosen here so that the next click has something to clear; list index -1 then
    // shows that the choice went along with the block.
    grund->setValue(QStringLiteral("1"));
    click(QStringLiteral("chkWareneingangssperreJN"));
    EXPECT_TRUE(!grund->isEnabled());
    EXPECT_EQ(grund->listIndex(), -1);
}

TEST_F(PostingTypesWindow, SavesANewTypeWithTheNextNumber)
{
    open(true);
    window->control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QStringLiteral("Rücklieferung"));
    click(QStringLiteral("chkUmbuchungJN"));
    click(QStringLiteral("chkWareneingangssperreJN"));
    // The reason can be chosen because the receipt block was clicked just before; until then the
    // combo is disabled.
    window->control<ui::LookupCombo>(QStringLiteral("cmbSperrgrund"))->setValue(QStringLiteral("2"));
    run("1");
    const db::RowSet rs = db().query(
        QStringLiteral("SELECT * FROM Buchungsarten WHERE Mandant = 1 AND Buchungsart = ?"), { QStringLiteral("Rücklieferung") });
    ASSERT_EQ(rs.size(), 1) << dialogs.lastText().toStdString();
    const db::Row r = rs.first();
    EXPECT_EQ(r.integer(QStringLiteral("BuchungsartID")), 11) << "after the system types, the stocktaking's 9 and 10 last";
    // One click on the transfer box has to arrive in the table as three flags.
    EXPECT_TRUE(r.boolean(QStringLiteral("ZugangJN")));
    EXPECT_TRUE(r.boolean(QStringLiteral("AbgangJN")));
    EXPECT_TRUE(r.boolean(QStringLiteral("UmbuchungJN")));
    EXPECT_EQ(r.integer(QStringLiteral("SperrgrundID")), 2);
    EXPECT_FALSE(r.boolean(QStringLiteral("SystemJN")));
    EXPECT_EQ(r.text(QStringLiteral("Beschreibung")), QString(""));
}

TEST_F(PostingTypesWindow, SystemTypesStayJournalledUnlockedAndCannotBeDeleted)
{
    // The row gets the opposite of what the window must show, so the states checked below come
    // from the window's rule for system types and not from the stored data.
    stock.exec(
        QStringLiteral("UPDATE Buchungsarten SET SperreJN = 1, ProtokollierungJN = 0 WHERE Mandant = 1 AND BuchungsartID = 1"));
    // another client's types are not among the window's rows
    stock.exec(QStringLiteral("UPDATE Buchungsarten SET Buchungsart = 'Fremd' WHERE Mandant = 2"));
    open(false);
    EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("1"));
    auto* sperre = window->control<ui::CheckBox>(QStringLiteral("chkSperreJN"));
    auto* protokoll = window->control<ui::CheckBox>(QStringLiteral("chkProtokollierungJN"));
    EXPECT_FALSE(sperre->isChecked());
    EXPECT_FALSE(sperre->isEnabled());
    EXPECT_TRUE(protokoll->isChecked());
    EXPECT_FALSE(protokoll->isEnabled());

    run("2");
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 34));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 1")), 1);

    run("1"); // saving the system row unlocks and journals it
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT SperreJN FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 1")), 0);
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT ProtokollierungJN FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 1")), 1);

    // The next free number is 11, so client 1 has at most ten types and twelve steps forward run
    // past the end. The window has to stay on type 10 instead of going on into the rows of client
    // 2.
    for (int i = 0; i < 12; ++i)
        window->Navigieren(2);
    EXPECT_NE(window->control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), QStringLiteral("Fremd"));
    EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("10"));
}

// A posting type that stock was posted with stays: the units, the journal rows and the scratch
// rows of a posting keep naming it. One that nothing names goes after question 17.
TEST_F(PostingTypesWindow, ATypeThatUnitsOrJournalRowsNameCannotBeDeleted)
{
    struct Fall {
        const char* name;
        std::function<void()> buchen; // leaves rows of type 4 ("Wareneingang") in one table
    };
    // Each case leaves type 4 named in a single table. A posted receipt writes units and journal
    // rows together, so the first two cases delete the table they are not about; the third stops
    // before posting and leaves the scratch row.
    const QList<Fall> faelle = {
        { "stock unit",
            [this] {
                stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"),
                    StockFixture::platz(QStringLiteral("01-01-01")));
                stock.exec(QStringLiteral("DELETE FROM Lagerbewegungen"));
            } },
        { "movement journal row",
            [this] {
                stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"),
                    StockFixture::platz(QStringLiteral("01-01-01")));
                stock.exec(QStringLiteral("DELETE FROM Transportprotokoll"));
                stock.exec(QStringLiteral("DELETE FROM Buchungseinheiten"));
            } },
        { "scratch row of a posting",
            [this] {
                stock.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"),
                    StockFixture::platz(QStringLiteral("01-01-01")));
            } },
    };
    const auto vier = [this] {
        return stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 4"));
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.buchen();
        open(false);
        // The window opens on type 1, so three steps forward reach type 4.
        for (int i = 0; i < 3; ++i)
            window->Navigieren(2);
        ASSERT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("4"));
        dialogs.clear();
        // The question is answered with yes, so a type that stays was kept by the refusal, message
        // 28, and not by a declined question.
        dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 17));
        run("2");
        EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 28));
        EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        EXPECT_EQ(vier(), 1);
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("4"))
            << "the type stays shown";
        // Without this cleanup rows of one case would also block the delete in the next, and the
        // final delete could not go through.
        for (const char* tabelle : { "Transportprotokoll", "Buchungseinheiten", "Lagerbewegungen", "tmpLagerbuchung" })
            stock.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabelle)));
    }
    // nothing names it any more: it goes
    open(false);
    for (int i = 0; i < 3; ++i)
        window->Navigieren(2);
    dialogs.clear();
    dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 17));
    run("2");
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 2));
    EXPECT_EQ(vier(), 0);
}

// A save that fails is logged without the detailed box, then message 3 (a new type) or 4.
TEST_F(PostingTypesWindow, AFailedSaveIsLoggedWithoutTheDetailedBox)
{
    for (const bool anlegen : { true, false }) {
        SCOPED_TRACE(anlegen ? "create" : "edit");
        open(anlegen);
        window->control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QStringLiteral("Rücklieferung"));
        // the name is longer than its column takes
        window->control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setMaxLength(1000);
        // The box's own limit was raised first; otherwise it would cut the 300 characters and the
        // save would have nothing to fail on.
        window->control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(QString(300, u'x'));
        dialogs.clear();
        // Emptied after the window is open, so the single row expected below can come from the
        // failed save.
        stock.exec(QStringLiteral("DELETE FROM Logbuch"));
        run("1");
        // One dialog in all: a detailed error box would make it two.
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), anlegen ? 3 : 4));
        EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: frmBuchungsarten"));
        EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Buchungsarten"));
    }
}

} // namespace
