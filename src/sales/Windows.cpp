/*
 * Builds the table through which the sales windows are opened by name. Each entry pairs a name
 * with a small function that creates the matching window from a WindowContext. Building the table
 * creates no window; that happens when an entry's function is called, and each call makes a new
 * one. The functions capture nothing, so what a window gets from its surroundings comes through
 * the context handed over at that moment. Some windows take the context whole, the others get its
 * session, dialogs, search, dokumentation and parent as separate arguments.
 */
#include "sales/Windows.h"

#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/frmAngebotskontrolle.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmLieferscheinVerarbeiten.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "sales/mahnwesen/frmMahnungskontrolle.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "sales/verarbeitung/frmVKAussendienstProvisionen.h"

namespace tarvik::sales {

// The list is put together anew on each call and nothing is cached here, so a caller that looks up
// names often may prefer to keep the result. The order of the entries is the order in which they
// are written below.
QList<services::frame::WindowEntry> windows()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    // The names are plain strings that the compiler cannot check against the code asking for them,
    // so renaming a window class does not rename its entry, and changing a string here means
    // changing it wherever the window is requested. The return type is spelled out in each lambda
    // because the new expressions yield different pointer types; this way all creators share the
    // one signature taking a WindowContext and returning a MaintenanceWindow pointer.
    return {
        { QStringLiteral("frmAuftrag"), [](const WindowContext& c) -> MaintenanceWindow* { return new frmAuftrag(c); } },
        { QStringLiteral("frmAngebot"), [](const WindowContext& c) -> MaintenanceWindow* { return new frmAngebot(c); } },
        { QStringLiteral("frmAngebotskontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // This constructor takes the parts of the context one by one. The order session,
                // dialogs, search, dokumentation, parent is the same for all windows created this
                // way, so a new entry can follow the pattern. The window is returned as a raw
                // pointer and the entry keeps no copy of it.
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
        { QStringLiteral("frmAuftragskontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAuftragskontrolle(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmAuftragReservierung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAuftragReservierung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmAuftragspositionenAnzeigen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmAuftragspositionenAnzeigen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKAussendienstProvisionen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmVKAussendienstProvisionen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmPackscheinVerarbeiten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmPackscheinVerarbeiten(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmLieferscheinVerarbeiten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmLieferscheinVerarbeiten(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKRechnungUebersicht"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // Two entries share this class, and the leading flag tells them apart: false here,
                // true for frmVKRechnungNachdruck. A change to the class therefore affects both
                // windows.
                return new frmVKRechnungUebersicht(false, c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKRechnungNachdruck"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // The one entry whose name is not that of the class it creates; there is no class
                // frmVKRechnungNachdruck to search for in this table.
                return new frmVKRechnungUebersicht(true, c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKGutschriftAusRechnung"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmVKGutschriftAusRechnung(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmPackscheinPositionBearbeiten"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmPackscheinPositionBearbeiten(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmVKRechnungBuchen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmVKRechnungBuchen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmMahnungskontrolle"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                return new frmMahnungskontrolle(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
        { QStringLiteral("frmMahnungErstellen"),
            [](const WindowContext& c) -> MaintenanceWindow* {
                // A further window needs an entry of this form and its header included above,
                // since the conversion to MaintenanceWindow* requires the complete class.
                return new frmMahnungErstellen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::sales
