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

} // namespace tarvik::partners
