/*
 * Checks the helpers that windows share for input fields and record navigation: marking empty
 * mandatory fields, locking and clearing controls, moving a cursor with four buttons, and deleting
 * a row after a question. Window supplies real controls in a shown, active widget, because the
 * tests read enabled state, visibility and focus. FieldHelpers supplies rows under a company of
 * their own, so a cursor filtered on it sees just what the test inserted. Results are read back
 * from the controls, the database and the recorded dialogs, which pile up until a test clears
 * them.
 */
#include "ServiceTest.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ServiceTest;

namespace {

// A shown, active window with three text boxes, a lookup combo, a check box and the four
// navigation buttons.
struct Window {
    // The controls are children of this widget and are deleted with it, so the pointers below are
    // borrowed and end with the struct.
    QWidget widget;
    QList<ui::TextBox*> boxes;
    ui::LookupCombo* combo;
    ui::CheckBox* check;

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        // emplace_back returns a reference to the new entry, so one expression both stores the box
        // and puts it in the layout.
        for (int i = 0; i < 3; ++i)
            layout->addWidget(boxes.emplace_back(ui::makeControl<ui::TextBox>(&widget, QStringLiteral("txtDaten"), i)));
        combo = ui::makeControl<ui::LookupCombo>(&widget, QStringLiteral("cmbTest"));
        combo->addColumn(QStringLiteral("ID"), 0);
        combo->addColumn(QStringLiteral("Text"), 1440);
        combo->setDisplayColumn(2);
        // setValue(7) in the tests selects this row by its ID; listIndex() is then 0, and -1 while
        // no row is chosen.
        combo->addRow({ QStringLiteral("7"), QStringLiteral("Sieben") });
        layout->addWidget(combo);
        check = ui::makeControl<ui::CheckBox>(&widget, QStringLiteral("chkTestJN"));
        layout->addWidget(check);
        for (int i = 0; i < 4; ++i)
            layout->addWidget(ui::makeControl<ui::CommandButton>(&widget, QStringLiteral("cmdNav"), i));
        widget.show();
        QApplication::setActiveWindow(&widget);
        // Focus checks need the active window, so the constructor waits for activation.
        // ASSERT_TRUE returns from its function and does not compile in a constructor, hence
        // EXPECT_TRUE.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
    // The index equals the direction passed to DatensatzBlaettern: 0 first, 1 previous, 2 next, 3
    // last.
    bool enabled(int nav) const { return ui::findControl(&widget, QStringLiteral("cmdNav"), nav)->isEnabled(); }
};

} // namespace

class FieldHelpers : public ServiceTest {
protected:
    // The rows below are salutations of client company 2, which has none of its own: the
    // salutations of the base rows belong to client company 1.
    static constexpr int kMandant = 2;
    void salutations(std::initializer_list<int> ids)
    {
        for (int id : ids)
            exec(QStringLiteral("INSERT INTO Anreden (Mandant, AnredeID, Anrede) VALUES (?, ?, ?)"),
                { kMandant, id, QStringLiteral("Anrede %1").arg(id) });
    }
};

