#pragma once

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners::organisation {

// The client companies of the installation (Mandantenstamm) on seven tabs: the client company's
// data, its sites, the own delivery addresses and the staff of the clicked site, remarks, the
// logo, and its bank accounts. The one window that reads across client companies: reachable
// only through its menu key, it browses every client company and hands the client company it
// shows to the windows it opens, which then write their rows for that client company. Saving
// a new client company draws its number from the installation's range "Manda" and sets it up
// (zrp_MandantAnlegen) in the same unit of work.
class frmFirmenstamm : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmFirmenstamm(const services::frame::WindowContext& context);

    // The buttons and lists, as the person uses them.
    void StandortHinzufuegen();
    void LieferadresseHinzufuegen();
    void PersonalHinzufuegen();
    void KontoHinzufuegen();
    void StandortGeklickt(int row);
    void LieferadresseGeklickt(int row);
    void LogoSuchen();
    // The client company shown now, 0 for none.
    qint32 GezeigterMandant() const;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;

private:
    void Oeffne(const QString& fenster, bool bolAnlegen, const QVariant& datensatz, const QString& art = {});
    void LogoZeigen();
    void ListeFuellen(const char* liste, const db::RowSet& rows, const QString& schluessel);
    qint32 GewaehlterStandort() const;
};

} // namespace tarvik::partners::organisation
