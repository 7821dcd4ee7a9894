// Every working window the menus open can be worked in a main window of 1366×768 pixels: its
// function box and every button of it lie inside the window area or are brought into it by the
// area's scroll bars; and the window menu of a working window moves and sizes it. Both engines.
#include "test_work_windows_fixture.h"
#include "ui/LookupCombo.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tarvik::test {
namespace {

class WindowFit : public WorkWindows { };

// Scrolls the window area (and any scroll area inside the window) as a person would until
// `w` shows, and tells whether all of it is then inside the window area's visible part.
bool erreichbar(QMdiArea& area, QWidget& w)
{
    for (QWidget* p = w.parentWidget(); p && p != &area; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p))
            scroll->ensureWidgetVisible(&w, 0, 0);
    QWidget* viewport = area.viewport();
    const auto rect = [&] { return QRect(w.mapTo(viewport, QPoint(0, 0)), w.size()); };
    // a person moves only a scroll bar that shows
    bool gezeigt = true;
    const auto schieben = [&](QScrollBar* bar, int ueber) {
        if (ueber == 0)
            return;
        gezeigt = gezeigt && bar->isVisibleTo(&area);
        bar->setValue(bar->value() + ueber);
    };
    QRect r = rect();
    schieben(area.verticalScrollBar(),
        r.bottom() > viewport->height() - 1 ? r.bottom() - viewport->height() + 1 : (r.top() < 0 ? r.top() : 0));
    schieben(area.horizontalScrollBar(),
        r.right() > viewport->width() - 1 ? r.right() - viewport->width() + 1 : (r.left() < 0 ? r.left() : 0));
    r = rect();
    return gezeigt && viewport->rect().contains(r);
}

TEST_F(WindowFit, EveryWindowsButtonsAreReachableAt1366x768)
{
    auto m = hauptfenster(QSize(1366, 768));
    QMdiArea& area = *m->mdiArea();
    ASSERT_LT(area.viewport()->height(), 768);
    QStringList fehler;
    for (const MenuWindowEntry& e : menuWindows(*m)) {
        QMdiSubWindow* sub = oeffnen(*m, e);
        if (!sub) {
            fehler.append(e.key + QStringLiteral(": no window opened"));
            continue;
        }
        QWidget* w = sub->widget();
        const QString name = e.key + QStringLiteral(" (") + w->objectName() + u')';
        const QRect titel(sub->mapTo(area.viewport(), QPoint(0, 0)), QSize(sub->width(), 20));
        if (!area.viewport()->rect().contains(titel))
            fehler.append(name + QStringLiteral(": title bar outside the window area"));
        QList<QWidget*> ziele;
        if (auto* box = w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion")); box && box->isVisibleTo(w))
            ziele.append(box);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(w) && !b->objectName().isEmpty() && b->window() == w->window())
                ziele.append(b);
        for (QWidget* z : ziele) {
            area.verticalScrollBar()->setValue(area.verticalScrollBar()->minimum());
            area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->minimum());
            if (!erreichbar(area, *z))
                fehler.append(name + QStringLiteral(": ") + z->objectName() + QStringLiteral(" out of reach"));
        }
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
    fehler.removeDuplicates();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// "Verschieben" and "Größe ändern" of a working window's window menu move and size it with the
// arrow keys, as Return ends them.
TEST_F(WindowFit, TheWindowMenuMovesAndSizesAWorkingWindow)
{
    auto m = hauptfenster(QSize(1366, 768));
    const MenuWindowEntry kunden { QStringLiteral("keyAuswertungKundenumsatz"), QString() };
    QMdiSubWindow* sub = oeffnen(*m, kunden);
    ASSERT_NE(sub, nullptr);
    QMenu* menu = sub->systemMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> aktionen = menu->actions();
    QAction* verschieben = nullptr;
    QAction* groesse = nullptr;
    for (QAction* a : aktionen) {
        if (a->text().contains(QStringLiteral("Move"), Qt::CaseInsensitive) || a->text().contains(QStringLiteral("Verschieben")))
            verschieben = a;
        if (a->text().contains(QStringLiteral("Size"), Qt::CaseInsensitive) || a->text().contains(QStringLiteral("Größe")))
            groesse = a;
    }
    ASSERT_NE(verschieben, nullptr);
    ASSERT_NE(groesse, nullptr);
    for (auto [aktion, bewegt] : { std::pair { verschieben, true }, std::pair { groesse, false } }) {
        SCOPED_TRACE(aktion->text().toStdString());
        EXPECT_TRUE(aktion->isEnabled());
        const QRect vorher = sub->geometry();
        aktion->trigger();
        settle();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(sub, bewegt ? Qt::Key_Right : Qt::Key_Left);
        QTest::keyClick(sub, Qt::Key_Return);
        settle();
        if (bewegt)
            EXPECT_NE(sub->pos(), vorher.topLeft());
        else
            EXPECT_NE(sub->size(), vorher.size());
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
}

} // namespace
} // namespace tarvik::test
