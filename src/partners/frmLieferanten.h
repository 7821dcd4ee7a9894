#pragma once

#include "partners/common/PartnerFenster.h"

#include <array>

namespace tarvik::partners {

// The supplier master (Lieferanten) on seven tabs, with the supplier's articles, contacts and
// bank accounts. The key is typed; it must be a positive whole number (contacts, accounts,
// orders and stock units keep it as a number) and must not exist yet.
class frmLieferanten : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmLieferanten(const services::frame::WindowContext& context);
    static services::frame::WindowSettings Einstellungen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QString DokumentationsText() const override;

private:
    void SperrenNachHaekchen();
    QVariant Besitzerschluessel() const;
    // The creditor boxes follow the key again: what they hold came with a row, not typed for the
    // supplier being entered.
    void KreditorenFolgen();

    // Creditor and invoice creditor typed by hand for the supplier being entered.
    std::array<bool, 2> m_kreditorGetippt { false, false };
    bool m_kreditorSetzen = false; // the key is copying itself into them
};

} // namespace tarvik::partners
