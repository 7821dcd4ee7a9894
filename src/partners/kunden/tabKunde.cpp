/*
 * Lays out the main customer tab by calling the shared builders for number, address and
 * communication in the order they appear; it adds no header label.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

tabKunde::tabKunde()
    : KundenTab(QStringLiteral("tabKunde"), QStringLiteral("Kunde"))
{
}

void tabKunde::aufbauen(Raster& r)
{
    NummernkopfAufbauen(r, QStringLiteral("Kunden-Nr:"));
    AdresseAufbauen(r);
    KontaktAufbauen(r, 50, 100);
}

} // namespace tarvik::partners
