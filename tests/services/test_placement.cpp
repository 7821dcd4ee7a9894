/*
 * Places windows in a real main window and checks position, size and look against figures worked
 * out in twips. MainWindow builds the surroundings and workingWindow a form with the controls that
 * the styling looks at. Where a form is opened as an MDI child, the service is given the inner
 * widget but moves the sub-window around it, so positions are read from the sub-window. The
 * expected values are taken from the sizes the widgets have on screen, so the main window has to
 * be exposed before anything is measured.
 */
#include "core/Session.h"
#include "services/modFensterdarstellung.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/Units.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;

namespace {

// The main window as the program builds it: the MDI area in the middle, the navigation docked
// on the left, a status bar at the bottom.
struct MainWindow {
    QMainWindow main;
    // Area and dock start without a parent; the main window takes them over in the constructor and
    // deletes them with itself.
    QMdiArea* area = new QMdiArea;
    QDockWidget* dock = new QDockWidget(QStringLiteral("Navigation"));

    explicit MainWindow(bool withDock = true)
    {
        main.setCentralWidget(area);
        if (withDock) {
            dock->setObjectName(QStringLiteral("frmNavi"));
            dock->setWidget(new QWidget);
            main.addDockWidget(Qt::LeftDockWidgetArea, dock);
            main.resizeDocks({ dock }, { 200 }, Qt::Horizontal);
        } else {
            // A dock that was never added has no owner and would leak, so it is deleted here; the
            // null pointer keeps the old address from being used again.
            delete dock;
            dock = nullptr;
        }
        main.statusBar()->showMessage(QStringLiteral("bereit"));
        main.resize(1300, 900);
        main.show();
        // The layout settles the size of the area when the window comes on screen; client() could
        // give another size before that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // A working window of the given size in pixels as an MDI child.
    QMdiSubWindow* open(QWidget* window, int width, int height)
    {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->resize(width, height);
        return sub;
    }

    // The viewport is the surface the sub-windows lie on, without the frame of the area, and their
    // positions count from its corner.
    QSize client() const { return area->viewport()->size(); }
};

// A working window with the controls the styling looks at.
QWidget* workingWindow(const QString& name = QStringLiteral("frmTest"))
{
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* layout = new QVBoxLayout(w);
    // Four buttons under one name with the indexes 0 to 3 form a control array, which controlArray
    // later hands back in that order.
    for (int i = 0; i < 4; ++i)
        layout->addWidget(ui::makeControl<ui::CommandButton>(w, QStringLiteral("cmdNav"), i));
    auto* run = ui::makeControl<ui::CommandButton>(w, QStringLiteral("cmdAusfuehren"));
    run->setText(QStringLiteral("Ausführen"));
    layout->addWidget(run);
    layout->addWidget(ui::makeControl<ui::LookupCombo>(w, QStringLiteral("cmbFunktion")));
    // Stays empty, whereas txtBetrag further down gets a text: the styling is expected to fill the
    // first and leave the second alone.
    auto* amount = ui::makeControl<ui::TextBox>(w, QStringLiteral("txtDaten"), 0);
    amount->setFormat(ui::TextFormat::Currency);
    layout->addWidget(amount);
    auto* date = ui::makeControl<ui::TextBox>(w, QStringLiteral("txtDaten"), 1);
    date->setFormat(ui::TextFormat::Date);
    layout->addWidget(date);
    auto* file = ui::makeControl<ui::TextBox>(w, QStringLiteral("txtDaten"), 2);
    file->setFormat(ui::TextFormat::File);
    layout->addWidget(file);
    auto* folder = ui::makeControl<ui::TextBox>(w, QStringLiteral("txtDaten"), 3);
    folder->setFormat(ui::TextFormat::Folder);
    layout->addWidget(folder);
    auto* filled = ui::makeControl<ui::TextBox>(w, QStringLiteral("txtBetrag"));
    filled->setFormat(ui::TextFormat::Currency);
    filled->setText(QStringLiteral("12,50"));
    layout->addWidget(filled);
    return w;
}

// A twip is 1/1440 inch, so at 96 dots per inch one pixel makes 15 twips.
double twips(int pixels, const QWidget* w)
{
    return ui::pixelsToTwips(pixels, w);
}

} // namespace

// Centred in the MDI area beside the docked navigation: left = half the client width − half
// the window's width − 50 twips; top = half the client height − half the window's height
// + 200 twips − the status bar's height; never above or left of the client area.
TEST(Placement, CentredInTheAreaBesideTheDockedNavigation)
{
    Session s;
    // The navigation is docked outside the area, so bolNavi must not shift the window here, unlike
    // in the next test.
    s.bolNavi = true;
    MainWindow m;
    QWidget* w = workingWindow();
    QMdiSubWindow* sub = m.open(w, 500, 300);
    modFensterdarstellung::FensterZentrieren(s, *w);

    const QSize client = m.client();
    const int statusBar = m.main.statusBar()->height();
    ASSERT_GT(statusBar, 0);
    // At 15 twips a pixel, a client width of 1000 pixels gives 15000 / 2 - 7500 / 2 - 50 = 3700
    // twips, about 247 pixels from the left.
    const double expectedLeft = twips(client.width(), sub) / 2 - twips(500, sub) / 2 - 50;
    const double expectedTop = twips(client.height(), sub) / 2 - twips(300, sub) / 2 + 200 - twips(statusBar, sub);
    // Positions are whole pixels, so a rounding difference of up to one pixel is allowed.
    EXPECT_NEAR(twips(sub->x(), sub), expectedLeft, twips(1, sub));
    EXPECT_NEAR(twips(sub->y(), sub), expectedTop, twips(1, sub));

    // On screen the window lies right of the navigation.
    const QRect onScreen(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const QRect navigation(m.dock->mapToGlobal(QPoint(0, 0)), m.dock->size());
    EXPECT_GE(onScreen.left(), navigation.right());

    // A window larger than the area starts at its top left corner.
    QWidget* big = workingWindow(QStringLiteral("frmGross"));
    // Being 300 pixels larger than the area, the window would get a left edge about 150 pixels
    // below zero from the formula; it has to be held at 0.
    QMdiSubWindow* bigSub = m.open(big, client.width() + 300, client.height() + 300);
    modFensterdarstellung::FensterZentrieren(s, *big);
    EXPECT_EQ(bigSub->pos(), QPoint(0, 0));
}

// The navigation window inside the MDI area, as the system had it: the window is centred in
// the part right of it while it is shown (bolNavi), in the whole area otherwise.
TEST(Placement, NavigationWindowInsideTheArea)
{
    struct Case {
        bool bolNavi;
        bool naviShown;
        // True only when bolNavi is set and the navigation window is visible; either one missing
        // leaves the window centred in the whole area.
        bool shifted;
    } cases[] = { { true, true, true }, { false, true, false }, { true, false, false } };
    for (const Case& c : cases) {
        Session s;
        s.bolNavi = c.bolNavi;
        MainWindow m(false);
        auto* navi = new QWidget;
        navi->setObjectName(QStringLiteral("frmNavi"));
        QMdiSubWindow* naviSub = m.open(navi, 240, 500);
        naviSub->move(0, 0);
        naviSub->setVisible(c.naviShown);
        QWidget* w = workingWindow();
        QMdiSubWindow* sub = m.open(w, 400, 250);
        modFensterdarstellung::FensterZentrieren(s, *w);
        const double plain = twips(m.client().width(), sub) / 2 - twips(400, sub) / 2 - 50;
        // Centring in the part right of the navigation moves the middle by half its width. The
        // width is that of the inner widget, not the 240 pixels of its sub-window: an inner width
        // of 230 would give a shift of 115 pixels.
        const double expected = c.shifted ? plain + twips(navi->width(), sub) / 2 : plain;
        EXPECT_NEAR(twips(sub->x(), sub), expected, twips(1, sub)) << c.bolNavi << c.naviShown;
    }
}

// The styling and the navigation buttons, in German and in English.
TEST(Placement, StylingAndNavigationButtons)
{
    struct Case {
        // DE and 1031 both give the German texts, while GB and FR both give the English ones, so
        // English also serves a language without texts of its own here.
        const char* sprache;
        const char* ausfuehren;
        const char* first;
        const char* last;
    } cases[] = {
        { "DE", "Funktion links auswählen und Bestätigen", "Zum ersten Datensatz", "Zum letzten Datensatz" },
        { "1031", "Funktion links auswählen und Bestätigen", "Zum ersten Datensatz", "Zum letzten Datensatz" },
        { "GB", "Select function on the left and confirm", "To the first record", "To the last record" },
        { "FR", "Select function on the left and confirm", "To the first record", "To the last record" },
    };
    for (const Case& c : cases) {
        Session s;
        s.strSprache = QString::fromUtf8(c.sprache);
        MainWindow m;
        QWidget* w = workingWindow();
        m.open(w, 400, 500);
        // Gives the buttons a text and hides them, so that the checks below can only pass if the
        // call clears the one and undoes the other.
        for (QWidget* nav : ui::controlArray(w, QStringLiteral("cmdNav"))) {
            static_cast<ui::CommandButton*>(nav)->setText(QStringLiteral("x"));
            nav->setVisible(false);
        }
        modFensterdarstellung::FensterZentrieren(s, *w, true);
        const QString what = QString::fromUtf8(c.sprache);

        auto* run = ui::findControl<ui::CommandButton>(w, QStringLiteral("cmdAusfuehren"));
        EXPECT_EQ(run->toolTip(), QString::fromUtf8(c.ausfuehren)) << what.toStdString();
        EXPECT_FALSE(run->icon().isNull());
        EXPECT_EQ(run->width(), ui::twipsToPixels(1500, run));
        EXPECT_TRUE(run->hasLook());
        EXPECT_EQ(run->borderColor(), QColor(0, 0, 0));
        EXPECT_EQ(run->focusBorderColor(), QColor(255, 0, 0));

        const QList<ui::CommandButton*> nav = ui::controlArray<ui::CommandButton>(w, QStringLiteral("cmdNav"));
        ASSERT_EQ(nav.size(), 4);
        for (ui::CommandButton* b : nav) {
            EXPECT_TRUE(b->isVisibleTo(w));
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_FALSE(b->icon().isNull());
        }
        EXPECT_EQ(nav[0]->toolTip(), QString::fromUtf8(c.first)) << what.toStdString();
        EXPECT_EQ(nav[3]->toolTip(), QString::fromUtf8(c.last)) << what.toStdString();

        EXPECT_EQ(ui::findControl<ui::TextBase>(w, QStringLiteral("cmbFunktion"))->backColor(), ui::lightGrey());
        auto* amount = ui::findControl<ui::TextBox>(w, QStringLiteral("txtDaten(0)"));
        EXPECT_EQ(amount->text(), QStringLiteral("0,00")) << "an amount box shows 0,00 before any record is loaded";
        EXPECT_EQ(amount->decimals(), 2);
        // This tooltip, like those of the date, file and folder boxes, is expected in German in
        // every round, whatever the language of the session.
        EXPECT_EQ(amount->buttonToolTip(), QStringLiteral("Währung inkl. Taschenrechner"));
        EXPECT_EQ(amount->borderColor(), QColor(0, 0, 0));
        EXPECT_EQ(ui::findControl<ui::TextBox>(w, QStringLiteral("txtBetrag"))->text(), QStringLiteral("12,50"));
        EXPECT_EQ(
            ui::findControl<ui::TextBox>(w, QStringLiteral("txtDaten(1)"))->buttonToolTip(), QStringLiteral("Kalender öffnen"));
        EXPECT_EQ(
            ui::findControl<ui::TextBox>(w, QStringLiteral("txtDaten(2)"))->buttonToolTip(), QStringLiteral("Datei auswählen"));
        EXPECT_EQ(
            ui::findControl<ui::TextBox>(w, QStringLiteral("txtDaten(3)"))->buttonToolTip(), QStringLiteral("Ordner auswählen"));

        modFensterdarstellung::NavigationsknoepfeEinrichten(*w, false);
        for (ui::CommandButton* b : nav)
            EXPECT_FALSE(b->isVisibleTo(w));
        EXPECT_EQ(nav[0]->toolTip(), QString::fromUtf8(c.first)) << "hiding keeps the tooltips";
    }
}

// The font of the start-up settings reaches every control.
TEST(Placement, StylingSetsTheFont)
{
    Session s;
    s.strFont = QStringLiteral("DejaVu Sans Mono");
    // The size is a text with a decimal comma and must arrive as 9.5 points; a conversion that
    // knows only the decimal point would fail on it.
    s.strFontSize = QStringLiteral("9,5");
    // No main window takes this form over, so the pointer has to delete it.
    std::unique_ptr<QWidget> w(workingWindow());
    modFensterdarstellung::SteuerelementeGestalten(s, *w);
    for (QWidget* control : ui::allControls(w.get())) {
        EXPECT_EQ(control->font().family(), s.strFont) << control->objectName().toStdString();
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 9.5) << control->objectName().toStdString();
    }
}

// A window without navigation buttons, function box or MDI area is placed and styled without
// complaint.
TEST(Placement, WindowWithoutTheUsualControls)
{
    Session s;
    QWidget plain;
    plain.setObjectName(QStringLiteral("frmLeer"));
    plain.resize(300, 200);
    EXPECT_NO_THROW(modFensterdarstellung::FensterZentrieren(s, plain));
    EXPECT_NO_THROW(modFensterdarstellung::NavigationsknoepfeEinrichten(plain, true));
    EXPECT_GE(plain.x(), 0);
    EXPECT_GE(plain.y(), 0);
}

// A report preview: in front, top 100, width 13000, left half the client width − half its
// width − 200, height the client height − 400 (twips).
TEST(Placement, ReportWindow)
{
    MainWindow m;
    auto* report = new QWidget;
    report->setObjectName(QStringLiteral("rptAuftrag"));
    QMdiSubWindow* sub = m.open(report, 300, 200);
    auto* other = new QWidget;
    m.open(other, 300, 200);
    sub->showMinimized();
    // The list is in order of creation, so last() is the other window. The report starts minimised
    // and inactive, and the call below has to undo both.
    m.area->setActiveSubWindow(m.area->subWindowList().last());

    modFensterdarstellung::BerichtFensterAnordnen(*report);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(m.area->activeSubWindow(), sub);
    const QSize client = m.client();
    const int width = ui::twipsToPixels(13000, sub);
    EXPECT_EQ(sub->width(), width);
    EXPECT_EQ(sub->y(), ui::twipsToPixels(100, sub));
    EXPECT_EQ(sub->height(), client.height() - ui::twipsToPixels(400, sub));
    // With a client width of 1000 pixels and 15 twips a pixel, 500 - 433 - 13 leaves 54; below
    // about 892 pixels the result would be negative and is held at 0.
    EXPECT_EQ(sub->x(), qMax(0, client.width() / 2 - width / 2 - ui::twipsToPixels(200, sub)));
}
