#include "ui/WorkingWindow.h"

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
    if (const auto it = m_controls.constFind(key); it != m_controls.constEnd()) {
        QWidget* w = it->data();
        if (w && w->objectName().compare(key, Qt::CaseInsensitive) == 0 && isAncestorOf(w))
            return w;
    }
    QWidget* found = findControl(this, name);
    if (found)
        m_controls.insert(key, found);
    return found;
}

} // namespace tarvik::ui
