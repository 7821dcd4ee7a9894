#pragma once

#include "partners/common/PartnerFenster.h"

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

    // The assignments of price lists are the window's line tables: ">" saves the list chosen on
    // the left as a line, "<" deletes the line chosen on the right.
    bool checkLine(int table) override;
    void beforeLineWritten(
        db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line) override;
    void lineRemoved(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& key) override;
    void afterLine(int table, const QVariantList& key, bool deleted) override;

private:
    static int Zuordnungstabelle(bool natural);
    // The shown customer as the owner of the windows it opens.
    services::frame::Besitzer AlsBesitzer(const QString& art = {}) const;
    void SperrenNachHaekchen();
    void Kopfzeilen();
    void PreislistenFuellen();
    bool PasswortVerlassen(int index);
    qint32 Kunde() const;

    qint32 m_zuzuordnen = 0; // the price list the line save assigns
};

} // namespace tarvik::partners
