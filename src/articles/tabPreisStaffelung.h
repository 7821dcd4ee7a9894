#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Preis-Staffelung" of the supplier-article window: the quantity price scale of the
// article shown, one row per quantity range, with the list of them.
class tabPreisStaffelung : public services::frame::TabPage {
public:
    explicit tabPreisStaffelung(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabPreisStaffelung"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Preis-Staffelung"); }
};

} // namespace tarvik::articles
