#pragma once

#include "articles/PartnerartikelFenster.h"

namespace tarvik::articles {

// The articles one supplier delivers ("Lieferanten-Artikelstamm"): per article of the client
// the supplier's number and names, order quantities, container, packing type and price, and on
// the second tab the quantity price scale. Opened from the supplier window on its supplier.
class frmLieferantenartikelstamm : public PartnerartikelFenster {
    Q_OBJECT

public:
    explicit frmLieferantenartikelstamm(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // The person chose an article: its number and short name are proposed as the supplier's,
    // and the scale list shows that article's scale.
    void ArtikelGewaehlt() override;
    // A row of the scale list was clicked: its quantities and price go into the boxes.
    void StaffelGeklickt(int row);
    // Writes the scale row of the boxes (or deletes it), then fills the scale list again.
    bool PreisStaffelSchreiben(bool loeschen);
    void PreisStaffelAnzeigen();

protected:
    void ListeAnzeigen() override { PreisStaffelAnzeigen(); }
    void KomboboxenFuellen(bool bolAnlegen) override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    QString DokumentationsText() const override;
    bool EigeneFunktion(const QString& id) override;

private:
    QList<QWidget*> Staffelfelder() const;
};

} // namespace tarvik::articles
