#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Preislistenpositionen": the positions of the price list shown, with their list.
class tabPreislistenpositionen : public services::frame::TabPage {
public:
    explicit tabPreislistenpositionen(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabPreislistenpositionen"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Preislistenpositionen"); }
};

} // namespace tarvik::articles
