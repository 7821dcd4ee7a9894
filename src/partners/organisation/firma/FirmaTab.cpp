/*
 * Builds a tab's controls through the subclass's aufbauen and keeps the Raster, so that
 * retranslateUi can label them again later.
 */
#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"

#include <QGridLayout>

namespace tarvik::partners::organisation {

FirmaTab::FirmaTab(const QString& name, const QString& caption)
    : TabPage(name)
    , m_caption(caption)
{
}

FirmaTab::~FirmaTab() = default;

void FirmaTab::setupUi()
{
    m_raster = std::make_unique<Raster>(this, 2);
    aufbauen(*m_raster);
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
}

void FirmaTab::retranslateUi()
{
    // There is no Raster until setupUi has run.
    if (m_raster)
        m_raster->beschriften();
}

void FirmaTab::liste(Raster& r, const QString& liste, const QString& knopf, const QString& knopfText)
{
    r.breit(ui::makeControl<ui::ListView>(r.parent(), liste), 8);
    r.button(knopf, knopfText);
    // Row 0 is the list's row only if liste is the first call on an empty Raster.
    r.grid()->setRowStretch(0, 1);
}

} // namespace tarvik::partners::organisation
