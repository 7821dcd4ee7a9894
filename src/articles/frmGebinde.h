#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

namespace tarvik::articles {

// The client's containers ("Gebinde"): gross and net content with units, empty weight, volume,
// price and currency, returnable flag, and on the second tab the container's names in further
// languages. Menu key "keyGebinde".
class frmGebinde : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmGebinde(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // Adds the foreign name of the boxes to the container shown and fills the list again.
    bool DatenAnlegenSprache();
    void FremdspracheAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    QString DokumentationsText() const override;

private:
    QList<QWidget*> Sprachfelder() const;
};

} // namespace tarvik::articles
