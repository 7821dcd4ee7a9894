#include "codetables/Windows.h"

#include "codetables/frmAnreden.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windows()
{
    QList<services::frame::WindowEntry> all;
    all.append({QStringLiteral("frmAnreden"), [](const services::frame::WindowContext& c) -> services::frame::MaintenanceWindow* {
                    return new frmAnreden(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
                }});
    all.append(windowsGeneral());
    all.append(windowsTrade());
    all.append(windowsGoods());
    return all;
}

} // namespace tarvik::codetables
