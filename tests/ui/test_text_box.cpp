/*
 * Exercises a text entry box that can serve as a plain, date, amount, whole-number, file or folder
 * field. Tables check the static parse and format functions first; tests in a window then type
 * into the inner editor and move the focus to another widget, because leaving the box is what
 * rewrites an entry. File and folder choosers reach the person through a dialogs object set on the
 * box, replaced here by ones that answer from prepared values. Within a test the later checks
 * often build on the text, selection or focus left by earlier ones, so the order of the steps
 * matters.
 */
#include "UiTest.h"
#include "support/ScriptedDialogs.h"
#include "ui/Colors.h"
#include "ui/TextBox.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;
using tarvik::test::TestWindow;
using tarvik::ui::TextBox;
using tarvik::ui::TextFormat;

namespace {

// Records where the choosers were asked to start, answers with a fixed path.
class RecordingDialogs : public ui::Dialogs {
public:
    // Returned by both choosers; an empty answer stands for a cancelled dialog.
    QString answer;
    QStringList asked; // "file|caption|folder|filter" or "folder|caption|folder"

    void message(const QString&, ui::Icon, const QString&) override { }
    bool question(const QString&, ui::Icon, const QString&, bool) override { return false; }
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        // Joining the parts lets one string comparison check the kind of dialog, the caption, the
        // starting folder and the filter together.
        asked.append(QStringList { QStringLiteral("file"), caption, folder, filter }.join(QLatin1Char('|')));
        return answer;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString& caption, const QString& folder) override
    {
        asked.append(QStringList { QStringLiteral("folder"), caption, folder }.join(QLatin1Char('|')));
        return answer;
    }
};

} // namespace

