#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::warehouse {

// Automatic bin creation ("Automatische Stellplatzanlage"): the bins of one zone made from
// ranges of aisles, compartments and levels in one run, all sharing sizes, packing means,
// quantity unit, capacity and the mixed flag. A run is one unit of work: a bin name the zone has
// already refuses the whole run (message 21), and a range beyond what a zone holds is refused
// before anything is written (message 220). The progress bar moves with the bins written.
// Function box kind 3.
class frmStellplatzanlageAutomatisch : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmStellplatzanlageAutomatisch(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    static services::frame::WindowSettings Einstellungen(std::function<void()> anlegen);
    void retranslateUi() override;

    // The run (function-box entry "1" after the mandatory check); true when bins were written.
    bool DatenAnlegenStellplaetze();
    // Fills the list and the count for the chosen zone.
    void StellplaetzeAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;
    QList<QWidget*> Pflichtfelder() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Kaskade();
    QString wert(const QString& combo) const;

    bool m_laeuft = false; // a run is writing its bins
};

} // namespace tarvik::warehouse
