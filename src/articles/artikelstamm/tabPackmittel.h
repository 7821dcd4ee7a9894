#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles::artikelstamm {

// Tab "Packmittel" of the article window: the packing row with the stacking and weight figures.
class tabPackmittel : public services::frame::TabPage {
    Q_OBJECT

public:
    tabPackmittel()
        : TabPage(QStringLiteral("tabPackmittel"))
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Packmittel"); }
};

} // namespace tarvik::articles::artikelstamm
