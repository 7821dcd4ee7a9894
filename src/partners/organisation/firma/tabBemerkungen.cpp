/*
 * Gives the remarks one multi-line text box, number 16 of the window's txtDaten series, which
 * fills the tab as its only control in row 0.
 */
#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>

namespace tarvik::partners::organisation {

tabBemerkungen::tabBemerkungen()
    : FirmaTab(QStringLiteral("tabBemerkungen"), QStringLiteral("Bemerkungen"))
{
}

void tabBemerkungen::aufbauen(Raster& r)
{
    auto* box = ui::makeControl<ui::TextBox>(r.parent(), QStringLiteral("txtDaten"), 16);
    box->setMultiLine(true);
    r.breit(box, 10);
    r.grid()->setRowStretch(0, 1);
}

} // namespace tarvik::partners::organisation
