/*
 * Pairs the names of the partner and organisation windows with functions that create them, so that
 * a window can be opened by its name alone. Building the list creates no window: a window comes
 * into being when the function of its row is called with a window context. The functions capture
 * nothing and the list is built anew on each call, so no state is shared between callers.
 */
#include "partners/Windows.h"

#include "partners/frmAnsprechpartnerKunde.h"
#include "partners/frmAnsprechpartnerLieferant.h"
#include "partners/frmAussendienst.h"
#include "partners/frmFirmenstammBanken.h"
#include "partners/frmInteressenten.h"
#include "partners/frmKundenLieferadressen.h"
#include "partners/frmKundenstamm.h"
#include "partners/frmLieferanten.h"
#include "partners/frmTourSpeditionen.h"
#include "partners/organisation/frmFirmenstamm.h"
#include "partners/organisation/frmPersonalstamm.h"
#include "partners/organisation/frmStandorte.h"

namespace tarvik::partners {

// A new window needs its include above and a row here. The name is a plain string that the
// compiler does not compare with the class beside it.
QList<services::frame::WindowEntry> windows()
{
    using C = const services::frame::WindowContext&;
    using W = services::frame::MaintenanceWindow*;
    // Each lambda names W as its return type, so the pointer to the concrete class is converted to
    // the common base. The list keeps no pointer to what it creates.
    return {
        { QStringLiteral("frmKundenstamm"), [](C c) -> W { return new frmKundenstamm(c); } },
        { QStringLiteral("frmAnsprechpartnerKunde"), [](C c) -> W { return new frmAnsprechpartnerKunde(c); } },
        { QStringLiteral("frmKundenLieferadressen"), [](C c) -> W { return new frmKundenLieferadressen(c); } },
        { QStringLiteral("frmInteressenten"), [](C c) -> W { return new frmInteressenten(c); } },
        { QStringLiteral("frmLieferanten"), [](C c) -> W { return new frmLieferanten(c); } },
        { QStringLiteral("frmAnsprechpartnerLieferant"), [](C c) -> W { return new frmAnsprechpartnerLieferant(c); } },
        { QStringLiteral("frmFirmenstammBanken"), [](C c) -> W { return new frmFirmenstammBanken(c); } },
        { QStringLiteral("frmTourSpeditionen"), [](C c) -> W { return new frmTourSpeditionen(c); } },
        { QStringLiteral("frmAussendienst"), [](C c) -> W { return new frmAussendienst(c); } },
        { QStringLiteral("frmFirmenstamm"), [](C c) -> W { return new organisation::frmFirmenstamm(c); } },
        { QStringLiteral("frmStandorte"), [](C c) -> W { return new organisation::frmStandorte(c); } },
        { QStringLiteral("frmLieferadressen"), [](C c) -> W { return new organisation::frmLieferadressen(c); } },
        { QStringLiteral("frmPersonalstamm"), [](C c) -> W { return new organisation::frmPersonalstamm(c); } },
    };
}

} // namespace tarvik::partners
