#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "ui/ListView.h"

#include <QPointer>
#include <array>

namespace tarvik::warehouse {

// The warehouse structure ("Lagerstamm") of the log-in client: warehouses on tab 0 (the window's
// rows), their areas on tab 1, the zones of an area on tab 2 and the bins of a zone on tab 3
// (enabled for rack warehouses only). Areas, zones and bins are the frame's line tables: each is
// chosen in its list, saved and deleted on its tab, the zones under the chosen area and the bins
// under the chosen zone.
class frmLagerstamm : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    frmLagerstamm(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // The tabs: the warehouse, its areas, the zones of an area, the bins of a zone.
    enum Reiter : int { ReiterLager = 0, ReiterBereiche = 1, ReiterZonen = 2, ReiterStellplaetze = 3 };
    // The line tables (WindowSettings::lineTables), in the order of the cascade.
    enum Zeilen : int { ZeilenBereiche = 0, ZeilenZonen = 1, ZeilenStellplaetze = 2 };

    static services::frame::WindowSettings Einstellungen(frmLagerstamm* window);
    void retranslateUi() override;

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
    bool checkLine(int table) override;
    void beforeLineWritten(
        db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line) override;
    void beforeLineDeleted(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& key) override;
    void lineChosen(int table) override;

private:
    void Abhaengigkeiten();
    void StellplatzNameBilden();
    // Names the chosen area above the zones and the chosen zone above the bins, or says where to
    // choose one.
    void KopfZeigen();
    void SperreFragen(const char* box, const char* datum, qint32 meldung);
    QString text(int index) const;
    void setText(int index, const QString& text);

    // The three lists, kept for the event filter, which sees every event of the window's widgets.
    std::array<QPointer<ui::ListView>, 3> m_listen;
};

} // namespace tarvik::warehouse
