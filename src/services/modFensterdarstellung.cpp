/*
 * Positions windows and gives their controls a uniform look. Both placing paths first ask
 * placementOf which widget has to move and within which rectangle, and leave the window alone when
 * there is no answer. Distances are calculated in twips and turned into pixels for the widget
 * concerned. Controls are found by name or type, so a window that lacks some of them simply skips
 * those steps.
 */
#include "services/modFensterdarstellung.h"

#include "core/Session.h"
#include "services/modUebersetzung.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/Units.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>
#include <optional>

namespace tarvik::services::modFensterdarstellung {

namespace {

// The widget that is moved for a window: its MDI sub-window when it lives in one.
QMdiSubWindow* subWindowOf(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&window))
        return sub;
    for (QWidget* p = window.parentWidget(); p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
        // The climb ends at the top-level window, because an MDI sub-window lies below it.
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// The navigation window "frmNavi" when it is shown inside the MDI area (where it takes the left
// part of the client area); null when it is docked beside the area, hidden or not there.
const QWidget* navigationInArea(const QMdiArea& area)
{
    const QWidget* top = area.window();
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (w->objectName().compare(QLatin1String("frmNavi"), Qt::CaseInsensitive) != 0)
            continue;
        // The search covers the whole main window, so a docked navigation window is found too and
        // is rejected here. isVisibleTo() ignores whether the viewport itself is on screen yet, so
        // the answer also holds before the main window is shown.
        if (area.viewport()->isAncestorOf(w) && w->isVisibleTo(area.viewport()))
            return w;
    }
    return nullptr;
}

// The height of the main window's status bar, 0 when it has none or it is hidden.
int statusBarHeight(const QWidget& mainWindow)
{
    const auto* main = qobject_cast<const QMainWindow*>(&mainWindow);
    if (!main)
        return 0;
    // Searches for the bar instead of calling QMainWindow::statusBar(), which would create one
    // where none exists.
    const auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar && bar->isVisibleTo(main) ? bar->height() : 0;
}

// The size a window will show with: its own when it was sized, otherwise its preferred size.
QSize windowSize(QWidget& w)
{
    // Qt sets WA_Resized once a widget has been given a size. Before that, size() may be a mere
    // default, and centring by it would put the window in the wrong place.
    if (!w.testAttribute(Qt::WA_Resized))
        w.adjustSize();
    return w.size();
}

// Where a window is placed: the widget that moves (its MDI sub-window when it lives in one), the
// rectangle it is placed in (the MDI viewport, the screen's available area or its parent), and
// the MDI area when there is one.
struct Placement {
    QWidget* mover = nullptr;
    // In the coordinates that mover->move() expects. A viewport or parent rectangle starts at 0,0,
    // but a screen's available area may not, so its left and top must be added to every position
    // calculated within it.
    QRect client;
    QMdiArea* area = nullptr;
};

std::optional<Placement> placementOf(QWidget& window)
{
    // This test comes first because a widget inside a sub-window must not be moved on its own. A
    // sub-window without an area falls through and is placed by its screen or parent.
    if (QMdiSubWindow* sub = subWindowOf(window); sub && sub->mdiArea())
        return Placement { sub, sub->mdiArea()->viewport()->rect(), sub->mdiArea() };
    if (window.isWindow()) {
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return std::nullopt;
        return Placement { &window, screen->availableGeometry(), nullptr };
    }
    if (window.parentWidget())
        return Placement { &window, window.parentWidget()->rect(), nullptr };
    return std::nullopt;
}

void place(Session& s, QWidget& window)
{
    const std::optional<Placement> placement = placementOf(window);
    if (!placement)
        return;
    QWidget* mover = placement->mover;
    const QRect client = placement->client;
    // Both stay 0 outside an MDI area, so the same formula serves every kind of window.
    double navigationTwips = 0;
    int statusPixels = 0;
    if (QMdiArea* area = placement->area) {
        if (s.bolNavi) {
            if (const QWidget* navi = navigationInArea(*area))
                navigationTwips = ui::pixelsToTwips(navi->width(), area);
        }
        statusPixels = statusBarHeight(*area->window());
    }

    // Measures the widget that moves, so for an MDI window the frame of the sub-window counts as
    // well.
    const QSize size = windowSize(*mover);
    const auto tw = [mover](int pixels) { return ui::pixelsToTwips(pixels, mover); };
    // In twips, a client of 15000 by 9000, a window of 9000 by 6000 and a status bar of 300 give
    // top 4500 - 3000 + 200 - 300 = 1400 and left 7500 - 4500 - 50 = 2950. A navigation window
    // 3000 wide moves left on to 4450.
    const double top = tw(client.height()) / 2 - tw(size.height()) / 2 + 200 - tw(statusPixels);
    const double left = tw(client.width()) / 2 - tw(size.width()) / 2 - 50 + navigationTwips / 2;
    // The limit of 0 applies before the client's origin is added, so a window larger than the
    // client starts at the client's corner, not at that of the desktop.
    mover->move(client.left() + qMax(0, ui::twipsToPixels(left, mover)), client.top() + qMax(0, ui::twipsToPixels(top, mover)));
}

QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

struct NavigationButton {
    QStyle::StandardPixmap icon;
    const char* german;
    const char* english;
};

// Indexed by button number, so the order must follow cmdNav(0) to cmdNav(3). The texts are decoded
// with fromUtf8(), so the umlaut needs UTF-8 literals.
constexpr NavigationButton kNavigation[] = {
    { QStyle::SP_MediaSkipBackward, "Zum ersten Datensatz", "To the first record" },
    { QStyle::SP_MediaSeekBackward, "Zum vorherigen Datensatz", "To the previous record" },
    { QStyle::SP_MediaSeekForward, "Zum nächsten Datensatz", "To the next record" },
    { QStyle::SP_MediaSkipForward, "Zum letzten Datensatz", "To the last record" },
};

// Sets up the four buttons; `tooltips` is null to keep tooltips that are set already.
void setUpNavigation(QWidget& window, bool visible, const bool* german)
{
    for (int i = 0; i < 4; ++i) {
        auto* button = qobject_cast<QAbstractButton*>(ui::findControl(&window, QStringLiteral("cmdNav"), i));
        if (!button)
            continue;
        button->setVisible(visible);
        button->setText(QString());
        button->setIcon(standardIcon(kNavigation[i].icon));
        // The pointer carries three cases: true sets the German text, false the English one, and
        // null keeps a tooltip that is already there and fills only an empty one.
        if (german)
            button->setToolTip(QString::fromUtf8(*german ? kNavigation[i].german : kNavigation[i].english));
        else if (button->toolTip().isEmpty())
            button->setToolTip(QString::fromUtf8(kNavigation[i].german));
    }
}

void styleTextBox(ui::TextBox& box)
{
    switch (box.format()) {
    case ui::TextFormat::Currency:
        box.setDecimals(2);
        box.setButtonToolTip(QStringLiteral("Währung inkl. Taschenrechner"));
        // An amount that is already in the box is kept, so styling a filled window does not reset
        // it.
        if (box.text().isEmpty())
            box.setText(QStringLiteral("0,00"));
        break;
    case ui::TextFormat::Date:
        box.setButtonToolTip(QStringLiteral("Kalender öffnen"));
        break;
    case ui::TextFormat::File:
        box.setButtonToolTip(QStringLiteral("Datei auswählen"));
        break;
    case ui::TextFormat::Folder:
        box.setButtonToolTip(QStringLiteral("Ordner auswählen"));
        break;
    // These formats need nothing. They are listed instead of using a default label, so that a
    // compiler can warn when a new format is not handled here.
    case ui::TextFormat::Plain:
    case ui::TextFormat::WholeNumber:
        break;
    }
}

} // namespace

