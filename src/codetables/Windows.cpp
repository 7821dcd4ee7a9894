#include "codetables/Windows.h"

#include "codetables/frmAnreden.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windows()
{
    QList<services::frame::WindowEntry> all;
    all.append({ QStringLiteral("frmAnreden"), [](const services::frame::WindowContext& c) -> services::frame::MaintenanceWindow* {
                    return frmAnreden(c);
                } });
    all.append(windowsGeneral());
    all.append(windowsTrade());
    all.append(windowsGoods());
    return all;
}

} // namespace tarvik::codetables
