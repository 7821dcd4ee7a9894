#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Preise" of the article window: the price-list positions naming the article (read only).
class tabPreise : public services::frame::TabPage {
    Q_OBJECT

public:
    tabPreise()
        : TabPage(QStringLiteral("tabPreise"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Preise"); }
};

} // namespace tarvik::articles::artikelstamm
