#pragma once

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners {

// Prospects (Interessenten): address, bank, sales conditions and the hand-over to bookkeeping.
class frmInteressenten : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmInteressenten(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window.
    static services::frame::WindowSettings Einstellungen();
    void NummerGeklickt();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;

private:
    void SperrenNachHaekchen();
};

// Tours and carriers (TourSpeditionen), shared by all client companies.
class frmTourSpeditionen : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmTourSpeditionen(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window.
    static services::frame::WindowSettings Einstellungen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
};

// Field representatives (Aussendienst) with their commission scales per customer.
class frmAussendienst : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmAussendienst(const services::frame::WindowContext& context);
    // The table, key and fields the window saves through, also without the window.
    static services::frame::WindowSettings Einstellungen();

    // The scale, as the buttons use it.
    bool StaffelHinzufuegen();
    bool StaffelEntfernen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;

private:
    void StaffelAnzeigen();
    void KundeGewaehlt();
    qint32 Vertreter() const;
};

} // namespace tarvik::partners
