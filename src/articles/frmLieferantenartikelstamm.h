#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Fensterverzeichnis.h"
#include "services/frame/WindowContext.h"

namespace tarvik::articles {

// The articles one supplier delivers ("Lieferanten-Artikelstamm"): per article of the client
// the supplier's number and names, order quantities, container, packing type and price, and on
// the second tab the quantity price scale. Opened from the supplier window on its supplier.
class frmLieferantenartikelstamm : public services::frame::MaintenanceWindow, public services::frame::Besitzerfenster {
    Q_OBJECT

public:
    explicit frmLieferantenartikelstamm(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // Opens the window on supplier `lieferantID`; in edit mode on its article with the supplier
    // article number `artikelNrLieferant` (empty: the first).
    void Aufruf(bool bolAnlegen, const QVariant& lieferantID, const QString& artikelNrLieferant);
    using MaintenanceWindow::Aufruf;
    // The partner windows open it so, through the window registry: the owner's key, and the
    // partner article number of the row to show. The rows are always the session client's.
    void AufrufBesitzer(bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz) override;

    // Moves to the supplier's first row whose supplier article number is `artikelNrLieferant`
    // and shows it; when there is none the window shows nothing and the result is false.
    bool Datensatzsuchen(const QString& artikelNrLieferant);

    // The person chose an article: its number and short name are proposed as the supplier's,
    // and the scale list shows that article's scale.
    void ArtikelGewaehlt();
    // A row of the scale list was clicked: its quantities and price go into the boxes.
    void StaffelGeklickt(int row);
    // Writes the scale row of the boxes (or deletes it), then fills the scale list again.
    bool PreisStaffelSchreiben(bool loeschen);
    void PreisStaffelAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QString DokumentationsText() const override;
    bool EigeneFunktion(const QString& id) override;

private:
    // The article is part of the key: it can be chosen while no row is shown (create mode, or
    // edit mode without a row), never changed on a row shown.
    void ArtikelFreigeben();
    QList<QWidget*> Staffelfelder() const;
    QVariant m_lieferant;
};

} // namespace tarvik::articles
