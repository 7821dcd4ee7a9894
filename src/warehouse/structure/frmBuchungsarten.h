#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::warehouse {

// Posting types ("Buchungsarten"): receipt, issue and transfer flags, the receipt block with its
// reason, journal and transport log, and the price the posting carries. System types (1, 2, 3,
// 8) are never locked, always journalled and cannot be deleted; this window never writes
// SystemJN. The boxes keep their rules: a transfer type receives and issues, a system type and
// one with transport confirmation are journalled, one price flag at most, a blocking reason only
// with the receipt block.
class frmBuchungsarten : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmBuchungsarten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    static services::frame::WindowSettings Einstellungen();
    void retranslateUi() override;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    bool EigeneFunktion(const QString& id) override;

private:
    void Regeln();
    void SperrgrundFreigeben();
};

} // namespace tarvik::warehouse
