/*
 * Lays out the natural-discount tab: available lists on the left, the customer's on the right, and
 * two buttons between them. The arrangement is that of the price list tab, but each control has a
 * name containing "Natural", which keeps the two sets apart within the customer window.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::partners {

tabRabatt::tabRabatt()
    : KundenTab(QStringLiteral("tabRabatt"), QStringLiteral("Rabatt"))
{
}

void tabRabatt::aufbauen(Raster& r)
{
    kopfzeile(r, 7);
    // Holds lists and buttons together so that breit() can add them as one block.
    auto* zeile = new QWidget(r.parent());
    auto* h = new QHBoxLayout(zeile);
    auto* links = ui::makeControl<ui::Frame>(zeile, QStringLiteral("fralvVerfuegbarNatural"));
    links->setTitle(QStringLiteral("Verfügbare Natural-Preislisten"));
    (new QVBoxLayout(links))->addWidget(ui::makeControl<ui::ListView>(links, QStringLiteral("lvVerfuegbarNatural")));
    // Gets its owner only through addLayout() below; until then no widget or layout holds it.
    auto* knoepfe = new QVBoxLayout;
    auto* rechts = ui::makeControl<ui::CommandButton>(zeile, QStringLiteral("cmdNaturalRight"));
    rechts->setText(QStringLiteral(">"));
    auto* zurueck = ui::makeControl<ui::CommandButton>(zeile, QStringLiteral("cmdNaturalLeft"));
    zurueck->setText(QStringLiteral("<"));
    // Equal stretches on both ends centre the two buttons vertically.
    knoepfe->addStretch();
    knoepfe->addWidget(rechts);
    knoepfe->addWidget(zurueck);
    knoepfe->addStretch();
    auto* ziel = ui::makeControl<ui::Frame>(zeile, QStringLiteral("fralvKundenNatural"));
    ziel->setTitle(QStringLiteral("Kunden Natural - Preislisten"));
    (new QVBoxLayout(ziel))->addWidget(ui::makeControl<ui::ListView>(ziel, QStringLiteral("lvKundenNatural")));
    // Stretch 1 on each frame divides the extra width evenly and leaves the button column at its
    // natural width.
    h->addWidget(links, 1);
    h->addLayout(knoepfe);
    h->addWidget(ziel, 1);
    r.breit(zeile, 8);
}

} // namespace tarvik::partners
