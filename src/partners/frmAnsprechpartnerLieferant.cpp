/*
 * Sets up the contact-person window for suppliers; as both the save settings and the window
 * description are built from the same constant record, the window and a caller of Einstellungen
 * work with the same names.
 */
#include "partners/frmAnsprechpartnerLieferant.h"

namespace tarvik::partners {

namespace {

const Ansprechpartnerart kArt { "frmAnsprechpartnerLieferant", "AnsprechpartnerLieferant", "AnLi",
    "Fehler beim Speichern der Ansprechpartner Lieferant", "cmbLieferanten", "LieferantID", "Lieferanten", "zrp_Lieferanten",
    "Lieferant:", true };

} // namespace

services::frame::WindowSettings frmAnsprechpartnerLieferant::Einstellungen()
{
    return AnsprechpartnerEinstellungen(kArt);
}

frmAnsprechpartnerLieferant::frmAnsprechpartnerLieferant(const services::frame::WindowContext& context)
    : Unterfenster(context, AnsprechpartnerBeschreibung(kArt))
{
}

} // namespace tarvik::partners
