/*
 * Puts typed texts through the check of number boxes, first as bare strings and then in real input
 * widgets. ZahlPruefenText only returns a class for a string, while ZahlPruefen also shows the
 * message for a refused entry, selects it and takes the focus back. The box tests store the
 * message texts first, because the recorded dialogs are compared with them word for word. They
 * then move the focus, let the event queue run and read what was shown since the record was last
 * cleared.
 */
#include "ServiceTest.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::modTextfeldFormatierung;
using tarvik::test::ServiceTest;

TEST(NumberCheck, TextsOfNumericBoxes)
{
    // The comma is the decimal sign and the point groups thousands, yet the point in 1234.5 is
    // read as a decimal point; 1,234.56 has the two signs the wrong way round and is refused. Tiny
    // negatives have a limit: -0,000001 still passes, while -0,0000099 becomes -0,000010 at six
    // places and counts as negative.
    const struct {
        QString text;
        Zahlpruefung expected;
    } cases[] = {
        { QString(), Zahlpruefung::Leer },
        { QStringLiteral("0"), Zahlpruefung::Zahl },
        { QStringLiteral("12,5"), Zahlpruefung::Zahl },
        { QStringLiteral("1.234,56"), Zahlpruefung::Zahl },
        { QStringLiteral("1234.5"), Zahlpruefung::Zahl },
        { QStringLiteral(" 7 "), Zahlpruefung::Zahl },
        { QStringLiteral("-0,000001"), Zahlpruefung::Zahl },
        // read as the save stores it, to six places: -0,00001
        { QStringLiteral("-0,0000099"), Zahlpruefung::Negativ },
        { QStringLiteral("-0,00001"), Zahlpruefung::Negativ },
        { QStringLiteral("-0.00001"), Zahlpruefung::Negativ },
        { QStringLiteral("-1"), Zahlpruefung::Negativ },
        { QStringLiteral("-1.234,5"), Zahlpruefung::Negativ },
        { QStringLiteral("abc"), Zahlpruefung::KeineZahl },
        { QStringLiteral("12abc"), Zahlpruefung::KeineZahl },
        { QStringLiteral("1,2,3"), Zahlpruefung::KeineZahl },
        { QStringLiteral("-"), Zahlpruefung::KeineZahl },
        { QStringLiteral(" "), Zahlpruefung::KeineZahl },
        { QStringLiteral("nan"), Zahlpruefung::KeineZahl },
        { QStringLiteral("inf"), Zahlpruefung::KeineZahl },
        // what the save cannot read is no number here either
        { QStringLiteral("1e3"), Zahlpruefung::KeineZahl },
        { QStringLiteral("1,234.56"), Zahlpruefung::KeineZahl },
        { QStringLiteral("12a"), Zahlpruefung::KeineZahl },
        { QStringLiteral("99999999999999"), Zahlpruefung::KeineZahl },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZahlPruefenText(c.text), c.expected) << '"' << c.text.toStdString() << '"';

    // boxes of whole-number columns: what the save could not store as a whole number is none
    const struct {
        QString text;
        Zahlpruefung expected;
    } whole[] = {
        { QStringLiteral("12"), Zahlpruefung::Zahl },
        { QStringLiteral("1.000"), Zahlpruefung::Zahl },
        { QStringLiteral("12,0"), Zahlpruefung::Zahl },
        { QStringLiteral("1,5"), Zahlpruefung::KeineZahl },
        { QStringLiteral("-3"), Zahlpruefung::Negativ },
    };
    // The second argument asks for a whole number. 12,0 passes because nothing is lost without its
    // decimals, 1,5 would lose a half and is no number, and -3 is whole, so only its sign counts
    // against it.
    for (const auto& c : whole)
        EXPECT_EQ(ZahlPruefenText(c.text, true), c.expected) << '"' << c.text.toStdString() << '"';
}

using NumberCheckBox = ServiceTest;

