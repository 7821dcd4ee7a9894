#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::warehouse {

// The viewers of what the postings write: the movement journal (frmLagerbewegung,
// zrp_Lagerbewegungen, function box kind 24) and the transport log (frmTransportprotokoll,
// zrp_LagerTransportprotokoll, kind 33, with the transport document of a chosen transport). The
// list is filled on "Anzeigen" for the site and the period (the last 14 days at opening); the
// dates are read before anything runs.
class Protokollfenster : public printing::Listenfenster {
    Q_OBJECT

public:
    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;
    // cmdAnzeigen: the list for the site, the period and the chosen filters.
    void Anzeigen();

protected:
    Protokollfenster(bool journal, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent);

    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

    // The procedure's parameters for the period: the client, site and period always, each
    // further filter only when a row is chosen.
    db::Params Parameter(const QDate& von, const QDate& bis) const;
    // The report command's values for the transport document of a list row.
    QVariantList TransportbelegWerte(int row) const;
    void Transportbeleg(bool vorschau);
    void Exportieren();

    bool m_journal;
    QString m_liste;

    friend class ProtokollfensterTest;
};

class frmLagerbewegung : public Protokollfenster {
    Q_OBJECT
public:
    frmLagerbewegung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    using Protokollfenster::Parameter;
};

class frmTransportprotokoll : public Protokollfenster {
    Q_OBJECT
public:
    frmTransportprotokoll(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    using Protokollfenster::Parameter;
    using Protokollfenster::TransportbelegWerte;
};

} // namespace tarvik::warehouse
