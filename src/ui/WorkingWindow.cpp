#include "ui/WorkingWindow.h"

#include <QChildEvent>

namespace tarvik::ui {

WorkingWindow::WorkingWindow(const QString& systemName, Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_dialogs(dialogs)
{
    setObjectName(systemName);
}

QWidget* WorkingWindow::control(const QString& name) const
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_indexStale)
            indexControls();
        const auto it = m_controls.constFind(key);
        if (it == m_controls.constEnd())
            return nullptr;
        QWidget* w = it->data();
        if (w && w->objectName().compare(key, Qt::CaseInsensitive) == 0 && isAncestorOf(w))
            return w;
        m_indexStale = true; // renamed or moved since: index again once
    }
    return nullptr;
}

void WorkingWindow::indexControls() const
{
    m_controls.clear();
    for (QWidget* w : allControls(this)) {
        const QString key = w->objectName().toLower();
        if (!m_controls.contains(key))
            m_controls.insert(key, w);
    }
    // Widgets added or removed anywhere in the window make the index stale.
    auto* self = const_cast<WorkingWindow*>(this);
    self->installEventFilter(self);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(self);
    m_indexStale = false;
}

bool WorkingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        && static_cast<QChildEvent*>(event)->child()->isWidgetType())
        m_indexStale = true;
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvik::ui
