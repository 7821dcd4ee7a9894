/*
 * Lays out the contacts tab: header label lblDaten(103), the list, and a button to add a contact,
 * whose name starts with "cmb" although it is no combo.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

namespace tarvik::partners {

tabAnsprechpartner::tabAnsprechpartner()
    : KundenTab(QStringLiteral("tabAnsprechpartner"), QStringLiteral("Ansprechpartner"))
{
}

void tabAnsprechpartner::aufbauen(Raster& r)
{
    kopfzeile(r, 3);
    r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvAnsprechpartner")), 8);
    r.button(QStringLiteral("cmbAnsprechpartner"), QStringLiteral("Ansprechp. hinzufügen"));
}

} // namespace tarvik::partners
