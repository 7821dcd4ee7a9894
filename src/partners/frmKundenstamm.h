#pragma once

#include "partners/common/PartnerFenster.h"

#include <functional>

namespace tarvik::partners {

// The customer master (Kunden) on ten tabs: address, sales defaults, copies, bookkeeping,
// collective invoice, archive password, remark, and the customer's articles, contacts, delivery
// addresses, price lists and bank accounts with the windows that keep them.
class frmKundenstamm : public PartnerFenster {
    Q_OBJECT

public:
    explicit frmKundenstamm(const services::frame::WindowContext& context);
    static services::frame::WindowSettings Einstellungen();

    // The buttons and lists, as the person uses them (also for tests).
    void NummerGeklickt();
    void PreislisteZuordnen(bool natural);
    void PreislisteEntfernen(bool natural);
    void AnsprechpartnerHinzufuegen();
    void LieferadresseHinzufuegen();
    void KontoHinzufuegen();
    void ArtikelHinzufuegen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QString DokumentationsText() const override;

private:
    // Assigns or removes the price list selected in `liste` in one unit of work, then fills
    // the lists again; a failure is logged and shown as message 3 or 4.
    using Preislistenaenderung
        = std::function<void(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, const QString& anwender)>;
    void PreislisteAendern(const QString& liste, const Preislistenaenderung& aendern);
    // The shown customer as the owner of the windows it opens.
    services::frame::Besitzer AlsBesitzer(const QString& art = {}) const;
    void SperrenNachHaekchen();
    void Kopfzeilen();
    void PreislistenFuellen();
    bool PasswortVerlassen(int index);
    qint32 Kunde() const;
};

} // namespace tarvik::partners
