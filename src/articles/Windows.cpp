/*
 * Lists the maintenance windows for articles, work plans, batch keys, hazard classification and
 * parts lists, each under the system name by which it is created. The return type W turns each
 * result into a pointer to the common base MaintenanceWindow.
 */
#include "articles/Windows.h"

#include "articles/artikelstamm/frmArtikelstamm.h"
#include "articles/stammdaten/frmArbeitsplaene.h"
#include "articles/stammdaten/frmChargenschluessel.h"
#include "articles/stammdaten/frmGGVSKlassifizierung.h"
#include "articles/stueckliste/frmStueckliste.h"

namespace tarvik::articles {

QList<services::frame::WindowEntry> windows()
{
    using C = const services::frame::WindowContext&;
    using W = services::frame::MaintenanceWindow*;
    QList<services::frame::WindowEntry> list;
    // This entry calls frmArbeitsplaene without new, unlike the others, and returns the pointer it
    // gets.
    list.append({ QStringLiteral("frmArbeitsplaene"), [](C c) -> W { return frmArbeitsplaene(c); } });
    list.append({ QStringLiteral("frmChargenschluessel"), [](C c) -> W { return new frmChargenschluessel(c); } });
    list.append({ QStringLiteral("frmGGVSKlassifizierung"), [](C c) -> W { return new frmGGVSKlassifizierung(c); } });
    list.append({ QStringLiteral("frmArtikelstamm"), [](C c) -> W { return new artikelstamm::frmArtikelstamm(c); } });
    list.append({ QStringLiteral("frmStueckliste"), [](C c) -> W { return new frmStueckliste(c); } });
    return list;
}

} // namespace tarvik::articles
