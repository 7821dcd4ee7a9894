#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::purchasing {

// "Bestellung": a purchase order with its head (supplier, own delivery address, terms, dates,
// staff), its positions from the supplier's articles with the price found for the quantity, and
// its three texts. Create mode from the menu; edit mode on an order of the order control, which
// marks the order open (20) while the window has it and puts 10 back on closing only where the
// order still reads 20. The positions are the frame's lines: the first position writes the head
// with its number from "BeKo" in the same unit of work.
class frmBestellung : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmBestellung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    static services::frame::WindowSettings Einstellungen();
    void retranslateUi() override;

    // The price and discount of the chosen supplier article for the quantity typed: the price
    // field gets the price found, "0,00" when there is none.
    void ArtikelPreisfinden();
    // Leaving the quantity: below the supplier article's minimum, message 25 asks whether to keep
    // it (No empties the field); then the price is found. An empty quantity does neither, nor
    // does one that is no number or negative (the frame's check on leaving names it, once).
    void MengePruefen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    void afterLine(int table, const QVariantList& key, bool geloescht) override;
    bool checkLine(int table) override;
    bool EigeneFunktion(const QString& id) override;
    void afterLineWritten(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& key,
        const services::frame::LineRequest& line) override;
    QString DokumentationsText() const override;

private:
    void StandortGewaehlt();
    void LieferantGewaehlt(bool vorgaben);
    void LieferadresseGewaehlt();
    void LieferantenArtikelGewaehlt();
    void PreiseinheitGewaehlt();
    void KalenderwocheSetzen();
    void KopfSperren();
    QString mandant() const;
    Decimal m_minbestellmenge;
    bool m_zeigt = false; // a stored head is being shown: the supplier's defaults do not apply
};

} // namespace tarvik::purchasing
