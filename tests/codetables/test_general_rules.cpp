/*
 * Drives the order-type window and the two text pickers through their controls and checks what the
 * boxes, the messages and the database hold afterwards. A test opens a window through the fixture,
 * in create mode with true or edit mode with false, types or clicks, and triggers function "1" to
 * save, "2" to delete or "5" to search. Answers to searches and questions are queued before the
 * function that asks for them. shownMessages() gives the messages since its previous call, so a
 * check covers what was done since the last one. The key test for the pickers works without
 * open(): key presses in plain document boxes create them.
 */
#include "codetables/general/TextPicker.h"
#include "general_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::GeneralTablesTest;

using OrderTypes = GeneralTablesTest;
using TextPickers = GeneralTablesTest;

namespace {
// The order is that of the columns list in the release-chain test, which pairs box and column by
// index. Adding or moving an entry here needs the same change there, or a flag is compared with
// another flag's column.
const QStringList kFlagBoxes = { QStringLiteral("chkAbFreigabeJN"), QStringLiteral("chkAbJN"), QStringLiteral("chkPsFreigabeJN"),
    QStringLiteral("chkPsJN"), QStringLiteral("chkLsFreigabeJN"), QStringLiteral("chkLsJN"), QStringLiteral("chkRgJN"),
    QStringLiteral("chkStatistikJN"), QStringLiteral("chkReservierenJN") };
}

// Clicks on the flag boxes of a new order type, and the boxes ticked and disabled afterwards.
TEST_F(OrderTypes, ReleaseChainTicksAndLocksTheBoxesThatFollow)
{
    // Clicks are played in order, and a click on an enabled box toggles it. ticked and disabled
    // are complete lists: a box of kFlagBoxes missing from ticked must be off, and one missing
    // from disabled must be enabled.
    struct Case {
        const char* what;
        QStringList clicks;
        QStringList ticked;
        QStringList disabled;
    };
    // The seven boxes that hang on chkAbFreigabeJN. That box itself and chkReservierenJN are left
    // out because they stay usable whatever the chain does.
    const QStringList stage1 = { QStringLiteral("chkAbJN"), QStringLiteral("chkPsJN"), QStringLiteral("chkPsFreigabeJN"),
        QStringLiteral("chkLsFreigabeJN"), QStringLiteral("chkLsJN"), QStringLiteral("chkRgJN"),
        QStringLiteral("chkStatistikJN") };
    // A release clicked twice is ticked and then unticked, which is how a case reaches the locked
    // state. In the third case the second click on chkPsFreigabeJN clears chkPsJN and disables it
    // with the three boxes after it, while chkAbJN and chkStatistikJN keep their ticks because
    // they depend on the order release alone.
    const Case cases[] = {
        { "ticking the order release unticks the boxes it governs and leaves them enabled",
            { "chkAbJN", "chkPsJN", "chkStatistikJN", "chkReservierenJN", "chkAbFreigabeJN" },
            { "chkAbFreigabeJN", "chkReservierenJN" }, {} },
        { "unticking the order release unticks and disables the seven boxes",
            { "chkAbFreigabeJN", "chkAbJN", "chkStatistikJN", "chkAbFreigabeJN" }, {}, stage1 },
        { "unticking the packing-slip release leaves the order boxes",
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkAbJN", "chkStatistikJN", "chkPsJN", "chkPsFreigabeJN" },
            { "chkAbFreigabeJN", "chkAbJN", "chkStatistikJN" }, { "chkPsJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN" } },
        { "unticking the delivery-note release locks its print and the invoice",
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN", "chkLsFreigabeJN" },
            { "chkAbFreigabeJN", "chkPsFreigabeJN" }, { "chkLsJN", "chkRgJN" } },
        { "unticking the delivery-note print locks the invoice",
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN", "chkLsJN" },
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkLsFreigabeJN" }, { "chkRgJN" } },
        { "a full chain down to the invoice",
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN", "chkPsJN", "chkAbJN" },
            { "chkAbFreigabeJN", "chkPsFreigabeJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN", "chkPsJN", "chkAbJN" }, {} },
        { "manual reservation is free in every state of the chain", { "chkAbFreigabeJN", "chkAbFreigabeJN", "chkReservierenJN" },
            { "chkReservierenJN" }, stage1 },
        { "a disabled box cannot be ticked", { "chkAbFreigabeJN", "chkAbFreigabeJN", "chkAbJN", "chkRgJN" }, {}, stage1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("frmAuftragsarten"), true);
        for (const QString& name : c.clicks)
            click(name);
        for (const QString& name : kFlagBoxes) {
            EXPECT_EQ(check(name)->value(), c.ticked.contains(name) ? 1 : 0) << name.toStdString();
            EXPECT_EQ(check(name)->isEnabled(), !c.disabled.contains(name)) << name.toStdString();
        }
        EXPECT_FALSE(check(QStringLiteral("chkSystemJN"))->isEnabled());

        // The flags are saved as ticked, never the system flag.
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Test"));
        // The description is mandatory like the name; without it the save would end in a refusal
        // instead of info(0).
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Kette"));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(0) });
        const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM Auftragsarten WHERE Mandant = 1 AND AuftragsartID = ?"),
            { text(QStringLiteral("txtDaten(0)")).toInt() });
        ASSERT_EQ(rs.size(), 1);
        const QStringList columns
            = { QStringLiteral("AbFreigabeJN"), QStringLiteral("AbDruckenJN"), QStringLiteral("PsFreigabeJN"),
                  QStringLiteral("PsDruckenJN"), QStringLiteral("LsFreigabeJN"), QStringLiteral("LsDruckenJN"),
                  QStringLiteral("RgDruckenJN"), QStringLiteral("StatistikJN"), QStringLiteral("ReservierenJN") };
        // A box cleared by the chain must also be stored as false; a flag still set behind a
        // locked box would show up here.
        for (qsizetype i = 0; i < columns.size(); ++i)
            EXPECT_EQ(rs.first().boolean(columns.at(i)), c.ticked.contains(kFlagBoxes.at(i))) << columns.at(i).toStdString();
        EXPECT_FALSE(rs.first().boolean(QStringLiteral("SystemJN")));
    }
}

