#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Fensterverzeichnis.h"
#include "services/frame/WindowContext.h"

namespace tarvik::articles {

// The customer's own article numbers and names ("Kunden-Artikelstamm") for articles of the
// client, with the list of all the customer's articles. Opened from the customer window on its
// customer.
class frmKundenartikelstamm : public services::frame::MaintenanceWindow, public services::frame::Besitzerfenster {
    Q_OBJECT

public:
    explicit frmKundenartikelstamm(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // Opens the window on customer `kundenID`; in edit mode on its article with the customer
    // article number `artikelNrKunde` (empty: the first).
    void Aufruf(bool bolAnlegen, const QVariant& kundenID, const QString& artikelNrKunde);
    using MaintenanceWindow::Aufruf;
    // The partner windows open it so, through the window registry: the owner's key, and the
    // partner article number of the row to show. The rows are always the session client's.
    void AufrufBesitzer(bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz) override;

    // Moves to the customer's first row whose customer article number is `artikelNrKunde` and
    // shows it; when there is none the window shows nothing and the result is false.
    bool Datensatzsuchen(const QString& artikelNrKunde);
    // The person chose an article: its number and short name are proposed as the customer's.
    void ArtikelGewaehlt();
    // The list of the customer's articles.
    void KundenartikelAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    bool EigeneFunktion(const QString& id) override;

private:
    // The article is part of the key: it can be chosen while no row is shown (create mode, or
    // edit mode without a row), never changed on a row shown.
    void ArtikelFreigeben();
    QVariant m_kunde;
};

} // namespace tarvik::articles
