#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::test {

// Tab 0 of the test article window: the main row and the list of its foreign names.
class tabAllgemein : public services::frame::TabPage {
public:
    explicit tabAllgemein(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabAllgemein"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Allgemein"); }
};

} // namespace tarvik::test
