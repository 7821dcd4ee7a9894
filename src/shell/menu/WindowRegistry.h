#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvik::shell {

// A working window as the menu-key dispatcher sees it: it opens through Aufruf with the
// create/edit mode and carries the change-reason flag that the dispatcher sets afterwards.
// A window whose Aufruf takes further arguments is registered through a small adapter that
// passes the fixed values the menu opens it with (for example client 0 and site 0).
class MenuWindow {
public:
    virtual ~MenuWindow() = default;
    // Opens (or shows again) the window. Windows without create/edit modes ignore the argument.
    virtual void Aufruf(bool bolAnlegen) = 0;
    // The window's public bolAenderungsgrundAngeben: every change saved there asks for a reason.
    virtual void setBolAenderungsgrundAngeben(bool value) = 0;
};

// Creates the window (or finds the one already open) and returns it, nullptr when it cannot.
// The window belongs to the main window's window area; the dispatcher only uses the pointer
// for the calls right after the factory returned.
using WindowFactory = std::function<MenuWindow*()>;

// The windows that exist in the program, by the system's window name ("frmKundenstamm").
// Each subsystem registers its windows here as they are built; a menu key whose window is not
// registered is shown disabled and refused by the dispatcher.
class WindowRegistry {
public:
    // Registers a window; registering a name again replaces its factory.
    void add(const QString& windowName, WindowFactory factory);
    void remove(const QString& windowName);
    bool contains(const QString& windowName) const;
    // Runs the window's factory; nullptr when the name is not registered, the permission refuses
    // it or the factory gave none.
    MenuWindow* open(const QString& windowName) const;
    // The one rights check of every window the registry opens (the main window gives the
    // person's menu rights); none: every registered window opens.
    void setPermission(std::function<bool(const QString& windowName)> permitted);
    bool permitted(const QString& windowName) const;
    QStringList names() const; // sorted

private:
    QHash<QString, WindowFactory> m_factories;
    std::function<bool(const QString&)> m_permitted;
};

} // namespace tarvik::shell
