#pragma once

#include "sales/belege/Verkaufslistenfenster.h"
#include "sales/belege/modBelege.h"
#include "ui/ListEditor.h"

#include <QHash>
#include <memory>

namespace tarvik::sales {

// "Gutschrift aus Rechnung": the invoices (90 or 100) of the log-in client's site made in a
// period, the positions of the invoice clicked (several may be selected), and the credit-note
// rows copied from the selected positions, each with a tick and a quantity editor; the sum below
// them is what the ticked rows credit. Function "1"
// writes the credit note from the ticked rows (modVerkauf::GutschriftAusRechnung: rows checked
// first, head, positions and number in one unit of work), then message 76 or 77. Function box
// kind 25.
class frmVKGutschriftAusRechnung : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmVKGutschriftAusRechnung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    void RechnungenAnzeigen();
    void PositionenAnzeigen(int row);
    void GutschriftspositionenUebernehmen();
    // The quantity editor over the quantity cell of a ticked credit-note row.
    void MengeBearbeiten(int row);
    // Enter in the editor: a number becomes the row's quantity and its amounts follow; false when
    // the entry was refused (letters, a negative number: the number check's message, the editor
    // left open) or, with `leerAblehnen`, when the editor is empty (message 15; Enter on an empty
    // editor does nothing). The credit note takes an open editor's quantity so before it is written.
    bool MengeUebernehmen(bool leerAblehnen = false);
    // "Summe Bruttobetrag": the gross amounts of the ticked credit-note rows at their quantities.
    void SummeZeigen();
    // Function "1".
    bool GutschriftAusRechnung();
    ui::TextBox* mengeneditor() const { return m_editor; }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    // The selected invoice's positions by their number (the lists' row key), as stored.
    QHash<QString, modVerkauf::Rechnungsposition> m_positionen;
    ui::TextBox* m_editor = nullptr; // txtDaten(3), over the list's quantity cell
    std::unique_ptr<ui::ListEditor> m_mengen; // the editor laid over the credit list
};

} // namespace tarvik::sales
