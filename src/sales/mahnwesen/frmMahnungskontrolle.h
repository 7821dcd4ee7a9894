#pragma once

#include "sales/belege/Verkaufslistenfenster.h"
#include "sales/mahnwesen/modMahnwesen.h"

#include <functional>

namespace tarvik::sales {

// "Mahnungskontrolle": the dunning notices of the log-in client's site made in a period, and the
// function box (kind 31): documentation, captions, the dunning letter in the preview or printed,
// delete the notice (message 17, No preset; then 2), mark it settled. Every step runs on the
// session's connection as it is.
class frmMahnungskontrolle : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmMahnungskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void MahnungenAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    void Mahnschreiben(bool bolVorschau);
    void Loeschen();
    void Erledigt();
    // Runs a step of modMahnwesen; a failure is logged as the module's step (`protokoll`) and
    // told with message 13. True when it ran.
    bool ModulVersuchen(const modMahnwesen::Protokoll& protokoll, const std::function<void()>& schritt);
};

} // namespace tarvik::sales
