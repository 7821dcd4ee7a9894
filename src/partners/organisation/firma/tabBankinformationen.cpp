#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/TextBox.h"

namespace tarvik::partners::organisation {

tabBankinformationen::tabBankinformationen()
    : FirmaTab(QStringLiteral("tabBankinformationen"), QStringLiteral("Bankinformationen"))
{
}

void tabBankinformationen::aufbauen(Raster& r)
{
    liste(r, QStringLiteral("lv"), QStringLiteral("cmdKonto"), QStringLiteral("Konten"));
    r.text(18, QStringLiteral("SEPA-ID"), 35, 1)->setToolTip(QStringLiteral("Die SEPA-Gläubiger-ID erhalten Sie von Ihrer Bank"));
}

} // namespace tarvik::partners::organisation