// PflichtfelderPruefen returns true when something is missing, not when all is well. Two fields
// are empty here, yet one message covers both.
TEST_F(FieldHelpers, MandatoryCheckMarksEveryEmptyFieldFocusesTheFirstAndShowsMessage11Once)
{
    Window w;
    w.boxes[0]->setText(QStringLiteral("da"));
    w.boxes[0]->setBackColor(ui::mandatoryYellow()); // marked before: becomes white again
    // The order of this list decides which field gets the focus: boxes[1] is the first empty one,
    // ahead of boxes[2].
    const QList<QWidget*> fields { w.boxes[0], w.boxes[1], w.check, w.boxes[2] };

    EXPECT_TRUE(modPflichtfelder::PflichtfelderPruefen(session, db(), dialogs, fields));
    EXPECT_EQ(dialogs.messages(), QStringList { modLogbuch::Meldung(session, db(), 11) });
    EXPECT_EQ(dialogs.shown().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(w.boxes[0]->backColor(), ui::windowBackground());
    // Compared with the literal colour instead of ui::mandatoryYellow(), so a change of the shade
    // itself fails here.
    EXPECT_EQ(w.boxes[1]->backColor(), QColor(255, 250, 155));
    EXPECT_EQ(w.boxes[2]->backColor(), QColor(255, 250, 155));
    EXPECT_EQ(w.boxes[1]->foreColor(), ui::buttonText());
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus may sit on a child inside the text box rather than on the box itself, so both
    // count.
    EXPECT_TRUE(w.boxes[1]->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.boxes[1])
        << "the first empty field has the focus";

    // A lookup combo without a chosen row is empty as well; a check box has no text and counts
    // as filled.
    dialogs.clear();
    w.boxes[1]->setText(QStringLiteral("x"));
    w.boxes[2]->setText(QStringLiteral("y"));
    EXPECT_TRUE(modPflichtfelder::PflichtfelderPruefen(session, db(), dialogs, { w.boxes[1], w.combo, w.check }));
    EXPECT_EQ(w.combo->backColor(), ui::mandatoryYellow());
    w.combo->setValue(7);
    // Removes the message of the failed check above; otherwise the empty list expected below could
    // not be told from a second report.
    dialogs.clear();
    EXPECT_FALSE(modPflichtfelder::PflichtfelderPruefen(session, db(), dialogs, { w.boxes[1], w.combo, w.check }));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "all filled: nothing is shown";
}

TEST_F(FieldHelpers, MarkLockAndClear)
{
    Window w;
    // The read-only box takes part in the whole test: it has to keep its own background when the
    // others turn white again.
    w.boxes[1]->setLocked(true);
    // boxes[2] is left out on purpose: its text shows later that FelderLeeren touches nothing
    // outside the list.
    const QList<QWidget*> all { w.boxes[0], w.boxes[1], w.combo, w.check };

    modPflichtfelder::PflichtfelderMarkieren(true, { w.boxes[0], w.combo });
    EXPECT_EQ(w.boxes[0]->backColor(), ui::mandatoryYellow());
    EXPECT_EQ(w.combo->backColor(), ui::mandatoryYellow());
    modPflichtfelder::PflichtfelderMarkieren(false, { w.boxes[0] });
    EXPECT_EQ(w.boxes[0]->backColor(), ui::windowBackground());

    // FelderSperren switches isEnabled(), which is separate from setLocked(): after unlocking,
    // boxes[1] is enabled again but still read-only.
    modPflichtfelder::FelderSperren(true, all);
    for (QWidget* c : all)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w.boxes[0]->backColor(), ui::buttonFace());
    modPflichtfelder::FelderSperren(false, all);
    for (QWidget* c : all)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w.boxes[0]->backColor(), ui::windowBackground());
    EXPECT_EQ(w.boxes[1]->backColor(), ui::buttonFace()) << "a read-only box keeps the button face";

    w.boxes[0]->setText(QStringLiteral("a"));
    w.combo->setValue(7);
    w.check->setValue(1);
    w.boxes[2]->setText(QStringLiteral("bleibt"));
    modPflichtfelder::FelderLeeren(all);
    EXPECT_EQ(w.boxes[0]->text(), QString());
    EXPECT_EQ(w.combo->listIndex(), -1);
    EXPECT_EQ(w.combo->rowCount(), 1) << "the combo keeps its rows";
    EXPECT_EQ(w.check->value(), 0);
    EXPECT_EQ(w.boxes[2]->text(), QStringLiteral("bleibt")) << "only the listed controls";

    // DatenfelderLeeren takes the window instead of a list, so boxes[2] is now reached as well. It
    // is disabled first so that being enabled afterwards is an effect of the call.
    w.boxes[2]->setEnabled(false);
    // A chosen row must survive the call, as the listIndex() of 0 below shows.
    w.combo->setValue(7);
    modDatenFelder::DatenfelderLeeren(w.widget);
    EXPECT_EQ(w.boxes[2]->text(), QString());
    EXPECT_TRUE(w.boxes[2]->isEnabled());
    EXPECT_EQ(w.boxes[1]->backColor(), ui::menuBackground()) << "read-only boxes take the menu colour";
    EXPECT_EQ(w.combo->listIndex(), 0) << "combos are not text boxes";
}

