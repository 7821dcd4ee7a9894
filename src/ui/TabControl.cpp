#include "ui/TabControl.h"

namespace tarvik::ui {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("SSTab"));
}

void TabControl::setTabShown(int index, bool shown)
{
    if (index < 0 || index >= count())
        return;
    const bool wasInFront = currentIndex() == index;
    // Setting a tab as it is already would lay the tab bar out anew for nothing.
    if (isTabVisible(index) != shown)
        setTabVisible(index, shown);
    if (!shown && wasInFront)
        showFirstTab();
}

QList<int> TabControl::shownTabs() const
{
    QList<int> shown;
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i))
            shown.append(i);
    }
    return shown;
}

void TabControl::showFirstTab()
{
    const QList<int> shown = shownTabs();
    if (!shown.isEmpty())
        setCurrentIndex(shown.first());
}

} // namespace tarvik::ui
