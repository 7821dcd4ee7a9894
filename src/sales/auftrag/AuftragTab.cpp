/*
 * Builds an order tab in a fixed sequence: grid, the derived tab's controls, captions, spare
 * space. rahmen and raster record what they create, and retranslateUi later walks those records to
 * set the captions again.
 */
#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"

#include <QGridLayout>

namespace tarvik::sales {

AuftragTab::AuftragTab(const QString& name, const QString& caption)
    : TabPage(name)
    , m_caption(caption)
{
}

AuftragTab::~AuftragTab() = default;

void AuftragTab::setupUi()
{
    // Must exist before aufbauen, since rahmen and raster cast layout() to this grid without
    // checking it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    aufbauen();
    retranslateUi();
    // Runs after aufbauen so that rowCount() is the first unused row: with rows 0 to 2 filled, row
    // 3 takes the spare height.
    grid->setRowStretch(grid->rowCount(), 1);
}

void AuftragTab::retranslateUi()
{
    for (const auto& [w, caption] : m_rahmen)
        ui::setCaption(w, caption);
    for (const auto& r : m_raster)
        r->beschriften();
}

partners::Raster& AuftragTab::rahmen(
    const QString& name, const QString& caption, int zeile, int spalte, int spaltenpaare, int zeilen, int spalten)
{
    auto* frame = ui::makeControl<ui::Frame>(this, name);
    frame->setCaption(caption);
    m_rahmen.append({ frame, caption });
    static_cast<QGridLayout*>(layout())->addWidget(frame, zeile, spalte, zeilen, spalten);
    m_raster.append(std::make_shared<partners::Raster>(frame, spaltenpaare));
    // The reference stays valid as m_raster grows, because the list holds pointers.
    return *m_raster.last();
}

partners::Raster& AuftragTab::raster(int zeile, int spalte, int spaltenpaare, int zeilen, int spalten)
{
    auto* w = new QWidget(this);
    static_cast<QGridLayout*>(layout())->addWidget(w, zeile, spalte, zeilen, spalten);
    m_raster.append(std::make_shared<partners::Raster>(w, spaltenpaare));
    m_raster.last()->grid()->setContentsMargins(0, 0, 0, 0);
    return *m_raster.last();
}

} // namespace tarvik::sales
