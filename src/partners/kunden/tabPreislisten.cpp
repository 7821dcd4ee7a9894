/*
 * Lays out the price list tab as two lists side by side, the available ones on the left and the
 * customer's on the right, with the buttons ">" and "<" between them. It creates only the
 * controls; moving entries is not done here.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::partners {

tabPreislisten::tabPreislisten()
    : KundenTab(QStringLiteral("tabPreislisten"), QStringLiteral("Preislisten"))
{
}

void tabPreislisten::aufbauen(Raster& r)
{
    kopfzeile(r, 6);
    // One plain widget carries the whole arrangement, so the Raster can place it as a single wide
    // block at the end.
    auto* zeile = new QWidget(r.parent());
    auto* h = new QHBoxLayout(zeile);
    auto* links = ui::makeControl<ui::Frame>(zeile, QStringLiteral("fralvVerfuegbarePreislisten"));
    links->setTitle(QStringLiteral("Verfügbare Preislisten"));
    (new QVBoxLayout(links))->addWidget(ui::makeControl<ui::ListView>(links, QStringLiteral("lvVerfuegbarePreislisten")));
    // Created without a parent; addLayout() below makes it a child of the row's layout, which then
    // owns it.
    auto* knoepfe = new QVBoxLayout;
    auto* rechts = ui::makeControl<ui::CommandButton>(zeile, QStringLiteral("cmdRight"));
    rechts->setText(QStringLiteral(">"));
    auto* zurueck = ui::makeControl<ui::CommandButton>(zeile, QStringLiteral("cmdLeft"));
    zurueck->setText(QStringLiteral("<"));
    // The stretches above and below the buttons keep them centred between the lists.
    knoepfe->addStretch();
    knoepfe->addWidget(rechts);
    knoepfe->addWidget(zurueck);
    knoepfe->addStretch();
    auto* ziel = ui::makeControl<ui::Frame>(zeile, QStringLiteral("fralvKundenPreislisten"));
    ziel->setTitle(QStringLiteral("Kunden - Preislisten"));
    (new QVBoxLayout(ziel))->addWidget(ui::makeControl<ui::ListView>(ziel, QStringLiteral("lvKundenPreislisten")));
    // Both frames get stretch 1 and the buttons none, so the lists share the extra width equally.
    h->addWidget(links, 1);
    h->addLayout(knoepfe);
    h->addWidget(ziel, 1);
    r.breit(zeile, 8);
}

} // namespace tarvik::partners
