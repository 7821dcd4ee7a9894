// The test article window (main table, two satellites, three tabs, a child list) driven as a
// person drives it: typing, switching tabs, choosing a function and pressing "Ausführen".
#include "ServiceTest.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "support/ScriptedSearch.h"
#include "support/TestDatabase.h"
#include "testwindow/frmTestArtikel.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::frmTestArtikel;
using tarvik::test::ServiceTest;

namespace {

// Holds one window at a time, and the helpers below work on it, so a test calls open before type,
// tab, run or text.
class FrameTabs : public ServiceTest {
protected:
    FrameTabs()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
    }

    // The new window is built before the old one is destroyed, and entries left in the old one are
    // gone afterwards. The function anpassen lets a test change the settings; by default it is
    // empty.
    frmTestArtikel& open(bool anlegen, const std::function<void(services::frame::WindowSettings&)>& anpassen = {})
    {
        window = std::make_unique<frmTestArtikel>(session, dialogs, search, anpassen);
        window->Aufruf(anlegen);
        return *window;
    }

    // Replaces the content by key events: select all, delete, then the new text, so an empty text
    // just clears the field. Key events trigger the edit signals of a line edit that setText
    // leaves out. A missing control ends only this helper, not the calling test.
    void type(const char* control, const QString& text)
    {
        auto* box = window->control<ui::TextBox>(QString::fromLatin1(control));
        ASSERT_NE(box, nullptr) << control;
        QWidget* editor = box->lineEdit();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }
    // Index 0 is the main tab, 1 the purchase tab and 2 the sales tab.
    void tab(int index) { window->control<ui::TabControl>(QStringLiteral("tabArtikel"))->setCurrentIndex(index); }
    // Chooses the function and clicks the button; what it acts on depends on the tab in front. "1"
    // saves and "2" deletes.
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    QString text(const char* control) { return window->control<ui::TextBox>(QString::fromLatin1(control))->text(); }

    // Inserts the main row alone; a test that needs purchase or sales rows adds them itself.
    void article(int mandant, const char* nr, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, ?, ?)"),
            { mandant, QString::fromLatin1(nr), QString::fromLatin1(name) });
    }
    // Table and column names cannot be bound as parameters, so they are put into the SQL text,
    // while the article number is bound. The client is fixed at 1.
    QVariant value(const char* table, const char* nr, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = 1 AND ArtikelNr = ?")
                               .arg(QString::fromLatin1(column), QString::fromLatin1(table)),
            { QString::fromLatin1(nr) });
    }
    // Counts the rows of all clients, unlike value.
    qint64 count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toLongLong();
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    test::ScriptedSearch search;
    // Declared after search, so it is destroyed first and the window never outlives the search it
    // was given.
    std::unique_ptr<frmTestArtikel> window;
};

} // namespace

