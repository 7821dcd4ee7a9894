#pragma once

#include "printing/Listenfenster.h"
#include "sales/kasse/modKasse.h"

namespace tarvik::ui {
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::sales {

// "Kasse": the counter sale to the client's cash customer. Articles come from the cash article
// list at their sales price, the dispatch warehouse shows the available stock, and every added
// position is written at once through the order's rows (the first one writes the order head,
// status 15). Function "3" completes the sale through the sales chain (packing slip and, as the
// order type says, delivery note, posting and invoice) and closes the window. Function box
// kind 37.
class frmAuftragKasse : public printing::Listenfenster {
    Q_OBJECT

public:
    frmAuftragKasse(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(true); }
    void retranslateUi() override;

    // The sale as far as it is written (its number is 0 before the first position).
    const modKasse::Verkauf& verkauf() const { return m_verkauf; }

    // cmdHinzufuegen: checks and writes the entered position; true when it was written.
    bool PositionHinzufuegen();
    // cmdLoeschen: deletes the selected position after message 17.
    void PositionLoeschen();
    // The positions list and the gross total.
    void KassenpositionenAnzeigen();
    // Function "3": reserves the sale (when less is reserved than sold, the person chooses:
    // sell what is reserved, or cancel and release the reservation, nothing printed), then
    // completes it through the sales chain and closes the window.
    void VerkaufAbschliessen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    ui::TextBox* daten(int index) const;
    ui::LookupCombo* combo(const char* name) const;
    void MandantGewaehlt();
    void StandortGewaehlt();
    void KundeGewaehlt();
    void ArtikelGewaehlt();
    void LagerGewaehlt();
    // "Bestand": what the sale can still take of the article from the warehouse.
    void BestandZeigen(const QString& artikelNr, qint32 lagerID);
    void ArtikelSuchen();
    // cmdHinzufuegen's step, and how its failure is told: the head's or the position's log-book
    // row with the detailed box, then message 3 (a head whose row could not be written) or 4.
    bool PositionHinzufuegenSchritt();
    void PositionFehlerMelden(const std::exception& e, bool kopf);
    // A position refused because the sale is no longer the cash desk's: message 1384 with the holder.
    void VergebenMelden(const modKasse::VerkaufVergeben& e);

    modKasse::Verkauf m_verkauf;
    Decimal m_artikelpreis; // the chosen article's sales price, as exact as the article keeps it
};

} // namespace tarvik::sales
