#pragma once

#include "services/frame/MaintenanceWindow.h"

namespace tarvik::warehouse {

// The warehouse structure ("Lagerstamm") of the log-in client: warehouses on tab 0 (the window's
// rows), their areas on tab 1, the zones of an area on tab 2 and the bins of a zone on tab 3
// (enabled for rack warehouses only). Areas, zones and bins are chosen in their lists and saved
// or deleted on their tab; the choice cascades downwards.
class frmLagerstamm : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmLagerstamm(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // The tabs: the warehouse, its areas, the zones of an area, the bins of a zone.
    enum Reiter : int { ReiterLager = 0, ReiterBereiche = 1, ReiterZonen = 2, ReiterStellplaetze = 3 };

    static services::frame::WindowSettings Einstellungen(frmLagerstamm* window);
    void retranslateUi() override;

    void BereichGewaehlt(int row);
    void ZoneGewaehlt(int row);
    void StellplatzGewaehlt(int row);
    // Empties the boxes of the bin tab (after its bin was deleted).
    void StellplatzLeeren();
    bool TabSpeichern(int tab);
    bool TabLoeschen(int tab);
    // The mark entry: marks the mandatory fields of the tab.
    void Markieren(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void NachOeffnen(bool bolAnlegen) override;
    QString DokumentationsText() const override;
    // The warehouse's save checks the fields of tab 0, the rent with them while it is ticked.
    QList<QWidget*> Pflichtfelder() const override;
    QList<QWidget*> PflichtfelderTab(int tab) const override;

private:
    void LagerbereicheAnzeigen();
    void LagerzonenAnzeigen();
    void StellplaetzeAnzeigen();
    void Abhaengigkeiten();
    void StellplatzNameBilden();
    void SperreFragen(const char* box, const char* datum, qint32 meldung);
    qint32 feldZahl(int index) const;
    QString text(int index) const;
    void setText(int index, const QString& text);
    bool Fehlschlag(const std::exception& e, bool neu, const QString& funktion, const QString& eintrag);
};

} // namespace tarvik::warehouse