TEST_F(FrameTabs, NewArticleWithBothSatellitesIsSavedAsOneStep)
{
    open(true);
    type("txtDaten(0)", QStringLiteral("A-1"));
    type("txtDaten(1)", QStringLiteral("Schraube"));
    tab(1);
    type("txtEinkauf(0)", QStringLiteral("2,5"));
    tab(2);
    type("txtVerkauf(0)", QStringLiteral("12,00"));
    // Function 1 saves the main row and both satellites only with the main tab in front; from the
    // sales tab it would concern the sales row alone.
    tab(0);
    run("1");
    // Comparing the whole list proves that three written rows give a single message. The typed
    // "2,5" has to arrive as 2.5 and "12,00" as 12.0.
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(value("Artikelstamm", "A-1", "ArtikelbezKurz").toString(), QStringLiteral("Schraube"));
    EXPECT_DOUBLE_EQ(value("ArtikelstammEinkauf", "A-1", "Unterlieferung").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(value("ArtikelstammEinkauf", "A-1", "Ueberlieferung").toDouble(), 0.0) << "empty amount stores 0";
    EXPECT_DOUBLE_EQ(value("ArtikelstammVerkauf", "A-1", "VKPreis1").toDouble(), 12.0);
}

TEST_F(FrameTabs, NothingOfTheRowShownBeforeIsSavedIntoTheNextOne)
{
    // A gets both satellites with values that are neither empty nor 0, and B gets none, so
    // anything carried over from A to B shows up.
    article(1, "A", "Mit allem");
    article(1, "B", "Ohne");
    exec(QStringLiteral(
        "INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, Unterlieferung, WarenpruefungJN) VALUES (1, 'A', 7, 1)"));
    exec(QStringLiteral("INSERT INTO ArtikelstammVerkauf (Mandant, ArtikelNr, VKPreis1, MusterJN) VALUES (1, 'A', 99, 1)"));
    open(false);
    EXPECT_EQ(text("txtEinkauf(0)"), QStringLiteral("7"));
    EXPECT_EQ(window->control<ui::CheckBox>(QStringLiteral("chkMusterJN"))->value(), 1);

    // Moves from A to the next row, B.
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(2)")), Qt::LeftButton);
    EXPECT_EQ(text("txtDaten(0)"), QStringLiteral("B"));
    EXPECT_EQ(text("txtEinkauf(0)"), QString()) << "B has no purchase row: the tab is empty";
    EXPECT_EQ(window->control<ui::CheckBox>(QStringLiteral("chkMusterJN"))->value(), 0);

    // No tab was switched since opening, so this save covers B's satellites as well; a leftover
    // from A would be stored as 7 or 1.
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_DOUBLE_EQ(value("ArtikelstammEinkauf", "B", "Unterlieferung").toDouble(), 0.0);
    EXPECT_EQ(value("ArtikelstammEinkauf", "B", "WarenpruefungJN").toInt(), 0);
    EXPECT_EQ(value("ArtikelstammVerkauf", "B", "MusterJN").toInt(), 0);
    EXPECT_DOUBLE_EQ(value("ArtikelstammVerkauf", "A", "VKPreis1").toDouble(), 99.0) << "A stays as it was";
}

TEST_F(FrameTabs, FunctionBoxActsOnTheTabInFront)
{
    article(1, "A", "Artikel");
    exec(QStringLiteral("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, Unterlieferung) VALUES (1, 'A', 7)"));
    open(false);

    // On the sales tab "1" saves only the sales row: the main row keeps its name.
    type("txtDaten(1)", QStringLiteral("Nicht gespeichert"));
    // The name typed above stays unsaved in the window while the sales tab is saved.
    tab(2);
    // A has no sales row yet, so saving from this tab has to add one.
    type("txtVerkauf(0)", QStringLiteral("3,5"));
    run("1");
    EXPECT_EQ(value("Artikelstamm", "A", "ArtikelbezKurz").toString(), QStringLiteral("Artikel"));
    EXPECT_DOUBLE_EQ(value("ArtikelstammVerkauf", "A", "VKPreis1").toDouble(), 3.5);

    // On the purchase tab "2" deletes only the purchase row, after message 17.
    dialogs.clear();
    // The answer is tied to the text of the question and has to be in place before the deletion
    // asks.
    dialogs.answerYes(meldung(17));
    tab(1);
    run("2");
    EXPECT_EQ(count("ArtikelstammEinkauf"), 0);
    EXPECT_EQ(count("ArtikelstammVerkauf"), 1);
    EXPECT_EQ(count("Artikelstamm"), 1);
    // The purchase fields are emptied although the article itself stays on screen.
    EXPECT_EQ(text("txtEinkauf(0)"), QString());
    EXPECT_EQ(text("txtDaten(0)"), QStringLiteral("A")) << "the article is shown again";

    // On the main tab "2" deletes the article with its satellites.
    dialogs.answerYes(meldung(17));
    tab(0);
    run("2");
    // Counts cannot be negative, so a sum of 0 means both tables are empty; the purchase row went
    // in the step before.
    EXPECT_EQ(count("Artikelstamm") + count("ArtikelstammVerkauf"), 0);
}

TEST_F(FrameTabs, ChildListShowsTheShownRowsLinesOfTheSessionClientAndRefreshes)
{
    article(1, "A", "Artikel");
    // Client 2 has an article with the same number, so a list filtered by number alone would show
    // two lines instead of one.
    article(2, "A", "Anderer Mandant");
    exec(QStringLiteral("INSERT INTO Sprachen (Mandant, SpracheID, SprachKuerzel, Sprache) VALUES (2, 1, 'DE', 'Deutsch')"));
    exec(QStringLiteral("INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz) VALUES (1, 'A', 2, "
                        "'screw'), (2, 'A', 1, 'fremd')"));
    open(false);
    auto* list = window->control<ui::ListView>(QStringLiteral("lvSprachen"));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->text(0, 1), QStringLiteral("screw"));
    // The list's key is the SpracheID of the line, here 2.
    EXPECT_EQ(list->key(0), QStringLiteral("2"));

    // A line saved elsewhere shows after the owner's next save.
    exec(QStringLiteral(
        "INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz) VALUES (1, 'A', 1, 'Schraube')"));
    // Nothing was edited in the window, yet the save still reloads the list, which grows from one
    // line to two.
    run("1");
    EXPECT_EQ(list->rowCount(), 2);
    // ... and after a line's own save, which refreshes the lists.
    exec(QStringLiteral("DELETE FROM ArtikelstammFremdSprache WHERE Mandant = 1 AND SpracheID = 1"));
    // Reloads the lists without saving the owner; the line deleted by SQL disappears and one
    // remains.
    window->KinderlistenFuellen();
    EXPECT_EQ(list->rowCount(), 1);
}

