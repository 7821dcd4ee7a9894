/*
 * Puts a wait cursor on Qt's override stack, and release() or the destructor takes it off once.
 */
#include "ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tarvik::ui {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    release();
}

void BusyCursor::release()
{
    // A second restore would pop the cursor of an outer guard.
    if (!m_active)
        return;
    m_active = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tarvik::ui
