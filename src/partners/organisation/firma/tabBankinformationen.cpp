/*
 * Lays out the bank accounts list with its button, and below it the client company's tax and SEPA
 * identifiers.
 */
#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/TextBox.h"

namespace tarvik::partners::organisation {

tabBankinformationen::tabBankinformationen()
    : FirmaTab(QStringLiteral("tabBankinformationen"), QStringLiteral("Bankinformationen"))
{
}

void tabBankinformationen::aufbauen(Raster& r)
{
    // The window finds the list and the button by these names: a double click on "lv" and a click
    // on "cmdKonto" both lead to frmFirmenstammBanken.
    liste(r, QStringLiteral("lv"), QStringLiteral("cmdKonto"), QStringLiteral("Konten"));
    r.text(18, QStringLiteral("SEPA-ID"), 35, 1)->setToolTip(QStringLiteral("Die SEPA-Gläubiger-ID erhalten Sie von Ihrer Bank"));
    // The seller's tax identification that the invoices state.
    r.text(19, QStringLiteral("USt-IdNr."), 20, 1)
        ->setToolTip(QStringLiteral("Umsatzsteuer-Identifikationsnummer, z. B. DE123456789"));
    r.text(20, QStringLiteral("Steuernummer"), 30, 1)->setToolTip(QStringLiteral("Steuernummer des Finanzamts"));
}

} // namespace tarvik::partners::organisation
