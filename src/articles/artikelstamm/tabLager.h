#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Lager" of the article window: the stock-settings row.
class tabLager : public services::frame::TabPage {
    Q_OBJECT

public:
    tabLager()
        : TabPage(QStringLiteral("tabLager"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Lager"); }
};

} // namespace tarvik::articles::artikelstamm
