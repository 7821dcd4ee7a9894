#pragma once

#include "articles/modPartnerartikel.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::articles {

// The client's sales price lists ("Preislisten"): the head with name, validity, currency and
// flags, and on the second tab its positions, one per article and quantity range with price and
// discount. Menu key "keyPreislisten".
class frmPreislisten : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmPreislisten(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

    // Saves the position of the boxes: in create mode always as a new position, in edit mode
    // as the change of the position with the same five key values or as a new one.
    bool DatenAnlegenBearbeitenPosition(bool neu);
    // Deletes the position selected in the list (asks with message 17).
    bool PositionLoeschen();
    // A row of the positions list was clicked: its article, quantities, price and discount go
    // into the boxes.
    void PositionGeklickt(int row);
    void PositionenAnzeigen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    bool Pruefen(bool neu) override;
    void VorLoeschen(db::UnitOfWork& unit, db::TableCursor& row) override;
    QString DokumentationsText() const override;

private:
    QList<QWidget*> Felder(const char* const* names, int count) const;
    bool KopfSpeichern(bool neu);
    QList<PositionSchluessel> m_positionen; // the key values of the list's rows, by list key
};

} // namespace tarvik::articles
