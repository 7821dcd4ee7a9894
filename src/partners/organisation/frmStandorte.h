#pragma once

#include "partners/organisation/OrganisationFenster.h"

namespace tarvik::partners::organisation {

// The sites of a client company (Standorte). A new site takes the next number of its client
// company's range "Stand".
class frmStandorte : public OrganisationFenster {
    Q_OBJECT

public:
    explicit frmStandorte(const services::frame::WindowContext& context);

protected:
    void EigeneKomboboxen(bool bolAnlegen, const QString& mandant) override;
};

// The client company's own delivery addresses (Lieferadressen), one site each; numbered across
// the installation (range "Liefa" of client 0). A changed address may move to another site of
// its client company, never to another client company.
class frmLieferadressen : public OrganisationFenster {
    Q_OBJECT

public:
    explicit frmLieferadressen(const services::frame::WindowContext& context);

protected:
    void EigeneKomboboxen(bool bolAnlegen, const QString& mandant) override;
};

} // namespace tarvik::partners::organisation
