#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Verkauf" of the article window: the sales row.
class tabVerkauf : public services::frame::TabPage {
    Q_OBJECT

public:
    tabVerkauf()
        : TabPage(QStringLiteral("tabVerkauf"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Verkauf"); }
};

} // namespace tarvik::articles::artikelstamm
