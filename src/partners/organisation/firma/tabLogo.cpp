/*
 * Shows the logo's path, the button that picks a file and the picture itself.
 */
#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::partners::organisation {

tabLogo::tabLogo()
    : FirmaTab(QStringLiteral("tabLogo"), QStringLiteral("Logo"))
{
}

void tabLogo::aufbauen(Raster& r)
{
    // Locked against typing: the path comes from the stored row or from the file picker.
    r.text(17, QStringLiteral("Dateiname:"), 0)->setLocked(true);
    r.button(QStringLiteral("cmdSearch"), QStringLiteral("Durchsuchen ..."), 1);
    auto* bild = ui::makeControl<QLabel>(r.parent(), QStringLiteral("imgLogo"));
    bild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bild->setMinimumSize(200, 120);
    bild->setFrameShape(QFrame::StyledPanel);
    r.breit(bild, 6);
    // The picture was added last, so the last row is its own; a control added before this line
    // would take the stretch instead.
    r.grid()->setRowStretch(r.grid()->rowCount() - 1, 1);
}

} // namespace tarvik::partners::organisation
