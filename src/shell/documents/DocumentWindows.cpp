#include "shell/documents/DocumentWindows.h"

#include "core/Session.h"
#include "shell/documents/frmDokumente.h"
#include "shell/mainwindow/frmMDI.h"

#include <QPointer>

namespace tarvik::shell {

namespace {

// Hands the dispatcher's calls to the document store window, creating it when none is open.
// It lives as long as the main window.
class DocumentMenuWindow : public QObject, public MenuWindow {
public:
    explicit DocumentMenuWindow(frmMDI& mdi)
        : QObject(&mdi)
        , m_mdi(mdi)
    {
    }

    MenuWindow* open()
    {
        if (!m_window) {
            Session& s = m_mdi.session();
            if (!s.objConnection)
                return nullptr;
            m_window = new frmDokumente(s, *s.objConnection, m_mdi.dialogs());
            m_mdi.addWindow(m_window);
        }
        return this;
    }

    // The window has no create or edit mode.
    void Aufruf(bool) override
    {
        if (!m_window)
            return;
        m_window->Aufruf();
        frmMDI::bringToFront(*m_window);
    }
    // Nothing in this window is saved with a change reason.
    void setBolAenderungsgrundAngeben(bool) override { }

private:
    frmMDI& m_mdi;
    QPointer<frmDokumente> m_window;
};

} // namespace

void registerDocumentWindows(frmMDI& mdi)
{
    auto* adapter = new DocumentMenuWindow(mdi);
    mdi.windows().add(QStringLiteral("frmDokumente"), [adapter]() -> MenuWindow* { return adapter->open(); });
}

} // namespace tarvik::shell
