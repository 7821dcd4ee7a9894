#pragma once

#include "articles/PartnerartikelFenster.h"

namespace tarvik::articles {

// The customer's own article numbers and names ("Kunden-Artikelstamm") for articles of the
// client, with the list of all the customer's articles. Opened from the customer window on its
// customer (Aufruf with the customer number and the customer article number).
class frmKundenartikelstamm : public PartnerartikelFenster {
    Q_OBJECT

public:
    explicit frmKundenartikelstamm(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // The list of the customer's articles.
    void KundenartikelAnzeigen();

protected:
    void ListeAnzeigen() override { KundenartikelAnzeigen(); }
    QList<QWidget*> Pflichtfelder() const override;
};

} // namespace tarvik::articles