TEST_F(FrameTabs, TabSaveForAnArticleNotYetSavedIsRefusedAndWritesNoOrphan)
{
    open(true);
    type("txtDaten(0)", QStringLiteral("NEU"));
    type("txtDaten(1)", QStringLiteral("Neu"));
    tab(1);
    type("txtEinkauf(0)", QStringLiteral("1"));
    // With the purchase tab in front the save needs an article that is already stored. The refusal
    // does not save the typed main row in its place, so both tables stay empty.
    run("1");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(count("ArtikelstammEinkauf") + count("Artikelstamm"), 0);
}

// --- errors lead to their field, closing with entries not saved ----------------------------------

namespace {

// Focus can only be checked in an active window, so this shows and activates it and waits. It
// returns false if the window does not become active in time.
bool zeigen(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The focus usually lies on the editor inside a control, not on the control itself, so a focused
// descendant counts too. Without any focused widget the result is false.
bool hatFokus(QWidget* box)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == box || box->isAncestorOf(f));
}

} // namespace

TEST_F(FrameTabs, RefusedEntryBringsItsTabToTheFrontWithTheFocusInTheField)
{
    open(true);
    ASSERT_TRUE(zeigen(*window));
    auto* tabs = window->control<ui::TabControl>(QStringLiteral("tabArtikel"));

    // The mandatory name lies on the first tab; the sales tab is in front when the window saves.
    type("txtDaten(0)", QStringLiteral("A-1"));
    tab(2);
    // Speichern checks the whole window whichever tab is in front, so the empty name on the first
    // tab refuses the save.
    EXPECT_FALSE(window->Speichern());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(hatFokus(window->control(QStringLiteral("txtDaten(1)"))));

    // A number that cannot be read on the purchase tab: the message names the field's caption.
    dialogs.clear();
    type("txtDaten(1)", QStringLiteral("Schraube"));
    tab(1);
    type("txtEinkauf(0)", QStringLiteral("zwei"));
    // With the main tab in front, function 1 includes the purchase tab and meets the unreadable
    // "zwei" there.
    tab(0);
    run("1");
    // The message is the caption "Unterlieferung %", a colon and a space, then the text of message
    // 15.
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Unterlieferung %: ") + meldung(15) });
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(hatFokus(window->control(QStringLiteral("txtEinkauf(0)"))));
    // The main row was valid, but one unreadable satellite field keeps it from being stored as
    // well.
    EXPECT_EQ(count("Artikelstamm"), 0);
}

