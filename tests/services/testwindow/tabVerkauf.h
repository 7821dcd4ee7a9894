#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::test {

// Tab 2 of the test article window: the sales row (ArtikelstammVerkauf).
class tabVerkauf : public services::frame::TabPage {
public:
    explicit tabVerkauf(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabVerkauf"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Verkauf"); }
};

} // namespace tarvik::test
