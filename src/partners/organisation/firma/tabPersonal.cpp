/*
 * Lays out the staff list, which the window fills when a site or a delivery address is clicked,
 * and its add button.
 */
#include "partners/organisation/firma/FirmaTabs.h"

namespace tarvik::partners::organisation {

tabPersonal::tabPersonal()
    : FirmaTab(QStringLiteral("tabPersonal"), QStringLiteral("Personal"))
{
}

void tabPersonal::aufbauen(Raster& r)
{
    liste(r, QStringLiteral("lvPersonal"), QStringLiteral("cmdPersonalHinzufuegen"), QStringLiteral("Person hinzufügen"));
}

} // namespace tarvik::partners::organisation