void applySessionFont(const Session& s, QWidget& widget)
{
    QFont font = widget.font();
    bool changed = false;
    const QString family = s.strFont.trimmed();
    if (!family.isEmpty()) {
        font.setFamily(family);
        changed = true;
    }
    QString sizeText = s.strFontSize.trimmed();
    sizeText.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double size = sizeText.toDouble(&ok);
    if (ok && size > 0) {
        font.setPointSizeF(size);
        changed = true;
    }
    // Without a usable setting setFont() is not called, so the widget goes on inheriting its font
    // from its parent.
    if (changed)
        widget.setFont(font);
}

void applyButtonLook(ui::CommandButton& button)
{
    button.setLook(ui::borderBlack(), ui::focusBorderRed(), ui::colorFromNumber(16514300), ui::colorFromNumber(15462640));
}

void FensterZentrieren(Session& s, QWidget& window, bool flag)
{
    place(s, window);
    SteuerelementeGestalten(s, window);
    NavigationsknoepfeEinrichten(s, window, flag);
}

void SteuerelementeGestalten(Session& s, QWidget& window)
{
    if (auto* box = ui::findControl<ui::TextBase>(&window, QStringLiteral("cmbFunktion")))
        box->setBackColor(ui::lightGrey());

    for (QWidget* control : ui::allControls(&window)) {
        applySessionFont(s, *control);
        if (auto* button = qobject_cast<ui::CommandButton*>(control)) {
            applyButtonLook(*button);
            if (button->objectName().compare(QLatin1String("cmdAusfuehren"), Qt::CaseInsensitive) == 0) {
                button->setIcon(standardIcon(QStyle::SP_DialogApplyButton));
                // A twip is 1/1440 inch, so 1500 twips come to 100 pixels at 96 dpi.
                button->setFixedWidth(ui::twipsToPixels(1500, button));
                button->setToolTip(modSprache::DeutscheTexte(s.strSprache)
                        ? QStringLiteral("Funktion links auswählen und Bestätigen")
                        : QStringLiteral("Select function on the left and confirm"));
            }
        } else if (auto* text = qobject_cast<ui::TextBase*>(control)) {
            text->setBorderColor(ui::borderBlack());
            // Combos share the border through TextBase, but only a TextBox is styled by format.
            if (auto* box = qobject_cast<ui::TextBox*>(control))
                styleTextBox(*box);
        }
    }
}

