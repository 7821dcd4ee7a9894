/*
 * Exercises the user interface controls with GoogleTest and Qt's test helpers: naming and lookup
 * of controls, their kinds, captions and colours, buttons, tabs, trees, the status bar and the
 * busy cursor. The control tests mostly build the same sample window, ask for its controls by
 * name, and compare the answers with tables of expected values. Where clicks matter, a window is
 * shown first, a signal spy is attached, and then the mouse event is sent. The later tests build
 * the widget they need directly. One of them subclasses the working window so that lookups run
 * while a dialog above it is torn down.
 */
#include "UiTest.h"
#include "core/Session.h"
#include "support/ScriptedDialogs.h"
#include "ui/Abwahl.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/StatusBar.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/WorkingWindow.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <stdexcept>

using namespace tarvik;
using namespace tarvik::ui;
using tarvik::test::ScriptedDialogs;

namespace {

// A window built like a maintenance window: fields and captions in arrays, a frame with the
// audit boxes, a tab control with a page holding more fields, options and navigation buttons.
struct Window {
    // The session and the dialogs stand before the window because members are built in declaration
    // order and the window's constructor takes both. Destruction runs the other way round, so the
    // window goes first while both still exist.
    Session session;
    ScriptedDialogs dialogs;
    WorkingWindow window { QStringLiteral("frmKundenstamm"), session, dialogs };
    // Frame and tab control belong to the window through Qt's parent relation. These pointers are
    // shortcuts for the tests and must not be deleted here.
    Frame* frame;
    TabControl* tabs;

    // Builds the controls in the order that the listing test expects, so a control added or moved
    // here also changes that test's list.
    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        // Created out of index order on purpose.
        layout->addWidget(makeControl<TextBox>(&window, QStringLiteral("txtDaten"), 2));
        layout->addWidget(makeControl<TextBox>(&window, QStringLiteral("txtDaten"), 0));
        layout->addWidget(makeControl<QLabel>(&window, QStringLiteral("lblDaten"), 0));
        layout->addWidget(makeControl<LookupCombo>(&window, QStringLiteral("cmbLaender")));
        frame = makeControl<Frame>(&window, QStringLiteral("fraStatus"));
        auto* frameLayout = new QVBoxLayout(frame);
        // Gives txtStatus(0) to txtStatus(2) the frame as parent, which puts them one level below
        // the window's direct children.
        for (int i = 0; i < 3; ++i)
            frameLayout->addWidget(makeControl<TextBox>(frame, QStringLiteral("txtStatus"), i));
        layout->addWidget(frame);
        // No name is passed, yet the tests look this control up as SSTab, the name a TabControl
        // already carries after construction.
        tabs = new TabControl(&window);
        auto* page = new QWidget; // a page without a name: looked into, not listed
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(makeControl<TextBox>(page, QStringLiteral("txtDaten"), 1));
        pageLayout->addWidget(makeControl<ListView>(page, QStringLiteral("lvAnsprechpartner")));
        tabs->addTab(page, QStringLiteral("Allgemein"));
        tabs->addTab(new QWidget, QStringLiteral("Bank"));
        layout->addWidget(tabs);
        // Neither option is checked, so a test starts with no choice made in optArt.
        for (int i = 0; i < 2; ++i)
            layout->addWidget(makeControl<OptionButton>(&window, QStringLiteral("optArt"), i));
        layout->addWidget(makeControl<CheckBox>(&window, QStringLiteral("chkSperreJN")));
        for (int i = 0; i < 4; ++i)
            layout->addWidget(makeControl<CommandButton>(&window, QStringLiteral("cmdNav"), i));
        layout->addWidget(makeControl<TreeView>(&window, QStringLiteral("tvwLager")));
    }
};

// Keeps the order of the controls, so comparing the result checks the sequence as well as which
// controls are present.
QStringList names(const QList<QWidget*>& controls)
{
    QStringList n;
    for (const QWidget* w : controls)
        n.append(w->objectName());
    return n;
}

} // namespace

