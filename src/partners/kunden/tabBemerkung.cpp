/*
 * Lays out the remarks tab: header label lblDaten(104) and one tall multi-line box, made directly
 * instead of through text() but still part of the txtDaten numbering as index 26.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

tabBemerkung::tabBemerkung()
    : KundenTab(QStringLiteral("tabBemerkung"), QStringLiteral("Bemerkung"))
{
}

void tabBemerkung::aufbauen(Raster& r)
{
    kopfzeile(r, 4);
    auto* box = ui::makeControl<ui::TextBox>(r.parent(), QStringLiteral("txtDaten"), 26);
    box->setMultiLine(true);
    box->setMinimumHeight(200);
    r.breit(box, 6);
}

} // namespace tarvik::partners
