/*
 * Lays out the tab of the customer's articles: header label lblDaten(102), the list, and an add
 * button that also carries a "cmb" name.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

namespace tarvik::partners {

tabArtikel::tabArtikel()
    : KundenTab(QStringLiteral("tabArtikel"), QStringLiteral("Artikel"))
{
}

void tabArtikel::aufbauen(Raster& r)
{
    kopfzeile(r, 2);
    r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvArtikel")), 8);
    r.button(QStringLiteral("cmbKundenartikel"), QStringLiteral("Artikel hinzufügen"));
}

} // namespace tarvik::partners
