#pragma once

#include "articles/PartnerartikelFenster.h"

namespace tarvik::articles {

// The articles one supplier delivers ("Lieferanten-Artikelstamm"): per article of the client
// the supplier's number and names, order quantities, container, packing type and price, and on
// the second tab the quantity price scale, the frame's line table keyed by its typed quantities.
// Opened from the supplier window on its supplier.
class frmLieferantenartikelstamm : public PartnerartikelFenster {
    Q_OBJECT

public:
    explicit frmLieferantenartikelstamm(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // The person chose an article: its number and short name are proposed as the supplier's,
    // and the scale list shows that article's scale.
    void ArtikelGewaehlt() override;

protected:
    void ListeAnzeigen() override { fillLines(0); }
    void KomboboxenFuellen(bool bolAnlegen) override;
    QList<QWidget*> Pflichtfelder() const override;
    QString DokumentationsText() const override;
    bool EigeneFunktion(const QString& id) override;
    // The scale's lines: client, supplier and the article the combo names, also before the
    // supplier article is saved; the quantities are checked before a line is written.
    QVariantList lineHeadFromWindow(int table) override;
    bool checkLine(int table) override;

private:
    QList<QWidget*> Staffelfelder() const;
};

} // namespace tarvik::articles
