#pragma once

#include "partners/organisation/OrganisationFenster.h"

namespace tarvik::partners::organisation {

// The persons of a client company (Personalstamm), each a user of the program: log-in name and
// password. A new person is numbered across the installation (range "Perso" of client 0) and
// gets the default menu rows in the same unit of work. The password is stored as an Argon2id
// hash only: the field never shows a stored value, is required for a new person, and left
// empty on a change keeps the stored hash. Log-in names are unique within a client company,
// letter case ignored. Department, staff-group and language boxes list the rows of the
// person's client company.
class frmPersonalstamm : public OrganisationFenster {
    Q_OBJECT

public:
    explicit frmPersonalstamm(const services::frame::WindowContext& context);

protected:
    void EigeneKomboboxen(bool bolAnlegen, const QString& mandant) override;
    void NachAnzeigen() override;
    QList<QWidget*> Pflichtfelder() const override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    void NachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;

private:
    QString m_kennwortHash; // the hash of the password typed for this save, empty: none typed
};

} // namespace tarvik::partners::organisation