// Checks both directions: a base name and an index are joined to one object name, and an object
// name is split again. Without an index the name stays bare.
TEST(Controls, NamesOfControlArrays)
{
    EXPECT_EQ(controlName(QStringLiteral("txtDaten"), 2), QStringLiteral("txtDaten(2)"));
    EXPECT_EQ(controlName(QStringLiteral("cmbLaender")), QStringLiteral("cmbLaender"));

    // An index of -1 means that the name belongs to no array, and the base is then the whole name.
    // Empty parentheses, as in cmdNav(), and parentheses that do not end the name, as in x(1)y,
    // count as plain text.
    struct Case {
        QString name;
        QString base;
        int index;
    } cases[] = {
        { QStringLiteral("txtDaten(2)"), QStringLiteral("txtDaten"), 2 },
        { QStringLiteral("lblDaten(100)"), QStringLiteral("lblDaten"), 100 },
        { QStringLiteral("cmbLaender"), QStringLiteral("cmbLaender"), -1 },
        { QStringLiteral("cmdNav()"), QStringLiteral("cmdNav()"), -1 },
        { QStringLiteral("x(1)y"), QStringLiteral("x(1)y"), -1 },
    };
    // A bare QObject is enough, since both functions work from the object name and need no widget.
    for (const Case& c : cases) {
        QObject o;
        o.setObjectName(c.name);
        EXPECT_EQ(baseName(&o), c.base) << c.name.toStdString();
        EXPECT_EQ(controlIndex(&o), c.index) << c.name.toStdString();
    }
}

TEST(Controls, FindsControlsByNameWithoutRegardToCase)
{
    // Nothing is shown in this test, because lookup by name needs neither a visible window nor a
    // finished layout.
    Window w;
    struct Case {
        QString asked;
        QString found; // empty: none
    } cases[] = {
        { QStringLiteral("txtDaten(2)"), QStringLiteral("txtDaten(2)") },
        { QStringLiteral("TXTDATEN(2)"), QStringLiteral("txtDaten(2)") },
        { QStringLiteral("txtdaten(1)"), QStringLiteral("txtDaten(1)") }, // on a tab page
        { QStringLiteral("TxtStatus(2)"), QStringLiteral("txtStatus(2)") }, // inside a frame
        { QStringLiteral("cmbLAENDER"), QStringLiteral("cmbLaender") },
        { QStringLiteral(" sstab "), QStringLiteral("SSTab") },
        { QStringLiteral("txtDaten"), QString() }, // an array member needs its index
        { QStringLiteral("txtDaten(3)"), QString() },
        { QString(), QString() },
    };
    // A null result is turned into an empty string, so a miss compares equal to the empty entry of
    // the table. The name found is compared exactly: asking for TXTDATEN(2) must lead to the
    // control spelled txtDaten(2).
    for (const Case& c : cases) {
        QWidget* found = findControl(&w.window, c.asked);
        EXPECT_EQ(found ? found->objectName() : QString(), c.found) << c.asked.toStdString();
    }
    // The index can also be passed separately. TXTDATEN with 0 finds the same control as the full
    // name txtDaten(0).
    EXPECT_EQ(findControl(&w.window, QStringLiteral("TXTDATEN"), 0)->objectName(), QStringLiteral("txtDaten(0)"));
    EXPECT_NE(findControl<TextBox>(&w.window, QStringLiteral("txtDaten(0)")), nullptr);
    EXPECT_EQ(findControl<LookupCombo>(&w.window, QStringLiteral("txtDaten(0)")), nullptr) << "wrong type: null";
    // The window holds a single LookupCombo, so Qt's search by type must give the same pointer as
    // the search by name.
    EXPECT_EQ(w.window.control<LookupCombo>(QStringLiteral("CMBLaender")), w.window.findChild<LookupCombo*>());
    EXPECT_EQ(w.window.systemName(), QStringLiteral("frmKundenstamm"));
    // Addresses are compared, which proves that the window hands out the very objects it was given
    // and not copies.
    EXPECT_EQ(&w.window.session(), &w.session);
    EXPECT_EQ(&w.window.dialogs(), &w.dialogs);
}

