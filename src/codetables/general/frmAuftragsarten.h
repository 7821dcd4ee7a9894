#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::ui {
class CheckBox;
}

namespace tarvik::codetables {

CodeTableDeclaration AuftragsartenDeklaration();

// The order types (table Auftragsarten) with their flags for the sales chain. A release box
// governs the boxes that follow it in the chain: ticking or unticking it unticks them, and
// they can be ticked only while it is ticked. System rows (SystemJN) cannot be locked or
// deleted; the window never writes SystemJN.
class frmAuftragsarten : public CodeTableWindow {
    Q_OBJECT

public:
    frmAuftragsarten(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

    // Runs one stage (1 to 4) of the release chain, as a click on its box does.
    void FreigabeKetteSetzen(int stufe);
    // The boxes that depend on a stage's release box, in chain order.
    static QStringList abhaengigeFelder(int stufe);

    void retranslateUi() override;

protected:
    void NachAnzeigen() override;
    bool EigeneFunktion(const QString& id) override;

private:
    ui::CheckBox* box(const QString& name) const;
    bool istSystemzeile() const;
};

} // namespace tarvik::codetables
