#pragma once

#include "services/frame/TabPage.h"

namespace tarvik::articles {

// Tab "Fremdsprache": the names of the container in further languages, with their list.
class tabGebindeFremdsprache : public services::frame::TabPage {
public:
    explicit tabGebindeFremdsprache(QWidget* parent = nullptr)
        : TabPage(QStringLiteral("tabGebindeFremdsprache"), parent)
    {
    }
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return QStringLiteral("Fremdsprache"); }
};

} // namespace tarvik::articles