void NavigationsknoepfeEinrichten(Session& s, QWidget& window, bool visible)
{
    const bool german = modSprache::DeutscheTexte(s.strSprache);
    setUpNavigation(window, visible, &german);
}

void NavigationsknoepfeEinrichten(QWidget& window, bool visible)
{
    setUpNavigation(window, visible, nullptr);
}

void BerichtFensterAnordnen(QWidget& reportWindow)
{
    const std::optional<Placement> placement = placementOf(reportWindow);
    if (!placement)
        return;
    QWidget* mover = placement->mover;
    const QRect client = placement->client;
    // Must come before setGeometry(): a maximized or minimized window has to return to its normal
    // state for the new rectangle to apply.
    mover->showNormal();
    const auto px = [mover](double twips) { return ui::twipsToPixels(twips, mover); };
    const int width = px(13000);
    // A client 15000 twips wide gives 7500 - 6500 - 200 = 800. One of 13000 gives -200, which
    // becomes 0 when the geometry is set.
    const int left = client.width() / 2 - width / 2 - px(200);
    // The lower bound keeps a usable height in a very small client: 9000 twips give 8600, while
    // 600 give 400 instead of 200.
    const int height = qMax(px(400), client.height() - px(400));
    mover->setGeometry(client.left() + qMax(0, left), client.top() + px(100), width, height);
    mover->raise();
    // Inside an MDI area the area decides which sub-window is active; activateWindow() works on
    // top-level windows.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(mover); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        mover->activateWindow();
}

} // namespace tarvik::services::modFensterdarstellung
