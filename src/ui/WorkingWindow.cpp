#include "ui/WorkingWindow.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace tarvik::ui {

WorkingWindow::WorkingWindow(const QString& systemName, Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_dialogs(dialogs)
{
    setObjectName(systemName);
}

namespace {

char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

} // namespace

size_t WorkingWindow::hashOf(QStringView name)
{
    size_t h = 14695981039346656037ULL;
    for (const QChar c : name)
        h = (h ^ folded(c)) * 1099511628211ULL;
    return h;
}

bool WorkingWindow::sameName(QStringView folded_, QStringView name)
{
    if (folded_.size() != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (folded_[i].unicode() != folded(name[i]))
            return false;
    return true;
}

void WorkingWindow::setCaptions(std::initializer_list<std::pair<const char*, const char*>> captions) const
{
    for (const auto& [name, text] : captions)
        setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

QWidget* WorkingWindow::control(const QString& name) const
{
    const QStringView key = QStringView(name).trimmed();
    if (key.isEmpty())
        return nullptr;
    if (m_indexStale)
        indexControls();
    for (size_t slot = hashOf(key) & m_mask;; slot = (slot + 1) & m_mask) {
        const int i = m_slots[slot];
        if (i < 0)
            return nullptr;
        const Entry& entry = m_controls[size_t(i)];
        if (sameName(entry.folded, key))
            return entry.widget.data(); // a deleted one is gone from the index, which is stale then
    }
}

QList<QWidget*> WorkingWindow::indexedControls() const
{
    if (m_indexStale)
        indexControls();
    return m_list;
}

QStringList WorkingWindow::indexedNames() const
{
    if (m_indexStale)
        indexControls();
    return m_names;
}

void WorkingWindow::indexControls() const
{
    m_list = walkControls(this);
    m_names.clear();
    m_names.reserve(m_list.size());
    m_controls.clear();
    m_controls.reserve(size_t(m_list.size()));
    size_t size = 16;
    while (size < size_t(m_list.size()) * 2)
        size *= 2;
    m_slots.assign(size, -1);
    m_mask = size - 1;
    for (QWidget* w : std::as_const(m_list)) {
        const QString name = w->objectName();
        m_names.append(name);
        size_t slot = hashOf(name) & m_mask;
        bool known = false;
        for (; m_slots[slot] >= 0; slot = (slot + 1) & m_mask) {
            if (sameName(m_controls[size_t(m_slots[slot])].folded, name)) {
                known = true; // the first of a name is the one found
                break;
            }
        }
        if (known)
            continue;
        m_slots[slot] = int(m_controls.size());
        QString key(name.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < name.size(); ++i)
            key[i] = QChar(folded(name[i]));
        m_controls.push_back({ key, w });
    }
    // Widgets added, removed or renamed anywhere in the window make the index stale.
    auto* self = const_cast<WorkingWindow*>(this);
    self->installEventFilter(self);
    self->watch(self);
    m_indexStale = false;
    ++m_indexVersion;
}

void WorkingWindow::watch(QWidget* parent)
{
    // Walked by hand rather than by findChildren: while a widget deletes its children, the slot
    // of the child being deleted is empty, and a lookup may come from an event sent just then.
    // A window of its own (a dialog opened over this one) keeps its widgets to itself.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        w->installEventFilter(this);
        connect(w, &QObject::objectNameChanged, this, &WorkingWindow::controlRenamed, Qt::UniqueConnection);
        watch(w);
    }
}

bool WorkingWindow::FensterSchliessen()
{
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return rahmen->close();
    return close();
}

void WorkingWindow::setOpener(QWidget* opener, QWidget* focus)
{
    const bool eigenes = opener == this || (opener && isAncestorOf(opener));
    m_opener = eigenes ? nullptr : opener;
    m_openerFocus = m_opener && focus && m_opener->isAncestorOf(focus) ? focus : nullptr;
}

QWidget* WorkingWindow::focusIn(QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* fokus = QApplication::focusWidget();
    return fokus && window->isAncestorOf(fokus) ? fokus : window->focusWidget();
}

bool WorkingWindow::inFront() const
{
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()); rahmen && rahmen->mdiArea())
        return rahmen->mdiArea()->activeSubWindow() == rahmen;
    const QWidget* fokus = QApplication::focusWidget();
    return isActiveWindow() || (fokus && isAncestorOf(fokus));
}

void WorkingWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted() || !inFront())
        return;
    // The window that comes to the front: the one it was opened from, else the one worked in
    // before it (the work area would give the focus to the first window made, whose boxes come
    // first in the main window's focus chain).
    QPointer<QWidget> oeffner = m_opener;
    QPointer<QWidget> fokus = m_openerFocus;
    if (!oeffner) {
        auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
        QMdiArea* bereich = rahmen ? rahmen->mdiArea() : nullptr;
        const QList<QMdiSubWindow*> zuletzt
            = bereich ? bereich->subWindowList(QMdiArea::ActivationHistoryOrder) : QList<QMdiSubWindow*>();
        for (auto it = zuletzt.crbegin(); it != zuletzt.crend(); ++it)
            if (*it != rahmen && (*it)->isVisible() && !(*it)->isMinimized() && (*it)->widget()) {
                oeffner = (*it)->widget();
                fokus = oeffner->focusWidget();
                break;
            }
    }
    if (!oeffner)
        return;
    // The work area activates another window once this one's frame has gone, after this
    // event: that window is brought forward when that is done.
    QTimer::singleShot(0, oeffner.data(), [oeffner, fokus] {
        if (!oeffner)
            return;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(oeffner->parentWidget())) {
            if (!rahmen->isVisible())
                return;
            if (QMdiArea* bereich = rahmen->mdiArea())
                bereich->setActiveSubWindow(rahmen);
        } else if (oeffner->isVisible()) {
            oeffner->activateWindow();
        } else {
            return;
        }
        QWidget* ziel = fokus && oeffner->isAncestorOf(fokus) && fokus->isVisible() && fokus->isEnabled()
            ? fokus.data()
            : oeffner->focusWidget();
        if (ziel && ziel != oeffner && oeffner->isAncestorOf(ziel) && ziel->isVisible() && ziel->isEnabled())
            ziel->setFocus(Qt::OtherFocusReason);
        else
            oeffner->setFocus(Qt::OtherFocusReason);
    });
}

bool WorkingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A child being deleted is no longer a widget when its parent hears of it.
    if ((event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
        || event->type() == QEvent::ChildRemoved)
        m_indexStale = true;
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvik::ui
