/*
 * Sets up the contact-person window for customers; its save settings and its window description
 * are both derived from one constant record, so a table or column name is changed in one place.
 */
#include "partners/frmAnsprechpartnerKunde.h"

namespace tarvik::partners {

namespace {

const Ansprechpartnerart kArt { "frmAnsprechpartnerKunde", "AnsprechpartnerKunde", "AnSK",
    "Fehler beim Speichern der Ansprechpartner Kunde", "cmbKunden", "KundenID", "Kunden", "zrp_Kunden", "Kunde:", false };

} // namespace

services::frame::WindowSettings frmAnsprechpartnerKunde::Einstellungen()
{
    return AnsprechpartnerEinstellungen(kArt);
}

frmAnsprechpartnerKunde::frmAnsprechpartnerKunde(const services::frame::WindowContext& context)
    : Unterfenster(context, AnsprechpartnerBeschreibung(kArt))
{
}

} // namespace tarvik::partners
