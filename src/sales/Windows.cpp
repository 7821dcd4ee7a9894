#include "sales/Windows.h"

#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/frmAngebotskontrolle.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "sales/verarbeitung/frmVKAussendienstProvisionen.h"

namespace tarvik::sales {

QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    return {
        { QStringLiteral("frmAuftrag"), [](const WindowContext& c) -> MaintenanceWindow* { return new frmAuftrag(c); } },
        { QStringLiteral("frmAngebot"), [](const WindowContext& c) -> MaintenanceWindow* { return new frmAngebot(c); } },
        { QStringLiteral("frmAngebotskontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAngebotskontrolle(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmKontrakte"), [](const WindowContext& c) -> MaintenanceWindow* { return new frmKontrakte(c); } },
        { QStringLiteral("frmAuftragKasse"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAuftragKasse(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmAuftragsVerarbeiten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAuftragsVerarbeiten(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKAussendienstProvisionen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmVKAussendienstProvisionen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::sales
