#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::test {

// Tab 1 of the test article window: the purchase row (ArtikelstammEinkauf).
class tabEinkauf : public services::frame::TabPage {
public:
    explicit tabEinkauf(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabEinkauf"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Einkauf"); }
};

} // namespace tarvik::test
