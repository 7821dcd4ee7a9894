#pragma once

#include "sales/belege/Verkaufslistenfenster.h"
#include "sales/belege/modBelege.h"

namespace tarvik::sales {

// "Packschein Verarbeiten": the packing slips of the log-in client's site whose order's delivery
// date lies in a period, the positions of the one clicked, and the function box (kind 19):
// print (status 50 up to 50), preview, delivery note (below 60), cancel (40, 50, 55: order back
// to 15, packing slip 300). Every status change is one unit of work from the status the gate
// allows, so a row another workstation moved on meanwhile is refused. A double click on a
// position opens the position editor.
class frmPackscheinVerarbeiten : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmPackscheinVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void PackscheineAnzeigen();
    void PackscheinPositionenAnzeigen(int row);
    void PositionBearbeiten(int row);

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    void PackscheinDrucken(bool bolVorschau);
    void Drucken();
    void LieferscheinErstellen();
    void Stornieren();
    // The documents of the selected head row; nothing without a selection.
    std::optional<modVerkauf::Belegkette> Kette() const;
    qint32 S() const;
    qint32 vaBis() const;
};

} // namespace tarvik::sales
