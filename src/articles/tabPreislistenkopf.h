#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Preislistenkopf": the head of the price list.
class tabPreislistenkopf : public services::frame::TabPage {
public:
    explicit tabPreislistenkopf(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabPreislistenkopf"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Preislistenkopf"); }
};

} // namespace tarvik::articles
