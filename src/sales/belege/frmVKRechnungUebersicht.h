#pragma once

#include "sales/belege/Verkaufslistenfenster.h"
#include "sales/belege/modBelege.h"

namespace tarvik::sales {

// The sales invoices or credit notes of the log-in client's site made in a period, with their
// amounts by the invoice rule, and the function box (kind 22): preview, print, documentation,
// captions, dunning notice, payment, export. One design, two windows:
// - "Verkauf-Rechnungsübersicht" (frmVKRechnungUebersicht): statuses 90 to 150; printing marks
//   an invoice below 100 as printed on all eight tables of its chain (only raising a status);
//   the report by the option.
// - "Verkauf Rechnungs-, und Gutschriftennachdruck" (frmVKRechnungNachdruck): statuses 100 to
//   150; reprints without touching a status, always on the invoice layout.
class frmVKRechnungUebersicht : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmVKRechnungUebersicht(bool nachdruck, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void RechnungenAnzeigen();

    // Written by the payment dialog when it posted: in full or in part.
    bool bolGebuchtJN = false;
    bool bolTeilgebuchtJN = false;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    void RechnungDrucken(bool bolVorschau);
    void Drucken();
    void Mahnung();
    void Zahlung();
    void Export();
    std::optional<modVerkauf::Belegkette> Kette() const;
    QString Spalte(QAnyStringView name) const; // the cell of the selected row in the column of that name

    bool m_nachdruck;
};

} // namespace tarvik::sales
