#include "ui/WorkingWindow.h"

namespace tarvik::ui {

WorkingWindow::WorkingWindow(const QString& systemName, Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_dialogs(dialogs)
{
    setObjectName(systemName);
}

} // namespace tarvik::ui
