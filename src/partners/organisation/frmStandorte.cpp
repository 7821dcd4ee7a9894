/*
 * Lays out the windows for sites and for own delivery addresses, which share one address block and
 * one way of filling the country box. Each constructor places its own head fields and then calls
 * Anschrift for the rest; the base class gets the settings that tell the two apart.
 * EigeneKomboboxen leads to the shared Laender helper in both windows.
 */
#include "partners/organisation/frmStandorte.h"

#include "core/Session.h"
#include "partners/organisation/Einstellungen.h"
#include "services/modComboboxen.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

namespace tarvik::partners::organisation {

namespace {

// Address and communication, as the site and the address window place them.
void Anschrift(Raster& r, bool telefonMitLeerzeichen)
{
    // Builds a numbered label with or without a space: t("Telefon", 2) gives "Telefon2:" in the
    // site window and "Telefon 2:" in the delivery-address window.
    const auto t = [telefonMitLeerzeichen](const char* art, int n) -> QString {
        return QString::fromLatin1(art) + (telefonMitLeerzeichen ? QStringLiteral(" ") : QString()) + QString::number(n)
            + QStringLiteral(":");
    };
    // Index 0 is left to the callers, whose captions for it differ. The indices below are fixed
    // names, not positions: telephones are 7 to 9 and faxes 10 to 12, placed in pairs, so 7 stands
    // beside 10.
    r.text(2, QStringLiteral("Name:"), 100);
    r.text(3, QStringLiteral("Namenszusatz:"), 100, 1);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.text(4, QStringLiteral("Strasse:"), 150);
    r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land:"), 1);
    r.combo(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ:"));
    r.text(5, QStringLiteral("Ort:"), 50, 1);
    r.button(QStringLiteral("cmdMap"), QStringLiteral("Route planen"));
    r.text(6, QStringLiteral("Postfach:"), 50, 1);
    r.text(7, t("Telefon", 1), 50);
    r.text(10, t("Telefax", 1), 50, 1);
    r.text(8, t("Telefon", 2), 50);
    r.text(11, t("Telefax", 2), 50, 1);
    r.text(9, t("Telefon", 3), 50);
    r.text(12, t("Telefax", 3), 50, 1);
    // Both constructors name txtDaten(13) and txtDaten(14) in their last two arguments, so a new
    // index for the e-mail or Internet box has to be changed there as well.
    r.text(13, telefonMitLeerzeichen ? QStringLiteral("Email:") : QStringLiteral("EMail:"), 100);
    r.text(14, QStringLiteral("Internet:"), 100, 1);
    r.text(15, QStringLiteral("Bemerkungen:"), 0)->setMultiLine(true);
}

// A free function, because the two windows have no common class below OrganisationFenster.
void Laender(OrganisationFenster& w, bool bolAnlegen, const QString& mandant)
{
    Session& s = w.session();
    services::modComboboxen::ComboboxNeuFuellen(
        s, *s.objConnection, w, QStringLiteral("Laender"), QStringLiteral("zrp_Laender"), mandant, bolAnlegen);
}

} // namespace

frmStandorte::frmStandorte(const services::frame::WindowContext& context)
    : OrganisationFenster(QStringLiteral("frmStandorte"), context, Standorte(),
        [](Raster& r) {
            r.text(0, QStringLiteral("Standort:"), 50);
            r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
            Anschrift(r, false);
        },
        { QStringLiteral("txtDaten(13)") }, { QStringLiteral("txtDaten(14)") })
{
}

void frmStandorte::EigeneKomboboxen(bool bolAnlegen, const QString& mandant)
{
    Laender(*this, bolAnlegen, mandant);
}

frmLieferadressen::frmLieferadressen(const services::frame::WindowContext& context)
    : OrganisationFenster(QStringLiteral("frmLieferadressen"), context, Lieferadressen(),
        [](Raster& r) {
            // The head has a site box in addition, since a delivery address belongs to one site.
            r.text(0, QStringLiteral("Lieferadress-ID:"), 50);
            r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
            r.combo(QStringLiteral("cmbStandorte"), QStringLiteral("Standort:"));
            r.label(QStringLiteral("lblDaten"), 99, QString(), 1);
            Anschrift(r, true);
        },
        { QStringLiteral("txtDaten(13)") }, { QStringLiteral("txtDaten(14)") })
{
}

void frmLieferadressen::EigeneKomboboxen(bool bolAnlegen, const QString& mandant)
{
    Laender(*this, bolAnlegen, mandant);
}

} // namespace tarvik::partners::organisation