// Each entry is put in the box, the focus goes to the neighbour as when a user tabs on, and
// ZahlPruefen is called by hand, since nothing here connects it to the box losing the focus.
TEST_F(NumberCheckBox, WrongEntriesAreReportedKeptSelectedAndTakeTheFocus)
{
    message(15, QStringLiteral("Bitte geben Sie eine Zahl ein."), QStringLiteral("Please enter a number."));
    message(22, QStringLiteral("Negative Werte sind nicht erlaubt."), QStringLiteral("No negative values."));
    message(130, QStringLiteral("Zu groß."), QStringLiteral("Too large."));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    // hasFocus is true only in the active window, so the window has to be shown and activated
    // before the focus can be checked.
    window.show();
    window.activateWindow();

    const struct {
        QString text;
        // False for an empty box too, though no message is shown for it, so false alone does not
        // mean that the user was told something.
        bool result;
        QString message;
        QString left;
    } cases[] = {
        { QString(), false, QString(), QString() },
        { QStringLiteral("12,5"), true, QString(), QStringLiteral("12,5") },
        { QStringLiteral("-0,000001"), true, QString(), QStringLiteral("-0,000001") },
        { QStringLiteral("abc"), false, QStringLiteral("Bitte geben Sie eine Zahl ein."), QStringLiteral("abc") },
        { QStringLiteral("-1"), false, QStringLiteral("Negative Werte sind nicht erlaubt."), QStringLiteral("-1") },
        // too large for any amount column: told so, whether the program's numbers hold it or not
        { QStringLiteral("99.999.999.999,9999"), true, QString(), QStringLiteral("99.999.999.999,9999") },
        { QStringLiteral("100.000.000.000"), false, QStringLiteral("Zu groß."), QStringLiteral("100.000.000.000") },
        { QStringLiteral("99999999999999"), false, QStringLiteral("Zu groß."), QStringLiteral("99999999999999") },
        { QStringLiteral("-9.223.372.036.854,775807"), false, QStringLiteral("Negative Werte sind nicht erlaubt."),
            QStringLiteral("-9.223.372.036.854,775807") },
    };
    for (const auto& c : cases) {
        dialogs.clear();
        box->setText(c.text);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ZahlPruefen(session, db(), dialogs, *box), c.result) << c.text.toStdString();
        // Runs the queue again so that a focus change made by the check has settled before the box
        // is looked at.
        QApplication::processEvents();
        EXPECT_EQ(box->text(), c.left) << c.text.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.text.toStdString();
            EXPECT_TRUE(other->hasFocus()) << "a correct entry leaves the focus where it went";
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << c.text.toStdString();
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ZRP Tarvik .QEL"));
            EXPECT_TRUE(box->hasFocus()) << c.text.toStdString();
            EXPECT_EQ(box->selectedText(), c.text) << "the entry is kept, selected";
        }
    }
}

// Two number boxes both holding a refused entry: leaving the first tells of it once and gives
// it the focus back; the second, left for it, is not told of on the way (it would take the
// focus back in turn, and the two would hand it to each other without end).
TEST_F(NumberCheckBox, TwoRefusedBoxesDoNotHandTheFocusToEachOther)
{
    message(15, QStringLiteral("Bitte geben Sie eine Zahl ein."), QStringLiteral("Please enter a number."));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* erste = new ui::TextBox(&window);
    auto* zweite = new ui::TextBox(&window);
    layout->addWidget(erste);
    layout->addWidget(zweite);
    int pruefungen = 0;
    // Both boxes run the check whenever they lose the focus. The box is captured by value, because
    // the loop variable is gone by the time the signal arrives.
    for (ui::TextBox* box : { erste, zweite })
        QObject::connect(box, &ui::TextBase::focusOut, &window, [&, box] {
            if (++pruefungen < 20) // a bound for the test only: without the fix the two go on for ever
                ZahlPruefen(session, db(), dialogs, *box);
        });
    window.show();
    QApplication::setActiveWindow(&window);
    erste->setText(QStringLiteral("abc"));
    zweite->setText(QStringLiteral("xyz"));
    erste->setFocus();
    QApplication::processEvents();
    dialogs.clear();
    // Leaving erste runs its check, which refuses abc and takes the focus back; zweite then loses
    // the focus in turn with xyz still in it. Exactly one message shows that this second loss was
    // passed over.
    zweite->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.messages(), QStringList { QStringLiteral("Bitte geben Sie eine Zahl ein.") });
    EXPECT_TRUE(erste->hasFocus()) << "the focus stays on the first refused box";
    EXPECT_EQ(erste->text(), QStringLiteral("abc"));
    EXPECT_EQ(zweite->text(), QStringLiteral("xyz"));
    // the first corrected, the second is told of when it is left
    erste->setText(QStringLiteral("1"));
    // erste now holds 1, so its check lets the focus go and zweite can keep it, which the last
    // step needs as its start.
    zweite->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(zweite->hasFocus());
    dialogs.clear();
    erste->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Bitte geben Sie eine Zahl ein.") });
    EXPECT_TRUE(zweite->hasFocus());
}
