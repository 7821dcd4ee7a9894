#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Sprache" of the article window: the foreign-language texts of the article and the input for a new one.
class tabSprache : public services::frame::TabPage {
    Q_OBJECT

public:
    tabSprache()
        : TabPage(QStringLiteral("tabSprache"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Sprache"); }
};

} // namespace tarvik::articles::artikelstamm
