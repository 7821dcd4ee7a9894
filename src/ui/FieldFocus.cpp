/*
 * Finds its way from a field through the widgets and layouts around it, either to bring the field
 * into view or to read its caption. showField climbs the parent widgets and switches the tab
 * controls on the way. fieldCaption searches the parent's layouts downwards for the one that holds
 * the field, and then looks for a label by the rules of that kind of layout.
 */
#include "ui/FieldFocus.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QTabWidget>
#include <QWidget>

namespace tarvik::ui {

void showField(QWidget* control)
{
    if (!control)
        return;
    // The tab controls around the field, innermost first; each shows the page the field lies on.
    QList<std::pair<QTabWidget*, QWidget*>> tabs;
    for (QWidget *child = control, *parent = control->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        if (auto* tab = qobject_cast<QTabWidget*>(parent)) {
            // `child` is the tab widget's inner stack; the page is the stack's child on the way.
            QWidget* page = control;
            while (page && page->parentWidget() != child)
                page = page->parentWidget();
            // Prepending while climbing outwards leaves the outermost tab control at the front of
            // the list.
            if (page && tab->indexOf(page) >= 0)
                tabs.prepend({ tab, page });
        }
    }
    for (const auto& [tab, page] : tabs)
        tab->setCurrentWidget(page);
    // The focus comes last, because changing a page can move it as well.
    control->setFocus(Qt::OtherFocusReason);
}

namespace {

// "&Menge : " becomes "Menge": the first trim uncovers the colon, the second removes the blank
// that stood before it.
QString bereinigt(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString labelText(QLayoutItem* item)
{
    if (!item || !item->widget())
        return {};
    auto* label = qobject_cast<QLabel*>(item->widget());
    return label && label->isVisibleTo(label->window()) ? bereinigt(label->text()) : QString();
}

// The layout that holds `w` directly, searched from `layout` down.
QLayout* layoutMit(QLayout* layout, const QWidget* w, int* index)
{
    // Items that hold a widget or a spacer have no layout, so the recursion ends here for them.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            *index = i;
            return layout;
        }
        if (QLayout* inner = layoutMit(item->layout(), w, index))
            return inner;
    }
    return nullptr;
}

} // namespace

QString fieldCaption(const QWidget* control)
{
    if (!control || !control->parentWidget())
        return {};
    int index = -1;
    // Nested layouts share the parent widget, so the search starts at its top layout. The index
    // counts within the innermost layout found.
    QLayout* layout = layoutMit(control->parentWidget()->layout(), control, &index);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(control))))
            return bereinigt(label->text());
        return {};
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Walks left from the field: empty cells, spacers and labels without a visible text are
        // passed over. With a label in column 0, nothing in column 1 and the field in column 2,
        // the label is found.
        for (int c = column - 1; c >= 0; --c) {
            if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget()) {
                if (!qobject_cast<QLabel*>(item->widget()))
                    return {}; // another field stands between
                const QString text = labelText(item);
                if (!text.isEmpty())
                    return text;
            }
        }
        return {};
    }
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // Spacers and nested layouts are skipped; the nearest widget before the field decides,
        // whether it is a label or not.
        for (int i = index - 1; i >= 0; --i) {
            QLayoutItem* item = box->itemAt(i);
            if (!item->widget())
                continue;
            return qobject_cast<QLabel*>(item->widget()) ? labelText(item) : QString();
        }
    }
    return {};
}

} // namespace tarvik::ui
