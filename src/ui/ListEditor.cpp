#include "ui/ListEditor.h"

#include "ui/Eingaben.h"
#include "ui/FieldFocus.h"
#include "ui/ListView.h"
#include "ui/TextBase.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tarvik::ui {

ListEditor::ListEditor(QWidget* window, ListView* list, TextBase* editor, std::function<bool()> takeEntry)
    : m_window(window)
    , m_list(list)
    , m_editor(editor)
    , m_take(std::move(takeEntry))
{
    if (!window || !list || !editor)
        return;
    editor->setVisible(false);
    // the clicks that act on the list or move its rows: the list's area, its header, its bars
    for (QObject* o : std::initializer_list<QObject*> { list->viewport(), list->header()->viewport(), list->header(),
             list->verticalScrollBar(), list->horizontalScrollBar(), list })
        m_watched.append(o);
    // the tab controls around the list: a click on a tab
    for (QWidget* p = list->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            m_watched.append(tabs->tabBar());
    for (const QPointer<QObject>& o : std::as_const(m_watched))
        o->installEventFilter(this);

    QAbstractItemModel* model = list->model();
    // filled afresh or its row removed: taken while the row is there
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { takeOnce(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (m_open && m_cell.isValid() && m_cell.parent() == parent && m_cell.row() >= first && m_cell.row() <= last)
            takeOnce();
    });
    // a refused entry whose row went: nothing is left to take it into
    const auto rowGone = [this] {
        if (m_open && !m_cell.isValid())
            close();
    };
    connect(model, &QAbstractItemModel::modelReset, this, rowGone);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowGone);
    // sorted by the window: the rows moved; the entry goes to its row
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        if (m_open && !takeOnce())
            place();
    });
    for (QScrollBar* bar : { list->verticalScrollBar(), list->horizontalScrollBar() })
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_open && !m_taking && !takeOnce())
                place();
        });
    connect(qApp, &QApplication::focusChanged, this, &ListEditor::focusChanged);

    // a command button or the function box run: the entry first
    QPointer<ListEditor> self(this);
    addConfirmedEntry(
        window, editor, [self] { return !self || self->take(); }, [self] { return self && self->isOpen(); },
        [self] {
            if (self)
                self->close();
        });
}

ListEditor::~ListEditor()
{
    for (const QPointer<QObject>& o : std::as_const(m_watched))
        if (o)
            o->removeEventFilter(this);
}

void ListEditor::open(int row, int column, const QString& text)
{
    if (!m_list || !m_editor || row < 0 || row >= m_list->rowCount())
        return;
    m_list->scrollToItem(m_list->topLevelItem(row));
    m_cell = QPersistentModelIndex(m_list->model()->index(row, column));
    m_open = true;
    place();
    m_editor->raise();
    m_editor->setText(text);
    m_opened = m_editor->text();
    m_refusedOnce = QString();
    m_editor->setVisible(true);
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

int ListEditor::row() const
{
    return m_open && m_cell.isValid() ? m_cell.row() : -1;
}

void ListEditor::close()
{
    m_open = false;
    m_refusedOnce = QString();
    m_cell = QPersistentModelIndex();
    if (m_editor)
        m_editor->setVisible(false);
}

bool ListEditor::take()
{
    if (!m_open || !m_editor)
        return true;
    if (m_taking)
        return false; // a refusal's message is up: nothing else acts meanwhile
    if (m_editor->text() == m_opened) {
        close(); // nothing typed: nothing to take
        return true;
    }
    m_taking = true;
    const bool taken = m_take();
    m_taking = false;
    if (taken) {
        close();
        return true;
    }
    if (m_open && m_editor && m_window && m_window->isVisible() && !m_editor->isVisibleTo(m_window)) {
        // refused on a page no longer in front: the page comes back with the entry
        m_editor->setVisible(true);
        showField(m_editor);
    }
    return false;
}

void ListEditor::place()
{
    if (!m_list || !m_editor || !m_cell.isValid())
        return;
    const QRect cell = m_list->visualRect(m_cell);
    QWidget* parent = m_editor->parentWidget();
    const QPoint topLeft = parent == m_list->viewport() ? cell.topLeft() : m_list->viewport()->mapTo(parent, cell.topLeft());
    m_editor->setGeometry(QRect(topLeft, cell.size()).adjusted(0, -3, 0, 3));
}

void ListEditor::takeLater()
{
    QPointer<ListEditor> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_open && self->m_window && self->m_window->isVisible())
            self->takeOnce();
    });
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_open || m_taking || !m_window || !m_window->isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (watched == m_list)
            return false; // reaches the list through its viewport
        // a refused entry stops the click (the row, the header, the tab stay as they are)
        if (!take()) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::Hide:
        // the list's page went behind another tab, or the list was hidden by the window
        if (watched == m_list)
            takeLater();
        return false;
    default:
        return false;
    }
}

void ListEditor::focusChanged(QWidget* old, QWidget* now)
{
    if (!m_open || m_taking || !m_editor || !m_window || !m_window->isVisible() || !old
        || (old != m_editor && !m_editor->isAncestorOf(old)))
        return;
    // within the window the box stays open (its buttons and lists take it when they act); the
    // frame around the window (its close button: closing takes the entry itself) and a message
    // box coming up are no leaving
    if (now && (now == m_window || m_window->isAncestorOf(now) || now->isAncestorOf(m_window)))
        return;
    if (QApplication::activeModalWidget())
        return;
    takeOnce();
}

bool ListEditor::takeOnce()
{
    if (!m_open || !m_editor)
        return true;
    // an entry refused is told once, not again as the same change goes on (a sort that scrolls,
    // the focus going on to another window)
    if (!m_refusedOnce.isNull() && m_editor->text() == m_refusedOnce)
        return false;
    if (take())
        return true;
    if (m_open && m_editor)
        m_refusedOnce = m_editor->text();
    return false;
}

} // namespace tarvik::ui