TEST_F(FieldHelpers, NavigationMovesAndSetsTheButtons)
{
    Window w;
    db::TableCursor empty(db(), QStringLiteral("Anreden"), { { QStringLiteral("Mandant"), kMandant } });
    // With no row to move to, all four directions must be harmless and leave the cursor without a
    // current row.
    for (int d = 0; d < 4; ++d)
        EXPECT_NO_THROW(modDatensatzNavigation::DatensatzBlaettern(w.widget, d, empty));
    EXPECT_FALSE(empty.hasCurrent());
    modDatensatzNavigation::KnoepfeNachPosition(w.widget, empty);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w.enabled(i)) << "no row: every button is off";

    salutations({ 1, 2, 3 });
    // Ids 1 to 3 stand at positions 0 to 2, so position plus one is the id, both for findKey and
    // for the expected result.
    db::TableCursor cursor(db(), QStringLiteral("Anreden"), { { QStringLiteral("Mandant"), kMandant } });
    // start and end are positions counted from 0; the four flags are the button states expected
    // after the move.
    struct Case {
        int start, richtung, end;
        bool first, previous, next, last;
    };
    // Arriving at an end does not switch buttons off, stepping past it does: from 1, direction 2
    // lands on the last row, 2, with all four on; from 2, direction 2 stays on 2 and turns next
    // and last off. Directions 0 and 3 switch off their side at once.
    const Case cases[] = {
        { 1, 0, 0, false, false, true, true },
        { 0, 1, 0, false, false, true, true }, // passed the beginning
        { 2, 1, 1, true, true, true, true },
        { 1, 2, 2, true, true, true, true },
        { 2, 2, 2, true, true, false, false }, // passed the end
        { 0, 3, 2, true, true, false, false },
    };
    // Switches all buttons on before each call under test, so that a button left off by an earlier
    // step is not mistaken for its result.
    const auto allEnabled = [&w] {
        for (int i = 0; i < 4; ++i)
            ui::findControl(&w.widget, QStringLiteral("cmdNav"), i)->setEnabled(true);
    };
    for (const Case& c : cases) {
        allEnabled();
        // Puts the cursor on the starting row; the key is given in the order Mandant, AnredeID.
        ASSERT_TRUE(cursor.findKey({ kMandant, c.start + 1 }));
        modDatensatzNavigation::DatensatzBlaettern(w.widget, c.richtung, cursor);
        SCOPED_TRACE(testing::Message() << "from " << c.start << " direction " << c.richtung);
        EXPECT_EQ(cursor.value(QStringLiteral("AnredeID")).toInt(), c.end + 1);
        EXPECT_EQ(w.enabled(0), c.first);
        EXPECT_EQ(w.enabled(1), c.previous);
        EXPECT_EQ(w.enabled(2), c.next);
        EXPECT_EQ(w.enabled(3), c.last);
        // The buttons set after a search follow from where the cursor stands: off at either end.
        allEnabled();
        // Unlike DatensatzBlaettern this looks at the position alone: in the case 1, 2, 2 the move
        // left next and last on, and here they go off because the row is the last.
        modDatensatzNavigation::KnoepfeNachPosition(w.widget, cursor);
        EXPECT_EQ(w.enabled(0), c.end > 0);
        EXPECT_EQ(w.enabled(1), c.end > 0);
        EXPECT_EQ(w.enabled(2), c.end < 2);
        EXPECT_EQ(w.enabled(3), c.end < 2);
    }
    modDatensatzNavigation::NavigationAnzeigen(w.widget, false);
    // The full name with its index in brackets finds the same control as name and index given
    // apart.
    EXPECT_FALSE(ui::findControl(&w.widget, QStringLiteral("cmdNav(3)"))->isVisible());
}

