/*
 * Builds the registry entries for the general tables: a loop covers the nine windows that need
 * only a declaration, then the windows with classes of their own are appended. The entries keep
 * the order in which they are appended.
 */
#include "codetables/Windows.h"

#include "codetables/general/GeneralTables.h"
#include "codetables/general/TextPicker.h"
#include "codetables/general/frmAuftragsarten.h"

namespace tarvik::codetables {

using services::frame::MaintenanceWindow;
using services::frame::WindowContext;
using services::frame::WindowEntry;

QList<WindowEntry> windowsGeneral()
{
    QList<WindowEntry> all;
    for (CodeTableDeclaration (*deklaration)() : { &AbteilungenDeklaration, &AenderungsgruendeDeklaration,
             &AnwendergruppenDeklaration, &PersonalgruppenDeklaration, &SperrgruendeDeklaration, &BranchenDeklaration,
             &VerbaendeDeklaration, &KundengruppenDeklaration, &LieferantengruppenDeklaration }) {
        // The declaration is built here just to read its window name, and again whenever the
        // callback runs. The function pointer is captured by value because the loop variable is
        // gone by then.
        all.append({ deklaration().windowName, [deklaration](const WindowContext& c) -> MaintenanceWindow* {
                        return new CodeTableWindow(deklaration(), c);
                    } });
    }
    all.append({ QStringLiteral("frmAuftragsarten"),
        [](const WindowContext& c) -> MaintenanceWindow* { return new frmAuftragsarten(c); } });
    all.append({ QStringLiteral("frmSondertexte"),
        [](const WindowContext& c) -> MaintenanceWindow* { return new frmSondertexte(c); } });
    all.append({ QStringLiteral("frmKopfFusstexte"),
        [](const WindowContext& c) -> MaintenanceWindow* { return new frmKopfFusstexte(c); } });
    return all;
}

} // namespace tarvik::codetables
