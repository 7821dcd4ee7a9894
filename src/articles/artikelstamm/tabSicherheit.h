#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Sicherheit" of the article window: the dangerous-goods row with its line for the transport papers.
class tabSicherheit : public services::frame::TabPage {
    Q_OBJECT

public:
    tabSicherheit()
        : TabPage(QStringLiteral("tabSicherheit"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Sicherheit"); }
};

} // namespace tarvik::articles::artikelstamm
