/*
 * Drives the salutation window as a person would, by typing into its controls, choosing numbered
 * menu entries and pressing the navigation buttons, then compares the boxes shown, the controls,
 * the table rows, the number range and the log book with what is expected. The window, session,
 * database, scripted dialogs and scripted search are shared with the fixture, so a test can change
 * the client company or the stored rows before it opens the window. Scripted answers have to be
 * queued before the menu entry that asks for them. Reading shownMessages empties it, so an
 * expectation covers the boxes since the last reading, and yes/no questions do not appear in it.
 * The mode passed to open decides what a menu number means: entry 2 marks mandatory fields in
 * create mode and deletes in edit mode.
 */
#include "AnredenFixture.h"
#include "services/modFunktionAllgemein.h"
#include "ui/Colors.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvik;
using tarvik::test::AnredenTest;

using Anreden = AnredenTest;

// The range holds the last number given, not the next free one: with 41 stored the first save
// writes row 42 and leaves 42 in the range, and the second writes 43.
TEST_F(Anreden, CreateDrawsTheNextNumberWritesTheAuditColumnsAndStaysInCreateMode)
{
    setRange(41);
    auto& w = open(true);
    EXPECT_EQ(w.intFunktionsbox, 1);
    EXPECT_FALSE(w.control(QStringLiteral("cmdNav(0)"))->isVisibleTo(&w)) << "create mode hides the navigation";

    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr"));
    // One second of slack lets a stored date without fractions still pass: a save at 10:00:00.7
    // stored as 10:00:00 is earlier than the moment it was made, but later than 09:59:59.7.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });

    const db::RowSet saved = row(42);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().text(QStringLiteral("Anrede")), QStringLiteral("Herr"));
    EXPECT_EQ(saved.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
    EXPECT_GE(saved.first().date(QStringLiteral("DatumAnlage")), before);
    // A new row has only creation data. The reason and the change date stay null until a first
    // change, which is how a never changed row can be told from a changed one.
    EXPECT_TRUE(saved.first().isNull(QStringLiteral("AenderungsgrundID")));
    EXPECT_TRUE(saved.first().isNull(QStringLiteral("DatumAenderung")));
    EXPECT_FALSE(saved.first().boolean(QStringLiteral("SperreJN")));
    // The range must move together with the row. If it stayed at 41, the next save would draw 42
    // again and hit the row just written.
    EXPECT_EQ(range().toLongLong(), 42);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("42")) << "the saved row is shown";
    EXPECT_EQ(text(QStringLiteral("txtStatus(2)")), QStringLiteral("mueller"));
    EXPECT_FALSE(text(QStringLiteral("txtStatus(0)")).isEmpty());

    // The same input saved again: a further row with the next number.
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(row(43).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr"));
    EXPECT_EQ(range().toLongLong(), 43);
    // The window must not switch to editing after a save, or the repeated save above would have
    // changed row 42 instead of adding row 43.
    EXPECT_TRUE(w.bolAnlegen());
}

// Relies on the four salutations a client company starts with and on a range that already counts
// them: the next number is 5, and the table then holds five rows.
TEST_F(Anreden, FirstNewSalutationFollowsTheBaseRows)
{
    open(true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr Dr."));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(row(5).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr Dr."));
    EXPECT_EQ(range().toLongLong(), 5);
    EXPECT_EQ(count(), 5);
}

