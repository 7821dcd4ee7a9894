#include "partners/common/Aufbau.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::partners {

Raster::Raster(QWidget* parent, int spaltenpaare)
    : m_parent(parent)
    , m_grid(new QGridLayout(parent))
{
    for (int i = 0; i < spaltenpaare; ++i)
        m_zeilen.append(0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
}

int Raster::naechste(int spalte)
{
    while (m_zeilen.size() <= spalte)
        m_zeilen.append(0);
    return m_zeilen[spalte]++;
}

QLabel* Raster::label(const QString& name, int index, const QString& caption, int spalte, int breite)
{
    auto* l = ui::makeControl<QLabel>(m_parent, name, index);
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    m_grid->addWidget(l, naechste(spalte), spalte * 2, 1, breite);
    return l;
}

ui::TextBox* Raster::textNamed(const QString& name, int index, const QString& caption, int maxLength, int spalte)
{
    const int r = naechste(spalte);
    auto* l = ui::makeControl<QLabel>(m_parent, QStringLiteral("lbl") + name.mid(3), index);
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    auto* box = ui::makeControl<ui::TextBox>(m_parent, name, index);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    m_grid->addWidget(l, r, spalte * 2);
    m_grid->addWidget(box, r, spalte * 2 + 1);
    return box;
}

ui::TextBox* Raster::text(int index, const QString& caption, int maxLength, int spalte)
{
    return textNamed(QStringLiteral("txtDaten"), index, caption, maxLength, spalte);
}

ui::LookupCombo* Raster::combo(const QString& name, const QString& caption, int spalte)
{
    const int r = naechste(spalte);
    auto* l = ui::makeControl<QLabel>(m_parent, QStringLiteral("lbl") + name.mid(3));
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    auto* combo = ui::makeControl<ui::LookupCombo>(m_parent, name);
    m_grid->addWidget(l, r, spalte * 2);
    m_grid->addWidget(combo, r, spalte * 2 + 1);
    return combo;
}

ui::CheckBox* Raster::check(const QString& name, const QString& caption, int spalte, int index)
{
    auto* box = ui::makeControl<ui::CheckBox>(m_parent, name, index);
    m_beschriftungen.append({ box, caption });
    ui::setCaption(box, caption);
    m_grid->addWidget(box, naechste(spalte), spalte * 2 + 1);
    return box;
}

ui::CommandButton* Raster::button(const QString& name, const QString& caption, int spalte)
{
    auto* b = ui::makeControl<ui::CommandButton>(m_parent, name);
    m_beschriftungen.append({ b, caption });
    ui::setCaption(b, caption);
    m_grid->addWidget(b, naechste(spalte), spalte * 2 + 1);
    return b;
}

QLabel* Raster::kopf(const QString& name, int index)
{
    auto* l = ui::makeControl<QLabel>(m_parent, name, index);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    breit(l);
    return l;
}

void Raster::breit(QWidget* widget, int zeilen)
{
    int r = 0;
    for (int& z : m_zeilen)
        r = qMax(r, z);
    m_grid->addWidget(widget, r, 0, zeilen, qMax(2, int(m_zeilen.size()) * 2));
    for (int& z : m_zeilen)
        z = r + zeilen;
}

void Raster::beschriften() const
{
    for (const auto& [w, caption] : m_beschriftungen)
        ui::setCaption(w, caption);
}

Seite::Seite(const QString& name, const QString& caption, std::function<void(Raster&)> aufbau, int spaltenpaare)
    : TabPage(name)
    , m_caption(caption)
    , m_aufbau(std::move(aufbau))
    , m_spaltenpaare(spaltenpaare)
{
}

void Seite::setupUi()
{
    m_raster = std::make_unique<Raster>(this, m_spaltenpaare);
    m_aufbau(*m_raster);
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
}

void Seite::retranslateUi()
{
    if (m_raster)
        m_raster->beschriften();
}

} // namespace tarvik::partners
