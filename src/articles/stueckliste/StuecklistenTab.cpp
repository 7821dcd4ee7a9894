/*
 * Base of the bill-of-materials tabs: remembers each control together with its text, so that
 * retranslateUi can set all captions again.
 */
#include "articles/stueckliste/StuecklistenTabs.h"
#include "ui/Controls.h"

#include <QLabel>

namespace tarvik::articles {

StuecklistenTab::StuecklistenTab(const QString& name, const QString& caption)
    : TabPage(name)
    , m_caption(caption)
{
}

void StuecklistenTab::retranslateUi()
{
    for (const auto& [control, t] : std::as_const(m_texte))
        ui::setCaption(control, t);
}

QLabel* StuecklistenTab::beschriftung(const QString& name, int index, const QString& t)
{
    auto* label = ui::makeControl<QLabel>(this, name, index);
    text(label, t);
    return label;
}

// The list holds plain pointers, so a control entered here must live as long as the page.
void StuecklistenTab::text(QWidget* control, const QString& t)
{
    m_texte.append({ control, t });
    ui::setCaption(control, t);
}

} // namespace tarvik::articles
