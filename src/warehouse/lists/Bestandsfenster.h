#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::warehouse {

// The two stock overviews of one warehouse of a site, optionally of one article: by area and
// zone (frmLageruebersicht, zrp_LagerUebersicht) and by bin (frmStellplatzUebersicht,
// zrp_StellplatzUebersicht). Both show the stocktaking mark and export their list (function box
// kind 23: "1" documentation, "2" captions, "3" export into the warehouse folder as caption, "-",
// site and ".csv").
class Bestandsfenster : public printing::Listenfenster {
    Q_OBJECT

public:
    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;
    // Fills the list for the chosen warehouse and article (nothing without a warehouse).
    void ListeAnzeigen();

protected:
    Bestandsfenster(const QString& systemName, const QString& liste, const QString& prozedur, QList<Spalte> spalten,
        Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search, services::frame::Dokumentation dokumentation,
        QWidget* parent);

    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool) override;

private:
    void Kaskade();
    void Exportieren();

    QString m_liste;
    QString m_prozedur;
    QList<Spalte> m_spalten;
};

class frmLageruebersicht : public Bestandsfenster {
    Q_OBJECT
public:
    frmLageruebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

class frmStellplatzUebersicht : public Bestandsfenster {
    Q_OBJECT
public:
    frmStellplatzUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

} // namespace tarvik::warehouse
