#pragma once

#include <QStatusBar>

class QLabel;

namespace tarvik::ui {

// A status bar made of panels counted from 1, each a text of its own ("Last Backup: ..." in
// panel 1, the running status text in panel 2).
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel; a width of 0 lets the panel take the room that is left. Returns its number.
    int addPanel(int widthPixels = 0, const QString& text = {});
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int panel) const;
    // False when there is no panel of that number.
    bool setPanelText(int panel, const QString& text);

private:
    QList<QLabel*> m_panels;
};

} // namespace tarvik::ui
