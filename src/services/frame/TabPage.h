#pragma once

#include <QString>
#include <QWidget>

namespace tarvik::services::frame {

// One tab of a working window: its own child widget in its own file. It creates its controls
// (with the system's names, so that bindings, translation rows and mandatory lists find them
// through the window) in setupUi() and sets their design texts in retranslateUi(). The window
// declares the bindings of the table the page holds in its WindowSettings.
class TabPage : public QWidget {
    Q_OBJECT

public:
    explicit TabPage(const QString& name, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(name);
    }

    virtual void setupUi() = 0;
    virtual void retranslateUi() = 0;
    // The tab's design caption.
    virtual QString caption() const = 0;
};

} // namespace tarvik::services::frame
