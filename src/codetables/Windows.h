#pragma once

#include "codetables/CodeTableWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>
#include <QStringList>

namespace tarvik::codetables {

// Every code-table window, by its system name, for the menu's window registry.
QList<services::frame::WindowEntry> windows();

// The system names of the code-table windows, in menu order.
QStringList windowNames();
// The declaration the window of that name is made from (windowName empty: no such window).
CodeTableDeclaration declaration(const QString& windowName);
// Makes the window of that name from its declaration, as the menu does; nullptr: no such window.
CodeTableWindow* createWindow(const QString& windowName, const services::frame::WindowContext& context);

} // namespace tarvik::codetables