TEST(Controls, ListsTheWindowsControlsInOrderWithoutTheirInnerParts)
{
    // The expected list puts a container directly before its contents: fraStatus is followed by
    // its three text boxes, and SSTab by the two controls of its first page. Siblings keep the
    // order of creation, so txtDaten(2) comes before txtDaten(0). The comparison is exact, so an
    // inner widget such as the viewport of a tree would make it fail.
    Window w;
    EXPECT_EQ(names(allControls(&w.window)),
        (QStringList { QStringLiteral("txtDaten(2)"), QStringLiteral("txtDaten(0)"), QStringLiteral("lblDaten(0)"),
            QStringLiteral("cmbLaender"), QStringLiteral("fraStatus"), QStringLiteral("txtStatus(0)"),
            QStringLiteral("txtStatus(1)"), QStringLiteral("txtStatus(2)"), QStringLiteral("SSTab"),
            QStringLiteral("txtDaten(1)"), QStringLiteral("lvAnsprechpartner"), QStringLiteral("optArt(0)"),
            QStringLiteral("optArt(1)"), QStringLiteral("chkSperreJN"), QStringLiteral("cmdNav(0)"), QStringLiteral("cmdNav(1)"),
            QStringLiteral("cmdNav(2)"), QStringLiteral("cmdNav(3)"), QStringLiteral("tvwLager") }));

    // Arrays by index, whatever the order of creation and the container.
    EXPECT_EQ(names(controlArray(&w.window, QStringLiteral("TXTDATEN"))),
        (QStringList { QStringLiteral("txtDaten(0)"), QStringLiteral("txtDaten(1)"), QStringLiteral("txtDaten(2)") }));
    // The typed form gives back the array as CommandButton pointers, here cmdNav(0) to cmdNav(3).
    EXPECT_EQ(controlArray<CommandButton>(&w.window, QStringLiteral("cmdNav")).size(), 4);
    EXPECT_TRUE(controlArray(&w.window, QStringLiteral("cmbLaender")).isEmpty()) << "a single control is no array";
}

TEST(Controls, TheWindowsIndexFollowsControlsAddedRenamedMovedAndDeleted)
{
    Window w;
    // Goes through the window's own lookup, since this test is about the index which the window
    // keeps between calls.
    const auto found = [&w](const char* name) { return w.window.control(QString::fromLatin1(name)); };
    // This lookup has to come before the changes below. Otherwise the index would first be built
    // with them already in place, and the test would not show that it follows them.
    ASSERT_NE(found("txtDaten(0)"), nullptr); // the index is made here

    // Added later, also inside a container that came later.
    auto* late = makeControl<TextBox>(w.frame, QStringLiteral("txtSpaet"));
    // The frame is new to the window and gets its text box only afterwards, so the window must
    // also notice children added to a container that it has just learned of.
    auto* box = makeControl<Frame>(&w.window, QStringLiteral("fraNeu"));
    auto* inner = makeControl<TextBox>(box, QStringLiteral("txtInnen"));
    EXPECT_EQ(found("TXTSPAET"), late);
    EXPECT_EQ(found("txtinnen"), inner);
    EXPECT_TRUE(allControls(&w.window).contains(inner));

    // Renamed: found by the new name only, also when it was named after it was added.
    late->setObjectName(QStringLiteral("txtUmbenannt"));
    EXPECT_EQ(found("txtSpaet"), nullptr);
    EXPECT_EQ(found("txtUmbenannt"), late);
    // Enters the window without a name and is named later. Until then the lookup gives null, and
    // afterwards the listing must hold it exactly once, not once for the adding and again for the
    // renaming.
    auto* unnamed = new TextBox(w.frame);
    EXPECT_EQ(found("txtOhneName"), nullptr);
    unnamed->setObjectName(QStringLiteral("txtOhneName"));
    EXPECT_EQ(found("txtOhneName"), unnamed);
    EXPECT_EQ(names(allControls(&w.window)).count(QStringLiteral("txtOhneName")), 1);

    // Moved out of the window and deleted: no longer found nor listed.
    QWidget elsewhere;
    // The new parent takes over ownership. The text box therefore outlives the deletion of its
    // former frame below and is destroyed together with the local widget at the end of the test.
    inner->setParent(&elsewhere);
    EXPECT_EQ(found("txtInnen"), nullptr);
    EXPECT_FALSE(allControls(&w.window).contains(inner));
    delete late;
    EXPECT_EQ(found("txtUmbenannt"), nullptr);
    delete box;
    EXPECT_EQ(found("fraNeu"), nullptr);
    EXPECT_FALSE(names(allControls(&w.window)).contains(QStringLiteral("fraNeu")));

    // Two controls of one name: the first in the window's order is found, and the second once
    // the first is gone.
    auto* first = makeControl<TextBox>(&w.window, QStringLiteral("txtDoppelt"));
    // The two names differ in case alone. Since lookup ignores case, they count as the same name.
    auto* second = makeControl<TextBox>(&w.window, QStringLiteral("TXTDOPPELT"));
    EXPECT_EQ(found("txtDoppelt"), first);
    delete first;
    EXPECT_EQ(found("txtDoppelt"), second);
}

