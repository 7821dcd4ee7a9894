#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Artikel" of the supplier-article window: the supplier article.
class tabLieferantArtikel : public services::frame::TabPage {
public:
    explicit tabLieferantArtikel(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabLieferantArtikel"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Artikel"); }
};

} // namespace tarvik::articles
