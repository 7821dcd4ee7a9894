/*
 * Drives a window whose editor lies over a list through the situations that take the editor away.
 * editorEreignisse picks the events that fit the given window, editorTippen puts a value into the
 * editor, and editorEreignis then causes one event and returns once it has been delivered. The
 * choice and the execution of a tab click share reiterUm, so both work on the same tab control.
 */
#include "support/ListEditorEvents.h"

#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace tarvik::test {

namespace {

// The nearest tab control wins when several are nested; the search ends before the window itself.
QTabWidget* reiterUm(const OffenerEditor& offen)
{
    for (QWidget* p = offen.list->parentWidget(); p && p != offen.window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            return tabs;
    return nullptr;
}

} // namespace

QString name(EditorEreignis e)
{
    switch (e) {
    case EditorEreignis::Kopfklick:
        return QStringLiteral("Kopfklick");
    case EditorEreignis::Zeilenklick:
        return QStringLiteral("Zeilenklick");
    case EditorEreignis::KlickUnterDenZeilen:
        return QStringLiteral("KlickUnterDenZeilen");
    case EditorEreignis::Sortiert:
        return QStringLiteral("Sortiert");
    case EditorEreignis::Mausrad:
        return QStringLiteral("Mausrad");
    case EditorEreignis::Reiterklick:
        return QStringLiteral("Reiterklick");
    case EditorEreignis::Neufuellen:
        return QStringLiteral("Neufuellen");
    case EditorEreignis::FokusVerloren:
        return QStringLiteral("FokusVerloren");
    case EditorEreignis::Schliessen:
        return QStringLiteral("Schliessen");
    }
    return {};
}

QList<EditorEreignis> editorEreignisse(const OffenerEditor& offen)
{
    QList<EditorEreignis> alle = { EditorEreignis::Kopfklick, EditorEreignis::Zeilenklick, EditorEreignis::KlickUnterDenZeilen,
        EditorEreignis::Sortiert, EditorEreignis::Mausrad };
    // Both conditions are needed: editorEreignis uses the tab control and the tab index without
    // checking them again.
    if (offen.andererReiter >= 0 && reiterUm(offen))
        alle.append(EditorEreignis::Reiterklick);
    if (offen.neuFuellen)
        alle.append(EditorEreignis::Neufuellen);
    alle.append({ EditorEreignis::FokusVerloren, EditorEreignis::Schliessen });
    return alle;
}

void editorTippen(ui::TextBox* editor, const QString& text)
{
    // The selection makes the first key replace the old text. An empty `text` sends no key, so the
    // old value then stays.
    QLineEdit* line = editor->lineEdit();
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
    QTest::keyClicks(line, text);
}

bool editorEreignis(EditorEreignis e, const OffenerEditor& offen)
{
    ui::ListView* lv = offen.list;
    switch (e) {
    case EditorEreignis::Kopfklick: {
        QHeaderView* kopf = lv->header();
        // The second column is clicked where there is one, in the middle of its section: at
        // position 100 with width 60 that is x = 130.
        const int spalte = lv->columnCount() > 1 ? 1 : 0;
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
            QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
        break;
    }
    case EditorEreignis::Zeilenklick: {
        // another row where there is one, else the row's second cell, beside the editor
        const int row = lv->rowCount() > 1 ? (offen.row == 0 ? 1 : 0) : offen.row;
        const QRect zelle = lv->visualRect(lv->model()->index(row, 1));
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, zelle.center());
        break;
    }
    case EditorEreignis::KlickUnterDenZeilen:
        // Three pixels above the lower edge; this is below the rows only while they leave that
        // strip free.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(5, lv->viewport()->height() - 3));
        break;
    case EditorEreignis::Sortiert:
        lv->setSort(lv->columnCount() - 1, Qt::DescendingOrder);
        break;
    case EditorEreignis::Mausrad: {
        const QPointF punkt(5, lv->viewport()->height() / 2.0);
        // An angle delta of -120 is one notch of a usual wheel, turned to scroll down.
        QWheelEvent rad(punkt, lv->viewport()->mapToGlobal(punkt), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(lv->viewport(), &rad);
        break;
    }
    case EditorEreignis::Reiterklick: {
        QTabBar* leiste = reiterUm(offen)->tabBar();
        // The tab's rectangle is in the tab bar's own coordinates, so the click goes to the bar
        // and not to the tab control.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(offen.andererReiter).center());
        QApplication::processEvents();
        break;
    }
    case EditorEreignis::Neufuellen:
        offen.neuFuellen();
        break;
    case EditorEreignis::FokusVerloren: {
        // The other window lives only in this block, so the pending focus events have to be
        // processed before it is destroyed.
        QWidget anderes;
        auto* box = new QLineEdit(&anderes);
        anderes.show();
        QApplication::setActiveWindow(&anderes);
        box->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        break;
    }
    case EditorEreignis::Schliessen:
        // False means that the window refused to close and is still open.
        return offen.window->close();
    }
    return true;
}

} // namespace tarvik::test
