#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::warehouse {

// A tab of the warehouse-structure window frmLagerstamm.
class tabLager : public services::frame::TabPage {
public:
    explicit tabLager(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabLager"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Lager"); }
};

} // namespace tarvik::warehouse
