#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

namespace tarvik::codetables {
class TextPickerKeys;
}
namespace tarvik::ui {
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::sales {

// The offer window: an offer to a prospect, its head (client company and dispatching site,
// prospect, clerk, terms, delivery date, head and foot text) and its positions (an article of
// the cash article list at its sales price 1, quantity and units, VAT rate, remark).
//
// A declaration on the document frame: the head is Angebotskopf, numbered from "AnGe" when the
// first position (or function "1") stores it, with status 10; the positions are the frame's lines
// of Angebotsposition, listed from vw_Angebotspositionen; an offer opened by its key carries
// status 35 until the window closes, which puts the status read back where the head still reads
// 35. The head and foot texts are stored when their box is left.
class frmAngebot : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmAngebot(const services::frame::WindowContext& context);
    ~frmAngebot() override;

    static services::frame::WindowSettings Einstellungen();

    using MaintenanceWindow::Aufruf;

    // The text pickers of the texts (F2 special texts, F3 header and footer texts).
    codetables::TextPickerKeys& textauswahl() const { return *m_texte; }
    // The info text of the chosen prospect ("" when it has none).
    const QString& interessentenInfo() const { return m_info; }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    bool checkLine(int table) override;
    void beforeLineWritten(
        db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line) override;
    void afterLine(int table, const QVariantList& key, bool geloescht) override;
    bool EigeneFunktion(const QString& id) override;
    QString DokumentationsText() const override;

private:
    void verbinden();
    ui::TextBox* daten(int index) const;
    ui::LookupCombo* combo(const char* name) const;
    qint32 mandant() const;

    void StandortGewaehlt();
    void InteressentGewaehlt();
    void ArtikelGewaehlt();
    void ArtikelSuchen();
    void InteressentenInfo();
    void PositionUebernehmen(int row);
    // The head boxes of a stored offer or of one whose first position is stored.
    void KopfSperren(bool sperren);
    // The terms and the position entry, open once a prospect is chosen.
    void EingabenSperren(bool sperren);

    services::frame::WindowContext m_context;
    codetables::TextPickerKeys* m_texte = nullptr;
    QString m_info;
};

} // namespace tarvik::sales
