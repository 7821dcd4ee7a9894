/*
 * Declares the container tab; constructing it passes on just the page name and parent, while
 * setupUi creates the controls and retranslateUi captions them.
 */
#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Gebinde": the container.
class tabGebinde : public services::frame::TabPage {
public:
    explicit tabGebinde(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabGebinde"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Gebinde"); }
};

} // namespace tarvik::articles
