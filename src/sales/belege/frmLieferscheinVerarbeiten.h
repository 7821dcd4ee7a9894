#pragma once

#include "sales/belege/Verkaufslistenfenster.h"
#include "sales/belege/modBelege.h"

namespace tarvik::sales {

// "Lieferschein Verarbeiten": the delivery notes of the log-in client's site whose order's
// delivery date lies in a period, the positions of the one clicked, and the function box (kind
// 21): preview, print (status 70 up to 70), post (60 or 70, through the chain), invoice (80,
// through the chain, with the commission for Provisionslauf 2), cancel (60 or 70: order and
// packing slip back to 55, delivery note 400). A row another workstation moved on meanwhile is
// refused by the step and answered by the status it has now; messages 71 and 67 follow only a
// step that went through.
class frmLieferscheinVerarbeiten : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmLieferscheinVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void LieferscheineAnzeigen();
    void LieferscheinPositionenAnzeigen(int row);

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    void LieferscheinDrucken(bool bolVorschau);
    void Drucken();
    void Buchen();
    void Rechnung();
    void Stornieren();
    // Answers a refused step by the status the delivery note has now.
    void Abgelehnt(const modVerkauf::Belegkette& k, qint32 sonst);
    std::optional<modVerkauf::Belegkette> Kette() const;
    qint32 S() const;
    qint32 vaBis() const;
};

} // namespace tarvik::sales