TEST(Controls, KindsAsTranslationAndStylingTellThemApart)
{
    Window w;
    // A plain QLabel whose name begins with opt. It must be treated as an option button, while
    // lblDaten(0), also a QLabel, stays a label.
    auto* optLike = makeControl<QLabel>(&w.window, QStringLiteral("optHinweis"));
    struct Case {
        QString name;
        ControlKind kind;
    } cases[] = {
        { QStringLiteral("txtDaten(0)"), ControlKind::TextBox },
        { QStringLiteral("cmbLaender"), ControlKind::LookupCombo },
        { QStringLiteral("lblDaten(0)"), ControlKind::Label },
        { QStringLiteral("fraStatus"), ControlKind::Frame },
        { QStringLiteral("SSTab"), ControlKind::TabControl },
        { QStringLiteral("lvAnsprechpartner"), ControlKind::ListView },
        { QStringLiteral("tvwLager"), ControlKind::TreeView },
        { QStringLiteral("optArt(1)"), ControlKind::OptionButton },
        { QStringLiteral("optHinweis"), ControlKind::OptionButton }, // by its name
        { QStringLiteral("chkSperreJN"), ControlKind::CheckBox },
        { QStringLiteral("cmdNav(3)"), ControlKind::Button },
    };
    for (const Case& c : cases) {
        QWidget* control = findControl(&w.window, c.name);
        // Stops the test on a missing control, so that kindOf is not called with null.
        ASSERT_NE(control, nullptr) << c.name.toStdString();
        EXPECT_EQ(kindOf(control), c.kind) << c.name.toStdString();
    }
    // The label was added after the window had been built, so it comes last, behind the two real
    // options.
    EXPECT_EQ(names(controlsOfKind(&w.window, ControlKind::OptionButton)),
        (QStringList { QStringLiteral("optArt(0)"), QStringLiteral("optArt(1)"), optLike->objectName() }));
}

// Covers the functions that work on a QWidget of whatever kind, and the conversion between colours
// and their numbers.
TEST(Controls, CaptionsAndBackColours)
{
    Window w;
    // The flag is the expected return value of setCaption, and it also decides whether caption
    // gives a text or nothing.
    struct Case {
        QString name;
        bool hasCaption;
    } cases[] = {
        { QStringLiteral("lblDaten(0)"), true },
        { QStringLiteral("fraStatus"), true },
        { QStringLiteral("chkSperreJN"), true },
        { QStringLiteral("optArt(0)"), true },
        { QStringLiteral("cmdNav(1)"), true },
        { QStringLiteral("txtDaten(0)"), false },
        { QStringLiteral("SSTab"), false },
    };
    for (const Case& c : cases) {
        QWidget* control = findControl(&w.window, c.name);
        EXPECT_EQ(setCaption(control, QStringLiteral("Artikel:")), c.hasCaption) << c.name.toStdString();
        // A control without a caption must answer with nullopt and not with an empty string, which
        // keeps it distinct from a control whose caption is empty.
        EXPECT_EQ(caption(control), c.hasCaption ? std::optional<QString>(QStringLiteral("Artikel:")) : std::nullopt)
            << c.name.toStdString();
    }
    // The frame's own getter must agree with what the general function has set.
    EXPECT_EQ(w.frame->caption(), QStringLiteral("Artikel:"));

    // Three different kinds of control are coloured, and the colour must read back unchanged from
    // each of them.
    for (const QString& name : { QStringLiteral("txtDaten(0)"), QStringLiteral("chkSperreJN"), QStringLiteral("cmbLaender") }) {
        QWidget* control = findControl(&w.window, name);
        setBackColor(control, mandatoryYellow());
        EXPECT_EQ(backColor(control), mandatoryYellow()) << name.toStdString();
    }
    // Red is the lowest byte, then green, then blue. For 255, 250, 155 that gives 255 + 250 * 256
    // + 155 * 65536 = 10222335. The number 255 alone is therefore pure red.
    EXPECT_EQ(colorNumber(mandatoryYellow()), 10222335);
    EXPECT_EQ(colorFromNumber(10222335), QColor(255, 250, 155));
    EXPECT_EQ(colorFromNumber(255), QColor(Qt::red));
    EXPECT_EQ(colorFromNumber(16514300), QColor(252, 252, 251));
}

