/*
 * Runs the windows that edit rows belonging to one client company. An owner window enters through
 * AufrufBesitzer, which fixes the client company before it calls Aufruf; otherwise
 * KomboboxenFuellen drops an earlier choice and Mandant() yields the session's. The flag
 * m_imAufruf tells the two ways apart. The settings and the lookup lists follow the same client
 * company, so both must change together.
 */
#include "partners/organisation/OrganisationFenster.h"

#include "core/Session.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "services/modComboboxen.h"
#include "services/modDatensatzNavigation.h"
#include "services/modPflichtfelder.h"
#include "ui/LookupCombo.h"

#include <QGridLayout>

namespace tarvik::partners::organisation {

using namespace services::frame;

OrganisationFenster::OrganisationFenster(const QString& name, const WindowContext& context, WindowSettings settings,
    const std::function<void(Raster&)>& aufbau, QStringList mail, QStringList web)
    : PartnerFenster(name, context)
    , m_grund(std::move(settings))
{
    auto* inhalt = new QWidget(this);
    m_raster = std::make_unique<Raster>(inhalt, 2);
    aufbau(*m_raster);
    // The row after the last one built takes the spare height, which keeps the fields together at
    // the top.
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
    Anordnen(inhalt);
    setSettings(m_grund);
    setAdressTeile(new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), std::move(mail), std::move(web),
            QStringLiteral("cmbMandanten") }));
}

qint32 OrganisationFenster::Mandant() const
{
    return m_mandant.value_or(session().lngMandant);
}

void OrganisationFenster::AufrufBesitzer(bool bolAnlegen, const Besitzer& besitzer, const QVariant& datensatz)
{
    // An owner that names no client company (0 or less) gets the session's.
    m_mandant = besitzer.mandant > 0 ? besitzer.mandant : session().lngMandant;
    // Only a copy is narrowed to the client company; m_grund stays as built, so a later opening
    // from the menu can return to it.
    WindowSettings w = m_grund;
    w.mandant = *m_mandant;
    setSettings(w);
    // Without the flag KomboboxenFuellen would discard the client company just set.
    m_imAufruf = true;
    Aufruf(bolAnlegen);
    m_imAufruf = false;
    if (!bolAnlegen && datensatz.isValid() && !datensatz.isNull()) {
        Datensatzsuchen(datensatz);
        services::modDatensatzNavigation::NavigationAnzeigen(*this, false);
    }
}

void OrganisationFenster::KomboboxenFuellen(bool bolAnlegen)
{
    if (!m_imAufruf) {
        // Opened from the menu: the session's client company.
        m_mandant.reset();
        setSettings(m_grund);
    }
    Session& s = session();
    const QString m = QString::number(Mandant());
    services::modComboboxen::ComboboxNeuFuellen(
        s, *s.objConnection, *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), m, false);
    if (auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten")))
        mandant->setValue(Mandant());
    StandorteFuellen();
    EigeneKomboboxen(bolAnlegen, m);
}

void OrganisationFenster::StandorteFuellen()
{
    // A window built without a site box has nothing to fill.
    if (!control(QStringLiteral("cmbStandorte")))
        return;
    Session& s = session();
    services::modComboboxen::ComboboxNeuFuellen(s, *s.objConnection, *this, QStringLiteral("Standorte"),
        QStringLiteral("zrp_Standorte"), QString::number(Mandant()), false);
}

void OrganisationFenster::NachTabelleOeffnen(bool bolAnlegen)
{
    SchluesselSperren();
    if (auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))) {
        mandant->setValue(Mandant());
        services::modPflichtfelder::FelderSperren(true, { mandant });
    }
    if (bolAnlegen)
        adressTeile()->PostleitzahlenFuellen();
}

void OrganisationFenster::NachAnzeigen()
{
    db::TableCursor* c = cursor();
    if (!zeigtDatensatz() || !c || !c->hasCurrent())
        return;
    // The box takes the client company stored in the row itself, not Mandant().
    if (auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten")))
        mandant->setValue(c->value(QStringLiteral("Mandant")));
    adressTeile()->GespeicherteWerteZeigen(c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")));
}

} // namespace tarvik::partners::organisation
