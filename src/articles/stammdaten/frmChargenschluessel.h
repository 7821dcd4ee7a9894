#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::articles {

// Batch keys: the rule a batch number is composed of (year and month flags, separator, a
// counter from its start value). While a key is edited the window shows an example number.
// The start value is the key's live counter: written when the key is created, locked and never
// written again in edit mode.
class frmChargenschluessel : public codetables::CodeTableWindow {
    Q_OBJECT

public:
    explicit frmChargenschluessel(const services::frame::WindowContext& context);

    static codetables::CodeTableDeclaration Deklaration();
    void retranslateUi() override;

    void BeispielAnzeigen();

protected:
    QList<QWidget*> Pflichtfelder() const override;
    bool EigeneFunktion(const QString& id) override;

private:
    bool flagGesetzt() const;
};

} // namespace tarvik::articles