TEST(Controls, ButtonsReportTheirIndexAndOptionsExcludeEachOther)
{
    Window w;
    w.window.show(); // laid out, so that clicks land on the captions
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // The spy is attached before the click, since it records only what is emitted after it was
    // connected.
    QSignalSpy navigation(findControl<CommandButton>(&w.window, QStringLiteral("cmdNav(2)")), &CommandButton::clickedIndex);
    QTest::mouseClick(findControl<CommandButton>(&w.window, QStringLiteral("cmdNav(2)")), Qt::LeftButton);
    ASSERT_EQ(navigation.count(), 1);
    // The signal carries the index taken from the control array, so cmdNav(2) reports 2.
    EXPECT_EQ(navigation.at(0).at(0).toInt(), 2);

    auto* option0 = findControl<OptionButton>(&w.window, QStringLiteral("optArt(0)"));
    auto* option1 = findControl<OptionButton>(&w.window, QStringLiteral("optArt(1)"));
    // Watches the second option alone. Setting the first one from code below does not count here,
    // and the one signal expected later comes from the mouse click.
    QSignalSpy chosen(option1, &OptionButton::clickedIndex);
    // The answer -1 stands for no option chosen, which differs from 0, the first option.
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("optArt")), -1);
    EXPECT_TRUE(setCheckedOption(&w.window, QStringLiteral("optArt"), 0));
    EXPECT_TRUE(option0->value());
    QTest::mouseClick(option1, Qt::LeftButton, {}, QPoint(6, option1->height() / 2)); // on the indicator
    EXPECT_FALSE(option0->value());
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("OPTART")), 1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    // The array holds the indexes 0 and 1, so 5 is refused and the function returns false.
    EXPECT_FALSE(setCheckedOption(&w.window, QStringLiteral("optArt"), 5));

    auto* lock = findControl<CheckBox>(&w.window, QStringLiteral("chkSperreJN"));
    QSignalSpy lockClicks(lock, &CheckBox::clickedIndex);
    // Setting the value to 1 from code must stay silent. The click that follows turns it back to 0
    // and is the first one the spy may count.
    lock->setValue(1);
    EXPECT_EQ(lock->value(), 1);
    EXPECT_EQ(lockClicks.count(), 0) << "setting the value is not a click";
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(6, lock->height() / 2));
    EXPECT_EQ(lock->value(), 0);
    ASSERT_EQ(lockClicks.count(), 1);
    // A check box outside an array has no index and reports -1, the same value that controlIndex
    // gives for a bare name.
    EXPECT_EQ(lockClicks.at(0).at(0).toInt(), -1);

    auto* button = findControl<CommandButton>(&w.window, QStringLiteral("cmdNav(0)"));
    // The third colour is 16514300, which is 252 + 252 * 256 + 251 * 65536. In hexadecimal that
    // reads fcfcfb, the text looked for in the style sheet below.
    button->setLook(borderBlack(), focusBorderRed(), colorFromNumber(16514300), colorFromNumber(15462640));
    EXPECT_TRUE(button->hasLook());
    EXPECT_EQ(button->focusBorderColor(), QColor(Qt::red));
    EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("#fcfcfb")));
}

// An option the window takes back shows unchecked, none of its array chosen, and the array
// still lets one option exclude the other afterwards.
TEST(Controls, AnOptionTakenBackShowsNoneChosen)
{
    Window w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    auto* option0 = findControl<OptionButton>(&w.window, QStringLiteral("optArt(0)"));
    auto* option1 = findControl<OptionButton>(&w.window, QStringLiteral("optArt(1)"));
    // One option must be chosen first, or taking it back would prove nothing.
    ASSERT_TRUE(setCheckedOption(&w.window, QStringLiteral("optArt"), 0));
    // Qt's exclusive buttons ignore setChecked(false) on the one that is checked, which is why
    // taking back a choice needs a check of its own.
    abwaehlen(*option0);
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("optArt")), -1);
    abwaehlen(*option1); // one that is not chosen stays so
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("optArt")), -1);
    // Choosing the first option and then the second shows that the array is exclusive again: the
    // second click must clear the first option without help from the test.
    QTest::mouseClick(option0, Qt::LeftButton, {}, QPoint(6, option0->height() / 2));
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("optArt")), 0);
    QTest::mouseClick(option1, Qt::LeftButton, {}, QPoint(6, option1->height() / 2));
    EXPECT_FALSE(option0->value()) << "the options exclude each other again";
    EXPECT_EQ(checkedOption(&w.window, QStringLiteral("optArt")), 1);
}