// Row 901 is a system row stored as locked, 902 an ordinary row and 903 an unlocked system row.
// System rows refuse deletion before any question is asked, whereas the ordinary row goes after a
// confirmed one.
TEST_F(OrderTypes, SystemRowsCannotBeLockedOrDeleted)
{
    const auto insert = [this](int id, bool system, bool locked) {
        exec(QStringLiteral(
                 "INSERT INTO Auftragsarten (Mandant, AuftragsartID, Auftragsart, Beschreibung, SystemJN, SperreJN, DatumSperre) "
                 "VALUES (1, ?, ?, 'Test', ?, ?, ?)"),
            { id, QStringLiteral("Art %1").arg(id), system ? 1 : 0, locked ? 1 : 0,
                locked ? QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 0))) : QVariant() });
    };
    const auto exists = [this](int id) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Auftragsarten WHERE Mandant = 1 AND AuftragsartID = ?"), { id })
                   .toInt()
            == 1;
    };
    // The numbers matter: 903 follows 902, so it is the row the window moves to once 902 is
    // deleted.
    insert(901, true, true);
    insert(902, false, false);
    insert(903, true, false);
    open(QStringLiteral("frmAuftragsarten"), false);

    // A system row stored as locked is shown unlocked, the lock box disabled.
    search.answerSearch(QStringLiteral("901"));
    // Function "5" takes the queued number as the search result and loads that row; the ASSERT
    // after it stops the test before a wrong row is saved or deleted.
    function(QStringLiteral("5"));
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("901"));
    EXPECT_EQ(check(QStringLiteral("chkSystemJN"))->value(), 1);
    EXPECT_EQ(check(QStringLiteral("chkSperreJN"))->value(), 0);
    EXPECT_FALSE(check(QStringLiteral("chkSperreJN"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QString());
    function(QStringLiteral("2")); // no question: the scripted dialogs fail on one
    EXPECT_EQ(shownMessages(), QStringList { critical(34) });
    EXPECT_TRUE(exists(901));

    // Saving it keeps the system flag and clears the lock.
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM Auftragsarten WHERE Mandant = 1 AND AuftragsartID = 901"));
    EXPECT_TRUE(rs.first().boolean(QStringLiteral("SystemJN")));
    EXPECT_FALSE(rs.first().boolean(QStringLiteral("SperreJN")));
    // The date has to go with the flag, otherwise the row would be unlocked yet still carry a lock
    // date.
    EXPECT_TRUE(rs.first().isNull(QStringLiteral("DatumSperre")));

    // An ordinary row can be locked and deleted; the window then shows the next row, a system
    // row, which is refused in turn.
    search.answerSearch(QStringLiteral("902"));
    function(QStringLiteral("5"));
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("902"));
    EXPECT_EQ(check(QStringLiteral("chkSystemJN"))->value(), 0);
    EXPECT_TRUE(check(QStringLiteral("chkSperreJN"))->isEnabled());
    // Queued before the delete because function "2" asks this question at once, and the scripted
    // dialogs fail on a question they have no answer for.
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_FALSE(exists(902));
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("903"));
    EXPECT_EQ(check(QStringLiteral("chkSystemJN"))->value(), 1);
    function(QStringLiteral("2"));
    EXPECT_EQ(shownMessages(), QStringList { critical(34) });
    EXPECT_TRUE(exists(903));
    // Only one answer was queued in this test, so the delete of 902 did ask its question and took
    // it.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The enabled state must come from the stored flags when a row is loaded, not only from clicks.
