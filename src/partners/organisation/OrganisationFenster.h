#pragma once

#include "partners/common/Aufbau.h"
#include "partners/common/PartnerFenster.h"

#include <memory>
#include <optional>

namespace tarvik::partners::organisation {

// The site, own delivery-address and personnel windows: rows of one client company. Opened
// from the menu they work on the session's client company; the client-company window opens
// them for the client company it shows (Besitzerfenster: the owner is that client company).
// Either way the client box shows that client company and stays locked, every list, search
// and new row keeps to it, and a row never changes its client company. A window with a site box
// lists the sites of that client company.
class OrganisationFenster : public PartnerFenster, public services::frame::Besitzerfenster {
    Q_OBJECT

public:
    OrganisationFenster(const QString& name, const services::frame::WindowContext& context,
        services::frame::WindowSettings settings, const std::function<void(Raster&)>& aufbau, QStringList mail, QStringList web);

    // Opened by the client-company window: `besitzer.mandant` is its client company; `datensatz`
    // the row to show alone (edit mode), invalid for none.
    void AufrufBesitzer(bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz) override;

    // The client company the window works on.
    qint32 Mandant() const;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    // The window's own lookup boxes (after the client and site boxes), for the client company
    // given as text.
    virtual void EigeneKomboboxen(bool /*bolAnlegen*/, const QString& /*mandant*/) { }

private:
    void StandorteFuellen();

    services::frame::WindowSettings m_grund;
    std::unique_ptr<Raster> m_raster;
    std::optional<qint32> m_mandant;
    bool m_imAufruf = false;
};

} // namespace tarvik::partners::organisation
