#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Artikelstammdaten" of the article window: the article numbers, names, units, prices, times and flags of the main row.
class tabArtikelstammdaten : public services::frame::TabPage {
    Q_OBJECT

public:
    tabArtikelstammdaten()
        : TabPage(QStringLiteral("tabArtikelstammdaten"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Artikelstammdaten"); }
};

} // namespace tarvik::articles::artikelstamm