TEST(TabControl, HiddenTabsKeepTheirIndexAndComeBack)
{
    TabControl tabs;
    for (const QString& caption : { QStringLiteral("Allgemein"), QStringLiteral("Einkauf"), QStringLiteral("Verkauf") })
        tabs.addTab(new QWidget, caption);
    EXPECT_EQ(tabs.objectName(), QStringLiteral("SSTab"));
    // Makes the middle tab current, so that hiding it forces the control to pick another one.
    tabs.setCurrentIndex(1);

    tabs.setTabShown(1, false);
    EXPECT_FALSE(tabs.isTabShown(1));
    EXPECT_EQ(tabs.currentIndex(), 0) << "the hidden tab gives way to the first visible one";
    EXPECT_EQ(tabs.shownTabs(), (QList<int> { 0, 2 }));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Verkauf")) << "indexes do not move";
    // The caption is changed while the tab is hidden. It must be kept and appear once the tab is
    // shown again, which is checked further down.
    tabs.setTabCaption(1, QStringLiteral("Purchase"));

    // With 0 and 1 both hidden, 2 is the only tab left and has to become current.
    tabs.setTabShown(0, false);
    EXPECT_EQ(tabs.currentIndex(), 2);
    // The tabs come back in the order 1, 0, yet the list of shown tabs must still read 0, 1, 2.
    tabs.setTabShown(1, true);
    tabs.setTabShown(0, true);
    EXPECT_EQ(tabs.shownTabs(), (QList<int> { 0, 1, 2 }));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Purchase"));
    tabs.showFirstTab();
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.setTabShown(9, false); // no such tab: nothing happens
    EXPECT_EQ(tabs.shownTabs().size(), 3);
}

