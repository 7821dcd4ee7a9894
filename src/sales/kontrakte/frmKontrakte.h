#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

namespace tarvik::ui {
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::sales {

// Contracts: an agreed quantity of one article at an agreed price per price unit, valid from
// one date to another, with a customer ("Verkauf") or with a supplier ("Einkauf"); blocked with
// its date, and the same partner's contracts of that kind with their called-off quantities.
//
// A maintenance window on the frame over the log-in client's rows of Kontrakte, numbered from
// "Kont" inside the save. The kind chooses the tab and the side of the row it writes: a sales
// contract writes VerkaufJN and the customer side only, a purchase contract EinkaufJN and the
// supplier side. The called-off quantity is shown, never written here.
class frmKontrakte : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmKontrakte(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // 0 "Verkauf", 1 "Einkauf", -1 none chosen.
    int kontraktArt() const;
    // Chooses the kind as a click on its option does.
    void KontraktArtWaehlen(int art);

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QString DokumentationsText() const override;

private:
    // The boxes of one side: 0 purchase, 1 sales (the tab of its kind).
    struct Seite {
        const char* partner;
        const char* artikel;
        int adresse;
        int bezeichnung;
        int menge;
        int preis;
        int abgerufen;
        int bemerkung;
        const char* mengeneinheit;
        const char* preiseinheit;
        int suchen;
    };
    static const Seite& seite(int art);

    ui::TextBox* daten(int index) const;
    ui::LookupCombo* combo(const char* name) const;
    void PartnerGewaehlt(int art);
    void ArtikelGewaehlt(int art);
    void ArtikelSuchen(int art);
    void UebersichtFuellen();
    void SeiteSperren(int art, bool sperren);

    services::frame::WindowContext m_context;
};

} // namespace tarvik::sales
