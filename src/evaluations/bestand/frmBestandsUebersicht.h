#pragma once

#include "evaluations/Auswertungsfenster.h"

namespace tarvik::evaluations {

// The stock of one article of the client company as a tree: the sites that hold it and, as deep
// as the depth boxes ask, warehouses, areas, zones and bins with the batches and the five
// quantities of each place; beside it the totals over the sites (or of one batch) and the
// availability (function-box kind 13: "1" captions, "2" documentation).
class frmBestandsUebersicht : public Auswertungsfenster {
    Q_OBJECT

public:
    frmBestandsUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void retranslateUi() override;

    // The label of a quantity kind in the user's language ("Not Entry in Database" without a row).
    QString BestandsUebersetzungAbfragen(qint32 id);

    // The operations of the window, as its controls trigger them.
    void ArtikelGewaehlt();
    void ChargeGewaehlt();
    void OptionenSteuern(int ebene); // 1 chkLager, 2 chkLagerbereich, 3 chkLagerzone
    void Anzeigen(); // cmdAnzeigen
    void BestandStandortAnzeigen(const QString& charge);
    void ArtikelSuchen(); // cmdSuchen

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    void ChargenFuellen();
};

} // namespace tarvik::evaluations
