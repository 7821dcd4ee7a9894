#pragma once

#include "sales/belege/Verkaufslistenfenster.h"

namespace tarvik::sales {

// "Mahnung erstellen ...": the user picks the dunning level for one invoice; the level's days,
// grace period and fee are shown. Creating refuses no level (11) and a blocked level (999);
// a notice of the same level for the invoice shows 403 and then 401, and the window stays open.
// Function box kind 30.
class frmMahnungErstellen : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmMahnungErstellen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void Aufruf(qint32 kundenNr, qint64 rechnungsNr, qint32 jahr, qint32 standort, qint32 mandant, const QString& name);
    void retranslateUi() override;

    // Function "3".
    void Erstellen();

private:
    void StufeZeigen();

    qint64 m_rechnungsNr = 0;
    qint32 m_jahr = 0;
    qint32 m_standort = 0;
    qint32 m_mandant = 0;
};

} // namespace tarvik::sales
