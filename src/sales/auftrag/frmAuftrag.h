#pragma once

#include "sales/reservierung/Reservierungsempfaenger.h"
#include "services/frame/DocumentKey.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

namespace tarvik::codetables {
class TextPickerKeys;
}
namespace tarvik::ui {
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::sales {

// The sales order window: the head (client and dispatching site, customer and delivery address,
// order type, terms, dates, price basis, options, the eight document texts) and its positions
// (article, quantity and units, price and discount, warehouse, contract, natural rebate).
//
// A declaration on the document frame: the head is read from vw_AuftraegeBearbeiten and written
// to Auftragskopf, numbered from "AuKo"; the positions are the frame's lines of
// Auftragsposition, listed from vw_Auftragspositionen, saved with the head in one unit of work;
// an order opened for editing carries status 35 until the window closes. The window itself
// only fills its boxes: customer defaults, article data, price finding, natural rebate,
// contracts and available stock come from the routines of modPreisfindung and the stock engine.
class frmAuftrag : public services::frame::MaintenanceWindow, public Reservierungsempfaenger {
    Q_OBJECT

public:
    explicit frmAuftrag(const services::frame::WindowContext& context);
    ~frmAuftrag() override;

    static services::frame::WindowSettings Einstellungen();

    using MaintenanceWindow::Aufruf;

    // The position's article quantity (and natural-rebate quantity) is fully reserved: set by the
    // manual reservation window and by taking a listed position into the fields.
    bool bolReservierung = false;
    bool bolNRReservierung = false;

    // Price, discount and unit weight of the position shown (price finding).
    void ArtikelPreisfinden();
    // Natural-rebate quantity and price of the position shown.
    void NRArtikelPreisMenge();

    // The text pickers of the eight document texts (F2 special texts, F3 header and footer texts).
    codetables::TextPickerKeys& textauswahl() const { return *m_texte; }

    // The client company chosen in the window (its Mandant), 0 when none.
    qint32 mandant() const;

    // The manual reservation of the position shown (cmdReservieren): its mandatory fields, then
    // the reservation window on the stored order and the chosen position.
    void ReservierungOeffnen();
    // What the reservation window reports: the two flags, and while the position holds
    // reservations its warehouse, article, quantity and delivery date stay locked.
    void ReservierungGemeldet(bool bolReservierung, bool bolNRReservierung, bool reserviert) override;
    QDateTime ReservierungLiefertermin() const override;
    QString ReservierungKennung() const override { return bearbeitungsKennung(); }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    bool checkLine(int table) override;
    void beforeLineWritten(
        db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line) override;
    void afterLineWritten(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& key,
        const services::frame::LineRequest& line) override;
    void afterLine(int table, const QVariantList& key, bool geloescht) override;
    bool EigeneFunktion(const QString& id) override;
    QString DokumentationsText() const override;

private:
    void verbinden();
    ui::TextBox* daten(int index) const;
    ui::TextBox* datum(int index) const;
    ui::LookupCombo* combo(const char* name) const;
    void fuellen(const char* key, const char* procedure, const QString& mandant, bool bolSperreJN);

    void MandantGewaehlt();
    void StandortGewaehlt();
    void KundeGewaehlt();
    void LieferadresseGewaehlt();
    void AuftragsartGewaehlt();
    void ArtikelGewaehlt();
    void NRArtikelGewaehlt();
    void KontraktGewaehlt();
    void LagerGeaendert();
    void MengeVerlassen();
    bool RabattPruefen();
    void GewichtZeigen();
    bool NaturalrabattArtikel() const;
    void DatumGeaendert(int index);
    void ArtikelSuchen();
    void KundenInfo();
    qint32 Fensterstatus() const;
    void PositionUebernehmen(int row);
    void KundeSperren(bool sperren);
    void ReservierenFreigeben();
    bool PositionReserviert();
    void ReservierteFelderSperren(bool vorhanden);
    void KopfdatenSperren();

    services::frame::WindowContext m_context;
    codetables::TextPickerKeys* m_texte = nullptr;
    QString m_kundeninfo;
    bool m_fuelltKunde = false;
};

} // namespace tarvik::sales
