#include "warehouse/Windows.h"

#include "warehouse/structure/frmBuchungsarten.h"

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
    };
}

} // namespace tarvik::warehouse