TEST_F(FieldHelpers, DeletionAsksWithNoAsDefaultAndReportsEachOutcome)
{
    salutations({ 1, 2 });
    db::TableCursor cursor(db(), QStringLiteral("Anreden"), { { QStringLiteral("Mandant"), kMandant } });
    // DatensatzLoeschen works on the current row, so the cursor must stand on one: id 1 here.
    ASSERT_TRUE(cursor.moveFirst());
    // Counts in the database itself, independent of what the cursor holds.
    const auto count
        = [this] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Anreden WHERE Mandant = ?"), { kMandant }).toInt(); };

    // Message 17 is the question. After a No the row stays and nothing but the question has been
    // shown.
    dialogs.answerNo(modLogbuch::Meldung(session, db(), 17));
    EXPECT_FALSE(modDatenFelder::DatensatzLoeschen(session, db(), dialogs, cursor));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, ui::Icon::Question);

    dialogs.clear();
    dialogs.answerYes();
    EXPECT_TRUE(modDatenFelder::DatensatzLoeschen(session, db(), dialogs, cursor));
    EXPECT_EQ(count(), 1);
    // The question does not appear in messages(), which holds just the report of the outcome here.
    EXPECT_EQ(dialogs.messages(), QStringList { modLogbuch::Meldung(session, db(), 2) });
    ASSERT_TRUE(cursor.hasCurrent());
    // After deleting id 1 the cursor moves on to id 2, so there is still a current row to show.
    EXPECT_EQ(cursor.value(QStringLiteral("AnredeID")).toInt(), 2);

    // Refused because another row refers to it: message 28, no log row, the row stays current.
    db().execDirect(QStringLiteral("CREATE TABLE TestVerweis (Mandant INTEGER NOT NULL, AnredeID INTEGER NOT NULL, "
                                   "FOREIGN KEY (Mandant, AnredeID) REFERENCES Anreden (Mandant, AnredeID))"));
    // Points at id 2, the row the cursor now stands on, so the foreign key blocks the next
    // deletion.
    exec(QStringLiteral("INSERT INTO TestVerweis (Mandant, AnredeID) VALUES (?, 2)"), { kMandant });
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(modDatenFelder::DatensatzLoeschen(session, db(), dialogs, cursor));
    EXPECT_EQ(dialogs.messages(), QStringList { modLogbuch::Meldung(session, db(), 28) });
    EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), 0);
    EXPECT_EQ(count(), 1);
    ASSERT_TRUE(cursor.hasCurrent());
    EXPECT_EQ(cursor.value(QStringLiteral("AnredeID")).toInt(), 2);

    // Any other failure: a log row with the detailed box, then message 5.
    db().execDirect(QStringLiteral("DROP TABLE TestVerweis"));
    // With its table gone the deletion fails for a reason other than a reference, while the cursor
    // still has a current row. TestVerweis had to go first because its foreign key refers to
    // Anreden.
    db().execDirect(QStringLiteral("DROP TABLE Anreden"));
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(modDatenFelder::DatensatzLoeschen(session, db(), dialogs, cursor));
    const QStringList shown = dialogs.messages();
    // Stops here on a wrong count, since at(0) and at(1) need both entries. Message 13 is compared
    // by its beginning because details of the failure follow it.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(modLogbuch::Meldung(session, db(), 13)));
    EXPECT_EQ(shown.at(1), modLogbuch::Meldung(session, db(), 5));
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    // A single row proves that neither the No nor the refused deletion left an entry.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Löschen des Datensatzes"));
}
