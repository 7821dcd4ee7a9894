#pragma once

#include <QTabWidget>

namespace tarvik::ui {

// The system's tab control (named "SSTab" on every window). Tabs are counted from 0 and keep
// their index while hidden, so captions and pages stay addressable by the system's numbers.
class TabControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent = nullptr);

    QString tabCaption(int index) const { return tabText(index); }
    void setTabCaption(int index, const QString& caption) { setTabText(index, caption); }

    // Hides or shows a tab. When the tab in front is hidden, the first visible tab comes to
    // the front.
    void setTabShown(int index, bool shown);
    bool isTabShown(int index) const { return isTabVisible(index); }
    QList<int> shownTabs() const;
    // Brings the first visible tab to the front.
    void showFirstTab();
};

} // namespace tarvik::ui
