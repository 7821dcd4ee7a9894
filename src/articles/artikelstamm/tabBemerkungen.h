#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Bemerkungen" of the article window: the remarks of the main row.
class tabBemerkungen : public services::frame::TabPage {
    Q_OBJECT

public:
    tabBemerkungen()
        : TabPage(QStringLiteral("tabBemerkungen"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Bemerkungen"); }
};

} // namespace tarvik::articles::artikelstamm
