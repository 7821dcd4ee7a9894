#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::warehouse {

// A tab of the warehouse-structure window frmLagerstamm.
class tabLagerzonen : public services::frame::TabPage {
public:
    explicit tabLagerzonen(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabLagerzonen"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Lagerzonen"); }
};

} // namespace tarvik::warehouse