TEST(TextBox, ReadsDatesInTheUsualGermanForms)
{
    // Two-digit years turn over between 29 and 30: "1.2.29" is 2029, "1.2.30" is 1930. Digits
    // without dots are read as day, month, year, with six digits for a short year and eight for a
    // full one. A null date means unreadable, also for days the calendar lacks, and "1.2." is not
    // completed with some current year.
    struct Case {
        QString text;
        QDate date;
    } cases[] = {
        { QStringLiteral("01.02.2024"), QDate(2024, 2, 1) },
        { QStringLiteral("1.2.2024"), QDate(2024, 2, 1) },
        { QStringLiteral(" 1.2.24 "), QDate(2024, 2, 1) },
        { QStringLiteral("1.2.29"), QDate(2029, 2, 1) },
        { QStringLiteral("1.2.30"), QDate(1930, 2, 1) },
        { QStringLiteral("010224"), QDate(2024, 2, 1) },
        { QStringLiteral("01022024"), QDate(2024, 2, 1) },
        { QStringLiteral("2024-02-01"), QDate(2024, 2, 1) },
        { QStringLiteral("29.02.2024"), QDate(2024, 2, 29) },
        { QStringLiteral("29.02.2023"), QDate() }, // no leap year
        { QStringLiteral("31.04.2024"), QDate() },
        { QStringLiteral("13.13.2024"), QDate() },
        { QStringLiteral("1.2."), QDate() },
        { QStringLiteral("abc"), QDate() },
        { QString(), QDate() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBox::parseDate(c.text), c.date) << c.text.toStdString();

    EXPECT_EQ(TextBox::formatDate(QDate(2024, 2, 1)), QStringLiteral("01.02.2024"));
    // A null date becomes empty text, the counterpart of empty text being read as a null date.
    EXPECT_EQ(TextBox::formatDate(QDate()), QString());

    TextBox box;
    box.setFormat(TextFormat::Date);
    box.setDate(QDate(1999, 12, 31));
    EXPECT_EQ(box.text(), QStringLiteral("31.12.1999"));
    EXPECT_EQ(box.date(), QDate(1999, 12, 31));
}

TEST(TextBox, ReadsAndWritesAmountsWithTheGermanDecimalComma)
{
    // One unit is a millionth: fromUnits(12'500'000) is 12.5 and fromUnits(-1) is -0.000001. With
    // a comma present, dots group thousands, so "1.234,56" is 1234.56; in "1234.56" the dot is the
    // decimal point. Unreadable and empty texts give nullopt, which must stay distinct from an
    // entered zero.
    struct Parse {
        QString text;
        std::optional<Decimal> value;
    } parses[] = {
        { QStringLiteral("0,00"), Decimal() },
        { QStringLiteral("12,5"), Decimal::fromUnits(12'500'000) },
        { QStringLiteral("1.234,56"), Decimal::fromUnits(1'234'560'000) },
        { QStringLiteral("1234,56"), Decimal::fromUnits(1'234'560'000) },
        { QStringLiteral("1234.56"), Decimal::fromUnits(1'234'560'000) }, // plain notation as a database value has it
        { QStringLiteral("-0,000001"), Decimal::fromUnits(-1) },
        { QStringLiteral(" -7 "), Decimal(-7) },
        { QStringLiteral("abc"), std::nullopt },
        { QStringLiteral("1,2,3"), std::nullopt },
        { QStringLiteral("1e3"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Parse& p : parses)
        EXPECT_EQ(TextBox::parseDecimal(p.text), p.value) << p.text.toStdString();

    // Output rounds to the given decimals and writes no thousands dots: 1234.567 becomes "1234,57"
    // and 2.675 without decimals becomes "3". A small negative such as -0.004 rounds to zero and
    // must lose its sign.
    struct Format {
        Decimal value;
        int decimals;
        QString text;
    } formats[] = {
        { Decimal(), 2, QStringLiteral("0,00") },
        { Decimal::fromUnits(12'500'000), 2, QStringLiteral("12,50") },
        { Decimal::fromUnits(1'234'567'000), 2, QStringLiteral("1234,57") },
        { Decimal::fromUnits(-4'000), 2, QStringLiteral("0,00") }, // no negative zero
        { Decimal::fromUnits(-3'500'000), 2, QStringLiteral("-3,50") },
        { Decimal::fromUnits(2'675'000), 0, QStringLiteral("3") },
    };
    for (const Format& f : formats)
        EXPECT_EQ(TextBox::formatNumber(f.value, f.decimals), f.text) << f.value;
}

TEST(TextBox, LeavingTheBoxTidiesReadableEntriesAndKeepsUnreadableOnes)
{
    // An entry that cannot be read stays exactly as typed, such as "31.02.2024" or "1,2,3", so the
    // person can still correct it. An empty amount stays empty and does not become "0,00".
    struct Case {
        TextFormat format;
        QString typed;
        QString shown;
    } cases[] = {
        { TextFormat::Date, QStringLiteral("1.2.24"), QStringLiteral("01.02.2024") },
        { TextFormat::Date, QStringLiteral("311224"), QStringLiteral("31.12.2024") },
        { TextFormat::Date, QStringLiteral("31.02.2024"), QStringLiteral("31.02.2024") },
        { TextFormat::Currency, QStringLiteral("12,5"), QStringLiteral("12,50") },
        { TextFormat::Currency, QStringLiteral("1.234,5"), QStringLiteral("1234,50") },
        { TextFormat::Currency, QStringLiteral("7"), QStringLiteral("7,00") },
        { TextFormat::Currency, QStringLiteral("1,2,3"), QStringLiteral("1,2,3") },
        { TextFormat::WholeNumber, QStringLiteral("400"), QStringLiteral("365") },
        { TextFormat::WholeNumber, QStringLiteral("007"), QStringLiteral("7") },
        { TextFormat::Plain, QStringLiteral("1.2.24"), QStringLiteral("1.2.24") },
        { TextFormat::Currency, QString(), QString() },
    };
    for (const Case& c : cases) {
        TestWindow w;
        auto* box = w.add(new TextBox);
        auto* other = w.add(new QLineEdit);
        box->setFormat(c.format);
        // Set in each case but felt only by the whole numbers: 400 is cut to 365, while the amount
        // 1234,50 passes unchanged.
        box->setMaximum(365);
        ASSERT_TRUE(w.activate());
        tarvik::test::focus(box);
        tarvik::test::type(box->lineEdit(), c.typed);
        // The tidying hangs on the box losing the focus; until then the text is as typed.
        tarvik::test::focus(other);
        EXPECT_EQ(box->text(), c.shown) << c.typed.toStdString();
    }
}

TEST(TextBox, FormatsRefuseCharactersThatCannotBelong)
{
    // Refused characters are dropped one by one and the others close up: "-1,5x3" as a whole
    // number leaves "153", since the minus, the comma and the letter are all refused.
    struct Case {
        TextFormat format;
        QString typed;
        QString text;
    } cases[] = {
        { TextFormat::Currency, QStringLiteral("12a,5€"), QStringLiteral("12,5") },
        { TextFormat::Date, QStringLiteral("1x.2.24"), QStringLiteral("1.2.24") },
        { TextFormat::WholeNumber, QStringLiteral("-1,5x3"), QStringLiteral("153") },
        { TextFormat::Plain, QStringLiteral("a-1,5"), QStringLiteral("a-1,5") },
    };
    for (const Case& c : cases) {
        TestWindow w;
        auto* box = w.add(new TextBox);
        box->setFormat(c.format);
        ASSERT_TRUE(w.activate());
        tarvik::test::focus(box);
        tarvik::test::type(box->lineEdit(), c.typed);
        // Read while the box still has the focus, so the tidying on leaving has not run: the
        // amount is "12,5" and not yet "12,50".
        EXPECT_EQ(box->text(), c.text) << c.typed.toStdString();
    }
}

TEST(TextBox, WholeNumberSpinsWithinItsRangeAlsoWhenLockedAgainstTyping)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    box->setFormat(TextFormat::WholeNumber);
    box->setRange(0, 3);
    // Locking stops typing only; the arrows and the arrow keys have to go on changing the number.
    box->setLocked(true);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(box);

    tarvik::test::type(box->lineEdit(), QStringLiteral("2"));
    EXPECT_EQ(box->text(), QString()) << "a locked box takes no typing";

    const QList<QToolButton*> arrows = box->findChildren<QToolButton*>();
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    // The two arrows are told apart by the direction they show, because the box may have other
    // tool buttons as children.
    for (QToolButton* b : arrows) {
        if (b->arrowType() == Qt::UpArrow)
            up = b;
        if (b->arrowType() == Qt::DownArrow)
            down = b;
    }
    // Stops here if an arrow is missing, since the clicks below would go to a null pointer.
    ASSERT_TRUE(up && down);
    QTest::mouseClick(up, Qt::LeftButton);
    // The first step from an empty box lands on the minimum 0 itself, not on 1. Five more steps
    // then run into the maximum of 3.
    EXPECT_EQ(box->text(), QStringLiteral("0")) << "an empty box starts at the minimum";
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("3")) << "never above the maximum";
    // One step by mouse and one by key, from 3 over 2 to 1: both ways share the same step size.
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("0")) << "never below the minimum";

    box->setEnabled(false);
    // Calls the step directly, because a disabled widget would not get the click or key anyway;
    // the refusal has to come from stepBy itself.
    box->stepBy(1);
    EXPECT_EQ(box->text(), QStringLiteral("0")) << "a disabled box does not spin";
}

TEST(TextBox, FocusSelectsTheWholeTextAndTurnsTheBorderRed)
{
    TestWindow w;
    auto* first = w.add(new TextBox);
    auto* second = w.add(new TextBox);
    auto* quiet = w.add(new TextBox);
    quiet->setFocusHighlight(false);
    first->setText(QStringLiteral("Müller GmbH"));
    second->setText(QStringLiteral("Hauptstraße 1"));
    quiet->setText(QStringLiteral("still"));
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(quiet); // the window gave its first box the focus when it became active
    // The spies start while another box has the focus, so they count exactly one arrival at and
    // one departure from the first box.
    QSignalSpy focusIns(first, &TextBox::focusIn);
    QSignalSpy focusOuts(first, &TextBox::focusOut);

    tarvik::test::focus(first);
    EXPECT_EQ(first->borderColor(), ui::focusBorderRed());
    // 255 is full red where the red part sits in the lowest byte, as in Windows colour numbers.
    EXPECT_EQ(ui::colorNumber(first->borderColor()), 255);
    EXPECT_EQ(first->selectionStart(), 0);
    EXPECT_EQ(first->selectionLength(), first->text().size());

    tarvik::test::focus(second);
    EXPECT_EQ(ui::colorNumber(first->borderColor()), 0);
    EXPECT_EQ(second->borderColor(), ui::focusBorderRed());
    EXPECT_EQ(second->selectionLength(), second->text().size());
    EXPECT_EQ(focusIns.count(), 1);
    EXPECT_EQ(focusOuts.count(), 1);

    tarvik::test::focus(quiet);
    // With the highlight switched off the border stays black even while this box has the focus.
    EXPECT_EQ(quiet->borderColor(), ui::borderBlack());
    EXPECT_EQ(second->borderColor(), ui::borderBlack());

    // A click into the box selects the whole text too, once the click has placed the cursor.
    QTest::mouseClick(first->lineEdit(), Qt::LeftButton, {}, QPoint(5, first->lineEdit()->height() / 2));
    // The whole text is selected only once the event loop runs, after the click has set the
    // cursor. Without this call the check would see the state in between.
    QApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectionLength(), first->text().size());
}

TEST(TextBox, KeyEventsCarryWindowsKeyCodes)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(box);
    QSignalSpy down(box, &TextBox::keyDown);
    QSignalSpy press(box, &TextBox::keyPress);
    QSignalSpy up(box, &TextBox::keyUp);

    // The second number adds up the modifiers: 1 for Shift, 2 for Ctrl, 4 for Alt, so Ctrl with
    // Alt gives 6. The first is the Windows virtual key code, for example 113 for F2, and not Qt's
    // own key value.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    } cases[] = {
        { Qt::Key_F2, Qt::NoModifier, 113, 0 },
        { Qt::Key_F3, Qt::NoModifier, 114, 0 },
        { Qt::Key_Return, Qt::NoModifier, 13, 0 },
        { Qt::Key_A, Qt::ShiftModifier, 65, 1 },
        { Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, 46, 6 },
    };
    for (const Case& c : cases) {
        down.clear();
        up.clear();
        QTest::keyClick(box->lineEdit(), c.key, c.modifiers);
        // With modifiers the modifier keys go down first and up last.
        ASSERT_FALSE(down.isEmpty()) << c.code;
        // The last key down and the first key up belong to the key under test; modifier keys may
        // surround them with events of their own.
        EXPECT_EQ(down.last().at(0).toInt(), c.code);
        EXPECT_EQ(down.last().at(1).toInt(), c.shift);
        ASSERT_FALSE(up.isEmpty()) << c.code;
        EXPECT_EQ(up.first().at(0).toInt(), c.code);
    }
    press.clear();
    tarvik::test::type(box->lineEdit(), QStringLiteral("ä"));
    ASSERT_EQ(press.count(), 1);
    // keyPress carries the code of the character and not that of a key: "ä" is U+00E4.
    EXPECT_EQ(press.at(0).at(0).toInt(), 0xE4);
}

TEST(TextBox, ClickAndChangeEvents)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(box, &TextBox::clicked);
    QSignalSpy changed(box, &TextBox::textChanged);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    box->setText(QStringLiteral("a"));
    tarvik::test::type(box->lineEdit(), QStringLiteral("b"));
    // Text set from code and text typed both report a change. Stops on a wrong count because
    // last() needs an entry.
    ASSERT_EQ(changed.count(), 2);
    // Compared with the box's current text, so it does not matter whether the "b" joins the "a" or
    // replaces it.
    EXPECT_EQ(changed.last().at(0).toString(), box->text());
}

TEST(TextBox, LockedBoxTakesNoTypingAndShowsTheButtonFace)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    box->setText(QStringLiteral("fest"));
    ASSERT_TRUE(w.activate());
    box->setLocked(true);
    EXPECT_EQ(box->backColor(), ui::buttonFace());
    tarvik::test::focus(box);
    tarvik::test::type(box->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("fest"));
    box->setLocked(false);
    EXPECT_EQ(box->backColor(), ui::windowBackground());
    // The focus selected the whole text. End drops that selection and puts the cursor behind it;
    // otherwise the "x" would replace "fest".
    QTest::keyClick(box->lineEdit(), Qt::Key_End);
    tarvik::test::type(box->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("festx"));

    box->setBackColor(ui::mandatoryYellow());
    // Colours set on the box have to arrive in the palette of the inner editor, which is what
    // paints the text.
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), ui::mandatoryYellow());
    box->setForeColor(ui::buttonText());
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Active, QPalette::Text), ui::buttonText());
}

TEST(TextBox, MaxLengthSelectionAndMultiLine)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    auto* other = w.add(new QLineEdit);
    box->setMaxLength(5);
    ASSERT_TRUE(w.activate());
    tarvik::test::focus(box);
    tarvik::test::type(box->lineEdit(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(box->text(), QStringLiteral("abcde"));
    box->setSelection(1, 3);
    EXPECT_EQ(box->selectionStart(), 1);
    EXPECT_EQ(box->selectionLength(), 3);
    // The text has five characters, so from position 4 only one is left to select.
    box->setSelection(4, 99); // cut to the text
    EXPECT_EQ(box->selectionLength(), 1);

    box->setMultiLine(true);
    ASSERT_TRUE(box->isMultiLine());
    EXPECT_EQ(box->text(), QStringLiteral("abcde")) << "the text moves into the multi-line editor";
    auto* editor = box->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // 0 lifts the limit; under the earlier limit of 5 the 15 characters set next would not fit.
    box->setMaxLength(0);
    box->setText(QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(box->text(), QStringLiteral("Zeile 1\nZeile 2"));
    // The line break counts as one character, so position 8 is the "Z" of the second line.
    box->setSelection(8, 5);
    EXPECT_EQ(box->selectionStart(), 8);
    EXPECT_EQ(box->selectionLength(), 5);
    // Lowering the limit also cuts the text already there. QPlainTextEdit has no length limit of
    // its own, so in this mode the box has to enforce it, for typing too.
    box->setMaxLength(4);
    EXPECT_EQ(box->text(), QStringLiteral("Zeil"));

    tarvik::test::focus(other);
    tarvik::test::focus(box);
    EXPECT_EQ(box->selectionLength(), 4) << "the focus selects the whole text in multi-line mode too";
    // Typing replaces the four selected characters; the fifth key is over the limit and is
    // dropped.
    tarvik::test::type(editor, QStringLiteral("xyz12"));
    EXPECT_EQ(box->text(), QStringLiteral("xyz1")) << "typing stops at the maximum length";

    // Switching back carries the text over into the single-line editor again.
    box->setMultiLine(false);
    EXPECT_EQ(box->text(), QStringLiteral("xyz1"));
}

// An address box of four lines shows them whole, with no scroll bar to find the town with,
// however high the window lets it be; also after the window's font grew.
TEST(TextBox, VisibleLinesShowTheWholeTextInTheBoxesFont)
{
    for (const int punkte : { 9, 11, 14, 20 }) {
        SCOPED_TRACE(punkte);
        TestWindow w;
        auto* box = w.add(new TextBox);
        box->setMultiLine(true);
        box->setLocked(true);
        box->setVisibleLines(4);
        auto* rest = w.add(new QPlainTextEdit);
        // A neighbour that takes all the height it can get, so the address box keeps its four
        // lines only if it asks for them itself.
        rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->setText(QStringLiteral("Testchemie GmbH Einkauf\nTeststrasse 5\n\n20457 Hamburg"));
        ASSERT_TRUE(w.activate());
        // The font is changed on the window after the line count was set, so the box has to work
        // out its height again for the inherited font.
        QFont schrift = w.window.font();
        schrift.setPointSize(punkte);
        w.window.setFont(schrift);
        w.window.resize(400, 60); // as low as the layout allows
        // Lets the font change and the resize take effect before the layout is worked out again;
        // the second round delivers the resulting sizes, so the checks do not measure old ones.
        QApplication::processEvents();
        w.layout->activate();
        QApplication::processEvents();
        auto* editor = box->findChild<QPlainTextEdit*>();
        ASSERT_NE(editor, nullptr);
        // A maximum of 0 means there is nothing to scroll: all four lines fit, the blank third one
        // included.
        EXPECT_EQ(editor->verticalScrollBar()->maximum(), 0) << "box " << box->height() << " px high";
        EXPECT_GE(box->height(), 4 * editor->fontMetrics().lineSpacing());
    }
}

TEST(TextBox, FileAndFolderChoosersAskThroughTheDialogs)
{
    RecordingDialogs dialogs;
    TextBox file;
    file.setFormat(TextFormat::File);
    ASSERT_NE(file.button(), nullptr);
    EXPECT_FALSE(file.button()->isEnabled()) << "no chooser without the dialogs service";
    EXPECT_EQ(file.button()->toolTip(), QStringLiteral("Datei auswählen"));

    file.setDialogs(&dialogs);
    file.setChooserCaption(QStringLiteral("Import"));
    file.setChooserFilter(QStringLiteral("PDF (*.pdf)"));
    file.setText(QStringLiteral("/daten/alt/rechnung.pdf"));
    dialogs.answer = QStringLiteral("/daten/neu/beleg.pdf");
    QSignalSpy pressed(&file, &TextBox::buttonClicked);
    QTest::mouseClick(file.button(), Qt::LeftButton);
    EXPECT_EQ(file.text(), QStringLiteral("/daten/neu/beleg.pdf"));
    // The chooser starts in the folder of the path already in the box: "/daten/alt/rechnung.pdf"
    // leads to "/daten/alt".
    EXPECT_EQ(dialogs.asked.value(0), QStringLiteral("file|Import|/daten/alt|PDF (*.pdf)"));
    EXPECT_EQ(pressed.count(), 1);

    dialogs.answer.clear(); // cancelled: the text stays
    file.pressButton();
    EXPECT_EQ(file.text(), QStringLiteral("/daten/neu/beleg.pdf"));

    ScriptedDialogs scripted;
    TextBox folder;
    folder.setFormat(TextFormat::Folder);
    folder.setDialogs(&scripted);
    EXPECT_EQ(folder.button()->toolTip(), QStringLiteral("Ordner auswählen"));
    // The prepared file answer also serves the folder chooser; the kind recorded below shows which
    // dialog was really asked.
    scripted.answerFile(QStringLiteral("/srv/export"));
    folder.pressButton();
    EXPECT_EQ(folder.text(), QStringLiteral("/srv/export"));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.shown().at(0).kind, ScriptedDialogs::Shown::Folder);

    folder.setLocked(true); // a locked box asks nothing
    folder.pressButton();
    // Still the one dialog from before: pressing the button of a locked box adds none.
    EXPECT_EQ(scripted.shown().size(), 1);
}

TEST(TextBox, CalendarButtonSetsTheChosenDate)
{
    TestWindow w;
    auto* box = w.add(new TextBox);
    box->setFormat(TextFormat::Date);
    box->setText(QStringLiteral("15.03.2024"));
    ASSERT_TRUE(w.activate());
    ASSERT_NE(box->button(), nullptr);
    EXPECT_EQ(box->button()->toolTip(), QStringLiteral("Kalender öffnen"));

    box->pressButton();
    // The calendar object is there only while open; calendar() gives null again after a choice.
    QCalendarWidget* calendar = box->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 15)) << "the calendar opens on the box's date";
    calendar->setSelectedDate(QDate(2024, 3, 20));
    // Setting the selected date merely moves the mark. QCalendarWidget sends activated on a
    // double-click or Enter, so the test sends it by hand to stand for the person's choice.
    Q_EMIT calendar->activated(QDate(2024, 3, 20));
    EXPECT_EQ(box->text(), QStringLiteral("20.03.2024"));
    EXPECT_EQ(box->calendar(), nullptr) << "choosing closes the calendar";
}

