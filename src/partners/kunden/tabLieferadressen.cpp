/*
 * Lays out the delivery address tab: header label lblDaten(105), the list of the customer's
 * delivery addresses, and a button to add one.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

namespace tarvik::partners {

tabLieferadressen::tabLieferadressen()
    : KundenTab(QStringLiteral("tabLieferadressen"), QStringLiteral("Lieferadressen"))
{
}

void tabLieferadressen::aufbauen(Raster& r)
{
    kopfzeile(r, 5);
    r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvLieferadressen")), 8);
    r.button(QStringLiteral("cmdLieferadresseHinzufuegen"), QStringLiteral("Lieferadresse hinzufügen"));
}

} // namespace tarvik::partners
