#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::warehouse {

// The disposition lists (frmDispoliste, function box kind 40): the articles of a disposition key
// at a site with their stock and limits, and for the chosen article, or for all articles of the
// key together, the open purchase and sales quantities due within the delivery-date range. Only
// reads. The dates are read before a list is filled; the lists stay empty until a key is chosen.
class frmDispoliste : public printing::Listenfenster {
    Q_OBJECT

public:
    frmDispoliste(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void ListenAktualisieren();
    void AuftraegeAnzeigen(); // purchase and sales (or the totals) of the chosen article
    void AlleArtikel(bool an); // chkAlleArtikel
    // The calendar week of a date (ISO 8601).
    static int Kalenderwoche(const QDate& date) { return date.weekNumber(); }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool) override;

private:
    bool Zeitraum(QDate& von, QDate& bis);
    QString artikel() const;
    void Exportieren(int liste);
    void ListeDrucken(int liste, bool vorschau);
    void WochenSetzen();
};

} // namespace tarvik::warehouse
