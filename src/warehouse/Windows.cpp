/*
 * Builds the table that links the name of a warehouse window to a function creating that window. A
 * caller gets the table from windows(), picks an entry and calls its function with a
 * WindowContext, which supplies the constructor arguments. Building the table creates no window;
 * that happens when an entry's function runs. The table keeps no state between calls.
 */
#include "warehouse/Windows.h"

#include "warehouse/lists/Bestandsfenster.h"
#include "warehouse/lists/Protokollfenster.h"
#include "warehouse/lists/frmDispoliste.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchung.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"
#include "warehouse/stocktaking/frmInventur.h"
#include "warehouse/stocktaking/frmInventurKontrolle.h"
#include "warehouse/structure/frmBuchungsarten.h"
#include "warehouse/structure/frmLagerstamm.h"
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"

namespace tarvik::warehouse {

// Returns a fresh list by value on each call, so a caller that changes its copy does not affect
// the next one. To add a window, include its header above and append a name with its lambda here.
QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    // The names are plain text that the compiler does not compare with the class created beside
    // them. Renaming a class therefore leaves its string unchanged, and a copied entry with an
    // unedited name still compiles.
    return {
        { QStringLiteral("frmBuchungsarten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // The declared return type turns the concrete pointer into a MaintenanceWindow*,
                // giving all the lambdas one signature. They capture nothing, so whatever a window
                // needs has to come in through the context.
                return new frmBuchungsarten(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLagerstamm"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLagerstamm(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmStellplatzanlageAutomatisch"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmStellplatzanlageAutomatisch(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLageruebersicht"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // This class has no header of its own name above; its declaration arrives through
                // one of the other includes.
                return new frmLageruebersicht(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmStellplatzUebersicht"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmStellplatzUebersicht(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLagerbewegung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLagerbewegung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmTransportprotokoll"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmTransportprotokoll(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmInventur"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmInventur(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmInventurKontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmInventurKontrolle(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmDispoliste"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmDispoliste(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLagerbuchung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLagerbuchung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLagerbuchungSperre"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLagerbuchungSperre(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLagerbuchungFreigabe"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // Every call runs new again, so asking twice for this window gives two separate
                // objects, not a shared one.
                return new frmLagerbuchungFreigabe(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::warehouse
