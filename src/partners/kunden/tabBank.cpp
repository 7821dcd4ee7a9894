/*
 * Lays out the bank tab, which has no header label: the account list, named just "lv", the
 * reference box and the accounts button. Index 30 continues the text box numbering that runs
 * across the customer tabs.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

tabBank::tabBank()
    : KundenTab(QStringLiteral("tabBank"), QStringLiteral("Bank"))
{
}

void tabBank::aufbauen(Raster& r)
{
    r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lv")), 6);
    r.text(30, QStringLiteral("Referenz-ID"), 50)
        ->setToolTip(QStringLiteral("Die SEPA-Gläubiger-ID erhalten Sie von Ihrer Bank"));
    r.button(QStringLiteral("cmdKonto"), QStringLiteral("Konten"), 1);
}

} // namespace tarvik::partners