// Row 950 has the order release on and the packing-slip release off, so the boxes under the first
// are free and those under the second are locked.
TEST_F(OrderTypes, ARowShownLocksTheBoxesItsReleasesGovern)
{
    exec(QStringLiteral(
        "INSERT INTO Auftragsarten (Mandant, AuftragsartID, Auftragsart, Beschreibung, AbFreigabeJN, AbDruckenJN, PsFreigabeJN) "
        "VALUES (1, 950, 'Nur Auftrag', 'x', 1, 1, 0)"));
    open(QStringLiteral("frmAuftragsarten"), false);
    search.answerSearch(QStringLiteral("950"));
    function(QStringLiteral("5"));
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("950"));
    // Loading must not run the click rule that clears the governed boxes when the order release is
    // ticked; the stored print flag would be lost.
    EXPECT_EQ(check(QStringLiteral("chkAbJN"))->value(), 1);
    for (const char* name : { "chkAbJN", "chkPsFreigabeJN", "chkStatistikJN", "chkReservierenJN" })
        EXPECT_TRUE(check(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : { "chkPsJN", "chkLsFreigabeJN", "chkLsJN", "chkRgJN" })
        EXPECT_FALSE(check(QString::fromLatin1(name))->isEnabled()) << name;
}

namespace {
// Handles the pending deferred deletions now. Qt otherwise leaves them until control returns to an
// event loop, and a QPointer to a closed picker would still be set when the test looks at it.
void deleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// F2 and F3 in a document's text box open the pickers; the chosen text replaces the box's text.
TEST_F(TextPickers, KeysOpenThePickerAndTheChosenTextArrivesInTheBox)
{
    exec(QStringLiteral("INSERT INTO Sondertexte (Mandant, SondertextID, Sondertext, Beschreibung, SperreJN, GueltigBis) "
                        "VALUES (1, 1, 'Lieferhinweis', 'Lieferung frei Haus', 1, ?)"),
        { QDateTime(QDate(2020, 1, 1), QTime(0, 0)) });
    exec(QStringLiteral("INSERT INTO Sondertexte (Mandant, SondertextID, Sondertext, Beschreibung) VALUES (1, 2, 'Leer', '')"));
    exec(QStringLiteral("INSERT INTO KopfFusstexte (Mandant, KopfFusstextID, KopfFusstext, Kopftext, Fusstext) "
                        "VALUES (1, 1, 'Standard', 'Sehr geehrte Damen und Herren,', 'Mit freundlichen Grüßen')"));

    // Two boxes with the same name and different indexes let the test see that a text goes to the
    // box whose key was pressed and not to its neighbour.
    QWidget document;
    auto* fuss = ui::makeControl<ui::TextBox>(&document, QStringLiteral("txtDaten"), 24);
    auto* kopf = ui::makeControl<ui::TextBox>(&document, QStringLiteral("txtDaten"), 25);
    codetables::TextPickerKeys keys(context());
    keys.install(*fuss);
    keys.install(*kopf);
    // Some text beforehand shows that the take-over replaces instead of appending.
    fuss->setText(QStringLiteral("alt"));

    // F2: the special texts; a locked text out of its validity is offered too.
    QTest::keyClick(fuss->lineEdit(), Qt::Key_F2);
    QPointer<codetables::frmSondertexte> sonder = keys.sondertexte();
    ASSERT_TRUE(sonder);
    EXPECT_EQ(keys.kopfFusstexte(), nullptr);
    EXPECT_TRUE(sonder->isVisible());
    EXPECT_TRUE(sonder->control(QStringLiteral("cmdUebernehmen"))->isVisible());
    ASSERT_EQ(sonder->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("1"));
    QTest::mouseClick(sonder->control<ui::CommandButton>(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    EXPECT_EQ(fuss->text(), QStringLiteral("Lieferung frei Haus"));
    EXPECT_EQ(kopf->text(), QString());
    deleteClosed();
    EXPECT_FALSE(sonder) << "the picker closes";

    // A text with an empty body empties the box.
    QTest::keyClick(fuss->lineEdit(), Qt::Key_F2);
    sonder = keys.sondertexte();
    ASSERT_TRUE(sonder);
    QTest::mouseClick(sonder->control<ui::CommandButton>(QStringLiteral("cmdNav(2)")), Qt::LeftButton);
    ASSERT_EQ(sonder->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("2"));
    QTest::mouseClick(sonder->control<ui::CommandButton>(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    // The box held the text taken over before, so empty here means the empty body was really
    // written.
    EXPECT_EQ(fuss->text(), QString());
    deleteClosed();

    // F3 in the other box: the footer or the header text of the pair, into that box.
    struct Case {
        const char* button;
        QString expected;
    };
    // Footer first, header second: the second round starts with the footer text in the box and
    // shows it replaced. Index 1 delivers Fusstext, index 0 Kopftext.
    for (const Case& c : { Case { "cmdUebernehmen(1)", QStringLiteral("Mit freundlichen Grüßen") },
             Case { "cmdUebernehmen(0)", QStringLiteral("Sehr geehrte Damen und Herren,") } }) {
        SCOPED_TRACE(c.button);
        QTest::keyClick(kopf->lineEdit(), Qt::Key_F3);
        QPointer<codetables::frmKopfFusstexte> pair = keys.kopfFusstexte();
        ASSERT_TRUE(pair);
        EXPECT_TRUE(pair->control(QStringLiteral("cmdUebernehmen(0)"))->isVisible());
        QTest::mouseClick(pair->control<ui::CommandButton>(QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_EQ(kopf->text(), c.expected);
        EXPECT_EQ(fuss->text(), QString());
        deleteClosed();
        EXPECT_FALSE(pair);
    }

    // The document's box is gone before the take-over: nothing is written, the picker closes.
    QTest::keyClick(kopf->lineEdit(), Qt::Key_F2);
    sonder = keys.sondertexte();
    ASSERT_TRUE(sonder);
    // Deleting a child widget also removes it from its parent, so document does not delete it
    // again at the end. The picker is still open, and its click must not reach the old pointer.
    delete kopf;
    QTest::mouseClick(sonder->control<ui::CommandButton>(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
    deleteClosed();
    EXPECT_FALSE(sonder);
}

// Opened through the fixture instead of by a key in a box, the windows have no box to write to;
// the button exists but stays hidden.
TEST_F(TextPickers, OpenedFromTheMenuTheyHaveNoTakeOverButton)
{
    for (const auto& [name, button] :
        { std::pair { "frmSondertexte", "cmdUebernehmen" }, std::pair { "frmKopfFusstexte", "cmdUebernehmen(1)" } }) {
        SCOPED_TRACE(name);
        auto& w = open(QString::fromLatin1(name), false);
        ASSERT_NE(w.control(QString::fromLatin1(button)), nullptr);
        // isVisibleTo(&w) asks whether the button would appear if the window were shown.
        // isVisible() would also be false merely because the window is not on screen.
        EXPECT_FALSE(w.control(QString::fromLatin1(button))->isVisibleTo(&w));
    }
}

TEST_F(TextPickers, ValidityDatesFollowEachOther)
{
    struct Case {
        const char* von;
        const char* bis; // typed after valid-from; nullptr: not typed
        const char* expectedBis;
        bool message16;
    };
    // Valid-from on the last day of a year puts valid-to on the next day, the first of January.
    // Typing a valid-to one day before valid-from brings that next day back and shows message 16.
    // A later valid-to stays, and so does the same day, so a text may be valid for a single day.
    const Case cases[] = {
        { "31.12.2026", nullptr, "01.01.2027", false },
        { "31.12.2026", "30.12.2026", "01.01.2027", true },
        { "15.01.2027", "01.02.2027", "01.02.2027", false },
        { "15.01.2027", "15.01.2027", "15.01.2027", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.von);
        open(QStringLiteral("frmSondertexte"), true);
        QTest::keyClicks(box(QStringLiteral("txtDatum(0)"))->lineEdit(), QString::fromLatin1(c.von));
        if (c.bis) {
            // Typing valid-from may already have filled this box; with the old date selected, the
            // typed one replaces it instead of being inserted into it.
            box(QStringLiteral("txtDatum(1)"))->lineEdit()->selectAll();
            QTest::keyClicks(box(QStringLiteral("txtDatum(1)"))->lineEdit(), QString::fromLatin1(c.bis));
        }
        EXPECT_EQ(text(QStringLiteral("txtDatum(1)")), QString::fromLatin1(c.expectedBis));
        EXPECT_EQ(shownMessages(), c.message16 ? QStringList { info(16) } : QStringList {});
    }

    // A row shown keeps its stored dates.
    exec(QStringLiteral(
             "INSERT INTO Sondertexte (Mandant, SondertextID, Sondertext, GueltigVon, GueltigBis) VALUES (1, 1, 'Jahr', ?, ?)"),
        { QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 12, 31), QTime(0, 0)) });
    // Running the rule for typed dates on loading could put the second of January into valid-to in
    // place of the stored last day of the year.
    open(QStringLiteral("frmSondertexte"), false);
    EXPECT_EQ(text(QStringLiteral("txtDatum(0)")), QStringLiteral("01.01.2027"));
    EXPECT_EQ(text(QStringLiteral("txtDatum(1)")), QStringLiteral("31.12.2027"));
}
