/*
 * Connects the shell's tool windows to the main window's registry. For each tool an adapter is
 * created and registered under the window's name together with a function that opens it. open
 * builds the tool when none exists, and Aufruf then fills it and brings it to the front.
 */
#include "shell/tools/ToolWindows.h"

#include "core/Session.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/tools/frmDatabaseAdmin.h"
#include "shell/tools/frmDatabaseBackup.h"
#include "shell/tools/frmEmailSenden.h"
#include "shell/tools/frmGoogle.h"
#include "shell/tools/frmPersonalMenueRechte.h"
#include "shell/tools/frmSetupINI.h"

#include <QPointer>
#include <functional>

namespace tarvik::shell {

namespace {

// Hands the dispatcher's calls to one tool window, creating it when none is open. None of the
// tools has a create or edit mode or saves with a change reason.
template <class W> class ToolMenuWindow : public QObject, public MenuWindow {
public:
    using Factory = std::function<W*(Session&, db::Database&, ui::Dialogs&)>;

    ToolMenuWindow(frmMDI& mdi, Factory factory)
        : QObject(&mdi)
        , m_mdi(mdi)
        , m_factory(std::move(factory))
    {
    }

    MenuWindow* open()
    {
        if (!m_window) {
            Session& s = m_mdi.session();
            // The factory takes the database by reference, so without a connection no window can
            // be built and the caller gets nullptr.
            if (!s.objConnection)
                return nullptr;
            m_window = m_factory(s, *s.objConnection, m_mdi.dialogs());
            if (!m_window)
                return nullptr;
            m_mdi.addWindow(m_window);
        }
        return this;
    }

    // Works on the window that open made; if that window has been destroyed since, the QPointer is
    // null and the call does nothing.
    void Aufruf(bool) override
    {
        if (!m_window)
            return;
        m_window->Aufruf();
        frmMDI::bringToFront(*m_window);
    }
    void setBolAenderungsgrundAngeben(bool) override { }

private:
    frmMDI& m_mdi;
    Factory m_factory;
    QPointer<W> m_window;
};

template <class W> void add(frmMDI& mdi, const QString& name, typename ToolMenuWindow<W>::Factory factory)
{
    auto* adapter = new ToolMenuWindow<W>(mdi, std::move(factory));
    // The captured raw pointer stays valid because mdi, as QObject parent, owns the adapter.
    mdi.windows().add(name, [adapter]() -> MenuWindow* { return adapter->open(); });
}

template <class W> W* plain(Session& s, db::Database& db, ui::Dialogs& d)
{
    return new W(s, db, d);
}

} // namespace

void registerToolWindows(frmMDI& mdi)
{
    add<frmPersonalMenueRechte>(mdi, QStringLiteral("frmPersonalMenueRechte"), plain<frmPersonalMenueRechte>);
    add<frmSetupINI>(mdi, QStringLiteral("frmSetupINI"), plain<frmSetupINI>);
    add<frmDatabaseAdmin>(mdi, QStringLiteral("frmDatabaseAdmin"), plain<frmDatabaseAdmin>);
    const QString settingsFile = mdi.settingsFile();
    // This constructor needs a fourth argument, so plain does not fit. The settings path is
    // captured by value, because the local variable is gone when the window is first opened.
    add<frmDatabaseBackup>(
        mdi, QStringLiteral("frmDatabaseBackup"), [&mdi, settingsFile](Session& s, db::Database& db, ui::Dialogs& d) {
            auto* w = new frmDatabaseBackup(s, db, d, settingsFile);
            // With mdi as context object the connection ends when either side is destroyed, so the
            // captured reference is not used too late.
            QObject::connect(
                w, &frmDatabaseBackup::Gesichert, &mdi, [&mdi](const QString& zeit) { mdi.LetzteSicherungZeigen(zeit); });
            return w;
        });
    add<frmEmailSenden>(mdi, QStringLiteral("frmEmailSenden"), plain<frmEmailSenden>);
    add<frmGoogle>(mdi, QStringLiteral("frmGoogle"), plain<frmGoogle>);
}

} // namespace tarvik::shell
