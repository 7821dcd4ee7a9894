/*
 * Builds the overview page, a single list whose seven columns stand in the order in which
 * zrp_mod_VK_Kontrakte selects its fields; a column moved in one place has to move in the other.
 */
#include "sales/kontrakte/KontraktTabs.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

#include <QVBoxLayout>

namespace tarvik::sales::kontrakte {

void tabUebersicht::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvUebersicht"));
    liste->setMinimumHeight(240);
    const std::pair<const char*, int> spalten[] = { { "Nr", 700 }, { "Artikel", 1500 }, { "Kontrakt-Menge", 1400 },
        { "Abgerufen", 1200 }, { "Differenz", 1200 }, { "Datum Anlage", 1600 }, { "Anwender", 1200 } };
    for (const auto& [kopf, breite] : spalten)
        liste->addColumn(QString::fromUtf8(kopf), breite);
    layout->addWidget(liste);
}

} // namespace tarvik::sales::kontrakte
