#pragma once

#include "printing/Listenfenster.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/payment/PaymentDialog.h"

#include <QHash>
#include <functional>

namespace tarvik::purchasing {

// "Einkauf-Rechnungsübersicht": the supplier invoices (or credit notes) of the log-in client's
// site whose due date lies in a period, with their amounts, and the next step for the invoice
// picked: preview, print (then 30), close (110 with its positions, the order positions they
// reference and those orders), post a payment (the dialog "Rechnung buchen"). Function box
// kind 8.
class frmEKRechnungUebersicht : public printing::Listenfenster {
    Q_OBJECT

public:
    frmEKRechnungUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // Refills the list for the site, the period and invoices or credit notes; empty while a date
    // box holds no date. The execute button is enabled only while the list has rows.
    void RechnungenAnzeigen();
    // Runs the chosen function on the selected invoice.
    void Ausfuehren(const QString& id);
    // The invoice of the selected row (client, site, number, year, supplier); invalid for none.
    services::frame::DocumentKey Auswahl() const;

    // The result of the last payment dialog.
    bool bolGebuchtJN = false;
    bool bolTeilgebuchtJN = false;

    // The payment dialog: shows the invoice, posts, and returns with its flags set. By default
    // the modal frmEKRechnungBuchen; tests give their own.
    using Zahlungsoeffner = std::function<std::pair<bool, bool>(const services::PaymentInvoice&)>;
    void setZahlungsoeffner(Zahlungsoeffner oeffner) { m_zahlung = std::move(oeffner); }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    // Prints (or previews) the chosen invoice; true when the print job went through.
    bool RechnungDrucken(bool vorschau);
    void Abschliessen();
    void Bezahlen();
    // Message 4 after a step that found the invoice moved on by another workstation.
    void VeraltetMelden(modEKRechnung::Ergebnis ergebnis);
    bool gutschriften() const;

    services::frame::Dokumentation m_dokumentation;
    Zahlungsoeffner m_zahlung;
    // The listed invoices' amounts as numbers, by the row's key ("year-number").
    QHash<QString, services::PaymentInvoice> m_angaben;
};

} // namespace tarvik::purchasing