TEST(TextBox, PlainBoxWithActionButton)
{
    TextBox mail;
    EXPECT_EQ(mail.button(), nullptr);
    mail.setActionButton(true, QStringLiteral("@"));
    ASSERT_NE(mail.button(), nullptr);
    EXPECT_EQ(mail.button()->text(), QStringLiteral("@"));
    QSignalSpy pressed(&mail, &TextBox::buttonClicked);
    QTest::mouseClick(mail.button(), Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    mail.setActionButton(false);
    // button() is asked again here; the pointer from before must not be used once the button has
    // been switched off.
    EXPECT_EQ(mail.button(), nullptr);
}

TEST(TextBox, MarkingFlagShowsBold)
{
    TextBox box;
    EXPECT_FALSE(box.isMarked());
    box.setMarked(true);
    EXPECT_TRUE(box.lineEdit()->font().bold());
    // The installation's font, set on the box as translation does, still reaches the text.
    QFont installation(QStringLiteral("DejaVu Serif"), 14);
    box.setFont(installation);
    EXPECT_EQ(box.lineEdit()->font().pointSize(), 14);
    EXPECT_EQ(box.lineEdit()->font().family(), QStringLiteral("DejaVu Serif"));
    // A font set later has to be combined with the mark and not replace it: size and family come
    // from the new font, bold from the mark. Taking the mark away then removes only the bold and
    // leaves size 14.
    EXPECT_TRUE(box.lineEdit()->font().bold());
    box.setMarked(false);
    EXPECT_FALSE(box.lineEdit()->font().bold());
    EXPECT_EQ(box.lineEdit()->font().pointSize(), 14);
}
