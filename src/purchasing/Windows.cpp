/*
 * Ties the names of seven purchasing windows to the functions that create them. windows() builds
 * no window itself: one comes into being when the caller runs an entry's function with a
 * WindowContext, which supplies the session, the dialogs, the search, the documentation and the
 * parent.
 */
#include "purchasing/Windows.h"

#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/listen/frmBestellpositionenAnzeigen.h"
#include "purchasing/listen/frmLieferantenlisten.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"

namespace tarvik::purchasing {

QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    return {
        { QStringLiteral("frmBestellung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // The name in front of each function is the key the menu opens the window by. The
                // declared return type MaintenanceWindow* gives all entries the same signature
                // although each creates a class of its own. The window is handed out as a raw
                // pointer; c.parent goes to its constructor, and a Qt parent deletes its children.
                return new frmBestellung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmBestellkontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmBestellkontrolle(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmBestellpositionenAnzeigen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmBestellpositionenAnzeigen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmWasLiefertWer"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmWasLiefertWer(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmWerLiefertWas"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmWerLiefertWas(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmEKRechnung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmEKRechnung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmEKRechnungUebersicht"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmEKRechnungUebersicht(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::purchasing
