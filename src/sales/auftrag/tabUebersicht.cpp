/*
 * Builds the overview page of an order: the list of its positions on top and, below it, one line
 * with the totals.
 */
#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QGridLayout>

namespace tarvik::sales {

tabUebersicht::tabUebersicht()
    : AuftragTab(QStringLiteral("tabUebersicht"), QStringLiteral("Übersicht"))
{
}

void tabUebersicht::aufbauen()
{
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    liste->setMinimumHeight(220);
    static_cast<QGridLayout*>(layout())->addWidget(liste, 0, 0);
    // Three columns, one for each total; the boxes are locked because they show results and take
    // no input.
    partners::Raster& summen = raster(1, 0, 3);
    summen.text(23, QStringLiteral("Summe Auftragswert:"), 0, 0)->setLocked(true);
    summen.text(21, QStringLiteral("Gewicht:"), 0, 1)->setLocked(true);
    summen.text(33, QStringLiteral("Summen (Mengen):"), 0, 2)->setLocked(true);
}

} // namespace tarvik::sales
