/*
 * Lays out the list of sites, whose clicked row decides what the address and staff tabs show, and
 * its add button.
 */
#include "partners/organisation/firma/FirmaTabs.h"

namespace tarvik::partners::organisation {

tabStandorte::tabStandorte()
    : FirmaTab(QStringLiteral("tabStandorte"), QStringLiteral("Standorte"))
{
}

void tabStandorte::aufbauen(Raster& r)
{
    liste(r, QStringLiteral("lvStandorte"), QStringLiteral("cmdStandortHinzufuegen"), QStringLiteral("Standort hinzufügen"));
}

} // namespace tarvik::partners::organisation
