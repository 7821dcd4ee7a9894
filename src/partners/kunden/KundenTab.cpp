/*
 * Gives the customer tabs their common build sequence: setupUi() creates the Raster and passes it
 * to the derived aufbauen(), and retranslateUi() captions that same Raster again.
 */
#include "partners/kunden/KundenTabs.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::partners {

KundenTab::KundenTab(const QString& name, const QString& caption)
    : TabPage(name)
    , m_caption(caption)
{
}

KundenTab::~KundenTab() = default;

void KundenTab::setupUi()
{
    m_raster = std::make_unique<Raster>(this, 2);
    aufbauen(*m_raster);
    // Must follow aufbauen(), when the row count is final: the stretch goes to the row after the
    // last one and takes the spare height, so the controls stay at the top.
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
}

void KundenTab::retranslateUi()
{
    // There is no Raster before setupUi(), so an earlier call does nothing.
    if (m_raster)
        m_raster->beschriften();
}

void KundenTab::kopfzeile(Raster& r, int index)
{
    r.kopf(QStringLiteral("lblDaten"), 100 + index);
}

} // namespace tarvik::partners
