#pragma once

#include "articles/modPreislisten.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::articles {

// The client's sales price lists ("Preislisten"): the head with name, validity, currency and
// flags, and on the second tab its positions, one per article and quantity range with price and
// discount: the frame's line table keyed by the article and the quantities typed. Menu key
// "keyPreislisten".
class frmPreislisten : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    explicit frmPreislisten(const services::frame::WindowContext& context);

    static services::frame::WindowSettings Einstellungen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;
    bool Pruefen(bool neu) override;
    QString DokumentationsText() const override;
    // The quantities of a position are checked before it is written.
    bool checkLine(int table) override;

private:
    QList<QWidget*> Felder(const char* const* names, int count) const;
    bool KopfSpeichern(bool neu);
};

} // namespace tarvik::articles
