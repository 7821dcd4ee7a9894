#include "warehouse/Windows.h"

#include "warehouse/structure/frmBuchungsarten.h"
#include "warehouse/structure/frmLagerstamm.h"
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"

namespace tarvik::warehouse {

QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    return {
        { QStringLiteral("frmBuchungsarten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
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
    };
}

} // namespace tarvik::warehouse
