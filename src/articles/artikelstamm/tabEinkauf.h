#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Einkauf" of the article window: the purchase row.
class tabEinkauf : public services::frame::TabPage {
    Q_OBJECT

public:
    tabEinkauf()
        : TabPage(QStringLiteral("tabEinkauf"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Einkauf"); }
};

} // namespace tarvik::articles::artikelstamm
