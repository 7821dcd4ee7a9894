/*
 * Declares a page that passes its control name to TabPage; retranslateUi relies on the controls
 * that setupUi makes, so setupUi has to run first.
 */
#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::warehouse {

// A tab of the warehouse-structure window frmLagerstamm.
class tabLagerbereiche : public services::frame::TabPage {
public:
    explicit tabLagerbereiche(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabLagerbereiche"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Lagerbereiche"); }
};

} // namespace tarvik::warehouse
