/*
 * Builds the registry entries for the trade windows from a local list of names and factory
 * functions. A window is made only when its entry's callback runs with a context.
 */
#include "codetables/Windows.h"

#include "codetables/trade/TradeWindows.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windowsTrade()
{
    using services::frame::MaintenanceWindow;
    using services::frame::WindowContext;
    using Fabrik = CodeTableWindow* (*)(const WindowContext&);
    // The order here becomes the order of the returned list.
    const std::pair<const char*, Fabrik> fenster[] = {
        { "frmLiefertermintexte", &frmLiefertermintexte },
        { "frmBestellarten", &frmBestellarten },
        { "frmRechnungsarten", &frmRechnungsarten },
        { "frmVerkaufsgruppen", &frmVerkaufsgruppen },
        { "frmVersandarten", &frmVersandarten },
        { "frmZahlungsbedingungen", &frmZahlungsbedingungen },
        { "frmMahnstufen", &frmMahnstufen },
        { "frmZahlungsarten", &frmZahlungsarten },
        { "frmWaehrungen", &frmWaehrungen },
        { "frmUST", &frmUST },
        { "frmEinkaufskonto", &frmEinkaufskonto },
        { "frmErloeskonto", &frmErloeskonto },
        { "frmKostenarten", &frmKostenarten },
        { "frmKostenstellen", &frmKostenstellen },
        { "frmLaender", &frmLaender },
        { "frmPostleitzahlen", &frmPostleitzahlen },
        { "frmBanken", &frmBanken },
    };
    QList<services::frame::WindowEntry> list;
    // The array ends with this function, so each callback keeps a copy of its function pointer; a
    // reference would dangle. The stated return type converts CodeTableWindow* to the base
    // pointer.
    for (const auto& [name, fabrik] : fenster)
        list.append({ QString::fromLatin1(name), [fabrik](const WindowContext& c) -> MaintenanceWindow* { return fabrik(c); } });
    return list;
}

} // namespace tarvik::codetables
