/*
 * Builds the table that pairs a window's name with a function creating that window, so a caller
 * can open an evaluation by name without knowing its class. Each function passes the services and
 * the parent from the WindowContext on to the constructor, and no window exists until its function
 * is called.
 */
#include "evaluations/Windows.h"

#include "evaluations/bestand/frmBestandsUebersicht.h"
#include "evaluations/chargen/frmChargenverfolgung.h"
#include "evaluations/umsatz/Umsatzfenster.h"

namespace tarvik::evaluations {

QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    // The lambdas capture nothing and take all they need from c, so the list can be kept without
    // tying it to one session or parent.
    return {
        { QStringLiteral("frmKundenumsatz"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmKundenumsatz(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLieferantenumsatz"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLieferantenumsatz(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmBestandsUebersicht"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmBestandsUebersicht(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmChargenverfolgung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmChargenverfolgung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::evaluations