TEST_F(FrameTabs, ClosingAChangedWindowSavesDiscardsOrStaysAsAnswered)
{
    article(1, "A", "Artikel");
    open(false);
    ASSERT_TRUE(zeigen(*window));

    // Nothing changed: it closes without a question (the scripted dialogs refuse any).
    EXPECT_TRUE(window->close());

    open(false);
    ASSERT_TRUE(zeigen(*window));
    type("txtDaten(1)", QStringLiteral("Neu benannt"));
    dialogs.answerSaveChanges(ui::SaveChoice::Stay);
    // A close that is turned down returns false and leaves the window as it was, so the next step
    // can go on with the same entries.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("txtDaten(1)"), QStringLiteral("Neu benannt")) << "staying keeps what was typed";
    EXPECT_EQ(value("Artikelstamm", "A", "ArtikelbezKurz").toString(), QStringLiteral("Artikel"));

    // The window is still open with the changed name, so closing asks again; this time the name in
    // the table must remain "Artikel".
    dialogs.answerSaveChanges(ui::SaveChoice::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(value("Artikelstamm", "A", "ArtikelbezKurz").toString(), QStringLiteral("Artikel"));

    open(false);
    ASSERT_TRUE(zeigen(*window));
    // Changes on two tabs are saved by the one answer on closing, with a single message 1 for both
    // rows.
    tab(2);
    type("txtVerkauf(0)", QStringLiteral("4,5"));
    tab(0);
    type("txtDaten(1)", QStringLiteral("Gespeichert"));
    dialogs.clear();
    dialogs.answerSaveChanges(ui::SaveChoice::Save);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_EQ(value("Artikelstamm", "A", "ArtikelbezKurz").toString(), QStringLiteral("Gespeichert"));
    EXPECT_DOUBLE_EQ(value("ArtikelstammVerkauf", "A", "VKPreis1").toDouble(), 4.5);

    // A save that is refused keeps the window open with the entries.
    open(false);
    ASSERT_TRUE(zeigen(*window));
    // Clears the mandatory name, so the save chosen on closing is refused with message 11.
    type("txtDaten(1)", QString());
    dialogs.clear();
    dialogs.answerSaveChanges(ui::SaveChoice::Save);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_TRUE(window->isVisible());
    // The refused entries still count as changes, so the second close asks once more and needs its
    // own answer.
    dialogs.answerSaveChanges(ui::SaveChoice::Discard);
    EXPECT_TRUE(window->close());
}

// A tab's save that the database refuses is told as the window declares it: the log-book row of
// the tab (its function, the words before the window's name, the entry with the key), and the
// message or the log writer's box as its failures are told.
TEST_F(FrameTabs, FailedTabSaveWritesTheLogRowTheWindowDeclares)
{
    using services::frame::WindowSettings;
    // The number A-1 is the key that the log entry ends with in the later cases.
    article(1, "A-1", "Schraube");
    // every purchase row refused by the database
    if (test::TestDatabase::postgres()) {
        // PostgreSQL triggers call a separate function, so it is created first; the other branch
        // puts the body into the trigger itself. Both refuse inserts only, which is enough because
        // the article has no purchase row to update.
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION verweigert() RETURNS trigger AS $$ BEGIN RAISE "
                                       "EXCEPTION 'Stoerung'; END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral("CREATE TRIGGER verweigert_einkauf BEFORE INSERT ON ArtikelstammEinkauf FOR EACH ROW "
                                       "EXECUTE FUNCTION verweigert()"));
    } else {
        db().execDirect(QStringLiteral(
            "CREATE TRIGGER verweigert_einkauf BEFORE INSERT ON ArtikelstammEinkauf BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    }
    // The entry belongs to tab 1. With logJoin in place of " aus: ", the function reads
    // "EinkaufSpeichern im Formular: frmTestArtikel", and the key follows the entry text directly,
    // as in "Einkaufs:A-1".
    const auto eigeneTexte = [](WindowSettings& w) {
        w.tabLogs = { { 1, QStringLiteral("EinkaufSpeichern"), QStringLiteral("Fehler beim Speichern des Einkaufs:") } };
        w.logJoin = QStringLiteral(" im Formular: ");
        w.logEntryWithKey = true;
    };
    // One case: how the settings are changed, and which log row, message and box are then
    // expected.
    struct Fall {
        const char* was;
        std::function<void(WindowSettings&)> anpassen;
        QString logZeile; // "Funktion|Eintrag"
        // message 3 follows the row: the purchase row the change finds missing is added, and its
        // failure is told as a new row's
        bool meldung3;
        bool box; // the log writer's detailed box is shown
    };
    const QList<Fall> faelle {
        { "the window's texts", {},
            QStringLiteral("DatenAnlegenBearbeiten aus: frmTestArtikel|Fehler beim Speichern des Artikelstamm"), true, false },
        { "the tab's texts with the key", eigeneTexte,
            QStringLiteral("EinkaufSpeichern im Formular: frmTestArtikel|Fehler beim Speichern des Einkaufs:A-1"), true, false },
        { "all failures logged, the box alone",
            [eigeneTexte](WindowSettings& w) {
                // The texts are those of the second case, so only the way the failure is told
                // differs: the detailed box appears and message 3 does not.
                eigeneTexte(w);
                w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
                w.speichern.details = true;
                w.speichern.meldungMitLog = services::frame::Fehlerprofil::kKeine;
            },
            QStringLiteral("EinkaufSpeichern im Formular: frmTestArtikel|Fehler beim Speichern des Einkaufs:A-1"), false, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case gets a new window, because the settings go in when it is built. The refused
        // insert leaves no purchase row, so the cases start alike.
        open(false, f.anpassen);
        tab(1);
        type("txtEinkauf(0)", QStringLiteral("2,5"));
        // Drops what was reported earlier, so the number of messages below belongs to this save
        // alone.
        dialogs.clear();
        run("1");
        EXPECT_EQ(count("ArtikelstammEinkauf"), 0);
        const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
        ASSERT_FALSE(log.isEmpty());
        // Nothing here empties the log between cases, so rows of earlier ones may come first and
        // the last row is compared.
        const db::Row letzte = log.row(log.size() - 1);
        EXPECT_EQ(letzte.text(QStringLiteral("Funktion")) + u'|' + letzte.text(QStringLiteral("Eintrag")), f.logZeile);
        const QStringList gezeigt = dialogs.messages();
        EXPECT_EQ(gezeigt.contains(meldung(3)), f.meldung3) << gezeigt.join(u'|').toStdString();
        // The box is recorded among the messages too. The first two cases expect 1 + 0 and the
        // third 0 + 1, so each failure is told exactly once.
        EXPECT_EQ(gezeigt.size(), (f.meldung3 ? 1 : 0) + (f.box ? 1 : 0)) << gezeigt.join(u'|').toStdString();
    }
}
