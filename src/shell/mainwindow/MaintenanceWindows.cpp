/*
 * Lets the maintenance windows of the subsystems be opened by name, from the menu or from one
 * another. Registering stores one factory per entry in the main window's registry, and no window
 * is built until its factory runs. The factory asks the host for the entry's adapter; the host
 * creates the window if none is open, puts it in the window area and connects it to printing and
 * to the other windows. Adapters last as long as the host, windows only while they stay open, so
 * the window pointer is tested before each use.
 */
#include "shell/mainwindow/MaintenanceWindows.h"

#include "articles/PartnerWindows.h"
#include "articles/Windows.h"
#include "codetables/Windows.h"
#include "core/Session.h"
#include "evaluations/Windows.h"
#include "partners/Windows.h"
#include "printing/PrintingWindow.h"
#include "printing/modDokumentationErstellen.h"
#include "printing/settings/frmReportEinstellungen.h"
#include "purchasing/Windows.h"
#include "sales/Windows.h"
#include "services/modLogbuch.h"
#include "services/search/SearchDialogs.h"
#include "shell/documents/modDokumentenManagement.h"
#include "shell/mainwindow/frmMDI.h"
#include "warehouse/Windows.h"

#include <QPointer>
#include <map>
#include <memory>

namespace tarvik::shell {

namespace {

// A window opened from another window that the person's menu rights do not allow.
constexpr int kMeldungKeinRecht = 1420;

// Hands the dispatcher's calls to one maintenance window.
class MaintenanceMenuWindow : public MenuWindow {
public:
    void Aufruf(bool bolAnlegen) override
    {
        // The window may have been closed since the adapter was handed out; the call then does
        // nothing.
        if (!m_window)
            return;
        m_window->Aufruf(bolAnlegen);
        frmMDI::bringToFront(*m_window);
    }
    void setBolAenderungsgrundAngeben(bool value) override
    {
        if (m_window)
            m_window->bolAenderungsgrundAngeben = value;
    }

    // Not owned. The QPointer turns null by itself when the window is deleted, which tells open()
    // to build a new one.
    QPointer<services::frame::MaintenanceWindow> m_window;
};

// Lives as long as the main window: the dialogs the windows use and one adapter per window.
class MaintenanceHost : public QObject {
public:
    // As a child of the main window the host is deleted with it; the registered factories hold a
    // plain pointer to the host and rely on that.
    MaintenanceHost(frmMDI& mdi)
        : QObject(&mdi)
        , m_mdi(mdi)
        , m_search(mdi.session(), mdi.dialogs(), &mdi)
    {
    }

    MenuWindow* open(const services::frame::WindowEntry& entry)
    {
        // A name opened for the first time gets an empty slot here. The reference stays valid if
        // further names are added meanwhile, since std::map does not move its elements.
        std::unique_ptr<MaintenanceMenuWindow>& adapter = m_adapters[entry.name];
        if (!adapter)
            adapter = std::make_unique<MaintenanceMenuWindow>();
        if (!adapter->m_window) {
            Session& s = m_mdi.session();
            ui::Dialogs& d = m_mdi.dialogs();
            // The documentation function can outlive this call: s and d refer to the main window's
            // session and dialogs, not to local objects.
            const services::frame::WindowContext context { s, d, m_search,
                [&s, &d](QWidget& w, const QString& tab) {
                    return printing::modDokumentationErstellen::DokumentationErstellen(s, *s.objConnection, d, w, tab);
                },
                nullptr };
            services::frame::MaintenanceWindow* window = entry.create(context);
            // The adapter stays in the map without a window, so the next opening tries again.
            if (!window)
                return nullptr;
            m_mdi.addWindow(window);
            adapter->m_window = window;
            // Windows that print show their previews in the window area and file their PDFs.
            if (auto* drucker = dynamic_cast<printing::PrintingWindow*>(window)) {
                frmMDI& mdi = m_mdi;
                drucker->druckEinrichten = [&mdi](printing::PrintContext& ctx) {
                    ctx.mdiArea = mdi.mdiArea();
                    ctx.ablegen = modDokumentenManagement::Ablage(ctx.session, ctx.db, ctx.dialogs);
                };
            }
            // Windows open other windows (satellites, partner articles) by name through the registry.
            frmMDI& mdi = m_mdi;
            // Three functions: whether a name is registered, opening a window by name, and raising
            // one already open.
            window->setWindowDirectory({ [&mdi](const QString& name) { return mdi.windows().contains(name); },
                [&mdi](const QString& name) -> services::frame::MaintenanceWindow* {
                    // Tested before opening so that a refusal shows a message. An unregistered
                    // name gets no message and goes on to open().
                    if (mdi.windows().contains(name) && !mdi.windows().permitted(name)) {
                        services::modLogbuch::MeldungAnzeigen(
                            mdi.session(), *mdi.session().objConnection, mdi.dialogs(), kMeldungKeinRecht, ui::Icon::Information);
                        return nullptr;
                    }
                    // A failed opening, or a menu window that is not one of these adapters, gives
                    // the caller nullptr.
                    auto* other = dynamic_cast<MaintenanceMenuWindow*>(mdi.windows().open(name));
                    return other ? other->m_window.data() : nullptr;
                },
                [](QWidget& w) { frmMDI::bringToFront(w); } });
        }
        return adapter.get();
    }

private:
    frmMDI& m_mdi;
    services::QtSearchDialogs m_search;
    // Keyed by entry name: two entries with one name would share an adapter and its window.
    std::map<QString, std::unique_ptr<MaintenanceMenuWindow>> m_adapters;
};

} // namespace

void registerMaintenanceWindows(frmMDI& mdi, const QList<services::frame::WindowEntry>& entries)
{
    auto* host = new MaintenanceHost(mdi);
    // Each factory keeps its own copy of the entry, since the list may be gone when the window is
    // first opened.
    for (const services::frame::WindowEntry& entry : entries)
        // Opened under the person's menu rights on every path (the registry's permission): the
        // menu, or another window.
        mdi.windows().add(entry.name, [host, entry]() -> MenuWindow* { return host->open(entry); });
}

QList<services::frame::WindowEntry> allMaintenanceWindows()
{
    return codetables::windows() + printing::windows() + partners::windows() + articles::windows()
        + articles::partnerArticleWindows() + warehouse::windows() + purchasing::windows() + sales::windows()
        + evaluations::windows();
}

} // namespace tarvik::shell
