#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::purchasing {

// "Rechnung": a supplier invoice or credit note. Tab 0 holds the head (supplier, the supplier's
// invoice number, credit-note flag, payment term, due date, remark); tab 1 lists the supplier's
// delivered purchase-order positions with check boxes, and "Übernehmen" takes the ticked ones
// into a new invoice (one unit of work, modEKRechnung::Uebernehmen); tab 2 holds the invoice's
// positions as the frame's document line table: a position chosen by a click shows the quantity
// still open and the order price, and its save books quantity, price, discount and remark on it
// (modEKRechnung::PositionBuchen) until it is booked in full; the totals of its order and invoice
// values under the list. Create mode from the menu or from the order control (client, site and
// supplier given); edit mode walks the log-in client's invoices. Function box kind 7.
class frmEKRechnung : public services::frame::MaintenanceWindow, public services::frame::Belegfenster {
    Q_OBJECT

public:
    frmEKRechnung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    static services::frame::WindowSettings Einstellungen();
    void retranslateUi() override;

    // Opens the window; a site or supplier other than 0/empty is preset and cannot be changed
    // (in edit mode only that site's or supplier's invoices are walked). The client is always
    // the log-in client.
    void Aufruf(bool bolAnlegen, qint32 standort = 0, const QString& lieferant = {});
    // The order control: create mode on the order's client, site and supplier.
    void AufrufBeleg(bool bolAnlegen, const services::frame::DocumentKey& beleg, const QVariant& datensatz) override;

    // Fills the candidate list for the chosen site and supplier (modEKRechnung::Bestellpositionen),
    // with its declared total.
    void BestellpositionenAnzeigen();
    // Takes the ticked candidates into a new invoice and shows it on tab 2; true when it did.
    bool Uebernehmen();
    // Entry "1" on tab 0: the shown head's payment term, dates, credit-note flag and remark.
    bool KopfSpeichern();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QList<QWidget*> Pflichtfelder() const override;
    QString DokumentationsText() const override;

private:
    void StandortGewaehlt();
    void LieferantGewaehlt();
    void ZahlungsbedingungGewaehlt();
    void Vorgaben();
    // The candidate list as it is declared: its columns, its amounts and the total under it.
    services::frame::LineTable Kandidaten() const;
    qint32 m_standort = 0; // the site given to Aufruf, 0: none
    QString m_lieferant; // the supplier given to Aufruf, empty: none
};

} // namespace tarvik::purchasing
