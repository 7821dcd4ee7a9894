/*
 * Lays out the client company's main data: name, lock, address, communication, language and
 * currency. The numbers belong to a txtDaten series that runs on over the other tabs, so a number
 * must stay unique in the whole window. The window reaches boxes by these numbers, for instance 4
 * and 5 for street and town.
 */
#include "partners/organisation/firma/FirmaTabs.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners::organisation {

tabMandant::tabMandant()
    : FirmaTab(QStringLiteral("tabMandant"), QStringLiteral("Mandant"))
{
}

void tabMandant::aufbauen(Raster& r)
{
    r.text(0, QStringLiteral("Mandant:"), 50);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"), 1);
    r.combo(QStringLiteral("cmbAnreden"), QStringLiteral("Anrede:"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.text(2, QStringLiteral("Name:"), 100);
    r.text(3, QStringLiteral("Namenszusatz:"), 100, 1);
    r.text(4, QStringLiteral("Strasse:"), 150);
    r.combo(QStringLiteral("cmbBrancheID"), QStringLiteral("Branche:"), 1);
    r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land:"));
    r.combo(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ:"), 1);
    r.text(5, QStringLiteral("Ort:"), 50);
    r.text(6, QStringLiteral("Postfach:"), 50, 1);
    r.button(QStringLiteral("cmdMap"), QStringLiteral("Route planen"));
    r.label(QStringLiteral("lblDaten"), 98, QString(), 1);
    // The calls alternate between telephone and fax, while the numbers run 7 to 9 for telephone
    // and 10 to 12 for fax; moving a line must not renumber its box.
    r.text(7, QStringLiteral("Telefon1:"), 50);
    r.text(10, QStringLiteral("Telefax1:"), 50, 1);
    r.text(8, QStringLiteral("Telefon2:"), 50);
    r.text(11, QStringLiteral("Telefax2:"), 50, 1);
    r.text(9, QStringLiteral("Telefon3:"), 50);
    r.text(12, QStringLiteral("Telefax3:"), 50, 1);
    r.text(13, QStringLiteral("EMail:"), 100);
    r.text(14, QStringLiteral("Internet:"), 100, 1);
    r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"));
    r.combo(QStringLiteral("cmbWahrung"), QStringLiteral("Währung:"), 1);
}

} // namespace tarvik::partners::organisation