TEST(TreeView, NodesNumberedFromOneWithUniqueKeysAndImages)
{
    // Declared before the tree, which receives a pointer to it, so the images are destroyed after
    // the tree.
    ImageList images;
    images.add(QStringLiteral("Lager"), QIcon(QPixmap(16, 16)));
    QPixmap open(16, 16);
    open.fill(Qt::red);
    images.add(QStringLiteral("SelectFolder"), QIcon(open));
    TreeView tree;
    tree.setImageList(&images);

    // A parent of 0 puts the node at the top level. The last two arguments are the keys of the
    // normal picture and of the one for the current node.
    const int site = tree.addNode(
        0, QStringLiteral("ST:1"), QStringLiteral("Standort 1"), QStringLiteral("Lager"), QStringLiteral("SelectFolder"));
    const int store = tree.addNode(site, QStringLiteral("ST:1_LG:2"), QStringLiteral("Hauptlager"), QStringLiteral("Lager"));
    // Here the parent is named by its key instead of its number. ST:1_LG:2 is node 2, so the new
    // node 3 hangs below it.
    const int area = tree.addNode(QStringLiteral("ST:1_LG:2"), QStringLiteral("LB:3"), QStringLiteral("Bereich A"));
    const int other = tree.addNode(0, QStringLiteral("ST:2"), QStringLiteral("Standort 2"));
    // Numbers follow the order of adding, whatever the depth: the second top-level node gets 4
    // because three nodes were added before it.
    EXPECT_EQ((QList<int> { site, store, area, other }), (QList<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(tree.nodeParent(3), 2);
    EXPECT_EQ(tree.nodeParent(4), 0);
    EXPECT_EQ(tree.nodeChildren(1), QList<int> { 2 });
    EXPECT_EQ(tree.nodeIndex(QStringLiteral("LB:3")), 3);
    EXPECT_EQ(tree.nodeText(2), QStringLiteral("Hauptlager"));
    EXPECT_EQ(tree.topLevelItemCount(), 2);

    // Duplicate keys and unknown parents are refused and add nothing.
    EXPECT_THROW(tree.addNode(1, QStringLiteral("ST:2"), QStringLiteral("doppelt")), std::invalid_argument);
    EXPECT_THROW(tree.addNode(9, QStringLiteral("neu"), QStringLiteral("x")), std::invalid_argument);
    EXPECT_THROW(tree.addNode(QStringLiteral("fehlt"), QStringLiteral("neu"), QStringLiteral("x")), std::invalid_argument);
    // The three refused calls must leave no half-added node behind, so the count stays at 4.
    EXPECT_EQ(tree.nodeCount(), 4);

    tree.expandNode(1);
    EXPECT_TRUE(tree.isNodeExpanded(1));
    EXPECT_FALSE(tree.isNodeExpanded(2));

    // The selected image shows while the node is the current one.
    const qint64 plainKey = images.icon(QStringLiteral("Lager")).cacheKey();
    // Copies of a QIcon share their cache key, so equal keys mean that the node shows the very
    // picture from the list.
    EXPECT_EQ(tree.node(1)->icon(0).cacheKey(), plainKey);
    tree.setCurrentNode(1);
    EXPECT_EQ(tree.node(1)->icon(0).cacheKey(), images.icon(QStringLiteral("SelectFolder")).cacheKey());
    tree.setCurrentNode(2);
    EXPECT_EQ(tree.node(1)->icon(0).cacheKey(), plainKey);
    EXPECT_TRUE(tree.node(3)->icon(0).isNull()) << "no image key, no picture";

    // Clearing starts the numbering afresh and frees the keys.
    tree.clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.nodeIndex(QStringLiteral("ST:1")), 0);
    // Adding ST:1 again would throw if clearing had left the key in use, and the number 1 shows
    // that the count restarted.
    EXPECT_EQ(tree.addNode(0, QStringLiteral("ST:1"), QStringLiteral("wieder")), 1);
}

TEST(TreeView, ClickReportsTheNode)
{
    test::TestWindow w;
    auto* tree = w.add(new TreeView);
    tree->addNode(0, QStringLiteral("B:1"), QStringLiteral("Charge 1"));
    const int doc = tree->addNode(1, QStringLiteral("4711_2024:1"), QStringLiteral("Rechnung 4711"));
    // The child must be visible to be clicked. Qt gives an empty rectangle for an item inside a
    // collapsed parent, and its centre would miss the node.
    tree->expandNode(1);
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(tree, &TreeView::nodeClicked);
    // The rectangle of an item is given in viewport coordinates, so the click goes to the viewport
    // and not to the tree widget itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->node(doc)).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), doc);
    EXPECT_EQ(clicked.at(0).at(1).toString(), QStringLiteral("4711_2024:1"));
}

// What a caller keeps with a node goes through the tree's own data and leaves the node's key,
// number and pictures alone: a click still reports the node clicked.
TEST(TreeView, NodeDataLeavesKeyNumberAndImageAlone)
{
    ImageList images;
    images.add(QStringLiteral("Lager"), QIcon(QPixmap(16, 16)));
    test::TestWindow w;
    auto* tree = w.add(new TreeView);
    tree->setImageList(&images);
    // Creates E1 to E3, whose numbers 1 to 3 match the digits in their keys.
    for (int i = 1; i <= 3; ++i)
        tree->addNode(0, QStringLiteral("E%1").arg(i), QStringLiteral("Einheit %1").arg(i), QStringLiteral("Lager"));
    // A list serves as the value, to show that structured data survives. Its second entry, 4711,
    // is read back as a 64-bit number.
    tree->setNodeData(2, QVariantList { 1, qint64(4711), QStringLiteral("12.5") });
    EXPECT_EQ(tree->nodeData(2).toList().value(1).toLongLong(), 4711);
    // A node without data and a number that does not exist both give an invalid QVariant, so a
    // caller cannot tell the two apart by this call.
    EXPECT_FALSE(tree->nodeData(1).isValid());
    EXPECT_FALSE(tree->nodeData(9).isValid());
    tree->setNodeData(9, 1); // an unknown node: nothing
    EXPECT_EQ(tree->nodeKey(2), QStringLiteral("E2"));
    EXPECT_EQ(tree->nodeImage(2), QStringLiteral("Lager"));
    ASSERT_TRUE(w.activate());
    QSignalSpy clicked(tree, &TreeView::nodeClicked);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->node(2)).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toString(), QStringLiteral("E2"));
}

namespace {

// A window whose own event filter looks a control up for every event it sees.
class LookingWindow : public WorkingWindow {
public:
    using WorkingWindow::WorkingWindow;
    // Counts only lookups that found txtDaten(0), so events seen before that control exists add
    // nothing.
    int lookups = 0;

protected:
    // The lookup comes before the base class handles the event, so the window is asked for a
    // control at a moment when its own filter has not yet seen what is happening.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (control(QStringLiteral("txtDaten(0)")))
            ++lookups;
        return WorkingWindow::eventFilter(watched, event);
    }
};

} // namespace

