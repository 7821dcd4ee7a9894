/*
 * Declares a page that names itself to TabPage and leaves its controls to setupUi, which has to
 * run before retranslateUi can caption them.
 */
#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::warehouse {

// A tab of the warehouse-structure window frmLagerstamm.
class tabStellplaetze : public services::frame::TabPage {
public:
    explicit tabStellplaetze(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabStellplaetze"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Stellplätze"); }
};

} // namespace tarvik::warehouse
