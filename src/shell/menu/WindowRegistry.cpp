/*
 * Keeps one factory per window name and puts a single permission check in front of opening.
 */
#include "shell/menu/WindowRegistry.h"

#include <algorithm>

namespace tarvik::shell {

void WindowRegistry::add(const QString& windowName, WindowFactory factory)
{
    // An empty factory unregisters the name, so every stored factory can be called.
    if (factory)
        m_factories.insert(windowName, std::move(factory));
    else
        m_factories.remove(windowName);
}

void WindowRegistry::remove(const QString& windowName)
{
    m_factories.remove(windowName);
}

bool WindowRegistry::contains(const QString& windowName) const
{
    return m_factories.contains(windowName);
}

MenuWindow* WindowRegistry::open(const QString& windowName) const
{
    const auto it = m_factories.constFind(windowName);
    // The permission is asked on each opening, and only for registered names.
    if (it == m_factories.cend() || !permitted(windowName))
        return nullptr;
    return (*it)();
}

void WindowRegistry::setPermission(std::function<bool(const QString& windowName)> permitted)
{
    m_permitted = std::move(permitted);
}

bool WindowRegistry::permitted(const QString& windowName) const
{
    return !m_permitted || m_permitted(windowName);
}

QStringList WindowRegistry::names() const
{
    QStringList n = m_factories.keys();
    // QHash keys come in no defined order.
    std::sort(n.begin(), n.end());
    return n;
}

} // namespace tarvik::shell
