/*
 * Shows each panel as a sunken label in the bar's permanent area; the bar owns the labels, and
 * panel n is entry n - 1 of the list.
 */
#include "ui/StatusBar.h"

#include <QLabel>

namespace tarvik::ui {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
}

int StatusBar::addPanel(int widthPixels, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    if (widthPixels > 0)
        label->setFixedWidth(widthPixels);
    // Stretch 0 leaves a panel at its fixed width; panels with stretch 1 share the remaining room.
    addPermanentWidget(label, widthPixels > 0 ? 0 : 1);
    m_panels.append(label);
    return int(m_panels.size());
}

QString StatusBar::panelText(int panel) const
{
    return panel >= 1 && panel <= panelCount() ? m_panels.at(panel - 1)->text() : QString();
}

bool StatusBar::setPanelText(int panel, const QString& text)
{
    if (panel < 1 || panel > panelCount())
        return false;
    m_panels.at(panel - 1)->setText(text);
    return true;
}

} // namespace tarvik::ui
