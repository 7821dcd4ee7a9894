/*
 * Lays out the list of own delivery addresses, which the window fills when a site is clicked, and
 * the button that adds one.
 */
#include "partners/organisation/firma/FirmaTabs.h"

namespace tarvik::partners::organisation {

tabLieferadressen::tabLieferadressen()
    : FirmaTab(QStringLiteral("tabLieferadressen"), QStringLiteral("Lieferadressen"))
{
}

void tabLieferadressen::aufbauen(Raster& r)
{
    liste(r, QStringLiteral("lvLieferadressen"), QStringLiteral("cmdLieferadresseHinzufuegen"),
        QStringLiteral("Lieferadresse hinzufügen"));
}

} // namespace tarvik::partners::organisation