// A dialog opened over a working window, with a working window of its own inside, is closed and
// destroyed while the window under it looks up its controls for every event it sees: the window
// neither watches nor lists the dialog's widgets, and the lookups made while the dialog's widgets
// go away find the window's own controls.
TEST(Controls, ADialogClosingOverAWindowThatLooksUpControlsInItsFilter)
{
    Session session;
    ScriptedDialogs dialogs;
    LookingWindow window(QStringLiteral("frmLagerbuchung"), session, dialogs);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(makeControl<TextBox>(&window, QStringLiteral("txtDaten"), 0));
    layout->addWidget(makeControl<ListView>(&window, QStringLiteral("lvEinlagern")));
    window.show();
    ASSERT_NE(window.control(QStringLiteral("lvEinlagern")), nullptr);
    // The first round lets the dialog be destroyed while it is still open. The second closes it
    // first and destroys it afterwards.
    for (const bool schliessen : { false, true }) {
        SCOPED_TRACE(schliessen ? "closed" : "destroyed");
        {
            // The dialog has the window as parent but lives on the stack. It ends with the inner
            // block and removes itself from its parent, so the window does not delete it a second
            // time.
            QDialog dialog(&window);
            auto* innen = new WorkingWindow(QStringLiteral("frmBestellpositionenLager"), session, dialogs, &dialog);
            auto* innenLayout = new QVBoxLayout(innen);
            auto* lv = makeControl<ListView>(innen, QStringLiteral("lvPositionen"));
            lv->addColumn(QStringLiteral("Position"));
            lv->addItem({ QStringLiteral("1") });
            innenLayout->addWidget(lv);
            // Shares the base name txtDaten with the outer window but uses index 7, which the
            // outer window does not have. A hit for txtDaten(7) there could only come from the
            // dialog.
            innenLayout->addWidget(makeControl<TextBox>(innen, QStringLiteral("txtDaten"), 7));
            (new QVBoxLayout(&dialog))->addWidget(innen);
            dialog.show();
            QApplication::processEvents();
            EXPECT_EQ(window.control(QStringLiteral("lvPositionen")), nullptr) << "the dialog's controls are its own";
            EXPECT_EQ(window.control(QStringLiteral("txtDaten(7)")), nullptr);
            // Puts the focus inside the dialog, so that closing or destroying it also has to take
            // the focus away from one of its widgets.
            lv->setFocus();
            QApplication::processEvents();
            if (schliessen)
                dialog.close();
            // a widget the dialog adds while it is open (a popup, a hint)
            new QLabel(QStringLiteral("Hinweis"), innen);
        }
        // Handles events still waiting after the dialog has gone, before the window is asked for
        // its own control again.
        QApplication::processEvents();
        EXPECT_NE(window.control(QStringLiteral("lvEinlagern")), nullptr);
    }
    // Without this check the test could pass even if the filter had never run or had never found
    // the control.
    EXPECT_GT(window.lookups, 0);
}

TEST(StatusBar, PanelsCountedFromOne)
{
    StatusBar bar;
    // The return value is the number of the new panel, and the same number is used to set and read
    // its text.
    EXPECT_EQ(bar.addPanel(200, QStringLiteral("Last Backup: ")), 1);
    EXPECT_EQ(bar.addPanel(), 2);
    EXPECT_TRUE(bar.setPanelText(2, QStringLiteral("Create Menu: Stammdaten")));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("Last Backup: "));
    EXPECT_EQ(bar.panelText(2), QStringLiteral("Create Menu: Stammdaten"));
    // Only two panels exist, so 3 is refused with false. Reading panel 0, which lies before the
    // first, gives an empty string.
    EXPECT_FALSE(bar.setPanelText(3, QStringLiteral("x")));
    EXPECT_EQ(bar.panelText(0), QString());
}

TEST(BusyCursor, ShowsTheWaitCursorWhileItLivesAndNests)
{
    // The override cursor belongs to the whole application, so one left behind elsewhere would
    // spoil the checks below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Qt keeps override cursors on a stack. The inner guard may take off only its own
            // entry, so neither the second release nor its destructor may remove the one set by
            // the outer guard.
            BusyCursor inner;
            inner.release();
            inner.release(); // a second release changes nothing
            EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "the outer guard still holds";
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    try {
        // The exception leaves the block before a release could be called, so the destructor alone
        // has to restore the cursor.
        BusyCursor guard;
        throw std::runtime_error("long work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "an exception restores the cursor";
}