// Numbers and ranges belong to a client company. A missing range row counts as nothing given yet,
// so the first save creates the range with 1, although client 1 already has a salutation with that
// number.
TEST_F(Anreden, CreateInARangeWithoutRowStartsAtOne)
{
    // A client company that has neither salutations nor their range yet.
    mandantAnlegen(2);
    session.lngMandant = 2;
    // Guards the precondition: if client 2 already had a range, the number 1 below would no longer
    // prove that a missing one is created.
    ASSERT_TRUE(range(2).isNull());
    open(true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Frau"));
    function(QStringLiteral("1"));
    EXPECT_EQ(row(1, 2).size(), 1);
    EXPECT_EQ(range(2).toLongLong(), 1);
    EXPECT_EQ(row(1).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr")) << "client 1's row is another row";
}

// The mandatory check has to come before the number is drawn. Otherwise the refused save would
// leave the range at 4 and a gap in the numbering.
TEST_F(Anreden, EmptyMandatoryFieldIsMarkedAndNothingIsWritten)
{
    setRange(3);
    const qint64 before = count();
    auto& w = open(true);
    w.show();
    QApplication::setActiveWindow(&w);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(box(QStringLiteral("txtDaten(1)"))->backColor(), ui::mandatoryYellow());
    EXPECT_EQ(count(), before);
    EXPECT_EQ(range().toLongLong(), 3) << "no number is taken for a save that does not happen";

    // "mark mandatory fields" in create mode is entry 2
    box(QStringLiteral("txtDaten(1)"))->setBackColor(ui::windowBackground());
    // The background was reset just before, so yellow can only come from this menu entry and not
    // from the refused save. Marking alone shows no message.
    function(QStringLiteral("2"));
    EXPECT_EQ(box(QStringLiteral("txtDaten(1)"))->backColor(), ui::mandatoryYellow());
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The row starts with reason 50 from an earlier change. A change made without the reason flag has
// to clear it, because the old reason would otherwise appear to explain the new change.
TEST_F(Anreden, ChangeWithoutReasonFlagClearsTheReason)
{
    reason(50, QStringLiteral("Vertipper"), QStringLiteral("Schreibfehler korrigiert"));
    insert(11, QStringLiteral("Herr"), 1, 50);
    auto& w = open(false);
    EXPECT_EQ(w.intFunktionsbox, 2);
    // Row 11 has the highest number, so the last-row button reaches it behind base rows 1 to 4.
    nav(3); // past the base rows
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("11"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Herr"));
    EXPECT_EQ(text(QStringLiteral("txtStatus(4)")), QStringLiteral("Schreibfehler korrigiert"));
    EXPECT_EQ(text(QStringLiteral("txtStatus(2)")), QStringLiteral("schulz"));

    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herrn"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    const db::RowSet rs = row(11);
    const db::Row r = rs.first();
    EXPECT_EQ(r.text(QStringLiteral("Anrede")), QStringLiteral("Herrn"));
    EXPECT_EQ(r.text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
    EXPECT_TRUE(r.date(QStringLiteral("DatumAenderung")).isValid());
    EXPECT_TRUE(r.isNull(QStringLiteral("AenderungsgrundID")));
    EXPECT_EQ(r.text(QStringLiteral("Anwender")), QStringLiteral("schulz")) << "the creator stays";
    // The status fields have to follow the saved row: the reason text disappears and the changing
    // user appears without the row being opened again.
    EXPECT_EQ(text(QStringLiteral("txtStatus(4)")), QString());
    EXPECT_EQ(text(QStringLiteral("txtStatus(3)")), QStringLiteral("mueller"));
    EXPECT_TRUE(search.asked().isEmpty()) << "no reason is asked without the flag";
}

// The second argument of open turns the reason flag on, so the save asks the search for a reason
// before it writes. The answer is queued first because the question comes up in the middle of the
// save.
TEST_F(Anreden, ChangeWithReasonStoresTheChosenReason)
{
    reason(70, QStringLiteral("Berichtigung"), QStringLiteral("Angabe korrigiert"));
    insert(11, QStringLiteral("Herr"));
    open(false, true);
    nav(3);
    search.answerReason(70);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr Dr."));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_EQ(row(11).first().integer(QStringLiteral("AenderungsgrundID")), 70);
    EXPECT_EQ(text(QStringLiteral("txtStatus(4)")), QStringLiteral("Angabe korrigiert"));
    // The chosen id travels through the session. Left at 70, it could be taken for the reason of a
    // later change that was given none.
    EXPECT_EQ(session.lngAenderungsgrundID, 0) << "the reason is consumed";
}

// An answer of -1 stands for a reason search closed without a choice. The save then stops before
// writing, so the change date and user stay null as well as the text staying unchanged.
TEST_F(Anreden, CancelledReasonShowsMessage12AndWritesNothing)
{
    insert(11, QStringLiteral("Herr"));
    open(false, true);
    nav(3);
    search.answerReason(-1);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Frau"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(12) });
    const db::RowSet rs = row(11);
    const db::Row r = rs.first();
    EXPECT_EQ(r.text(QStringLiteral("Anrede")), QStringLiteral("Herr"));
    EXPECT_TRUE(r.isNull(QStringLiteral("DatumAenderung")));
    EXPECT_TRUE(r.isNull(QStringLiteral("AenderungsAnwender")));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Frau")) << "the input stays";
    // A cancelled reason is a person's decision and not an error, so it leaves no log-book row,
    // unlike a save the database refuses.
    EXPECT_EQ(logRows(), 0);
}

// Follows the lock date through both directions: the click fills the date control, the save stores
// it, the second click empties the control and the second save has to write null rather than keep
// the old date.
TEST_F(Anreden, LockBoxSetsAndClearsTheLockDate)
{
    insert(11, QStringLiteral("Herr"));
    auto& w = open(false);
    nav(3);
    auto* lock = w.control<ui::CheckBox>(QStringLiteral("chkSperreJN"));
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(5, lock->height() / 2));
    ASSERT_EQ(lock->value(), 1);
    const QDateTime shown = services::frame::MaintenanceWindow::datumAusText(text(QStringLiteral("txtDaten(3)")), nullptr);
    // The difference is signed, so its absolute value is compared. Five seconds allow for the time
    // between the click and this check.
    EXPECT_LE(std::llabs(shown.secsTo(QDateTime::currentDateTime())), 5);
    function(QStringLiteral("1"));
    db::RowSet rs = row(11);
    EXPECT_TRUE(rs.first().boolean(QStringLiteral("SperreJN")));
    // The stored date is compared with the date shown, not with the present time, which proves
    // that the save takes over the control's value. One second covers rounding between text and
    // database.
    EXPECT_LE(std::llabs(rs.first().date(QStringLiteral("DatumSperre")).secsTo(shown)), 1);

    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(5, lock->height() / 2));
    EXPECT_EQ(lock->value(), 0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QString());
    function(QStringLiteral("1"));
    rs = row(11);
    EXPECT_FALSE(rs.first().boolean(QStringLiteral("SperreJN")));
    EXPECT_TRUE(rs.first().isNull(QStringLiteral("DatumSperre")));
    // Messages were not read after the first save, so both confirmations are expected here
    // together.
    EXPECT_EQ(shownMessages(), (QStringList { info(1), info(1) }));
}

// A search moves the window to the chosen row only if there is a choice and the row exists. In the
// other cases the shown row and the cursor must stay together, since the next save writes to the
// row the cursor stands on.
TEST_F(Anreden, SearchShowsTheChosenRowAndACancelledSearchLeavesTheShownRow)
{
    insert(11, QStringLiteral("Herr Prof."));
    insert(12, QStringLiteral("Frau Prof."));
    insert(13, QStringLiteral("Eheleute"));
    auto& w = open(false);

    search.answerSearch(QStringLiteral("13"));
    function(QStringLiteral("5"));
    ASSERT_EQ(search.asked().size(), 1);
    EXPECT_EQ(search.asked().at(0).strTabelle, QStringLiteral("dbo.Anreden"));
    EXPECT_EQ(search.asked().at(0).partner.toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("13"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Eheleute"));

    nav(1); // back to row 12
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("12"));
    search.answerSearch(std::nullopt);
    function(QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("12"));
    // The search result is handed over in the session. It has to be empty after a cancelled
    // search, or the earlier choice of 13 could be applied again.
    EXPECT_TRUE(session.varSuchergebnis.isEmpty());

    // The following save changes the row shown, and no other.
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Frau Dr."));
    function(QStringLiteral("1"));
    // The four checks cover the shown row 12, its neighbours 11 and 13, and a base row, so a save
    // that landed on a wrong row would be noticed.
    EXPECT_EQ(row(12).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau Dr."));
    EXPECT_EQ(row(11).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr Prof."));
    EXPECT_EQ(row(13).first().text(QStringLiteral("Anrede")), QStringLiteral("Eheleute"));
    EXPECT_EQ(row(2).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau"));

    // A chosen id that is not among the rows (deleted meanwhile) keeps the shown row too.
    search.answerSearch(QStringLiteral("99"));
    function(QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("12"));
    ASSERT_TRUE(w.cursor()->hasCurrent());
    // The controls alone could show 12 while the cursor had moved on during the failed lookup, so
    // the cursor's own key is checked too.
    EXPECT_EQ(w.cursor()->value(QStringLiteral("AnredeID")).toInt(), 12);
}

TEST_F(Anreden, NavigationStopsAtBothEndsAndSetsTheButtons)
{
    // The salutations every client company starts with: Herr, Frau, Firma, Divers.
    insert(5, QStringLiteral("Andere Firma"), 2); // another client's row is not among them
    // If rows of other client companies were included, the last-row button would stop at row 5 of
    // client 2, and the third step would show 5 instead of 4.
    open(false);

    struct Step {
        int button;
        const char* shown;
        const char* anrede;
        bool first, previous, next, last;
    };
    // The four flags are the expected states of buttons 0 to 3. On the first row, first and
    // previous are off; on the last row, next and last are off; in between, all four are on.
    const Step steps[] = {
        { 1, "1", "Herr", false, false, true, true }, // previous on the first row stays there
        { 2, "2", "Frau", true, true, true, true },
        { 3, "4", "Divers", true, true, false, false },
        { 2, "4", "Divers", true, true, false, false }, // next on the last row stays there
        { 1, "3", "Firma", true, true, true, true },
        { 0, "1", "Herr", false, false, true, true },
    };
    // The steps form one path and cannot be reordered: each starts on the row the one before left,
    // from row 1 through 2, 4, 4 and 3 back to 1.
    for (const Step& step : steps) {
        nav(step.button);
        SCOPED_TRACE(QStringLiteral("after cmdNav(%1)").arg(step.button).toStdString());
        EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::fromLatin1(step.shown));
        EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString::fromLatin1(step.anrede));
        EXPECT_EQ(navEnabled(0), step.first);
        EXPECT_EQ(navEnabled(1), step.previous);
        EXPECT_EQ(navEnabled(2), step.next);
        EXPECT_EQ(navEnabled(3), step.last);
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}

// With no row shown, deleting must end before its question. The dialogs are therefore checked
// directly as well, because a question would not turn up in shownMessages.
TEST_F(Anreden, EmptyTableOpensWithoutRowAndNeitherNavigationNorDeleteDoesAnything)
{
    session.lngMandant = 2; // a client company without salutations
    auto& w = open(false);
    EXPECT_FALSE(w.zeigtDatensatz());
    for (int i = 0; i < 4; ++i)
        nav(i);
    function(QStringLiteral("2")); // nothing shown: no question
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Anreden, DeleteAsksWithNoAsDefaultAndConfirms)
{
    insert(11, QStringLiteral("Herr Prof."));
    insert(12, QStringLiteral("Frau Prof."));
    auto& w = open(false);
    nav(3);
    nav(1);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("11"));
    // Four base rows and the two inserted ones make 6, so a refused question must leave 6 and the
    // confirmed one 5.
    const qint64 before = count();

    // The answer is tied to the text of message 17, the delete question. The first round proves
    // that No leaves both the table and the controls as they were.
    dialogs.answerNo(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_EQ(count(), before);
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Herr Prof."));

    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_TRUE(row(11).isEmpty());
    EXPECT_EQ(count(), before - 1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString());
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString());
    // After the deletion the window shows nothing, although its cursor may stand on a neighbouring
    // row. This state is what keeps the following delete and save away from row 12.
    EXPECT_FALSE(w.zeigtDatensatz());

    // Nothing is shown now: neither a second delete nor a save may touch the row the cursor
    // stands on without showing it.
    function(QStringLiteral("2"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Überschrieben"));
    function(QStringLiteral("1"));
    EXPECT_EQ(row(12).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau Prof."));
    EXPECT_EQ(count(), before - 1);
    const QStringList refused = shownMessages();
    ASSERT_FALSE(refused.isEmpty());
    // No yes was queued for the second delete, and the save of the typed text ends with message 4,
    // the failure of a change. Only the last box is fixed here.
    EXPECT_EQ(refused.last(), critical(4));
}

TEST_F(Anreden, DeletingAReferencedSalutationShowsMessage28WithoutLogRow)
{
    // The foreign key covers client and number together, so the referencing row inserted below
    // makes the database itself refuse the deletion of row 11.
    db().execDirect(QStringLiteral("CREATE TABLE TestAnredeVerweis (Mandant INTEGER NOT NULL, AnredeID INTEGER NOT NULL, "
                                   "FOREIGN KEY (Mandant, AnredeID) REFERENCES Anreden (Mandant, AnredeID))"));
    insert(11, QStringLiteral("Herr"));
    exec(QStringLiteral("INSERT INTO TestAnredeVerweis (Mandant, AnredeID) VALUES (1, 11)"));
    open(false);
    nav(3);
    dialogs.answerYes();
    function(QStringLiteral("2"));
    // A refusal by the database's rules is an expected outcome with its own message, 28. The
    // log-book row and message 5 belong to other deletion failures.
    EXPECT_EQ(shownMessages(), QStringList { critical(28) });
    EXPECT_EQ(row(11).size(), 1);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Herr")) << "the controls keep the row";
}

// The callback receives the window's name, and its result decides the message: failure is reported
// in both modes, success only in edit mode.
TEST_F(Anreden, DocumentationCallbackAndItsMessages)
{
    struct Case {
        bool anlegen;
        bool written;
        QStringList messages;
    };
    const Case cases[] = {
        { true, true, {} }, // create mode reports only a failure
        { true, false, { critical(9) } },
        { false, true, { info(10) } },
        { false, false, { critical(9) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anlegen ? "create mode" : "edit mode");
        // The fixture's list grows over the loop. Without clearing it, the second case would find
        // two entries instead of one.
        documented.clear();
        documentationWritten = c.written;
        open(c.anlegen);
        // The two modes have different menus, so the same action is entry 3 when creating and
        // entry 4 when editing.
        function(c.anlegen ? QStringLiteral("3") : QStringLiteral("4"));
        EXPECT_EQ(documented, QStringList { QStringLiteral("frmAnreden|") });
        EXPECT_EQ(shownMessages(), c.messages);
    }
}

// The base range stands at 4, so the inserted row gets 5 and the save draws that same 5. The
// insert fails and the range returns to 4. After the range is set to 5, the same window draws 6
// and saves the text still in its field.
TEST_F(Anreden, DuplicateKeyOnInsertFailsAsAnyErrorAndTheWindowIsNotStuck)
{
    const qint64 counter = range().toLongLong();
    insert(int(counter) + 1, QStringLiteral("Herr Dr.")); // a row the range does not know of
    auto& w = open(true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Frau"));
    function(QStringLiteral("1"));
    // the save tests for no refusal by the database's rules: its log-book row with the detailed
    // box, then message 3 as for any failure
    const QStringList shown = shownMessages();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.at(0).startsWith(meldung(13))) << "the detailed box comes first";
    EXPECT_EQ(shown.at(1), critical(3));
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: frmAnreden"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Anreden"));
    EXPECT_EQ(row(int(counter) + 1).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr Dr."));
    EXPECT_EQ(range().toLongLong(), counter) << "the drawn number is given back";
    // A failed insert left pending in the cursor would be sent again with the next save, and the
    // window could then never get past the duplicate.
    EXPECT_FALSE(w.cursor()->isDirty()) << "no pending row stays behind";
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Frau")) << "the input stays";

    // The drawn number was given back, so repeating the save without this step would draw the
    // occupied number again and fail the same way.
    setRange(counter + 1);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(row(int(counter) + 2).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau"));
}

// Here the failure is a missing table instead of a duplicate key, yet the outcome is the same:
// log-book row, detailed box, then message 3. The table is dropped only after opening, so that the
// save is what fails.
TEST_F(Anreden, FailedSaveWritesTheLogRowWithDetailsAndShowsMessage3)
{
    setRange(10);
    open(true);
    db().execDirect(QStringLiteral("DROP TABLE Anreden"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr"));
    function(QStringLiteral("1"));
    const QStringList shown = shownMessages();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.at(0).startsWith(meldung(13))) << "the detailed box comes first";
    EXPECT_EQ(shown.at(1), critical(3));
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag, Anwender FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: frmAnreden"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Anreden"));
    // Drawing the number and writing the row succeed or fail together: 11 was never used, so the
    // range still says 10.
    EXPECT_EQ(range().toLongLong(), 10) << "the range keeps its value";
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Herr"));
}

// A range that has given its last number: the save is refused with the system's message naming
// the range (key, client company), as a critical box, with no log-book row and nothing written; the
// entry stays for the person.
TEST_F(Anreden, ASaveFromARangeAtItsEndShowsTheRangesMessage)
{
    // The range is at 2147483647, the largest signed 32-bit value, so there is no next number. The
    // save has to refuse instead of wrapping round to a negative key.
    setRange(std::numeric_limits<qint32>::max());
    open(true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr"));
    function(QStringLiteral("1"));
    EXPECT_EQ(
        shownMessages(), QStringList { meldung(1495) + QStringLiteral(" anred, 1:") + QString::number(int(ui::Icon::Critical)) });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(), 0);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(range().toLongLong(), std::numeric_limits<qint32>::max());
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Herr"));
}

// Numbers are drawn when saving, not when opening. Both windows are open while the range says 7;
// had they drawn then, both would hold 8. Instead the first save gets 8 and the second reads the
// advanced range and gets 9.
TEST_F(Anreden, TwoWorkstationsCreatingAtTheSameTimeGetDistinctNumbers)
{
    setRange(7);
    // The second workstation: its own connection, session and window, opened before the first
    // one saves.
    Session other = session;
    // The copied session keeps the client and user, but sharing the connection would make both
    // windows one workstation to the database, so it is replaced by a second one.
    other.objConnection = database.openSecond();
    test::ScriptedDialogs otherDialogs;
    test::ScriptedSearch otherSearch;
    // The window is declared after its session, dialogs and search, so it is destroyed before
    // them.
    std::unique_ptr<codetables::CodeTableWindow> owned(
        codetables::createWindow(QStringLiteral("frmAnreden"), { other, otherDialogs, otherSearch, {}, nullptr }));
    codetables::CodeTableWindow& second = *owned;
    second.Aufruf(true);
    open(true);

    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Herr"));
    second.control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QStringLiteral("Frau"));
    function(QStringLiteral("1"));
    // The fixture's helpers act on its own window, so the second one is driven directly.
    second.Ausfuehren(QStringLiteral("1"));

    EXPECT_EQ(row(8).first().text(QStringLiteral("Anrede")), QStringLiteral("Herr"));
    EXPECT_EQ(row(9).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau"));
    EXPECT_EQ(range().toLongLong(), 9);
    EXPECT_EQ(second.control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("9"));
}

// The row is read as Frau, changed elsewhere to Frau Dr. and then saved here as Frau Prof. The
// save has to notice that the row is no longer as it was read and fail, instead of silently
// replacing the other person's change.
TEST_F(Anreden, ChangeByAnotherWorkstationMeanwhileIsNotOverwritten)
{
    reason(30, QStringLiteral("Neu"));
    insert(11, QStringLiteral("Frau"));
    open(false, true);
    nav(3);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Frau Prof."));
    // While this workstation chooses its reason, another one saves its change of the row.
    std::shared_ptr<db::Database> other = database.openSecond();
    // The callback runs while the reason search is open, after the save has begun but before it
    // writes. That places the other change in the gap where a check made only at the start of the
    // save would miss it.
    search.whileOpen([&] {
        db::UnitOfWork unit(*other);
        unit.exec(QStringLiteral("UPDATE Anreden SET Anrede = 'Frau Dr.' WHERE Mandant = 1 AND AnredeID = 11"));
        // The change has to be committed before the search closes, so that the waiting save meets
        // a finished change on the other connection.
        unit.commit();
    });
    search.answerReason(30);
    function(QStringLiteral("1"));

    EXPECT_EQ(row(11).first().text(QStringLiteral("Anrede")), QStringLiteral("Frau Dr.")) << "nothing overwritten";
    EXPECT_TRUE(row(11).first().isNull(QStringLiteral("AenderungsgrundID")));
    // The save's log-book row with the log writer's box (which names the database's reason),
    // then message 4.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(meldung(13)));
    EXPECT_EQ(dialogs.messages().at(1), meldung(4));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Frau Prof.")) << "the input stays";
    const db::RowSet log = db().query(QStringLiteral("SELECT ErrDescription FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    // The log book has to name the conflict as the cause, because message 4 alone looks the same
    // as for any other failed change.
    EXPECT_TRUE(log.first().text(QStringLiteral("ErrDescription")).contains(QStringLiteral("another user")));
}
